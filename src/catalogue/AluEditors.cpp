#include "catalogue/AluEditors.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/Database.h"
#include "base/Repeatable.h"
#include "base/Errors.h"
#include "base/NumberKind.h"
#include "base/NextKey.h"
#include "base/Numeric.h"
#include "catalogue/AluPrices.h"
#include "catalogue/CatalogueKeys.h"
#include "catalogue/CatalogueNames.h"
#include "base/LaterBoxes.h"
#include "base/Prompt.h"
#include "base/Statements.h"
#include "base/WriteToken.h"
#include "catalogue/SharedRecords.h"
#include "catalogue/SqlText.h"

namespace qv::catalogue {

namespace {
QString labelOf(const QString &code, const QStringList &labels)
{
    for (const QString &l : labels)
        if (!code.isEmpty() && l.startsWith(code + QLatin1Char('-')))
            return l;
    return code;
}

}  // namespace

// Made once: a list of a group labels every one of its rows.
QStringList PosItems()
{
    static const QStringList items{QStringLiteral("0-ไม่ใช่"), QStringLiteral("1-ใช่")};
    return items;
}
QStringList BothItems()
{
    static const QStringList items{QStringLiteral("0-ใช้เฉพาะส่วน"), QStringLiteral("1-ใช้แนวตั้งและแนวนอน")};
    return items;
}
QStringList IncVatItems()
{
    static const QStringList items{QStringLiteral("I-สินค้ารวมภาษีมูลค่าเพิ่ม"), QStringLiteral("E-สินค้าไม่รวมภาษีมูลค่าเพิ่ม"),
                                   QStringLiteral("N-สินค้าปลอดภาษี")};
    return items;
}
QString PosLabel(const QString &code) { return labelOf(code, PosItems()); }
QString BothLabel(const QString &code)
{
    return code == QLatin1String("1") ? QStringLiteral("1-ใช้แนวตั้ง+แนวนอน") : labelOf(code, BothItems());
}
QString IncVatLabel(const QString &code) { return labelOf(code, IncVatItems()); }

namespace {
// A text column's cell as Recordset::textOr reads it: NULL as the empty text.
QString textOf(const QVariant &cell) { return cell.isNull() ? QString() : cell.toString(); }
}  // namespace

std::vector<ProfileRow> BulkProfileRows(const QString &db, qint64 group)
{
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select al_field,al_code,al_pos,al_desc,al_both,al_usegroup,al_uncl,al_unit,al_incvat,al_version "
                                 "from aluinfo where al_group=? order by al_code,al_no"),
                  {group});
    std::vector<ProfileRow> out;
    out.reserve(size_t(rs.recordCount()));
    // The columns by their place in the select above, each row's cells read where they lie.
    for (; !rs.eof(); rs.moveNext()) {
        const QVariantList &cells = rs.rows()[size_t(rs.position())];
        ProfileRow &r = out.emplace_back();
        r.field = textOf(cells[0]);
        r.code = textOf(cells[1]);
        r.pos = textOf(cells[2]);
        r.desc = textOf(cells[3]);
        r.both = textOf(cells[4]);
        r.useGroup = textOf(cells[5]);
        r.length = rs.number(QStringLiteral("al_uncl"));
        r.unit = textOf(cells[7]);
        r.incVat = textOf(cells[8]);
        r.version = cells[9].toLongLong();
        r.group = group;
    }
    return out;
}

namespace {
// A bar length in centimetres: above 0 and within the length kind's range.
double barLength(const ChangeList::Entry &e)
{
    const double cm = e.number();
    if (!(cm > 0) || cm > 99999.99)
        throw QvError(err::InvalidValue, e.column);
    return cm;
}
}  // namespace

void CheckBulkCell(const QString &column, const QVariant &value)
{
    if (column == QLatin1String("al_code") && value.toString().size() > 15)
        throw QvError(err::InvalidValue, QStringLiteral("code beyond 15 characters"));
    if (column == QLatin1String("al_uncl"))
        barLength({QString(), column, value});
}

