#pragma once
// The calculation working state of one item: what the decoder reads out of the item code, what
// the formula lines leave per line, the glass rows, the arrays of the fixed calculators and the
// pricing results. It is a plain struct; xSumeryReset empties everything but the decoded fields
// before each item, so nothing of one item (colour in use, thickness in use, loaded parts, use
// group lists) can leak into the next one.
//
// Lists that the calculation numbers from 1 (formula lines, glass rows, work sets, materials) are
// std::vectors whose element 0 is unused; read and write them through at()/ref() below, which
// turn an index outside the list into error 9 of the item instead of a read outside the list.
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <cstdint>
#include <vector>
#include "base/Errors.h"
#include "base/Numeric.h"
#include "engine/PieceRecord.h"

namespace qv::engine {

using qv::Fixed;

// Checked element access for the 1-based (and 0-based) lists of the engine. The check is all that
// is inlined: every line of every item reads through these, and the failure is made out of line.
[[noreturn]] void ThrowSubscript(qint64 index, qint64 size);
template <class T>
inline const T &at(const std::vector<T> &v, qint64 i)
{
    if (i < 0 || i >= qint64(v.size())) [[unlikely]]
        ThrowSubscript(i, qint64(v.size()));
    return v[size_t(i)];
}
template <class T>
inline T &ref(std::vector<T> &v, qint64 i)
{
    if (i < 0 || i >= qint64(v.size())) [[unlikely]]
        ThrowSubscript(i, qint64(v.size()));
    return v[size_t(i)];
}
inline const QString &at(const QStringList &v, qint64 i)
{
    if (i < 0 || i >= v.size()) [[unlikely]]
        ThrowSubscript(i, v.size());
    return v[i];
}
// A 1-based list of n elements (element 0 unused).
template <class T>
void sizeFromOne(std::vector<T> &v, int n, const T &fill = T())
{
    v.assign(size_t(n < 0 ? 1 : n + 1), fill);
}
// Grows a 1-based list by one element (the first call makes element 1).
template <class T>
void growByOne(std::vector<T> &v)
{
    if (v.empty())
        v.resize(2);
    else
        v.emplace_back();
}

// Fields read out of the item code. They keep the last decoded item until the next decode of
// the same kind (the hand-over sheet reads them right after a decode).
struct DecodedItem {
    QString ItemDesignId;                 // positions 1-8 of every kind
    // Design items (and tempered-glass items): packed lengths (shown length x LengthMultiplierX).
    Fixed FixedH1, FixedH2, FixedW1, FixedW2;
    std::array<Fixed, 10> PanelW{}, PanelH{}, PanelHT{}, PanelHB{};  // panel set n at n-1
    QString ColourId, Colour2Id, FrameThickId, SashThickId, GlassTypeId, GlassSpecId;
    QString HandlePartId, AddOnPartId;    // "xxxx" = none
    QString ItemOptionText;               // "0" or option numbers joined by ","
    bool TemperedGlass = false;           // decoded from the tempered-glass layout
    // Gypsum and composite items.
    int FrameGroupNo = 0;
    QString FrameProfileField;
    QString BoltPartId;
    // Gypsum, composite and glass-processing items: the ":" tail and its elements (element 0 empty).
    QString WorkSetText;
    QStringList WorkSetFields;
    // Glass-processing items.
    QString GpjGlassTypeId;
    QString GpjGlassSpec;                 // glass spec (2) + thickness code (2)
    QString GpjShape;
    Fixed GpjSize1, GpjSize2, GpjSize3, GpjSize4, GpjSize5, GpjSize6;  // A..E and H, centimetres
    Fixed GpjWidth, GpjHeight, GpjArea;
};

// The formula of a design item: its lines, what each line leaves, and what carries from line to
// line (every run reads them; the cutting list and the calculation detail print them).
struct FormulaWork {
    // Design lines of the item (entry k-1 is line k) and the current line.
    std::vector<PieceRecord> DesignLines;
    RuleForm DesignRuleForm = kRuleForm;  // how DesignLines hold a glass row's step (ji_ruleform)
    PieceRecord LineFields;

