#pragma once
// Aluminium colours (alucolor) and their thickness sets: adding a colour or a thickness of a
// colour stores the row and adds the colour's wide columns together (see WideColumns.h for how a
// failed add leaves nothing behind).
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>
#include "base/WriteToken.h"

namespace qv::catalogue {

struct ColourRow {
    qint64 no = 0;     // ac_no
    QString id;        // ac_id, ac_no written with two digits
    QString desc;      // ac_desc
    QString thick;     // ac_thick: positions "00,03,17"
    double solidCost = 0;   // ac_sodin, per kilogram
    double solidPrice = 0;  // ac_solid
    double hollowCost = 0;  // ac_holwin
    double hollowPrice = 0; // ac_hollow
    qint64 version = 0;     // ac_version: the version read (base/RecordVersion.h), claimed by a rename or a price saved
};

// "00,03,17" from positions in any order; 17 (the System or Series thickness) is always added.
// Throws 100 for a position outside 0 ... 17.
QString ThicknessPositionsText(QList<int> positions);

std::vector<ColourRow> ReadColours(const QString &db);
// ac_thick of one colour; nullopt when no colour has that id.
std::optional<QString> ReadColourThicknesses(const QString &db, const QString &colourId);

// A new colour: number = largest ac_no + 1 (read again under lock before the row is written: a
// number another desk stored meanwhile is message 132), id
// its two digits (a 100th colour is refused with message 100), its columns and those of each of
// its thicknesses, then the row. Returns the stored row.
// With the press's token, kept by the window until the outcome is known
// (base/WriteToken.h): a press found stored returns the colour that press stored.
ColourRow AddColour(const QString &db, const QString &desc, const QList<int> &positions, double solidCost,
                    double solidPrice, double hollowCost, double hollowPrice, WriteToken &token);

// One more thickness (position 0 ... 17) for an existing colour: its columns, then ac_thick.
// A position the colour has already is refused (message 132).
void AddColourThickness(const QString &db, const QString &colourId, int position);

// The list of colours, in the key-list table (DeclareKeyList); shell/KeyLists.h calls it at each start.
void DeclareColourKeyList();

}  // namespace qv::catalogue
