#pragma once
// The people of a company: departments and the employee register (tables `depart` and
// `employee`). Nothing deletes either: a leaver keeps the row with status "1". Ids are the largest
// stored id plus one, drawn under a lock inside the insert, so two clerks adding at the same time
// never store the same id; an id that would outgrow its width ("9999", "99") is refused with the
// overflow (6) instead of writing a longer one the columns do not hold.
#include <QString>
#include <optional>
#include <vector>
#include "base/WriteToken.h"

namespace qv::people {

struct Department {
    QString id;    // dp_id, "01", "02" ...
    QString desc;  // dp_desc
    // The list entry of the department box: id, "-" and name.
    QString entry() const { return id + QLatin1Char('-') + desc; }
};

struct Employee {
    QString id;        // ep_id, "0001" ...
    QString name;
    QString departId;  // first two characters of the department box
    QString address;
    QString cardId;    // at most 13 characters
    QString birth;     // free text as typed, at most 10
    QString sex = QStringLiteral("M");       // "M" or "F"
    QString entered;   // free text as typed, at most 10
    QString tel;
    QString position;
    double salary = 0;  // per day ("D") or per month ("M")
    QString payType = QStringLiteral("M");
    QString status = QStringLiteral("0");    // "0" working, "1" resigned
    qint64 version = 0;  // the version read (base/RecordVersion), claimed by UpdateEmployee
    // The name as it was read (the register's node), naming the employee when a save finds it
    // deleted since, not the name typed over it. Empty: `name`.
    QString listedName;
};

std::vector<Department> Departments(const QString &db);
// The id the next department gets: "01" for the first; past "99" the lowest id no employee
// belongs to; none left throws message 100 naming the list.
QString NextDepartmentId(const QString &db);
// Nothing when a department can still be added; a full list throws its own message (134, naming
// the list and its limit), so the window refuses before it asks anything.
void RequireDepartmentRoom(const QString &db);
// Stores a department (an empty name is stored as it is) under the next id; returns that id. A
// full list: message 134 as RequireDepartmentRoom.
// With the press's token, kept by the window until the outcome is known (base/WriteToken.h).
QString AddDepartment(const QString &db, const QString &name, WriteToken &token);
// A department or employee name is more than blanks; AddDepartment, InsertEmployee and
// UpdateEmployee refuse any other with QvError(100) and store nothing.
bool NameGiven(const QString &name);

// A birth or start date as the clerk types it (ReadTypedDate against today, in the calendar's
// years): blank stays blank, a real day is kept in the Buddhist era whatever the desk's calendar
// ("14/12/2569"), and a day that does not exist (29/02/2569) is a NamedError(100) naming the box.
QString TypedEmployeeDate(const QString &typed, const QString &boxName, bool buddhist);
// A stored birth or start date as a desk of the calendar shows it (a row kept in the Christian era
// by an earlier version read as such); a text that is no date as it stands.
QString ShownEmployeeDate(const QString &stored, bool buddhist);

// The id the next employee gets: "0001" for the first; past "9999" the lowest id no employee
// or time stamp holds; none left throws message 100 naming the list.
QString NextEmployeeId(const QString &db);
// The id shown for the next employee after an add: NextEmployeeId, or empty when the list is full.
QString FollowingEmployeeId(const QString &db);
std::optional<Employee> LoadEmployee(const QString &db, const QString &id);
// Inserts the employee under the next free id (the shown id when nobody took it meanwhile);
// returns the stored id. The department must exist: QvError(122) when there is none at all,
// QvError(100) for an id that names none.
// With the press's token, kept by the window until the outcome is known (base/WriteToken.h).
QString InsertEmployee(const QString &db, const Employee &e, WriteToken &token);
// Rewrites every column but the id of the employee's row once its version is still e.version:
// RecordChanged (140) naming the other desk's save when it was saved since, RecordGone (3001) when
// the row is gone; nothing is written either way. Returns the version the save leaves; `login`
// is named as its maker.
// With the press's token, kept by the window until the outcome is known: a press whose
// commit went unanswered is found by it, at the version it left (base/WriteToken.h).
qint64 UpdateEmployee(const QString &db, const Employee &e, const QString &login, WriteToken &token);

// The pay-rate box: a number by the desktop's rules, thousands separators allowed; an empty text
// or anything else is no number.
// What the rate box takes, as its declaration says it: money up to what ep_salary keeps.
inline constexpr char kRateKind[] = "money:0-9999999999.99";
std::optional<double> ParseRate(const QString &text);

// The employee tree of the register window: the company, its departments with their working
// people, and the leavers apart. Keys are those the window's nodes carry.
struct TreeNode {
    QString key;
    QString text;
    enum class Picture { Company = 1, Department = 2, Male = 3, Female = 4, Resigned = 5 } picture;
    std::vector<TreeNode> children;
};
// Two roots: "Shop" (the company name of profile 1) and "Out" ("พนักงานออก"). People whose sex is
// neither "M" nor "F", or whose department is gone, are shown nowhere (as the numbering still
// counts them).
std::vector<TreeNode> EmployeeTree(const QString &db);

// The lists of departments and employees, in the key-list table (DeclareKeyList); shell/KeyLists.h
// calls it at each start.
void DeclareEmployeeKeyLists();

}  // namespace qv::people
