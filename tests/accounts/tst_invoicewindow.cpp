// The billing window as a clerk fills it: reached from the job window's menu with its rights, the
// issuing company by its own number, lines started by a click, tax as each amount is confirmed,
// and the customer of a picked job.
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include "accounts/BillingIssue.h"
#include "accounts/forms/frmInvoice.h"
#include "base/Database.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "printing/PrintFixture.h"
#include "accounts/AccountsFixture.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"
#include "support/StoredReads.h"
#include "support/TestDb.h"
#include "shell/forms/frmMain.h"

using namespace qv;
using qv::test::child;
using qv::test::ScriptedPrompt;
using qv::test::TestDb;

class TestInvoiceWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    QString co;

private slots:
    void initTestCase()
    {
        db = std::make_unique<TestDb>(true);
        co = db->company();
        App::instance().login.DataDbName = co;
        App::instance().login.LanguageCode = QStringLiteral("1");
    }

    void menuOpensTheModeWithItsRight_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("denied");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("mode");
        QTest::newRow("billing note") << "mnuBillingNote" << "" << false << "IV";
        QTest::newRow("tax invoice") << "mnuInvoice" << ".45." << false << "IN";
        QTest::newRow("billing note denied") << "mnuBillingNote" << ".45." << true << "";
        QTest::newRow("tax invoice denied") << "mnuInvoice" << ".46." << true << "";
    }
    void menuOpensTheModeWithItsRight()
    {
        QFETCH(QString, command);
        QFETCH(QString, denied);
        QFETCH(bool, refused);
        QFETCH(QString, mode);
        App::instance().login.RightsDenyList = denied;
        App::instance().login.UserAdminFlag = QStringLiteral("N");
        ScriptedPrompt prompt;
        QString opened, seenMode;
        bool noteShown = false, installShown = false;
        const ModalRunner previous = SetModalRunner([&](QDialog *d) {
            opened = d->objectName();
            if (auto *w = qobject_cast<frmInvoice *>(d)) {
                seenMode = w->mode();
                noteShown = !child<GridView>(*w, "mfgNote")->isHidden();
                installShown = !child<GridView>(*w, "mfgInstall")->isHidden();
            }
            return int(QDialog::Rejected);
        });
        {
            frmMain w;
            w.runCommand(command);
        }
        SetModalRunner(previous);
        App::instance().login.RightsDenyList.clear();
        if (refused) {
            QVERIFY(opened.isEmpty());
            QCOMPARE(prompt.lastTitle(), QStringLiteral("การอนุญาตเข้าใช้งาน"));
        } else {
            QCOMPARE(opened, QStringLiteral("frmInvoice"));
            QCOMPARE(seenMode, mode);
            QCOMPARE(noteShown, mode == QLatin1String("IV"));
            QCOMPARE(installShown, mode == QLatin1String("IN"));
        }
    }

    // With profile 2 gone, the second entry is the next profile by number, not "position + 1".
    void companyByItsOwnNumber()
    {
        db->runSql(co, QStringLiteral("update company set cp_add=concat('ที่อยู่ ', cp_no);"));
        Recordset rs;
        OpenRecordset(co, rs, QStringLiteral("select cp_no from company where cp_no<>2 order by cp_no"));
        QVector<int> numbers;
        for (; !rs.eof(); rs.moveNext()) numbers << int(rs.integer(QStringLiteral("cp_no")));
        db->runSql(co, QStringLiteral("create table keep2 as select * from company where cp_no=2; "
                                      "delete from company where cp_no=2;"));
        frmInvoice w;
        QVERIFY(w.load(QStringLiteral("IN")));
        auto *shop = child<QComboBox>(w, "cboShop");
        QCOMPARE(shop->count(), numbers.size());
        QCOMPARE(child<QLineEdit>(w, "txtInvoice_0")->text(), QStringLiteral("ที่อยู่ %1").arg(numbers[0]));
        if (numbers.size() > 1) {
            shop->setCurrentIndex(1);
            QCOMPARE(w.companyNo(), numbers[1]);
            QCOMPARE(child<QLineEdit>(w, "txtInvoice_0")->text(), QStringLiteral("ที่อยู่ %1").arg(numbers[1]));
        }
        db->runSql(co, QStringLiteral("insert into company select * from keep2; drop table keep2;"));
    }

    void linesAndTheirTax()
    {
        ScriptedPrompt prompt;
        frmInvoice w;
        QVERIFY(w.load(QStringLiteral("IV")));
        auto *view = child<GridView>(w, "mfgNote");
        GridModel &g = w.lines();
        QCOMPARE(g.rows(), 2);
        emit view->cellClicked(1, 1);   // the blank row starts line 1
        QCOMPARE(g.rows(), 3);
        QCOMPARE(g.text(1, 0), QStringLiteral("1"));
        emit view->cellClicked(1, 1);   // a started line starts nothing
        QCOMPARE(g.rows(), 3);
        qv::test::typeInto(view, 1, 3, QStringLiteral("1000"));
        QCOMPARE(g.rowTexts(1).mid(3), (QStringList{"1,000.00", "70.00", "1,070.00"}));

        // The lines follow the tax choice at once, from the amount typed for each.
        child<QRadioButton>(w, "optIV")->setChecked(true);
        QCOMPARE(g.rowTexts(1).mid(3), (QStringList{"934.58", "65.42", "1,000.00"}));
        emit view->cellClicked(2, 1);
        qv::test::typeInto(view, 2, 3, QStringLiteral("1000"));
        QCOMPARE(g.rowTexts(2).mid(3), (QStringList{"934.58", "65.42", "1,000.00"}));

        child<QCheckBox>(w, "chkVat")->setChecked(false);
        child<QCheckBox>(w, "chkV3")->setChecked(true);
        QCOMPARE(g.rowTexts(1).mid(3), (QStringList{"1,000.00", "30.00", "970.00"}));
        QCOMPARE(g.rowTexts(2).mid(3), (QStringList{"1,000.00", "30.00", "970.00"}));
        emit view->cellClicked(3, 1);
        qv::test::typeInto(view, 3, 3, QStringLiteral("250.50"));
        QCOMPARE(g.rowTexts(3).mid(3), (QStringList{"250.50", "7.52", "242.98"}));
        // no number: refused at the cell by its kind; the clerk gives up and the line is as it was
        qv::test::typeInto(view, 3, 3, QStringLiteral("."));
        QVERIFY(view->activeEditor());
        QTest::keyClick(view->activeEditor(), Qt::Key_Escape);
        QCOMPARE(g.rowTexts(3).mid(3), (QStringList{"250.50", "7.52", "242.98"}));

        // The receipt kind keeps the tax options as they are, and the rate follows the kind.
        auto *kind = child<QComboBox>(w, "cboVat");
        kind->setCurrentIndex(2);
        QVERIFY(!child<QRadioButton>(w, "optIV")->isEnabled());
        QVERIFY(child<QRadioButton>(w, "optIV")->isChecked());
        QCOMPARE(w.vatRate(), 0);
        kind->setCurrentIndex(0);
        QVERIFY(child<QRadioButton>(w, "optEV")->isChecked());
        QCOMPARE(w.vatRate(), 7);
    }

    // Lines entered with ใบกำกับภาษี ticked (one VAT outside, one VAT inside), then the box
    // unticked by the clerk: every line drops its VAT, and the cash bill is stored and printed
    // without VAT, at the amounts typed.
    void cashBillCarriesNoVat()
    {
        ScriptedPrompt prompt;
        qv::test::PrintFolder print;
        frmInvoice w;
        QVERIFY(w.load(QStringLiteral("IN")));
        QVERIFY(qv::test::ShownActive(w));
        auto *view = child<GridView>(w, "mfgInstall");
        GridModel &g = w.lines();
        emit view->cellClicked(1, 1);
        qv::test::typeInto(view, 1, 1, QStringLiteral("ค่าติดตั้งกระจก"));
        qv::test::typeInto(view, 1, 2, QStringLiteral("1000"));
        QCOMPARE(g.rowTexts(1).mid(2), (QStringList{"1,000.00", "70.00", "1,070.00"}));
        child<QRadioButton>(w, "optIV")->click();
        emit view->cellClicked(2, 1);
        qv::test::typeInto(view, 2, 1, QStringLiteral("ค่าวงกบ"));
        qv::test::typeInto(view, 2, 2, QStringLiteral("1070"));
        QCOMPARE(g.rowTexts(2).mid(2), (QStringList{"1,000.00", "70.00", "1,070.00"}));

        auto *vat = child<QCheckBox>(w, "chkVat");
        vat->click();
        QVERIFY(!vat->isChecked());
        QCOMPARE(g.rowTexts(1).mid(2), (QStringList{"1,000.00", "0.00", "1,000.00"}));
        QCOMPARE(g.rowTexts(2).mid(2), (QStringList{"1,070.00", "0.00", "1,070.00"}));

        const qint64 bill = Db::scalar(co, QStringLiteral("select coalesce(max(js_no),0) from jobsale")).toLongLong();
        child<QPushButton>(w, "OKButton")->click();
        QCOMPARE(print.viewer.pdfs.size(), 1);
        QCOMPARE(Db::scalar(co, QStringLiteral("select concat(js_saleamt,'/',js_tax7) from jobsale where js_no>?"), {bill}).toString(),
                 QStringLiteral("2070.0000/0.0000"));
        QCOMPARE(Db::scalar(co, QStringLiteral("select sum(jp_vat) from jobpos where jp_js_no>?"), {bill}).toDouble(), 0.0);
        QCOMPARE(Db::scalar(co, QStringLiteral("select group_concat(distinct jp_vatflag) from jobpos where jp_js_no>?"), {bill}).toString(),
                 QStringLiteral("E"));
        const QString text = qv::test::pdfPages(print.viewer.pdfs[0]).join(QString());
        QVERIFY2(text.contains(QStringLiteral("บิลเงินสด")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("2,070.00")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("140.00")) && !text.contains(QStringLiteral("2,210.00")), qPrintable(text));
    }

    // The document is worked out, stored and printed at the VAT rate of the company it is issued
    // for: 7 %, none (0) and 10 %, with VAT on top, VAT inside, no VAT ticked, and the receipt
    // kind. The amount is typed while profile 1 (7 %) is chosen and the issuing company is picked
    // afterwards, as a clerk may: the line follows the company picked.
    void vatFollowsTheIssuingCompany_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("kind");      // cboVat's entry
        QTest::addColumn<bool>("vat");      // chkVat
        QTest::addColumn<bool>("inside");   // optIV
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("cells");     // amount, tax, total as the window shows them
        QTest::addColumn<int>("docRate");           // DialogArgNo
        QTest::addColumn<QStringList>("printed");   // what the paper reads
        QTest::addColumn<QStringList>("absent");    // what it must not
        const QString seven = QStringLiteral("ภาษีมูลค่าเพิ่ม 7 %");
        const QString ten = QStringLiteral("ภาษีมูลค่าเพิ่ม 10 %");
        const QString zero = QStringLiteral("ภาษีมูลค่าเพิ่ม 0 %");
        using L = QStringList;
        QTest::newRow("IN 7 on top") << "IN" << 7 << 0 << true << false << "1000" << L{"1,000.00", "70.00", "1,070.00"}
                                     << 7 << L{seven, "70.00", "1,070.00"} << L{ten};
        QTest::newRow("IN 7 inside") << "IN" << 7 << 0 << true << true << "1070" << L{"1,000.00", "70.00", "1,070.00"}
                                     << 7 << L{seven, "70.00", "1,070.00"} << L{ten};
        QTest::newRow("IN 7 no VAT") << "IN" << 7 << 0 << false << false << "1000" << L{"1,000.00", "0.00", "1,000.00"}
                                     << 7 << L{"บิลเงินสด", "1,000.00"} << L{"70.00", "1,070.00"};
        QTest::newRow("IN 0 on top") << "IN" << 0 << 0 << true << false << "1000" << L{"1,000.00", "0.00", "1,000.00"}
                                     << 0 << L{"1,000.00"} << L{seven, zero, "70.00", "1,070.00"};
        QTest::newRow("IN 0 inside") << "IN" << 0 << 0 << true << true << "1000" << L{"1,000.00", "0.00", "1,000.00"}
                                     << 0 << L{"1,000.00"} << L{seven, zero, "934.58", "65.42"};
        QTest::newRow("IN 0 receipt") << "IN" << 0 << 2 << true << false << "1000" << L{"1,000.00", "0.00", "1,000.00"}
                                      << 0 << L{"1,000.00"} << L{seven, "70.00", "1,070.00"};
        QTest::newRow("IN 10 on top") << "IN" << 10 << 0 << true << false << "1000" << L{"1,000.00", "100.00", "1,100.00"}
                                      << 10 << L{ten, "100.00", "1,100.00"} << L{seven, "70.00", "1,070.00"};
        QTest::newRow("IN 10 inside") << "IN" << 10 << 0 << true << true << "1100" << L{"1,000.00", "100.00", "1,100.00"}
                                      << 10 << L{ten, "100.00", "1,100.00"} << L{seven, "1,028.04", "71.96"};
        QTest::newRow("IN 10 withholding kind") << "IN" << 10 << 1 << true << false << "1000"
                                                << L{"1,000.00", "100.00", "1,100.00"} << 10 << L{ten, "1,100.00"} << L{seven};
        QTest::newRow("IN 10 no VAT") << "IN" << 10 << 0 << false << false << "1000" << L{"1,000.00", "0.00", "1,000.00"}
                                      << 10 << L{"บิลเงินสด", "1,000.00"} << L{"100.00", "1,100.00"};
        QTest::newRow("IN 10 receipt") << "IN" << 10 << 2 << true << false << "1000" << L{"1,000.00", "100.00", "1,100.00"}
                                       << 0 << L{"100.00", "1,100.00"} << L{seven, "70.00"};
        QTest::newRow("IV 7 on top") << "IV" << 7 << 0 << true << false << "1000" << L{"1,000.00", "70.00", "1,070.00"}
                                     << 7 << L{"70.00", "1,070.00"} << L{};
        QTest::newRow("IV 0 on top") << "IV" << 0 << 0 << true << false << "1000" << L{"1,000.00", "0.00", "1,000.00"}
                                     << 0 << L{"1,000.00"} << L{"70.00", "1,070.00"};
        QTest::newRow("IV 0 inside") << "IV" << 0 << 0 << true << true << "1000" << L{"1,000.00", "0.00", "1,000.00"}
                                     << 0 << L{"1,000.00"} << L{"934.58", "65.42"};
        QTest::newRow("IV 10 inside") << "IV" << 10 << 0 << true << true << "1100" << L{"1,000.00", "100.00", "1,100.00"}
                                      << 10 << L{"100.00", "1,100.00"} << L{"1,028.04", "71.96"};
        QTest::newRow("IV 10 withholding") << "IV" << 10 << 0 << false << false << "1000"
                                           << L{"1,000.00", "30.00", "970.00"} << 10 << L{"30.00", "970.00"} << L{"100.00"};
    }
    void vatFollowsTheIssuingCompany()
    {
        QFETCH(QString, mode);
        QFETCH(int, rate);
        QFETCH(int, kind);
        QFETCH(bool, vat);
        QFETCH(bool, inside);
        QFETCH(QString, typed);
        QFETCH(QStringList, cells);
        QFETCH(int, docRate);
        QFETCH(QStringList, printed);
        QFETCH(QStringList, absent);
        const bool note = mode == QLatin1String("IV");
        db->runSql(co, QStringLiteral("delete from company where cp_no=90; update company set cp_tax=7 where cp_no=1;"
                                      "insert into company (cp_no, cp_id, cp_comp, cp_name, cp_add, cp_tell, cp_tax, cp_fee)"
                                      " values (90, '0105561000090', 'ร้านกระจกทดสอบ', '', 'ที่อยู่ทดสอบ', '02-111-1111', %1, 0);")
                           .arg(rate));
        const auto dropProfile = qScopeGuard([&] { db->runSql(co, QStringLiteral("delete from company where cp_no=90;")); });
        ScriptedPrompt prompt;
        qv::test::PrintFolder print;
        frmInvoice w;
        QVERIFY(w.load(mode));
        QVERIFY(qv::test::ShownActive(w));
        child<QComboBox>(w, "cboVat")->setCurrentIndex(kind);
        if (!vat) child<QCheckBox>(w, "chkVat")->click();
        if (!vat && note) child<QCheckBox>(w, "chkV3")->click();
        if (inside) child<QRadioButton>(w, "optIV")->click();
        auto *view = child<GridView>(w, note ? "mfgNote" : "mfgInstall");
        GridModel &g = w.lines();
        const int amountCol = note ? 3 : 2;
        emit view->cellClicked(1, 1);
        qv::test::typeInto(view, 1, 1, QStringLiteral("ค่าติดตั้งบานเลื่อน"));
        qv::test::typeInto(view, 1, amountCol, typed);

        auto *shop = child<QComboBox>(w, "cboShop");
        shop->setCurrentIndex(shop->findData(90));
        QCOMPARE(w.companyNo(), 90);
        QCOMPARE(g.rowTexts(1).mid(amountCol, 3), cells);
        QCOMPARE(w.vatRate(), docRate);

        const qint64 bill = Db::scalar(co, QStringLiteral("select coalesce(max(js_no),0) from jobsale")).toLongLong();
        child<QPushButton>(w, "OKButton")->click();
        QCOMPARE(print.viewer.pdfs.size(), 1);
        QVERIFY(!w.issuedNumber().isEmpty());
        if (!note) {
            // Stored as shown: the bill's amount and VAT, and its line's.
            const QString amount = cells[0].remove(QLatin1Char(','));
            const QString tax = cells[1].remove(QLatin1Char(','));
            QCOMPARE(Db::scalar(co, QStringLiteral("select concat(round(js_saleamt,2),'/',round(js_tax7,2)) from jobsale "
                                                   "where js_no>?"), {bill}).toString(),
                     amount + QLatin1Char('/') + tax);
            QCOMPARE(Db::scalar(co, QStringLiteral("select concat(round(jp_amount,2),'/',round(jp_vat,2),'/',jp_vatflag) "
                                                   "from jobpos where jp_js_no>?"), {bill}).toString(),
                     amount + QLatin1Char('/') + tax + QLatin1Char('/') + (vat ? QLatin1Char('I') : QLatin1Char('E')));
        }
        const QString text = qv::test::pdfPages(print.viewer.pdfs[0]).join(QString());
        for (const QString &t : printed) QVERIFY2(text.contains(t), qPrintable(t + QStringLiteral(" not in:\n") + text));
        for (const QString &t : absent) QVERIFY2(!text.contains(t), qPrintable(t + QStringLiteral(" in:\n") + text));
    }

    // A billing note with VAT charges no withholding, even when the 3 % box is ticked beside it:
    // the paper says so, so that its reader does not take the missing deduction for a slip. With
    // the withholding alone it is deducted and no note is printed.
    void billingNoteSaysWhyNoWithholding_data()
    {
        QTest::addColumn<bool>("vat");
        QTest::addColumn<bool>("withholding");
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("noted");
        QTest::newRow("VAT and withholding ticked") << true << true << "1,070.00" << true;
        QTest::newRow("VAT alone") << true << false << "1,070.00" << false;
        QTest::newRow("withholding alone") << false << true << "970.00" << false;
    }
    void billingNoteSaysWhyNoWithholding()
    {
        QFETCH(bool, vat);
        QFETCH(bool, withholding);
        QFETCH(QString, total);
        QFETCH(bool, noted);
        ScriptedPrompt prompt;
        qv::test::PrintFolder print;
        frmInvoice w;
        QVERIFY(w.load(QStringLiteral("IV")));
        QVERIFY(qv::test::ShownActive(w));
        QVERIFY(child<QCheckBox>(w, "chkVat")->isChecked());
        if (!vat) child<QCheckBox>(w, "chkVat")->click();
        if (withholding) child<QCheckBox>(w, "chkV3")->click();
        auto *view = child<GridView>(w, "mfgNote");
        emit view->cellClicked(1, 1);
        qv::test::typeInto(view, 1, 1, QStringLiteral("ค่าติดตั้งบานเลื่อน"));
        qv::test::typeInto(view, 1, 3, QStringLiteral("1000"));
        QCOMPARE(w.lines().text(1, 5), total);
        child<QPushButton>(w, "OKButton")->click();
        QCOMPARE(print.viewer.pdfs.size(), 1);
        QVERIFY2(print.viewer.findings.isEmpty(), qPrintable(print.viewer.findings.join(QLatin1Char('\n'))));
        const QString text = qv::test::pdfPages(print.viewer.pdfs[0]).join(QLatin1Char('\n')).simplified();
        QVERIFY2(text.contains(total), qPrintable(text));
        QVERIFY2(text.contains(accounts::kWithholdingNotApplied) == noted, qPrintable(text));
    }

    // A billing note of a large amount, typed as the clerk types it, prints every figure whole:
    // 150,000,000.00 and its 7 % VAT of 10,500,000.00, and the largest amount the box takes.
    void largeBillingNotePrintsWhole_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("figures");   // amount, VAT, total
        QTest::newRow("150 million") << "150000000" << QStringList{"150,000,000.00", "10,500,000.00", "160,500,000.00"};
        // 7 % of 999,999,999.99 is 69,999,999.9993: 70,000,000.00.
        QTest::newRow("the largest") << "999999999.99" << QStringList{"999,999,999.99", "70,000,000.00", "1,069,999,999.99"};
    }
    void largeBillingNotePrintsWhole()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, figures);
        ScriptedPrompt prompt;
        qv::test::PrintFolder print;
        frmInvoice w;
        QVERIFY(w.load(QStringLiteral("IV")));
        QVERIFY(qv::test::ShownActive(w));
        auto *view = child<GridView>(w, "mfgNote");
        emit view->cellClicked(1, 1);
        qv::test::typeInto(view, 1, 1, QStringLiteral("งานอาคารสำนักงาน"));
        qv::test::typeInto(view, 1, 3, typed);
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QCOMPARE(w.lines().rowTexts(1).mid(3, 3), figures);
        child<QPushButton>(w, "OKButton")->click();
        QCOMPARE(print.viewer.pdfs.size(), 1);
        QVERIFY2(print.viewer.findings.isEmpty(), qPrintable(print.viewer.findings.join(QLatin1Char('\n'))));
        static const QRegularExpression figure(QStringLiteral("[0-9][0-9,]*\\.[0-9]{2}"));
        QStringList printed;
        for (auto it = figure.globalMatch(qv::test::pdfPages(print.viewer.pdfs[0]).join(QLatin1Char('\n'))); it.hasNext();)
            printed << it.next().captured();
        for (const QString &f : figures)
            QVERIFY2(printed.contains(f), qPrintable(f + QStringLiteral(" not printed whole: ") + printed.join(QLatin1Char(' '))));
    }

    // A company without VAT (profile 1 at 0 %): the billing note starts with its VAT box unticked,
    // and the 3 % withholding the clerk ticks is applied, 1,000.00 less 30.00.
    void companyWithoutVatStartsUnticked()
    {
        db->runSql(co, QStringLiteral("update company set cp_tax=0 where cp_no=1;"));
        const auto restore = qScopeGuard([&] { db->runSql(co, QStringLiteral("update company set cp_tax=7 where cp_no=1;")); });
        ScriptedPrompt prompt;
        frmInvoice w;
        QVERIFY(w.load(QStringLiteral("IV")));
        QVERIFY(qv::test::ShownActive(w));
        QCOMPARE(w.companyNo(), 1);
        QVERIFY(!child<QCheckBox>(w, "chkVat")->isChecked());
        child<QCheckBox>(w, "chkV3")->click();
        auto *view = child<GridView>(w, "mfgNote");
        emit view->cellClicked(1, 1);
        qv::test::typeInto(view, 1, 1, QStringLiteral("งวดที่ 1"));
        qv::test::typeInto(view, 1, 3, QStringLiteral("1000"));
        QCOMPARE(w.lines().rowTexts(1).mid(3, 3), (QStringList{"1,000.00", "30.00", "970.00"}));
    }

    // A profile holding a rate no document can be worked out at (150 %) keeps the window shut
    // with the rate's own message (its name and range), rather than billing at some other rate.
    void impossibleCompanyRateIsRefused()
    {
        db->runSql(co, QStringLiteral("insert into company (cp_no, cp_id, cp_comp, cp_name, cp_add, cp_tell, cp_tax, cp_fee)"
                                      " values (91, '', 'ร้านอัตราผิด', '', '', '', 150, 0);"));
        const auto dropProfile = qScopeGuard([&] { db->runSql(co, QStringLiteral("delete from company where cp_no=91;")); });
        ScriptedPrompt prompt;
        frmInvoice w;
        QVERIFY(!w.load(QStringLiteral("IN")));
        QVERIFY2(prompt.lastText().endsWith(QStringLiteral(") กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !"))
                     && prompt.lastText().contains(QStringLiteral("0 ถึง 100")), qPrintable(prompt.lastText()));
    }

    void pickedJobFillsTheCustomer()
    {
        QWidget *askedBy = nullptr;
        frmInvoice w(nullptr, [&askedBy](QWidget *owner) {
            askedBy = owner;
            accounts::PickedJob j;
            j.customerId = QStringLiteral("C0001");
            j.name = QStringLiteral("คุณสมชาย");
            j.address = QStringLiteral("1 ถนนสุขุมวิท");
            j.phone = QStringLiteral("02-000-0000");
            j.taxNo = QStringLiteral("0105500000001");
            j.running = QStringLiteral("QT6901-0001");
            return std::optional<accounts::PickedJob>(j);
        });
        QVERIFY(w.load(QStringLiteral("IN")));
        child<QPushButton>(w, "cmdFind")->click();
        QCOMPARE(askedBy, &w);
        QCOMPARE(w.customerId(), QStringLiteral("C0001"));
        QCOMPARE(child<QLineEdit>(w, "txtInvoice_1")->text(), QStringLiteral("คุณสมชาย"));
        QCOMPARE(child<QPlainTextEdit>(w, "txtInvoice_2")->toPlainText(), QStringLiteral("1 ถนนสุขุมวิท"));
        QCOMPARE(child<QLineEdit>(w, "txtInvoice_4")->text(), QStringLiteral("0105500000001"));
        QCOMPARE(child<QLineEdit>(w, "txtInvoice_5")->text(), QStringLiteral("QT6901-0001"));
        // A name typed by hand is no picked customer.
        QTest::keyClick(child<QLineEdit>(w, "txtInvoice_1"), Qt::Key_A);
        QVERIFY(w.customerId().isEmpty());
    }

    // พิมพ์ issues once: without a line it says so; issued, the window turns read-only with its
    // number, and pressing again previews the same document, drawing and recording nothing.
    void printIssuesOnceThenPreviewsAgain()
    {
        ScriptedPrompt prompt;
        qv::test::PrintFolder print;
        frmInvoice w;
        QVERIFY(w.load(QStringLiteral("IN")));
        auto *press = child<QPushButton>(w, "OKButton");
        press->click();
        QCOMPARE(prompt.lastTitle(), QStringLiteral("เพิ่มข้อมูล"));
        QVERIFY(print.viewer.pdfs.isEmpty());

        auto *view = child<GridView>(w, "mfgInstall");
        emit view->cellClicked(1, 1);
        w.lines().setText(1, 1, QStringLiteral("ค่าติดตั้งกระจก"));
        qv::test::typeInto(view, 1, 2, QStringLiteral("1000"));
        const qint64 bills = Db::scalar(co, QStringLiteral("select count(*) from jobsale")).toLongLong();
        press->click();
        QCOMPARE(print.viewer.pdfs.size(), 1);
        const QString number = w.issuedNumber();
        QVERIFY(number.startsWith(QStringLiteral("IV-")));
        QVERIFY(child<QLabel>(w, "lblDocNo")->text().contains(number));
        QVERIFY(!child<QComboBox>(w, "cboShop")->isEnabled());
        QVERIFY(!(w.lines().flags(w.lines().index(1, 2)) & Qt::ItemIsEditable));
        emit view->cellClicked(2, 1);   // no line starts on an issued document
        QCOMPARE(w.lines().rows(), 3);
        press->click();
        QCOMPARE(print.viewer.pdfs.size(), 2);
        QCOMPARE(w.issuedNumber(), number);
        QCOMPARE(Db::scalar(co, QStringLiteral("select rn_running from runningid where rn_id=3")).toString(), number);
        QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from jobsale")).toLongLong(), bills + 1);
        QVERIFY(qv::test::pdfPages(print.viewer.pdfs.last()).join(QString()).contains(number));
    }

    // A billing note and then the document it bills, each issued in its window as the bookkeeper
    // does, in a company with VAT (a tax invoice) and in one without (a receipt): the note keeps
    // a series of its own, so the first tax invoice or receipt is number 1 of its series, and the
    // next billing note follows the first. A company without VAT hands out no tax invoice even
    // with the box ticked: its paper is a receipt, from the receipts' row, as at the counter.
    void billingNoteLeavesNoGapInTheNextDocument_data()
    {
        QTest::addColumn<int>("rate");       // cp_tax of company profile 1
        QTest::addColumn<bool>("ticked");    // chkVat as the bookkeeper leaves it
        QTest::addColumn<int>("row");        // the runningid row of the tax invoice or receipt
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("title");
        QTest::newRow("company with VAT: tax invoice") << 7 << true << 3 << "IV-" << "ใบกำกับภาษี / ใบเสร็จรับเงิน";
        QTest::newRow("company with VAT, box unticked: receipt") << 7 << false << 6 << "RC-" << "บิลเงินสด";
        QTest::newRow("company without VAT: receipt") << 0 << false << 6 << "RC-" << "บิลเงินสด";
        QTest::newRow("company without VAT, box ticked: receipt") << 0 << true << 6 << "RC-" << "บิลเงินสด";
    }
    void billingNoteLeavesNoGapInTheNextDocument()
    {
        QFETCH(int, rate);
        QFETCH(bool, ticked);
        QFETCH(int, row);
        QFETCH(QString, prefix);
        QFETCH(QString, title);
        const QString reset = QStringLiteral(
            "update company set cp_tax=7 where cp_no=1; update runningid set rn_running=concat(rn_dig1, '68-0000'),"
            " rn_dig4='68' where rn_id in (3,5,6);");
        db->runSql(co, reset + QStringLiteral("update company set cp_tax=%1 where cp_no=1;").arg(rate));
        const auto restore = qScopeGuard([&] { db->runSql(co, reset); });
        ScriptedPrompt prompt;
        qv::test::PrintFolder print;
        const auto issue = [&](const QString &mode) {
            frmInvoice w;
            if (!w.load(mode)) return QString();
            auto *view = child<GridView>(w, mode == QLatin1String("IV") ? "mfgNote" : "mfgInstall");
            child<QCheckBox>(w, "chkVat")->setChecked(ticked);
            emit view->cellClicked(1, 1);
            w.lines().setText(1, 1, QStringLiteral("งวดที่ 1"));
            qv::test::typeInto(view, 1, mode == QLatin1String("IV") ? 3 : 2, QStringLiteral("1000"));
            child<QPushButton>(w, "OKButton")->click();
            return w.issuedNumber();
        };
        const QString note = issue(QStringLiteral("IV"));
        const QString document = issue(QStringLiteral("IN"));
        const QString nextNote = issue(QStringLiteral("IV"));
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QCOMPARE(print.viewer.pdfs.size(), 3);
        QVERIFY2(note.startsWith(QLatin1String("BL-")) && note.endsWith(QLatin1String("-0001")), qPrintable(note));
        QVERIFY2(nextNote.startsWith(QLatin1String("BL-")) && nextNote.endsWith(QLatin1String("-0002")), qPrintable(nextNote));
        QVERIFY2(document.startsWith(prefix) && document.endsWith(QLatin1String("-0001")), qPrintable(document));
        QCOMPARE(Db::scalar(co, QStringLiteral("select rn_running from runningid where rn_id=5")).toString(), nextNote);
        QCOMPARE(Db::scalar(co, QStringLiteral("select rn_running from runningid where rn_id=%1").arg(row)).toString(),
                 document);
        QCOMPARE(Db::scalar(co, QStringLiteral("select js_running2 from jobsale order by js_no desc limit 1")).toString(),
                 document);
        QCOMPARE(print.viewer.requests[1].parameters.value(8), title);   // parameter 9, the paper's title
    }

    // An amount past the range of money is refused with message 100 on its cell (never 0.00): the
    // editor stays there, and the document is issued with the corrected amount.
    void amountPastTheRangeIsRefused()
    {
        ScriptedPrompt prompt;
        qv::test::PrintFolder print;
        frmInvoice w;
        QVERIFY(w.load(QStringLiteral("IN")));
        auto *view = child<GridView>(w, "mfgInstall");
        emit view->cellClicked(1, 1);
        w.lines().setText(1, 1, QStringLiteral("ค่าติดตั้งประตู"));
        view->setCurrentCell(1, 2);
        if (!view->activeEditor()) QVERIFY(view->beginEdit());
        auto *amount = child<QLineEdit>(w, "txtKeyNum");
        QCOMPARE(view->activeEditor(), amount);
        amount->selectAll();
        QTest::keyClicks(amount, QStringLiteral("9223372036854775808"));
        QTest::keyClick(amount, Qt::Key_Return);
        QCOMPARE(prompt.lastText(), QStringLiteral("(จำนวนเงิน: 0 ถึง 999,999,999.99 ทศนิยมไม่เกิน 2 ตำแหน่ง) กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !"));
        QCOMPARE(view->col(), 2);
        QCOMPARE(amount->selectedText(), QStringLiteral("9223372036854775808"));
        QVERIFY(w.lines().text(1, 2) != QStringLiteral("0.00"));
        QTest::keyClicks(amount, QStringLiteral("1000"));
        child<QPushButton>(w, "OKButton")->click();
        QCOMPARE(print.viewer.pdfs.size(), 1);
        QCOMPARE(Db::scalar(co, QStringLiteral("select jp_amount from jobpos where jp_desc='ค่าติดตั้งประตู'")).toDouble(),
                 1000.0);
    }

    // What the amount's box reads is what the sale line records: typed texts the box takes are
    // recorded as read (grouped, with a decimal point, the largest), those it refuses are refused
    // at the cell and the line keeps the amount typed before.
    void typedAmountIsRecordedAsRead_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("recorded");   // jp_amount/jp_vat, or empty when refused
        QTest::newRow("grouped") << "1,200" << "1200.00/84.00";
        QTest::newRow("decimal point") << "1200.5" << "1200.50/84.04";
        QTest::newRow("a satang") << "0.01" << "0.01/0.00";
        QTest::newRow("the largest") << "999,999,999.99" << "999999999.99/70000000.00";
        QTest::newRow("minus") << "-5" << "";
        QTest::newRow("one past the range") << "1,000,000,000" << "";
        QTest::newRow("a third decimal") << "1.005" << "";
        QTest::newRow("grouped badly") << "12,00" << "";
    }
    void typedAmountIsRecordedAsRead()
    {
        QFETCH(QString, typed);
        QFETCH(QString, recorded);
        ScriptedPrompt prompt;
        qv::test::PrintFolder print;
        frmInvoice w;
        QVERIFY(w.load(QStringLiteral("IN")));
        auto *view = child<GridView>(w, "mfgInstall");
        emit view->cellClicked(1, 1);
        qv::test::typeInto(view, 1, 1, QStringLiteral("ค่าติดตั้งบานเฟี้ยม"));
        qv::test::typeInto(view, 1, 2, QStringLiteral("10"));
        qv::test::typeInto(view, 1, 2, typed);
        if (recorded.isEmpty()) {
            QVERIFY(prompt.lastText().contains(QStringLiteral("กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง")));
            QVERIFY(view->activeEditor());
            QTest::keyClick(view->activeEditor(), Qt::Key_Escape);
            recorded = QStringLiteral("10.00/0.70");
        }
        const qint64 bill = Db::scalar(co, QStringLiteral("select coalesce(max(js_no),0) from jobsale")).toLongLong();
        child<QPushButton>(w, "OKButton")->click();
        QCOMPARE(print.viewer.pdfs.size(), 1);
        QCOMPARE(Db::scalar(co, QStringLiteral("select concat(cast(jp_amount as decimal(15,2)),'/',cast(jp_vat as decimal(15,2)))"
                                               " from jobpos where jp_js_no>?"), {bill}).toString(),
                 recorded);
    }

    // The stored job and its customer, as the picker hands them over; an unknown job is nothing.
    void storedJobWithItsCustomer()
    {
        Recordset rs;
        OpenRecordset(co, rs, QStringLiteral("select jh_no, jh_running, cs_name from jobhist join customer on cs_id=jh_cs_id limit 1"));
        if (rs.eof()) QSKIP("the demo company has no stored job of a customer");
        const auto j = test::LoadPickedJob(co, int(rs.integer(QStringLiteral("jh_no"))));
        QVERIFY(j);
        QCOMPARE(j->running, rs.text(QStringLiteral("jh_running")));
        QCOMPARE(j->name, rs.text(QStringLiteral("cs_name")));
        QVERIFY(!test::LoadPickedJob(co, -5));
    }
};

QTEST_MAIN(TestInvoiceWindow)
#include "tst_invoicewindow.moc"
