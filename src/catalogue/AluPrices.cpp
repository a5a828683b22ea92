/*
 * Reads and stores the aluminium profile data of one database, and the company's unit of length in
 * the account database. A price spec from MakePriceSpec names the discount, price, stock and cost
 * columns that SearchPrices selects; edits to such columns are parsed by ReadPriceCell and written
 * by SavePriceEdits, which sorts them by table through the column name's prefix. Off-cuts, the
 * allowance and the length unit are each saved through RunStore with the press's token, so a
 * repeated press can be recognised. The saves check their input before anything is written. The
 * price, allowance and unit saves also need the versions handed out by the matching read, because
 * those are what they claim.
 */
#include "catalogue/AluPrices.h"

#include <QHash>
#include <QSet>
#include <memory>
#include <cmath>

#include "base/Database.h"
#include "base/Repeatable.h"
#include "base/Errors.h"
#include "base/NumberKind.h"
#include "base/NextKey.h"
#include "base/Numeric.h"
#include "base/PictureHelpers.h"
#include "catalogue/CatalogueNames.h"
#include "catalogue/ProfileTables.h"
#include "catalogue/SqlText.h"
#include "catalogue/TargetDatabases.h"

namespace qv::catalogue {

// Empty parts are dropped before the entries are counted, so a trailing comma does not become the
// last entry. "3,5,12" and "3,5,12," both give 12 for system "1" and 3, 5 for system "0".
QList<int> OfferedThicknessPositions(const QString &acThick, const QString &agSystem)
{
    const QStringList entries = acThick.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QStringList taken;
    if (agSystem == QLatin1String("1")) {
        if (entries.isEmpty())
            throw QvError(err::TypeMismatch, QStringLiteral("no thickness for a System group"));
        taken = {entries.last()};
    } else if (agSystem == QLatin1String("0")) {
        // A general group leaves out the last entry, so a list of one would leave nothing to
        // offer; that is an error here and not an empty result.
        if (entries.size() < 2)
            throw QvError(err::InvalidArgument, QStringLiteral("no general thickness"));
        taken = entries.mid(0, entries.size() - 1);
    }
    QList<int> out;
    // Only the entries taken are parsed. Blanks around a number are accepted, but an entry of
    // blanks alone is not an empty part, so it gets here and throws.
    for (const QString &e : taken) {
        bool ok = false;
        const int p = e.trimmed().toInt(&ok);
        if (!ok || p < 0 || p > 17)
            throw QvError(err::TypeMismatch, e);
        out << p;
    }
    return out;
}

// Runs one query per position, so the result follows the order of ac_thick and not the order of
// aluthick.
std::vector<ThicknessChoice> OfferedThicknessesOfSystem(const QString &db, const QString &colourId, const QString &agSystem)
{
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select ac_thick from alucolor where ac_id=?"), {colourId});
    if (rs.eof())
        throw QvError(err::NoCurrentRow, colourId);
    std::vector<ThicknessChoice> out;
    for (int p : OfferedThicknessPositions(rs.textOr(QStringLiteral("ac_thick")), agSystem)) {
        Recordset t;
        // Positions count from 0 and at_no from 1: position 0 reads at_no 1 and position 17 reads
        // at_no 18.
        OpenRecordset(db, t, QStringLiteral("select at_id,at_desc from aluthick where at_no=?"), {p + 1});
        // A position with no aluthick row is passed over, so the result can be shorter than the
        // list of positions and its index is not a position.
        if (!t.eof())
            out.push_back({t.text(QStringLiteral("at_id")), t.textOr(QStringLiteral("at_desc"))});
    }
    return out;
}

std::vector<ThicknessChoice> ReadAluThicknesses(const QString &db)
{
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select at_id,at_desc from aluthick order by at_no"));
    std::vector<ThicknessChoice> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.text(QStringLiteral("at_id")), rs.textOr(QStringLiteral("at_desc"))});
    return out;
}