std::vector<Statement> BulkProfileStatements(const ChangeList &edits)
{
    static const QStringList texts = {QStringLiteral("al_code"), QStringLiteral("al_desc"), QStringLiteral("al_usegroup")};
    static const QStringList flags = {QStringLiteral("al_pos"), QStringLiteral("al_both"), QStringLiteral("al_incvat")};
    const QString info = QStringLiteral("aluinfo");
    std::vector<CellUpdate> cells;
    cells.reserve(size_t(edits.entries().size()));
    for (const ChangeList::Entry &e : edits.entries()) {
        CheckBulkCell(e.column, e.value);
        const QString text = e.value.toString();
        if (texts.contains(e.column)) {
            cells.push_back({info, e.column, e.key, sqlText(text)});
            if (e.column == QLatin1String("al_code"))
                cells.push_back({QStringLiteral("alustockm"), e.column, e.key, sqlText(text)});
        } else if (flags.contains(e.column)) {
            cells.push_back({info, e.column, e.key, sqlText(text.left(1))});
        } else if (e.column == QLatin1String("al_uncl")) {
            cells.push_back({info, e.column, e.key, barLength(e)});
        } else {
            throw QvError(err::InvalidValue, e.column);
        }
    }
    return UpdateStatements(QStringLiteral("al_field"), cells);
}

QString SystemLabel(const QString &code)
{
    if (code == QLatin1String("0"))
        return QStringLiteral("ระบบทั่วไป");
    if (code == QLatin1String("1"))
        return QStringLiteral("ระบบ System");
    return code;
}

std::vector<Statement> GroupNameStatements(const ChangeList &edits)
{
    std::vector<CellUpdate> cells;
    cells.reserve(size_t(edits.entries().size()));
    for (const ChangeList::Entry &e : edits.entries()) {
        if (e.column != QLatin1String("ag_desc") && e.column != QLatin1String("ag_system"))
            throw QvError(err::InvalidValue, e.column);
        cells.push_back({QStringLiteral("alugroup"), e.column, QString::number(e.key.toLongLong()), sqlText(e.value.toString())});
    }
    // A group stored without an origin is known by its name: renamed, it keeps the identity it was
    // matched by, so a rename that reached some companies only never makes their copies another
    // group than those it did not reach. The origin is set by the write of the group itself, from
    // the name the row holds before it (the joined rows are read before any is updated), not by a
    // second write of every row: a group whose name stays keeps the same identity either way.
    static const QString join = QStringLiteral(") v straight_join alugroup on ");
    static const QString origin =
        QStringLiteral("alugroup.ag_origin=if(alugroup.ag_origin='',concat('~',alugroup.ag_desc),alugroup.ag_origin),");
    std::vector<Statement> out = UpdateStatements(QStringLiteral("ag_no"), cells);
    for (Statement &st : out) {
        const qsizetype on = st.sql.indexOf(join);
        const qsizetype set = on < 0 ? -1 : st.sql.indexOf(QLatin1String(" set "), on + join.size());
        if (set < 0)
            throw QvError(err::InvalidValue, QStringLiteral("group names: no joined update"));
        st.sql.insert(set + 5, origin);
    }
    return out;
}

std::vector<WeightColumn> WeightColumns(const QString &db, const QString &colourId, const QString &agSystem)
{
    std::vector<WeightColumn> out;
    for (const ThicknessChoice &t : OfferedThicknessesOfSystem(db, colourId, agSystem))
        out.push_back({t.id, t.desc, names::weightColumn(t.id)});
    return out;
}

std::vector<WeightRow> SearchWeights(const QString &db, qint64 group, const std::vector<WeightColumn> &columns)
{
    QString sql = QStringLiteral("select al_field,al_code,al_desc,al_uncl,al_type");
    for (const WeightColumn &c : columns)
        sql += QLatin1Char(',') + names::weightColumn(c.thicknessId);
    sql += QStringLiteral(",al_version");
    sql += QStringLiteral(" from aluinfo where al_group=? order by al_no");
    Recordset rs;
    OpenRecordset(db, rs, sql, {group});
    std::vector<WeightRow> out;
    out.reserve(size_t(rs.recordCount()));
    // The columns by their place in the select above, each row's cells read where they lie.
    for (; !rs.eof(); rs.moveNext()) {
        const QVariantList &cells = rs.rows()[size_t(rs.position())];
        WeightRow &r = out.emplace_back();
        r.field = textOf(cells[0]);
        r.code = textOf(cells[1]);
        r.desc = textOf(cells[2]);
        r.length = rs.numberOr(QStringLiteral("al_uncl"));
        r.type = textOf(cells[4]);
        r.weights.reserve(columns.size());
        for (int i = 0; i < int(columns.size()); ++i) {
            const QVariant &weight = cells[5 + i];
            r.weights.push_back(weight.isNull() ? 0.0 : weight.toDouble());
        }
        r.version = cells[5 + int(columns.size())].toLongLong();
    }
    return out;
}

