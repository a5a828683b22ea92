/*
 * Builds the lists the composer window offers: groups, profiles, parts, glass processes and
 * options from the database, and reference entries from the design grid. A ChoiceList holds
 * parallel lists in which the same index means the same record, so names, keys and numbers have to
 * be added together. The texts follow the shapes that Composer.cpp takes apart, namely a flag and
 * dash before an item's name and a three-character code before a reference. The grid lists are
 * snapshots and need rebuilding after rows change.
 */
#include "designs/ComposerChoices.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/GridModel.h"
#include "designs/Composer.h"
#include "designs/DesignGrid.h"
#include "engine/PieceRecord.h"

namespace qv::designs {
namespace C = qv::engine::DesignCol;

namespace {

QStringList rowEntries(const GridModel &grid, const QString &kinds)
{
    QStringList list;
    for (int r = 1; r <= DesignRowCount(grid); ++r) {
        const QString kind = grid.text(r, C::Kind);
        // Each character of kinds is one accepted kind. The size test is needed because a text
        // search finds an empty kind in any string and would also accept a run of letters such as
        // "PW".
        if (kind.size() == 1 && kinds.contains(kind)) list << RowReferenceEntry(grid, r);
    }
    return list;
}

}  // namespace

ChoiceList ComposerGroups(const QString &db, const QString &kind)
{
    ChoiceList l;
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select ag_no,ag_desc from alugroup where ag_group=? order by ag_no"), {kind});
    for (; !rs.eof(); rs.moveNext()) {
        l.names << rs.textOr(QStringLiteral("ag_desc"));
        l.numbers << rs.textOr(QStringLiteral("ag_no"));
    }
    return l;
}

ChoiceList ComposerProfiles(const QString &db, const QString &groupNo, bool withCode)
{
    ChoiceList l;
    Recordset rs;
    // The group number arrives as text and is bound as a number. A text that isn't a number turns
    // into 0 and asks for group 0.
    OpenRecordset(db, rs, QStringLiteral("select al_no,al_field,al_code,al_desc from aluinfo where al_group=? order by al_no"),
                  {groupNo.toLongLong()});
    for (; !rs.eof(); rs.moveNext()) {
        const QString desc = rs.textOr(QStringLiteral("al_desc"));
        l.names << (withCode ? rs.textOr(QStringLiteral("al_code")) + QLatin1Char(' ') + desc : desc);
        l.keys << rs.textOr(QStringLiteral("al_field"));
        l.numbers << rs.textOr(QStringLiteral("al_no"));
    }
    return l;
}

ChoiceList ComposerParts(const QString &db, const QString &groupNo)
{
    ChoiceList l;
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select pt_no,pt_field,pt_desc,pt_partno,pt_untag from partprice where pt_group=? order by pt_no"),
                  {groupNo.toLongLong()});
    for (; !rs.eof(); rs.moveNext()) {
        // The leading flag and dash are read by the composer: "1-A20 Roller" gives flag "1" and,
        // from the third character on, the name "A20 Roller".
        l.names << rs.textOr(QStringLiteral("pt_untag")) + QLatin1Char('-') + rs.textOr(QStringLiteral("pt_partno")) +
                       QLatin1Char(' ') + rs.textOr(QStringLiteral("pt_desc"));
        l.keys << rs.textOr(QStringLiteral("pt_field"));
        l.numbers << rs.textOr(QStringLiteral("pt_no"));
    }
    return l;
}

ChoiceList ComposerGlassProcesses(const QString &db)
{
    ChoiceList l;
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select gc_no,gc_code,gc_desc,gc_bypr from glsprocess order by gc_no"));
    // An empty process table is an error here, whereas the group, profile and part lists simply
    // come back empty.
    if (rs.eof()) throw QvError(err::NoCurrentRow, QStringLiteral("no glass process"));
    for (; !rs.eof(); rs.moveNext()) {
        l.names << rs.textOr(QStringLiteral("gc_bypr")) + QLatin1Char('-') + rs.textOr(QStringLiteral("gc_desc"));
        l.keys << rs.textOr(QStringLiteral("gc_code"));
        l.numbers << rs.textOr(QStringLiteral("gc_no"));
    }
    return l;
}

