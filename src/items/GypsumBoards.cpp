/*
 * Moves boards between partprice and a four-column grid: a hidden key, the description, the size
 * in display units, and a hidden size in centimetres. Listed rows come in with their keys, while a
 * row added here has an empty key until a save fills it in. The caller's listedRows count is the
 * boundary between the two: saving looks only at rows below it and then moves it down. Stored part
 * numbers are built from the hidden size column, so the display unit never reaches the database.
 */
#include "items/GypsumBoards.h"

#include <algorithm>
#include <cmath>
#include "base/ListRows.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/NextKey.h"
#include "base/Numeric.h"
#include "base/Statements.h"
#include "base/WriteToken.h"
#include "catalogue/CatalogueKeys.h"
#include "catalogue/SharedRecords.h"
#include "catalogue/TargetDatabases.h"
#include "designs/LikePrefix.h"

namespace qv::items {

namespace {

Refusal refuse(int message, Focus focus, int index = -1) { return Refusal{message, focus, index}; }

// A size the calculation can read back: the composite calculation takes a sheet's width and
// length as whole centimetres in a 16-bit count, and a board whose whole part is 0 has no size.
bool boardSize(double cm)
{
    return std::isfinite(cm) && cm >= 1 && cm <= kLargestBoardSize;
}

constexpr int kBoardShade[3] = {76, 122, 170};

// Compares the keys as numbers, not as text, so "999" ranks below "1000". An empty list, or keys
// that don't parse, give 0.
qint64 largestOf(const QStringList &keys)
{
    qint64 largest = 0;
    for (const QString &k : keys)
        largest = std::max(largest, k.toLongLong());
    return largest;
}

}  // namespace

// The two characters cut from pt_partno are a fixed count, not the length of the prefix, so the
// size text comes out right only for two-letter prefixes such as "GF".
std::vector<BoardRow> LoadBoards(const QString &db, const QString &prefix)
{
    std::vector<BoardRow> out;
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select pt_field,pt_desc,pt_partno from partprice where pt_partno like ? order by pt_no"),
                  {designs::LikePrefix(prefix)});
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.textOr(QStringLiteral("pt_field")), rs.textOr(QStringLiteral("pt_desc")),
                       rs.textOr(QStringLiteral("pt_partno")).mid(2)});
    return out;
}

void LayoutBoardGrid(GridModel &grid, const BoardUnits &units)
{
    LayoutGrid(grid, {{QString(), 0},
                      {QStringLiteral("รายการ"), 4400},
                      {QStringLiteral("ขนาด กxย (") + units.label + QLatin1Char(')'), 1400, Qt::AlignCenter},
                      {QString(), 0}});
    // Grows the grid but never shrinks it, so laying it out again leaves existing board rows in
    // place.
    if (grid.rows() < 2)
        grid.setRows(2);
}

// Falls back to the stored text unchanged when it isn't two numbers around one "*", so an odd part
// number is still shown. With 10 units to a centimetre, "120.5*240" becomes "1205*2400".
QString ShownBoardSize(const QString &sizeText, const BoardUnits &units)
{
    if (units.perCentimetre <= 1)
        return sizeText;
    const QStringList parts = sizeText.split(QLatin1Char('*'));
    if (parts.size() != 2)
        return sizeText;
    bool okW = false, okL = false;
    const double w = parts[0].toDouble(&okW), l = parts[1].toDouble(&okL);
    if (!okW || !okL)
        return sizeText;
    return formatPlain(w * units.perCentimetre, 4) + QLatin1Char('*') + formatPlain(l * units.perCentimetre, 4);
}

int FillBoardGrid(GridModel &grid, const std::vector<BoardRow> &rows, const BoardUnits &units)
{
    // Cuts the grid back to its header first, so nothing from an earlier, longer list survives the
    // refill.
    grid.setRows(1);
    LayoutBoardGrid(grid, units);
    SetListRows(grid, int(rows.size()));
    int r = 1;
    for (const BoardRow &b : rows) {
        grid.setText(r, 0, b.key);
        grid.setText(r, 1, b.desc);
        grid.setText(r, 2, ShownBoardSize(b.sizeText, units));
        // Kept in centimetres beside the shown size, because the save reads this column and not
        // column 2.
        grid.setText(r, 3, b.sizeText);
        ++r;
    }
    if (!rows.empty())
        ShadeGridRows(grid, kBoardShade[0], kBoardShade[1], kBoardShade[2]);
    return int(rows.size());
}

// Both ends scale with the multiplier: 10 gives "length:10-327670". A multiplier below 1 counts as
// 1.
QString BoardSizeDeclaration(int lengthMultiplier)
{
    const qint64 m = std::max(lengthMultiplier, 1);
    return QStringLiteral("length:%1-%2").arg(m).arg(qint64(kLargestBoardSize) * m);
}

QString BoardSizeText(double width, double length)
{
    return formatPlain(width, 4) + QLatin1Char('*') + formatPlain(length, 4);
}

Refusal CheckBoardDescription(const QString &desc)
{
    return desc.isEmpty() ? refuse(104, Focus::DesignList) : Refusal{};
}