std::vector<Statement> WeightStatements(const ChangeList &edits)
{
    // Every cell is of the one table: its records' update is made straight from the cells.
    std::vector<ChangeList::Entry> cells;
    cells.reserve(edits.entries().size());
    // A save edits one thickness's column of 10,000 records: its name is checked once.
    const QString *checked = nullptr;
    double limit = 0;
    for (const ChangeList::Entry &e : edits.entries()) {
        if (!checked || e.column != *checked) {
            if (!e.column.startsWith(QLatin1String("wxx")))
                throw QvError(err::InvalidValue, e.column);
            checked = &e.column;
            limit = WideColumnLimit(e.column);
        }
        const double v = e.number();
        if (!WideValueWithin(limit, v))
            throw QvError(err::InvalidValue, e.column);
        cells.push_back({e.key, e.column, v});
    }
    return UpdateStatements(QStringLiteral("aluinfo"), QStringLiteral("al_field"), cells);
}

double BarAmount(double perKilogram, double weight, double lengthCm)
{
    const Fixed held = Fixed::fromDouble(perKilogram * weight * (lengthCm / 100.0));
    return roundHalfEven(held.toDouble(), 0);
}

WeightPriceCells PriceCellsFromWeights(const QString &db, const QString &colourId, const std::vector<WeightColumn> &columns,
                                       const std::vector<WeightRow> &rows)
{
    names::colourId(colourId);
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select ac_solid,ac_sodin,ac_hollow,ac_holwin from alucolor where ac_id=?"),
                  {colourId});
    if (rs.eof())
        throw QvError(err::NoCurrentRow, colourId);
    const double solid = rs.numberOr(QStringLiteral("ac_solid")), sodin = rs.numberOr(QStringLiteral("ac_sodin"));
    const double hollow = rs.numberOr(QStringLiteral("ac_hollow")), holwin = rs.numberOr(QStringLiteral("ac_holwin"));
    rs.close();

    WeightPriceCells out;
    out.cells.reserve(rows.size());
    out.content << colourId;
    for (const WeightRow &r : rows) {
        const bool isSolid = r.type == QLatin1String("S");
        if (!isSolid && r.type != QLatin1String("H")) {
            ++out.result.skippedRows;
            continue;
        }
        for (int i = 0; i < int(columns.size()) && i < int(r.weights.size()); ++i) {
            if (!(r.weights[i] > 0))
                continue;
            const QString priceCol = names::priceColumn(colourId, columns[i].thicknessId);
            const QString costCol = names::costColumn(colourId, columns[i].thicknessId);
            const double price = BarAmount(isSolid ? solid : hollow, r.weights[i], r.length);
            const double cost = BarAmount(isSolid ? sodin : holwin, r.weights[i], r.length);
            if (!WideValueFits(priceCol, price) || !WideValueFits(costCol, cost))
                throw QvError(err::InvalidValue, r.field + QLatin1Char(' ') + priceCol);
            out.cells.push_back({QStringLiteral("aluinfo"), priceCol, r.field, price});
            out.cells.push_back({QStringLiteral("alucost"), costCol, r.field, cost});
            out.content << r.field << priceCol << price << cost;
            ++out.result.cells;
            if (!out.readAt.contains(r.field)) {
                out.priced << r.field;
                out.readAt.insert(r.field, r.version);
            }
        }
    }
    return out;
}

PriceRunResult PriceRunFromWeights(const QString &db, const QString &colourId, const std::vector<WeightColumn> &columns,
                                   const std::vector<WeightRow> &rows, const QString &login, ClaimedPress &press)
{
    WeightPriceCells run = PriceCellsFromWeights(db, colourId, columns, rows);
    // A profile saved at another desk since the rows were read is not written over; one this run's
    // press stored before its answer was lost is the run's own, at the version its write left.
    ReadVersions read;
    read.note(run.readAt);
    PressClaimedRows(press, db, StoreKind::WeightPriceRun, read, login, [&]() -> std::optional<ClaimedRows> {
        std::vector<Statement> statements = UpdateStatements(QStringLiteral("al_field"), run.cells);
        if (statements.empty())
            return std::nullopt;
        return ClaimedRows{QStringLiteral("aluinfo"), run.priced, run.content,
                           [&db, statements = std::move(statements)] { return int(ExecuteAll(db, statements).size()); }, {}};
    });
    PriceRunResult result = run.result;
    for (const QString &field : run.priced)
        if (read.has(field)) result.versions.insert(field, read.of(field));
    return result;
}

