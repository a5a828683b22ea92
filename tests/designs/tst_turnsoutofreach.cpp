// A group save stopped by a company out of reach (its server not answering, not only a lock held)
// after the companies before it stored their turns: in a group of three, the maintainer's press
// stores in the first two, the third cannot be connected to, he cancels the Retry box, and the third
// comes back. What the first two stored is his press's own from its own commit: the question as the
// window closes names both as holding it and the third as missing it, and finishing it (Yes there,
// Save pressed again, Retry) reaches the third without ever meeting his own save as another desk's
// (140 naming "saved by mnt").
#include <QtTest>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "base/Database.h"
#include "base/Errors.h"
#include "base/Login.h"
#include "base/forms/GridView.h"
#include "catalogue/forms/frmAddPart.h"
#include "catalogue/forms/frmPartsUnit.h"
#include "designs/forms/frmJobProfile.h"
#include "support/CatalogueWindows.h"
#include "support/CompanyGroup.h"
#include "support/Controls.h"
#include "support/DesignCopies.h"
#include "support/DesignEditor.h"
#include "support/ScriptedPrompt.h"

using namespace qv;
using qv::test::child;
using qv::test::CompanyGroup;

namespace {

// How the maintainer finishes what his press left part way once the third company is back.
enum class Finish { AsTheWindowCloses, SaveAgain, Retry };

// The companies as the messages name them: as their clerks know them ("ศรีสยาม สาขาบางนา").
QString named(const QStringList &dbs) { return CompanyGroup::named(dbs); }

// Whether any box told message 140.
bool toldChanged(const test::ScriptedPrompt &prompt) { return prompt.told(errorText(err::RecordChangedElsewhere).message); }

// What each company holds under the part's key, by description.
QStringList partNames(const CompanyGroup &g, const QString &key)
{
    QStringList out;
    for (const QString &db : g.all())
        out << Db::scalar(db, QStringLiteral("select group_concat(pt_desc) from partprice where pt_field=?"), {key}).toString();
    return out;
}

QString designOf(const QString &db, const QString &id)
{
    return Db::scalar(db, QStringLiteral("select concat_ws('|',ji_jobcode,ji_name) from jobitem where ji_jobid=?"), {id}).toString();
}

}  // namespace

class TstTurnsOutOfReach : public QObject {
    Q_OBJECT

    static void finishRows()
    {
        QTest::addColumn<int>("finish");
        QTest::newRow("Yes as the window closes") << int(Finish::AsTheWindowCloses);
        QTest::newRow("Save pressed again") << int(Finish::SaveAgain);
        QTest::newRow("Retry once it is back") << int(Finish::Retry);
    }

private slots:
    void initTestCase() { test::TestDb::requireServer(); }
    void cleanupTestCase() { App::instance().settings.setValue(kMaintainerLoginKey, QString()); }

