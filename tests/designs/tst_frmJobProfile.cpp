// The design editor and its description dialog as a clerk uses them, by control name: a new
// design copied from the sliding window and saved, a stored design opened and saved unchanged in
// a millimetre login, and the refusals (empty name, not a picture, no design open).
#include <QtTest>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "designs/DesignGrid.h"
#include "designs/forms/frmComment.h"
#include "designs/forms/frmJobProfile.h"
#include "engine/PieceRecord.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::child;
namespace C = qv::engine::DesignCol;

class TstFrmJobProfile : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;

    void login(int lengthMultiplier)
    {
        App &app = App::instance();
        app.login.LoginName = QStringLiteral("clerk");
        app.login.OemGroup = QStringLiteral("G1");
        app.login.DataDbName = db_->company();
        app.login.LengthMultiplier = qint16(lengthMultiplier);
        app.login.LengthUnitLabel = lengthMultiplier == 10 ? QStringLiteral("มม.") : QStringLiteral("ซม.");
        app.dialog.JobTypeCode = QStringLiteral("sl2s01");
    }
    QVariant value(const QString &sql) { return Db::scalar(db_->company(), sql); }

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        db_ = std::make_unique<test::TestDb>(true);
        SetModalRunner([](QDialog *) { return int(QDialog::Rejected); });
    }
    void cleanupTestCase() { SetModalRunner({}); db_.reset(); }

    void addModeCopyAndSave()
    {
        login(1);
        test::ScriptedPrompt prompt;
        App::instance().dialog.DialogArgText = QStringLiteral("A");
        frmJobProfile w;
        QVERIFY(w.load());
        QCOMPARE(child<QLabel>(w, QStringLiteral("lblJobID"))->text(), QStringLiteral("sl2s0102"));
        QVERIFY(child<QComboBox>(w, QStringLiteral("cboJobName"))->isHidden());
        QCOMPARE(child<QLineEdit>(w, QStringLiteral("txtFee"))->text(), QStringLiteral("10.00"));
        QCOMPARE(child<QLineEdit>(w, QStringLiteral("txtProfit"))->text(), QStringLiteral("30.00"));
        w.copyDesign(QStringLiteral("sl2s0101"));
        QCOMPARE(designs::DesignRowCount(w.grid()), 10);
        // No name: 100, nothing written.
        QVERIFY(!w.save());
        QCOMPARE(prompt.lastTitle(), errorText(err::InvalidValue).title);
        QCOMPARE(value(QStringLiteral("select count(*) from jobitem where ji_jobid='sl2s0102'")).toInt(), 0);
        child<QLineEdit>(w, QStringLiteral("txtCode"))->setText(QStringLiteral("SW-2C"));
        child<QLineEdit>(w, QStringLiteral("txtName"))->setText(QStringLiteral("บานเลื่อนสำเนา"));
        child<QLineEdit>(w, QStringLiteral("txtProcess"))->setText(QStringLiteral("250.00"));
        QVERIFY(w.save());
        QCOMPARE(prompt.lastText(), errorText(err::Saved).message);
        QVERIFY(!w.addMode());
        QCOMPARE(value(QStringLiteral("select mk_3 from maker where mk_cod='sl2s0102'")).toDouble(), 250.0);
        QCOMPARE(value(QStringLiteral("select jr_running from jobrunning where jr_type='sl2s01'")).toInt(), 2);
        // The second save changes the stored design, it adds no other.
        QVERIFY(w.save());
        QCOMPARE(value(QStringLiteral("select count(*) from jobitem where ji_jobtype='sl2s01'")).toInt(), 2);
    }

    void editModeSavesUnchanged()
    {
        login(10);
        test::ScriptedPrompt prompt;
        App::instance().dialog.DialogArgText = QStringLiteral("E");
        const QString before = value(QStringLiteral("select ji_source from jobitem where ji_jobid='sl2s0101'")).toString();
        frmJobProfile w;
        QVERIFY(w.load());
        QVERIFY(!child<QLineEdit>(w, QStringLiteral("txtProcess"))->isEnabled());
        // No design open yet: 108.
        QVERIFY(!w.save());
        QCOMPARE(prompt.lastText(), errorText(108).message);
        auto *names = child<QComboBox>(w, QStringLiteral("cboJobName"));
        const int i = names->findText(QStringLiteral("หน้าต่างบานเลื่อน 2 บาน"));
        QVERIFY(i >= 0);
        w.openDesignAt(i);
        QCOMPARE(w.designId(), QStringLiteral("sl2s0101"));
        QCOMPARE(child<QLineEdit>(w, QStringLiteral("txtCode"))->text(), QStringLiteral("SW-2P"));
        QCOMPARE(designs::DesignRowCount(w.grid()), 10);
        QVERIFY(!w.grid().text(1, C::MaterialName).isEmpty());
        QVERIFY(w.save());
        QCOMPARE(value(QStringLiteral("select ji_source from jobitem where ji_jobid='sl2s0101'")).toString(), before);
    }

    void notAPicture()
    {
        login(1);
        test::ScriptedPrompt prompt;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("note.jpg"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        f.close();
        App::instance().dialog.DialogArgText = QStringLiteral("A");
        frmJobProfile w;
        QVERIFY(w.load());
        prompt.fileAnswers.enqueue(path);
        w.choosePicture();
        QCOMPARE(prompt.lastText(), errorText(481).message);
        QVERIFY(child<QLabel>(w, QStringLiteral("picReg"))->pixmap().isNull());
    }

    // The item dialog's read-only view of a design's description.
    void commentForItemDialog()
    {
        login(1);
        Db::execute(db_->company(), QStringLiteral("update jobitem set ji_comment=? where ji_jobid='sl2s0101'"), {QStringLiteral("อ่านอย่างเดียว")});
        QString text;
        bool readOnly = false, okEnabled = true;
        const auto previous = SetModalRunner([&](QDialog *d) {
            text = child<QPlainTextEdit>(*d, QStringLiteral("txtComment"))->toPlainText();
            readOnly = child<QPlainTextEdit>(*d, QStringLiteral("txtComment"))->isReadOnly();
            okEnabled = child<QPushButton>(*d, QStringLiteral("OKButton"))->isEnabled();
            return int(QDialog::Rejected);
        });
        frmComment::showForDesign(nullptr, QStringLiteral("sl2s0101"));
        SetModalRunner(previous);
        QCOMPARE(text, QStringLiteral("อ่านอย่างเดียว"));
        QVERIFY(readOnly);
        QVERIFY(!okEnabled);
    }
};

QTEST_MAIN(TstFrmJobProfile)
#include "tst_frmJobProfile.moc"
