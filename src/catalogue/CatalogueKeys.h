#pragma once
// The keys of the parts (four digits) and of the profiles (five digits). Past the top a number
// that neither the list nor any stock, cost, sale or design row holds is given again; none left
// gives message 100 with a line naming the list and its limit.
#include <QString>
#include <QStringList>
#include "base/NextKey.h"

namespace qv::catalogue {

const KeyRange &PartKeyRange();
// The key column of the parts (`lock`: read for update, inside a transaction).
KeyColumn PartKeyColumn(bool lock = false);
// The keys of `count` new parts, free in every target database, as the key column stores them.
QStringList DrawPartKeys(const QStringList &targets, int count, bool lock = false);
// Part record numbers: a design's part pieces name the part by it, so none is given twice.
const KeyRange &PartNumberRange();
KeyColumn PartNumberColumn(bool lock = false);

const KeyRange &ProfileKeyRange();
// Profile record numbers (1 to 32767): a design's profile pieces name the profile by it, so none
// is given twice.
const KeyRange &ProfileNumberRange();
KeyColumn ProfileNumberColumn();
// The keys of `count` new profiles, free in every target database.
QStringList DrawProfileKeys(const QStringList &targets, int count);

// Read in db what a draw of a new part's (a new profile's) key and number reads there, giving
// none: how a save finds a company of its group it cannot read now (ReachedDraws).
void ReadPartDraw(const QString &db);
void ReadProfileDraw(const QString &db);

}  // namespace qv::catalogue
