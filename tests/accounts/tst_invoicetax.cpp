// The tax of a billing line: both modes, both kinds of value-added tax, withholding, halves,
// non-numbers, and the satang-exact arithmetic beneath it.
#include <QtTest>
#include "base/Errors.h"
#include "accounts/InvoiceTax.h"
#include "base/Numeric.h"
#include "base/NumberKind.h"

using namespace qv;
using namespace qv::accounts;

namespace {
// Stands in a row's amount column when ComputeTaxLine should leave the amount as typed. taxLine
// compares it before formatting, so it must never equal a text formatSatang can give.
const QString Keep = QStringLiteral("<kept>");
}  // namespace

// Each test slot runs once per row of its _data twin. Expected money is written as formatSatang
// prints it, grouped and with two decimals, so a row checks rounding and layout together.
class TestInvoiceTax : public QObject {
    Q_OBJECT
private slots:
    // num and den are the fraction the typed number is multiplied by; 1 and 1 leave rounding to
    // the satang as the whole of the work.
    void exactMoney_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("den");
        QTest::addColumn<QString>("satang");
        // 250.50 × 7 / 100 is exactly 17.535, a tie, and goes up to 17.54.
        QTest::newRow("half away from zero") << "250.50" << 7 << 100 << "17.54";
        // The nearest double to 1.005 lies just below it and would round to 1.00, so the text has
        // to stay decimal all the way.
        QTest::newRow("a double would lose the half") << "1.005" << 1 << 1 << "1.01";
        // -0.125 is -12.5 satang. The tie moves away from zero to -13; rounding halves upward
        // would give -0.12.
        QTest::newRow("negative half") << "-0.125" << 1 << 1 << "-0.13";
        // 1000 × 100 / 107 is 934.5794..., rounded a single time after the division. Rounding 100
        // / 107 first to 0.93 would give 930.00.
        QTest::newRow("quotient once") << "1000" << 100 << 107 << "934.58";
        QTest::newRow("grouping typed") << "1,234,567.891" << 1 << 1 << "1,234,567.89";
        // Eighteen significant digits, more than a double can hold, and the last one decides the
        // tie.
        QTest::newRow("beyond a double's digits") << "123456789012345.675" << 1 << 1
                                                  << "123,456,789,012,345.68";
    }
    void exactMoney() {
        QFETCH(QString, text);
        QFETCH(int, num);
        QFETCH(int, den);
        QFETCH(QString, satang);
        const auto d = parseExactDecimal(text);
        QVERIFY(d);
        QCOMPARE(formatSatang(toSatang(*d, num, den)), satang);
    }

    void notNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("lone point") << ".";
        QTest::newRow("two points") << "1.2.3";
        QTest::newRow("letters") << "12a";
        // Well formed, but with more decimal places than parseExactDecimal takes: it gives no
        // value instead of rounding to zero.
        QTest::newRow("too many decimals") << "0.0000000000000000001";
    }
    // No number is no amount: an empty cell is no amount typed, anything else is refused by the
    // kind a billing line's amount declares (message 100).
    void notNumbers() {
        QFETCH(QString, text);
        QVERIFY(!parseExactDecimal(text));
        const auto read = ReadTyped(*ParseNumberDeclaration(QString::fromLatin1(kBillingAmountKind)), text);
        // The two readers part on the empty text: parseExactDecimal gives nothing, while ReadTyped
        // succeeds with a result marked blank. For the other rows both give nothing.
        QCOMPARE(read.has_value(), text.isEmpty());
        if (read) QVERIFY(read->blank);
    }
    // A typed amount is taken as typed or refused by its kind: a third decimal is never rounded away.
    void typedAmounts_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");   // empty: refused
        QTest::newRow("whole") << "1500" << "1,500.00";
        QTest::newRow("one decimal") << "1500.5" << "1,500.50";
        // The kind counts the places typed: four are past the satang, whatever their digits.
        QTest::newRow("trailing zeros") << "1,500.5000" << "";
        QTest::newRow("grouped") << "1,500.50" << "1,500.50";
        QTest::newRow("third decimal") << "1500.555" << "";
        // toSatang would turn this into 0.01, so the refusal has to come from ReadTyped, before
        // any rounding.
        QTest::newRow("half a satang") << "0.005" << "";
    }
    void typedAmounts() {
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        const auto read = ReadTyped(*ParseNumberDeclaration(QString::fromLatin1(kBillingAmountKind)), typed);
        // A refused text becomes a null QString, which QCOMPARE holds equal to the empty cell of
        // the row.
        QCOMPARE(read ? formatSatang(toSatang(read->exact)) : QString(), cell);
    }

    // The rows give amount, tax and total for one typed figure. VAT on top adds rate % to it; VAT
    // inside treats it as the total and takes typed × 100 / (100 + rate) as the amount;
    // withholding subtracts 3 %. The shown figures must add up to the satang in each case.
    void taxLine_data() {
        QTest::addColumn<int>("rate");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("vat");
        QTest::addColumn<bool>("inside");
        QTest::addColumn<bool>("v3");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("total");
        QTest::newRow("IV vat on top") << 7 << "IV" << true << false << false << "1000" << Keep << "70.00" << "1,070.00";
        QTest::newRow("IV vat inside") << 7 << "IV" << true << true << false << "1000" << "934.58" << "65.42" << "1,000.00";
        // Withholding is ticked too, but VAT wins: nothing is deducted from the 107.00.
        QTest::newRow("IV vat inside 107") << 7 << "IV" << true << true << true << "107" << "100.00" << "7.00" << "107.00";
        // The tax column holds the withheld 30.00 as a positive figure, though the total goes down
        // by it.
        QTest::newRow("IV withholding") << 7 << "IV" << false << false << true << "1000" << Keep << "30.00" << "970.00";
        // The inside choice has no effect while VAT is unticked.
        QTest::newRow("IV no tax") << 7 << "IV" << false << true << false << "1000" << Keep << "0.00" << "1,000.00";
        QTest::newRow("IN ignores withholding") << 7 << "IN" << false << false << true << "1000" << Keep << "0.00" << "1,000.00";
        QTest::newRow("IN vat on top") << 7 << "IN" << true << false << false << "1,000" << Keep << "70.00" << "1,070.00";
        QTest::newRow("IN vat inside") << 7 << "IN" << true << true << false << "1000" << "934.58" << "65.42" << "1,000.00";
        QTest::newRow("half of a satang") << 7 << "IN" << true << false << false << "250.50" << Keep << "17.54" << "268.04";
        // Feeding a net amount back in splits it again: 934.58 × 100 / 107 gives 873.44. A caller
        // that recomputes a line must therefore start from the typed figure, not from the amount
        // shown.
        QTest::newRow("shown net confirmed again") << 7 << "IV" << true << true << false << "934.58" << "873.44" << "61.14" << "934.58";
        // 7 % of 0.05 is 0.0035, which shows as 0.00, and the total follows that shown tax.
        QTest::newRow("total adds the shown tax") << 7 << "IV" << true << false << false << "0.05" << Keep << "0.00" << "0.05";
        QTest::newRow("nothing, no tax") << 7 << "IN" << false << false << false << "0" << Keep << "0.00" << "0.00";
        QTest::newRow("withholding sum of shown") << 7 << "IV" << false << false << true << "0.15" << Keep << "0.00" << "0.15";
        // The company's rate: none charges nothing, inside or on top; 10 % on every kind.
        QTest::newRow("0 % on top") << 0 << "IN" << true << false << false << "1000" << Keep << "0.00" << "1,000.00";
        QTest::newRow("0 % inside") << 0 << "IV" << true << true << false << "1000" << "1,000.00" << "0.00" << "1,000.00";
        // The 3 % does not depend on the company's rate, which applies to VAT alone.
        QTest::newRow("0 % withholding stays 3 %") << 0 << "IV" << false << false << true << "1000" << Keep << "30.00" << "970.00";
        // The VAT box of a company without VAT left ticked charges nothing and keeps the withholding.
        QTest::newRow("0 % ticked, withholding") << 0 << "IV" << true << false << true << "1000" << Keep << "30.00" << "970.00";
        QTest::newRow("0 % inside ticked, withholding") << 0 << "IV" << true << true << true << "1000" << Keep << "30.00" << "970.00";
        QTest::newRow("10 % on top") << 10 << "IV" << true << false << false << "1000" << Keep << "100.00" << "1,100.00";
        QTest::newRow("10 % inside") << 10 << "IN" << true << true << false << "1100" << "1,000.00" << "100.00" << "1,100.00";
        // 1000 × 100 / 110 is 909.0909..., so the amount is 909.09 and the tax 90.91, together the
        // typed 1,000.00 again.
        QTest::newRow("10 % inside halves") << 10 << "IN" << true << true << false << "1000" << "909.09" << "90.91" << "1,000.00";
        QTest::newRow("10 % no tax") << 10 << "IN" << false << false << false << "1000" << Keep << "0.00" << "1,000.00";
    }
    void taxLine() {
        QFETCH(int, rate);
        QFETCH(QString, mode);
        QFETCH(bool, vat);
        QFETCH(bool, inside);
        QFETCH(bool, v3);
        QFETCH(QString, typed);
        QFETCH(QString, amount);
        QFETCH(QString, tax);
        QFETCH(QString, total);
        const auto m = BillingModeOf(mode);
        QVERIFY(m);
        // The amount as its box read it; Keep: the line's amount is the typed one.
        const auto a = parseExactDecimal(typed);
        QVERIFY(a);
        // TaxChoice is filled by position, and its first three values are all bools: swapping two
        // of them still compiles but tests another choice.
        const TaxLine l = ComputeTaxLine(*m, TaxChoice{vat, inside, v3, rate}, *a);
        QCOMPARE(formatSatang(l.amount), amount == Keep ? formatSatang(toSatang(*a)) : amount);
        QCOMPARE(formatSatang(l.tax), tax);
        QCOMPARE(formatSatang(l.total), total);
        // An unknown mode must give no value, so that callers can tell it from a real one.
        QVERIFY(!BillingModeOf(QStringLiteral("XX")));
    }
};

// Starts the tests without a GUI application, which is enough while they use no widgets.
QTEST_GUILESS_MAIN(TestInvoiceTax)
#include "tst_invoicetax.moc"
