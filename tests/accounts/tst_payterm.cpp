// A payment term worked out again from its percent or its amount: the worked example, rates off,
// the chain of balances, and rows that cannot be worked out.
#include <QtTest>
#include "accounts/PayTerm.h"

using namespace qv::accounts;

namespace {
QString shown(const std::optional<QString> &c) { return c ? *c : QStringLiteral("-"); }
QStringList row(const TermRowCells &c) {
    return {shown(c.percent), shown(c.amount), shown(c.withholding), shown(c.vat), shown(c.retention),
            shown(c.net), shown(c.balance)};
}
const TermRates AllTicked{QStringLiteral("0.03"), QStringLiteral("0.07"), QStringLiteral("0.05")};
}  // namespace

class TestPayTerm : public QObject {
    Q_OBJECT
private slots:
    void recompute_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("budget");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("above");   // "" for row 1
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("10 % of 100,000, all rates")
            << int(TermSource::Percent) << "10" << "100,000.00" << true << ""
            << QStringList{"10", "10,000.00", "300.00", "700.00", "500.00", "8,500.00", "90,000.00"};
        QTest::newRow("25,000 typed as amount on row 2")
            << int(TermSource::Amount) << "25000" << "100,000.00" << true << "90,000.00"
            << QStringList{"25.00", "25,000.00", "750.00", "1,750.00", "1,250.00", "21,250.00", "65,000.00"};
        QTest::newRow("rates off")
            << int(TermSource::Percent) << "30" << "100,000.00" << false << ""
            << QStringList{"30", "30,000.00", "0.00", "0.00", "0.00", "30,000.00", "70,000.00"};
        QTest::newRow("a third, rounded once")
            << int(TermSource::Amount) << "1000" << "3,000.00" << false << ""
            << QStringList{"33.33", "1,000.00", "0.00", "0.00", "0.00", "1,000.00", "2,000.00"};
        QTest::newRow("half a satang of tax")
            << int(TermSource::Amount) << "0.50" << "100" << true << ""
            << QStringList{"0.50", "0.50", "0.02", "0.04", "0.03", "0.41", "99.50"};
        QTest::newRow("no budget: only the percent")
            << int(TermSource::Percent) << "10" << "" << true << ""
            << QStringList{"10", "-", "-", "-", "-", "-", "-"};
        QTest::newRow("budget 0: nothing divided")
            << int(TermSource::Amount) << "500" << "0.00" << true << ""
            << QStringList{"-", "-", "-", "-", "-", "-", "-"};
        QTest::newRow("row above without a balance")
            << int(TermSource::Percent) << "10" << "1,000.00" << false << "x"
            << QStringList{"10", "100.00", "0.00", "0.00", "0.00", "100.00", "-"};
    }
    void recompute()
    {
        QFETCH(int, source);
        QFETCH(QString, typed);
        QFETCH(QString, budget);
        QFETCH(bool, ticked);
        QFETCH(QString, above);
        QFETCH(QStringList, cells);
        const auto c = RecomputeTermRow(TermSource(source), typed, budget, ticked ? AllTicked : TermRates{},
                                        above.isEmpty() ? std::nullopt : std::optional<QString>(above));
        QCOMPARE(row(c), cells);
    }
};

QTEST_GUILESS_MAIN(TestPayTerm)
#include "tst_payterm.moc"