void RenameColour(const QString &db, const QString &colourId, const QString &name, ReadVersions &read, const QString &login,
                  ClaimedPress &press)
{
    if (name.isEmpty())
        throw QvError(err::Subscript, QStringLiteral("empty colour name"));
    names::colourId(colourId);
    // The press keeps, until it is learned, what to forget of the edits it wrote: the rename's
    // edit list must outlive this call (a press met by message 138 is learned as the window closes
    // or pressed again later), and nothing else reads it.
    static thread_local ChangeList rename;
    rename = ChangeList();
    rename.record(colourId, QStringLiteral("ac_desc"), name);
    SaveVersionedEdits(press, db, QStringLiteral("alucolor"), rename, read, login, StoreKind::ColourEdits);
}

void SaveKilogramPrices(const QString &db, ChangeList &edits, ReadVersions &read, const QString &login, ClaimedPress &press)
{
    static const QStringList columns = {QStringLiteral("ac_sodin"), QStringLiteral("ac_solid"), QStringLiteral("ac_holwin"),
                                        QStringLiteral("ac_hollow")};
    for (const ChangeList::Entry &e : edits.entries()) {
        const double v = e.number();
        if (!columns.contains(e.column) || v < 0 || v > 9999999999.99)
            throw QvError(err::InvalidValue, e.column);
    }
    // One statement for every colour's prices, each colour at the version the list read.
    SaveVersionedEdits(press, db, QStringLiteral("alucolor"), edits, read, login, StoreKind::ColourEdits);
}

QString GlassTagOfEntry(const QString &entryText)
{
    const QString code = entryText.right(6).left(2).trimmed();
    if (code.size() == 1)
        return QLatin1Char('.') + code + QLatin1Char('X');
    if (code.size() == 2)
        return QLatin1Char('.') + code;
    return QString();
}

double CheckNewProfileEntry(const QString &code, const QString &desc, const QString &lengthText, int lengthMultiplier)
{
    if (desc.isEmpty())
        throw QvError(104, QStringLiteral("description"));
    if (lengthMultiplier < 1)
        throw QvError(err::InvalidValue, QStringLiteral("multiplier"));
    const TypedValue v = ReadTypedOrThrow(*ParseNumberDeclaration(QStringLiteral("length"), lengthMultiplier), lengthText,
                                          QStringLiteral("ความยาว"));
    if (std::trunc(double(v.exact.units) / std::pow(10.0, v.exact.scale)) == 0)
        throw QvError(104, QStringLiteral("length"));
    if (code.size() > 15)
        throw QvError(err::InvalidValue, QStringLiteral("code beyond 15 characters"));
    return v.value;
}

