// What each item dialog gives the job, driven from the job window as the clerk uses it (the
// catalogue's double-click, the item pop-up's commands), in a centimetre and a millimetre login:
// the row's record the workspace keeps (what the runs read) and what the first save stores of
// that row in MariaDB (jh_profile of jobhist), in the login's unit typed and in millimetres stored.
// A dialog opened on a row shows the row as the job keeps it, never what a cell being typed shows.
#include <QtTest>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include "base/Database.h"
#include "base/forms/GridView.h"
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "job/JobSnapshot.h"
#include "job/JobStore.h"
#include "job/JobWorkspace.h"
#include "support/Controls.h"
#include "support/JobWindowHand.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::child;

namespace {

// Typed as the clerk types: the box emptied, then key by key.
void typeInto(QDialog &d, const QString &box, const QString &text)
{
    auto *b = child<QLineEdit>(d, box);
    b->selectAll();
    b->del();
    QTest::keyClicks(b, text);
}

void choose(QDialog &d, const QString &name, int pos)
{
    auto *b = child<QComboBox>(d, name);
    b->setCurrentIndex(pos);
    emit b->activated(pos);
}

void click(QDialog &d, const QString &name) { QTest::mouseClick(child<QPushButton>(d, name), Qt::LeftButton); }

// What the clerk types into each dialog: the sizes in the login's unit.
struct Typed {
    QString width, height, quantity;
    int chargeMode = 0;  // the extra charge's list position: 0 a fixed amount, 1 a share of the material
    QString chargeValue;
};

// Answers every dialog the job window opens with what `typed` says, then OK.
int answer(QDialog *d, const Typed &t)
{
    const QString name = d->objectName();
    if (name == QLatin1String("frmJobDetail")) {
        typeInto(*d, QStringLiteral("txtInput_0"), t.width);
        typeInto(*d, QStringLiteral("txtInput_1"), t.height);
        typeInto(*d, QStringLiteral("txtInput_2"), t.quantity);
        if (child<QPushButton>(*d, QStringLiteral("cmdAdd"))->text() == QStringLiteral("เพิ่มรายการ")) {
            choose(*d, QStringLiteral("cboSpec_0"), 1);
            choose(*d, QStringLiteral("cboSpec_1"), 1);
            choose(*d, QStringLiteral("cboSpec_3"), 1);
        }
        click(*d, QStringLiteral("cmdAdd"));
    } else if (name == QLatin1String("frmChangeSpec")) {
        choose(*d, QStringLiteral("cboChgSpec_1"), 3);  // black; thicknesses at the handed positions
        choose(*d, QStringLiteral("cboChgSpec_9"), 2);  // tinted glass, its first item
        click(*d, QStringLiteral("OKButton"));
    } else if (name == QLatin1String("frmJobTemper")) {
        child<QComboBox>(*d, QStringLiteral("cboJobTemper_1"))->setCurrentIndex(1);
        child<QComboBox>(*d, QStringLiteral("cboJobTemper_2"))->setCurrentIndex(1);
        typeInto(*d, QStringLiteral("txtScale_0"), t.width);
        typeInto(*d, QStringLiteral("txtScale_1"), t.height);
        typeInto(*d, QStringLiteral("txtScale_4"), t.quantity);
        click(*d, QStringLiteral("OKButton"));
    } else if (name == QLatin1String("frmJobGypsum")) {
        // One work set: W, L, depth, count, spacing; the login's unit for the lengths.
        const bool mm = App::instance().login.LengthMultiplierX == 1;
        const QStringList boxes{t.width, t.height, mm ? "500" : "50", "1", mm ? "600" : "60", mm ? "400" : "40", "0"};
        for (int i = 0; i < boxes.size(); ++i)
            typeInto(*d, QStringLiteral("txtArea_%1").arg(i), boxes[i]);
        click(*d, QStringLiteral("cmdAdd"));
        click(*d, QStringLiteral("OKButton"));
    } else if (name == QLatin1String("frmJobGlsProcess")) {
        typeInto(*d, QStringLiteral("txtSize_0"), t.width);
        typeInto(*d, QStringLiteral("txtSize_1"), t.height);
        click(*d, QStringLiteral("cmdAdd"));
        typeInto(*d, QStringLiteral("txtAmount"), t.quantity);
        click(*d, QStringLiteral("OKButton"));
    } else if (name == QLatin1String("frmAddWork")) {
        child<QLineEdit>(*d, QStringLiteral("txtAddDesc"))->setText(QStringLiteral("ค่าขนส่ง"));  // pasted: Thai has no key here
        typeInto(*d, QStringLiteral("txtAddWork_0"), t.quantity);
        child<QComboBox>(*d, QStringLiteral("cboAddWork"))->setCurrentIndex(t.chargeMode);
        typeInto(*d, QStringLiteral("txtAddWork_1"), t.chargeValue);
        click(*d, QStringLiteral("OKButton"));
    } else {
        d->reject();
    }
    return d->result();
}

}  // namespace