ChoiceList ComposerOptions(const QString &db, const QString &jobTypeCode)
{
    const DesignLists lists = LoadDesignLists(db, jobTypeCode);
    ChoiceList l;
    l.names = lists.optionNames;
    l.numbers = lists.optionCodes;
    // The adding entry must come last, in both lists: CheckComposerEntry recognises it only by its
    // place at the end and refuses a piece while it is selected.
    l.names << addOptionEntry();
    l.numbers << addOptionCode();
    return l;
}

bool UsesFullReferenceList(const QString &k)
{
    // A code ending in "xx" gets the short list unless it starts with "hug" or has "sr" as its
    // second and third characters. So "abcxx" answers false, while "asrxx" and "abc" answer true.
    return !k.endsWith(QLatin1String("xx")) || k.startsWith(QLatin1String("hug")) || k.mid(1, 2) == QLatin1String("sr");
}

bool UsesFullGlassLists(const QString &k)
{
    // Here the short lists are the default, the reverse of UsesFullReferenceList: a code has to
    // earn the full ones by its ending or by "sr" in second place.
    return k.endsWith(QLatin1String("dsn")) || k.endsWith(QLatin1String("xd")) || k.mid(1, 2) == QLatin1String("sr");
}

// Fixed references to the design's own measures come first, then the grid rows that run in the
// wanted direction. The fixed codes contain a letter, so ReferenceCode keeps them as they are and
// they can't be mistaken for row numbers.
QStringList GlassReferenceList(const GridModel &grid, bool full, bool horizontal)
{
    QStringList list;
    if (horizontal) {
        if (full) {
            list << QStringLiteral("00A- ความกว้างแบบงาน [W]") << QStringLiteral("00E- ความกว้างช่องซ้าย [W1]")
                 << QStringLiteral("00F-ความกว้างช่องขวา [W2]");
            // Set 3 gives the code "03A". Set 10 is written "0AA", because "010A" would be four
            // characters and the composer reads just three.
            for (int n = 1; n <= 10; ++n)
                list << (n == 10 ? QStringLiteral("0AA") : QStringLiteral("0%1A").arg(n)) + QStringLiteral("- ความกว้างบานชุดที่ ") +
                            QString::number(n);
        } else {
            list << QStringLiteral("00A- ความกว้างแบบงาน(W)") << QStringLiteral("00E- ความกว้างช่องซ้าย")
                 << QStringLiteral("00F-ความกว้างช่องขวา") << QStringLiteral("01A- ความกว้างบาน");
        }
    } else {
        if (full) {
            list << QStringLiteral("00B- ความสูงแบบงาน [H]") << QStringLiteral("00C- ความสูงช่องบน [H1]")
                 << QStringLiteral("00D- ความสูงช่องล่าง [H2]");
            for (int n = 1; n <= 10; ++n) {
                // Each set yields three heights under one prefix: set 3 gives "03B", "03C" and
                // "03D", and set 10 gives "0AB", "0AC" and "0AD".
                const QString set = n == 10 ? QStringLiteral("0A") : QStringLiteral("0%1").arg(n);
                const QString no = QString::number(n);
                list << set + QStringLiteral("B- ความสูงบานชุดที่ ") + no << set + QStringLiteral("C- ความสูงช่องบนชุดที่ ") + no
                     << set + QStringLiteral("D- ความสูงช่องล่างชุดที่ ") + no;
            }
        } else {
            list << QStringLiteral("00B- ความสูงแบบงาน(H)") << QStringLiteral("00C- ความสูงช่องบน")
                 << QStringLiteral("00D- ความสูงช่องล่าง") << QStringLiteral("01B- ความสูงบาน");
        }
    }
    const QString code = horizontal ? QStringLiteral("X") : QStringLiteral("Y");
    for (int r = 1; r <= DesignRowCount(grid); ++r)
        if (grid.text(r, C::XY) == code) list << RowReferenceEntry(grid, r);
    return list;
}

// Part rows are stored with kind "P" and aluminium rows with their set tag, so this takes parts
// and the "W" and "F" sets. Glass and process rows, which carry no option, stay out.
QStringList OptionTargetList(const GridModel &grid) { return rowEntries(grid, QStringLiteral("PWF")); }

}  // namespace qv::designs
