// The contract's payment terms and step durations.
#include <QtTest>
#include "accounts/Contract.h"

using namespace qv;
using namespace qv::accounts;

class TestContract : public QObject {
    Q_OBJECT
private slots:
    // The terms share out the budget (both as read): each its percent, rounded once to the satang,
    // and when the percents make 100 the last term settles the satang that rounding leaves over or
    // short.
    void termAmountsShareTheBudget_data()
    {
        QTest::addColumn<QStringList>("percents");   // "" for a term without a percent
        QTest::addColumn<QString>("budget");
        QTest::addColumn<QStringList>("amounts");   // "-" for none
        QTest::newRow("30 % of 125,000") << QStringList{"30"} << "125,000.00" << QStringList{"37,500.00"};
        QTest::newRow("zero") << QStringList{"0"} << "125,000.00" << QStringList{"0.00"};
        QTest::newRow("over a hundred") << QStringList{"150"} << "125000" << QStringList{"187,500.00"};
        QTest::newRow("a third to the satang") << QStringList{"33"} << "1,000.01" << QStringList{"330.00"};
        QTest::newRow("half a satang away from zero") << QStringList{"50"} << "0.01" << QStringList{"0.01"};
        QTest::newRow("no percent") << QStringList{""} << "125,000.00" << QStringList{"-"};
        QTest::newRow("30/40/30 of 250,000") << QStringList{"30", "40", "30"} << "250,000.00"
                                             << QStringList{"75,000.00", "100,000.00", "75,000.00"};
        // 50 % of 100.01 is 50.005, rounded 50.01 twice: 100.02; the last gives back a satang.
        QTest::newRow("halves of an odd satang") << QStringList{"50", "50"} << "100.01" << QStringList{"50.01", "50.00"};
        // 33 % of 1,000.01 is 330.0033: 330.00 + 330.00 + 340.01 = 1,000.01.
        QTest::newRow("thirds") << QStringList{"33", "33", "34"} << "1,000.01" << QStringList{"330.00", "330.00", "340.01"};
        // 33.33 % of 100,000.01 is 33,330.0033: 33,330.00 + 33,330.00 + 33,340.01 = 100,000.01.
        QTest::newRow("thirds to the hundredth") << QStringList{"33.33", "33.33", "33.34"} << "100,000.01"
                                                 << QStringList{"33,330.00", "33,330.00", "33,340.01"};
        // A term of 0 % (a row started and left at 0) is 0.00 on paper: the satang goes to the last term with a share.
        QTest::newRow("thirds and a term of 0 %") << QStringList{"33.33", "33.33", "33.34", "0"} << "100,000.01"
                                                 << QStringList{"33,330.00", "33,330.00", "33,340.01", "0.00"};
        QTest::newRow("short of 100 %: each its own") << QStringList{"30", "40"} << "0.03" << QStringList{"0.01", "0.01"};
        QTest::newRow("a term without percent") << QStringList{"30", "", "70"} << "1000" << QStringList{"300.00", "-", "700.00"};
    }
    void termAmountsShareTheBudget()
    {
        QFETCH(QStringList, percents);
        QFETCH(QString, budget);
        QFETCH(QStringList, amounts);
        std::vector<std::optional<ExactDecimal>> read;
        for (const QString &p : percents) read.push_back(parseExactDecimal(p));
        QStringList got;
        for (const auto &a : TermSatang(read, *parseExactDecimal(budget)))
            got << (a ? formatSatang(*a) : QStringLiteral("-"));
        QCOMPARE(got, amounts);
    }

    // A contract prints only figures that agree: each term its percent of the budget, the terms
    // the whole budget, a percent the print can hold.
    void contractThatContradictsItselfIsRefused_data()
    {
        QTest::addColumn<QStringList>("percents");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("budget");
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("agrees") << QStringList{"30", "70"} << QStringList{"75,000.00", "175,000.00"} << "250,000.00" << 0 << "";
        QTest::newRow("no terms") << QStringList{} << QStringList{} << "250,000.00" << 0 << "";
        QTest::newRow("old budget's amounts") << QStringList{"30", "70"} << QStringList{"60,000.00", "140,000.00"}
                                              << "250,000.00" << 100 << " งวดที่ 1";
        // Percents that do not make 100 send the clerk to the terms, named with their sum.
        QTest::newRow("short of 100 %") << QStringList{"30", "40"} << QStringList{"75,000.00", "100,000.00"}
                                        << "250,000.00" << 100 << " (ชำระ % งวดที่ 1, 2 รวม 70 % ต้องรวมได้ 100 %)";
        QTest::newRow("past 100 %") << QStringList{"60", "60"} << QStringList{"150,000.00", "150,000.00"}
                                    << "250,000.00" << 100 << " (ชำระ % งวดที่ 1, 2 รวม 120 % ต้องรวมได้ 100 %)";
        QTest::newRow("budget of 0") << QStringList{"40"} << QStringList{"0.00"} << "0.00" << 100
                                     << " (ชำระ % งวดที่ 1 รวม 40 % ต้องรวมได้ 100 %)";
        // A term's percent keeps two decimals, as the pay-term window's: a third is refused, never
        // printed as another number.
        QTest::newRow("decimal percent") << QStringList{"33.5", "66.5"} << QStringList{"83,750.00", "166,250.00"}
                                         << "250,000.00" << 0 << "";
        QTest::newRow("three decimals") << QStringList{"33.555", "66.445"} << QStringList{"83,887.50", "166,112.50"}
                                        << "250,000.00" << 100 << " งวดที่ 1 (ชำระ % 0 ถึง 100 ทศนิยมไม่เกิน 2 ตำแหน่ง)";
        QTest::newRow("whole percent with zeros") << QStringList{"30.00", "70"} << QStringList{"75,000.00", "175,000.00"}
                                                  << "250,000.00" << 0 << "";
        QTest::newRow("percent past 100") << QStringList{"100.01"} << QStringList{"0.00"} << "0.00" << 100
                                          << " งวดที่ 1 (ชำระ % 0 ถึง 100 ทศนิยมไม่เกิน 2 ตำแหน่ง)";
    }
    void contractThatContradictsItselfIsRefused()
    {
        QFETCH(QStringList, percents);
        QFETCH(QStringList, amounts);
        QFETCH(QString, budget);
        QFETCH(int, message);
        QFETCH(QString, suffix);
        // The figures as the window's cells read them.
        ContractDocument doc;
        for (int i = 0; i < percents.size(); ++i)
            doc.terms.push_back({i + 1, QStringLiteral("งวด"), parseExactDecimal(percents[i]), toSatang(*parseExactDecimal(amounts[i]))});
        doc.steps.push_back({QStringLiteral("1"), QStringLiteral("ติดตั้ง"), QString(), QString(), QString()});
        doc.budget = toSatang(*parseExactDecimal(budget));
        const ContractCheck check = CheckContract(doc);
        QCOMPARE(check.message, message);
        QCOMPARE(check.suffix, suffix);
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
