/*
 * Loads the pricing defaults of designs into a grid, turns cell edits into entries of a change
 * list and stores that list. FillMakerGrid notes the version each design was read at,
 * RecordMakerEdit adds a change under the design id in column 0, and SaveMakerEdits claims those
 * designs at the noted versions before writing. The grid's column numbers tie the steps together,
 * since they choose the database column as well as the way a value is read and compared.
 */
#include "designs/MakerDefaults.h"

#include <cmath>
#include <map>
#include <QRegularExpression>
#include "base/ClaimedPress.h"
#include "base/ListRows.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/NamedMessage.h"
#include "base/NumberKind.h"
#include "base/Numeric.h"
#include "designs/LikePrefix.h"
#include "engine/PieceRecord.h"

namespace qv::designs {

namespace {
// The amount a cell showed before an edit, as the window compares it: four decimals, empty or
// unreadable text as 0.
qint64 amount4(const QString &text)
{
    // Comparing raw fixed-point integers keeps rounding noise of doubles from counting as an edit.
    const auto v = parseRequiredNumber(text);
    return v ? Fixed::fromDouble(*v).raw() : 0;
}

QString columnName(int col)
{
    // From 3 up the grid column and the maker column share their number, so 5 gives mk_5. Callers
    // keep col within 1 to 7.
    if (col == 1) return QStringLiteral("mk_jobcode");
    if (col == 2) return QStringLiteral("mk_name");
    return QStringLiteral("mk_") + QString::number(col);
}

bool tableExists(const QString &db, const QString &table)
{
    // The schema and table names are bound as plain values here, so a name that matches nothing
    // simply counts 0.
    return Db::scalar(db, QStringLiteral("select count(*) from information_schema.tables where table_schema=? and table_name=?"),
                      {db, table}).toInt() > 0;
}
}  // namespace

void LayoutMakerGrid(GridModel &grid)
{
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignVCenter;
    LayoutGrid(grid, {{QString(), 0},
                      {QStringLiteral("รหัสแบบ"), 2300},
                      {QStringLiteral("ชื่อแบบงาน"), 5000},
                      {QStringLiteral("ค่าแรงผลิต(ตรม.)"), 1500, centre},
                      {QStringLiteral("ค่าแรงติดตั้ง(ตรม.)"), 1500, centre},
                      {QStringLiteral("วัสดุสิ้นเปลือง(%)"), 1500, centre},
                      {QStringLiteral("ค่าดำเนินการ(%)"), 1500, centre},
                      {QStringLiteral("กำไร(%)"), 1500, centre}});
}

void FillMakerGrid(GridModel &grid, const QString &db, const QString &prefix, ReadVersions *versions,
                   const QStringList &editedKeys)
{
    Recordset rs;
    // The left join keeps a maker row that has no jobitem row. LikePrefix escapes wildcards in the
    // key, so the prefix a_1 finds ids beginning with exactly a_1, not ab1.
    OpenRecordset(db, rs,
                  QStringLiteral("select mk_cod,mk_jobcode,mk_name,mk_3,mk_4,mk_5,mk_6,mk_7,ji_version from maker "
                                 "left join jobitem on ji_jobid=mk_cod where mk_cod like ? order by mk_id"),
                  {LikePrefix(prefix)});
    // The rows must exist before the loop sets their text. Data starts at row 1, as row 0 is the
    // heading.
    SetListRows(grid, int(rs.recordCount()));
    QHash<QString, qint64> read;
    for (int r = 1; !rs.eof(); ++r, rs.moveNext()) {
        // Null means the design has no jobitem row. It is left out of the map rather than noted as
        // version 0, which a later save would compare against.
        if (!rs.isNull(QStringLiteral("ji_version")))
            read.insert(rs.textOr(QStringLiteral("mk_cod")), rs.integer(QStringLiteral("ji_version")));
        grid.setText(r, 0, rs.textOr(QStringLiteral("mk_cod")));
        grid.setText(r, 1, rs.textOr(QStringLiteral("mk_jobcode")));
        grid.setText(r, 2, rs.textOr(QStringLiteral("mk_name")));
        for (int c = 3; c <= 7; ++c) grid.setText(r, c, formatMoney(rs.numberOr(columnName(c))));
    }
    // Edited designs are passed along because their pending edits were made against the first
    // read; taking the newer version would hide a save made elsewhere in between.
    if (versions)
        versions->note(read, editedKeys);
    ShadeGridRows(grid, 196, 217, 151);
}

int MakerRowCount(const QString &db) { return Db::scalar(db, QStringLiteral("select count(*) from maker")).toInt(); }

std::vector<MakerChoice> MakerGroups(const QString &db)
{
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select ig_key,ig_desc from imggroup order by ig_no"));
    std::vector<MakerChoice> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.textOr(QStringLiteral("ig_key")), rs.textOr(QStringLiteral("ig_desc"))});
    return out;
}

// groupKey is the key of a choice from MakerGroups.
std::vector<MakerChoice> MakerWorkTypes(const QString &db, const QString &groupKey)
{
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select im_key,im_desc from images where im_group=? order by im_no"), {groupKey});
    std::vector<MakerChoice> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.textOr(QStringLiteral("im_key")), rs.textOr(QStringLiteral("im_desc"))});
    return out;
}

