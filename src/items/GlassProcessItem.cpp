/*
 * Turns a processed glass pane, with its shape, sizes and processing work, into a packed item code
 * and a job row. List readers supply the choices as pairs of a shown name and a key, and the later
 * steps cut those keys apart by position. LayoutProcessGrid has to run first, since the process
 * grid then collects lines through AddProcessLines, and AddGlassProcessItem reads them back from
 * its cells. Both check the sizes through RefusePaneSizes; an empty Refusal means the step went
 * through.
 */
#include "items/GlassProcessItem.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/Numeric.h"
#include "engine/RowSize.h"
#include "engine/ItemCode.h"
#include "engine/ItemDomain.h"

namespace qv::items {

namespace {

Refusal refuse(int message, Focus focus, int index = -1) { return Refusal{message, focus, index}; }

// Columns 1 and 3 carry the process code and tag that AddGlassProcessItem packs; columns 2 and 4
// are what the clerk reads.
void appendLine(GridModel &grid, const QString &code, const QString &name, const QString &tag, const QString &shown)
{
    int r = 1;
    // A freshly laid out grid has the heading row and one blank row, so the first line fills row 1
    // instead of growing the grid. With row 1 filled and rows() at 2, the next line becomes row 2
    // and the grid grows to 3.
    if (!grid.text(1, 1).isEmpty()) {
        r = grid.rows();
        grid.setRows(r + 1);
    }
    grid.setText(r, 0, QString::number(r));
    grid.setText(r, 1, code);
    grid.setText(r, 2, name);
    grid.setText(r, 3, tag);
    grid.setText(r, 4, shown);
}

}  // namespace

std::vector<GlassShape> LoadGlassShapes(const QString &db)
{
    std::vector<GlassShape> out;
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select gj_code,gj_desc,gj_image from glsjtype order by gj_no"));
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.textOr(QStringLiteral("gj_code")), rs.textOr(QStringLiteral("gj_desc")),
                       rs.textOr(QStringLiteral("gj_image"))});
    return out;
}

QImage GlassShapePicture(const QString &programDir, const QString &gjImage)
{
    const QDir program(programDir);
    const QString images = QDir::cleanPath(program.filePath(QStringLiteral("images")));
    QString relative = gjImage;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A leading slash would make filePath take the text as an absolute path and ignore the program
    // folder; "\images\a.jpg" becomes "images/a.jpg".
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    const QString path = QDir::cleanPath(program.filePath(relative));
    QImage picture;
    const QFileInfo canonical(path);
    // The cleaned path must lie under images, so "images/../x.jpg" falls out once its ".." is
    // resolved. The canonical comparison repeats the test with symbolic links followed. The slash
    // added to the prefix keeps a sibling folder such as "images2" from matching.
    if (path.startsWith(images + QLatin1Char('/')) && canonical.exists() &&
        canonical.canonicalFilePath().startsWith(QFileInfo(images).canonicalFilePath() + QLatin1Char('/')))
        picture.load(path);
    // Reached for a path outside images, a missing file and a picture that does not load alike.
    if (picture.isNull())
        picture.load(program.filePath(QStringLiteral("images/invalid.jpg")));
    return picture;
}

// Box numbers 0 to 5 index the same size array that RefusePaneSizes fills and the item code
// stores. A label is set only where the shape asks for a radius; a position outside 1 to 7 has no
// layout.
std::optional<ShapeLayout> ShapeLayoutAt(int position)
{
    ShapeLayout l;
    switch (position) {
    case 1: l.boxes = {0, 1}; break;
    case 2: l.boxes = {0, 1, 5}; break;
    case 3: l.boxes = {0, 1, 2, 3, 4}; break;
    case 4: l.boxes = {0, 5}; break;
    case 5: l.boxes = {0, 1, 2, 5}; break;
    case 6: l.boxes = {0}; l.labelA = QStringLiteral("รัศมีวงกลม R :"); break;
    case 7:
        l.boxes = {0, 1};
        l.labelA = QStringLiteral("รัศมี R1 :");
        l.labelB = QStringLiteral("รัศมี R2 :");
        break;
    default: return std::nullopt;
    }
    return l;
}

