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
#include "engine/ItemCode.h"
#include "engine/Pricing.h"
#include "job/JobStore.h"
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
#include "support/JobWindowTest.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::child;
namespace PriceCol = qv::engine::PriceCol;

namespace {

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

// A login of the demo company measuring in centimetres or millimetres.
void loginIn(const QString &company, bool mm)
{
    test::LoginAsAdmin(company);
    LoginValues &v = App::instance().login;
    v.LengthUnitLabel = mm ? QStringLiteral("มม.") : QStringLiteral("ซม.");
    v.LengthMultiplier = mm ? 10 : 1;
    v.LengthMultiplierX = mm ? 1 : 10;
}

// The designer's side of one work set: `boxes` typed and added, then OK; a set the designer
// refused (a message shown) is given up, the designer closed unanswered.
std::function<bool(QDialog &)> oneSet(const QStringList &boxes, const test::ScriptedPrompt &prompt)
{
    return [boxes, &prompt](QDialog &d) {
        if (d.objectName() != QLatin1String("frmJobGypsum"))
            return false;
        d.show();
        typeWorkSet(d, boxes);
        if (prompt.shown.isEmpty())
            QTest::mouseClick(child<QPushButton>(d, QStringLiteral("OKButton")), Qt::LeftButton);
        if (d.isVisible())
            d.reject();
        return true;
    };
}

QStringList shownTexts(const test::ScriptedPrompt &prompt)
{
    QStringList out;
    for (const auto &s : prompt.shown)
        out << s.text;
    return out;
}

}  // namespace

class TestCeilingJob : public test::JobWindowTest {
    Q_OBJECT


private slots:
    void initTestCase() { startJobWindowTests(Folder::OwnCopy); }
    void cleanupTestCase() { endJobWindowTests(); }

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
        Db::execute(db->company(), QStringLiteral("delete from jobhist"));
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
        test::PdfViewer viewer(folder->path());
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

