#include "base/RecordVersion.h"
#include "base/Database.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/ThaiCalendar.h"
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cstdlib>

namespace qv {

const std::vector<VersionedRecord> &VersionedRecords()
{
    static const std::vector<VersionedRecord> records{
        // The job's own columns: its pay schedule's (below) are another record's. Its snapshot is
        // told changed by the digest the server keeps of it, computed before the trigger runs: a
        // trigger that names the snapshot itself copies its hundreds of kilobytes on every save.
        {QStringLiteral("job"), QStringLiteral("jobhist"), QStringLiteral("jh_no"), QStringLiteral("jh"),
         {QStringLiteral("jh_no"), QStringLiteral("jh_cs_id"), QStringLiteral("jh_running"), QStringLiteral("jh_jobname"),
          QStringLiteral("jh_jobamt"), QStringLiteral("jh_upcost"), QStringLiteral("jh_jobdate"), QStringLiteral("jh_user"),
          QStringLiteral("jh_spare1"), QStringLiteral("jh_spare2"), QStringLiteral("jh_profile_md5"), QStringLiteral("jh_comment"),
          QStringLiteral("jh_produce"), QStringLiteral("jh_waiting"), QStringLiteral("jh_snapver")}},
        {QStringLiteral("design"), QStringLiteral("jobitem"), QStringLiteral("ji_jobid"), QStringLiteral("ji")},
        {QStringLiteral("customer"), QStringLiteral("customer"), QStringLiteral("cs_no"), QStringLiteral("cs")},
        {QStringLiteral("supplier"), QStringLiteral("supplier"), QStringLiteral("sp_no"), QStringLiteral("sp")},
        {QStringLiteral("profile"), QStringLiteral("aluinfo"), QStringLiteral("al_field"), QStringLiteral("al")},
        {QStringLiteral("part"), QStringLiteral("partprice"), QStringLiteral("pt_field"), QStringLiteral("pt")},
        {QStringLiteral("glass"), QStringLiteral("glsprice"), QStringLiteral("gp_no"), QStringLiteral("gp")},
        // A project's row keeps a second version: its pay schedule's, apart from the job's own.
        {QStringLiteral("pay schedule"), QStringLiteral("jobhist"), QStringLiteral("jh_running"), QStringLiteral("jh_pay"),
         {QStringLiteral("jh_status"), QStringLiteral("jh_payterm"), QStringLiteral("jh_tax3"), QStringLiteral("jh_tax7"),
          QStringLiteral("jh_warr")}},
        {QStringLiteral("employee"), QStringLiteral("employee"), QStringLiteral("ep_id"), QStringLiteral("ep")},
        // Each employee's day on the time sheet, by its number: two desks saving the same day's
        // sheet keep each other's rows.
        {QStringLiteral("stamp"), QStringLiteral("stamp"), QStringLiteral("st_no"), QStringLiteral("st")},
        // A document kind's format, moved on by a save of the formats window only: a number drawn
        // leaves it, so a format save never meets a draw as another desk's save.
        {QStringLiteral("document format"), QStringLiteral("runningid"), QStringLiteral("rn_id"), QStringLiteral("rn"),
         {QStringLiteral("rn_dig1"), QStringLiteral("rn_digm"), QStringLiteral("rn_dig2"), QStringLiteral("rn_dig3")}},
        // The design catalogue's groups and work types: their order, a name renamed in the job
        // window's catalogue, a picture replaced, each claimed at the version its window read.
        {QStringLiteral("design group"), QStringLiteral("imggroup"), QStringLiteral("ig_no"), QStringLiteral("ig")},
        {QStringLiteral("work type"), QStringLiteral("images"), QStringLiteral("im_no"), QStringLiteral("im")},
        // Records a window shows whole and saves whole: a save from a window opened before another
        // desk's would put back every field that desk changed.
        {QStringLiteral("company profile"), QStringLiteral("company"), QStringLiteral("cp_no"), QStringLiteral("cp")},
        {QStringLiteral("pay settings"), QStringLiteral("payset"), QStringLiteral("ps_no"), QStringLiteral("ps")},
        {QStringLiteral("colour"), QStringLiteral("alucolor"), QStringLiteral("ac_id"), QStringLiteral("ac")},
        // A catalogue group's name and system mark, typed in the group names editor: the origin the
        // upgrade gives a group stored without one is no save of it.
        {QStringLiteral("catalogue group"), QStringLiteral("alugroup"), QStringLiteral("ag_no"), QStringLiteral("ag"),
         {QStringLiteral("ag_group"), QStringLiteral("ag_desc"), QStringLiteral("ag_flag"), QStringLiteral("ag_system")}},
        // A company's one-row settings, each one figure its window shows and saves whole (keyed by
        // the row's own invisible key).
        {QStringLiteral("rounding step"), QStringLiteral("curadjust"), QStringLiteral("cd_key"), QStringLiteral("cd")},
        {QStringLiteral("off-cut allowance"), QStringLiteral("aluplus"), QStringLiteral("al_key"), QStringLiteral("ap")},
        {QStringLiteral("debtor"), QStringLiteral("db2credit"), QStringLiteral("cd_no"), QStringLiteral("cd"), {}, true},
        // A login's deny list, saved whole by the rights window; the login's other columns (its
        // status at each login, its password, its length unit) are no part of it.
        {QStringLiteral("rights"), QStringLiteral("db2go"), QStringLiteral("d2_musra"), QStringLiteral("d2_alth"), {QStringLiteral("d2_alth")},
         true},
        // A company's unit of length, kept in the row of every login of the company and saved whole
        // by its window: its own version, apart from the deny list's and the login's other columns.
        {QStringLiteral("length unit"), QStringLiteral("db2go"), QStringLiteral("d2_musra"), QStringLiteral("d2_metre"),
         {QStringLiteral("d2_metrestr"), QStringLiteral("d2_metremulti"), QStringLiteral("d2_metremultix"), QStringLiteral("d2_metresqu")},
         true},
    };
    return records;
}

const VersionedRecord &VersionedRecordOf(const QString &table)
{
    for (const VersionedRecord &r : VersionedRecords())
        if (r.table == table || r.kind == table)
            return r;
    throw QvError(err::InvalidValue, QStringLiteral("table %1 keeps no versions").arg(table));
}

const std::vector<RecordPart> &RecordParts()
{
    static const std::vector<RecordPart> parts{
        {QStringLiteral("alustockm"), QStringLiteral("al_field"), QStringLiteral("profile")},
    };
    return parts;
}

QStringList VersionTriggerTables()
{
    QStringList tables;
    for (const VersionedRecord &r : VersionedRecords())
        if (!tables.contains(r.table))
            tables << r.table;
    for (const RecordPart &p : RecordParts())
        if (!tables.contains(p.table))
            tables << p.table;
    return tables;
}

QString VersionTriggerName(const QString &table) { return table + QStringLiteral("_moves_version"); }

QString VersionTriggerStatement(const QString &table, const QString &zone)
{
    // Written into the trigger as text: only an offset passes.
    static const QRegularExpression offset(QStringLiteral("^[+-][0-9]{2}:[0-5][0-9]\\z"));
    if (!offset.match(zone).hasMatch())
        throw QvError(err::InvalidValue, QStringLiteral("time zone %1 is no offset").arg(zone));
    for (const RecordPart &p : RecordParts()) {
        if (p.table != table)
            continue;
        // The record's own trigger moves it (once a transaction, naming no login): the update sets
        // nothing but the time of its last save to itself.
        const VersionedRecord &r = VersionedRecordOf(p.kind);
        return QStringLiteral("CREATE OR REPLACE TRIGGER `%1` AFTER UPDATE ON `%2` FOR EACH ROW UPDATE `%3` SET %4 = %4 WHERE %5 = NEW.%6")
            .arg(Db::checkedIdentifier(VersionTriggerName(p.table)), Db::checkedIdentifier(p.table), Db::checkedIdentifier(r.table),
                 Db::checkedIdentifier(r.savedAtColumn()), Db::checkedIdentifier(r.keyColumn), Db::checkedIdentifier(p.keyColumn));
    }
    QStringList sets;
    QString claimOnly;  // the one kind's version moved by the writer: the whole test of a claim's write
    int kinds = 0;
    for (const VersionedRecord &r : VersionedRecords()) {
        if (r.table != table)
            continue;
        ++kinds;
        // A claim's write moves the version by one itself, at a row not moved yet in its
        // transaction: everything below then leaves who, when and the version as the writer set
        // them and only marks the row. Told apart first, such a row costs one test and one mark,
        // which a save of 10,000 rows pays for every row (the full body, half the statement's time).
        claimOnly = QStringLiteral("NEW.%1 = OLD.%1 + 1 AND NOT (OLD.%2 <=> @qv_tx)")
                        .arg(Db::checkedIdentifier(r.versionColumn()), Db::checkedIdentifier(r.movedInColumn()));
        const QString v = Db::checkedIdentifier(r.versionColumn()), by = Db::checkedIdentifier(r.savedByColumn()),
                      at = Db::checkedIdentifier(r.savedAtColumn()), in = Db::checkedIdentifier(r.movedInColumn());
        // Moved already in this transaction: it stays where that move left it. Each reading of the
        // transaction's mark is a look-up among the session's variables, the dearest part of the
        // body in a save of thousands of rows: it is read once in a test, and only after the tests
        // the row itself decides, so that a claim's write (its version moved by the writer) never
        // reads it for who and when. No mark, or none on the row: not moved yet.
        const QString already = QStringLiteral("IFNULL(OLD.%1 = @qv_tx, FALSE)").arg(in);
        // The writer moved it (a claim naming its login).
        const QString claimed = QStringLiteral("NEW.%1 <> OLD.%1").arg(v);
        QStringList same;
        for (const QString &c : r.changedBy)
            same << QStringLiteral("NEW.%1 <=> OLD.%1").arg(Db::checkedIdentifier(c));
        // A record whose every column is its own moves at any update of the row.
        const QString changed = same.isEmpty() ? QString() : QStringLiteral("NOT (%1)").arg(same.join(QStringLiteral(" AND ")));
        // Moved here for a writer that named no save itself (who and when left as they were).
        const QString unnamed = QStringLiteral("(NOT (%1)%2 AND NEW.%3 <=> OLD.%3 AND NOT %4)")
                                    .arg(claimed, changed.isEmpty() ? QString() : QStringLiteral(" AND ") + changed, at, already);
        // The row's mark is the transaction's wherever the row moves, and where it was moved
        // already it is that mark: a change of the record marks it without testing the mark first.
        const QString mark = changed.isEmpty() ? QStringLiteral("@qv_tx") : QStringLiteral("IF(%1 OR %2, @qv_tx, OLD.%3)").arg(claimed, changed, in);
        // Once marked, the row tells whether it was moved already (its mark as it was) without
        // the session's variable: a row marked anew was not.
        const QString marked = QStringLiteral("IFNULL(OLD.%1 = NEW.%1, FALSE)").arg(in);
        const QString moves = changed.isEmpty() ? QStringLiteral("(NOT %1)").arg(marked)
                                                : QStringLiteral("((%1 OR %2) AND NOT %3)").arg(claimed, changed, marked);
        // In order: who and when, and the transaction's mark, are decided before the version moves.
        sets << QStringLiteral("NEW.%1 = IF(%2, '', NEW.%1)").arg(by, unnamed)
             << QStringLiteral("NEW.%1 = IF(%2, CONVERT_TZ(UTC_TIMESTAMP(), '+00:00', '%3'), NEW.%1)").arg(at, unnamed, zone)
             << QStringLiteral("NEW.%1 = %2").arg(in, mark)
             << QStringLiteral("NEW.%1 = IF(%2, GREATEST(OLD.%1 + 1, NEW.%1), OLD.%1)").arg(v, moves);
    }
    if (sets.isEmpty())
        throw QvError(err::InvalidValue, QStringLiteral("table %1 keeps no versions").arg(table));
    const QString t = Db::checkedIdentifier(table);
    const QString head = QStringLiteral("CREATE OR REPLACE TRIGGER `%1` BEFORE UPDATE ON `%2` FOR EACH ROW ")
                             .arg(Db::checkedIdentifier(VersionTriggerName(t)), t);
    // A table keeping the versions of two kinds has no one claim to tell apart: the body as it is.
    if (kinds > 1)
        return head + QStringLiteral("SET ") + sets.join(QStringLiteral(", "));
    const QString mark = Db::checkedIdentifier(VersionedRecordOf(table).movedInColumn());
    return head + QStringLiteral("IF %1 THEN SET NEW.%2 = @qv_tx; ELSE SET %3; END IF").arg(claimOnly, mark, sets.join(QStringLiteral(", ")));
}

namespace {

// The offset from universal time of this session's clock, as "+07:00": the workshop's, as the
// program pins its session (a session left at the server's own zone gives that zone's offset now).
QString SessionOffset(const QString &db)
{
    const QString zone = Db::scalar(db, QStringLiteral("select @@session.time_zone")).toString();
    static const QRegularExpression offset(QStringLiteral("^[+-][0-9]{2}:[0-5][0-9]\\z"));
    if (offset.match(zone).hasMatch())
        return zone;
    const int minutes = Db::scalar(db, QStringLiteral("select timestampdiff(minute, utc_timestamp(), now())")).toInt();
    return QStringLiteral("%1%2:%3").arg(minutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(std::abs(minutes) / 60, 2, 10, QLatin1Char('0')).arg(std::abs(minutes) % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

QStringList CreateVersionTriggers(const QString &db)
{
    const QStringList tables = VersionTriggerTables();
    QVariantList binds{db};
    for (const QString &t : tables)
        binds << t;
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select table_name,column_name from information_schema.columns where table_schema=? and "
                                 "table_name in (%1)")
                      .arg(Db::placeholders(tables.size())),
                  binds);
    QHash<QString, QSet<QString>> columns;
    for (; !rs.eof(); rs.moveNext())
        columns[rs.value(0).toString()].insert(rs.value(1).toString().toLower());
    const QString zone = SessionOffset(db);
    QStringList made;
    for (const QString &t : tables) {
        if (!columns.contains(t))
            continue;  // a table of the other database
        for (const VersionedRecord &r : VersionedRecords()) {
            if (r.table != t)
                continue;
            for (const QString &c : QStringList{r.versionColumn(), r.savedByColumn(), r.savedAtColumn(), r.movedInColumn()} + r.changedBy)
                if (!columns[t].contains(c.toLower()))
                    throw QvError(err::InvalidValue, QStringLiteral("%1 keeps the versions of %2 but has no column %3").arg(t, r.kind, c));
        }
        // A part's trigger writes its record's table: none where this database lacks that table.
        bool partWithoutRecord = false;
        for (const RecordPart &p : RecordParts())
            if (p.table == t && !columns.contains(VersionedRecordOf(p.kind).table))
                partWithoutRecord = true;
        if (partWithoutRecord)
            continue;
        Db::execute(db, VersionTriggerStatement(t, zone));
        made << t;
    }
    return made;
}

namespace {
// Told apart from the logins' names by its prefix.
const QString saleMark = QStringLiteral("bill:");
}  // namespace

QString SaleSaveMark(const QString &billNumber) { return saleMark + billNumber; }

QString SavedByText(const QString &login, const QDateTime &at)
{
    const bool buddhist = Db::settings().buddhistCalendar();
    QString when = at.isValid()
        ? FormatDisplayDate(at.date(), buddhist) + QLatin1Char(' ') + at.time().toString(QStringLiteral("HH:mm:ss"))
        : QStringLiteral("-");
    if (login.startsWith(saleMark))
        return QStringLiteral("แก้ไขโดยบิลขาย %1 เมื่อ %2").arg(login.mid(saleMark.size()), when);
    // Moved by its trigger: a price run or another program changed it, no desk's save.
    if (login.isEmpty() && at.isValid())
        return QStringLiteral("แก้ไขโดยรายการอื่น เมื่อ %1").arg(when);
    return QStringLiteral("บันทึกโดย %1 เมื่อ %2").arg(login.isEmpty() ? QStringLiteral("-") : login, when);
}

RecordChanged::RecordChanged(const QString &login, const QDateTime &at, const QString &detail)
    : NamedError(err::RecordChangedElsewhere, SavedByText(login, at), QString(), detail), login_(login), at_(at) {}

bool AskToReload()
{
    return Prompt::current().askToDrop(QStringLiteral("ต้องการโหลดข้อมูลที่บันทึกไว้ล่าสุดขึ้นมาใหม่หรือไม่ ? "
                                                      "การแก้ไขบนหน้าจอนี้จะถูกละทิ้ง"),
                                       errorText(err::RecordChangedElsewhere).title);
}

bool AskToSaveAsNew(const QString &what, const QString &title)
{
    return Prompt::current().ask(QStringLiteral("บันทึกข้อมูลบนหน้าจอนี้เป็น%1รายการใหม่หรือไม่ ?").arg(what),
                                 title.isEmpty() ? errorText(err::RecordNotFound).title : title, Prompt::Answer::No);
}

bool ShowErrorOfferingReload(const QvError &e)
{
    ShowError(e);
    return e.number() == err::RecordChangedElsewhere && AskToReload();
}

namespace {

// A key as the server compares it: a text key without its case or trailing spaces (the tables'
// collation), a number key as its number.
QString comparedKey(const QString &key, bool number)
{
    if (number) {
        bool ok = false;
        const qint64 n = key.trimmed().toLongLong(&ok);
        if (ok)
            return QString::number(n);
    }
    qsizetype end = key.size();
    while (end > 0 && key.at(end - 1) == QLatin1Char(' '))
        --end;
    return key.left(end).toCaseFolded();
}

// The most values one statement binds: the server's limit for a prepared statement is 65,535.
constexpr qsizetype MaxBoundKeys = 65000;

}  // namespace

qint64 ReadRecordVersion(const QString &db, const QString &table, const QVariant &key)
{
    const VersionedRecord &r = VersionedRecordOf(table);
    return Db::scalar(db,
                      QStringLiteral("select %1 from %2 where %3=?")
                          .arg(Db::checkedIdentifier(r.versionColumn()), Db::checkedIdentifier(r.table),
                               Db::checkedIdentifier(r.keyColumn)),
                      {key})
        .toLongLong();
}

QHash<QString, qint64> ReadRecordVersions(const QString &db, const QString &table, const QStringList &keys)
{
    const VersionedRecord &r = VersionedRecordOf(table);
    QHash<QString, qint64> out;
    const qsizetype chunk = MaxBoundKeys;
    for (qsizetype at = 0; at < keys.size(); at += chunk) {
        const QStringList part = keys.mid(at, chunk);
        QVariantList binds;
        for (const QString &k : part)
            binds << k;
        Recordset rs;
        OpenRecordset(db, rs,
                      QStringLiteral("select %1,%2 from %3 where %1 in (%4)")
                          .arg(Db::checkedIdentifier(r.keyColumn), Db::checkedIdentifier(r.versionColumn()),
                               Db::checkedIdentifier(r.table), Db::placeholders(part.size())),
                      binds);
        for (; !rs.eof(); rs.moveNext())
            out.insert(rs.value(0).toString(), rs.value(1).toLongLong());
    }
    return out;
}

qint64 ClaimRecordVersion(const QString &db, const QString &table, const QVariant &key, qint64 readVersion,
                          const QString &login, const QString &shownAs)
{
    ReadVersions read;
    read.note({{key.toString(), readVersion}});
    try {
        return ClaimRecordVersions(db, table, {key.toString()}, read, login).value(key.toString());
    } catch (const RecordGone &e) {
        // A key the window hides (a running number) tells the clerk nothing.
        if (shownAs.trimmed().isEmpty())
            throw;
        throw RecordGone(RecordKindText(VersionedRecordOf(table).kind) + QLatin1Char(' ') + shownAs.simplified(), e.detail());
    }
}

QString RecordKindText(const QString &kind)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("job"), QStringLiteral("งาน")},          {QStringLiteral("design"), QStringLiteral("แบบงาน")},
        {QStringLiteral("customer"), QStringLiteral("ลูกค้า")},  {QStringLiteral("supplier"), QStringLiteral("ผู้จำหน่าย")},
        {QStringLiteral("profile"), QStringLiteral("อลูมิเนียม")}, {QStringLiteral("part"), QStringLiteral("อุปกรณ์")},
        {QStringLiteral("glass"), QStringLiteral("กระจก")},      {QStringLiteral("employee"), QStringLiteral("พนักงาน")},
        // A pay schedule is kept in its job's row, by the job's quotation number: gone with the job.
        {QStringLiteral("pay schedule"), QStringLiteral("งาน")},
        {QStringLiteral("stamp"), QStringLiteral("บันทึกเวลางาน")},
        {QStringLiteral("document format"), QStringLiteral("รูปแบบเลขที่เอกสาร")},
        {QStringLiteral("design group"), QStringLiteral("กลุ่มแบบงาน")},
        {QStringLiteral("work type"), QStringLiteral("ประเภทงาน")},
        {QStringLiteral("company profile"), QStringLiteral("ข้อมูลบริษัท")},
        {QStringLiteral("pay settings"), QStringLiteral("การตั้งค่าเงินเดือน")},
        {QStringLiteral("colour"), QStringLiteral("สีอลูมิเนียม")},
        {QStringLiteral("catalogue group"), QStringLiteral("กลุ่มอลูมิเนียม")},
        {QStringLiteral("rounding step"), QStringLiteral("การปัดเศษราคาต่อชุด")},
        {QStringLiteral("off-cut allowance"), QStringLiteral("ระยะคำนวณเศษ")},
        {QStringLiteral("debtor"), QStringLiteral("ประวัติผู้ว่าจ้าง")},
        {QStringLiteral("rights"), QStringLiteral("สิทธิ์ใช้งานของผู้ใช้")},
        {QStringLiteral("length unit"), QStringLiteral("หน่วยวัดความยาว")}};
    return names.value(kind, kind);
}

