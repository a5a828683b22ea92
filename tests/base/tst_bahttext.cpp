// Amounts in Thai words: the examples and edge amounts of the printed documents.
#include <QtTest>
#include <limits>
#include "base/ThaiBahtText.h"

using namespace qv;

// Both tests are data-driven: Qt Test runs each slot once per row of its _data partner, so a new
// amount needs only a new row.
class TestBahtText : public QObject {
    Q_OBJECT
private slots:
    void words_data();
    void words();
    void outsideRange_data();
    void outsideRange();
};

void TestBahtText::words_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("expected");
    // Values are streamed in the order the columns were added, amount first. The Thai literals are
    // decoded as UTF-8.
    const auto row = [](const char *name, double amount, const char *text) {
        QTest::newRow(name) << amount << QString::fromUtf8(text);
    };
    row("1", 1, "หนึ่งบาทถ้วน");
    row("11 et", 11, "สิบเอ็ดบาทถ้วน");
    row("21.25 yi and et", 21.25, "ยี่สิบเอ็ดบาทยี่สิบห้าสตางค์");
    row("100", 100, "หนึ่งร้อยบาทถ้วน");
    row("101 units one after 0", 101, "หนึ่งร้อยหนึ่งบาทถ้วน");
    row("1,000,000", 1000000, "หนึ่งล้านบาทถ้วน");
    row("12,000,000", 12000000, "สิบสองล้านบาทถ้วน");
    row("10,000,000 millions word kept", 10000000, "สิบล้านบาทถ้วน");
    // The millions are read as their own number: 21 ends in เอ็ด, while the final 1 follows only
    // zeros and stays หนึ่ง.
    row("21,000,001 et million", 21000001, "ยี่สิบเอ็ดล้านหนึ่งบาทถ้วน");
    row("0.50", 0.50, "ห้าสิบสตางค์");
    row("0.01", 0.01, "หนึ่งสตางค์");
    row("0.11", 0.11, "สิบเอ็ดสตางค์");
    row("0.21", 0.21, "ยี่สิบเอ็ดสตางค์");
    row("1,500.75", 1500.75, "หนึ่งพันห้าร้อยบาทเจ็ดสิบห้าสตางค์");
    // 99.9 satang round to 100, which must carry into one whole baht.
    row("0.999 rounds to 1", 0.999, "หนึ่งบาทถ้วน");
    row("20", 20, "ยี่สิบบาทถ้วน");
    row("10", 10, "สิบบาทถ้วน");
    row("2,222,222.22", 2222222.22,
        "สองล้านสองแสนสองหมื่นสองพันสองร้อยยี่สิบสองบาทยี่สิบสองสตางค์");
    row("1,001,011", 1001011, "หนึ่งล้านหนึ่งพันสิบเอ็ดบาทถ้วน");
    row("201,000,000 one million after 0", 201000000, "สองร้อยหนึ่งล้านบาทถ้วน");
    row("largest of ten digits", 9999999999.99,
        "เก้าพันเก้าร้อยเก้าสิบเก้าล้านเก้าแสนเก้าหมื่นเก้าพันเก้าร้อยเก้าสิบเก้าบาทเก้าสิบเก้าสตางค์");
    row("ten billion reads on", 10000000000.0, "หนึ่งหมื่นล้านบาทถ้วน");
    row("one million million", 1000000000000.0, "หนึ่งล้านล้านบาทถ้วน");
    row("million million and 1", 1000000000001.0, "หนึ่งล้านล้านหนึ่งบาทถ้วน");
    // 2,100,000 millions: the count itself passes a million, so ล้าน appears twice.
    row("2.1 million million", 2100000000000.0, "สองล้านหนึ่งแสนล้านบาทถ้วน");
    // 0.125 is exact in binary, so 12.5 satang is a true tie; rounding half to even would give 12,
    // not 13.
    row("0.125 halves away", 0.125, "สิบสามสตางค์");
}

void TestBahtText::words()
{
    QFETCH(double, amount);
    QFETCH(QString, expected);
    QCOMPARE(ThaiBahtText(amount), expected);
}

void TestBahtText::outsideRange_data()
{
    QTest::addColumn<double>("amount");
    QTest::newRow("zero") << 0.0;
    QTest::newRow("negative") << -5.0;
    QTest::newRow("negative satang") << -0.01;
    // 0.4 satang rounds to nothing, so a positive amount can also end without words.
    QTest::newRow("rounds to zero") << 0.004;
    QTest::newRow("beyond the largest") << 10000000000000.0;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
}

void TestBahtText::outsideRange()
{
    QFETCH(double, amount);
    // QString equality treats null and empty alike, so either result passes.
    QCOMPARE(ThaiBahtText(amount), QString());
}

QTEST_GUILESS_MAIN(TestBahtText)
#include "tst_bahttext.moc"