ListPair GlassTypeNames(const QString &db)
{
    return ReadListPair(db, QStringLiteral("select gt_id,gt_desc from glstype order by gt_no"), {},
                        QStringLiteral("gt_desc"), QStringLiteral("gt_id"));
}

ListPair GlassItemList(const QString &db, const QString &glassTypeId)
{
    ListPair out;
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select gp_msktype,gp_gt_code,gp_desc from glsprice where gp_id=? order by gp_no"),
                  {glassTypeId});
    // The key joins two fields without a separator. AddGlassProcessItem insists on four characters
    // and cuts after the second, so each field has to be two characters long.
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.textOr(QStringLiteral("gp_desc")),
                       rs.textOr(QStringLiteral("gp_msktype")) + rs.textOr(QStringLiteral("gp_gt_code"))});
    return out;
}

ListPair GlassProcessList(const QString &db)
{
    ListPair out;
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select gc_code,gc_desc,gc_bypr from glsprocess order by gc_no"));
    // The basis follows the process code directly in the key; AddProcessLines takes the first two
    // characters as the code and the rest as the basis.
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.textOr(QStringLiteral("gc_desc")),
                       rs.textOr(QStringLiteral("gc_code")) + rs.textOr(QStringLiteral("gc_bypr"))});
    return out;
}

void LayoutProcessGrid(GridModel &grid)
{
    LayoutGrid(grid, {{QStringLiteral("ลำดับ"), 1000},
                      {QStringLiteral("รหัสแปรรูป"), 0},
                      {QStringLiteral("แปรรูป"), 4200},
                      {QStringLiteral("ปริมาณ"), 0},
                      {QStringLiteral("ปริมาณ"), 2500, Qt::AlignCenter}});
    grid.setRows(2);
}

// Checks the six boxes in order and stops at the first refusal, with centimetres filled only up to
// that box. Pass null to check without converting.
Refusal RefusePaneSizes(const PaneSizes &pane, std::array<double, 6> *centimetres)
{
    for (int box = 0; box < 6; ++box) {
        const engine::InputNumber &typed = pane.typed[size_t(box)];
        // A box must be filled when the shape measures by it or the caller lists it as used. Any
        // other box may stay blank and counts as 0, but is still checked once something is typed.
        const bool needed = engine::ProcessedPaneSide(pane.shape, box) > 0 ||
                            std::find(pane.usedBoxes.begin(), pane.usedBoxes.end(), box) != pane.usedBoxes.end();
        double cm = 0;
        if (needed || !typed.blank) {
            const engine::ItemDomain d =
                engine::ProcessedSizeDomainOf(box, pane.shape, pane.lengthMultiplier, QString());
            // The multiplier is shown units per centimetre: 1234 typed at 10 gives 1234 tenths, so
            // 123.4 cm, while 12.34 typed at 1 rounds to 12.3 cm. The floor of 1 avoids dividing
            // by zero.
            if (const Refusal r = HeldInDomain(d, typed, box))
                return r;
            // Tenths of a centimetre, as the code keeps them and the domain read them.
            cm = double(std::llround(typed.orZero() * 10.0 / std::max(1, pane.lengthMultiplier))) / 10.0;
        }
        if (centimetres)
            (*centimetres)[size_t(box)] = cm;
    }
    return {};
}

// The pane is checked before the grid is touched, so a refusal leaves the lines as they were.
// Basis 0 or 2 adds one line holding a count, basis 1 one line for each ticked edge.
Refusal AddProcessLines(GridModel &grid, const PaneSizes &pane, const ProcessChoice &p, int *lastRow)
{
    if (const Refusal r = RefusePaneSizes(pane))
        return r;
    const QString code = p.code.left(2);
    const QString basis = p.code.mid(2);
    if (basis == QLatin1String("0") || basis == QLatin1String("2")) {
        // The line's tag keeps the count as two digits at most (the item code's field).
        if (!p.quantity || *p.quantity < 0 || *p.quantity > 99)
            return refuse(err::InvalidValue, Focus::Quantity);
        const QString points = QString::number(*p.quantity);
        appendLine(grid, code, p.name, points, points);
    } else if (basis == QLatin1String("1")) {
        for (int i = 0; i < 5; ++i)
            if (p.edges[size_t(i)])
                appendLine(grid, code, p.name, EdgeTags[size_t(i)], EdgeCaptions[size_t(i)]);
    }
    const int last = grid.rows() - 1;
    ShadeGridRow(grid, last, 229, 253, 195);
    if (lastRow)
        *lastRow = last;
    return {};
}

