#pragma once
// An edit by key of records the companies of a group share without versions (a catalogue group's
// name and system mark, a design group's or work type's picture): each company's turn writes only
// its copy of the very record the window read in its own company, known by where it was made (its
// origin, catalogue/RecordOrigins.h), never whatever record that company keeps under the same key.
// The copies left alone are named to the clerk with the saved message (ShowSavedNaming).
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "base/Grid.h"
#include "base/Statements.h"
#include "catalogue/SharedRecords.h"

namespace qv::catalogue {

const SharedTable &SharedCatalogueGroups();  // the catalogue's groups of parts and profiles, by number

class SameOriginEdit {
public:
    // Reads in `readDb` (the window's company) the identity of each record of `keys`: its origin,
    // or '~' and its description for a row stored without one. A record gone there: RecordGone
    // (3001) naming `what` and the key.
    SameOriginEdit(const SharedTable &t, const QString &readDb, const QStringList &keys, const QString &what);

    // Inside db's turn, in one locking read: the keys whose copy in db is the same record. A copy
    // of another identity is noted as foreign, a key db lacks as gone (leftAlone). Writes nothing:
    // KeysSameIn below is the turn's call.
    QStringList compareIn(const QString &db);
    // The keys that db lacks, as its last comparison found them.
    QStringList goneIn(const QString &db) const { return leftAlone_.gone.value(db); }
    const LeftAlone &leftAlone() const { return leftAlone_; }
    const QStringList &keys() const { return keys_; }
    const SharedTable &table() const { return t_; }

private:
    SharedTable t_;
    QStringList keys_;
    QHash<QString, QString> identity_;  // key -> identity in the window's company
    LeftAlone leftAlone_;
};

// Inside db's turn: the keys whose copy in db is the same record as the window read
// (SameOriginEdit::compareIn); those copies stored without an origin take the identity they were
// matched by, so an edit of their description never makes them another record.
QStringList KeysSameIn(SameOriginEdit &edit, const QString &db);

// The edits of `keys` in `edits` whose keys are in `same` only.
ChangeList EditsOf(const ChangeList &edits, const QStringList &same);

}  // namespace qv::catalogue
