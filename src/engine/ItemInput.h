#pragma once
// The inputs of one row of the item grid mfgPrice as the runs read them: the numbers read once,
// by the kind each input column declares (ItemInputColumnKind), when the input was given, never
// again from the text a cell shows. The job's workspace keeps one record per row and hands them
// to the price, material, cutting and calculation-detail runs (engine::Engine::items).
#include <QString>
#include <optional>
#include <vector>

namespace qv::engine {

// A number input as given: its text (what the cell shows) and the number read once where it was
// typed (the box's kind or its item's domain) or stored; a text its reader refuses is no number.
struct InputNumber {
    QString text;
    std::optional<double> value;  // nullopt: no number
    bool blank = true;            // an empty text

    // As a size or count the design's formulas take: blank or no number is 0.
    double orZero() const { return value.value_or(0); }
    // Where a blank means 0 but another text must be a number: QvError(13) otherwise.
    double blankOrNumber() const;
    // Where a number is required: an empty text or one that is no number raises QvError(13).
    double required() const;
    friend bool operator==(const InputNumber &, const InputNumber &) = default;
};

struct ItemInput {
    int number = 0;  // the item's number (column No): 0 for a row that holds no item (the totals row)
    QString userCode, description;
    InputNumber width, height, quantity;  // sizes in the login's unit, as typed
    QString itemCode, specIndex, specId;
    // The price per set the clerk typed: a design item's own price, or a fixed charge's value
    // typed over the one its code carries. None: the run's.
    std::optional<double> typedPrice;

    bool isItem() const { return number != 0; }
    bool isCharge() const { return itemCode.startsWith(QLatin1String("ext")); }
    // The number as the item grid shows it ("" for no item).
    QString numberText() const { return number ? QString::number(number) : QString(); }
    friend bool operator==(const ItemInput &, const ItemInput &) = default;
};

// The kind an input column of mfgPrice declares (base/NumberKind.h): the sizes are lengths in the
// login's unit, the quantity a count of sets, the price per set money; "" for the text columns.
QString ItemInputColumnKind(int col);
// A number handed on as it was read (by a box's kind, its item's domain, or worked out from an
// item's code): `shown` is the text its cell shows. Nothing reads the text again.
inline InputNumber GivenNumber(double value, const QString &shown) { return InputNumber{shown, value, false}; }
// What input column `col` of the item grid shows for a record; nullopt for the price per set
// when the record carries no typed price (the run's price shows there).
std::optional<QString> ShownInput(const ItemInput &input, int col);

}  // namespace qv::engine
