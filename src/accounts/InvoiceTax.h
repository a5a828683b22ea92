#pragma once
// The tax of one line of a billing document, as the amount editor leaves it: value-added tax at
// the issuing company's rate (cp_tax) and 3 % withholding tax, rounded to the satang once, halves
// away from zero.
#include <QString>
#include <cstdint>
#include <optional>
#include "base/Numeric.h"

namespace qv::accounts {

enum class BillingMode { Note, Install };   // "IV" billing note, "IN" tax invoice or receipt

struct TaxChoice {
    bool vat = true;          // chkVat
    bool vatInside = false;   // optIV selected (else optEV)
    bool withholding = false; // chkV3, billing notes only
    int vatRate = 7;          // the issuing company's VAT rate in percent; 0 charges none
};

// A line's figures in satang, as the window shows them and the issue records them.
struct TaxLine {
    int64_t amount = 0, tax = 0, total = 0;
};

// The declaration of a billing line's amount (base/NumberKind.h), in both modes: what it takes is
// what the billing note, the tax invoice and the cash bill print (the print fit test stages its
// largest value on each).
inline constexpr char kBillingAmountKind[] = "money?";

// The mode of a dialog argument: "IV" or "IN"; nullopt for anything else.
std::optional<BillingMode> BillingModeOf(const QString &dialogArg);

// A line's figures for the amount its box read: the amount (the net of an amount typed with VAT
// inside), its tax and its total, each rounded to the satang once, the total of VAT inside being
// the sum of the two shown.
TaxLine ComputeTaxLine(BillingMode mode, TaxChoice choice, ExactDecimal typed);

}  // namespace qv::accounts