RecordGone::RecordGone(int number, const QString &name, const QString &detail) : NamedError(number, name, QString(), detail) {}

RecordGone::RecordGone(const QString &what, const QString &detail)
    : RecordGone(err::RecordNotFound, what + QStringLiteral(" ถูกลบไปแล้ว ข้อมูลที่แก้ไขยังไม่ได้บันทึก"), detail) {}

RecordGone RecordGone::opening(const QString &what, const QString &detail)
{
    return RecordGone(err::RecordNotFound, what + QStringLiteral(" ถูกลบไปแล้ว"), detail);
}

void OpenPickedRecord(const QString &db, Recordset &rs, const QString &sql, const QVariantList &binds, const QString &what)
{
    OpenRecordset(db, rs, sql, binds);
    if (rs.eof())
        throw RecordGone::opening(what, QStringLiteral("picked record gone: ") + what);
}

RecordGone::RecordGone(const VersionedRecord &record, const QVariant &key)
    : RecordGone(RecordKindText(record.kind) + QLatin1Char(' ') + key.toString(),
                 QStringLiteral("%1 %2 is gone").arg(record.kind, key.toString())) {}

void ReadVersions::note(const QHash<QString, qint64> &read, const QStringList &editedKeys)
{
    // A window's first read (tens of thousands of rows over a group) is the read itself, shared.
    if (versions_.isEmpty()) {
        versions_ = read;
        return;
    }
    // A read again of every record noted (a group save's turn leaving each version it claimed) is
    // the read itself too: looked up, not written into a copy of the ones noted.
    if (editedKeys.isEmpty() && read.size() >= versions_.size()
        && std::all_of(versions_.keyBegin(), versions_.keyEnd(), [&read](const QString &k) { return read.contains(k); })) {
        versions_ = read;
        return;
    }
    const QSet<QString> edited(editedKeys.begin(), editedKeys.end());
    for (auto it = read.begin(); it != read.end(); ++it)
        if (!edited.contains(it.key()) || !versions_.contains(it.key()))
            versions_.insert(it.key(), it.value());
}