std::vector<ThicknessChoice> OfferedThicknesses(const QString &db, const QString &colourId, qint64 group)
{
    const QVariant system = Db::scalar(db, QStringLiteral("select ag_system from alugroup where ag_no=?"), {group});
    // The colour is looked up whatever the system type is, so a missing colour throws even for a
    // type that offers no thickness.
    return OfferedThicknessesOfSystem(db, colourId, system.toString());
}

// Groups the cells by table and hands each group to the one-table overload. The separate vector of
// names carries the order, since a QHash has no dependable order of its own.
std::vector<Statement> UpdateStatements(const QString &keyColumn, const std::vector<CellUpdate> &cells)
{
    // The cells of each table, tables in order of their first cell.
    std::vector<QString> tables;
    QHash<QString, std::vector<ChangeList::Entry>> byTable;
    for (const CellUpdate &c : cells) {
        auto list = byTable.find(c.table);
        if (list == byTable.end()) {
            // The name is checked once, when its table is first met. The lists are keyed by the
            // name as given but fetched below by the checked one, so the two must be the same
            // text.
            tables.push_back(Db::checkedIdentifier(c.table));
            // Inserting can invalidate QHash iterators, so the one returned here is used from now
            // on. The reserve takes the count of all cells, an upper limit for any single table.
            list = byTable.insert(c.table, {});
            list->reserve(cells.size());
        }
        list->push_back({c.key, c.column, c.value});
    }
    std::vector<Statement> out;
    for (const QString &table : tables)
        for (Statement &s : UpdateStatements(table, keyColumn, byTable[table]))
            out.push_back(std::move(s));
    return out;
}

std::vector<Statement> UpdateStatements(const QString &table, const QString &keyColumn, const std::vector<ChangeList::Entry> &cells)
{
    std::vector<Statement> out;
    // The batches belong to this call alone, so their text and binds are moved out and not copied.
    for (ChangeList::Batch &b : RowUpdates(table, keyColumn, cells))
        out.push_back({std::move(b.sql), std::move(b.binds)});
    return out;
}

void ExecuteTogether(const QString &db, const std::vector<Statement> &statements)
{
    // Returns before a transaction is opened when there is nothing to run.
    if (statements.empty())
        return;
    // The body only reads the statements and changes nothing outside the database, so running it
    // again sends exactly the same work.
    RunRepeatable(db, [&] {
        for (const Statement &s : statements)
            Db::execute(db, s.sql, s.binds);
    });
}

PriceSpec MakePriceSpec(const QString &kind, qint64 group, const QString &colour, const QString &thickness)
{
    // The discount column depends on the colour alone while the spec also holds the thickness.
    // Colour "01" in thickness "12" gives "0112" with "dis01", so all thicknesses of a colour
    // share one discount.
    if (kind == QLatin1String("A"))
        return {names::itemSpec(colour, thickness), names::discountColumn(colour)};
    // The frame kinds take their columns from kind and group; colour and thickness are ignored and
    // may be anything.
    if (names::isFrameKind(kind))
        return {names::frameSpec(kind, group), names::frameDiscountColumn(kind, group)};
    throw QvError(err::InvalidValue, kind);
}