namespace {

ReplayResult saveProfilesOnce(const QStringList &targets, std::vector<ProfileRow> &rows,
                              const QMap<QString, ProfilePictures> &storedPictures, const ReplayOptions &options,
                              qint64 &firstNumber, GroupPress &ledger)
{
    // Keys and numbers are drawn over the whole group under its lock: a profile's key names that
    // profile in every company, whichever company's desk made it.
    QStringList draws;
    std::optional<GroupDraw> drawing;
    try {
        drawing.emplace(targets, options.drawOver, ReadProfileDraw);
        drawing->refuseHeldCodes({.table = QStringLiteral("aluinfo"), .keyColumn = QStringLiteral("al_field"),
                                  .codeColumn = QStringLiteral("al_code"), .rows = [&rows] {
                                      std::vector<std::pair<QString, QString>> codes;
                                      for (const ProfileRow &r : rows) codes.emplace_back(r.field, r.code);
                                      return codes;
                                  }});
        if (!rows.empty())
            drawing->begin();
        draws = drawing->draws();
        if (firstNumber <= 0 && !rows.empty()) {
            // Numbers are never given twice: they run on from the largest in every company.
            const qint64 number = DrawKeys(draws, ProfileNumberColumn(), ProfileNumberRange(), 0, int(rows.size())).front();
            const QStringList keys = DrawProfileKeys(draws, int(rows.size()));
            firstNumber = number;
            for (size_t i = 0; i < rows.size(); ++i)
                rows[i].field = keys[qsizetype(i)];
        }
        qint64 n = firstNumber;
        QMap<QString, QByteArray> pressed;
        for (ProfileRow &r : rows) {
            r.no = n++;
            ValidateProfile(r);
            pressed.insert(r.field, (StoreContent() << r.pos << r.group << r.image << r.bgImage << r.both << r.desc << r.length
                                                    << r.unit << r.useGroup << r.useGlass << r.code << r.incVat << r.type)
                                        .digest());
        }
        ledger.pressing(pressed);
    } catch (const QvError &e) {
        ShowError(e);
        return ReplayResult::Cancelled;
    }

    // A target where this save stored a row (an earlier, cancelled run of it) has it already: the
    // row is passed over there, never inserted twice. Whether a row is ours is the ledger's answer,
    // never the key's: another desk may have stored its own profile under the key meanwhile. Then
    // the save's keys and numbers are drawn again, under lock inside the transaction, while it has
    // stored none of its rows anywhere; else the key is refused (132).
    // Held by another record anywhere in the group (another desk drew it while a box of this save
    // was up) counts as taken: one locking read per company for every row.
    const auto takenByOther = [&rows, &ledger, draws](const QString &db) -> const ProfileRow * {
        QStringList keys;
        QVariantList numbers;
        std::vector<const ProfileRow *> fresh;
        for (const ProfileRow &r : rows)
            if (!ledger.holds(db, r.field)) {
                fresh.push_back(&r);
                keys << r.field;
                numbers << r.no;
            }
        const std::vector<size_t> taken =
            RowsTakenInGroup(ledger, draws, QStringLiteral("aluinfo"), keys,
                             {{.column = QStringLiteral("al_field"), .values = QVariantList(keys.begin(), keys.end()),
                               .index = QStringLiteral("al_field")},
                              {.column = QStringLiteral("al_no"), .values = numbers, .index = QStringLiteral("PRIMARY")}});
        return taken.empty() ? nullptr : fresh[taken.front()];
    };
    TargetWork work;
    work.check = [&drawing](const QString &db) { drawing->checkCodes(db); };
    work.write = [&rows, &firstNumber, &ledger, targets, draws, storedPictures, takenByOther](const QString &db) {
        for (int round = 0;; ++round) {
            const ProfileRow *taken = takenByOther(db);
            if (!taken)
                break;
            const bool storedSomewhere =
                std::any_of(rows.begin(), rows.end(), [&](const ProfileRow &r) { return ledger.holdsAnywhere(r.field); });
            if (storedSomewhere || round >= 8)
                KeyTaken(QStringLiteral("%1 taken by another record in %2").arg(taken->field, db));
            qint64 above = 0;
            for (const ProfileRow &r : rows)
                above = std::max(above, r.field.toLongLong() + 1);
            KeyColumn keyColumn{.table = QStringLiteral("aluinfo"), .column = QStringLiteral("al_field"), .digitsText = true,
                                .lock = true};
            const std::vector<qint64> keys = DrawKeys(draws, keyColumn, ProfileKeyRange(), above, int(rows.size()));
            firstNumber = DrawKeys(draws, ProfileNumberColumn(), ProfileNumberRange(), rows.back().no + 1, int(rows.size())).front();
            for (size_t i = 0; i < rows.size(); ++i) {
                const QString key = KeyText(keys[i], ProfileKeyRange());
                ledger.redrawn(rows[i].field, key);
                rows[i].field = key;
                rows[i].no = firstNumber + qint64(i);
            }
        }
        std::vector<const ProfileRow *> fresh;
        QStringList origins;
        for (const ProfileRow &r : rows)
            if (!ledger.holds(db, r.field)) {
                fresh.push_back(&r);
                origins << OriginOf(ledger, targets, r.field);
            }
        std::vector<Statement> statements = NewProfileStatements(fresh, origins);
        for (auto it = storedPictures.cbegin(); it != storedPictures.cend(); ++it) {
            if (!it->image.isEmpty())
                statements.push_back({QStringLiteral("update aluinfo set al_image=? where al_field=?"), {it->image, it.key()}});
            if (!it->bgImage.isEmpty())
                statements.push_back({QStringLiteral("update aluinfo set al_bgimg=? where al_field=?"), {it->bgImage, it.key()}});
        }
        if (!statements.empty())
            ExecuteAll(db, statements);
        for (const ProfileRow *r : fresh)
            ledger.wrote(db, r->field);
    };
    const ReplayResult result = RunPressTurns(ledger, targets, work, options);
    if (result == ReplayResult::Completed)
        drawing->tellCompleted();
    return result;
}

}  // namespace

// A Retry is a new press: the rows keep their keys and numbers, and the press says where they are
// stored.
ReplayResult SaveProfiles(const QStringList &targets, std::vector<ProfileRow> &rows,
                          const QMap<QString, ProfilePictures> &storedPictures, const ReplayOptions &options, GroupPress &press)
{
    qint64 firstNumber = press.drawn() ? press.key().toLongLong() : 0;
    const ReplayResult result =
        PressWithBoxesAfter([&] { return saveProfilesOnce(targets, rows, storedPictures, options, firstNumber, press); });
    if (result == ReplayResult::Completed)
        press.done();
    else if (firstNumber > 0)
        press.drew(QString::number(firstNumber));
    return result;
}

}  // namespace qv::catalogue
