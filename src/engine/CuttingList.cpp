#include "engine/CuttingList.h"
#include <QColor>
#include <algorithm>
#include <array>
#include <QHash>
#include <QMutex>
#include <list>
#include <QStringBuilder>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <type_traits>
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/Prompt.h"
#include "engine/MaterialLists.h"
#include "engine/Pricing.h"

namespace qv::engine {

namespace {

constexpr Qt::Alignment Centre = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment General = Qt::AlignLeft | Qt::AlignVCenter;

const CatRow &need(const CatRow *row, const QString &what)
{
    if (!row)
        throw QvError(err::NoCurrentRow, what);
    return *row;
}

// As above, the text naming the missing row made only when it is missing.
template <class What>
const CatRow &need(const CatRow *row, What &&what)
    requires std::is_invocable_r_v<QString, What>
{
    return row ? *row : need(row, QString(what()));
}

// What the cutting list reads again and again in a run, kept the first time it is read: a
// profile's texts and off-cuts, a thickness's name. Each is read at the point it always was, so
// a failure leaves the row being written as it did; only what was read without fault is kept.
// The pieces keep their lengths, counts and angles as figures: their texts are made when shown.
struct CutMemo {
    struct Offcuts {
        QString thick, colour;
        std::vector<const CatRow *> rows;
        QHash<int64_t, QString> textByLength;  // a piece's off-cut text by its length (Fixed raw)
    };
    struct Profile {
        std::optional<QString> code, desc, field;
        std::optional<Fixed> barLength;
        std::optional<qint64> alNo;
        std::vector<Offcuts> offcuts;  // by thickness and colour
        std::vector<std::pair<QString, QString>> items;  // thickness name, "<al_desc> <name>"
    };
    std::unordered_map<const CatRow *, Profile> profiles;
    // The profiles met so far by the al_no a line names: each line finds its own without a search
    // of the catalogue.
    std::unordered_map<double, std::pair<const CatRow *, Profile *>> byNo;
    std::vector<std::pair<QString, QString>> thicknessNames;  // id, at_desc
    std::array<QString, 101> progressLabels;                    // by percent
    QHash<const CatRow *, QString> glassCodes;                  // a glass price row's code
    std::optional<double> allowance;                            // aluplus al_plus
    const QString *unit = nullptr;                              // the login's length unit (CutLengthUnit)
};
template <class T, class Read>
const T &kept(std::optional<T> &slot, Read &&read)
{
    if (!slot)
        slot = read();
    return *slot;
}

// A line class of one letter ("A" a profile, "G" a pane).
bool isLetter(const QString &kind, char16_t letter)
{
    return kind.size() == 1 && kind.front() == QChar(letter);
}

// A profile's item text: its description and the thickness's name (none for thickness "99"),
// made once a profile and thickness.
const QString &itemText(CutMemo::Profile &known, const QString &desc, const QString *thickName)
{
    const QString &name = thickName ? *thickName : QString();
    auto text = std::find_if(known.items.begin(), known.items.end(), [&](const auto &t) { return t.first == name; });
    if (text == known.items.end()) {
        known.items.emplace_back(name, desc % QLatin1Char(' ') % name);
        text = known.items.end() - 1;
    }
    return text->second;
}

// The off-cut text of a piece from the off-cuts of its profile, thickness and colour.
QString offcutText(const std::vector<const CatRow *> &offcuts, double allowance, const RunSettings &cfg, Fixed pieceLength)
{
    const double LM = cfg.LengthMultiplier;
    const double lower = pieceLength.toDouble() / LM;
    const double upper = (allowance * LM + pieceLength.toDouble()) / LM;
    QString text;
    for (const CatRow *r : offcuts) {
        const double len = r->number(QStringLiteral("as_long"));
        // Bounds compared on four decimals, so an off-cut exactly at a bound is found.
        const Fixed f = Fixed::fromDouble(len);
        if (f < Fixed::fromDouble(lower) || f > Fixed::fromDouble(upper))
            continue;
        text += QStringLiteral("พบเศษ ") % PlainNumber(Fixed::fromDouble(len * LM)) % QLatin1Char(' ') % cfg.LengthUnitLabel %
                QStringLiteral(" จำนวน ") % PlainNumber(Fixed::fromDouble(r->number(QStringLiteral("as_amount")))) %
                QStringLiteral(" ท่อนที่") % r->textOr(QStringLiteral("as_stock"));
    }
    return text;
}

bool cutReport(Engine &e, std::vector<CutPiece> &out, const CutProgress &progress, CutMemo &memo);

// The progress of an item's lines as they are listed: line i of `lines`.
void lineProgress(const CutProgress &progress, CutMemo &memo, int i, int lines)
{
    const int percent = i * 100 / lines;
    QString &label = memo.progressLabels[size_t(std::clamp(percent, 0, 100))];
    if (label.isEmpty())
        label = QStringLiteral("กำลังรวบรวม : %1 %").arg(percent);
    progress(i, lines, label);
}

}  // namespace

void HCut(GridModel &g)
{
    LayoutGrid(g, {{QStringLiteral("เลือก"), 500, Centre},
                   {QStringLiteral("ลำดับ"), 800, Centre},
                   {QStringLiteral("รหัส"), 0, General},
                   {QStringLiteral("แบบ"), 1200, Centre},
                   {QStringLiteral("รายการ"), 5000, Left},
                   {QStringLiteral("ขนาด"), 2500, Centre},
                   {QStringLiteral("ตัดองศา"), 1000, Centre},
                   {QStringLiteral("ปริมาณ"), 1100, Centre},
                   {QStringLiteral("อธิบาย"), 2850, General},
                   {QStringLiteral("สต๊อก"), 2850, General},
                   {QStringLiteral("ลำดับตัด"), 0, General},
                   {QStringLiteral("ลำดับแบบ"), 0, General},
                   {QStringLiteral("ไซด์เต็มกระจก"), 0, General},
                   {QStringLiteral("ไซด์ตัด"), 0, General},
                   {QStringLiteral("จำนวน"), 0, General},
                   {QStringLiteral("องศา"), 0, General},
                   {QStringLiteral("เส้นยาว"), 0, General},
                   {QStringLiteral("รหัสสี"), 0, General},
                   {QStringLiteral("alno"), 0, General}});
    g.setFixedRows(1);
}

QString OffcutText(CatalogueCache &catalogue, const RunSettings &cfg, const QString &alField, const QString &thickId,
                   const QString &colourId, Fixed pieceLength)
{
    const CatRow &plus = need(catalogue.offcutAllowance(), QStringLiteral("aluplus"));
    const double allowance = plus.number(QStringLiteral("al_plus"));
    return offcutText(catalogue.offcuts(alField, thickId, colourId), allowance, cfg, pieceLength);
}

namespace {

// A cell of a piece: a text written, an empty one only over a cell that holds one.
void put(GridModel &g, int row, int col, const QString &text)
{
    if (!text.isEmpty() || !g.text(row, col).isEmpty())
        g.setText(row, col, text);
}

}  // namespace

QString CutPieceText(const CutPiece &p, int col)
{
    switch (col) {
    case CutCol::Tick: return QString(QChar(p.ticked ? TickChecked : TickEmpty));
    case CutCol::No: return p.no > 0 ? QString::number(p.no) : QString();
    case CutCol::Code: return p.code;
    case CutCol::Design: return p.design;
    case CutCol::Item: return p.item;
    case CutCol::Size: return p.size();
    case CutCol::Angle: return p.angle();
    case CutCol::Qty: return p.quantity();
    case CutCol::Desc: return p.desc;
    case CutCol::Offcut: return p.offcut;
    case CutCol::CutOrder: return p.cutOrder > 0 ? QString::number(p.cutOrder) : QString();
    case CutCol::ItemNo: return p.itemNo > 0 ? QString::number(p.itemNo) : QString();
    case CutCol::SheetSize: return p.sheetSize;
    case CutCol::CutSize: return p.cutSize();
    case CutCol::Count: return p.count ? formatCount(double(*p.count)) : QString();
    // The angle is kept where the list shows it; the hidden column has it from the piece's count on.
    case CutCol::AngleValue: return p.count ? p.angleValue : QString();
    case CutCol::BarLength: return p.barLength ? PlainNumber(*p.barLength) : QString();
    case CutCol::Spec: return p.spec;
    case CutCol::AlNo: return p.glass ? QStringLiteral("G") : p.alNo ? QString::number(*p.alNo) : QString();
    default: return QString();
    }
}

const QString *CutLengthUnit(const QString &label)
{
    // A login names one unit and a program meets few: each is kept for the program's life, so
    // that every piece can point at it and no list outlives it.
    static QMutex guard;
    static std::list<QString> units;
    const QMutexLocker lock(&guard);
    const auto known = std::find(units.begin(), units.end(), label);
    return known != units.end() ? &*known : &units.emplace_back(label);
}

QString CutPiece::size() const
{
    if (glass)
        return paneSize;
    if (!length)
        return QString();
    const QString plain = PlainNumber(*length);
    return lengthUnit ? plain % QLatin1Char(' ') % *lengthUnit : plain;
}

QString CutPiece::cutSize() const
{
    return glass ? paneSize : length ? PlainNumber(*length) : QString();
}

QString CutPiece::angle() const
{
    return angled ? angleValue % QStringLiteral(" องศา") : QString();
}

QString CutPiece::quantity() const
{
    return count ? formatCount(double(*count)) % (glass ? QStringLiteral(" แผ่น") : QStringLiteral(" ท่อน")) : QString();
}

template <class Key>
const QString &CutTexts::made(QHash<Key, QString> &texts, const std::type_identity_t<Key> &key, const CutPiece &piece, int col)
{
    auto text = texts.constFind(key);
    if (text == texts.constEnd())
        text = texts.insert(key, CutPieceText(piece, col));
    return *text;
}

QString CutTexts::text(const CutPiece &p, int col)
{
    switch (col) {
    case CutCol::Size:
        if (!p.glass && p.length)
            return made(sizes_, std::pair{p.length->raw(), p.lengthUnit}, p, col);
        break;
    case CutCol::CutSize:
        if (!p.glass && p.length)
            return made(cutSizes_, p.length->raw(), p, col);
        break;
    case CutCol::Angle:
        if (p.angled)
            return made(angles_, p.angleValue, p, col);
        break;
    case CutCol::Qty:
        if (p.count)
            return made(quantities_, std::pair{qint64(*p.count), p.glass}, p, col);
        break;
    case CutCol::Count:
        if (p.count)
            return made(counts_, qint64(*p.count), p, col);
        break;
    case CutCol::BarLength:
        if (p.barLength)
            return made(barLengths_, p.barLength->raw(), p, col);
        break;
    case CutCol::CutOrder:
        if (p.cutOrder > 0)
            return made(numbers_, qint64(p.cutOrder), p, col);
        break;
    case CutCol::ItemNo:
        if (p.itemNo > 0)
            return made(numbers_, qint64(p.itemNo), p, col);
        break;
    case CutCol::AlNo:
        if (!p.glass && p.alNo)
            return made(numbers_, *p.alNo, p, col);
        break;
    default: break;
    }
    return CutPieceText(p, col);
}

void WriteCutPiece(GridModel &g, int row, const CutPiece &p, CutTexts &texts)
{
    for (int c = CutCol::No; c < CutCol::Columns; ++c)
        put(g, row, c, texts.text(p, c));
}

bool Cut_Report(Engine &e, GridModel &g, int &listRow, const CutProgress &progress)
{
    CutMemo memo;
    memo.unit = CutLengthUnit(e.cfg.LengthUnitLabel);
    std::vector<CutPiece> pieces;
    const bool ok = cutReport(e, pieces, progress, memo);
    const int last = listRow + int(pieces.size());
    if ((!pieces.empty() && g.rows() <= last) || (!ok && last >= 1))
        g.setRows(last + 1);
    CutTexts texts;
    for (CutPiece &p : pieces) {
        p.no = ++listRow;
        WriteCutPiece(g, listRow, p, texts);
    }
    return ok;
}

namespace {

bool cutReport(Engine &e, std::vector<CutPiece> &out, const CutProgress &progress, CutMemo &memo)
{
    // The item's work where it lies (kept from an earlier run, or just calculated); the row is
    // the one being run, which a kept item's own may not be.
    const WorkState &s = e.itemWork();
    const ItemInput &input = e.item();
    const int item = e.s.CurrentRow;
    // The fixed calculators leave no line lists: such items give no rows.
    const int lines = int(s.LineLength.size()) - 1;
    if (lines < 1 || s.LineClass.size() < s.LineLength.size())
        return true;
    // At most one piece a line: room for the item's pieces at once, growing as the list doubles.
    if (out.capacity() < out.size() + size_t(lines))
        out.reserve(std::max(2 * out.capacity(), out.size() + size_t(lines)));
    try {
        const double qty = input.quantity.required();
        int glassIndex = 0;
        int cutOrder = 0;
        const QString *itemGlassCode = nullptr;
        for (int i = 1; i <= lines; ++i) {
            if (progress)
                lineProgress(progress, memo, i, lines);
            const QString &kind = at(s.LineClass, i);
            const bool glassLine = isLetter(kind, u'G');
            if (!glassLine && !isLetter(kind, u'A'))
                continue;
            ++cutOrder;
            // The piece is listed before it is filled: one whose listing fails keeps what it got.
            out.emplace_back();
            CutPiece &p = out.back();
            p.itemRow = item;
            p.no = int(out.size());
            // The count the list shows ("#,##0"): the job's pieces rounded half away from zero.
            const qint64 pieces = std::llround(roundHalfAway(qty * at(s.LineCount, i), 0));
            if (glassLine) {
                ++glassIndex;
                // The item's glass is one for all its panes: looked up at its first pane.
                if (!itemGlassCode) {
                    const CatRow &glass = need(e.catalogue.glassPrice(s.GlassTypeId, s.GlassSpecId),
                                               [&] { return QStringLiteral("glsprice ") + s.GlassTypeId + s.GlassSpecId; });
                    auto code = memo.glassCodes.constFind(&glass);
                    if (code == memo.glassCodes.constEnd())
                        code = memo.glassCodes.insert(&glass, glass.textOr(QStringLiteral("gp_id")) %
                                                                  glass.textOr(QStringLiteral("gp_msktype")) % QLatin1String("00"));
                    itemGlassCode = &*code;
                }
                p.code = *itemGlassCode;
                p.design = input.description;
                p.item = at(s.GlassDesc, glassIndex);
                p.paneSize = at(s.GlassSizeText, glassIndex);
                p.angleValue = QStringLiteral("90");
                p.angled = true;
                p.offcut = QStringLiteral("สต๊อก");
                p.count = pieces;
                p.sheetSize = at(s.GlassSheetText, glassIndex);
                p.glass = true;
            } else {
                const double alNo = textNumber(at(s.LineMaterialNo, i));
                auto met = memo.byNo.find(alNo);
                if (met == memo.byNo.end()) {
                    const CatRow &row = need(e.catalogue.profileByNo(alNo), [&] { return QStringLiteral("aluinfo ") + at(s.LineMaterialNo, i); });
                    met = memo.byNo.emplace(alNo, std::pair{&row, &memo.profiles[&row]}).first;
                }
                const CatRow &profile = *met->second.first;
                CutMemo::Profile &known = *met->second.second;
                p.code = kept(known.code, [&] { return profile.textOr(QStringLiteral("al_code")); });
                // The line's own colour and thickness (colour id + thickness id).
                const QString &spec = at(s.LineSpecs, i);
                const QStringView colour = QStringView(spec).left(2), thickId = QStringView(spec).mid(2, 2);
                const QString *thickName = nullptr;
                if (thickId != u"99") {
                    auto name = std::find_if(memo.thicknessNames.begin(), memo.thicknessNames.end(),
                                             [&](const auto &n) { return n.first == thickId; });
                    if (name == memo.thicknessNames.end()) {
                        const QString id = thickId.toString();
                        memo.thicknessNames.emplace_back(
                            id, need(e.catalogue.thickness(id), [&] { return QStringLiteral("aluthick ") + id; })
                                    .text(QStringLiteral("at_desc")));
                        name = memo.thicknessNames.end() - 1;
                    }
                    thickName = &name->second;
                }
                const Fixed lineLength = at(s.LineLength, i);
                p.design = input.userCode;
                p.item = itemText(known, kept(known.desc, [&] { return profile.text(QStringLiteral("al_desc")); }), thickName);
                p.length = lineLength;
                p.lengthUnit = memo.unit;
                p.angleValue = at(s.LineCutAngle, i);
                p.angled = true;
                {
                    const QString &field = kept(known.field, [&] { return profile.text(QStringLiteral("al_field")); });
                    // The allowance is the catalogue's one row: the same for every piece of a run.
                    const double allowance = kept(memo.allowance, [&] {
                        return need(e.catalogue.offcutAllowance(), QStringLiteral("aluplus")).number(QStringLiteral("al_plus"));
                    });
                    auto found = std::find_if(known.offcuts.begin(), known.offcuts.end(),
                                              [&](const CutMemo::Offcuts &o) { return o.thick == thickId && o.colour == colour; });
                    if (found == known.offcuts.end()) {
                        const QString thick = thickId.toString(), colourId = colour.toString();
                        known.offcuts.push_back({thick, colourId, e.catalogue.offcuts(field, thick, colourId), {}});
                        found = known.offcuts.end() - 1;
                    }
                    auto text = found->textByLength.constFind(lineLength.raw());
                    if (text == found->textByLength.constEnd())
                        text = found->textByLength.insert(lineLength.raw(), offcutText(found->rows, allowance, e.cfg, lineLength));
                    p.offcut = *text;
                }
                p.count = pieces;
                p.barLength = kept(known.barLength, [&] { return Fixed::fromDouble(profile.number(QStringLiteral("al_uncl")) * 10); });
                p.spec = spec;
                p.alNo = kept(known.alNo, [&] { return qint64(std::llround(profile.number(QStringLiteral("al_no")))); });
            }
            p.desc = at(s.LineDesc, i);
            p.cutOrder = cutOrder;
            p.itemNo = input.number;
        }
    } catch (const QvError &err) {
        // The pieces listed stay, the one being listed with what it got.
        ShowError(err.number());
        e.CalcErrorShown = true;
        return false;
    }
    return true;
}

}  // namespace

CuttingListRecord RunCuttingRecords(Engine &engine, const CutProgress &progress, const EarlierPieces &earlier)
{
    CuttingListRecord list;
    CutMemo memo;
    memo.unit = CutLengthUnit(engine.cfg.LengthUnitLabel);
    engine.CalcMode = RunMode::Cutting;
    engine.CalcErrorShown = false;
    try {
        if (!engine.catalogue.loaded())
            engine.catalogue.load();
    } catch (const QvError &) {
        // Reported by the first item.
    }
    const int rows = int(engine.items.size());
    int listedItems = 0;
    for (int row = 1; row < rows; ++row) {
        if (!engine.holdsItem(row) || engine.itemCodeAt(row).startsWith(QLatin1String("ext")))
            continue;
        // Room for the whole list once the first item shows how many pieces an item gives, so
        // that thousands of pieces are not moved each time the list doubles.
        if (listedItems++ == 1 && !list.pieces.empty())
            list.pieces.reserve(list.pieces.size() * size_t(rows - row + 1) * 5 / 4);
        // The list only reads the item's work: an item an earlier run calculated lends it.
        const Engine::LendTaken lend(engine);
        engine.s.CurrentRow = row;
        engine.resetItemWork();
        if (!engine.Extract_Code()) {
            list.ok = false;
            continue;
        }
        if (const std::span<const CutPiece> again = earlier ? earlier(row, engine) : std::span<const CutPiece>(); !again.empty()) {
            const size_t first = list.pieces.size();
            list.pieces.insert(list.pieces.end(), again.begin(), again.end());
            for (size_t k = first; k < list.pieces.size(); ++k) {
                list.pieces[k].itemRow = row;
                list.pieces[k].no = int(k + 1);
            }
            // The window's progress goes over the item's lines as a listing of them would.
            const int lines = int(engine.itemWork().LineLength.size()) - 1;
            for (int i = 1; progress && i <= lines; ++i)
                lineProgress(progress, memo, i, lines);
            continue;
        }
        if (!cutReport(engine, list.pieces, progress, memo))
            list.ok = false;
    }
    engine.CalcMode = RunMode::None;
    xResetVarNewFile(engine.catalogue, engine.materials);
    return list;
}

}  // namespace qv::engine