// Column names cannot be bound as parameters, so they are joined into the SQL text. The discount
// name passes checkedIdentifier first, and the other three are derived from the spec by the names
// functions. The group is bound.
std::vector<PriceRow> SearchPrices(const QString &db, qint64 group, const PriceSpec &spec, bool posOnly)
{
    const QString d = Db::checkedIdentifier(spec.discountColumn);
    const QString p = names::priceColumnForSpec(spec.spec);
    const QString s = names::stockColumnForSpec(spec.spec);
    const QString c = names::costColumnForSpec(spec.spec);
    // Both joins are inner: a profile that lacks its alustockm or its alucost row does not appear
    // in the result at all, not even with zeros.
    QString sql = QStringLiteral("select aluinfo.al_field,aluinfo.al_code,aluinfo.al_desc,aluinfo.al_uncl,aluinfo.al_version,aluinfo.") + d
                  + QStringLiteral(",aluinfo.") + p + QStringLiteral(",alustockm.") + s + QStringLiteral(",alucost.") + c
                  + QStringLiteral(" from aluinfo inner join alustockm on aluinfo.al_field=alustockm.al_field"
                                   " inner join alucost on alustockm.al_field=alucost.al_field where aluinfo.al_group=?");
    if (posOnly)
        sql += QStringLiteral(" and aluinfo.al_pos='1'");
    // Several profiles may share a code; al_no then decides their order, so the list comes out the
    // same on each search.
    sql += QStringLiteral(" order by aluinfo.al_code,aluinfo.al_no");
    Recordset rs;
    OpenRecordset(db, rs, sql, {group});
    std::vector<PriceRow> out;
    out.reserve(size_t(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext()) {
        PriceRow r;
        r.field = rs.textOr(QStringLiteral("al_field"));
        r.code = rs.textOr(QStringLiteral("al_code"));
        r.desc = rs.textOr(QStringLiteral("al_desc"));
        r.length = rs.numberOr(QStringLiteral("al_uncl"));
        // The four spec columns are read back under the same names that were put into the select
        // list.
        r.discount = rs.numberOr(d);
        r.price = rs.numberOr(p);
        r.stock = rs.numberOr(s);
        r.cost = rs.numberOr(c);
        r.version = rs.integer(QStringLiteral("al_version"));
        out.push_back(r);
    }
    return out;
}

// Chooses by prefix without regard to case. No prefix tested here begins another, so the order of
// the tests does not affect the result.
double WideColumnLimit(const QString &column)
{
    // Asked for every cell of a save of many thousand: read in place, not lowered into a copy.
    const auto starts = [&column](QLatin1String prefix) { return column.startsWith(prefix, Qt::CaseInsensitive); };
    if (starts(QLatin1String("dis")))
        return 999.9;
    if (starts(QLatin1String("wxx")))
        return 99.999;
    if (starts(QLatin1String("p")) || starts(QLatin1String("c")))
        return 99999.99;
    if (starts(QLatin1String("s")))
        return 999;
    // With a limit of 0, WideValueFits refuses any real amount for an unknown column, though 0
    // itself still passes.
    return 0;
}

bool WideValueFits(const QString &column, double value)
{
    return WideValueWithin(WideColumnLimit(column), value);
}

// Takes the limit ready made, so a loop over one column can look it up once.
bool WideValueWithin(double limit, double value)
{
    // isfinite turns away NaN and infinity. The 1e-9 absorbs the rounding of a double at the upper
    // edge: 999.9 with a tiny error still fits a discount, 1000 does not. There is no such slack
    // below 0.
    return std::isfinite(value) && value >= 0 && value <= limit + 1e-9;
}

// The bounds written into the money and stock texts repeat those of WideColumnLimit, so a change
// to one must be made in the other, or a value accepted on typing would be refused at the save.
// The percent text names no bounds.
QString PriceColumnKind(PriceField field)
{
    switch (field) {
    case PriceField::Discount: return QStringLiteral("percent");
    case PriceField::Cost:
    case PriceField::Price: return QStringLiteral("money:0-99999.99");
    case PriceField::Stock: return QStringLiteral("stock:0-999");
    }
    // Reached only by a value that is not one of the enumerators.
    return QString();
}

double ReadPriceCell(const QString &column, const QString &typed, const QString &name)
{
    const QString c = column.toLower();
    // A wxx column has a limit in WideColumnLimit but is no price field, so it ends in the throw
    // like any unknown name.
    const PriceField field = c.startsWith(QLatin1String("dis")) ? PriceField::Discount
                             : c.startsWith(QLatin1Char('c'))   ? PriceField::Cost
                             : c.startsWith(QLatin1Char('p'))   ? PriceField::Price
                             : c.startsWith(QLatin1Char('s'))   ? PriceField::Stock
                                                                : throw QvError(err::InvalidValue, column);
    // The result is used below without a test for an empty optional, so each text PriceColumnKind
    // returns for a field must be one that ParseNumberDeclaration accepts.
    std::optional<NumberSpec> spec = ParseNumberDeclaration(PriceColumnKind(field));
    if (field == PriceField::Discount)
        spec->decimals = 1;  // decimal(4,1): a second decimal would be rounded away by the store
    return ReadTypedOrThrow(*spec, typed, name).value;
}

namespace {
// Discounts and prices share aluinfo, while costs and stock each have a table of their own.
// "disc3" is a discount and goes to aluinfo; "c3" is a cost and goes to alucost.
QString tableOfPriceColumn(const QString &column)
{
    const QString c = column.toLower();
    if (c.startsWith(QLatin1String("dis")) || c.startsWith(QLatin1Char('p')))
        return QStringLiteral("aluinfo");
    if (c.startsWith(QLatin1Char('c')))
        return QStringLiteral("alucost");
    if (c.startsWith(QLatin1Char('s')))
        return QStringLiteral("alustockm");
    throw QvError(err::InvalidValue, column);
}
}  // namespace

// The outer lambda sorts and checks the edits and returns the rows to claim with two further
// lambdas: one that writes, and one that brings the edit list and the read versions up to date
// afterwards. Price, cost and discount cells are set to the typed value; stock cells become an
// adjustment of what the row holds at the time.
void SavePriceEdits(const QString &db, ChangeList &edits, ReadVersions &read, const QString &login, ClaimedPress &press)
{
    PressClaimedRows(press, db, StoreKind::ProfilePrices, read, login, [&]() -> std::optional<ClaimedRows> {
        std::vector<CellUpdate> cells;
        // Stock on hand is what the clerk changed from the figure read (received +5): a counter
        // sale in between stays counted. It claims no version: prices and costs do.
        std::vector<ChangeList::Entry> stock;
        ChangeList claimed;
        for (const ChangeList::Entry &e : edits.entries()) {
            const QString table = tableOfPriceColumn(e.column);
            const double v = e.number();
            // Checked while the edits are still being sorted, before any statement is built, so
            // one value out of range stops the whole save.
            if (!WideValueFits(e.column, v))
                throw QvError(err::InvalidValue, e.column + QLatin1Char('=') + QString::number(v));
            if (table == QLatin1String("alustockm")) {
                stock.push_back(e);
                continue;
            }
            cells.push_back({table, e.column, e.key, v});
            // This second list holds the edits without the stock; its keys alone become the
            // claimed ones.
            claimed.record(e.key, e.column, e.value);
        }
        std::vector<Statement> statements = UpdateStatements(QStringLiteral("al_field"), cells);
        // No edits means no rows to claim, which the empty optional reports.
        if (statements.empty() && stock.empty())
            return std::nullopt;
        // Works from the figure in `read`, not from the typed one alone: with 10 read and 15
        // typed, a sale of 2 in between leaves 8 and the save makes it 13, not 15.
        const ChangeList::Batch adjust = FigureAdjustments(QStringLiteral("alustockm"), QStringLiteral("al_field"), stock, read);
        // A profile whose stock alone changed is this login's save too: its version is moved
        // naming it (the stock's own trigger then moves it no further), and the window holds it at
        // the version this save leaves, unless a sale moved it since the read (met again, 140).
        const QStringList claimedKeys = EditedKeys(claimed);
        // A profile with both a price and a stock edit is left out here because it is already
        // claimed; otherwise its version would be moved by two separate paths. A profile with
        // several stock columns edited is listed once.
        QStringList stockOnly;
        for (const ChangeList::Entry &e : stock)
            if (!claimedKeys.contains(e.key) && !stockOnly.contains(e.key))
                stockOnly << e.key;
        // Shared pointers, because the writing lambda fills these two and the closing lambda reads
        // them after this scope has ended.
        auto current = std::make_shared<QHash<QString, qint64>>();
        auto stored = std::make_shared<StoredFigures>();
        // A profile saved at another desk since this window read it is not written over.
        return ClaimedRows{QStringLiteral("aluinfo"), claimedKeys, EditsContent(edits),
                           [&db, &read, &login, statements = std::move(statements), adjust, stockOnly, current, stock, stored] {
                               if (!stockOnly.isEmpty()) {
                                   const VersionedRecord &r = VersionedRecordOf(QStringLiteral("aluinfo"));
                                   // The rows are locked before their versions are compared, so
                                   // the version compared is still the one that the update below
                                   // raises.
                                   const std::vector<QVariantList> rows = LockRecordRows(db, r.table, stockOnly);
                                   QSet<QString> there;
                                   for (const QVariantList &row : rows) {
                                       const QString k = row.at(0).toString();
                                       there.insert(k);
                                       // With 7 read and 7 found, 8 is noted for the window. With
                                       // 7 read and 9 found, nothing is noted: the stock is still
                                       // stored, but the window keeps 7 and its next price save of
                                       // that profile is refused.
                                       if (read.has(k) && read.of(k) == row.at(1).toLongLong())
                                           current->insert(k, row.at(1).toLongLong() + 1);
                                   }
                                   // An update with an in list would pass over a deleted profile
                                   // without a word, so missing keys are looked for first and the
                                   // save ends with an error naming the key.
                                   for (const QString &k : stockOnly)
                                       if (!there.contains(k))
                                           throw RecordGone(r, k);
                                   // The login comes first because its placeholder stands before
                                   // those of the in list.
                                   QVariantList binds{login};
                                   for (const QString &k : stockOnly)
                                       binds << k;
                                   Db::execute(db,
                                               QStringLiteral("update aluinfo set al_version=al_version+1,al_savedby=?,al_savedat=now() "
                                                              "where al_field in (%1)")
                                                   .arg(Db::placeholders(stockOnly.size())),
                                               binds);
                               }
                               int run = int(ExecuteAll(db, statements).size());
                               // The figures are read back straight after the adjustment, since
                               // the result depends on what the row held and cannot be known from
                               // the typed value.
                               if (!adjust.sql.isEmpty()) {
                                   Db::execute(db, adjust.sql, adjust.binds);
                                   run += adjust.cells;
                                   *stored = ReadStoredFigures(db, QStringLiteral("alustockm"), QStringLiteral("al_field"), stock);
                               }
                               return run;
                           },
                           [&read, forget = ForgetWrittenEdits(edits), stock, current, stored](const QSet<QString> &savedSince) {
                               // `forget` was made when the rows were prepared, so it works from
                               // the edits as they were then. Keys in savedSince are also skipped
                               // when the stock figures are noted below.
                               forget(savedSince);
                               read.note(*current);
                               // The window shows the figure stored (a sale since counted): the next
                               // one typed changes it from that.
                               for (const ChangeList::Entry &e : stock)
                                   if (!savedSince.contains(e.key))
                                       read.noteFigure(e.key, e.column,
                                                       StoredFigureOr(*stored, e.key, e.column, e.number()));
                           }};
    });
}

std::vector<ProfileName> ProfileNames(const QString &db, qint64 group)
{
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select al_field,al_code,al_desc from aluinfo where al_group=? order by al_no"), {group});
    std::vector<ProfileName> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.textOr(QStringLiteral("al_field")), rs.textOr(QStringLiteral("al_code")), rs.textOr(QStringLiteral("al_desc"))});
    return out;
}