    // Per-line results, 1..number of lines (element 0 unused).
    std::vector<QString> LineMaterialNo;
    std::vector<int16_t> LineCount;
    std::vector<Fixed> LineLength;
    std::vector<Fixed> LineUnitPrice;
    std::vector<Fixed> LineAmount;
    // A part line's quantity for one set, the one its amount is priced on (pieces times the
    // length of a piece when the part is priced per piece): what the parts list and the purchase
    // order book for it, so that the price and the order count one quantity.
    std::vector<Fixed> LinePricedQty;
    std::vector<QString> LineClass;       // "A", "P", "G", "J"
    std::vector<int16_t> LineWeightCount;
    std::vector<QString> LineCutAngle;
    std::vector<QString> LineDesc;
    std::vector<int16_t> LineLogic2Int;
    std::vector<QString> LinePartUse;
    std::vector<int16_t> LineSubGroup;
    std::vector<QString> LineSpecs;       // colour id + thickness id an aluminium line was cut in

    // What carries from line to line within one item.
    QString LineKindTag;
    int OptionActive = 0;
    QString OptionTag;
    Fixed LengthBase, QtyBase;
    QString LineOperator;
    Fixed LineOperand;
    QStringList ItemOptions;              // ItemOptionText split at ","
    QStringList DesignOptions;            // ji_option split at ","
    QString ItemFrameThick, ItemSashThick;
    Fixed WeighedWeight;                  // the weighed lines only: what hardware is chosen by
    // What one set of the item weighs, every piece counted whatever the design's weight count
    // (which only says what the hinges carry): the calculation detail's totals.
    Fixed ItemAluWeight;                  // every profile piece of one set
    Fixed ItemGlassWeight;                // every glass sheet of one set
    int GlassRowCount = 0;
    QString PartPriceColumns;             // "pt00,pt<colour>" or "pt00"
    QString WorkColour;                   // colour the current line is priced in
    QString LineProfileKind;              // "F" or "W"
    QString LineThick;
    QString LineSpec;                     // colour id + thickness id
    Fixed BarLimit;
    Fixed ItemQty;                        // item quantity taken by length-range part lines
    QString LastStockProfile;
    std::vector<int> UseGroupProfiles;    // 1-based al_no of the use group, shortest bar first
    std::vector<QString> UseGroupLengths; // 1-based bar lengths x LengthMultiplier, as text
};

// The glass rows of an item, 1..GlassCount, and the glass line being evaluated.
struct GlassWork {
    int GlassCount = 0;
    std::vector<QString> GlassDesc, GlassSizeText, GlassSheetText, GlassPieceDesc;
    std::vector<Fixed> GlassAreaSqFt, GlassPiecePrice, GlassPieceWeight;
    std::vector<int16_t> GlassQty;
    Fixed GlassWidthBase, GlassHeightBase, GlassWidth, GlassHeight;
    Fixed GlassWidthInch, GlassHeightInch, GlassWidthFrac, GlassHeightFrac;
    // A pane of the item priced by its sheet that no standard sheet holds: the sheet's price is 0,
    // which is no price (the row waits, its reason said).
    bool GlassOffSheet = false;
};

// The fixed calculators' work (gypsum, composite, glass processing); 1-based.
struct FixedCalculatorWork {
    std::vector<QString> WorkMaterialIds;
    std::vector<Fixed> WorkMaterialQty;
    std::vector<Fixed> SetArea;
    std::vector<int16_t> SetSpansA, SetSpansB, SetBays, SetBoards;
    std::vector<int16_t> BoardWidthCode, BoardLengthCode;
    int16_t BoardSpansA = 0, BoardSpansB = 0;
    Fixed FrameLength;
    std::vector<Fixed> GpjGlassPrice;
    std::vector<Fixed> ProcessQty;
    std::vector<int16_t> ProcessBasis;
    int ProcessLineCount = 0;             // number of process lines of a glass-processing item
};

// What pricing worked out for the item, per set (the price run and the calculation detail).
struct ItemPriceWork {
    Fixed ItemArea, ProductionLabour, InstallLabour, MaterialCost, Consumables, OperatingCost,
        Subtotal, PricePerSet, Profit, Discount;
    Fixed JobTotalAmount, JobTotalArea;
    QString MaterialListText;
};

// Everything else of an item; xSumeryReset sets it back to these initial values.
struct ItemWork : FormulaWork, GlassWork, FixedCalculatorWork, ItemPriceWork {};

struct WorkState : DecodedItem, ItemWork {
    int CurrentRow = 0;   // row of the job (Engine::items) being calculated
    int LineNo = 0;       // the current formula line / material / process line
    int WorkSetNo = 0;    // the gypsum or composite work set being calculated
};

// Empties the per-item state (everything but the decoded fields and the run control).
void xSumeryReset(WorkState &s);

// What one profile, colour and thickness needs over the job: the list keeps one line for each,
// so a two-colour job lists each colour at its own price and stock.
struct ProfileUseKey {
    int alNo = 0;
    QString colour;   // ac_id
    QString thick;    // at_id
    friend bool operator<(const ProfileUseKey &a, const ProfileUseKey &b)
    {
        if (a.alNo != b.alNo)
            return a.alNo < b.alNo;
        if (a.colour != b.colour)
            return a.colour < b.colour;
        return a.thick < b.thick;
    }
};
struct ProfileUse {
    Fixed length;     // stored unit (cm), pieces longer than the counted ones
    Fixed bars;       // bars counted per piece (may hold halves)
};

// What one part needs over the job in one colour: an item's hardware is priced and its stock
// looked up in that item's own colour, so a part two colours use is listed once for each.
struct PartUseKey {
    int ptNo = 0;
    QString colour;   // ac_id of the item's main colour; "AN" (or empty): the colourless columns
    friend bool operator<(const PartUseKey &a, const PartUseKey &b)
    {
        return a.ptNo != b.ptNo ? a.ptNo < b.ptNo : a.colour < b.colour;
    }
};

// The materials of a gypsum or composite item of a material run, kept per item so that the lists
// add every such item's frame, boards and parts to the job's other materials.
struct FixedItemMaterials {
    bool composite = false;
    int frameGroupNo = 0;
    QString frameProfileField;
    Fixed frameLength;                    // stored unit
    std::vector<QString> slotPartNo;      // 1-based, pt_partno of the part slots
    std::vector<Fixed> slotQty;           // 1-based, smallest unit
    std::vector<QString> boardField;      // 1-based per work set: board pt_field
    std::vector<int16_t> boards;          // 1-based per work set
};

// The job-wide material lists that the material-requirement run fills. The numeric lists are
// indexed by the catalogue record number (al_no, pt_no) from 1.
struct JobMaterialLists {
    std::vector<Fixed> ProfileLength;     // cut length in centimetres, by al_no
    std::vector<Fixed> ProfileBars;       // bars counted per piece, by al_no
    std::vector<Fixed> PartQty;           // by pt_no
    std::vector<QString> ProfileKind, ProfileThickId, ProfileThickName, ProfileColourName,
        ProfileColour2, ProfileCuts;      // by al_no
    std::vector<QString> GlassList;       // 1-based; element 1 empty until the first glass line
    std::map<ProfileUseKey, ProfileUse> ProfileUses;  // what the aluminium list shows
    std::map<PartUseKey, Fixed> PartUses;             // what the parts list shows
    std::vector<FixedItemMaterials> FixedItems;       // gypsum and composite items, in run order

    // Re-creates the lists empty for the given catalogue sizes (largest record numbers).
    void reset(int profileCount, int partCount);
};

}  // namespace qv::engine