void ReadVersions::forget(const QStringList &keys)
{
    for (const QString &k : keys)
        versions_.remove(k);
}

void ReadVersions::noteFigures(const QString &column, const QHash<QString, double> &read, const QStringList &editedKeys)
{
    const QSet<QString> edited(editedKeys.begin(), editedKeys.end());
    for (auto it = read.begin(); it != read.end(); ++it)
        if (!edited.contains(it.key()) || !figures_.contains(figureKey(it.key(), column)))
            figures_.insert(figureKey(it.key(), column), it.value());
}

std::optional<double> ReadVersions::figure(const QString &key, const QString &column) const
{
    const auto it = figures_.constFind(figureKey(key, column));
    if (it == figures_.cend())
        return std::nullopt;
    return *it;
}

ChangeList::Batch FigureAdjustments(const QString &table, const QString &keyColumn, const std::vector<ChangeList::Entry> &cells,
                                    const ReadVersions &read, const QString &alsoSet, const QVariantList &alsoBinds)
{
    ChangeList::Batch out;
    if (cells.empty())
        return out;
    const QString key = Db::checkedIdentifier(keyColumn);
    // A later figure of the same cell wins, as in RowUpdates.
    QStringList columns, keys;
    QHash<QString, QHash<QString, QString>> byColumn;  // column -> key -> change
    for (const ChangeList::Entry &e : cells) {
        const std::optional<double> was = read.figure(e.key, e.column);
        if (!was)
            throw QvError(err::InvalidValue, QStringLiteral("%1.%2 of %3 was never read").arg(table, e.column, e.key));
        const Fixed change = Fixed::fromDouble(e.number()) - Fixed::fromDouble(*was);
        if (!columns.contains(e.column))
            columns << e.column;
        if (!keys.contains(e.key))
            keys << e.key;
        byColumn[e.column].insert(e.key, formatPlain(change.toDouble(), 4));
    }
    QStringList sets;
    for (const QString &c : columns) {
        const QString col = Db::checkedIdentifier(c);
        QString set = QStringLiteral("%1=%1+case %2").arg(col, key);
        for (auto it = byColumn[c].cbegin(); it != byColumn[c].cend(); ++it) {
            set += QStringLiteral(" when ? then ?");
            out.binds << it.key() << it.value();
        }
        sets << set + QStringLiteral(" else 0 end");
        out.cells += int(byColumn[c].size());
    }
    if (!alsoSet.isEmpty()) {
        sets << alsoSet;
        out.binds << alsoBinds;
    }
    out.sql = QStringLiteral("update %1 set %2 where %3 in (%4)")
                  .arg(Db::checkedIdentifier(table), sets.join(QLatin1Char(',')), key, Db::placeholders(keys.size()));
    for (const QString &k : keys)
        out.binds << k;
    return out;
}