QHash<QString, QImage> ReadProfilePictures(const QString &db, const QString &column, const QStringList &keys)
{
    QHash<QString, QImage> out;
    // The column name goes into the SQL text, so just these two exact names are let through.
    if (column != QLatin1String("al_image") && column != QLatin1String("al_bgimg"))
        throw QvError(err::InvalidValue, column);
    // An empty in list is not valid SQL, so no keys means an empty map and no query.
    if (keys.isEmpty())
        return out;
    QVariantList binds;
    QString in;
    for (const QString &k : keys) {
        // Each key starts with a null image that the read below replaces, so a profile with no row
        // at all is still in the map. One placeholder is added per key, in the order of the binds:
        // three keys give "?,?,?".
        out.insert(k, QImage());
        in += in.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        binds << k;
    }
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select al_field,") + column + QStringLiteral(" from aluinfo where al_field in (") + in + QLatin1Char(')'),
                  binds);
    for (; !rs.eof(); rs.moveNext())
        out.insert(rs.textOr(QStringLiteral("al_field")), DecodePicture(rs.bytes(column)));
    return out;
}

std::vector<OffcutListRow> ListOffcuts(const QString &db, qint64 group, const QString &colour)
{
    Recordset rs;
    // The two joins differ on purpose: an off-cut whose profile is missing from aluinfo is not
    // listed, while one whose thickness is missing from aluthick is listed without a thickness
    // description.
    OpenRecordset(db, rs,
                  QStringLiteral("select alustock.*,aluinfo.al_desc,aluthick.at_desc from alustock"
                                 " inner join aluinfo on aluinfo.al_field=alustock.as_field"
                                 " left join aluthick on aluthick.at_id=alustock.as_thick"
                                 " where alustock.as_group=? and alustock.as_color=? order by alustock.as_no"),
                  {group, colour});
    std::vector<OffcutListRow> out;
    for (; !rs.eof(); rs.moveNext()) {
        OffcutListRow r;
        r.no = QString::number(rs.integer(QStringLiteral("as_no")));
        r.field = rs.textOr(QStringLiteral("as_field"));
        r.code = rs.textOr(QStringLiteral("as_code"));
        r.desc = rs.textOr(QStringLiteral("al_desc"));
        r.thickness = rs.textOr(QStringLiteral("as_thick"));
        r.thicknessDesc = rs.textOr(QStringLiteral("at_desc"));
        r.length = rs.numberOr(QStringLiteral("as_long"));
        r.amount = rs.numberOr(QStringLiteral("as_amount"));
        r.place = rs.textOr(QStringLiteral("as_stock"));
        out.push_back(r);
    }
    return out;
}