    // Every size box of a work set, typed into the ceiling and the cladding designer in a
    // centimetre and a millimetre login, takes what its set can be priced at: the area's width and
    // length and the frame's spacings above 0 (the run divides by the spacings), a spacing no wider
    // than the side it divides nor, on a cladding, than its board (122 x 244 cm); the soffit and the
    // cornice height 0 or more; whole centimetres up to 99,999. A value refused is refused at the
    // add with message 100 naming the box and its range, and the job gets no item; a value taken
    // is priced with no message and stored in whole centimetres.
    void workSetSizesTakeWhatTheSetIsPricedAt_data()
    {
        QTest::addColumn<QString>("workType");
        QTest::addColumn<bool>("mm");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("kept");  // whole centimetres in the item's code; -1: refused
        for (const char *kind : {"etcgyp", "etccmp"})
            for (const bool mm : {false, true}) {
                const int m = mm ? 10 : 1;
                const bool cladding = QLatin1String(kind) == QLatin1String("etccmp");
                for (const int box : {0, 1, 2, 4, 5, 6}) {
                    const bool aboveZero = box == 0 || box == 1 || box == 4 || box == 5;
                    // The largest each box takes with the other boxes at 300 x 250 and spacings 60 x 40.
                    const int largest = box == 4 ? (cladding ? 122 : 300) : box == 5 ? (cladding ? 244 : 250) : 99999;
                    const auto row = [&](const char *what, const QString &typed, int kept) {
                        QTest::addRow("%s %s txtArea_%d %s", kind, mm ? "mm" : "cm", box, what)
                            << QString::fromLatin1(kind) << mm << box << typed << kept;
                    };
                    row("0", QStringLiteral("0"), aboveZero ? -1 : 0);
                    row("negative", QString::number(-m), -1);
                    row("the largest", QString::number(largest * m), largest);
                    row("past the largest", QString::number((largest + 1) * m), -1);
                    row("finer", mm ? QStringLiteral("505") : QStringLiteral("50.5"), -1);
                }
            }
    }
    void workSetSizesTakeWhatTheSetIsPricedAt()
    {
        QFETCH(QString, workType);
        QFETCH(bool, mm);
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(int, kept);
        Db::execute(db->company(), QStringLiteral("delete from jobhist"));
        loginIn(db->company(), mm);
        test::ScriptedPrompt prompt;
        QStringList boxes = mm ? QStringList{"3000", "2500", "500", "1", "600", "400", "0", "2", "2"}
                               : QStringList{"300", "250", "50", "1", "60", "40", "0", "2", "2"};
        boxes[box] = typed;
        test::Clerk clerk;
        clerk.also = oneSet(boxes, prompt);
        frmMain w;
        w.show();
        doubleClickWorkType(w, workType);
        auto &ws = w.workspace();
        const QStringList shown = shownTexts(prompt);
        if (kept < 0) {
            // Message 100 naming the box by its caption and what it takes (the box left, the add).
            QVERIFY(!shown.isEmpty());
            for (const QString &text : shown)
                QVERIFY2(text.contains(messageOf(100)) && text.contains(QStringLiteral(" ถึง ")), qPrintable(shown.join('\n')));
            QCOMPARE(ws.itemCount(), 0);
            return;
        }
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join('\n')));
        QCOMPARE(ws.itemCount(), 1);
        const QString code = ws.itemInput(1).itemCode;
        const engine::GypsumItemCode item = engine::GypsumItemCode::unpack(code);
        QCOMPARE(item.sets.at(0).numbers[size_t(box)], kept);  // boxes 0..6 are numbers 0..6
        run(w, QStringLiteral("cmdPrice"));
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QVERIFY(ws.isPriced(1));
        QVERIFY(ws.mfgPrice.text(1, PriceCol::Amount) != QStringLiteral("0.00"));
        run(w, QStringLiteral("mnuFileJob"));
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        const auto stored = [&](const char *column) {
            return Db::scalar(db->company(), QStringLiteral("select %1 from jobhist where jh_no=?").arg(QLatin1String(column)),
                              {App::instance().job.JobNo});
        };
        QVERIFY(stored("jh_profile").toString().contains(code));
        QCOMPARE(stored("jh_waiting").toInt(), 0);
    }

    // A job stored with a work set its rule refuses (by an earlier program or a hand in the books:
    // a width or a spacing of 0, a spacing wider than the area) reopens with the row waiting,
    // naming the set, the number and its range, never priced nor failing with message 11; the
    // designer opened on it refuses its OK with message 100, the stored row as it was.
    void storedWorkSetsOutsideTheirRuleWait_data()
    {
        QTest::addColumn<QString>("workType");
        QTest::addColumn<bool>("mm");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("named");
        for (const char *kind : {"etcgyp", "etccmp"})
            for (const bool mm : {false, true}) {
                const auto row = [&](int number, int value, const char *named) {
                    QTest::addRow("%s %s number %d = %d", kind, mm ? "mm" : "cm", number, value)
                        << QString::fromLatin1(kind) << mm << number << value << QString::fromUtf8(named);
                };
                row(0, 0, "ชุดที่ 1 พท.กว้าง");
                row(1, 0, "ชุดที่ 1 พท.ยาว");
                row(4, 0, "ชุดที่ 1 โครง.กว้าง");
                row(5, 0, "ชุดที่ 1 โครง.ยาว");
                row(5, 251, "ชุดที่ 1 โครง.ยาว");
            }
    }
    void storedWorkSetsOutsideTheirRuleWait()
    {
        QFETCH(QString, workType);
        QFETCH(bool, mm);
        QFETCH(int, number);
        QFETCH(int, value);
        QFETCH(QString, named);
        Db::execute(db->company(), QStringLiteral("delete from jobhist"));
        loginIn(db->company(), mm);
        test::ScriptedPrompt prompt;
        QStringList boxes{"300", "250", "50", "1", "60", "40", "0", "2", "2"};
        if (mm)
            for (int i : {0, 1, 2, 4, 5})
                boxes[i] += QLatin1Char('0');
        test::Clerk clerk;
        clerk.also = oneSet(boxes, prompt);
        frmMain w;
        w.show();
        doubleClickWorkType(w, workType);
        auto &ws = w.workspace();
        run(w, QStringLiteral("cmdPrice"));
        run(w, QStringLiteral("mnuFileJob"));
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        const int jobNo = App::instance().job.JobNo;
        const QString code = ws.itemInput(1).itemCode;
        engine::GypsumItemCode item = engine::GypsumItemCode::unpack(code);
        item.sets[0].numbers[size_t(number)] = value;
        const QString bad = item.pack();
        const QString profile = Db::scalar(db->company(), QStringLiteral("select jh_profile from jobhist where jh_no=?"), {jobNo}).toString();
        QVERIFY(profile.contains(code));
        Db::execute(db->company(), QStringLiteral("update jobhist set jh_profile=? where jh_no=?"),
                    {QString(profile).replace(code, bad), jobNo});
        OpenJob(ws, db->company(), jobNo, App::instance().login.LengthMultiplierX, QString());
        QCOMPARE(ws.itemInput(1).itemCode, bad);
        prompt.shown.clear();
        run(w, QStringLiteral("cmdPrice"));
        QVERIFY2(!shownTexts(prompt).join('\n').contains(messageOf(11)), qPrintable(prompt.lastText()));
        QVERIFY(!ws.isPriced(1));
        const job::PendingRun pending = ws.pendingRun(job::JobOutput::Prices);
        QCOMPARE(pending.row, 1);
        QCOMPARE(pending.need, job::RunNeed::OutOfRange);
        QVERIFY2(pending.detail.startsWith(named + QStringLiteral(" (") + App::instance().login.LengthUnitLabel),
                 qPrintable(pending.detail));
        QVERIFY2(pending.detail.contains(QStringLiteral(" ถึง ")), qPrintable(pending.detail));

        // The designer opened on the row: OK names the box; the row keeps its code.
        prompt.shown.clear();
        clerk.also = [](QDialog &d) {
            d.show();
            QTest::mouseClick(child<QPushButton>(d, QStringLiteral("OKButton")), Qt::LeftButton);
            if (d.isVisible())
                d.reject();
            return true;
        };
        QVERIFY(!items::frmJobGypsum::openEdit(ws, 1, QStringLiteral("c")));
        clerk.also = nullptr;
        // Message 100 naming the box, whether the box is left or OK pressed.
        const QStringList refusals = shownTexts(prompt);
        QVERIFY(!refusals.isEmpty());
        for (const QString &text : refusals)
            QVERIFY2(text.contains(messageOf(100)) && text.contains(QStringLiteral(" ถึง ")), qPrintable(refusals.join('\n')));
        QCOMPARE(ws.itemInput(1).itemCode, bad);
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
            const QString before = Db::scalar(db->company(), QStringLiteral("select count(*) from partprice")).toString();
            items::frmPartGypsum w(db->company(), window);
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
            const QString after = Db::scalar(db->company(), QStringLiteral("select count(*) from partprice")).toString();
            if (taken) {
                QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
                QCOMPARE(after.toInt(), before.toInt() + 1);
                Db::execute(db->company(), QStringLiteral("delete from partprice where pt_desc='แผ่นทดสอบ'"));
            } else {
                QCOMPARE(prompt.shown.size(), 1);
                QVERIFY2(prompt.lastText().endsWith(messageOf(100)), qPrintable(prompt.lastText()));
                QCOMPARE(after, before);
            }
            return;
        }
        const items::JobRows rows;
        items::frmJobGypsum w(db->company(), window, rows);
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
