// A job's figures follow every change. A priced, saved job with its material and cutting lists is
// changed the way a clerk changes it; afterwards every output of the job either refuses with
// message 103 or gives what a new job of the same rows, priced from scratch, gives: the totals
// row, the stored amount after a save, the budget the contract window and the job history take,
// the quotation, bill of quantities and job cost, the material lists and orders, the production
// list. Then the runs that clear every refusal are made, and nothing may wait or differ any more.
// A price the clerk typed is one of the rows' inputs: it stays through save, reopen and runs.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <QScopeGuard>
#include <memory>
#include "base/Version.h"
#include "accounts/Billing.h"
#include "accounts/forms/frmPromise.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Numeric.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "engine/Pricing.h"
#include "job/JobStore.h"
#include "parties/JobHistory.h"
#include "parties/forms/frmAddCustomer.h"
#include "parties/forms/frmCustomer.h"
#include "parties/forms/frmFileName.h"
#include "printing/PrintFixture.h"
#include "printing/forms/frmPreview.h"
#include "support/Controls.h"
#include "support/JobWindowHand.h"
#include "support/DemoItems.h"
#include "support/ScriptedPrompt.h"
#include "support/StoredReads.h"
#include "support/JobWindowTest.h"
#include "support/TestDb.h"
#include "support/ItemRows.h"
#include "shell/forms/JobCommands.h"
#include "shell/forms/frmMain.h"

using namespace qv;
using namespace qv::job;
using qv::test::child;

namespace {

const QString kTitle = QStringLiteral("Quorvane") + qv::VersionText();


// What each output gave: "refused" or the figures it showed.
struct Outcome {
    bool refused = false;
    QString value;
};

// The outputs of the job window that print.
const char *const kPrints[] = {"cmdPricePrint", "mnuExportBOQ", "mnuExportCost", "cmdAluPrint",
                               "cmdPartPrint",  "cmdGlsPrint",  "cmdPrPreorder", "cmdPrintDetail"};

}  // namespace

class TestPricedState : public test::JobWindowTest {
    Q_OBJECT