namespace {
// An off-cut's length: the length kind in the login's unit, above 0.
NumberSpec offcutLengthSpec(int lengthMultiplier)
{
    NumberSpec s = *ParseNumberDeclaration(QString::fromLatin1(kOffcutLengthKind), lengthMultiplier);
    // The lowest length is one step of the last decimal the kind keeps, which is how "above 0" is
    // expressed as a minimum: with two decimals it is 0.01.
    s.min = ExactDecimal{Int128(1), s.decimals};
    return s;
}
}  // namespace

// Works in three steps: all rows are read from their typed text, the content of the press is put
// together, and the rows are then added inside RunStore. A bad text in the last row therefore
// stops the save before the first one is stored.
QList<qint64> SaveNewOffcuts(const QString &db, qint64 group, const std::vector<NewOffcut> &rows, int lengthMultiplier,
                             WriteToken &token)
{
    if (lengthMultiplier < 1)
        throw QvError(err::InvalidValue, QStringLiteral("multiplier"));
    std::vector<OffcutRow> prepared;
    for (const NewOffcut &n : rows) {
        OffcutRow r;
        r.length = ReadTypedOrThrow(offcutLengthSpec(lengthMultiplier), n.lengthText, QStringLiteral("ความยาวเศษ ") + n.code).value;
        r.amount = ReadTypedOrThrow(*ParseNumberDeclaration(QString::fromLatin1(kOffcutCountKind)), n.countText,
                                    QStringLiteral("จำนวนเศษ ") + n.code + QStringLiteral(" (ท่อน)")).value;
        r.field = n.field;
        r.code = n.code;
        r.group = group;
        r.thickness = n.thickness;
        r.colour = n.colour;
        r.place = n.place;
        prepared.push_back(r);
    }
    QList<qint64> numbers;
    // An empty list never reaches the store, where given.last() needs at least one number.
    if (prepared.empty())
        return numbers;
    // The content describes what was typed, without the off-cut numbers. Those are given during
    // the store, so including them would make the same press look like a different one.
    StoreContent content;
    content << group;
    for (const OffcutRow &r : prepared)
        content << r.field << r.code << r.thickness << r.colour << r.length << r.amount << r.place;
    // The numbers given are kept with the token: a press found stored marks the rows it stored.
    const StoreOutcome stored = RunStore(token, db, StoreKind::Offcuts, content, [&] {
        // Drawn again on every run of the transaction.
        for (OffcutRow &r : prepared)
            r.no = 0;
        QStringList given;
        for (qint64 n : AddOffcutRows(db, prepared))
            given << QString::number(n);
        // The numbers are joined as "41,42,43" to form the record's key. They are split again
        // below, so a press just stored and one found by its token return their numbers by the
        // same path.
        return StoredRecord{given.join(QLatin1Char(',')), given.last()};
    });
    for (const QString &n : stored.record.key.split(QLatin1Char(','), Qt::SkipEmptyParts))
        numbers << n.toLongLong();
    return numbers;
}