// Each refusal comes before out is written, so the caller's item stays unchanged unless packing
// succeeds.
Refusal AddGlassProcessItem(const JobRows &rows, const GridModel &grid, const GlassProcessEntry &e, PackedItem &out)
{
    // Column 0 gets its number only when a line is appended, so an empty cell in row 1 means no
    // process has been entered.
    if (grid.rows() < 2 || grid.text(1, 0).isEmpty())
        return refuse(110, Focus::AddButton);
    // The pieces are the row's quantity: the item grid's rule.
    if (HeldInDomain(engine::ItemDomainOf(engine::ItemField::Quantity, e.workTypeKey, 1, QString()), e.amount, 0))
        return refuse(err::InvalidValue, Focus::Quantity);
    if (e.glassTypeId.size() != 2)
        return refuse(107, Focus::Material, 0);
    if (e.glassItemKey.size() != 4)
        return refuse(107, Focus::Material, 2);
    if (e.shapeCode.size() != 2)
        return refuse(107, Focus::Material, 4);
    engine::GlassProcessItemCode code;
    code.workTypeKey = e.workTypeKey;
    code.glassTypeId = e.glassTypeId;
    code.glassSpec = e.glassItemKey.left(2);
    code.thickCode = e.glassItemKey.mid(2);
    code.shape = e.shapeCode;
    std::array<double, 6> sizes{};
    // No used boxes are passed, so a blank box is refused only where the shape itself needs it.
    if (const Refusal r = RefusePaneSizes(PaneSizes{e.shapeCode, e.sizes, {}, e.lengthMultiplier}, &sizes))
        return r;
    for (int i = 0; i < 6; ++i)
        code.sizes[size_t(i)] = sizes[size_t(i)];
    int target = 0;
    if (const Refusal r = SpecialItemTarget(rows, e.editRow, target))
        return r;
    for (int r = 1; r < grid.rows() && !grid.text(r, 0).isEmpty(); ++r) {
        QString tag = grid.text(r, 3);
        if (isAllDigits(tag) && !tag.isEmpty()) {
            // The length test comes first, so that toLongLong only sees text of at most nine
            // digits, which cannot overflow.
            if (tag.size() > 9 || tag.toLongLong() > 99)
                return refuse(err::InvalidValue, Focus::AddButton);
            // Counts are padded to the fixed two-character field, "7" becoming "07"; a tag that is
            // not all digits passes unchanged.
            tag = QStringLiteral("%1").arg(tag.toInt(), 2, 10, QLatin1Char('0'));
        }
        code.processes.push_back({grid.text(r, 1), tag});
    }
    try {
        out.itemCode = code.pack();
    } catch (const QvError &) {
        return refuse(err::InvalidValue, Focus::AddButton);
    }
    // The row shows the pane as entered, in the login's unit: the job grid, the quotation and the
    // production list name its size, never 0 x 0 (the area is the code's, by its shape).
    out.targetRow = target;
    // Works from the rounded centimetres in the code, not from the typed text, so the row and the
    // item code name the same size.
    const auto shown = [&](int box) {
        return engine::GivenNumber(code.sizes[size_t(box)] * std::max(1, e.lengthMultiplier),
                                   engine::ShownLength(code.sizes[size_t(box)], e.lengthMultiplier));
    };
    out.row = SpecialItemRow(rows, target, e.description, shown(0), shown(1), e.amount, out.itemCode);
    return {};
}

}  // namespace qv::items