QString MakerColumnKind(int col)
{
    // Columns 3 to 7 must each have a kind that parses, because RecordMakerEdit dereferences the
    // parsed declaration unchecked.
    switch (col) {
    case 3:
    case 4: return QStringLiteral("money");
    case 5:
    case 6: return QStringLiteral("percent");
    case 7: return QStringLiteral("percent:0-999.99");
    default: return QString();
    }
}

bool RecordMakerEdit(ChangeList &changes, const GridModel &grid, int row, int col, const QString &before)
{
    const QString id = grid.text(row, 0);
    const QString after = grid.text(row, col);
    // A row without an id, such as the blank one of an empty list, has no design to record
    // against. Column 0 is the key itself and is never edited.
    if (id.isEmpty() || col < 1 || col > 7) return false;
    if (col >= 3) {
        // Read by the column's kind (its range fits mk_3 ... mk_7, decimal(14,4)): refused on its
        // cell, not by the server at the save, and stored exactly as read.
        const double v = ReadTypedOrThrow(*ParseNumberDeclaration(MakerColumnKind(col)), after,
                                          CellName(grid, row, col, 1)).value;
        // Typing 0 into an empty cell compares 0 with 0 and records nothing; 12.5 changed to 12.50
        // is no edit either.
        if (Fixed::fromDouble(v).raw() == amount4(before)) return false;
        changes.record(id, columnName(col), v);
        return true;
    }
    // Checked before the comparison. Piece records are split at these separators and carry the
    // design code as a field, so one inside a code would shift the fields after it.
    if (!engine::isStorableFieldText(after)) throw QvError(err::InvalidValue, QStringLiteral("separator in a code or name"));
    if (after == before) return false;
    changes.record(id, columnName(col), after);
    return true;
}

int SaveMakerEdits(const QString &db, ChangeList &changes, ReadVersions &read, const QString &login, ClaimedPress &press)
{
    // The key becomes part of a table name, which cannot be bound as a value, so only three
    // letters or digits pass. The id sl2s0101 gives sl2 and the table jobsl2.
    static const QRegularExpression groupKey(QStringLiteral("^[A-Za-z0-9]{3}$"));
    return PressClaimedRows(press, db, StoreKind::MakerDefaults, read, login, [&]() -> std::optional<ClaimedRows> {
        if (changes.isEmpty())
            return std::nullopt;
        // A design saved at another desk (here or in the design editor) since this window read it
        // is not written over.
        ClaimedRows edited{QStringLiteral("jobitem")};
        // Only a design with a noted version can be compared with the stored one, so only those
        // keys are claimed.
        for (const QString &key : EditedKeys(changes))
            if (read.has(key))
                edited.keys << key;
        edited.content = EditsContent(changes);
        // The edits are captured by copy, so the write works on the list as it stood when its
        // content was taken above. db is captured by reference and must outlive the write.
        edited.write = [&db, changes] {
            int statements = 0;
            // The designs' own rows follow a name or code typed here, each table in one statement.
            std::vector<ChangeList::Entry> designCells;
            QVariantList renamed;
            // Cells are gathered by table because one save can hold designs of several groups,
            // each with its own table.
            std::map<QString, std::vector<ChangeList::Entry>> groupCells;  // by the group's table
            for (const ChangeList::Entry &e : changes.entries()) {
                if (e.column == QLatin1String("mk_name")) {
                    designCells.push_back({e.key, QStringLiteral("ji_name"), e.value});
                } else if (e.column == QLatin1String("mk_jobcode")) {
                    designCells.push_back({e.key, QStringLiteral("ji_jobcode"), e.value});
                    renamed << e.key;
                    // The group's design-parameter table, named from a checked three-character key.
                    if (const QString key = e.key.left(3); groupKey.match(key).hasMatch())
                        groupCells[QStringLiteral("job") + key].push_back({e.key, QStringLiteral("jp_jobcode"), e.value});
                }
            }
            const auto write = [&](const std::vector<ChangeList::Batch> &batches) {
                for (const ChangeList::Batch &b : batches) {
                    Db::execute(db, b.sql, b.binds);
                    statements += b.cells;
                }
            };
            write(changes.batches(QStringLiteral("maker"), QStringLiteral("mk_cod")));
            // A design of no stored origin keeps the one its code gives it (DesignOrigin) before
            // the rename, so the group's saves still know it for theirs.
            if (!renamed.isEmpty())
                Db::execute(db,
                            QStringLiteral("update jobitem set ji_origin=concat('~',ji_jobcode) where ji_jobid in (%1) and ji_origin=''")
                                .arg(Db::placeholders(renamed.size())),
                            renamed);
            // This overwrites ji_jobcode, so the origin must have been copied by now: a design
            // renamed from CW-1 to CW-2 keeps ~CW-1 as its origin.
            write(RowUpdates(QStringLiteral("jobitem"), QStringLiteral("ji_jobid"), designCells));
            // Not every group has such a table. An update of a missing one would fail and undo the
            // whole save, so it is passed over.
            for (const auto &[table, cells] : groupCells)
                if (tableExists(db, table))
                    write(RowUpdates(table, QStringLiteral("jp_id"), cells));
            return statements;
        };
        // The list is not emptied at this point, so edits whose write fails can be saved again.
        edited.saved = ForgetWrittenEdits(changes);
        return edited;
    });
}

}  // namespace qv::designs