double ReadAllowance(const QString &db, qint64 *version)
{
    Recordset rs;
    // Takes the first row by al_key, the same choice SaveAllowance makes, so the version read
    // belongs to the row that is later claimed.
    OpenRecordset(db, rs, QStringLiteral("select al_plus,ap_version from aluplus order by al_key limit 1"));
    // With no row in aluplus the version is set to 0 before the allowance is read.
    if (version)
        *version = rs.eof() ? 0 : rs.integer(QStringLiteral("ap_version"));
    return rs.number(QStringLiteral("al_plus"));
}

qint64 SaveAllowance(const QString &db, const QString &typed, int lengthMultiplier, qint64 readVersion, const QString &savedBy,
                     WriteToken &token)
{
    if (lengthMultiplier < 1)
        throw QvError(err::InvalidValue, QStringLiteral("multiplier"));
    const double cm = ReadTypedOrThrow(*ParseNumberDeclaration(QStringLiteral("length"), lengthMultiplier), typed,
                                       QStringLiteral("ค่าเผื่อตัดเศษอลูมิเนียม")).value;
    const QString kind = QStringLiteral("off-cut allowance");
    StoreContent content;
    // The content holds the length in centimetres, to four decimals, and the version read. The
    // same length typed against another version therefore counts as other content.
    content << formatPlain(cm, 4) << readVersion;
    const StoreOutcome stored = RunStore(token, db, StoreKind::OffcutAllowance, content, [&] {
        // The one row, never added or deleted by the program: none is the 3021 of a missing row.
        const QVariant key = Db::scalar(db, QStringLiteral("select al_key from aluplus order by al_key limit 1"));
        if (!key.isValid() || key.isNull())
            throw QvError(err::NoCurrentRow, QStringLiteral("no aluplus row"));
        // The claim comes before the update, so a refused version throws while the allowance still
        // has its old value. The version returned is read after the claim and is the one this save
        // leaves.
        ClaimRecordVersion(db, kind, key, readVersion, savedBy);
        Db::execute(db, QStringLiteral("update aluplus set al_plus=? where al_key=?"), {cm, key});
        return StoredRecord{key.toString(), QString(), ReadRecordVersion(db, kind, key)};
    });
    if (!SaveAgainOverOwnRecord(stored, db, kind))
        return stored.record.version;
    // The second round claims the version the earlier press left and not the one the window read.
    // If the window read 4 and its unanswered press left 5, claiming 4 again would refuse the
    // user's own save.
    return SaveAllowance(db, typed, lengthMultiplier, stored.record.version, savedBy, token);
}

