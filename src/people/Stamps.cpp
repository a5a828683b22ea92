#include "people/Stamps.h"

#include <QSet>
#include "base/ClaimedPress.h"
#include "base/Database.h"
#include "base/Repeatable.h"
#include "base/Statements.h"
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/NextKey.h"
#include "base/Numeric.h"
#include "base/RecordVersion.h"
#include "base/ThaiCalendar.h"
#include "people/PaySettings.h"

namespace qv::people {

namespace {

const QString SheetColumns = QStringLiteral(
    "select e.ep_id, e.ep_name, s.st_date, s.st_site, s.st_work, s.st_ot, s.st_pay, s.st_loan, s.st_comment, s.st_no, s.st_version "
    "from stamp s join employee e on e.ep_id = s.st_ep_id ");

QDate firstOfMonth(const QDate &d) { return QDate(d.year(), d.month(), 1); }

constexpr int AmountColumns[] = {col::Work, col::Ot, col::Pay, col::Loan};
const QString AmountNames[] = {QStringLiteral("st_work"), QStringLiteral("st_ot"), QStringLiteral("st_pay"),
                               QStringLiteral("st_loan")};

// A stored amount as its DECIMAL column keeps it, read once: the sheet shows that number and the
// save compares and writes it.
Fixed storedAmount(const Recordset &rs, const QString &field)
{
    const QVariant v = rs.value(field);
    const bool floating = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
    const auto exact = parseExactDecimal(floating ? QString::number(v.toDouble(), 'f', 4) : v.toString());
    return exact ? Fixed::fromRaw(toSatang(*exact, 100, 1)) : Fixed{};
}
// An amount as the sheet shows it, "#,##0.00".
QString shownAmount(Fixed a) { return formatSatang(toSatang(ExactDecimal{a.raw(), 4})); }

// A row's amounts as kept; a row of no stamp the sheet read is QvError(3021).
const StampAmounts &amountsOf(const SheetRead &read, const QString &key)
{
    const auto it = read.amounts.constFind(key);
    if (it == read.amounts.cend())
        throw QvError(err::NoCurrentRow, QStringLiteral("stamp ") + key);
    return *it;
}

// A row's editable cells as the save compares them: amounts by their exact value, so "100" typed
// over "100.00" is no change.
QStringList editableCells(const GridModel &grid, const StampAmounts &amounts, int row)
{
    QStringList cells{grid.text(row, col::Site)};
    for (const Fixed a : amounts)
        cells << QString::number(a.raw());
    return cells << grid.text(row, col::Comment);
}

// Fills the grid from a sheet query: one row per stamp, dates in the shown calendar, amounts
// "#,##0.00", the key hidden in the last column; `read` (when given) becomes what it shows.
int fill(GridModel &grid, Recordset &rs, bool buddhist, SheetRead *read)
{
    QHash<QString, qint64> versions;
    QHash<QString, StampAmounts> amounts;
    GridTitle(grid);
    grid.setRows(int(rs.recordCount()) + 1);
    int row = 1;
    for (; !rs.eof(); rs.moveNext(), ++row) {
        grid.setText(row, col::Id, rs.text(QStringLiteral("ep_id")));
        grid.setText(row, col::Name, rs.textOr(QStringLiteral("ep_name")));
        grid.setText(row, col::Date, FormatDisplayDate(rs.value(QStringLiteral("st_date")).toDate(), buddhist));
        grid.setText(row, col::Site, rs.textOr(QStringLiteral("st_site")));
        grid.setText(row, col::Comment, rs.textOr(QStringLiteral("st_comment")));
        grid.setText(row, col::Key, QString::number(rs.integer(QStringLiteral("st_no"))));
        versions.insert(grid.text(row, col::Key), rs.integer(QStringLiteral("st_version")));
        StampAmounts &a = amounts[grid.text(row, col::Key)];
        for (size_t i = 0; i < a.size(); ++i) {
            a[i] = storedAmount(rs, AmountNames[i]);
            grid.setText(row, AmountColumns[i], shownAmount(a[i]));
        }
    }
    if (read) {
        *read = SheetRead();
        read->versions.note(versions);
        read->amounts = std::move(amounts);
        for (int r = 1; r < row; ++r)
            read->shown.insert(grid.text(r, col::Key), editableCells(grid, amountsOf(*read, grid.text(r, col::Key)), r));
    }
    ShadeGridRows(grid, 169, 201, 137);
    return row - 1;
}

}  // namespace

void GridTitle(GridModel &grid)
{
    const auto centre = Qt::AlignCenter;
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    LayoutGrid(grid, {{QStringLiteral("รหัส"), 1000, centre},
                      {QStringLiteral("ชื่อ-สกุล"), 2800},
                      {QStringLiteral("วันที่"), 1500, centre},
                      {QStringLiteral("สถานที่ทำงาน"), 2500},
                      {QStringLiteral("เวลางาน"), 800, centre},
                      {QStringLiteral("เวลาโอที"), 1000, right},
                      {QStringLiteral("เงินเบิก/หัก"), 1000, right},
                      {QStringLiteral("เงินเพิ่ม"), 1000, right},
                      {QStringLiteral("หมายเหตุ"), 2500},
                      {QStringLiteral("st_no"), 0}});
}

int LoadDaySheet(const QString &db, const QDate &day, bool buddhist, GridModel &grid, SheetRead *read)
{
    Recordset rs;
    OpenRecordset(db, rs, SheetColumns + QStringLiteral("where s.st_date=? and e.ep_status='0' order by s.st_ep_id, s.st_date"),
                  {day});
    return fill(grid, rs, buddhist, read);
}

Generation GenerateMonth(const QString &db, const QDate &day)
{
    const QDate first = firstOfMonth(day);
    const QDate next = first.addMonths(1);
    const int days = DaysInMonth(day);
    Generation g;
    // The employees some run of this call gave rows: a run again after a commit whose answer was
    // lost finds them made and skips them, yet they were made here and the clerk is told so.
    QSet<QString> madeHere;
    RunRepeatable(db, [&] {
        g = Generation();
        Recordset people;
        OpenRecordset(db, people, QStringLiteral("select ep_id from employee where ep_status='0' order by ep_id"));
        if (people.eof()) {
            g.outcome = 121;
            return;
        }
        // Employees who have any row in the month are left as they are, so no month is made twice.
        Recordset done;
        OpenRecordset(db, done,
                      QStringLiteral("select distinct st_ep_id from stamp where st_date>=? and st_date<? for update"),
                      {first, next});
        QStringList skip;
        for (; !done.eof(); done.moveNext())
            skip << done.text(QStringLiteral("st_ep_id"));
        // Drawn once the first employee's rows are made: a month that makes none gives no number.
        const KeyColumn stamps{.table = QStringLiteral("stamp"), .column = QStringLiteral("st_no"), .lock = true};
        QStringList ids;
        for (; !people.eof(); people.moveNext()) {
            const QString id = people.text(QStringLiteral("ep_id"));
            if (skip.contains(id) && !madeHere.contains(id))
                continue;
            g.rows += days;
            g.outcome = 120;
            if (!skip.contains(id))
                ids << id;
        }
        if (ids.isEmpty())
            return;
        // The server makes the month's rows itself from the employees chosen here, crossed with the
        // month's days and numbered on from the first drawn in the order of employee and day: a
        // short statement of a few values, where the rows spelt out cost the server more to parse
        // than to store.
        const qint64 no = NextFreeKey(db, stamps);
        const QString marks = QStringLiteral("?, ").repeated(ids.size() - 1) + QStringLiteral("?");
        Statement rows{QStringLiteral("insert into stamp (st_no, st_ep_id, st_date, st_site, st_work, st_ot, st_pay, "
                                      "st_loan, st_comment) "
                                      "select ? + row_number() over (order by e.ep_id, d.n) - 1, e.ep_id, "
                                      "cast(? as date) + interval d.n day, '', 0, 0, 0, 0, '' "
                                      "from employee e cross join (with recursive days (n) as (select 0 union all "
                                      "select n + 1 from days where n + 1 < ?) select n from days) d "
                                      "where e.ep_id in (%1)")
                           .arg(marks),
                       {no, first, days}};
        for (const QString &id : std::as_const(ids))
            rows.binds << id;
        // Every number the month's rows took is given, not only the first drawn.
        ExecuteAll(db, {rows, KeyGivenNote(stamps, no + qint64(ids.size()) * days - 1)});
        for (const QString &id : std::as_const(ids))
            madeHere.insert(id);
    });
    return g;
}

bool MonthLacksStamps(const QString &db, const QDate &day)
{
    const QDate first = firstOfMonth(day);
    return Db::scalar(db,
                      QStringLiteral("select count(*) from employee e where e.ep_status='0' and not exists (select 1 "
                                     "from stamp s where s.st_ep_id=e.ep_id and s.st_date>=? and s.st_date<?)"),
                      {first, first.addMonths(1)})
               .toLongLong()
           > 0;
}

int SaveSheet(const QString &db, const GridModel &grid, SheetRead &read, const QString &login, ClaimedPress &press)
{
    return PressClaimedRows(press, db, StoreKind::DaySheet, read.versions, login, [&]() -> std::optional<ClaimedRows> {
        // Only the rows changed here: a row left as read may hold another desk's save made since.
        ClaimedRows changed{QStringLiteral("stamp")};
        std::vector<ChangeList::Entry> writes;
        QHash<QString, QStringList> cells;
        for (int row = 1; row < grid.rows(); ++row) {
            const QString key = grid.text(row, col::Key);
            if (key.isEmpty())
                continue;
            const StampAmounts &amounts = amountsOf(read, key);
            const QStringList now = editableCells(grid, amounts, row);
            if (read.shown.value(key) == now)
                continue;
            changed.keys << key;
            cells.insert(key, now);
            writes.push_back({key, QStringLiteral("st_site"), grid.text(row, col::Site)});
            changed.content << key << grid.text(row, col::Site);
            for (size_t i = 0; i < amounts.size(); ++i) {
                writes.push_back({key, AmountNames[i], amounts[i].toDouble()});
                changed.content << amounts[i].toDouble();
            }
            writes.push_back({key, QStringLiteral("st_comment"), grid.text(row, col::Comment)});
            changed.content << grid.text(row, col::Comment);
        }
        if (changed.keys.isEmpty())
            return std::nullopt;
        // One statement for every row changed (built here, inside the claim, so that it moves the
        // rows' versions itself).
        std::vector<Statement> statements;
        for (ChangeList::Batch &b : RowUpdates(QStringLiteral("stamp"), QStringLiteral("st_no"), writes))
            statements.push_back({std::move(b.sql), std::move(b.binds)});
        const int rows = int(changed.keys.size());
        changed.write = [&db, statements = std::move(statements), rows] {
            ExecuteAll(db, statements);
            return rows;
        };
        changed.saved = [&read, cells](const QSet<QString> &savedSince) {
            for (auto it = cells.cbegin(); it != cells.cend(); ++it)
                if (!savedSince.contains(it.key()))
                    read.shown.insert(it.key(), it.value());
        };
        return changed;
    });
}

void KeepTypedAmount(SheetRead &read, const QString &key, int column, Fixed value)
{
    const auto at = std::find(std::begin(AmountColumns), std::end(AmountColumns), column);
    if (at == std::end(AmountColumns))
        throw QvError(err::InvalidValue, QStringLiteral("stamp column %1").arg(column));
    read.amounts[key][size_t(at - std::begin(AmountColumns))] = value;
}

MonthView LoadMonthView(const QString &db, const QString &employeeEntry, const QDate &month, bool buddhist,
                        GridModel &grid, SheetRead *read)
{
    MonthView v;
    const QString id = employeeEntry.left(4);
    Recordset emp;
    OpenPickedRecord(db, emp, QStringLiteral("select ep_salary, ep_typ_salary from employee where ep_id=?"), {id},
                     RecordKindText(QStringLiteral("employee")) + QLatin1Char(' ') + employeeEntry.simplified());
    v.rate = emp.numberOr(QStringLiteral("ep_salary"));
    v.payType = emp.textOr(QStringLiteral("ep_typ_salary"));
    const QDate first = firstOfMonth(month);
    Recordset rs;
    OpenRecordset(db, rs,
                  SheetColumns + QStringLiteral("where s.st_ep_id=? and s.st_date>=? and s.st_date<? order by s.st_date"),
                  {id, first, first.addMonths(1)});
    v.rows = fill(grid, rs, buddhist, read);
    // The name as the employee box shows it, from its fifth character on.
    for (int row = 1; row < grid.rows(); ++row)
        grid.setText(row, col::Name, employeeEntry.mid(4));
    return v;
}

PaySummary SummarisePay(const GridModel &grid, const SheetRead &read, double rate, const QString &payType,
                        double overtimeRate)
{
    Fixed w, h, a, e;
    PaySummary s;
    for (int row = 1; row < grid.rows(); ++row) {
        const StampAmounts &amounts = amountsOf(read, grid.text(row, col::Key));
        w += amounts[0];
        h += amounts[1];
        a += amounts[2];
        e += amounts[3];
        ++s.days;
    }
    const Fixed r = Fixed::fromDouble(rate);
    const Fixed otPay = Fixed::fromDouble(overtimeRate) * h;
    const Fixed work = payType == QLatin1String("M") ? r : r * w;
    const Fixed net = work - a + otPay + e;
    s.worked = w.toDouble();
    s.overtimeHours = h.toDouble();
    s.advances = a.toDouble();
    s.extras = e.toDouble();
    s.overtimePay = otPay.toDouble();
    s.net = net.toDouble();
    // Money to the satang, as the pay statement prints it (456.625 is paid and printed 456.63).
    auto baht = [](double v) { return formatPlain(roundHalfAway(v, 2)); };
    s.text = QStringLiteral(" ทำงาน ") + formatPlain(s.worked) + QLatin1Char('/') + QString::number(s.days)
             + QStringLiteral(" วัน : เงินเบิก/หัก ") + baht(s.advances) + QStringLiteral(" บาท : ทำงานนอกเวลา ")
             + formatPlain(s.overtimeHours) + QStringLiteral(" ชั่วโมง คิดเป็นเงิน ") + baht(s.overtimePay)
             + QStringLiteral(" บาท : เงินเพิ่ม ") + baht(s.extras) + QStringLiteral(" บาท ::: รวมยอดรับจริง ")
             + baht(s.net) + QStringLiteral(" บาท");
    return s;
}

QStringList WorkingEmployeeEntries(const QString &db)
{
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select ep_id, ep_name from employee where ep_status='0' order by ep_id"));
    QStringList out;
    for (; !rs.eof(); rs.moveNext())
        out << rs.text(QStringLiteral("ep_id")) + QLatin1Char(' ') + rs.textOr(QStringLiteral("ep_name"));
    return out;
}

GridCell StampSheetMove(const GridLook &grid, GridCell from, int keyCode, int shift)
{
    const int last = grid.rows() - 1;
    GridCell to = from;
    switch (keyCode) {
    case gridkey::Right:
    case gridkey::Enter:
        if (from.col < col::Comment)
            ++to.col;
        else if (from.row < last)
            to = {from.row + 1, col::Site};
        break;
    case gridkey::Left:
        if (from.col > col::Site)
            --to.col;
        else if (from.row > 1)
            to = {from.row - 1, col::Comment};
        break;
    case gridkey::Up:
        if (from.row > 1)
            --to.row;
        break;
    case gridkey::Down:
        if (from.row < last)
            ++to.row;
        break;
    case gridkey::Tab:
        if (shift == 1) {
            if (from.col > col::Id)
                --to.col;
        } else if (shift == 0) {
            if (from.col < col::Loan)
                ++to.col;
            else if (from.col == col::Loan && from.row < last)
                to = {from.row + 1, col::Id};
        }
        break;
    default:
        break;
    }
    return to;
}

double OvertimeRate(const QString &db)
{
    // The rate as the settings window reads it: one reader of the stored figure.
    const auto rate = LoadOvertimeRate(db);
    if (!rate)
        throw QvError(err::NoCurrentRow, QStringLiteral("no payset row"));
    return *rate;
}

}  // namespace qv::people