    void login() { test::LoginAsAdmin(db->company(), kTitle); }
    // Types text into a cell of the item grid through its editor, ended by Enter.
    static void typeInGrid(frmMain &w, int row, int col, const QString &text)
    {
        auto *grid = child<GridView>(w, QStringLiteral("mfgPrice"));
        grid->setFocus();
        grid->setCurrentCell(row, col);
        // The names have a text box of their own, the figures a number box.
        const bool name = col == PriceCol::Code || col == PriceCol::Desc;
        auto *txtInput = child<QLineEdit>(w, name ? QStringLiteral("txtItem") : QStringLiteral("txtInput"));
        QVERIFY(txtInput->isVisible());
        txtInput->selectAll();
        // Thai comes from the input method, a whole text at a time.
        if (text.toLatin1() == text.toUtf8())
            QTest::keyClicks(txtInput, text);
        else
            txtInput->insert(text);
        QTest::keyClick(txtInput, Qt::Key_Return);
    }
    // The rows a new job starts from: their inputs only (a charge's price is its input).
    struct RowInput {
        QString code, desc, width, height, qty, itemCode, spec, specId, price;
        QString typed;  // a price the clerk typed over a design item's computed one
    };
    static QList<RowInput> inputsOf(frmMain &w)
    {
        auto &g = w.workspace().mfgPrice;
        QList<RowInput> out;
        for (int r = 1; r < g.rows() - 1; ++r) {
            // A typed price shows blue.
            const bool typed = g.cellTextColor(r, PriceCol::Price) == QColor(0, 0, 192);
            out << RowInput{g.text(r, PriceCol::Code),   g.text(r, PriceCol::Desc),    g.text(r, PriceCol::Width),
                            g.text(r, PriceCol::Height), g.text(r, PriceCol::Qty),     g.text(r, PriceCol::ItemCode),
                            g.text(r, PriceCol::NewSpec), g.text(r, PriceCol::NewCode), g.text(r, PriceCol::Price),
                            typed ? QString::number(qint64(parseNumber(g.text(r, PriceCol::Price)).value_or(0))) : QString()};
        }
        return out;
    }
    static void writeRows(frmMain &w, const QList<RowInput> &rows)
    {
        for (const RowInput &r : rows) {
            ItemRowInput in = test::RowInput(r.code, r.desc, r.width, r.height, r.qty, r.itemCode, r.spec, r.specId);
            if (r.itemCode.startsWith(QLatin1String("ext"))) {
                in.chargeMoney = parseOptionalNumber(r.price);
                in.chargeFixed = true;
            }
            w.workspace().writeItemRow(0, in);
        }
    }
    // A sliding window of two sets, a casement, and a fixed charge, as the dialogs write them.
    static QList<RowInput> startingRows()
    {
        return {{QStringLiteral("SW-2P"), QStringLiteral("หน้าต่างห้องนอน"), QStringLiteral("160"), QStringLiteral("110"),
                 QStringLiteral("2"), test::demoDesignCode(QStringLiteral("sl2s0101")), QStringLiteral("010000010001"),
                 QStringLiteral("010105050101"), QString()},
                {QStringLiteral("CW-1"), QStringLiteral("หน้าต่างห้องน้ำ"), QStringLiteral("60"), QStringLiteral("100"),
                 QStringLiteral("1"), test::demoDesignCode(QStringLiteral("opno0101")), QStringLiteral("010000010001"),
                 QStringLiteral("010105050101"), QString()},
                {QString(), QStringLiteral("ค่าขนส่ง"), QStringLiteral("0.0"), QStringLiteral("0.0"), QStringLiteral("1"),
                 QStringLiteral("ext0500"), QStringLiteral("010000010001"), QStringLiteral("010110100101"),
                 QStringLiteral("500.00")}};
    }
    // Every run of the job window and a save.
    static void priceAndSave(frmMain &w)
    {
        child<QCheckBox>(w, QStringLiteral("chkReCalc"))->setChecked(true);
        run(w, QStringLiteral("cmdPrice"));
        run(w, QStringLiteral("cmdSupply"));
        run(w, QStringLiteral("cmdCut"));
        run(w, QStringLiteral("mnuFileJob"));
    }
    // The discount customer's bill discount typed in the customer register's edit window, the
    // register opened from the job window's menu.
    static void discountInRegister(frmMain &w, const QString &percent)
    {
        const ModalRunner previous = SetModalRunner([&](QDialog *d) {
            if (auto *reg = qobject_cast<frmCustomer *>(d)) {
                reg->chooseRow(2);  // C0002
                reg->mnuPopEdit_Click();
                return int(QDialog::Rejected);
            }
            auto *entry = qobject_cast<frmAddCustomer *>(d);
            if (!entry)
                return int(QDialog::Rejected);
            auto *box = child<QLineEdit>(*entry, QStringLiteral("txtCustomer_5"));
            box->selectAll();
            QTest::keyClicks(box, percent);
            entry->OKButton_Click();
            return int(QDialog::Accepted);
        });
        run(w, QStringLiteral("mnuDataCust"));
        SetModalRunner(previous);
        QCOMPARE(Db::scalar(App::instance().login.DataDbName,
                            QStringLiteral("select cs_dis from customer where cs_id='C0002'")).toDouble(),
                 percent.toDouble());
    }
    // A PDF's text without what differs between two jobs of the same rows: numbers of documents,
    // dates and times.
    static QString printed(const QString &pdf, const QString &docNo)
    {
        QString t = test::pdfPages(pdf).join(QLatin1Char('\f'));
        t.replace(docNo, QStringLiteral("#"));
        static const QRegularExpression volatileBits(
            QStringLiteral(R"(\d{1,2}/\d{1,2}/\d{2,4}|\d{1,2}:\d{2}(:\d{2})?|(QT|PO|PR|GL)-\d+-\d+)"));
        t.replace(volatileBits, QStringLiteral("~"));
        return t.simplified();
    }
    // Every output of the job in the window, in one map.
    QMap<QString, Outcome> outputs(frmMain &w, test::ScriptedPrompt &prompt, test::Clerk &clerk)
    {
        QMap<QString, Outcome> out;
        const JobWorkspace &ws = w.workspace();
        auto &g = ws.mfgPrice;
        const int totals = g.rows() - 1;
        // The totals row: its area, and an amount that is what the rows add up to.
        Fixed sum;
        for (int r = 1; r < totals; ++r)
            sum += Fixed::fromDouble(parseNumber(g.text(r, PriceCol::Amount)).value_or(0));
        out[QStringLiteral("totals area")] = {false, g.text(totals, PriceCol::Desc)};
        out[QStringLiteral("totals amount")] = {false, g.text(totals, PriceCol::Amount) == formatMoney(sum.toDouble())
                                                           ? QStringLiteral("rows' sum")
                                                           : QStringLiteral("not the rows' sum: ") + g.text(totals, PriceCol::Amount)};
        // Each row not marked as waiting shows its amount, and its line adds up:
        // quantity x (price - discount) = amount.
        for (int r = 1; r < totals; ++r) {
            const bool marked = g.cellTextColor(r, PriceCol::No) == QColor(200, 0, 0);
            out[QStringLiteral("row %1").arg(r)] = {marked, g.text(r, PriceCol::Price) + QStringLiteral(" - ") +
                                                                g.text(r, PriceCol::Discount) + QStringLiteral(" : ") +
                                                                g.text(r, PriceCol::Amount)};
            const Fixed line = Fixed::fromDouble(parseNumber(g.text(r, PriceCol::Qty)).value_or(0)) *
                               (Fixed::fromDouble(parseNumber(g.text(r, PriceCol::Price)).value_or(0)) -
                                Fixed::fromDouble(parseNumber(g.text(r, PriceCol::Discount)).value_or(0)));
            out[QStringLiteral("row %1 adds up").arg(r)] = {
                marked, formatMoney(line.toDouble()) == g.text(r, PriceCol::Amount) ? QStringLiteral("adds up")
                                                                                  : QStringLiteral("does not add up")};
        }
        // The prints.
        const QString docNo = App::instance().job.JobDocNo;
        const auto print = [&](const QString &command) {
            const int shown = int(prompt.shown.size());
            const int made = int(clerk.pdfs.size());
            run(w, command);
            Outcome o;
            for (int i = shown; i < int(prompt.shown.size()); ++i)
                o.refused = o.refused || prompt.shown[i].text.startsWith(errorText(103).message);
            if (!o.refused && clerk.pdfs.size() == made + 1)
                o.value = printed(clerk.pdfs.last(), docNo);
            else if (!o.refused)
                o.value = QStringLiteral("nothing printed: ") + prompt.lastText();
            return o;
        };
        for (const char *p : kPrints) {
            if (QLatin1String(p) == QLatin1String("cmdPrPreorder"))
                child<QTabWidget>(w, QStringLiteral("stabMain"))->setCurrentIndex(2);
            out[QString::fromLatin1(p)] = print(QString::fromLatin1(p));
        }
        // The production list in the orders that print each piece's own texts (by material, the
        // labels), as the clerk picks them; then back to the order by job.
        auto *sortBy = child<QComboBox>(w, QStringLiteral("cboSortBy"));
        for (int mode : {1, 2, 0}) {
            sortBy->setCurrentIndex(mode);
            emit sortBy->activated(mode);
            if (mode != 0)
                out[QStringLiteral("cmdPrintDetail, order %1").arg(mode)] = print(QStringLiteral("cmdPrintDetail"));
        }
        // The save, then what the job history and the contract window take from it.
        run(w, QStringLiteral("mnuFileJob"));
        const int jobNo = App::instance().job.JobNo;
        Recordset rs;
        OpenRecordset(db->company(), rs, QStringLiteral("select jh_jobamt,jh_waiting,jh_cs_id from jobhist where jh_no=?"), {jobNo});
        const bool waiting = StoredJobWaits(rs);
        out[QStringLiteral("jh_jobamt")] = {waiting, formatMoney(rs.numberOr(QStringLiteral("jh_jobamt")))};
        const QString customer = rs.textOr(QStringLiteral("jh_cs_id"));
        rs.close();
        for (const parties::StoredJob &j : parties::ListJobHistory(db->company(), customer, true))
            if (j.jobNo == jobNo)
                out[QStringLiteral("job history")] = {j.total == QStringLiteral("ต้องคำนวณราคาใหม่"), j.total};
        {
            frmPromise promise;
            const int shown = int(prompt.shown.size());
            promise.applyPickedJob(*test::LoadPickedJob(db->company(), jobNo));
            const QString budget = child<QLineEdit>(promise, QStringLiteral("txtPromise_8"))->text();
            out[QStringLiteral("contract budget")] = {budget.isEmpty() && int(prompt.shown.size()) > shown, budget};
        }
        return out;
    }

private slots:
    void initTestCase() { startJobWindowTests(Folder::OwnCopy); }
    void cleanupTestCase() { endJobWindowTests(); }