// Any index other than 0 gives millimetres. The first two numbers change places between the units,
// 1 and 10 against 10 and 1, so they must be stored together with their label.
LengthUnitValues LengthUnitChoice(int index, const QString &languageCode)
{
    const bool thai = languageCode == QLatin1String("1");
    if (index == 0)
        return {thai ? QStringLiteral("ซม.") : QStringLiteral("Cm."), 1, 10, 100};
    return {thai ? QStringLiteral("มม.") : QStringLiteral("Mm."), 10, 1, 1000};
}

LengthUnitRead ReadLengthUnit(const QString &companyDb)
{
    LengthUnitRead out;
    QHash<QString, qint64> versions;
    Recordset rs;
    OpenAccountRecordset(rs, QStringLiteral("select d2_musra,d2_metre_version,d2_metrestr from db2go where d2_db=? order by d2_musra"),
                         {companyDb});
    for (; !rs.eof(); rs.moveNext()) {
        // Tested before the login is appended, so the label comes from the first row alone. The
        // order by d2_musra makes that the same login on each read. A company without rows gives
        // an empty label and no logins.
        if (out.logins.isEmpty())
            out.label = rs.value(2).toString();
        out.logins << rs.value(0).toString();
        versions.insert(rs.value(0).toString(), rs.value(1).toLongLong());
    }
    rs.close();
    out.versions.note(versions);
    return out;
}

