// Ceiling and cladding items as a clerk makes them in the job window of the demo company: a
// double-click on the work type, two work sets typed into the designer, OK. The job's area (the
// totals row, and the quotation's area text) counts every work set as the price does; the item is
// described by its work type's name on the quotation and the bill of quantities, without the
// catalogue's count of designs. And every size box of the ceiling and cladding windows refuses a
// size past what its field keeps, with message 100 and nothing written.
//
// Work sets typed: 300 x 250 and 200 x 250 cm, one set each. The price takes each set's
// W/100 x L/100 m2: 7.5 + 5 = 12.5 m2 (the last set alone, as the item's row shows it, is 5).
#include <QtTest>
#include <QRegularExpression>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "engine/Engine.h"
#include "engine/Pricing.h"
#include "items/GypsumBoards.h"
#include "items/forms/frmJobGypsum.h"
#include "items/forms/frmPartGypsum.h"
#include "parties/forms/frmCustomer.h"
#include "parties/forms/frmFileName.h"
#include "printing/PrintFixture.h"
#include "shell/forms/frmMain.h"
#include "support/Controls.h"
#include "support/JobWindowHand.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::child;
namespace PriceCol = qv::engine::PriceCol;

namespace {

void noQuit() {}

QString messageOf(int number)
{
    QString text, title;
    GetErrorText(number, text, title);
    return text;
}

// Types a work set into the designer's nine boxes (txtArea order) and adds it.
void typeWorkSet(QDialog &d, const QStringList &boxes)
{
    for (int i = 0; i < 9; ++i) {
        auto *box = child<QLineEdit>(d, QStringLiteral("txtArea_%1").arg(i));
        if (!box->isEnabled())
            continue;
        box->selectAll();
        QTest::keyClicks(box, boxes[i]);
    }
    QTest::mouseClick(child<QPushButton>(d, QStringLiteral("cmdAdd")), Qt::LeftButton);
}


}  // namespace

