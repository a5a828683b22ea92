#pragma once
// The glass-processing designer (frmJobGlsProcess) without its window: the shapes of glsjtype with
// the size boxes each uses, the glass types and items, the processes and their pricing basis, the
// process grid mfgProcessType, and the item ("etcgpj") row it gives the job (a record the
// workspace writes).
// Codes are packed and read only by engine::GlassProcessItemCode. A value its field cannot hold (a
// size of 1000 cm or more, a count above 99) and a list left without a choice are refused rather
// than written, since they would shift every later field. Pictures of shapes are read only from
// the program's images/ folder. Reads the company database, writes nothing.
#include <QImage>
#include <QString>
#include <array>
#include <optional>
#include <vector>
#include "base/GridModel.h"
#include "items/ItemRows.h"
#include "items/MaterialLists.h"

namespace qv::items {

struct GlassShape {
    QString code;   // gj_code
    QString name;   // gj_desc
    QString image;  // gj_image: a path below the program folder, "/images/…"
};
std::vector<GlassShape> LoadGlassShapes(const QString &db);
// The shape's picture from the program folder's images/ only; anything else (a path leading
// out of it, a missing or broken file) gives images/invalid.jpg.
QImage GlassShapePicture(const QString &programDir, const QString &gjImage);

// Size boxes txtSize(0..5): A, B, C, D, E, H.
struct ShapeLayout {
    std::vector<int> boxes;  // UsedSizeBoxes
    QString labelA = QStringLiteral("ความยาว A :");
    QString labelB = QStringLiteral("ความยาว B :");
};
// By the shape's position in the list (1 to 7); nullopt from the eighth on (layout unchanged).
std::optional<ShapeLayout> ShapeLayoutAt(int position);

// gt_desc / gt_id by gt_no.
ListPair GlassTypeNames(const QString &db);
// gp_desc / gp_msktype + gp_gt_code of a glass type, by gp_no.
ListPair GlassItemList(const QString &db, const QString &glassTypeId);
// gc_desc / gc_code + gc_bypr, by gc_no.
ListPair GlassProcessList(const QString &db);

// The edge boxes chkJGlass(0..4): captions and edge tags.
inline const std::array<QString, 5> EdgeCaptions{
    {QStringLiteral("เจียรรอบ"), QStringLiteral("เจียรด้าน A"), QStringLiteral("เจียรด้าน B"),
     QStringLiteral("เจียรด้าน C"), QStringLiteral("เจียรด้าน D")}};
inline const std::array<QString, 5> EdgeTags{
    {QStringLiteral("AA"), QStringLiteral("2A"), QStringLiteral("2B"), QStringLiteral("2C"), QStringLiteral("2D")}};

// 5 columns: "ลำดับ", the hidden code, "แปรรูป", the hidden quantity or tag, "ปริมาณ"; one empty row.
void LayoutProcessGrid(GridModel &grid);

struct ProcessChoice {
    QString code;      // the hidden process code: gc_code + gc_bypr
    QString name;      // the shown process name
    std::optional<int> quantity;  // txtQuatity as its kind reads it; none while the box is off
    std::array<bool, 5> edges{};
};
// The pane's size boxes as their domains read them (the login's unit, `lengthMultiplier` of them to
// a centimetre; a blank box none) and the shape that sizes the pane; usedBoxes: the boxes its layout shows.
struct PaneSizes {
    QString shape;
    std::array<engine::InputNumber, 6> typed;
    std::vector<int> usedBoxes;
    int lengthMultiplier = 1;
};
// Each size box held by its domain (engine::ProcessedSizeDomainOf): a box the layout shows or
// the shape sizes the pane by must hold a size in it, another may be blank (0). A refusal is 100
// on the box (Focus::Input, box) with what it takes. centimetres: the sizes as the code keeps them.
Refusal RefusePaneSizes(const PaneSizes &pane, std::array<double, 6> *centimetres = nullptr);

// cmdAdd. Refusals: RefusePaneSizes and, for a process priced per point or per square foot, 100 on
// a quantity that is no number (Focus::Quantity). Accepted: one line (or one per ticked edge for a
// process priced per metre of edge), appended after the grid's lines; lastRow is the grid's last
// row, tinted.
Refusal AddProcessLines(GridModel &grid, const PaneSizes &pane, const ProcessChoice &process, int *lastRow = nullptr);

struct GlassProcessEntry {
    QString workTypeKey = QStringLiteral("etcgpj");  // JobTypeCode
    QString glassTypeId;    // cboProcessType(0)
    QString glassItemKey;   // cboProcessType(2): gp_msktype + gp_gt_code
    QString shapeCode;      // cboType(0)
    std::array<engine::InputNumber, 6> sizes;  // txtSize(0..5) as their domains read them, in the login's unit
    engine::InputNumber amount;  // txtAmount as its kind read it
    QString description;    // process name, shape name and glass item name joined by blanks
    std::optional<int> editRow;  // EditRow: the row being edited, none for a new item
    int lengthMultiplier = 1;  // the login's length units to a centimetre: the sizes are typed in them
};
// OK. Refusals in this order: 110 without a process line (Focus::AddButton); 100 for a count of
// pieces that is none or outside the item's quantity (Focus::Quantity); 107 for a glass type, glass item or shape list
// without a choice (Focus::Material 0, 2, 4); RefusePaneSizes (the sizes the shape prices the pane
// by, and any size typed); 100 for an EditRow naming no item row, or a line's count above 99
// (Focus::AddButton). Accepted: the row's record in out.row for out.targetRow, the code in
// out.itemCode.
Refusal AddGlassProcessItem(const JobRows &rows, const GridModel &processGrid, const GlassProcessEntry &entry,
                            PackedItem &out);

}  // namespace qv::items