    void everyOutputFollowsEveryEdit_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("extra charge added") << "charge";
        QTest::newRow("design item added") << "item";
        QTest::newRow("material of every item") << "spec";
        QTest::newRow("width typed") << "width";
        QTest::newRow("quantity typed") << "quantity";
        QTest::newRow("mark typed") << "mark";
        QTest::newRow("description typed") << "description";
        QTest::newRow("price typed on the charge") << "charge price";
        QTest::newRow("item deleted") << "delete";
        QTest::newRow("cost adjustment typed") << "upcost";
        QTest::newRow("first save for a discount customer") << "customer";
        QTest::newRow("discount changed in the customer register, priced, changed back") << "register";
        QTest::newRow("price typed on a design item, discount customer, saved and reopened") << "typed price";
        QTest::newRow("price typed on the charge, saved and reopened") << "typed charge price";
    }
    void everyOutputFollowsEveryEdit()
    {
        QFETCH(QString, edit);
        Db::execute(db->company(), QStringLiteral("delete from jobhist"));
        test::ScriptedPrompt prompt;
        test::Clerk clerk(prompt);
        clerk.exportFolder = folder->path();
        const bool discountCustomer = edit == QLatin1String("customer") || edit == QLatin1String("typed price") ||
                                      edit == QLatin1String("register");
        const auto restoreDiscount = qScopeGuard([&] {
            Db::execute(db->company(), QStringLiteral("update customer set cs_dis=5 where cs_id='C0002'"));
        });
        clerk.customerRow = discountCustomer ? 2 : 1;

        // The priced, saved job with its lists, then the change.
        login();
        auto changed = std::make_unique<frmMain>();
        frmMain &w = *changed;
        w.show();
        writeRows(w, startingRows());
        priceAndSave(w);
        QVERIFY(App::instance().job.JobMode.startsWith(QLatin1Char('O')));
        if (edit == QLatin1String("charge")) {
            run(w, QStringLiteral("mnuPopAddWork"));
            QCOMPARE(w.workspace().mfgPrice.text(4, PriceCol::Desc), QStringLiteral("ค่านั่งร้าน"));
        } else if (edit == QLatin1String("item")) {
            // As the item dialog writes a new item.
            w.workspace().writeItemRow(0, test::RowInput(QStringLiteral("FX-1"), QStringLiteral("ช่องแสง"), QStringLiteral("120"),
                                           QStringLiteral("100"), QStringLiteral("1"),
                                           test::demoDesignCode(QStringLiteral("fixf0101")),
                                           QStringLiteral("010000010001"), QStringLiteral("010105050101")));
        } else if (edit == QLatin1String("spec")) {
            w.workspace().PopupRow = 1;
            run(w, QStringLiteral("mnuPopAllEdit"));
        } else if (edit == QLatin1String("width")) {
            typeInGrid(w, 1, PriceCol::Width, QStringLiteral("200"));
        } else if (edit == QLatin1String("quantity")) {
            typeInGrid(w, 2, PriceCol::Qty, QStringLiteral("6"));
        } else if (edit == QLatin1String("register")) {
            // Another window of the same desk changes the customer's bill discount while the job is
            // open; the job is priced at it, and the discount goes back.
            run(w, QStringLiteral("cmdPrice"));
            discountInRegister(w, QStringLiteral("10"));
            run(w, QStringLiteral("cmdPrice"));
            QVERIFY(w.workspace().discountHeader().contains(QStringLiteral("10")));
            discountInRegister(w, QStringLiteral("5"));
        } else if (edit == QLatin1String("mark")) {
            typeInGrid(w, 1, PriceCol::Code, QStringLiteral("W9"));
        } else if (edit == QLatin1String("description")) {
            typeInGrid(w, 1, PriceCol::Desc, QStringLiteral("หน้าต่างห้องนอนใหญ่ชั้นสอง"));
        } else if (edit == QLatin1String("charge price")) {
            typeInGrid(w, 3, PriceCol::Price, QStringLiteral("2000"));
        } else if (edit == QLatin1String("delete")) {
            w.workspace().PopupRow = 2;
            run(w, QStringLiteral("mnuPopDelete"));
        } else if (edit == QLatin1String("upcost")) {
            auto *box = child<QLineEdit>(w, QStringLiteral("txtUpCost"));
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("10"));
            run(w, QStringLiteral("cmdPrice"));  // recalculate-all unticked by the first run
        } else if (edit == QLatin1String("typed price") || edit == QLatin1String("typed charge price")) {
            // The first save gave the rows the customer's discount: priced with it, then 5,000 typed
            // over the sliding window's price (or 2,000 over the charge's), saved and reopened.
            run(w, QStringLiteral("cmdPrice"));
            if (edit == QLatin1String("typed price")) {
                QVERIFY(parseNumber(w.workspace().mfgPrice.text(1, PriceCol::Discount)).value_or(0) > 0);
                typeInGrid(w, 1, PriceCol::Price, QStringLiteral("5000"));
            } else {
                typeInGrid(w, 3, PriceCol::Price, QStringLiteral("2000"));
            }
            run(w, QStringLiteral("mnuFileJob"));
            QVERIFY(w.openStoredJob(App::instance().job.JobNo));
        }
        const QList<RowInput> rows = inputsOf(w);
        const QString upCost = child<QLineEdit>(w, QStringLiteral("txtUpCost"))->text();
        const QMap<QString, Outcome> after = outputs(w, prompt, clerk);
        // The runs that clear every refusal: then nothing waits.
        run(w, QStringLiteral("cmdPrice"));
        run(w, QStringLiteral("cmdSupply"));
        run(w, QStringLiteral("cmdCut"));
        const QMap<QString, Outcome> cleared = outputs(w, prompt, clerk);
        changed.reset();

        // A new job of the same rows for the same customer, priced from scratch.
        Db::execute(db->company(), QStringLiteral("update runningid set rn_running='' where rn_id=1"));
        login();
        frmMain fresh;
        fresh.show();
        child<QLineEdit>(fresh, QStringLiteral("txtUpCost"))->setText(upCost);
        writeRows(fresh, rows);
        run(fresh, QStringLiteral("mnuFileJob"));  // the customer's discount comes with the first save
        priceAndSave(fresh);
        // The prices the clerk typed, typed over the new job's priced rows.
        for (int r = 0; r < rows.size(); ++r)
            if (!rows[r].typed.isEmpty())
                typeInGrid(fresh, r + 1, PriceCol::Price, rows[r].typed);
        const QMap<QString, Outcome> expected = outputs(fresh, prompt, clerk);

        QStringList faults;
        for (const auto *outcomes : {&after, &cleared}) {
            const QString when = outcomes == &after ? QStringLiteral("after the change, ") : QStringLiteral("after the runs, ");
            for (auto it = outcomes->cbegin(); it != outcomes->cend(); ++it) {
                const Outcome &e = expected.value(it.key());
                QVERIFY2(!e.refused && !e.value.startsWith(QLatin1String("nothing printed")),
                         qPrintable(it.key() + QStringLiteral(" gave nothing on the new job: ") + e.value));
                if (outcomes == &cleared && it->refused)
                    faults << when + it.key() + QStringLiteral(" still waits");
                else if (!it->refused && it->value != e.value)
                    faults << when + it.key() + QStringLiteral(": ") + it->value.left(300) +
                                  QStringLiteral("  |  expected ") + e.value.left(300);
            }
            QVERIFY2(outcomes->size() == expected.size(), qPrintable(when + QStringLiteral("outputs missing")));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }

    // The refusal names why a row waits and the run that clears it; that run clears it. A price
    // run leaves the material and cutting lists behind a width typed in the grid.
    void refusalNamesTheRunThatClearsIt_data()
    {
        QTest::addColumn<QStringList>("runsAfterEdit");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("clearingRun");
        QTest::addColumn<QString>("runText");
        QTest::newRow("quotation") << QStringList() << "cmdPricePrint" << "cmdPrice" << "ต้องคำนวณราคาใหม่";
        QTest::newRow("aluminium list") << QStringList{QStringLiteral("cmdPrice"), QStringLiteral("cmdCut")} << "cmdAluPrint"
                                        << "cmdSupply" << "ต้องคำนวณวัสดุใหม่";
        QTest::newRow("production list") << QStringList{QStringLiteral("cmdPrice"), QStringLiteral("cmdSupply")}
                                         << "cmdPrintDetail" << "cmdCut" << "ต้องคำนวณรายการตัดใหม่";
    }
    void refusalNamesTheRunThatClearsIt()
    {
        QFETCH(QStringList, runsAfterEdit);
        QFETCH(QString, output);
        QFETCH(QString, clearingRun);
        QFETCH(QString, runText);
        Db::execute(db->company(), QStringLiteral("delete from jobhist"));
        test::ScriptedPrompt prompt;
        test::Clerk clerk(prompt);
        clerk.exportFolder = folder->path();
        login();
        frmMain w;
        w.show();
        writeRows(w, startingRows());
        priceAndSave(w);
        typeInGrid(w, 1, PriceCol::Width, QStringLiteral("170"));
        for (const QString &r : runsAfterEdit)
            run(w, r);
        const QString refusal = errorText(103).message + QStringLiteral("\nรายการที่ 1: ") + RunNeedText(RunNeed::Size) +
                                QLatin1Char(' ') + runText;
        // A price run clears only what it makes: the lists still wait.
        for (const QString &tryRun : {QString(), QStringLiteral("cmdPrice")}) {
            if (!tryRun.isEmpty() && tryRun == clearingRun)
                continue;
            if (!tryRun.isEmpty())
                run(w, tryRun);
            const int made = int(clerk.pdfs.size());
            run(w, output);
            QCOMPARE(prompt.lastText(), refusal);
            QCOMPARE(int(clerk.pdfs.size()), made);
        }
        run(w, clearingRun);
        const int shown = int(prompt.shown.size());
        const int made = int(clerk.pdfs.size());
        run(w, output);
        for (int i = shown; i < int(prompt.shown.size()); ++i)
            QVERIFY2(!prompt.shown[i].text.startsWith(errorText(103).message), qPrintable(prompt.shown[i].text));
        QCOMPARE(int(clerk.pdfs.size()), made + 1);
    }

    // The material and cutting runs pass over charges: a charge's quantity typed in the grid or its
    // value given anew in its dialog leaves their lists printable; the quotation waits for the
    // price run and says why.
    void aChargeLeavesTheListsCurrent_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("need");
        QTest::newRow("quantity typed in the grid") << "quantity" << int(RunNeed::Quantity);
        QTest::newRow("value given in its dialog") << "value" << int(RunNeed::Price);
    }
    void aChargeLeavesTheListsCurrent()
    {
        QFETCH(QString, edit);
        QFETCH(int, need);
        Db::execute(db->company(), QStringLiteral("delete from jobhist"));
        test::ScriptedPrompt prompt;
        test::Clerk clerk(prompt);
        clerk.exportFolder = folder->path();
        login();
        frmMain w;
        w.show();
        writeRows(w, startingRows());
        priceAndSave(w);
        if (edit == QLatin1String("quantity")) {
            typeInGrid(w, 3, PriceCol::Qty, QStringLiteral("3"));
        } else {
            const ModalRunner previous = SetModalRunner([](QDialog *d) {
                d->show();
                auto *value = child<QLineEdit>(*d, QStringLiteral("txtAddWork_1"));
                value->selectAll();
                QTest::keyClicks(value, QStringLiteral("800"));
                QTest::mouseClick(child<QPushButton>(*d, QStringLiteral("OKButton")), Qt::LeftButton);
                return d->result();
            });
            w.workspace().PopupRow = 3;
            run(w, QStringLiteral("mnuPopCalcEdit"));
            SetModalRunner(previous);
            QVERIFY(w.workspace().mfgPrice.text(3, PriceCol::ItemCode).contains(QStringLiteral("800")));
        }
        run(w, QStringLiteral("cmdPricePrint"));
        QCOMPARE(prompt.lastText(), errorText(103).message + QStringLiteral("\nรายการที่ 3: ") + RunNeedText(RunNeed(need)) +
                                        QStringLiteral(" ต้องคำนวณราคาใหม่"));
        for (const char *list : {"cmdAluPrint", "cmdPrintDetail"}) {
            const int made = int(clerk.pdfs.size());
            run(w, QString::fromLatin1(list));
            QVERIFY2(int(clerk.pdfs.size()) == made + 1, qPrintable(QString::fromLatin1(list) + QStringLiteral(": ") + prompt.lastText()));
        }
    }

    // A value typed over the same value is no change: nothing waits, the quotation prints and
    // the material lists stay current.
    void valueTypedBackKeepsRowsPriced_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("width 160 over 160") << "width";
        QTest::newRow("quantity 2 over 2") << "quantity";
        QTest::newRow("charge price 500 over 500") << "charge price";
        QTest::newRow("cost adjustment 7 typed over 7") << "upcost";
    }
    void valueTypedBackKeepsRowsPriced()
    {
        QFETCH(QString, edit);
        Db::execute(db->company(), QStringLiteral("delete from jobhist"));
        test::ScriptedPrompt prompt;
        test::Clerk clerk(prompt);
        clerk.exportFolder = folder->path();
        login();
        frmMain w;
        w.show();
        auto *box = child<QLineEdit>(w, QStringLiteral("txtUpCost"));
        box->setText(QStringLiteral("7"));
        writeRows(w, startingRows());
        priceAndSave(w);
        const QString amounts = w.workspace().mfgPrice.text(4, PriceCol::Amount);
        if (edit == QLatin1String("width")) {
            typeInGrid(w, 1, PriceCol::Width, QStringLiteral("160"));
        } else if (edit == QLatin1String("quantity")) {
            typeInGrid(w, 1, PriceCol::Qty, QStringLiteral("2"));
        } else if (edit == QLatin1String("charge price")) {
            typeInGrid(w, 3, PriceCol::Price, QStringLiteral("500"));
        } else {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("7"));
            QCOMPARE(box->text(), QStringLiteral("7"));
        }
        for (const JobOutput o : {JobOutput::Prices, JobOutput::Materials, JobOutput::Cutting}) {
            const PendingRun p = w.workspace().pendingRun(o);
            QVERIFY2(!p, qPrintable(RunNeededText(p)));
        }
        QCOMPARE(w.workspace().mfgPrice.text(4, PriceCol::Amount), amounts);
        const int made = int(clerk.pdfs.size());
        run(w, QStringLiteral("cmdPricePrint"));
        QCOMPARE(int(clerk.pdfs.size()), made + 1);
    }

    // An empty cost adjustment box is no adjustment: the save stores 0 and nothing waits.
    void emptyCostAdjustmentSavesAsNone()
    {
        Db::execute(db->company(), QStringLiteral("delete from jobhist"));
        test::ScriptedPrompt prompt;
        test::Clerk clerk(prompt);
        clerk.exportFolder = folder->path();
        login();
        frmMain w;
        w.show();
        auto *box = child<QLineEdit>(w, QStringLiteral("txtUpCost"));
        box->setText(QStringLiteral("0"));
        writeRows(w, startingRows());
        priceAndSave(w);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QVERIFY(!w.workspace().pendingRun(JobOutput::Prices));
        const int shown = int(prompt.shown.size());
        run(w, QStringLiteral("mnuFileJob"));
        for (int i = shown; i < int(prompt.shown.size()); ++i)
            QVERIFY2(false, qPrintable(prompt.shown[i].text));
        QVERIFY(!w.workspace().hasUnsavedChanges());
        Recordset rs;
        OpenRecordset(db->company(), rs, QStringLiteral("select jh_upcost,jh_waiting from jobhist where jh_no=?"),
                      {App::instance().job.JobNo});
        QCOMPARE(rs.numberOr(QStringLiteral("jh_upcost")), 0.0);
        QVERIFY(!StoredJobWaits(rs));
    }

    // A customer's discount reaches the rows' prices only: the material and cutting lists made
    // before the job was saved for a customer with a discount stay current, unmarked and printed.
    void listsStayCurrentThroughTheCustomerDiscount()
    {
        Db::execute(db->company(), QStringLiteral("delete from jobhist"));
        test::ScriptedPrompt prompt;
        test::Clerk clerk(prompt);
        clerk.exportFolder = folder->path();
        clerk.customerRow = 2;  // C0002, 5 %
        login();
        frmMain w;
        w.show();
        writeRows(w, startingRows());
        priceAndSave(w);
        const JobWorkspace &ws = w.workspace();
        QCOMPARE(ws.runNeed(1), RunNeed::Discount);
        for (JobOutput lists : {JobOutput::Materials, JobOutput::Cutting})
            QVERIFY2(!ws.pendingRun(lists), qPrintable(RunNeededText(ws.pendingRun(lists))));
        for (const GridLook *g : {&ws.mfgSupply, &ws.mfgParts, &ws.mfgGlass, &ws.mfgCut}) {
            QVERIFY(g->rows() > 2);
            QVERIFY(g->cellTextColor(1, 1) != QColor(200, 0, 0));
        }
        const int made = int(clerk.pdfs.size());
        run(w, QStringLiteral("cmdAluPrint"));
        QCOMPARE(int(clerk.pdfs.size()), made + 1);
    }

    // The calculation detail prints one row: another row that waits does not refuse it; its own
    // row waiting does.
    void calculationDetailRefusesOnlyItsOwnRow()
    {
        Db::execute(db->company(), QStringLiteral("delete from jobhist"));
        test::ScriptedPrompt prompt;
        test::Clerk clerk(prompt);
        clerk.exportFolder = folder->path();
        login();
        frmMain w;
        w.show();
        writeRows(w, startingRows());
        priceAndSave(w);
        typeInGrid(w, 1, PriceCol::Width, QStringLiteral("200"));
        QVERIFY(!w.workspace().isPriced(1));
        const int made = int(clerk.pdfs.size());
        w.workspace().PopupRow = 2;
        run(w, QStringLiteral("mnuPopCalcDetail"));
        QCOMPARE(int(clerk.pdfs.size()), made + 1);
        QVERIFY(test::pdfPages(clerk.pdfs.last()).join(QString()).contains(QStringLiteral("หน้าต่างห้องน้ำ")));
        w.workspace().PopupRow = 1;
        run(w, QStringLiteral("mnuPopCalcDetail"));
        QCOMPARE(int(clerk.pdfs.size()), made + 1);
        QVERIFY(prompt.lastText().startsWith(errorText(103).message + QStringLiteral("\nรายการที่ 1: ")));
    }

    // A job reopened after its customer's discount changed: the header shows the new percentage and
    // the rows priced with the old one wait for the price run, which gives them the new one. A row
    // whose price was typed carries no discount and stays as it was.
    void reopenAfterTheDiscountChanged()
    {
        Db::execute(db->company(), QStringLiteral("delete from jobhist"));
        test::ScriptedPrompt prompt;
        test::Clerk clerk(prompt);
        clerk.exportFolder = folder->path();
        clerk.customerRow = 2;  // C0002, 5 %
        login();
        frmMain w;
        w.show();
        writeRows(w, startingRows());
        priceAndSave(w);
        run(w, QStringLiteral("cmdPrice"));  // with the customer's 5 %
        typeInGrid(w, 2, PriceCol::Price, QStringLiteral("3000"));
        run(w, QStringLiteral("mnuFileJob"));
        auto &g = w.workspace().mfgPrice;
        const double discountAt5 = parseNumber(g.text(1, PriceCol::Discount)).value_or(0);
        QVERIFY(discountAt5 > 0);
        const int jobNo = App::instance().job.JobNo;
        Db::execute(db->company(), QStringLiteral("update customer set cs_dis=10 where cs_id='C0002'"));
        const bool opened = w.openStoredJob(jobNo);
        Db::execute(db->company(), QStringLiteral("update customer set cs_dis=5 where cs_id='C0002'"));
        QVERIFY(opened);
        QCOMPARE(w.workspace().discountHeader(), QStringLiteral("ส่วนลด 10 %"));
        QCOMPARE(w.workspace().runNeed(1), RunNeed::Discount);
        QVERIFY(w.workspace().isPriced(2));  // the typed 3,000
        run(w, QStringLiteral("cmdPricePrint"));
        QVERIFY(prompt.lastText().startsWith(errorText(103).message + QStringLiteral("\nรายการที่ 1: ")));
        Db::execute(db->company(), QStringLiteral("update customer set cs_dis=10 where cs_id='C0002'"));
        run(w, QStringLiteral("cmdPrice"));
        Db::execute(db->company(), QStringLiteral("update customer set cs_dis=5 where cs_id='C0002'"));
        QVERIFY(!w.workspace().pendingRun(JobOutput::Prices));
        QVERIFY(parseNumber(g.text(1, PriceCol::Discount)).value_or(0) > discountAt5 * 1.5);
        QCOMPARE(g.text(2, PriceCol::Price), QStringLiteral("3,000.00"));
        QCOMPARE(g.text(2, PriceCol::Discount), QStringLiteral("0.00"));
        QCOMPARE(g.text(2, PriceCol::Amount), QStringLiteral("3,000.00"));
    }

    // The run's own price typed back over a typed one gives the row the run's discount again, also
    // after the job was saved and reopened: what the edit compares with is stored with the job.
    // The quotation then prints the first run's figures.
    void runPriceTypedBackAfterReopen()
    {
        Db::execute(db->company(), QStringLiteral("delete from jobhist"));
        test::ScriptedPrompt prompt;
        test::Clerk clerk(prompt);
        clerk.exportFolder = folder->path();
        clerk.customerRow = 2;  // C0002, 5 %
        login();
        auto first = std::make_unique<frmMain>();
        frmMain &w = *first;
        w.show();
        writeRows(w, startingRows());
        priceAndSave(w);
        run(w, QStringLiteral("cmdPrice"));  // with the customer's 5 %
        const auto &g = w.workspace().mfgPrice;
        auto rowFigures = [](const auto &grid) {
            return QStringList{grid.text(1, PriceCol::Price), grid.text(1, PriceCol::Discount), grid.text(1, PriceCol::Profit),
                               grid.text(1, PriceCol::Amount)};
        };
        const QStringList ran = rowFigures(g);
        const double jobAmount = w.workspace().jobAmount();
        QVERIFY(parseNumber(ran[1]).value_or(0) > 0);
        typeInGrid(w, 1, PriceCol::Price, QStringLiteral("5000"));
        QCOMPARE(g.text(1, PriceCol::Discount), QStringLiteral("0.00"));
        run(w, QStringLiteral("mnuFileJob"));
        const int jobNo = App::instance().job.JobNo;
        first.reset();

        login();
        frmMain again;
        again.show();
        QVERIFY(again.openStoredJob(jobNo));
        const auto &h = again.workspace().mfgPrice;
        QCOMPARE(h.text(1, PriceCol::Price), QStringLiteral("5,000.00"));
        typeInGrid(again, 1, PriceCol::Price, QString(ran[0]).remove(QLatin1Char(',')));
        QCOMPARE(rowFigures(h), ran);
        QVERIFY(!again.workspace().typedPrice(1));
        QCOMPARE(formatMoney(again.workspace().jobAmount()), formatMoney(jobAmount));
        // The quotation prints the first run's amount; saved, the job holds it.
        const int made = int(clerk.pdfs.size());
        run(again, QStringLiteral("cmdPricePrint"));
        QCOMPARE(int(clerk.pdfs.size()), made + 1);
        const QString quotation = test::pdfPages(clerk.pdfs.last()).join(QLatin1Char('\f'));
        QVERIFY2(quotation.contains(formatMoney(jobAmount)), qPrintable(formatMoney(jobAmount) + QStringLiteral(" | ") + quotation));
        run(again, QStringLiteral("mnuFileJob"));
        QCOMPARE(formatMoney(Db::scalar(db->company(), QStringLiteral("select jh_jobamt from jobhist where jh_no=?"), {jobNo}).toDouble()),
                 formatMoney(jobAmount));
    }

    // The grid's size, quantity and price cells and the cost adjustment never drop a decimal
    // point without a word: "4,999.50" would have stood as 499950. The point reaches the reader of
    // the box's kind: a price keeps its satang and a size its decimals exactly, a quantity of sets
    // and the cost adjustment (whole numbers) are refused naming the box, and nothing is priced
    // with a figure other than the one typed.
    void wholeNumberBoxesSayADecimalPoint_data()
    {
        QTest::addColumn<int>("col");  // a column of the item grid, or -1: the cost adjustment box
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");  // the cell after Enter; "" when refused
        QTest::newRow("price, satang") << int(PriceCol::Price) << "4,999.50" << "4,999.50";
        QTest::newRow("quantity") << int(PriceCol::Qty) << "2.5" << "";
        QTest::newRow("width") << int(PriceCol::Width) << "160.5" << "160.5";
        QTest::newRow("cost adjustment") << -1 << "7.5" << "";
    }
    void wholeNumberBoxesSayADecimalPoint()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        test::ScriptedPrompt prompt;
        test::Clerk clerk(prompt);
        clerk.exportFolder = folder->path();
        login();
        frmMain w;
        w.show();
        writeRows(w, startingRows());
        auto &g = w.workspace().mfgPrice;
        const QString amount = g.text(1, PriceCol::Amount);
        if (col < 0) {
            auto *box = child<QLineEdit>(w, QStringLiteral("txtUpCost"));
            box->setFocus();
            box->clear();
            QTest::keyClicks(box, typed);
            QCOMPARE(box->text(), typed);
            QTest::mouseClick(child<QPushButton>(w, QStringLiteral("cmdPrice")), Qt::LeftButton);
            QVERIFY2(prompt.lastText().startsWith(QStringLiteral("(ปรับต้นทุน %")), qPrintable(prompt.lastText()));
            QVERIFY(prompt.lastText().endsWith(errorText(100).message));
            QCOMPARE(g.text(1, PriceCol::Amount), amount);
            return;
        }
        auto *grid = child<GridView>(w, QStringLiteral("mfgPrice"));
        grid->setFocus();
        grid->setCurrentCell(1, col);
        auto *box = child<QLineEdit>(w, QStringLiteral("txtInput"));
        QVERIFY(box->isVisible());
        box->selectAll();
        QTest::keyClicks(box, typed);
        QVERIFY(prompt.shown.isEmpty());
        QCOMPARE(box->text(), typed);
        QTest::keyClick(box, Qt::Key_Return);
        if (cell.isEmpty()) {
            QCOMPARE(int(prompt.shown.size()), 1);
            QVERIFY2(prompt.lastText().startsWith(QLatin1Char('(') + g.text(0, col).simplified()), qPrintable(prompt.lastText()));
            QVERIFY(prompt.lastText().endsWith(errorText(100).message));
            QCOMPARE(grid->activeEditor(), box);
            QCOMPARE(g.text(1, PriceCol::Amount), amount);
        } else {
            QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
            QCOMPARE(g.text(1, col), cell);
        }
    }

    // The customer's discount changed in the register while the job stays open: the next price
    // run prices every row with it and the header says the discount the rows carry.
    void discountChangedWhileTheJobIsOpen()
    {
        Db::execute(db->company(), QStringLiteral("delete from jobhist"));
        test::ScriptedPrompt prompt;
        test::Clerk clerk(prompt);
        clerk.exportFolder = folder->path();
        clerk.customerRow = 2;  // C0002, 5 %
        login();
        frmMain w;
        w.show();
        writeRows(w, startingRows());
        priceAndSave(w);
        run(w, QStringLiteral("cmdPrice"));
        auto &g = w.workspace().mfgPrice;
        const double discountAt5 = parseNumber(g.text(1, PriceCol::Discount)).value_or(0);
        QVERIFY(discountAt5 > 0);
        Db::execute(db->company(), QStringLiteral("update customer set cs_dis=10 where cs_id='C0002'"));
        auto restore = qScopeGuard([&] {
            Db::execute(db->company(), QStringLiteral("update customer set cs_dis=5 where cs_id='C0002'"));
        });
        run(w, QStringLiteral("cmdPrice"));
        QVERIFY(!w.workspace().pendingRun(JobOutput::Prices));
        QVERIFY2(parseNumber(g.text(1, PriceCol::Discount)).value_or(0) > discountAt5 * 1.5, qPrintable(g.text(1, PriceCol::Discount)));
        QCOMPARE(w.workspace().discountHeader().simplified(), QStringLiteral("ส่วนลด 10 %"));
    }

    // A price per set typed on a priced design item is the row's price: amount = quantity x price,
    // the outputs print it and the save stores what the rows add up to. Other rows keep their run's
    // figures; a quantity typed still waits for the runs.
    void typedPriceIsPrinted()
    {
        Db::execute(db->company(), QStringLiteral("delete from jobhist"));
        test::ScriptedPrompt prompt;
        test::Clerk clerk(prompt);
        clerk.exportFolder = folder->path();
        login();
        frmMain w;
        w.show();
        writeRows(w, startingRows());
        priceAndSave(w);
        auto &g = w.workspace().mfgPrice;
        typeInGrid(w, 1, PriceCol::Price, QStringLiteral("5000"));
        QCOMPARE(g.text(1, PriceCol::Price), QStringLiteral("5,000.00"));
        QCOMPARE(g.text(1, PriceCol::Amount), QStringLiteral("10,000.00"));  // 2 sets
        QVERIFY(w.workspace().isPriced(1));
        const int made = int(clerk.pdfs.size());
        run(w, QStringLiteral("cmdPricePrint"));
        QCOMPARE(int(clerk.pdfs.size()), made + 1);
        const QString quotation = test::pdfPages(clerk.pdfs.last()).join(QLatin1Char('\f'));
        QVERIFY2(quotation.contains(QStringLiteral("5,000.00")) && quotation.contains(QStringLiteral("10,000.00")),
                 qPrintable(quotation));
        run(w, QStringLiteral("mnuFileJob"));
        Fixed sum;
        for (int r = 1; r < g.rows() - 1; ++r)
            sum += Fixed::fromDouble(parseNumber(g.text(r, PriceCol::Amount)).value_or(0));
        Recordset rs;
        OpenRecordset(db->company(), rs, QStringLiteral("select jh_jobamt,jh_waiting from jobhist where jh_no=?"),
                      {App::instance().job.JobNo});
        QCOMPARE(formatMoney(rs.numberOr(QStringLiteral("jh_jobamt"))), formatMoney(sum.toDouble()));
        QVERIFY(!StoredJobWaits(rs));
        rs.close();
        // A quantity typed reaches the cost and the lists: the row waits.
        typeInGrid(w, 1, PriceCol::Qty, QStringLiteral("3"));
        QVERIFY(!w.workspace().isPriced(1));
        run(w, QStringLiteral("cmdPricePrint"));
        QVERIFY(prompt.lastText().startsWith(errorText(103).message));
    }
    // A value that returns to an earlier one is a change like any other: 2 -> 5 -> 2 is two
    // changes. The row waits for the price run, and with the material and cutting runs made on
    // the value in between, every output made from it is refused until the runs are made again;
    // then each is what a new job of the same rows gives.
    void valueTypedBackAndForthWaitsForTheRuns_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("quantity 2 -> 5 -> 2") << "quantity";
        QTest::newRow("width 60 -> 70 -> 60") << "width";
        QTest::newRow("cost adjustment 0 erased, 7, erased, 0") << "upcost";
    }
    void valueTypedBackAndForthWaitsForTheRuns()
    {
        QFETCH(QString, edit);
        Db::execute(db->company(), QStringLiteral("delete from jobhist"));
        test::ScriptedPrompt prompt;
        test::Clerk clerk(prompt);
        clerk.exportFolder = folder->path();
        login();
        frmMain w;
        w.show();
        writeRows(w, startingRows());
        priceAndSave(w);
        const JobWorkspace &ws = w.workspace();
        auto &g = ws.mfgPrice;
        auto listsOf = [&ws] {
            QStringList out;
            for (const GridLook *m : {&ws.mfgSupply, &ws.mfgParts, &ws.mfgGlass, &ws.mfgCut})
                for (int r = 0; r < m->rows(); ++r)
                    for (int c = 0; c < m->cols(); ++c)
                        out << m->text(r, c);
            return out;
        };
        auto storedAmount = [this] {
            Recordset rs;
            OpenRecordset(db->company(), rs, QStringLiteral("select jh_jobamt,jh_waiting from jobhist where jh_no=?"),
                          {App::instance().job.JobNo});
            return formatMoney(rs.numberOr(QStringLiteral("jh_jobamt"))) + QLatin1Char(' ') +
                   (StoredJobWaits(rs) ? QStringLiteral("waiting") : QString());
        };
        // What a new job of these rows gives: this one before the change.
        const QString amount = g.text(g.rows() - 1, PriceCol::Amount);
        const QString stored = storedAmount();
        const QStringList lists = listsOf();
        QCOMPARE(stored, amount + QLatin1Char(' '));
        auto *box = child<QLineEdit>(w, QStringLiteral("txtUpCost"));
        auto typeUpCost = [&](const QString &text) {
            box->setFocus();
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClicks(box, text);
        };
        for (int pass = 0; pass < 2; ++pass) {
            const bool there = pass == 0;
            if (edit == QLatin1String("quantity"))
                typeInGrid(w, 1, PriceCol::Qty, there ? QStringLiteral("5") : QStringLiteral("2"));
            else if (edit == QLatin1String("width"))
                typeInGrid(w, 2, PriceCol::Width, there ? QStringLiteral("70") : QStringLiteral("60"));
            else
                typeUpCost(there ? QStringLiteral("7") : QStringLiteral("0"));
            // The material and cutting runs made on the value in between.
            if (there) {
                run(w, QStringLiteral("cmdSupply"));
                run(w, QStringLiteral("cmdCut"));
            }
        }
        const int row = edit == QLatin1String("width") ? 2 : 1;
        QVERIFY2(!ws.isPriced(row), qPrintable(g.text(row, PriceCol::Amount)));
        for (const char *output : {"cmdPricePrint", "cmdAluPrint", "cmdPrintDetail"}) {
            const int made = int(clerk.pdfs.size());
            run(w, QString::fromLatin1(output));
            QVERIFY2(prompt.lastText().startsWith(errorText(103).message + QLatin1Char('\n')), qPrintable(output));
            QCOMPARE(int(clerk.pdfs.size()), made);
        }
        // The save stores the job as waiting; the contract takes no budget from it.
        run(w, QStringLiteral("mnuFileJob"));
        QVERIFY2(storedAmount().endsWith(QLatin1String(" waiting")), qPrintable(storedAmount()));
        // A price run as the clerk clicks it (recalculate-all unticked) and the list runs.
        QVERIFY(!child<QCheckBox>(w, QStringLiteral("chkReCalc"))->isChecked());
        run(w, QStringLiteral("cmdPrice"));
        run(w, QStringLiteral("cmdSupply"));
        run(w, QStringLiteral("cmdCut"));
        QCOMPARE(g.text(g.rows() - 1, PriceCol::Amount), amount);
        QCOMPARE(listsOf(), lists);
        run(w, QStringLiteral("mnuFileJob"));
        QCOMPARE(storedAmount(), stored);
    }

    // Every command of the job window that prints from the material lists or the cutting list,
    // found by what its row of the command table declares it is made from, refuses lists made
    // from a quantity since typed back (2 -> 5, the material and cutting runs, -> 2, a price run)
    // and goes past the refusal once the list's run is made again.
    void everyListOutputRefusesListsOfAValueTypedBack_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("madeFrom");
        for (const JobCommand *c = JobCommandsBegin(); c != JobCommandsEnd(); ++c)
            if (c->madeFrom == JobOutput::Materials || c->madeFrom == JobOutput::Cutting)
                QTest::newRow(c->item) << QString::fromLatin1(c->item) << int(*c->madeFrom);
    }
    void everyListOutputRefusesListsOfAValueTypedBack()
    {
        QFETCH(QString, command);
        QFETCH(int, madeFrom);
        const JobOutput list = JobOutput(madeFrom);
        Db::execute(db->company(), QStringLiteral("delete from jobhist"));
        test::ScriptedPrompt prompt;
        test::Clerk clerk(prompt);
        clerk.exportFolder = folder->path();
        login();
        // The glass sheet's button is enabled in one configured company only: this one.
        App::instance().settings.setValue(QStringLiteral("SpecialCompanyDb"), db->company());
        const auto restore = qScopeGuard([] { App::instance().settings.general.erase(QStringLiteral("SpecialCompanyDb")); });
        frmMain w;
        w.show();
        writeRows(w, startingRows());
        priceAndSave(w);
        typeInGrid(w, 1, PriceCol::Qty, QStringLiteral("5"));
        run(w, QStringLiteral("cmdSupply"));
        run(w, QStringLiteral("cmdCut"));
        typeInGrid(w, 1, PriceCol::Qty, QStringLiteral("2"));
        run(w, QStringLiteral("cmdPrice"));
        QVERIFY(w.workspace().isPriced(1));
        // The button as the clerk reaches it: its page shown.
        auto *button = w.findChild<QPushButton *>(command);
        for (QWidget *p = button; p; p = p->parentWidget())
            if (auto *tabs = qobject_cast<QTabWidget *>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
                if (tabs->indexOf(p) >= 0)
                    tabs->setCurrentWidget(p);
        const int made = int(clerk.pdfs.size());
        run(w, command);
        const QString refusal = errorText(103).message + QStringLiteral("\nรายการที่ 1: ") + RunNeedText(RunNeed::Quantity) +
                                QLatin1Char(' ') + RunToMakeText(list);
        QCOMPARE(prompt.lastText(), refusal);
        QCOMPARE(int(clerk.pdfs.size()), made);
        run(w, list == JobOutput::Materials ? QStringLiteral("cmdSupply") : QStringLiteral("cmdCut"));
        const int shown = int(prompt.shown.size());
        run(w, command);
        for (int i = shown; i < int(prompt.shown.size()); ++i)
            QVERIFY2(!prompt.shown[i].text.startsWith(errorText(103).message), qPrintable(prompt.shown[i].text));
    }
    // A print of the job window declares what it is made from, so that the table asks for it.
    void everyPrintOfTheJobDeclaresWhatItIsMadeFrom()
    {
        QStringList undeclared;
        for (const JobCommand *c = JobCommandsBegin(); c != JobCommandsEnd(); ++c)
            if (QByteArray(c->window).startsWith("rpt") && !c->madeFrom)
                undeclared << QString::fromLatin1(c->item);
        QVERIFY2(undeclared.isEmpty(), qPrintable(undeclared.join(QLatin1Char(' '))));
    }

    // The calculation detail of a row whose price the clerk typed shows that price, no discount
    // and the profit left of it (here a loss): what the item grid shows for the row.
    void calculationDetailOfATypedPrice()
    {
        Db::execute(db->company(), QStringLiteral("delete from jobhist"));
        test::ScriptedPrompt prompt;
        test::Clerk clerk(prompt);
        clerk.exportFolder = folder->path();
        clerk.customerRow = 2;  // a discount the typed price does not carry
        login();
        frmMain w;
        w.show();
        writeRows(w, startingRows());
        priceAndSave(w);
        run(w, QStringLiteral("cmdPrice"));
        auto &g = w.workspace().mfgPrice;
        const QString computed = g.text(1, PriceCol::Price);
        typeInGrid(w, 1, PriceCol::Price, QStringLiteral("2000"));
        QCOMPARE(g.text(1, PriceCol::Price), QStringLiteral("2,000.00"));
        const QString profit = g.text(1, PriceCol::Profit);
        QVERIFY2(profit.startsWith(QLatin1Char('-')), qPrintable(profit + QLatin1Char(' ') + computed));
        const int made = int(clerk.pdfs.size());
        w.workspace().PopupRow = 1;
        run(w, QStringLiteral("mnuPopCalcDetail"));
        QCOMPARE(int(clerk.pdfs.size()), made + 1);
        const QString detail = test::pdfPages(clerk.pdfs.last()).join(QLatin1Char('\f'));
        QVERIFY2(detail.contains(QStringLiteral("2,000.00")), qPrintable(detail));
        QVERIFY2(detail.contains(profit), qPrintable(profit + QStringLiteral(" | ") + detail));
        QVERIFY2(!detail.contains(computed), qPrintable(computed + QStringLiteral(" | ") + detail));
        // Its profit's share of the typed price, not the maker's margin the computed one had.
        const QString margin = formatMoney(parseNumber(profit).value_or(0) / 2000.0 * 100.0) + QStringLiteral(" %");
        QVERIFY2(detail.contains(margin), qPrintable(margin + QStringLiteral(" | ") + detail));
    }
};

QTEST_MAIN(TestPricedState)
#include "tst_pricedstate.moc"