class TestDialogRecords : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;

    void login(bool mm)
    {
        test::LoginAsAdmin(db_->company());
        if (mm) test::UseMillimetres();
    }

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        db_ = std::make_unique<test::TestDb>(true);
        App::instance().programDir = QStringLiteral(QV_SOURCE_DIR);
        App::setQuitAction([] {});
    }
    void cleanupTestCase() { db_.reset(); }

    // Each dialog's row, the last of the job: its record and what the save stores of it.
    void rowRecordAndSave_data()
    {
        QTest::addColumn<bool>("mm");
        QTest::addColumn<QString>("how");       // what the clerk does after the sliding window is added
        QTest::addColumn<QString>("workType");  // the catalogue's work type double-clicked for it
        QTest::addColumn<QString>("width");     // typed, in the login's unit
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("codeStart");  // of the stored item code
        QTest::addColumn<double>("widthMm");     // stored
        QTest::addColumn<double>("heightMm");
        QTest::addColumn<qint64>("storedQty");
        QTest::addColumn<double>("storedPrice");  // per set, as stored before a price run
        for (const bool mm : {false, true}) {
            const char *unit = mm ? "mm" : "cm";
            // A length typed in the login's unit: cm with a tenth, mm whole.
            const auto len = [mm](const char *cm) {
                return mm ? QString::number(QString::fromLatin1(cm).toDouble() * 10) : QString::fromLatin1(cm);
            };
            QTest::addRow("add a design item, %s", unit)
                << mm << "add" << "" << len("150") << len("120.5") << "4" << "sl2s01" << 1500.0 << 1205.0 << qint64(4) << 0.0;
            QTest::addRow("edit it, %s", unit)
                << mm << "edit" << "" << len("175") << len("120.5") << "3" << "sl2s01" << 1750.0 << 1205.0 << qint64(3) << 0.0;
            QTest::addRow("change its materials, %s", unit)
                << mm << "spec" << "" << len("160.5") << len("110") << "2" << "sl2s01" << 1605.0 << 1100.0 << qint64(2) << 0.0;
            QTest::addRow("tempered pane, %s", unit)
                << mm << "" << "etctmp" << len("100") << len("200.5") << "2" << "etctmp" << 1000.0 << 2005.0 << qint64(2) << 0.0;
            QTest::addRow("gypsum ceiling, %s", unit)
                << mm << "" << "etcgyp" << len("300") << len("250") << "" << "etcgyp" << 3000.0 << 2500.0 << qint64(1) << 0.0;
            QTest::addRow("processed glass, %s", unit)
                << mm << "" << "etcgpj" << len("120") << len("80") << "2" << "etcgpj" << 1200.0 << 800.0 << qint64(2) << 0.0;
            QTest::addRow("fixed charge, %s", unit)
                << mm << "fixed" << "" << "" << "" << "3" << "ext01500" << 0.0 << 0.0 << qint64(3) << 1500.0;
            QTest::addRow("charge on a share, %s", unit)
                << mm << "share" << "" << "" << "" << "1" << "ext110" << 0.0 << 0.0 << qint64(1) << 0.0;
        }
    }
    void rowRecordAndSave()
    {
        QFETCH(bool, mm);
        QFETCH(QString, how);
        QFETCH(QString, workType);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QString, quantity);
        QFETCH(QString, codeStart);
        QFETCH(double, widthMm);
        QFETCH(double, heightMm);
        QFETCH(qint64, storedQty);
        QFETCH(double, storedPrice);
        login(mm);
        Db::execute(db_->company(), QStringLiteral("delete from jobhist"));
        test::ScriptedPrompt prompt;
        frmMain w;
        job::JobWorkspace &ws = w.workspace();

        // Every case starts from a sliding window the clerk added: 160.5 x 110 cm, 2 sets (the
        // added one itself where that is the case).
        const bool cm = !mm;
        const bool add = how == QLatin1String("add");
        Typed typed = add ? Typed{width, height, quantity} : Typed{cm ? "160.5" : "1605", cm ? "110" : "1100", "2"};
        SetModalRunner([&](QDialog *d) { return answer(d, typed); });
        test::DoubleClickWorkType(w, QStringLiteral("sl2s01"));
        QCOMPARE(ws.itemCount(), 1);
        typed = Typed{width, height, quantity};
        ws.PopupRow = 1;
        if (how == QLatin1String("edit"))
            test::RunCommand(w, QStringLiteral("mnuPopCalcEdit"));
        else if (how == QLatin1String("spec"))
            test::RunCommand(w, QStringLiteral("mnuPopSelectEdit"));
        else if (how == QLatin1String("fixed") || how == QLatin1String("share")) {
            typed.chargeMode = how == QLatin1String("fixed") ? 0 : 1;
            typed.chargeValue = how == QLatin1String("fixed") ? QStringLiteral("1500") : QStringLiteral("10");
            test::RunCommand(w, QStringLiteral("mnuPopAddWork"));
        } else if (!workType.isEmpty())
            test::DoubleClickWorkType(w, workType);
        SetModalRunner({});
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));

        // The row the dialog gave: the job's last, waiting for the price run.
        const bool rewrites = add || how == QLatin1String("edit") || how == QLatin1String("spec");
        const int row = rewrites ? 1 : 2;
        QCOMPARE(ws.itemCount(), row);
        const engine::ItemInput &in = ws.itemInput(row);
        QVERIFY2(in.itemCode.startsWith(codeStart), qPrintable(in.itemCode.left(12)));
        if (!width.isEmpty()) {
            QCOMPARE(in.width.text, width);
            QCOMPARE(in.width.value, std::optional<double>(width.toDouble()));
            QCOMPARE(in.height.value, std::optional<double>(height.toDouble()));
        }
        QCOMPARE(in.quantity.value, std::optional<double>(double(storedQty)));
        QVERIFY(!ws.isPriced(row));
        if (how == QLatin1String("spec")) {
            QCOMPARE(in.specId, QStringLiteral("030305050201"));
            QCOMPARE(in.specIndex, QStringLiteral("030101020003"));
            QCOMPARE(in.itemCode.mid(272, 12), in.specId);
        }
        // The grid shows the record.
        QCOMPARE(ws.mfgPrice.text(row, engine::PriceCol::ItemCode), in.itemCode);
        QCOMPARE(ws.mfgPrice.text(row, engine::PriceCol::Qty), in.quantity.text);

        // What the first save stores of the row.
        job::SaveContext ctx;
        ctx.companyDb = db_->company();
        ctx.lengthMultiplierX = App::instance().login.LengthMultiplierX;
        ctx.userDisplayName = QStringLiteral("ผู้ดูแลระบบ");
        ctx.login = QStringLiteral("admin");
        ctx.appTitle = QStringLiteral("Quorvane");
        job::FirstSaveDetails details;
        details.customerId = QStringLiteral("C0001");
        details.jobName = QStringLiteral("งานทดสอบ");
        QCOMPARE(int(job::SaveFirst(ws, ctx, details).outcome), int(job::SaveOutcome::Saved));
        const QString profile =
            Db::scalar(db_->company(), QStringLiteral("select jh_profile from jobhist where jh_no=?"), {App::instance().job.JobNo})
                .toString();
        const std::vector<job::SnapshotRecord> stored = job::DecodeSnapshot(profile);
        QCOMPARE(int(stored.size()), row);
        const job::SnapshotRecord &r = stored[size_t(row - 1)];
        QCOMPARE(r.itemCode, in.itemCode);
        QCOMPARE(r.desc, in.description);
        QCOMPARE(r.widthMm, widthMm);
        QCOMPARE(r.heightMm, heightMm);
        QCOMPARE(r.qty, storedQty);
        QCOMPARE(r.price, storedPrice);
        if (!in.specIndex.isEmpty())
            QCOMPARE(r.specIndex, in.specIndex);
        QVERIFY(!r.priced);
    }

    // The clerk types 7 into the row's quantity cell and, before ending the edit, opens the row's
    // edit from the item pop-up: the dialog shows the quantity the row has (2), not the 7 the
    // cell shows while it is typed, which the row has not taken.
    void theEditShowsTheRowNotTheCellBeingTyped_data()
    {
        QTest::addColumn<QString>("workType");  // "" the extra-charge command
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("box");       // the dialog's quantity box
        QTest::newRow("design item") << "sl2s01" << "frmJobDetail" << "txtInput_2";
        QTest::newRow("tempered pane") << "etctmp" << "frmJobTemper" << "txtScale_4";
        QTest::newRow("processed glass") << "etcgpj" << "frmJobGlsProcess" << "txtAmount";
        QTest::newRow("extra charge") << "" << "frmAddWork" << "txtAddWork_0";
    }
    void theEditShowsTheRowNotTheCellBeingTyped()
    {
        QFETCH(QString, workType);
        QFETCH(QString, dialog);
        QFETCH(QString, box);
        login(false);
        test::ScriptedPrompt prompt;
        frmMain w;
        w.show();
        job::JobWorkspace &ws = w.workspace();
        Typed typed{QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("2"), 0, QStringLiteral("1500")};
        SetModalRunner([&](QDialog *d) { return answer(d, typed); });
        if (workType.isEmpty())
            test::RunCommand(w, QStringLiteral("mnuPopAddWork"));
        else
            test::DoubleClickWorkType(w, workType);
        QCOMPARE(ws.itemCount(), 1);
        QCOMPARE(ws.itemInput(1).quantity.value, std::optional<double>(2));

        auto *grid = child<GridView>(w, QStringLiteral("mfgPrice"));
        grid->setFocus();
        grid->setCurrentCell(1, engine::PriceCol::Qty);
        auto *cell = child<QLineEdit>(w, QStringLiteral("txtInput"));
        QVERIFY(cell->isVisible());
        cell->selectAll();
        QTest::keyClicks(cell, QStringLiteral("7"));  // the edit not ended

        QString opened, shown;
        SetModalRunner([&](QDialog *d) {
            opened = d->objectName();
            shown = child<QLineEdit>(*d, box)->text();
            d->reject();
            return d->result();
        });
        ws.PopupRow = 1;
        test::RunCommand(w, QStringLiteral("mnuPopCalcEdit"));
        SetModalRunner({});
        QCOMPARE(opened, dialog);
        QCOMPARE(shown, QStringLiteral("2"));
        QCOMPARE(ws.itemInput(1).quantity.value, std::optional<double>(2));
    }
};

QTEST_MAIN(TestDialogRecords)
#include "tst_dialogrecords.moc"