namespace {
QString storedFigureKey(const QString &key, const QString &column) { return key + QChar(0x1f) + column.toLower(); }
}  // namespace

StoredFigures ReadStoredFigures(const QString &db, const QString &table, const QString &keyColumn,
                                const std::vector<ChangeList::Entry> &cells)
{
    StoredFigures out;
    if (cells.empty())
        return out;
    QStringList columns{Db::checkedIdentifier(keyColumn)};
    QVariantList keys;
    for (const ChangeList::Entry &e : cells) {
        if (!columns.contains(e.column, Qt::CaseInsensitive))
            columns << Db::checkedIdentifier(e.column);
        if (!keys.contains(e.key))
            keys << e.key;
    }
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select %1 from %2 where %3 in (%4)")
                      .arg(columns.join(QLatin1Char(',')), Db::checkedIdentifier(table), columns.front(), Db::placeholders(keys.size())),
                  keys);
    for (; !rs.eof(); rs.moveNext())
        for (int c = 1; c < columns.size(); ++c)
            out.insert(storedFigureKey(rs.value(0).toString(), columns[c]), rs.value(c).toDouble());
    return out;
}

double StoredFigureOr(const StoredFigures &stored, const QString &key, const QString &column, double typed)
{
    return stored.value(storedFigureKey(key, column), typed);
}

