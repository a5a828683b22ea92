// The contract's payment terms and step durations.
#include <QtTest>
#include "accounts/Contract.h"

using namespace qv::accounts;

class TestContract : public QObject {
    Q_OBJECT
private slots:
    void termAmount_data()
    {
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("budget");
        QTest::addColumn<QString>("amount");   // "-" writes nothing
        QTest::newRow("30 % of 125,000") << "30" << "125,000.00" << "37,500.00";
        QTest::newRow("zero") << "0" << "125,000.00" << "0.00";
        QTest::newRow("over a hundred") << "150" << "125000" << "187,500.00";
        QTest::newRow("a third to the satang") << "33" << "1,000.01" << "330.00";
        QTest::newRow("half a satang away from zero") << "50" << "0.01" << "0.01";
        QTest::newRow("no percent") << "" << "125,000.00" << "-";
        QTest::newRow("no budget") << "30" << "" << "-";
        QTest::newRow("budget no number") << "30" << "abc" << "-";
    }
    void termAmount()
    {
        QFETCH(QString, percent);
        QFETCH(QString, budget);
        QFETCH(QString, amount);
        const auto a = TermAmountText(percent, budget);
        QCOMPARE(a.value_or(QStringLiteral("-")), amount);
    }

    // Each step counts from its own dates: both end days count.
    void duration_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("finish");
        QTest::addColumn<QString>("shown");
        QTest::newRow("same day") << QDate(2024, 6, 1) << QDate(2024, 6, 1) << "1 วัน";
        QTest::newRow("1st to 10th") << QDate(2024, 6, 1) << QDate(2024, 6, 10) << "10 วัน";
        QTest::newRow("finish before start") << QDate(2024, 6, 10) << QDate(2024, 6, 5) << "-4 วัน";
        QTest::newRow("across a leap february") << QDate(2024, 2, 28) << QDate(2024, 3, 1) << "3 วัน";
        QTest::newRow("no finish yet") << QDate(2024, 6, 1) << QDate() << "";
    }
    void duration()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, finish);
        QFETCH(QString, shown);
        QCOMPARE(DurationText(start, finish), shown);
    }
};

QTEST_GUILESS_MAIN(TestContract)
#include "tst_contract.moc"
