#pragma once
// The records the companies of a group share under one key (parts, profiles): a replay of edits
// made in one company's window reaches the same record in every other company, and only it. A
// record's identity is where it was made, never its key: the origin its save wrote (the first
// company of that save and the key), or for a row stored without one, its description ('~' and the
// description: the rows one publish gave every company carry the same one, while a row a company
// made on its own under a key another company also drew carries its own).
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

#include "base/Grid.h"
#include "catalogue/TargetDatabases.h"

namespace qv::catalogue {

struct SharedTable {
    QString table, keyColumn, originColumn, descColumn;
};
const SharedTable &SharedParts();
const SharedTable &SharedProfiles();

// Inside the save's transaction, after the row of `key` was inserted in db by a save over these
// targets: its origin, the same in every company the save reaches.
void NoteOrigin(const QString &db, const SharedTable &t, const QString &key, const QStringList &targets);

// One replay of a window's edits over the target companies.
class SameRecordReplay {
public:
    // The identities of the edited records as the window's company (readDb) holds them: read
    // before the turns, since a turn there may change a description.
    SameRecordReplay(const SharedTable &t, const QString &readDb, const ChangeList &edits);

    // Inside db's turn: the edits of the records db holds as the same records (read under lock),
    // their keys in `same`; a record of another identity under an edited key is left alone and noted.
    ChangeList sameIn(const QString &db, QStringList &same);
    const SharedTable &table() const { return t_; }
    const QString &readDb() const { return readDb_; }
    // Company -> keys of records of another identity that the replay left alone.
    const QMap<QString, QStringList> &foreign() const { return foreign_; }

private:
    SharedTable t_;
    QString readDb_;
    const ChangeList &edits_;
    QHash<QString, QString> identities_;
    QMap<QString, QStringList> foreign_;
};

// Inside db's turn: the replay's edits of the same records there (SameRecordReplay::sameIn). In a
// company other than the window's, the version of every record the edits reach is moved on, naming
// `login`, so a desk there that read it before is refused (140) instead of writing it back.
ChangeList SameRecordEdits(SameRecordReplay &replay, const QString &db, const QString &login);

// Inside db's turn: SameRecordEdits made into statements by `build` and run there.
void WriteSameRecordEdits(SameRecordReplay &replay, const QString &db, const QString &login,
                          const std::function<std::vector<Statement>(const ChangeList &)> &build);

// A line for the saved message naming the records left alone: empty when there are none.
QString ForeignRecordsText(const QMap<QString, QStringList> &foreign);
// The saved message (0), with that line when records were left alone.
void ShowSavedNaming(const QMap<QString, QStringList> &foreign);

}  // namespace qv::catalogue
