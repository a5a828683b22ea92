#pragma once
// What the job item dialogs give the job: the item dialog's add step (checks, packing of the
// ItemCode, SpecIdString and SpecIndexString, the target row, the row's record), the extra-charge
// row and the bulk change of the material spec. They read the job's rows as the workspace keeps
// them (JobWorkspace::itemInputs: one record per row of the item grid, row 0 the header, the last
// the totals row) and return records: the opener hands them to the workspace
// (JobWorkspace::writeItemRow, changeSpec), which alone writes the job. A refused entry gives
// nothing to write.
#include <QString>
#include <array>
#include <optional>
#include <vector>
#include "engine/ItemCode.h"
#include "engine/ItemDomain.h"
#include "engine/ItemInput.h"
#include "job/ItemRecords.h"

namespace qv::items {

// The job's rows as the dialogs read them: the workspace's records (JobWorkspace::itemInputs).
using JobRows = std::vector<engine::ItemInput>;
// True when `row` holds an item of the job (its record carries a number; the header and the totals
// row carry none): the rows an item dialog may write over.
bool IsItemRecord(const JobRows &rows, int row);
// The item pop-up's gate on a row: IsItemRecord, else the empty-row refusal
// (job::ShowEmptyRowRefusal) and false.
bool CheckItemRecord(const JobRows &rows, int row);

// The control a refusal puts the focus on.
enum class Focus { None, DesignList, Input, PanelSets, Material, Replace, AddButton, Quantity, Value, Description };
struct Refusal {
    int message = 0;  // 0: accepted
    Focus focus = Focus::None;
    int index = -1;   // Input: txtInput index; Material: SpecIndexString field 1..6
    // What the refused box takes (engine::ItemDomain), which message 100 names with the box's
    // caption; empty: the plain message.
    QString expects;
    explicit operator bool() const { return message != 0; }
};

// The login's multiplier of a typed length (1 cm, 10 mm) from the one that packs lengths into
// codes (10 cm, 1 mm).
int TypedLengthMultiplier(int lengthMultiplierX);


// A length as its box read it (in the unit typed) packed into its six digits of millimetres (the
// item and tempered-glass codes); false when it does not fit.
bool PackedSize(double typed, int lengthMultiplierX, qint64 &out);
// A number a box read (in the unit typed) where the item's domain must hold it: refused with 100
// and what the box takes when it is none or outside the domain.
Refusal HeldInDomain(const engine::ItemDomain &domain, const engine::InputNumber &typed, int input);

// One row of the panel-set grid mfgWinNum: the set's number 1..10 and its four sizes as their
// boxes read them, in the unit typed.
struct PanelSetEntry {
    int number = 0;
    double width = 0, height = 0, upper = 0, lower = 0;
};

// What the item dialog hands to the add step.
struct ItemEntry {
    QString designId;     // lblJobId
    QString description;  // txtJobName
    QString userCode;     // txtCode
    QString caption;      // the dialog's caption: the work type's name
    // txtInput(0..2) as their boxes read them by the item's domain, and txtInput(3..6), the fixed
    // parts H1, H2, W1, W2, by their kind, in the unit typed: the add step reads no text again.
    engine::InputNumber width, height, quantity;
    std::array<double, 4> fixedParts{};
    std::vector<PanelSetEntry> panelSets;
    // Material lists in SpecIndexString order (main colour, frame, sash, glass type, glass spec,
    // second colour): list position (-1 none) and the hidden list's id.
    std::array<int, 6> positions{{-1, -1, -1, -1, -1, -1}};
    std::array<QString, 6> ids;
    QString handleId = QStringLiteral("xxxx");
    QString addOnId = QStringLiteral("xxxx");
    QString optionList = QStringLiteral("0");
    std::optional<int> editRow;  // EditRow: the row being edited, none for a new item
    std::optional<int> replaceRow;  // cboReplace as its kind read it; none when blank
};

// A row an item dialog gives the job: JobWorkspace::writeItemRow(target, input); target 0 adds it.
struct RowWrite {
    int target = 0;
    job::ItemRowInput input;
};

struct PackedItem {
    QString itemCode, specIdString, specIndexString;
    int targetRow = 0;  // 0: a new item
    job::ItemRowInput row;  // what the workspace writes (JobWorkspace::writeItemRow(targetRow, row))
};

// Checks and packs without touching the grid. Refusals, in this order: 108 (no design or no
// description; design list), 100 (a width, height or quantity the design item's domain does not
// hold: none, 0, a quantity of 2.5; with what the box takes), 100 (a fixed part packing outside
// 0..999999 mm; that box), 100 (a panel set that does not pack; the panel-set grid), 107 (a
// material list without a selection), 100 (EditRow naming no item row; the add button), 100 (a
// replace number naming no item row: 0, the totals row or past the end; the replace box).
Refusal PackItemEntry(const JobRows &rows, const ItemEntry &entry, int lengthMultiplierX, PackedItem &out);
// PackItemEntry, then the row's record (out.row) for out.targetRow. Returns the refusal, if any.
Refusal AddItem(const JobRows &rows, const ItemEntry &entry, int lengthMultiplierX, PackedItem &out);

// The special designers' target row: no EditRow is a new item (target 0); an EditRow must name an
// item row (1 .. the row before the totals row), else 100 (Focus::AddButton).
Refusal SpecialItemTarget(const JobRows &rows, std::optional<int> editRow, int &target);
// A special designer's item row (no user code): a new item for target 0, else the record of item
// row target, whose material selection and user code stay, and its description too when the item
// code is the row's.
job::ItemRowInput SpecialItemRow(const JobRows &rows, int target, const QString &description,
                                 const engine::InputNumber &width, const engine::InputNumber &height,
                                 const engine::InputNumber &quantity, const QString &itemCode);

// The extra-charge dialog's row: "ext" + mode + the value, a new row or, with a target row, over
// that item row, which keeps the clerk's code and material selection; its cost is the value, and
// so is its price on a fixed charge (0.00 on a share until the price run). The description must say what is charged (a blank one gives 100 on its box: a
// charge without it would print as a nameless line); quantity and value must be digits (the boxes'
// filter): empty or other text gives 100 on that box. A refusal writes nothing; a target naming no
// item row gives 100 (Focus::AddButton). out: the row's record, for charge.targetRow.
// The quantity and the value per unit as their boxes' kinds read them (whole, 0 and up).
struct ExtraCharge {
    QString description;
    double quantity = 0, value = 0;
    int mode = 0;  // position of the hidden mode list
    int targetRow = 0;  // 0: a new row
};
Refusal AddExtraCharge(const JobRows &rows, const ExtraCharge &charge, job::ItemRowInput &out);

// The bulk change of the material spec: `row` none (every item) or one row.
// Gives design items only (never an "ext" or "etc…" code, a code shorter than 292 characters, row
// 0 or the totals row) their new SpecIndexString, SpecIdString and item code (positions 273-284
// the new ids), for JobWorkspace::changeSpec. specIdString must be 12 characters and specIndexString 12 digits (the caller
// refuses a box without a selection with 107 first).
struct SpecChange {
    int row = 0;
    QString itemCode, specIndex, specId;
};
std::vector<SpecChange> ApplySpecChange(const JobRows &rows, std::optional<int> row, const QString &specIdString,
                                        const QString &specIndexString);
// The new item code: the first 272 characters, the ids, everything from position 285.
QString SpliceSpec(const QString &itemCode, const QString &specIdString);

}  // namespace qv::items