class TestCeilingJob : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;
    std::unique_ptr<test::ProgramFolder> folder_;

    void login() { test::LoginAsAdmin(db_->company()); }
    static void doubleClickWorkType(frmMain &w, const QString &key) { test::DoubleClickWorkType(w, key); }
    static void run(frmMain &w, const QString &command) { test::RunCommand(w, command); }

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        db_ = std::make_unique<test::TestDb>(true);
        folder_ = std::make_unique<test::ProgramFolder>();
        App::instance().programDir = folder_->path();
        App::setQuitAction(noQuit);
    }
    void cleanupTestCase()
    {
        folder_.reset();
        db_.reset();
    }

    // The job's area is the area the items are priced at: both work sets, 12.5 m2, in the totals
    // row before and after the price run and on the quotation; the quotation and the bill of
    // quantities describe the item by its work type's name.
    void areaAndDescriptionOfATwoSetItem_data()
    {
        QTest::addColumn<QString>("workType");
        QTest::addColumn<QString>("name");
        QTest::newRow("gypsum ceiling") << "etcgyp" << "งานฝ้าเพดานยิปซั่ม";
        QTest::newRow("composite cladding") << "etccmp" << "งานแผ่น Composite";
    }
    void areaAndDescriptionOfATwoSetItem()
    {
        QFETCH(QString, workType);
        QFETCH(QString, name);
        Db::execute(db_->company(), QStringLiteral("delete from jobhist"));
        login();
        test::ScriptedPrompt prompt;
        test::Clerk clerk(QStringLiteral("ฝ้าห้องโถง"));
        clerk.also = [](QDialog &d) {
            if (d.objectName() != QLatin1String("frmJobGypsum"))
                return false;
            typeWorkSet(d, {"300", "250", "50", "1", "60", "40", "0", "2", "2"});
            typeWorkSet(d, {"200", "250", "50", "1", "60", "40", "0", "2", "2"});
            QTest::mouseClick(child<QPushButton>(d, QStringLiteral("OKButton")), Qt::LeftButton);
            return true;
        };
        test::PdfViewer viewer(folder_->path());
        frmMain w;
        w.show();
        doubleClickWorkType(w, workType);
        QCOMPARE(clerk.opened, QStringList{QStringLiteral("frmJobGypsum")});
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        auto &g = w.workspace().mfgPrice;
        QCOMPARE(g.rows(), 3);
        QCOMPARE(g.text(1, PriceCol::Desc), name);
        const QString footer = QStringLiteral("รวมเงินทั้งหมด (พื้นที่ 12.5 ตรม.)");
        QCOMPARE(g.text(2, PriceCol::Desc), footer);

        run(w, QStringLiteral("cmdPrice"));
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QVERIFY(g.text(1, PriceCol::Amount) != QStringLiteral("0.00"));
        QCOMPARE(g.text(2, PriceCol::Desc), footer);
        run(w, QStringLiteral("mnuFileJob"));
        QVERIFY2(App::instance().job.JobMode.startsWith(QLatin1Char('O')), qPrintable(prompt.lastText()));
        run(w, QStringLiteral("cmdPricePrint"));
        run(w, QStringLiteral("mnuExportBOQ"));
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QCOMPARE(viewer.pdfs.size(), 2);
        const QString quotation = test::pdfPages(viewer.pdfs[0]).join(QLatin1Char('\n'));
        QVERIFY2(quotation.contains(QStringLiteral("พื้นที่รวม 12.5 ตรม.")), qPrintable(quotation));
        const QString boq = test::pdfPages(viewer.pdfs[1]).join(QLatin1Char('\n'));
        QVERIFY2(boq.contains(QRegularExpression(QStringLiteral("พื้นที่รวม \\(ตรม\\.\\) :\\s+12\\.5"))), qPrintable(boq));
        for (const QString &pdf : viewer.pdfs) {
            const QString page = test::pdfPages(pdf).join(QLatin1Char('\n'));
            QVERIFY2(page.contains(name), qPrintable(page));
            QVERIFY2(!page.contains(name + QStringLiteral(" [")), qPrintable(page));
        }
    }

    // Every size box of the ceiling and cladding windows, typed as a clerk types it: a size past
    // its field is refused with message 100 (naming the box where its kind refuses it) on the add,
    // and nothing is added (the work-set grid, the board list and partprice stay as they were);
    // the largest size the field keeps is taken.
    void sizesPastTheirFieldAreRefused_data()
    {
        QTest::addColumn<QString>("window");  // "F"/"C": the board list; "etcgyp"/"etccmp": the designer
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        for (const char *kind : {"F", "C"})
            for (int box : {0, 1}) {
                const QString tag = QStringLiteral("board list %1, txtSize_%2").arg(QLatin1String(kind)).arg(box);
                QTest::newRow(qPrintable(tag + QStringLiteral(" 123456789012"))) << kind << box << "123456789012" << false;
                QTest::newRow(qPrintable(tag + QStringLiteral(" 32768"))) << kind << box << "32768" << false;
                QTest::newRow(qPrintable(tag + QStringLiteral(" 32767"))) << kind << box << "32767" << true;
            }
        for (const char *kind : {"etcgyp", "etccmp"})
            for (int box = 0; box < 9; ++box) {
                if (QLatin1String(kind) == QLatin1String("etcgyp") && box >= 7)
                    continue;  // the angle boxes of a ceiling are disabled
                const QString tag = QStringLiteral("%1 txtArea_%2").arg(QLatin1String(kind)).arg(box);
                QTest::newRow(qPrintable(tag + QStringLiteral(" 123456789012"))) << kind << box << "123456789012" << false;
                QTest::newRow(qPrintable(tag + QStringLiteral(" 1000000000"))) << kind << box << "1000000000" << false;
            }
    }
    void sizesPastTheirFieldAreRefused()
    {
        QFETCH(QString, window);
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        login();
        test::ScriptedPrompt prompt;
        if (window.size() == 1) {
            const QString before = Db::scalar(db_->company(), QStringLiteral("select count(*) from partprice")).toString();
            items::frmPartGypsum w(db_->company(), window);
            QVERIFY(w.load());
            w.show();
            child<QLineEdit>(w, QStringLiteral("txtGypsum"))->setText(QStringLiteral("แผ่นทดสอบ"));
            for (int i : {0, 1}) {
                auto *size = child<QLineEdit>(w, QStringLiteral("txtSize_%1").arg(i));
                size->clear();
                QTest::keyClicks(size, i == box ? typed : QStringLiteral("120"));
            }
            QTest::mouseClick(child<QPushButton>(w, QStringLiteral("cmdAdd")), Qt::LeftButton);
            QTest::mouseClick(child<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
            const QString after = Db::scalar(db_->company(), QStringLiteral("select count(*) from partprice")).toString();
            if (taken) {
                QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
                QCOMPARE(after.toInt(), before.toInt() + 1);
                Db::execute(db_->company(), QStringLiteral("delete from partprice where pt_desc='แผ่นทดสอบ'"));
            } else {
                QCOMPARE(prompt.shown.size(), 1);
                QVERIFY2(prompt.lastText().endsWith(messageOf(100)), qPrintable(prompt.lastText()));
                QCOMPARE(after, before);
            }
            return;
        }
        const items::JobRows rows;
        items::frmJobGypsum w(db_->company(), window, rows);
        QVERIFY(w.load());
        w.show();
        QStringList boxes{"300", "250", "50", "1", "60", "40", "0", "2", "2"};
        boxes[box] = typed;
        typeWorkSet(w, boxes);
        QCOMPARE(prompt.shown.size(), 1);
        QVERIFY2(prompt.lastText().endsWith(messageOf(100)), qPrintable(prompt.lastText()));
        QVERIFY(w.findChild<QWidget *>(QStringLiteral("mfgJob")));
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);  // no work set: 100
        QVERIFY(!w.rowWrite());
    }
};

QTEST_MAIN(TestCeilingJob)
#include "tst_ceilingjob.moc"
