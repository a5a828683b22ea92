/*
 * Keeps departments and employees in the database, draws their ids, converts their dates between
 * calendars and builds the register's tree. Adding either one follows the same path: the name is
 * checked, RunStore runs the write under the caller's token, the id is drawn with a lock, the row
 * is inserted and the id is noted as given. An update draws no id but must claim the version the
 * employee was read at before it writes. The key columns and ranges at the top serve both the
 * drawing of ids and the key lists declared at the end.
 */
#include "people/Employees.h"

#include "base/Database.h"
#include "base/Errors.h"
#include "base/NamedMessage.h"
#include "base/NextKey.h"
#include "base/NumberKind.h"
#include "base/RecordVersion.h"
#include "base/Numeric.h"
#include "base/ThaiCalendar.h"
#include "base/WriteToken.h"
#include <QDate>

namespace qv::people {

namespace {

// Departments are two digits, employees four. Ids are given above the largest ever given; only a
// full list gives a lower one again, and only one that no employee belongs to (a department) or
// no time stamp carries (an employee).
const KeyRange &departmentRange()
{
    // The referrer is what keeps a reused id from adopting strangers: while an employee row still
    // carries a department id in ep_dp_id, that id is not free.
    static const KeyRange range{.list = QStringLiteral("แผนกงาน"), .top = 99, .width = 2, .reuse = true,
                                .referrers = {{.table = QStringLiteral("employee"), .column = QStringLiteral("ep_dp_id"), .digitsText = true}}};
    return range;
}

const KeyRange &employeeRange()
{
    static const KeyRange range{.list = QStringLiteral("รหัสพนักงาน"), .top = 9999, .width = 4, .reuse = true,
                                .referrers = {{.table = QStringLiteral("stamp"), .column = QStringLiteral("st_ep_id"), .digitsText = true}}};
    return range;
}

// Only the draw inside an insert asks for the lock; previews, NoteKeyGiven and the declared key
// lists use the unlocked column.
KeyColumn departmentColumn(bool lock = false)
{
    return {.table = QStringLiteral("depart"), .column = QStringLiteral("dp_id"), .digitsText = true, .lock = lock};
}

KeyColumn employeeColumn(bool lock = false)
{
    return {.table = QStringLiteral("employee"), .column = QStringLiteral("ep_id"), .digitsText = true, .lock = lock};
}

// One more than the largest id ever given (kept with each record), zero-padded to the id's width;
// when the width is used up, the lowest id that no record or referrer holds. Inside a
// transaction the read takes the lock that keeps a second clerk from drawing the same id.
QString nextId(const QString &db, const KeyColumn &key, const KeyRange &range)
{
    // A drawn 7 becomes "07" for a department and "0007" for an employee. A full range leaves here
    // as KeyRangeFullError, which the department functions turn into the list-full message.
    return KeyText(DrawKey(db, key, range), range);
}

}  // namespace

std::vector<Department> Departments(const QString &db)
{
    Recordset rs;
    // EmployeeTree shows and numbers the departments in this order.
    OpenRecordset(db, rs, QStringLiteral("select dp_id, dp_desc from depart order by dp_id"));
    std::vector<Department> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.text(QStringLiteral("dp_id")), rs.textOr(QStringLiteral("dp_desc"))});
    return out;
}

QString NextDepartmentId(const QString &db)
{
    // Read without the lock, so this is a preview: another desk may take the id before
    // AddDepartment draws its own.
    return nextId(db, departmentColumn(), departmentRange());
}

// Trimming serves the test only; a name that passes is stored with its blanks as given.
bool NameGiven(const QString &name) { return !name.trimmed().isEmpty(); }

void RequireDepartmentRoom(const QString &db)
{
    try {
        // The id itself is dropped; only whether the draw throws matters here.
        NextDepartmentId(db);
    } catch (const KeyRangeFullError &) {
        ThrowListFull(departmentRange().list, departmentRange().top);
    }
}