namespace {
QStringList distinctKeys(const QStringList &keys)
{
    QStringList distinct;
    QSet<QString> seen;
    for (const QString &k : keys)
        if (!seen.contains(k)) {
            seen.insert(k);
            distinct << k;
        }
    return distinct;
}

std::vector<QVariantList> keyChunks(const QStringList &keys)
{
    std::vector<QVariantList> chunks;
    for (qsizetype at = 0; at < keys.size(); at += MaxBoundKeys) {
        QVariantList binds;
        for (const QString &k : keys.mid(at, MaxBoundKeys))
            binds << k;
        chunks.push_back(std::move(binds));
    }
    return chunks;
}

thread_local VersionMoves *openMoves = nullptr;
}  // namespace

std::vector<QVariantList> LockRecordRows(const QString &db, const QString &table, const QStringList &keys,
                                         const QStringList &extra)
{
    const VersionedRecord &r = VersionedRecordOf(table);
    // Who saved a record and when is read only for a refusal (SavedByWhom): every other record
    // would cost a date read for nothing.
    QStringList columns{r.keyColumn, r.versionColumn()};
    columns << extra;
    for (QString &c : columns)
        c = Db::checkedIdentifier(c);
    std::vector<QVariantList> rows;
    // One locking read for every record: it holds them until the save's commit, so a second desk's
    // save waits here and then finds the versions this one leaves.
    for (const QVariantList &binds : keyChunks(distinctKeys(keys))) {
        Recordset rs;
        OpenRecordset(db, rs,
                      QStringLiteral("select %1 from %2 where %3 in (%4) for update")
                          .arg(columns.join(QLatin1Char(',')), Db::checkedIdentifier(r.table), columns.first(),
                               Db::placeholders(binds.size())),
                      binds);
        rows.insert(rows.end(), rs.rows().begin(), rs.rows().end());
    }
    return rows;
}

