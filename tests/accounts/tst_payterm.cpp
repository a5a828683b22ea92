// A payment term worked out from its percent or its amount, as the schedule works every row out:
// the worked example, rates off, the chain of balances, and rows that cannot be worked out.
#include <QtTest>
#include "accounts/PayTerm.h"
#include "base/GridModel.h"

using namespace qv;
using namespace qv::accounts;

namespace {
const TermRates AllTicked{VatFraction(3), VatFraction(7), VatFraction(5)};
const QString Left = QStringLiteral("-");   // a cell the schedule left as it was
}  // namespace

class TestPayTerm : public QObject {
    Q_OBJECT
private slots:
    // Each term is typed in turn as the window takes it: "p:10" a percent, "a:25000" an amount,
    // which gives its term the percent it is of the budget; "" a term left as created.
    void recompute_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("budgetShown");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QStringList>("cells");   // the last term's columns 6 to 12
        QTest::newRow("10 % of 100,000, all rates")
            << QStringList{"p:10"} << "100,000.00" << true
            << QStringList{"10.00", "10,000.00", "300.00", "700.00", "500.00", "8,500.00", "90,000.00"};
        QTest::newRow("25,000 typed as amount on row 2")
            << QStringList{"p:10", "a:25000"} << "100,000.00" << true
            << QStringList{"25.00", "25,000.00", "750.00", "1,750.00", "1,250.00", "21,250.00", "65,000.00"};
        QTest::newRow("rates off")
            << QStringList{"p:30"} << "100,000.00" << false
            << QStringList{"30.00", "30,000.00", "0.00", "0.00", "0.00", "30,000.00", "70,000.00"};
        QTest::newRow("a third, rounded once")
            << QStringList{"a:1000"} << "3,000.00" << false
            << QStringList{"33.33", "999.90", "0.00", "0.00", "0.00", "999.90", "2,000.10"};
        // Only the percent is stored: the term shows what that percent gives back, as the
        // schedule read again shows it, and its taxes are worked from that.
        QTest::newRow("an amount the rounded percent does not give back")
            << QStringList{"a:1,000.5"} << "3,170.00" << true
            << QStringList{"31.56", "1,000.45", "30.01", "70.03", "50.02", "850.39", "2,169.55"};
        QTest::newRow("half a satang of tax")
            << QStringList{"a:0.50"} << "100" << true
            << QStringList{"0.50", "0.50", "0.02", "0.04", "0.03", "0.41", "99.50"};
        QTest::newRow("no budget: nothing worked out")
            << QStringList{"p:10"} << "" << true << QStringList{Left, Left, Left, Left, Left, Left, Left};
        QTest::newRow("budget 0: nothing divided")
            << QStringList{"a:500"} << "0.00" << true << QStringList{Left, Left, Left, Left, Left, Left, Left};
        // A term left without a percent claims 0 %: the chain of balances runs through it.
        QTest::newRow("row above left at 0 %")
            << QStringList{"", "p:10"} << "1,000.00" << false
            << QStringList{"10.00", "100.00", "0.00", "0.00", "0.00", "100.00", "900.00"};
    }
    void recompute()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, budgetShown);
        QFETCH(bool, ticked);
        QFETCH(QStringList, cells);
        // The budget as the project's record holds it; "" for none.
        const auto read = parseExactDecimal(budgetShown);
        const TermBudget budget = read ? TermBudget(toSatang(*read)) : std::nullopt;
        const TermRates rates = ticked ? AllTicked : TermRates{};
        GridModel grid;
        LayoutPayTermGrid(grid, 7);
        TermLines lines;
        CreateSchedule(grid, lines, int(typed.size()), QString(), budget, rates);
        for (int r = 1; r <= int(typed.size()); ++r)
            for (int c = payterm::Percent; c <= payterm::Balance; ++c) grid.setText(r, c, Left);
        for (int i = 0; i < typed.size(); ++i) {
            TermLine &l = lines[size_t(i)];
            const auto figure = parseExactDecimal(typed[i].mid(2));
            if (typed[i].startsWith(QLatin1String("p:"))) l.percent = *figure;
            if (typed[i].startsWith(QLatin1String("a:")))
                if (const auto p = PercentOfAmount(toSatang(*figure), budget, l.percent)) l.percent = *p;
        }
        RecomputeSchedule(grid, lines, budget, rates);
        QStringList got;
        for (int c = payterm::Percent; c <= payterm::Balance; ++c) got << grid.text(int(typed.size()), c);
        QCOMPARE(got, cells);
    }
};

QTEST_GUILESS_MAIN(TestPayTerm)
#include "tst_payterm.moc"