QString AddDepartment(const QString &db, const QString &name, WriteToken &token)
{
    // Checked before RunStore, so a blank name never reaches the token or the database.
    if (!NameGiven(name)) throw QvError(err::InvalidValue, QStringLiteral("a department without a name"));
    return RunStore(token, db, StoreKind::Department, StoreContent() << name, [&] {
        QString id;
        try {
            // Drawn again inside the store and under the lock, since an id shown earlier may have
            // been taken meanwhile and the list may have filled up.
            id = nextId(db, departmentColumn(true), departmentRange());
        } catch (const KeyRangeFullError &) {
            ThrowListFull(departmentRange().list, departmentRange().top);
        }
        Db::execute(db, QStringLiteral("insert into depart (dp_id, dp_desc) values (?, ?)"), {id, name});
        // Noted in the same store as the insert, so that the largest id given stays known. The
        // text goes back to a number first: "07" is noted as 7.
        NoteKeyGiven(db, departmentColumn(), id.toLongLong());
        return StoredRecord{id, id};
    }).record.key;
}

QString NextEmployeeId(const QString &db)
{
    return nextId(db, employeeColumn(), employeeRange());
}

QString FollowingEmployeeId(const QString &db)
{
    return ShownNextKey([&] { return NextEmployeeId(db); });
}

std::optional<Employee> LoadEmployee(const QString &db, const QString &id)
{
    Recordset rs;
    // ep_version is named besides the star, so it is read whether or not the star covers it. It
    // comes from the same select as the fields, so it vouches for exactly these values when
    // UpdateEmployee claims it.
    OpenRecordset(db, rs, QStringLiteral("select *, ep_version from employee where ep_id=?"), {id});
    if (rs.eof())
        return std::nullopt;
    Employee e;
    e.id = rs.text(QStringLiteral("ep_id"));
    e.name = rs.textOr(QStringLiteral("ep_name"));
    e.departId = rs.textOr(QStringLiteral("ep_dp_id"));
    e.address = rs.textOr(QStringLiteral("ep_address"));
    e.cardId = rs.textOr(QStringLiteral("ep_cardid"));
    e.birth = rs.textOr(QStringLiteral("ep_birth"));
    e.sex = rs.textOr(QStringLiteral("ep_sex"));
    e.entered = rs.textOr(QStringLiteral("ep_ent"));
    e.tel = rs.textOr(QStringLiteral("ep_tell"));
    e.position = rs.textOr(QStringLiteral("ep_position"));
    e.salary = rs.numberOr(QStringLiteral("ep_salary"));
    e.payType = rs.textOr(QStringLiteral("ep_typ_salary"));
    e.status = rs.textOr(QStringLiteral("ep_status"));
    e.version = rs.integer(QStringLiteral("ep_version"));
    return e;
}

QString InsertEmployee(const QString &db, const Employee &e, WriteToken &token)
{
    if (!NameGiven(e.name)) throw QvError(err::InvalidValue, QStringLiteral("an employee without a name"));
    StoreContent content;
    // The id is no part of the content because it is drawn only inside the store; UpdateEmployee,
    // which knows its id, puts it first.
    content << e.name << e.departId << e.address << e.cardId << e.birth << e.sex << e.entered << e.tel << e.position
            << e.salary << e.payType << e.status;
    return RunStore(token, db, StoreKind::Employee, content, [&] {
        // An empty department table gets its own error, 122, ahead of the check for one id. With
        // departments "01" and "02", a departId of "07" passes here and is refused by the next
        // check.
        if (!Db::scalar(db, QStringLiteral("select count(*) from depart")).toLongLong())
            throw QvError(122);
        if (!Db::scalar(db, QStringLiteral("select count(*) from depart where dp_id=?"), {e.departId}).toLongLong())
            throw QvError(err::InvalidValue, QStringLiteral("no department %1").arg(e.departId));
        // Drawn after both department checks, so a refused employee uses up no id.
        const QString id = nextId(db, employeeColumn(true), employeeRange());
        Db::execute(db,
                    QStringLiteral("insert into employee (ep_id, ep_name, ep_dp_id, ep_address, ep_cardid, ep_birth, ep_sex, "
                                   "ep_ent, ep_tell, ep_position, ep_salary, ep_typ_salary, ep_status) "
                                   "values (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                    {id, e.name, e.departId, e.address, e.cardId, e.birth, e.sex, e.entered, e.tel, e.position, e.salary,
                     e.payType, e.status});
        NoteKeyGiven(db, employeeColumn(), id.toLongLong());
        return StoredRecord{id, id};
    }).record.key;
}

