#pragma once
// One row of a project's payment-term schedule, worked out again from the percent or the amount
// the user typed: amount, withholding tax, value-added tax, retention, net received and the
// budget still to claim. Every figure is read back as shown (two decimals) and rounded once.
#include <QString>
#include <optional>

namespace qv::accounts {

enum class TermSource { Percent, Amount };

// The rates of the three boxes as texts: "0.03", "0.07", "0.05" when ticked, "0" when not.
struct TermRates {
    QString withholding = QStringLiteral("0");
    QString vat = QStringLiteral("0");
    QString retention = QStringLiteral("0");
};

// The cells of the row; nullopt leaves a cell as it was.
struct TermRowCells {
    std::optional<QString> percent, amount, withholding, vat, retention, net, balance;
};

// typed: the box's text; budget: the project's budget as shown; balanceAbove: the balance shown
// in the row above, nullopt on row 1 (the budget is the start). Without a budget, or a budget of
// 0, only the typed percent is taken and nothing is computed.
TermRowCells RecomputeTermRow(TermSource source, const QString &typed, const QString &budget,
                              const TermRates &rates, const std::optional<QString> &balanceAbove);

}  // namespace qv::accounts
