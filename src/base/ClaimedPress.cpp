#include "base/ClaimedPress.h"
#include "base/Database.h"
#include "base/PendingPress.h"
#include "base/PressClock.h"

namespace qv {

int PressClaimedRows(ClaimedPress &press, const QString &db, StoreKind kind, ReadVersions &read, const QString &login,
                     const std::function<std::optional<ClaimedRows>()> &rowsOnScreen)
{
    // Its stores again (rows saved at another desk since, or changed on screen) are one press: one wait.
    const PressClock clock;
    press.db_ = db;
    int told = 0;  // what the press found stored wrote, should nothing be left to press again
    for (;;) {
        // Statements built here that update the claimed records by their key move their versions
        // too: each record is written once. Should they update records of another kind, or records
        // not claimed, they are built again plainly.
        QSet<QString> moved;
        std::optional<ClaimedRows> rows;
        bool plainly = false;
        {
            VersionMoves moves(login);
            rows = rowsOnScreen();
            if (rows) {
                moved = moves.movedOf(VersionedRecordOf(rows->table));
                const QSet<QString> claimed(rows->keys.cbegin(), rows->keys.cend());
                plainly = !moves.movesOnly(VersionedRecordOf(rows->table)) || !claimed.contains(moved);
            }
        }
        if (plainly) {
            moved.clear();
            rows = rowsOnScreen();
        }
        if (!rows)
            return told;
        QStringList unmoved;
        for (const QString &k : rows->keys)
            if (!moved.contains(k))
                unmoved << k;
        QHash<QString, qint64> saved;
        int written = 0;
        const StoreOutcome outcome = RunStore(press.token_, db, kind, rows->content, [&] {
            saved = rows->keys.isEmpty() ? QHash<QString, qint64>()
                                         : CompareRecordVersions(db, rows->table, rows->keys,
                                                                 LockRecordRows(db, rows->table, rows->keys), read);
            written = rows->write ? rows->write() : 0;
            if (!unmoved.isEmpty())
                MoveRecordVersions(db, rows->table, unmoved, login);
            // Kept with the token: should this commit go unanswered, the press found stored is this.
            press.table_ = rows->table;
            press.versions_ = saved;
            press.saved_ = rows->saved;
            press.written_ = written;
            return StoredRecord{QString::number(written), QString()};
        });
        if (!outcome.foundByToken) {
            press.forget();
            read.note(saved);
            if (rows->saved)
                rows->saved({});
            return written;
        }
        // Stored by the press: its rows are the window's, at the versions its own write left.
        read.note(press.versions_);
        QSet<QString> savedSince;
        const QHash<QString, qint64> now = ReadRecordVersions(db, press.table_, press.versions_.keys());
        for (auto it = press.versions_.cbegin(); it != press.versions_.cend(); ++it)
            if (now.value(it.key(), -1) != it.value())
                savedSince.insert(it.key());
        // Pressed again as it was pressed, the press is the one stored: the clerk is told so, every
        // row of it saved, though another desk saved some since (theirs stands, and a change of
        // those rows on screen now meets their save). Changed on screen since, the rows are
        // pressed again, and a row another desk saved since meets that save (140).
        if (!outcome.changedSince)
            savedSince.clear();
        if (press.saved_)
            press.saved_(savedSince);
        told = press.written_;
        press.forget();
        if (!outcome.changedSince)
            return told;
    }
}

bool ClaimedPress::settled()
{
    if (!pending()) return true;
    RunOrShowError([&] {
        if (!LearnPendingPress(db_, token_)) {
            forget();
            return;
        }
        // Stored by the press: its rows are shown saved, but those another desk saved since.
        QSet<QString> savedSince;
        const QHash<QString, qint64> now = ReadRecordVersions(db_, table_, versions_.keys());
        for (auto it = versions_.cbegin(); it != versions_.cend(); ++it)
            if (now.value(it.key(), -1) != it.value()) savedSince.insert(it.key());
        if (saved_) saved_(savedSince);
        forget();
        ShowError(err::Saved);
    });
    return !pending();
}

StoreContent EditsContent(const ChangeList &changes)
{
    StoreContent content;
    for (const ChangeList::Entry &e : changes.entries())
        content << e.key << e.column << qint64(e.value.isNull() ? -1 : e.value.typeId()) << e.value.toString();
    return content;
}

std::function<void(const QSet<QString> &)> ForgetWrittenEdits(ChangeList &changes)
{
    return [&changes, written = changes](const QSet<QString> &savedSince) {
        ChangeList left;
        for (const ChangeList::Entry &e : changes.entries()) {
            const ChangeList::Entry *w = written.find(e.key, e.column);
            if (savedSince.contains(e.key) || !w || w->value != e.value || w->value.typeId() != e.value.typeId())
                left.record(e.key, e.column, e.value);
        }
        changes = left;
    };
}

int SaveVersionedEdits(ClaimedPress &press, const QString &db, const QString &table, ChangeList &changes, ReadVersions &read,
                       const QString &login, StoreKind kind)
{
    const VersionedRecord &r = VersionedRecordOf(table);
    return PressClaimedRows(press, db, kind, read, login, [&]() -> std::optional<ClaimedRows> {
        std::vector<ChangeList::Batch> statements = changes.batches(r.table, r.keyColumn);
        if (statements.empty())
            return std::nullopt;
        return ClaimedRows{r.table, EditedKeys(changes), EditsContent(changes),
                           [&db, statements = std::move(statements)] {
                               int run = 0;
                               for (const ChangeList::Batch &b : statements) {
                                   Db::execute(db, b.sql, b.binds);
                                   run += b.cells;
                               }
                               return run;
                           },
                           ForgetWrittenEdits(changes)};
    });
}

}  // namespace qv