qint64 UpdateEmployee(const QString &db, const Employee &e, const QString &login, WriteToken &token)
{
    if (!NameGiven(e.name)) throw QvError(err::InvalidValue, QStringLiteral("an employee without a name"));
    StoreContent content;
    content << e.id << e.name << e.departId << e.address << e.cardId << e.birth << e.sex << e.entered << e.tel
            << e.position << e.salary << e.payType << e.status;
    const StoreOutcome stored = RunStore(token, db, StoreKind::EmployeeUpdate, content, [&] {
        // Saved at another desk since it was read: refused, naming that save; gone: RecordGone.
        const qint64 version = ClaimRecordVersion(db, QStringLiteral("employee"), e.id, e.version, login,
                                                  e.id + QLatin1Char(' ') + (e.listedName.isEmpty() ? e.name : e.listedName));
        // Reached only when the claim succeeded, so the id alone is enough in the where clause.
        // The binds follow this statement's own order, with ep_tell before ep_ent and ep_sex last,
        // unlike InsertEmployee; a column moved here needs its bind moved too.
        Db::execute(db,
                    QStringLiteral("update employee set ep_name=?, ep_dp_id=?, ep_address=?, ep_cardid=?, ep_birth=?, "
                                   "ep_tell=?, ep_ent=?, ep_position=?, ep_salary=?, ep_typ_salary=?, ep_status=?, "
                                   "ep_sex=? where ep_id=?"),
                    {e.name, e.departId, e.address, e.cardId, e.birth, e.tel, e.entered, e.position, e.salary,
                     e.payType, e.status, e.sex, e.id});
        return StoredRecord{e.id, e.id, version};
    });
    // Normally the stored version goes straight back to the caller. Otherwise the same values are
    // saved once more on top of the version in the outcome: if that is 8, the second pass claims 8
    // instead of the version first read.
    if (!SaveAgainOverOwnRecord(stored, db, QStringLiteral("employee"))) return stored.record.version;
    Employee again = e;
    again.version = stored.record.version;
    return UpdateEmployee(db, again, login, token);
}

std::optional<double> ParseRate(const QString &text)
{
    // The rate box's own kind: money as ep_salary keeps it.
    const auto v = ReadTyped(*ParseNumberDeclaration(QString::fromLatin1(kRateKind)), text);
    // Text the declared kind does not take gives nullopt, so a typed 0 stays distinct from no
    // number.
    return v ? std::optional<double>(v->value) : std::nullopt;
}

QString TypedEmployeeDate(const QString &typed, const QString &boxName, bool buddhist)
{
    // Blank means no date was given and is stored as empty text, not refused.
    if (typed.trimmed().isEmpty()) return QString();
    const QDate d = ReadTypedDate(typed.trimmed(), QDate::currentDate(), buddhist);
    // Must precede the formatting below, which needs a real day. At a Christian desk "14/12/2026"
    // passes and is kept as "14/12/2569".
    if (!d.isValid())
        throw NamedError(err::InvalidValue, BoxName(boxName) + QStringLiteral(": วัน/เดือน/ปี ที่มีอยู่จริง"), QString(),
                         QStringLiteral("no such day: \"%1\"").arg(typed));
    // Kept in one calendar whichever desk typed it (the Buddhist era, as the register has always
    // kept them): a year typed at a Christian desk is never read as a Buddhist one at the next.
    return FormatDisplayDate(d, true);
}