    // The maintainer renames a part of the group in the bulk part editor; the third company goes
    // out of reach between his read and his press.
    void groupEditFinishedAfterTheThirdCompanyIsBack_data() { finishRows(); }
    void groupEditFinishedAfterTheThirdCompanyIsBack()
    {
        QFETCH(int, finish);
        const CompanyGroup g = CompanyGroup::make();
        const QString third = g.c;
        test::RetryStepPrompt prompt;
        CompanyGroup::signIn(QStringLiteral("mnt"), g.a);
        App::instance().login.UserCode = QStringLiteral("mnt");
        const QString desc = QStringLiteral("สกรูของกลุ่ม");
        {
            catalogue::frmAddPart add;
            QVERIFY(add.load());
            add.show();
            test::chooseText(child<QComboBox>(add, QStringLiteral("cboProfile")), QStringLiteral("อุปกรณ์ทั่วไป"));
            child<QLineEdit>(add, QStringLiteral("txtPart_0"))->setText(desc);
            child<QLineEdit>(add, QStringLiteral("txtPart_1"))->setText(QStringLiteral("1"));
            child<QLineEdit>(add, QStringLiteral("txtPart_2"))->setText(QStringLiteral("1"));
            QTest::mouseClick(child<QPushButton>(add, QStringLiteral("cmdAdd")), Qt::LeftButton);
            QTest::mouseClick(child<QPushButton>(add, QStringLiteral("OKButton")), Qt::LeftButton);
        }
        const QString key = Db::scalar(g.a, QStringLiteral("select max(pt_field) from partprice where pt_desc=?"), {desc}).toString();
        QVERIFY(!key.isEmpty());
        QCOMPARE(partNames(g, key), QStringList({desc, desc, desc}));

        const QString renamed = desc + QStringLiteral(" ชื่อใหม่");
        auto w = std::make_unique<catalogue::frmPartsUnit>();
        QVERIFY(w->load());
        w->show();
        test::chooseText(child<QComboBox>(*w, QStringLiteral("cboPartGroup")), QStringLiteral("อุปกรณ์ทั่วไป"));
        const int row = test::RowOfKey(w->mfgPartsUnit, 0, key);
        QVERIFY(row > 0);
        auto *view = w->findChild<GridView *>();
        view->setCurrentCell(row, 3);
        if (!view->activeEditor()) view->beginEdit();
        auto *line = qobject_cast<QLineEdit *>(view->activeEditor());
        QVERIFY(line);
        line->setText(renamed);
        QVERIFY(view->commitEditor());

        auto away = g.unreachable(third);
        prompt.shown.clear();
        if (finish == int(Finish::Retry)) {
            prompt.answers << true;  // Retry, once the third company is back
            prompt.atRetry = [&] { away->giveBack(); };
        } else {
            prompt.answers << false;  // Cancel while it is out of reach
        }
        QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("OKButton")), Qt::LeftButton);
        away->giveBack();
        if (finish == int(Finish::Retry)) {
            QCOMPARE(prompt.retries, 1);
        } else {
            QCOMPARE(partNames(g, key), QStringList({renamed, renamed, desc}));
            // Cancelled, the clerk is told where his edit of the part stands (148), by its number,
            // never that a record was added there (145); the third company, out of reach, by the
            // name its clerks know it by too.
            QVERIFY2(prompt.told(errorText(err::EditStandsPartWay).message.arg(named({g.a, g.b}), named({third}), key)),
                     qPrintable(prompt.lastText()));
            QVERIFY2(!prompt.told(errorText(err::StandsPartWay).message.section(QLatin1Char(' '), 0, 0)), qPrintable(prompt.lastText()));
            // Its advice is what the window offers next (Save again there, or Yes as it closes),
            // never to type again an edit the window still holds.
            QVERIFY2(prompt.told(QStringLiteral("กรุณากดบันทึกอีกครั้งในหน้าจอนี้ หรือตอบ ใช่ เมื่อปิดหน้าจอ")), qPrintable(prompt.lastText()));
            QVERIFY2(!prompt.told(QStringLiteral("พิมพ์ค่าที่แก้ไขลงในช่องเดิมอีกครั้ง")), qPrintable(prompt.lastText()));
            if (finish == int(Finish::AsTheWindowCloses)) {
                prompt.answers << true;  // finish it in the company missing it now
                w->close();
                const auto asked = std::find_if(prompt.shown.cbegin(), prompt.shown.cend(),
                                                [](const test::ScriptedPrompt::Shown &s) { return s.kind == QLatin1String("question"); });
                QVERIFY2(asked != prompt.shown.cend(), qPrintable(prompt.lastText()));
                // Message 147: held by the first two companies, missing in the third.
                QVERIFY2(asked->text.contains(errorText(err::EditStoredPartWay).message.section(QLatin1Char(' '), 2, 2)),
                         qPrintable(asked->text));
                QVERIFY2(asked->text.contains(QStringLiteral("บริษัท %1 ยังไม่ได้บันทึกในบริษัท %2").arg(named({g.a, g.b}), named({third}))),
                         qPrintable(asked->text));
            } else {
                QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("OKButton")), Qt::LeftButton);
            }
        }
        QVERIFY2(!toldChanged(prompt), qPrintable(prompt.lastText()));
        QCOMPARE(partNames(g, key), QStringList({renamed, renamed, renamed}));
    }

    // The maintainer saves a design of the group under a new code in the design editor; the third
    // company goes out of reach between his opening it and his save.
    void designPublishFinishedAfterTheThirdCompanyIsBack_data()
    {
        QTest::addColumn<int>("finish");
        QTest::newRow("Save pressed again") << int(Finish::SaveAgain);
        QTest::newRow("Retry once it is back") << int(Finish::Retry);
    }
    void designPublishFinishedAfterTheThirdCompanyIsBack()
    {
        QFETCH(int, finish);
        const CompanyGroup g = CompanyGroup::make();
        const QString third = g.c;
        const QString id = QStringLiteral("sl2s0102"), name = QStringLiteral("บานของกลุ่ม");
        for (const QString &db : g.all()) test::StoreDesignCopy(db, id, QStringLiteral("PUB"), name);
        test::RetryStepPrompt prompt;
        CompanyGroup::signIn(QStringLiteral("mnt"), g.a);
        frmJobProfile maintainer;
        QVERIFY(test::openDesignNamed(maintainer, name));
        test::typeInto(child<QLineEdit>(maintainer, QStringLiteral("txtCode")), QStringLiteral("M-NEW"));

        auto away = g.unreachable(third);
        if (finish == int(Finish::Retry)) {
            prompt.answers << true;
            prompt.atRetry = [&] { away->giveBack(); };
        } else {
            prompt.answers << false;
        }
        test::clickSave(maintainer);
        away->giveBack();
        const QString published = QStringLiteral("M-NEW|") + name;
        if (finish == int(Finish::Retry)) {
            QCOMPARE(prompt.retries, 1);
        } else {
            QCOMPARE(designOf(g.a, id), published);
            QCOMPARE(designOf(g.b, id), published);
            QCOMPARE(designOf(third, id), QStringLiteral("PUB|") + name);
            test::clickSave(maintainer);
        }
        QVERIFY2(!toldChanged(prompt), qPrintable(prompt.lastText()));
        for (const QString &db : g.all()) QCOMPARE(designOf(db, id), published);
    }
};

QTEST_MAIN(TstTurnsOutOfReach)
#include "tst_turnsoutofreach.moc"
