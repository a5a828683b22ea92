#pragma once
// Adding the wide catalogue columns of a new colour, a new thickness of a colour, a new frame
// group or a new glass process to one company database.
//
// Every operation validates its ids first (message 100, nothing sent), then reads which columns
// the tables already have. A column that belongs to the new colour, thickness, group or process
// and exists already with the type the naming module gives is adopted as it is (a turn cut off
// after its columns can be run again to its end); one of another type is reported (QvError
// -2147217900) and nothing is added. The weight column wxx<thickness> belongs to the thickness and
// is shared on purpose: it is added only when missing.
//
// MariaDB commits every ALTER TABLE on its own, so a transaction cannot hold them. The columns
// of one table are therefore added with one ALTER TABLE (all or nothing), and when the ALTER of
// a later table fails the columns this call added to the earlier tables are dropped again, so a
// failed add leaves the database as it found it. Rows that belong with the columns (the colour,
// group or process row) are written after the columns, in a transaction; when that write fails
// the new columns are dropped too. Never call these while holding a Transaction on the same
// database: the server would commit it at the first ALTER.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "base/WriteToken.h"

#include "catalogue/CatalogueNames.h"
#include "catalogue/TargetDatabases.h"

namespace qv::catalogue {

// Column names of a table of a database, as the server reports them.
QStringList ExistingColumns(const QString &db, const QString &table);
bool ColumnExists(const QString &db, const QString &table, const QString &column);

// The columns of the list that the database lacks, in list order; the ones it has with the same
// data type are adopted (left out). Throws QvError(StatementFailed) for a column that exists with
// another type, or for a list naming one column twice (names compare without regard to case, as
// the server does).
std::vector<WideColumn> ColumnsToAdd(const QString &db, const std::vector<WideColumn> &columns);

// Adds the columns, one ALTER TABLE per table in order of first appearance, each table's columns
// in list order; undoes the earlier tables' columns when a later ALTER fails. Returns what it
// added (for UndoColumns). Does not check for existing columns: pass ColumnsToAdd's list.
// When the undo fails too, the undo's failure is thrown (its detail names both).
std::vector<WideColumn> AddColumns(const QString &db, const std::vector<WideColumn> &columns);
// Drops columns this program has just added; throws QvError when the server refuses.
void UndoColumns(const QString &db, const std::vector<WideColumn> &added);

// Two desks adding at once would both see a column missing (the second ALTER fails) or both draw
// the key that names the columns: the plan (with any key it draws) is made, the columns added and
// the rows written under the database's draw lock (GroupDrawLock of the database alone), so the
// second desk waits, then finds the first one's columns and rows and draws the next key.
//
// The columns a press's store adds first (base ColumnsFirst), handed to its store (RunStore, a
// group's turn): the plan's missing columns, added after the press knows it is to store and
// dropped again when its rows are refused or rolled back.
class WideColumnsFirst final : public ColumnsFirst {
public:
    WideColumnsFirst(QString db, std::function<std::vector<WideColumn>()> plan)
        : db_(std::move(db)), plan_(std::move(plan))
    {
    }
    void hold() override;
    void add() override;
    void undo(const QvError &failure) override;

private:
    QString db_;
    std::function<std::vector<WideColumn>()> plan_;
    std::optional<GroupDrawLock> drawing_;
    std::vector<WideColumn> added_;
};

// Every colour and glass process stored gets the price columns named after it that its table lacks
// (a book whose press dropped them, or lost them half way): added, never dropped, under the draw
// lock. Returns the number of columns added. Run by the upgrade of each company.
qint64 RepairWideColumns(const QString &db);

// The column list of each operation, in the order the columns are added.
// thicknessIds are the at_id of the colour's thicknesses in ascending order of position.
std::vector<WideColumn> ColourColumnPlan(const QString &db, const QString &colourId, const QStringList &thicknessIds);
std::vector<WideColumn> ThicknessColumnPlan(const QString &db, const QString &colourId, const QString &thicknessId);

// The four operations.
void AddColourColumns(const QString &db, const QString &colourId, const QStringList &thicknessIds);
void AddThicknessColumns(const QString &db, const QString &colourId, const QString &thicknessId);
void AddGroupColumns(const QString &db, const QString &kind, qint64 groupNumber);
void AddProcessColumn(const QString &db, const QString &processCode);

// The same additions as the work of a save over target databases (RunOnTargetDatabases): each
// database gets all of the columns or, after a failure, none.
TargetWork ColourColumnsWork(const QString &colourId, const QStringList &thicknessIds);
TargetWork ThicknessColumnsWork(const QString &colourId, const QString &thicknessId);
TargetWork GroupColumnsWork(const QString &kind, qint64 groupNumber);
TargetWork ProcessColumnWork(const QString &processCode);

// at_id of the thickness positions (0 ... 17) of an ac_thick text such as "00,03,17".
// Throws 100 for a malformed list or a position without an aluthick row.
QStringList ThicknessIdsOfPositions(const QString &db, const QString &positions);

}  // namespace qv::catalogue