QString ShownEmployeeDate(const QString &stored, bool buddhist)
{
    const QString text = stored.trimmed();
    // A row a Christian desk stored before dates were kept in one calendar holds its Christian
    // year: no register date lies 500 years back, so the year tells which calendar it is in.
    const QDate asBuddhist = ParseDisplayDate(text, true);
    // "14/12/2569" read as Buddhist is the year 2026, above 1800, so that reading stands.
    // "14/12/2026" read as Buddhist would be 1483, so it is read again as a Christian date.
    const QDate d = asBuddhist.isValid() && asBuddhist.year() > 1800 ? asBuddhist : ParseDisplayDate(text, false);
    // Text that is a date in neither calendar comes back exactly as stored, untrimmed.
    return d.isValid() ? FormatDisplayDate(d, buddhist) : stored;
}

std::vector<TreeNode> EmployeeTree(const QString &db)
{
    using Pic = TreeNode::Picture;
    const QString company =
        Db::scalar(db, QStringLiteral("select cp_comp from company where cp_no=1")).toString();
    TreeNode shop{QStringLiteral("Shop"), company, Pic::Company, {}};
    TreeNode out{QStringLiteral("Out"), QStringLiteral("พนักงานออก"), Pic::Resigned, {}};

    // The caller raises its counter before the call, so a person turned away here for their sex
    // value still uses up a number: of three people with the second turned away, the keys are
    // "Member1" and "Member3".
    auto personNode = [](const QString &prefix, int n, const Recordset &rs) -> std::optional<TreeNode> {
        const QString sex = rs.textOr(QStringLiteral("ep_sex"));
        if (sex != QLatin1String("M") && sex != QLatin1String("F"))
            return std::nullopt;
        return TreeNode{prefix + QString::number(n),
                        rs.text(QStringLiteral("ep_id")) + QLatin1Char(' ') + rs.textOr(QStringLiteral("ep_name")),
                        sex == QLatin1String("M") ? Pic::Male : Pic::Female,
                        {}};
    };

    // One read of the working people, grouped by department in the department order.
    Recordset people;
    OpenRecordset(db, people,
                  QStringLiteral("select ep_id, ep_name, ep_dp_id, ep_sex from employee where ep_status='0' "
                                 "order by ep_dp_id, ep_id"));
    // Runs on across departments, so that no two people share a "Member" key.
    int k = 0;
    int n = 0;
    for (const Department &d : Departments(db)) {
        // The key carries the position in the list, not dp_id: departments "01" and "03" become
        // "Depart1" and "Depart2".
        TreeNode dep{QStringLiteral("Depart") + QString::number(++n), d.desc, Pic::Department, {}};
        // The one recordset is walked from the start for each department, which saves a query per
        // department. Its ep_id order holds within each one.
        for (people.moveFirst(); !people.eof(); people.moveNext()) {
            // Skipped before the counter is raised, so a person whose department is not listed
            // matches on no pass and takes no number.
            if (people.textOr(QStringLiteral("ep_dp_id")) != d.id)
                continue;
            if (auto node = personNode(QStringLiteral("Member"), ++k, people))
                dep.children.push_back(*node);
        }
        // Added even when it has no children, so a department without people still shows.
        shop.children.push_back(std::move(dep));
    }

    Recordset gone;
    // Status "0" goes under the departments and "1" here; a row with another status appears in
    // neither root.
    OpenRecordset(db, gone, QStringLiteral("select ep_id, ep_name, ep_sex from employee where ep_status='1' order by ep_id"));
    int i = 0;
    for (; !gone.eof(); gone.moveNext())
        if (auto node = personNode(QStringLiteral("Memout"), ++i, gone))
            out.children.push_back(*node);
    return {shop, out};
}

void DeclareEmployeeKeyLists()
{
    // The range function ignores its arguments because each of these lists has one fixed range.
    DeclareKeyList({.name = QStringLiteral("departments"), .key = departmentColumn(),
                   .range = [](const QVariantList &) { return departmentRange(); }});
    DeclareKeyList({.name = QStringLiteral("employees"), .key = employeeColumn(),
                   .range = [](const QVariantList &) { return employeeRange(); }});
}

}  // namespace qv::people