RecordChanged SavedByWhom(const QString &db, const QString &table, const QString &key, const QString &detail)
{
    const VersionedRecord &r = VersionedRecordOf(table);
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select %1,%2 from %3 where %4=?")
                      .arg(Db::checkedIdentifier(r.savedByColumn()), Db::checkedIdentifier(r.savedAtColumn()),
                           Db::checkedIdentifier(r.table), Db::checkedIdentifier(r.keyColumn)),
                  {key});
    return RecordChanged(rs.value(0).toString(), rs.value(1).toDateTime(), detail);
}

QHash<QString, qint64> CompareRecordVersions(const QString &db, const QString &table, const QStringList &keys,
                                             const std::vector<QVariantList> &rows, const ReadVersions &read)
{
    const VersionedRecord &r = VersionedRecordOf(table);
    // A key is found by its text as given, which it nearly always is; only a key written otherwise
    // than stored ("ab " for "AB") is looked for among the keys as the server compares them.
    QHash<QString, qsizetype> exact;  // key as stored -> row
    exact.reserve(qsizetype(rows.size()));
    bool numberKey = false;
    for (qsizetype i = 0; i < qsizetype(rows.size()); ++i) {
        const QVariant &k = rows[size_t(i)].at(0);
        numberKey = k.typeId() != QMetaType::QString && k.canConvert<qint64>();
        exact.insert(k.toString(), i);
    }
    QHash<QString, qsizetype> stored;  // compared key -> row, made at the first key not found as given
    // Every record is compared before any is moved on: a refusal writes nothing.
    QHash<QString, qint64> out;
    out.reserve(keys.size());
    for (const QString &k : keys) {
        auto row = exact.constFind(k);
        if (row == exact.cend()) {
            if (stored.isEmpty())
                for (auto it = exact.cbegin(); it != exact.cend(); ++it)
                    stored.insert(comparedKey(it.key(), numberKey), it.value());
            row = stored.constFind(comparedKey(k, numberKey));
            if (row == stored.cend())
                throw RecordGone(r, k);
        }
        const QVariantList &values = rows[size_t(*row)];
        const qint64 now = values.at(1).toLongLong();
        if (now != read.of(k))
            throw SavedByWhom(db, table, k, QStringLiteral("%1 %2 read at version %3, stored %4").arg(r.kind, k).arg(read.of(k)).arg(now));
        out.insert(k, now + 1);
    }
    return out;
}

