// The cash book's months: the list of last and this year, the current month's place, and the short
// names of the grid.
#include <QtTest>
#include "accounts/CashBook.h"

using namespace qv::accounts;

// Checks the cash book's month helpers with fixed inputs, so no case depends on today's date or on
// a database. The month list is asked for the same day under both calendars and compared by
// position, while the previous-month and short-name checks each run once per row of their _data
// table. No state is shared between the slots, so they can run in any order.
class TestCashBook : public QObject {
    Q_OBJECT
private slots:
    // The months of the books' era whatever the desk shows: keys of the Buddhist era, captions of
    // the desk's calendar.
    void monthList()
    {
        // With false the captions count Christian years, yet the keys stay 543 higher: January
        // 2023 has the key 2566-01.
        const auto christian = MonthList(QDate(2024, 6, 15), false);
        QCOMPARE(christian[0].caption, QStringLiteral("มกราคม 2023"));
        QCOMPARE(christian[0].key, QStringLiteral("2566-01"));
        QCOMPARE(christian[23].caption, QStringLiteral("ธันวาคม 2024"));
        QCOMPARE(christian[23].key, QStringLiteral("2567-12"));
        const auto months = MonthList(QDate(2024, 6, 15), true);
        QCOMPARE(int(months.size()), 24);
        QCOMPARE(months[0].caption, QStringLiteral("มกราคม 2566"));
        QCOMPARE(months[0].key, QStringLiteral("2566-01"));
        QCOMPARE(months[12].caption, QStringLiteral("มกราคม 2567"));
        QCOMPARE(months[12].key, QStringLiteral("2567-01"));
        QCOMPARE(months[22].caption, QStringLiteral("พฤศจิกายน 2567"));   // spelt right
        QCOMPARE(months[23].key, QStringLiteral("2567-12"));
        // The list starts at last year's January, so June of this year sits at 12 + 6 - 1 = 17,
        // counted from 0.
        QCOMPARE(months[CurrentMonthIndex(6)].caption, QStringLiteral("มิถุนายน 2567"));
        QCOMPARE(CurrentMonthIndex(6), 17);
    }

    void previousMonth_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("before");
        QTest::newRow("within the year") << "2567-06" << "2567-05";
        QTest::newRow("january to last december") << "2567-01" << "2566-12";
        QTest::newRow("christian years too") << "2024-03" << "2024-02";
        // A key that is not a valid year-month gives an empty string, not a neighbouring month.
        QTest::newRow("month 13") << "2567-13" << "";
        QTest::newRow("no dash") << "2567/01" << "";
        QTest::newRow("empty") << "" << "";
    }
    void previousMonth()
    {
        QFETCH(QString, key);
        QFETCH(QString, before);
        QCOMPARE(PreviousMonthKey(key), before);
    }

    void shortNames_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("shown");
        QTest::newRow("january") << "01" << "ม.ค.";
        QTest::newRow("november") << "11" << "พ.ย.";
        QTest::newRow("december") << "12" << "ธ.ค.";
        QTest::newRow("13 leaves it") << "13" << "before";
        QTest::newRow("empty leaves it") << "" << "before";
        QTest::newRow("one digit leaves it") << "1" << "before";
    }
    void shortNames()
    {
        QFETCH(QString, month);
        QFETCH(QString, shown);
        // Filled beforehand so that a month that is not recognised shows as text left untouched,
        // which an empty start could not tell from text cleared.
        QString out = QStringLiteral("before");
        Month_TH(month, out);
        QCOMPARE(out, shown);
    }
};

QTEST_GUILESS_MAIN(TestCashBook)
#include "tst_cashbook.moc"
