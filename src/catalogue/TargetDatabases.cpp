#include "catalogue/TargetDatabases.h"

#include "base/CompanyProfile.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/FailedIn.h"
#include "base/GroupPress.h"
#include "base/NamedMessage.h"
#include "base/Prompt.h"
#include "base/PressClock.h"
#include "base/RecordVersion.h"
#include "base/ServerLock.h"
#include "base/StatementText.h"
#include "base/StoreUnderWay.h"
#include "base/WriteToken.h"
#include "catalogue/SaveLedger.h"
#include "catalogue/WideColumns.h"

#include <QCryptographicHash>
#include <QSet>
#include <algorithm>
#include <optional>
#include <utility>

namespace qv::catalogue {

QStringList TargetDatabases(const LoginValues &login, const QString &maintainerLogin)
{
    if (!IsMaintainerLogin(login.LoginName, login.OemGroup, maintainerLogin))
        return {Db::checkedIdentifier(login.DataDbName)};
    Recordset rs;
    OpenAccountRecordset(rs, QStringLiteral("select d2_name,d2_db from db2go where d2_oem=? order by d2_db,d2_no"),
                         {login.OemGroup});
    QStringList targets;
    QString previous;
    for (; !rs.eof(); rs.moveNext()) {
        const QString db = rs.textOr(QStringLiteral("d2_db"));
        if (db.isEmpty() || db == previous)
            continue;
        previous = db;
        targets << Db::checkedIdentifier(db);
    }
    rs.close();
    // Named in the messages of a save that stops at one of them, out of reach by then.
    LearnCompanyNames(targets);
    return targets;
}

QStringList DrawDatabases(const LoginValues &login)
{
    const QString own = Db::checkedIdentifier(login.DataDbName);
    const QString group = login.OemGroup.trimmed();
    if (group.isEmpty() || group == QLatin1String("0"))
        return {own};
    Recordset rs;
    // Only the companies this server holds (and the program may read): a login row naming one it
    // does not would make every draw of the group fail on a connection that cannot be opened.
    OpenAccountRecordset(rs, QStringLiteral("select distinct d2_db from db2go join information_schema.schemata "
                                            "on convert(schema_name using utf8mb4) collate utf8mb4_unicode_ci=d2_db "
                                            "where d2_oem=? order by d2_db"),
                         {login.OemGroup});
    QStringList dbs;
    for (; !rs.eof(); rs.moveNext())
        if (const QString db = rs.textOr(QStringLiteral("d2_db")); !db.isEmpty() && !dbs.contains(db))
            dbs << Db::checkedIdentifier(db);
    rs.close();
    if (!dbs.contains(own))
        dbs << own;
    std::sort(dbs.begin(), dbs.end());
    return dbs;
}

QStringList DrawOver(const QStringList &targets, const QStringList &drawOver)
{
    QStringList dbs = targets;
    for (const QString &db : drawOver)
        if (!dbs.contains(db))
            dbs << Db::checkedIdentifier(db);
    return dbs;
}

QStringList ReachedDraws(const QStringList &targets, const QStringList &draws,
                         const std::function<void(const QString &db)> &read, QStringList &passedOver)
{
    // A read that waited out another's lock, outside a transaction (135) or inside one (131), or a
    // company whose connection does not open.
    QStringList reached;
    for (const QString &db : draws) {
        if (!targets.contains(db)) {
            if (passedOver.contains(db))
                continue;
            try {
                read(db);
            } catch (const QvError &e) {
                if (e.number() != err::ReadBusy && e.number() != err::RecordBusy && e.number() != err::ConnectionFailed)
                    throw;
                passedOver << db;
                continue;
            }
        }
        reached << db;
    }
    return reached;
}

QStringList ShownKeyDraws(const LoginValues &login, const QString &maintainerLogin,
                          const std::function<void(const QString &db)> &read)
{
    QStringList passedOver;
    return ReachedDraws(TargetDatabases(login, maintainerLogin), DrawDatabases(login), read, passedOver);
}

void TellDrawnWithout(const QStringList &targets, const QStringList &passedOver)
{
    if (passedOver.isEmpty() || targets.isEmpty())
        return;
    // Two of the message's companies sharing a name are told apart, on either side.
    const QStringList among = targets + passedOver;
    const ErrorText told = errorText(DrawnWithout);
    Prompt::current().message(told.message.arg(CompaniesText(targets, among), CompaniesText(passedOver, among)), told.title);
}

QString GroupDrawLockName(const QStringList &draws)
{
    QStringList sorted = draws;
    sorted.sort();
    sorted.removeDuplicates();
    // Lock names are at most 64 characters: the list goes by its digest.
    return QStringLiteral("qvdraw:")
        + QString::fromLatin1(QCryptographicHash::hash(sorted.join(QLatin1Char(',')).toUtf8(), QCryptographicHash::Sha1).toHex());
}

GroupDrawLock::GroupDrawLock(const QStringList &draws)
    : lock_(GroupDrawLockName(draws), StatementWaitSeconds() - 2)
{
}

std::function<void(const QString &db)> DrawReads(const QStringList &tables, std::function<void(const QStringList &dbs)> draw)
{
    return [tables, draw = std::move(draw)](const QString &db) {
        for (const QString &table : tables)
            Db::scalar(db, QStringLiteral("select count(*) from %1 where 1=0").arg(Db::checkedIdentifier(table)));
        draw({db});
    };
}

GroupDraw::GroupDraw(const QStringList &targets, const QStringList &drawOver, Read read)
    : targets_(targets), read_(std::move(read))
{
    for (const QString &db : DrawOver(targets, drawOver))
        all_ << Db::checkedIdentifier(db);
    draws_ = all_;
}

const QStringList &GroupDraw::begin()
{
    lock_.reset();
    lock_.emplace(all_);
    passedOver_.clear();
    draws_ = read_ ? ReachedDraws(targets_, all_, read_, passedOver_) : all_;
    // Every company the store writes, before the first is written: the clerk learns that the entry
    // is there already, not that it went into some companies and was refused in the next.
    // A company that does not answer now is asked in its turn. Under the lock no desk of the group
    // adds meanwhile, so a company asked here is not asked again.
    codesChecked_.clear();
    if (codes_ && targets_.size() > 1 && codes_->rows) {
        // Nor does the store itself bring one code twice.
        QSet<QString> typed;
        for (const auto &[key, code] : codes_->rows()) {
            const QString folded = code.trimmed().toCaseFolded();
            if (folded.isEmpty()) continue;
            if (typed.contains(folded))
                throw NamedError(err::DuplicateKey, QStringLiteral("รหัส %1").arg(code), codes_->codeColumn,
                                 QStringLiteral("%1 typed twice in one store").arg(code));
            typed.insert(folded);
        }
    }
    if (codes_ && targets_.size() > 1)
        for (const QString &db : targets_) {
            try {
                RefuseCodesHeld(db, *codes_);
                codesChecked_ << db;
            } catch (const QvError &e) {
                if (e.number() == err::DuplicateKey) throw;
            }
        }
    return draws_;
}

void GroupDraw::checkCodes(const QString &db) const
{
    if (codes_ && targets_.size() > 1 && !codesChecked_.contains(db)) RefuseCodesHeld(db, *codes_);
}

void RefuseCodesHeld(const QString &db, const NewCodes &codes)
{
    if (!codes.rows) return;
    const std::vector<std::pair<QString, QString>> rows = codes.rows();
    // The document written as text: a store of thousands of records builds it once per company.
    QString wanted;
    for (const auto &[key, code] : rows) {
        if (code.trimmed().isEmpty()) continue;
        wanted += wanted.isEmpty() ? QLatin1Char('[') : QLatin1Char(',');
        AppendJsonText(wanted, code);
    }
    if (wanted.isEmpty()) return;
    wanted += QLatin1Char(']');
    // The codes travel as one bound document the server reads as a table, each code found along
    // the code column's index: a list of thousands written out in the statement the server turns
    // into a table of its own and joins by reading every record of the company (pictures and all).
    // The document's column takes the database's collation, as the table's columns do, so a code
    // matches as it would in the column itself (case and trailing spaces aside).
    const QString key = Db::checkedIdentifier(codes.keyColumn), code = Db::checkedIdentifier(codes.codeColumn);
    QString sql = QStringLiteral("select t.%1,t.%2 from json_table(?,'$[*]' columns(c varchar(255) path '$')) v "
                                 "straight_join %3 t on t.%2=v.c")
                      .arg(key, code, Db::checkedIdentifier(codes.table));
    QVariantList binds{wanted};
    if (!codes.asideColumn.isEmpty()) {
        sql += QStringLiteral(" where coalesce(t.%1,'')<>?").arg(Db::checkedIdentifier(codes.asideColumn));
        binds << codes.asideValue;
    }
    Recordset rs;
    OpenRecordset(db, rs, sql, binds);
    // The records' own keys, wanted only when the server names a holder (a store run again).
    QSet<QString> ownKeys;
    if (!rs.eof())
        for (const auto &[key, code] : rows)
            if (!key.isEmpty()) ownKeys.insert(key);
    for (; !rs.eof(); rs.moveNext()) {
        const QString holder = rs.value(0).toString(), held = rs.value(1).toString();
        if (ownKeys.contains(holder)) continue;
        throw NamedError(err::DuplicateKey, QStringLiteral("รหัส %1 ในบริษัท %2").arg(held, CompaniesText({db})),
                         codes.codeColumn, QStringLiteral("%1.%2 = %3 held by %4 in %5").arg(codes.table, codes.codeColumn, held, holder, db));
    }
}

QString ProgressLabel(const QString &word, const QString &dbName, int value, int maximum)
{
    const int percent = maximum > 0 ? int(qint64(value) * 100 / maximum) : 100;
    return word + CompanyNumberText(dbName) + QStringLiteral(")......") + QString::number(percent) + QStringLiteral(" %");
}

QString StoppedProgressLabel(const QString &word, const QString &dbName, int value, int maximum)
{
    // The same verb, no longer under way: "กำลังบันทึก (" becomes "บันทึกไม่สำเร็จ (".
    static const QString underWay = QStringLiteral("กำลัง");
    static const QString open = QStringLiteral(" (");
    QString verb = word;
    if (verb.startsWith(underWay)) verb.remove(0, underWay.size());
    if (verb.endsWith(open)) verb.chop(open.size());
    return ProgressLabel(verb + QStringLiteral("ไม่สำเร็จ") + open, dbName, value, maximum);
}

TargetWork StatementWork(std::vector<Statement> statements)
{
    TargetWork work;
    work.write = [statements = std::move(statements)](const QString &db) {
        for (const Statement &s : statements)
            Db::execute(db, s.sql, s.binds);
    };
    return work;
}

namespace {

QString failureTitle(const ReplayOptions &options, const QString &db, const QString &errorTitle)
{
    const QString number = CompanyNumberText(db);
    return options.title == ReplayOptions::Title::NumberFirst ? number + QLatin1Char(' ') + errorTitle
                                                               : errorTitle + QLatin1Char(' ') + number;
}

// One database's whole turn, its token written with its rows; throws on failure with nothing of
// the turn left behind (a commit never answered may have been kept: the caller asks).
void runTurn(const QString &db, const TargetWork &work, const GroupPress &press)
{
    if (work.alreadyDone && work.alreadyDone(db))
        return;
    if (work.check)
        work.check(db);
    // Rows alone take no lock.
    std::optional<WideColumnsFirst> columns;
    if (work.columns)
        columns.emplace(db, [&] { return work.columns(db); });
    press.turnRuns(db, columns ? &*columns : nullptr, [&] {
        if (work.write)
            work.write(db);
    });
}

}  // namespace

QString WithoutNotSavedClaim(const QString &message)
{
    // The sentences of the failure messages that say nothing of the save is stored.
    static const QString claims[] = {QStringLiteral(" ข้อมูลของท่านยังไม่ได้ถูกบันทึก"), QStringLiteral(" ข้อมูลยังไม่ได้ถูกบันทึก"),
                                     QStringLiteral(" ไม่มีรายการใดถูกเปลี่ยนแปลง")};
    QString out = message;
    for (const QString &claim : claims) out.remove(claim);
    return out;
}

bool RefusedAsChanged(const QvError &e)
{
    return e.number() == err::RecordChangedElsewhere || e.number() == err::RecordNotRead;
}

namespace {

ReplayResult runTurns(GroupPress &press, const QStringList &targets, const TargetWork &work, const ReplayOptions &options)
{
    // Its reads that wait out another's lock stop the save: 131, never a read's 135.
    const StoreUnderWay storing;
    const int maximum = int(targets.size());
    const bool showProgress = !options.progressWord.isEmpty() && options.progress;
    if (showProgress)
        options.progress(0, maximum, QString());
    int value = 0;
    // One press: every turn's transaction carries it, so a turn whose commit was not answered can
    // be asked after; the turns share one wait, begun again only when the clerk presses Retry.
    press.turnsBegin();
    const QString token = press.runToken();
    const PressClock clock;
    // The companies whose turns stored the save in this run (or held it already): what a save
    // stopped part way tells.
    QStringList reached;
    const auto stored = [&](const QString &db) {
        if (!reached.contains(db)) reached << db;
        if (options.turnStored) options.turnStored(db);
    };
    // A save ending with its failure told, stopped at `db`: where it stands, when some companies
    // hold it or may; a turn whose commit went unanswered (`sent`) is named as not known. The first
    // turn's unanswered commit is told the same: that company may hold it while the others do not.
    bool noteShown = false;
    // True when it told the clerk where the save stands.
    const auto tellStanding = [&](const QString &db, bool sent) -> bool {
        if (!options.tellStanding || noteShown || (reached.isEmpty() && options.heldAlready.isEmpty() && !sent)
            || CallerTellsStanding::active())
            return false;
        StandingPartWay stands;
        stands.edited = options.editedWhenStopped ? options.editedWhenStopped() : options.edited;
        // Cancelled, the window keeps what it pressed: saved again there, it is finished.
        stands.onScreen = true;
        // In the group's order (ascending names), with the companies held before this run.
        QStringList all = targets + options.heldAlready;
        if (!options.heldAlready.isEmpty()) all.sort();
        for (const QString &t : all)
            (reached.contains(t) || options.heldAlready.contains(t) ? stands.holding
             : sent && t == db                                     ? stands.unknown
                                                                   : stands.missing)
                << t;
        // Held nowhere and missing nowhere, the 138 box has said all there is.
        if (stands.missing.isEmpty() && (stands.unknown.isEmpty() || stands.holding.isEmpty())) return false;
        TellStandsPartWay(stands);
        return true;
    };
    // A turn's failure shown: the save's end, or nothing when Retry runs the turn again. The
    // progress goes back to the turns done and says that the save stopped at this company: a save
    // that did not finish never shows 100 %, nor a save under way at 0 %.
    const auto failed = [&](const QvError &e, const QString &db, bool sent, bool &advanced) -> std::optional<ReplayResult> {
        if (advanced) {
            advanced = false;
            --value;
        }
        // A turn reads the other companies too (its keys are drawn over the group): the company
        // that held it up is the one named, not the turn's own.
        const QString failedIn = FailedDatabase(e);
        const QString heldIn = CompanyNumberText(failedIn) != failedIn ? failedIn : db;
        if (showProgress)
            options.progress(value, maximum, StoppedProgressLabel(options.progressWord, heldIn, value, maximum));
        if (RefusedAsChanged(e)) {
            ShowError(e);
            return ReplayResult::Changed;
        }
        bool standingTold = false;
        const auto cancelled = [&] {
            if (sent && options.turnUnknown) options.turnUnknown(db, token);
            standingTold = tellStanding(db, sent);
            return ReplayResult::Cancelled;
        };
        const ErrorText text = NamedErrorText(e);
        if (!options.withRetry) {
            // Where the save stands is told first: a busy record's "try again" read before it would
            // send the clerk to press again before he knows which companies hold it already.
            const ReplayResult ended = cancelled();
            // Told where the save stands, the clerk is not told after that it is not saved. The plain
            // box has no company in its title: a commit left unanswered in a group, its standing not
            // told, names where.
            QString shown = standingTold ? WithoutNotSavedClaim(text.message) : text.message;
            if (sent && !standingTold && reached.isEmpty() && targets.size() > 1)
                shown += QStringLiteral("\n\n") + NotKnownInText({db});
            Prompt::current().message(shown, text.title, Prompt::Icon::Information);
            return ended;
        }
        QString shown = text.message;
        if (options.retryNote)
            if (const QString note = options.retryNote(db, sent); !note.isEmpty()) {
                shown += QStringLiteral("\n\n") + note;
                noteShown = true;
            }
        if (!Prompt::current().retryCancel(shown, failureTitle(options, heldIn, text.title)))
            return cancelled();
        PressClock::restart();
        return std::nullopt;
    };
    for (const QString &db : targets) {
        bool advanced = false;
        bool sent = false;    // a commit of this turn was not answered: ask before writing again
        int unanswered = 0;
        const auto advance = [&] {
            if (advanced)
                return;
            advanced = true;
            ++value;
            if (showProgress)
                options.progress(value, maximum, ProgressLabel(options.progressWord, db, value, maximum));
        };
        for (;;) {
            try {
                Db::checkedIdentifier(db);
                if (sent) {
                    // Asked first: a server that cannot answer it is message 138, not "cannot connect".
                    const bool kept = press.turnKept(db);
                    sent = false;
                    if (kept) {
                        advance();
                        stored(db);
                        break;  // kept: the turn is done
                    }
                }
                Db::connection(db);  // the connection step: Retry tries it again
                advance();
                runTurn(db, work, press);
                stored(db);
                break;
            } catch (const CommitUnanswered &e) {
                // Asked at once, without a box: the clerk hears of it only when it cannot be learned.
                sent = true;
                if (++unanswered < ConnectionAttempts)
                    continue;
                if (const auto ended = failed(e, db, sent, advanced)) return *ended;
            } catch (const QvError &e) {
                if (const auto ended = failed(e, db, sent, advanced)) return *ended;
            }
        }
    }
    if (options.showSavedMessage)
        ShowError(err::Saved);
    return ReplayResult::Completed;
}

}  // namespace

ReplayResult RunPressTurns(GroupPress &press, const QStringList &targets, TargetWork work, const ReplayOptions &options)
{
    const auto own = work.alreadyDone;
    work.alreadyDone = [&press, own](const QString &db) { return press.turnBegins(db) || (own && own(db)); };
    // A transaction run again after a conflict writes its rows again from the start.
    work.write = [&press, write = work.write](const QString &db) {
        press.turnWrites();
        if (write) write(db);
    };
    ReplayOptions withUnknown = options;
    withUnknown.turnUnknown = [&press, own = options.turnUnknown](const QString &db, const QString &token) {
        press.turnUnknown(db, token);
        if (own) own(db, token);
    };
    // Each turn is the press's at its own commit: a company out of reach after it leaves it known.
    withUnknown.turnStored = [&press, own = options.turnStored](const QString &db) {
        press.turnStored(db);
        if (own) own(db);
    };
    const ReplayResult result = runTurns(press, targets, work, withUnknown);
    press.turnsEnd(result == ReplayResult::Completed);
    return result;
}

ReplayResult RunOnTargetDatabases(const QStringList &targets, const TargetWork &work, const ReplayOptions &options)
{
    // A save no window keeps from one press to the next: a press of its own.
    GroupPress own;
    return RunPressTurns(own, targets, work, options);
}

ReplayResult RunOnTargetDatabases(const LoginValues &login, const QString &maintainerLogin, const TargetWork &work,
                                  const ReplayOptions &options)
{
    QStringList targets;
    try {
        targets = TargetDatabases(login, maintainerLogin);
    } catch (const QvError &e) {
        ShowError(e);
        return ReplayResult::Cancelled;
    }
    return RunOnTargetDatabases(targets, work, options);
}

}  // namespace qv::catalogue