void MoveRecordVersions(const QString &db, const QString &table, const QStringList &keys, const QString &login)
{
    const VersionedRecord &r = VersionedRecordOf(table);
    const QString version = Db::checkedIdentifier(r.versionColumn());
    for (const QVariantList &binds : keyChunks(distinctKeys(keys)))
        Db::execute(db,
                    QStringLiteral("update %1 set %2=%2+1,%3=?,%4=now() where %5 in (%6)")
                        .arg(Db::checkedIdentifier(r.table), version, Db::checkedIdentifier(r.savedByColumn()),
                             Db::checkedIdentifier(r.savedAtColumn()), Db::checkedIdentifier(r.keyColumn),
                             Db::placeholders(binds.size())),
                    QVariantList{login} + binds);
}

QHash<QString, qint64> ClaimRecordVersions(const QString &db, const QString &table, const QStringList &keys,
                                          const ReadVersions &read, const QString &login)
{
    const QStringList distinct = distinctKeys(keys);
    if (distinct.isEmpty())
        return {};
    const QHash<QString, qint64> out = CompareRecordVersions(db, table, distinct, LockRecordRows(db, table, distinct), read);
    MoveRecordVersions(db, table, distinct, login);
    return out;
}

VersionMoves::VersionMoves(const QString &login) : login_(login), outer_(openMoves) { openMoves = this; }

VersionMoves::VersionMoves(const QString &login, const VersionedRecord &record, const ReadVersions &claimed)
    : VersionMoves(login)
{
    claimedKind_ = record.kind;
    claimed_ = &claimed;
}

VersionMoves::~VersionMoves() { openMoves = outer_; }

VersionMoves *VersionMoves::current() { return openMoves; }

void VersionMoves::moves(const VersionedRecord &record, const QStringList &keys)
{
    QSet<QString> &moved = moved_[record.kind];
    bool twice = false;
    for (const QString &k : keys) {
        const qsizetype before = moved.size();
        moved.insert(k);
        twice = twice || moved.size() == before;
    }
    // A record two statements would move twice: noted as a kind of its own, so that movesOnly
    // says no and the save is built plainly.
    if (twice)
        moved_.insert(QStringLiteral("(twice)"), {});
}

QStringList EditedKeys(const ChangeList &changes)
{
    QStringList keys;
    QSet<QString> seen;
    for (const ChangeList::Entry &e : changes.entries())
        if (!seen.contains(e.key)) {
            seen.insert(e.key);
            keys << e.key;
        }
    return keys;
}

}  // namespace qv