// Checks everything before touching the grid, so a refusal leaves it unchanged. Width and length
// must already be in centimetres; units affects only the text shown.
Refusal AddBoard(GridModel &grid, const QString &desc, double width, double length, int *row, const BoardUnits &units)
{
    if (const Refusal r = CheckBoardDescription(desc))
        return r;
    if (!boardSize(width))
        return refuse(err::InvalidValue, Focus::Input, 0);
    if (!boardSize(length))
        return refuse(err::InvalidValue, Focus::Input, 1);
    int r = 1;
    // An empty description in row 1 means the grid holds just its blank row, which is filled
    // instead of adding one below it. Otherwise the board goes after the last row.
    if (!grid.text(1, 1).isEmpty()) {
        r = grid.rows();
        grid.setRows(r + 1);
    }
    grid.setText(r, 0, QString());
    grid.setText(r, 1, desc);
    const QString stored = BoardSizeText(width, length);
    grid.setText(r, 2, ShownBoardSize(stored, units));
    grid.setText(r, 3, stored);
    ShadeGridRow(grid, r, kBoardShade[0], kBoardShade[1], kBoardShade[2]);
    if (row)
        *row = r;
    return {};
}

// Uses a new token on each call, so a repeated call can't recognise rows stored by an earlier one
// whose answer was lost. Callers that need that must keep a token and use the other overload.
int SaveBoards(const QString &db, GridModel &grid, int &listedRows, const QString &materialType, const QStringList &group)
{
    WriteToken press;
    return SaveBoards(db, grid, listedRows, materialType, group, press);
}

int SaveBoards(const QString &db, GridModel &grid, int &listedRows, const QString &materialType, const QStringList &group,
               WriteToken &token, QStringList *drawnWithout)
{
    std::vector<int> rows;
    StoreContent content;
    content << materialType;
    // Rows without a description are skipped, which keeps the grid's blank row from being stored
    // as a board.
    for (int r = listedRows + 1; r < grid.rows(); ++r)
        if (!grid.text(r, 1).isEmpty()) {
            rows.push_back(r);
            content << grid.text(r, 1) << grid.text(r, 3);
        }
    // Returns before any key is drawn, leaving listedRows and the token as they were.
    if (rows.empty())
        return 0;
    QStringList keys;
    {
        catalogue::GroupDraw drawing({db}, group, catalogue::ReadPartDraw);
        const QStringList &draws = drawing.begin();
        if (drawnWithout)
            *drawnWithout = drawing.passedOver();
        // New rows: a press again after a commit never answered finds them by the window's token,
        // never stores them twice.
        const StoreOutcome stored = RunStore(token, db, StoreKind::GypsumBoards, content, [&] {
            QStringList drawnKeys;
            // The lock keeps another workstation from drawing the same key or number meanwhile.
            // Numbers and codes come from the parts' own lists, so a board never takes a number a
            // design or a stored job still names, and the kept largest moves with it.
            const QStringList fields = catalogue::DrawPartKeys(draws, int(rows.size()), true);
            const std::vector<qint64> numbers = DrawKeys(draws, catalogue::PartNumberColumn(true),
                                                         catalogue::PartNumberRange(), 0, int(rows.size()));
            // Every board in one insert, and the largest key and number noted once: the same
            // statements, sent together, whatever the number of boards.
            QStringList values;
            QVariantList binds;
            const QString row = QLatin1Char('(') + Db::placeholders(18) + QLatin1Char(')');
            // The values follow the insert's column order, 18 to a row to match the placeholders;
            // a column added to one must be added to the other. Type "F" with size "120*240" gives
            // part number "GF120*240", which LoadBoards finds under "GF".
            for (size_t i = 0; i < rows.size(); ++i) {
                const int r = rows[i];
                const QString &field = fields[qsizetype(i)];
                values << row;
                binds << numbers[i] << field << 0 << 0 << 0 << grid.text(r, 1) << QStringLiteral("G") + materialType + grid.text(r, 3)
                      << materialType << QStringLiteral("0") << QByteArray("") << 1 << QStringLiteral("แผ่น") << 1
                      << QStringLiteral("แผ่น") << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0")
                      << catalogue::OriginOf({db}, field);
                drawnKeys << field;
            }
            ExecuteAll(db, {{QStringLiteral("insert into partprice (pt_no,pt_field,pt_group,pt_nocol,pt_rubber,pt_desc,pt_partno,"
                                            "pt_use,pt_untag,pt_image,pt_unit,pt_unct,pt_uncl,pt_unsb,pt_incvat,pt_setgroup,pt_pos,"
                                            "pt_origin) values ") + values.join(QLatin1Char(',')),
                             binds},
                            KeyGivenNote(catalogue::PartKeyColumn(), largestOf(fields)),
                            KeyGivenNote(catalogue::PartNumberColumn(), *std::max_element(numbers.begin(), numbers.end()))});
            // The keys in order, so a press found stored by its token shows them as a save does.
            return StoredRecord{drawnKeys.join(QLatin1Char(',')), drawnKeys.value(drawnKeys.size() - 1)};
        });
        // Keys are taken from the stored record, not from the lambda, since a press recognised by
        // its token returns the keys of its first run.
        keys = stored.record.key.split(QLatin1Char(','));
    }
    // The grid and listedRows change only once the store has returned, so an exception leaves the
    // rows new and ready for another try.
    for (size_t i = 0; i < rows.size(); ++i)
        grid.setText(rows[i], 0, keys.value(qsizetype(i)));
    // The last row stored becomes the new boundary: with 3 listed and rows 4 and 5 saved it
    // becomes 5, and the next save starts at row 6.
    listedRows = rows.back();
    return int(rows.size());
}

}  // namespace qv::items
