#include "accounts/PayTerm.h"
#include "base/Numeric.h"

namespace qv::accounts {

namespace {
std::optional<int64_t> satangOf(const QString &text) {
    const auto v = parseExactDecimal(text);
    if (!v) return std::nullopt;
    return toSatang(*v);
}
// amount (satang) x rate, rounded once to the satang.
std::optional<int64_t> times(int64_t satang, const QString &rate) {
    const auto r = parseExactDecimal(rate);
    if (!r || r->scale > 16) return std::nullopt;
    return toSatang(ExactDecimal{Int128(satang) * r->units, r->scale + 2});
}
}  // namespace

TermRowCells RecomputeTermRow(TermSource source, const QString &typed, const QString &budget,
                              const TermRates &rates, const std::optional<QString> &balanceAbove) {
    TermRowCells out;
    if (source == TermSource::Percent) out.percent = typed;
    const auto b = satangOf(budget);
    if (!b || *b == 0) return out;

    std::optional<int64_t> a;
    if (source == TermSource::Percent) {
        if (const auto p = parseExactDecimal(typed); p && p->scale <= 16)
            a = toSatang(ExactDecimal{Int128(*b) * p->units, p->scale + 2}, 1, 100);
    } else {
        a = satangOf(typed);
        if (a) out.percent = formatSatang(toSatang(ExactDecimal{Int128(*a), 0}, 100, *b));
    }
    if (!a) return out;
    out.amount = formatSatang(*a);
    const auto w = times(*a, rates.withholding), v = times(*a, rates.vat), r = times(*a, rates.retention);
    if (w) out.withholding = formatSatang(*w);
    if (v) out.vat = formatSatang(*v);
    if (r) out.retention = formatSatang(*r);
    if (w && v && r) out.net = formatSatang(*a - (*w + *v + *r));
    if (!balanceAbove) {
        out.balance = formatSatang(*b - *a);
    } else if (const auto above = satangOf(*balanceAbove)) {
        out.balance = formatSatang(*above - *a);
    }
    return out;
}

}  // namespace qv::accounts