qint64 SaveLengthUnit(const QString &companyDb, const LengthUnitValues &values, const LengthUnitRead &read,
                      const QString &savedBy, WriteToken &token)
{
    if (values.label.isEmpty())
        throw QvError(err::TypeMismatch, QStringLiteral("no unit chosen"));
    const QString account = Db::accountDbName();
    const QString kind = QStringLiteral("length unit");
    StoreContent content;
    // Unlike the allowance, the content leaves out the versions read. Whether the rows have moved
    // since an earlier press is found by the count after RunStore.
    content << companyDb << values.label << qint64(values.multi) << qint64(values.multix) << qint64(values.squ);
    const StoreOutcome stored = RunStore(token, account, StoreKind::LengthUnit, content, [&] {
        // The rows read, as they stand now under lock: one saved since refuses the whole save.
        if (!read.logins.isEmpty()) {
            // Collects the logins that still have a row, so the comparison covers those and not
            // the ones deleted since the read.
            QStringList present;
            const std::vector<QVariantList> rows = LockRecordRows(account, kind, read.logins);
            for (const QVariantList &row : rows)
                present << row[0].toString();
            CompareRecordVersions(account, kind, present, rows, read.versions);
        }
        // Every row of the company leaves the save at one version, above each one's now: the
        // press's own, which a press again after an unanswered commit claims.
        const qint64 left = Db::scalar(account,
                                       QStringLiteral("select coalesce(max(d2_metre_version),0)+1 from db2go where d2_db=? for update"),
                                       {companyDb})
                                .toLongLong();
        // Rows at versions 3, 5 and 5 all become 6. The where clause names just the company, so
        // rows added since the read are written too, and one version is enough to describe the
        // outcome.
        Db::execute(account,
                    QStringLiteral("update db2go set d2_metrestr=?,d2_metremulti=?,d2_metremultix=?,d2_metresqu=?,"
                                   "d2_metre_version=?,d2_metre_savedby=?,d2_metre_savedat=now() where d2_db=?"),
                    {values.label, values.multi, values.multix, values.squ, left, savedBy, companyDb});
        return StoredRecord{companyDb, QString(), left};
    });
    // Found stored by its token: saved again over its own save when the unit on screen changed
    // since, or another desk saved it since (then refused, 140, never written over).
    const bool movedSince = stored.foundByToken
                            && Db::scalar(account, QStringLiteral("select count(*) from db2go where d2_db=? and d2_metre_version<>?"),
                                          {companyDb, stored.record.version})
                                       .toLongLong()
                                   > 0;
    if (!stored.changedSince && !movedSince)
        return stored.record.version;
    // Works on a copy in which each login read stands at the version the earlier press left. If
    // that was 6, rows still at 6 take the unit now on screen, while a row found at 7 was saved
    // elsewhere and makes the comparison refuse the save.
    LengthUnitRead own = read;
    QHash<QString, qint64> left;
    for (const QString &login : read.logins)
        left.insert(login, stored.record.version);
    own.versions.note(left);
    return SaveLengthUnit(companyDb, values, own, savedBy, token);
}

}  // namespace qv::catalogue
