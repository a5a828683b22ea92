// The shared grid operations: row colours, key navigation, tick boxes, keystroke filter, the
// change list saved against the real server, and pictures read from a table.
#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QtTest>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/KeyHelpers.h"
#include "base/PictureHelpers.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::TestDb;

// Exercises GridModel and the free functions around it without a view: a test fills a small grid,
// calls one operation and reads back texts, colours or the target cell. Row 0 is the header
// throughout, so data rows count from 1. The second half saves edits to the database: ChangeList
// gathers cells, batches() or RowUpdates() turns them into statements with bound values, and
// save() or RunTransaction() runs them. Those tests share one database and keep apart by using key
// numbers of their own.
class TestGrid : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;

    // Reads the background a view would paint, after the model has combined header, row and cell
    // colours. cellColor() and rowColor() are used where the point is that no colour was set.
    static QColor colourOf(const GridModel &g, int row, int col)
    {
        return g.data(g.index(row, col), Qt::BackgroundRole).value<QColor>();
    }

private slots:
    // Made once for all tests; rows inserted by one test stay there for the next, so a new test
    // needs unused keys.
    void initTestCase() { db = std::make_unique<TestDb>(); }

    // Tinting goes by the row number: of rows 1 to 4, rows 1 and 3 get the colour and rows 2 and 4
    // turn white.
    void shadeGridRowsTintsOddRowsOnly()
    {
        GridModel header(1, 3);
        ShadeGridRows(header, 1, 2, 3);  // only the header row: nothing coloured
        QVERIFY(!header.cellColor(0, 0).isValid());
        QVERIFY(!header.rowColor(0).isValid());

        GridModel g(5, 3);
        ShadeGridRows(g, 233, 216, 169);
        for (int row = 1; row <= 4; ++row)
            for (int col = 0; col < 3; ++col)
                QCOMPARE(colourOf(g, row, col), row % 2 ? QColor(233, 216, 169) : QColor(Qt::white));
        // Black is the header's own background, which the shading must not replace.
        QCOMPARE(colourOf(g, 0, 0), QColor(Qt::black));  // the header keeps its look
    }

    // Cells written in a batch are notified once, when it closes, and the notice covers every cell
    // that shows something else than before (rows moved meanwhile included), with its roles: a
    // view attached to the grid repaints them all.
    void batchNotifiesEveryChangedCellOnce_data()
    {
        // Each row is a small script: commands are separated by commas and their arguments by
        // blanks. "text 2 1" writes row 2, column 1, and "insert 1" adds a row at 1. The slot
        // below carries them out inside one batch.
        QTest::addColumn<QString>("writes");
        QTest::newRow("texts") << "text 2 1,text 4 3,text 3 0";
        // A row colour changes the background of all four columns, so the notice has to span the
        // full width and reach from the header text in row 0 down to row 5.
        QTest::newRow("header and colours") << "text 0 2,row 5,cell 1 1,fore 2 3";
        // The texts are written in rows 4 and 5 and then pushed to 5 and 6. A notice that kept the
        // row numbers of the time of writing would miss row 6.
        QTest::newRow("row inserted above the texts") << "text 4 1,text 5 2,insert 1";
        QTest::newRow("row removed above the texts") << "text 3 1,text 4 2,remove 1";
        // Row 5 is written and then cut off. The notice must end inside the four rows that are
        // left, or it would hand out an index that is no longer valid.
        QTest::newRow("grid cut below the texts") << "text 2 1,text 5 2,rows 4";
        QTest::newRow("nested batches") << "text 1 1,nested,text 5 3";
        QTest::newRow("the same texts again") << "same 2 2";
    }
    void batchNotifiesEveryChangedCellOnce()
    {
        QFETCH(QString, writes);
        // Every cell gets a distinct text such as "2.1", so a cell that shows its neighbour's
        // content after a move is noticed.
        GridModel g(7, 4);
        for (int r = 0; r < g.rows(); ++r)
            for (int c = 0; c < g.cols(); ++c)
                g.setText(r, c, QStringLiteral("%1.%2").arg(r).arg(c));
        // Display, background and text colour of every cell, row by row.
        const auto shown = [&g] {
            // Copies the values out of the model, so that the snapshot does not change with later
            // writes.
            QList<QList<QVariantList>> rows;
            for (int r = 0; r < g.rows(); ++r) {
                rows.append(QList<QVariantList>());
                for (int c = 0; c < g.cols(); ++c)
                    rows.last() << QVariantList{g.data(g.index(r, c)), g.data(g.index(r, c), Qt::BackgroundRole),
                                                g.data(g.index(r, c), Qt::ForegroundRole)};
            }
            return rows;
        };
        // What the cells showed before, moved as rows are inserted or removed (those are notified
        // on their own).
        QList<QList<QVariantList>> before = shown();
        // The spy is attached after the grid has been filled; otherwise the notices from filling
        // it would be counted too.
        QSignalSpy changed(&g, &QAbstractItemModel::dataChanged);
        {
            // The batch is open as long as this object lives. The inner braces end its life, and
            // the notice is due at that point.
            GridModel::Batch batch(g);
            for (const QString &w : writes.split(QLatin1Char(','))) {
                const QStringList a = w.split(QLatin1Char(' '));
                // Gives the i-th word of the command as a number; word 0 is the command name.
                const auto n = [&a](int i) { return a.at(i).toInt(); };
                if (a[0] == QLatin1String("text"))
                    g.setText(n(1), n(2), QStringLiteral("new"));
                else if (a[0] == QLatin1String("same"))
                    g.setText(n(1), n(2), g.text(n(1), n(2)));
                else if (a[0] == QLatin1String("row"))
                    g.setRowColor(n(1), Qt::red);
                else if (a[0] == QLatin1String("cell"))
                    g.setCellColor(n(1), n(2), Qt::blue);
                else if (a[0] == QLatin1String("fore"))
                    g.setCellTextColor(n(1), n(2), Qt::green);
                else if (a[0] == QLatin1String("insert")) {
                    g.insertRowAt(n(1));
                    // The new row is added to the old picture as it looks right after the
                    // insertion. It then counts as changed only if a later command writes to it.
                    before.insert(n(1), shown().at(n(1)));
                } else if (a[0] == QLatin1String("remove")) {
                    g.removeRowAt(n(1));
                    before.removeAt(n(1));
                }
                else if (a[0] == QLatin1String("rows"))
                    g.setRows(n(1));
                else if (a[0] == QLatin1String("nested")) {
                    // The inner batch closes while the outer one is still open, and that must not
                    // send a notice of its own. The check at the end of the block would see it.
                    GridModel::Batch inner(g);
                    g.setText(3, 2, QStringLiteral("inner"));
                }
            }
            QCOMPARE(changed.count(), 0);  // nothing while the batch is open
        }
        const QList<QList<QVariantList>> after = shown();
        // Writing the text a cell already has changes nothing on display, so closing the batch
        // stays silent.
        if (writes.startsWith(QLatin1String("same"))) {
            QCOMPARE(changed.count(), 0);
            return;
        }
        QCOMPARE(changed.count(), 1);
        // dataChanged carries the top left index, the bottom right index and the list of roles, in
        // this order.
        const QModelIndex tl = changed[0][0].toModelIndex(), br = changed[0][1].toModelIndex();
        const QList<int> roles = changed[0][2].value<QList<int>>();
        QVERIFY(tl.isValid() && br.isValid());
        QVERIFY(br.row() < g.rows());
        int differing = 0;
        // Runs over the rows that exist now. After the grid was cut, the old picture has more rows
        // than the new one, and the surplus is not compared.
        for (int r = 0; r < after.size(); ++r)
            for (int c = 0; c < g.cols(); ++c) {
                // Cells inside the rectangle may be unchanged; what matters is that no changed
                // cell lies outside it.
                if (after[r][c] == before[r][c])
                    continue;
                ++differing;
                QVERIFY2(r >= tl.row() && r <= br.row() && c >= tl.column() && c <= br.column(),
                         qPrintable(QStringLiteral("cell %1,%2 changed outside the notice").arg(r).arg(c)));
                // Same order as the three values stored for a cell in the snapshot, so index k
                // picks the matching role.
                const QList<int> kinds{Qt::DisplayRole, Qt::BackgroundRole, Qt::ForegroundRole};
                for (int k = 0; k < 3; ++k)
                    if (after[r][c][k] != before[r][c][k])
                        QVERIFY2(roles.contains(kinds[k]), qPrintable(QStringLiteral("role %1 of %2,%3").arg(kinds[k]).arg(r).arg(c)));
            }
        // Guards against an empty proof: if no cell differed, the loop above would have checked
        // nothing.
        QVERIFY(differing > 0);
        // Outside a batch each write is its own notice again.
        changed.clear();
        g.setText(1, 1, QStringLiteral("alone"));
        QCOMPARE(changed.count(), 1);
    }

    void shadeAndPaintOneRow()
    {
        GridModel g(8, 2);
        // Row 6 is even, so the single row shading turns it white, and this red cell must give way
        // to the row's colour.
        g.setCellColor(6, 1, Qt::red);  // a cell coloured on its own takes the row's colour too
        ShadeGridRow(g, 6, 10, 20, 30);
        QCOMPARE(colourOf(g, 6, 1), QColor(Qt::white));
        ShadeGridRow(g, 7, 10, 20, 30);
        QCOMPARE(colourOf(g, 7, 0), QColor(10, 20, 30));
        // Painting ignores whether the row is odd or even: row 6, just shaded white, takes the
        // given colour.
        PaintGridRow(g, 6, 1, 2, 3);
        QCOMPARE(colourOf(g, 6, 0), QColor(1, 2, 3));
        // A row outside the grid reaches the caller as an error.
        try {
            // Eight rows are numbered 0 to 7, so 8 is the first number outside the grid.
            PaintGridRow(g, 8, 1, 2, 3);
            QFAIL("no error");
        } catch (const QvError &e) {
            QCOMPARE(e.number(), err::Subscript);
        }
    }

    // Each row gives a key, a starting cell and the cell where the cursor should land. The grid
    // ends at column 5 while the range ends at 3, which shows which keys heed the range and which
    // the grid.
    void moveByKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<int>("toCol");
        // Grid of 6 rows (header + 5) and 6 columns, editable range 1..3.
        QTest::newRow("right inside") << gridkey::Right << 2 << 3 << 2 << 4;
        // At the grid's last column Right stays put here, because that column is not the end of
        // the range. rightWrapsOnlyFromTheGridsLastColumn() covers the case where the two
        // coincide.
        QTest::newRow("right at last column") << gridkey::Right << 2 << 5 << 2 << 5;
        // Enter does wrap from the grid's last column, to the first column of the range in the
        // next row. With no next row, the cell is kept as it is.
        QTest::newRow("enter at last column wraps") << gridkey::Enter << 2 << 5 << 3 << 1;
        QTest::newRow("enter at last column, last row") << gridkey::Enter << 5 << 5 << 5 << 5;
        QTest::newRow("tab moves as enter") << gridkey::Tab << 2 << 2 << 2 << 3;
        QTest::newRow("left at first of range, row 1") << gridkey::Left << 1 << 1 << 1 << 1;
        // Left from the start of the range goes to the end of the range one row up, column 3, not
        // to the grid's last column. In row 1 it stays, as the header is no target.
        QTest::newRow("left at first of range wraps up") << gridkey::Left << 4 << 1 << 3 << 3;
        QTest::newRow("left inside") << gridkey::Left << 4 << 3 << 4 << 2;
        QTest::newRow("up stops at row 1") << gridkey::Up << 1 << 2 << 1 << 2;
        QTest::newRow("up") << gridkey::Up << 3 << 2 << 2 << 2;
        QTest::newRow("down stops at last row") << gridkey::Down << 5 << 2 << 5 << 2;
        QTest::newRow("down") << gridkey::Down << 2 << 2 << 3 << 2;
        // A key that is not a navigation key leaves the cell alone.
        QTest::newRow("other key") << 65 << 2 << 2 << 2 << 2;
    }
    void moveByKey()
    {
        QFETCH(int, key);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(int, toRow);
        QFETCH(int, toCol);
        GridModel g(6, 6);
        const GridCell to = MoveGridCellByKey(g, {row, col}, key, 1, 3);
        QCOMPARE(to.row, toRow);
        QCOMPARE(to.col, toCol);
    }

    // Shift+Tab walks back over what Tab walks forward: to the shown column before, from the
    // first of the range to the last shown column of the row above, never past the first cell.
    void shiftTabMovesBack_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<int>("toCol");
        // Grid of 6 rows and 6 columns, range 1..3, column 5 hidden.
        QTest::newRow("inside") << 2 << 3 << 2 << 2;
        // Column 5 has width 0, so the last shown column is 4. Left would go to column 3 from the
        // same cell, the end of the range.
        QTest::newRow("first of range wraps up past the hidden column") << 3 << 1 << 2 << 4;
        QTest::newRow("first cell stays") << 1 << 1 << 1 << 1;
        QTest::newRow("past the range") << 2 << 4 << 2 << 3;
    }
    void shiftTabMovesBack()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(int, toRow);
        QFETCH(int, toCol);
        GridModel g(6, 6);
        // A width of 0 is what hides a column.
        g.setColWidth(5, 0);
        // The last argument is the shift state; without it Tab moves forward as Enter does.
        QCOMPARE(MoveGridCellByKey(g, {row, col}, gridkey::Tab, 1, 3, 1), (GridCell{toRow, toCol}));
    }

    void rightWrapsOnlyFromTheGridsLastColumn()
    {
        // Range 1..5 on a grid of 6 columns: Right at column 5 wraps; at the last row the column
        // changes and the row stays.
        GridModel g(4, 6);
        // The grid has rows 0 to 3. From row 2 the wrap reaches row 3; from row 3 only the column
        // goes back to 1. Enter, in contrast, keeps its cell at the end of the last row.
        QCOMPARE(MoveGridCellByKey(g, {2, 5}, gridkey::Right, 1, 5), (GridCell{3, 1}));
        QCOMPARE(MoveGridCellByKey(g, {3, 5}, gridkey::Right, 1, 5), (GridCell{3, 1}));
    }

    // Column 0 holds one of two characters: "q" for an unticked row and U+F8C7 for a ticked one.
    // "q" turns into the tick and anything else turns into "q", so an empty or foreign cell needs
    // two toggles to become ticked.
    void toggleCheckMark()
    {
        GridModel g(3, 2);
        g.setText(1, 0, QStringLiteral("q"));
        ToggleGridCheckMark(g, 1);
        QCOMPARE(g.text(1, 0), QString(QChar(0xF8C7)));
        QVERIFY(IsGridRowTicked(g, 1));
        ToggleGridCheckMark(g, 1);
        QCOMPARE(g.text(1, 0), QStringLiteral("q"));
        ToggleGridCheckMark(g, 2);  // empty cell
        QCOMPARE(g.text(2, 0), QStringLiteral("q"));
        g.setText(2, 0, QStringLiteral("x"));
        ToggleGridCheckMark(g, 2);
        QCOMPARE(g.text(2, 0), QStringLiteral("q"));
    }

    // The filter works on the key code in place: a dropped key becomes 0 and a passed one keeps
    // its value.
    void filterKeyAscii_data()
    {
        QTest::addColumn<QString>("allowed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        const QString money = QStringLiteral("0123456789.");
        const QString code = QStringLiteral("0123456789-/ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        QTest::newRow("letter dropped") << money << int('a') << 0;
        QTest::newRow("comma dropped") << money << int(',') << 0;
        QTest::newRow("digit passes") << money << int('7') << int('7');
        QTest::newRow("point passes") << money << int('.') << int('.');
        // Control codes below the blank pass although the allowed list does not contain them, so
        // editing keys go on working. The blank itself, code 32, is an ordinary character and
        // needs to be listed.
        QTest::newRow("backspace passes") << money << 8 << 8;
        QTest::newRow("enter passes") << money << 13 << 13;
        QTest::newRow("ctrl-z passes") << money << 26 << 26;
        QTest::newRow("blank dropped") << money << int(' ') << 0;
        // Letters are compared as typed: a lower case letter is dropped, not turned into its upper
        // case form.
        QTest::newRow("lower case dropped") << code << int('a') << 0;
        QTest::newRow("upper case passes") << code << int('A') << int('A');
        QTest::newRow("thai letter dropped") << money << 0x0E01 << 0;
    }
    void filterKeyAscii()
    {
        QFETCH(QString, allowed);
        QFETCH(int, key);
        QFETCH(int, result);
        FilterKeyAscii(allowed, key);
        QCOMPARE(key, result);
    }

    // A key event's text through a box's filter: Delete (its text U+007F) and Esc (U+001B) type
    // nothing and always pass, as Backspace does; typed characters pass only when allowed.
    void keyTextThroughTheFilter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("passes");
        // Code 127 lies above the blank, so a rule that looks only at codes below 32 would drop
        // it.
        QTest::newRow("Delete") << QStringLiteral("\x7f") << true;
        QTest::newRow("Backspace") << QStringLiteral("\b") << true;
        QTest::newRow("Esc") << QStringLiteral("\x1b") << true;
        QTest::newRow("digit") << QStringLiteral("7") << true;
        QTest::newRow("letter") << QStringLiteral("a") << false;
        // The literal is split because a hex escape takes every hex digit that follows, and "a" is
        // one: written together, the two characters would be read as a single code. One refused
        // character refuses the whole text.
        QTest::newRow("letter after Delete") << QStringLiteral("\x7f" "a") << false;
    }
    void keyTextThroughTheFilter()
    {
        QFETCH(QString, typed);
        QFETCH(bool, passes);
        QCOMPARE(KeyTextAllowed(QStringLiteral("0123456789."), typed), passes);
    }

    // A cell that must hold a number refuses an empty or other text with the type mismatch (13);
    // where a blank cell means zero only the blank reads differently.
    void cellNumbers_data()
    {
        // The two flags tell whether the text is accepted by RequiredCellNumber() and by
        // OptionalCellNumber(). They differ in the blank row alone.
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("required");
        QTest::addColumn<bool>("optional");
        QTest::addColumn<double>("value");
        // The thousands comma is taken out: "1,200.50" reads as 1200.5.
        QTest::newRow("money") << "1,200.50" << true << true << 1200.5;
        QTest::newRow("whole") << "7" << true << true << 7.0;
        QTest::newRow("blank") << "  " << false << true << 0.0;
        QTest::newRow("text") << "abc" << false << false << 0.0;
        // Refused although a general number parser would read 1000.
        QTest::newRow("exponent") << "1e3" << false << false << 0.0;
    }
    void cellNumbers()
    {
        QFETCH(QString, cell);
        QFETCH(bool, required);
        QFETCH(bool, optional);
        QFETCH(double, value);
        GridModel g;
        g.setCols(3);
        g.setRows(3);
        g.setText(2, 1, cell);
        // Each text goes through both readers. The error stays 0 when nothing is thrown, and the
        // value is compared only where a number is expected.
        for (bool blankIsZero : {false, true}) {
            int error = 0;
            double got = -1;
            try {
                got = blankIsZero ? OptionalCellNumber(g, 2, 1) : RequiredCellNumber(g, 2, 1);
            } catch (const QvError &e) {
                error = e.number();
            }
            const bool number = blankIsZero ? optional : required;
            QCOMPARE(error, number ? 0 : int(err::TypeMismatch));
            if (number) QCOMPARE(got, value);
        }
    }

    void changeListKeepsOneEntryPerCell()
    {
        ChangeList c;
        // The old and the new text are the same, so nothing is recorded and the call returns
        // false.
        QVERIFY(!c.recordIfChanged(QStringLiteral("7"), QStringLiteral("lg_2"), QStringLiteral("a"), QStringLiteral("a")));
        QVERIFY(c.isEmpty());
        c.record(QStringLiteral("7"), QStringLiteral("lg_2"), QStringLiteral("first"));
        c.record(QStringLiteral("9"), QStringLiteral("lg_1"), QStringLiteral("x"));
        // The same key and column replace the value where it stands. The entry keeps its first
        // position, ahead of the one for key 9.
        c.record(QStringLiteral("7"), QStringLiteral("lg_2"), QStringLiteral("second"));
        QCOMPARE(c.size(), 2);
        QCOMPARE(c.entries()[0].key, QStringLiteral("7"));
        QCOMPARE(c.entries()[0].value.toString(), QStringLiteral("second"));
    }

    void changeListSavesOneUpdatePerCellByKey()
    {
        const QString co = db->company();
        db->runSql(co, QStringLiteral("insert into language (lg_no,lg_key,lg_active,lg_1,lg_2,lg_3) values "
                                      "(9001,'tst','1','a','b','c'),(9002,'tst','1','d','e','f')"));
        ChangeList c;
        // Texts with quotes and backslashes are stored as typed.
        c.record(QStringLiteral("9002"), QStringLiteral("lg_2"), QStringLiteral("it's \\ ok"));
        c.record(QStringLiteral("9001"), QStringLiteral("lg_3"), QStringLiteral("ใหม่"));
        // save() returns the number of cells written and empties the list, so a second save would
        // not repeat them.
        QCOMPARE(c.save(co, QStringLiteral("language"), QStringLiteral("lg_no")), 2);
        QVERIFY(c.isEmpty());
        QCOMPARE(Db::scalar(co, QStringLiteral("select lg_2 from language where lg_no=9002")).toString(),
                 QStringLiteral("it's \\ ok"));
        QCOMPARE(Db::scalar(co, QStringLiteral("select lg_3 from language where lg_no=9001")).toString(),
                 QStringLiteral("ใหม่"));
        // Column lg_1 of the edited row was not recorded and must come through unchanged.
        QCOMPARE(Db::scalar(co, QStringLiteral("select lg_1 from language where lg_no=9002")).toString(),
                 QStringLiteral("d"));
    }

    // Many cells in one statement: every cell lands on its own row, an edit of the same cell
    // keeps its last value, an empty text is stored empty (not NULL).
    void changeListSavesManyCellsTogether()
    {
        const QString co = db->company();
        QString rows;
        for (int i = 0; i < 1100; ++i)
            rows += QStringLiteral("%1(%2,'big','1','a','b','c')").arg(i ? QStringLiteral(",") : QString()).arg(20000 + i);
        db->runSql(co, QStringLiteral("insert into language (lg_no,lg_key,lg_active,lg_1,lg_2,lg_3) values ") + rows + QLatin1Char(';'));
        ChangeList c;
        for (int i = 0; i < 1100; ++i) {
            c.record(QString::number(20000 + i), QStringLiteral("lg_1"), QStringLiteral("n%1").arg(i));
            // Every second record gets a second cell, so the statement has to cope with rows that
            // do not all edit the same columns.
            if (i % 2) c.record(QString::number(20000 + i), QStringLiteral("lg_3"), QStringLiteral("ข%1").arg(i));
        }
        // Keys 20007 and 20008 already have an lg_1 entry from the loop; these calls overwrite it
        // and add nothing to the count.
        c.record(QStringLiteral("20007"), QStringLiteral("lg_1"), QString());
        c.record(QStringLiteral("20008"), QStringLiteral("lg_1"), QStringLiteral("last"));
        QCOMPARE(c.find(QStringLiteral("20008"), QStringLiteral("lg_1"))->value.toString(), QStringLiteral("last"));
        QCOMPARE(c.batches(QStringLiteral("language"), QStringLiteral("lg_no")).size(), size_t(1));
        // 1100 cells for lg_1 and 550 for lg_3, the odd values of i, make 1650.
        QCOMPARE(c.save(co, QStringLiteral("language"), QStringLiteral("lg_no")), 1650);
        auto text = [&](const char *sql) { return Db::scalar(co, QLatin1String(sql)).toString(); };
        QCOMPARE(text("select lg_1 from language where lg_no=21099"), QStringLiteral("n1099"));
        QCOMPARE(text("select lg_3 from language where lg_no=20501"), QStringLiteral("ข501"));
        // i = 500 is even, so lg_3 was not recorded for this row and still has the text it was
        // inserted with.
        QCOMPARE(text("select lg_3 from language where lg_no=20500"), QStringLiteral("c"));
        QCOMPARE(text("select lg_2 from language where lg_no=20700"), QStringLiteral("b"));
        QCOMPARE(text("select lg_1 from language where lg_no=20008"), QStringLiteral("last"));
        // concat() gives NULL as soon as one argument is NULL, so "[]" proves that an empty text
        // was stored.
        QCOMPARE(text("select concat('[',lg_1,']') from language where lg_no=20007"), QStringLiteral("[]"));
        // Of the 1100 records, 20007 is now empty and 20008 reads "last", which leaves 1098
        // starting with "n".
        QCOMPARE(text("select count(*) from language where lg_key='big' and lg_1 like 'n%'"), QStringLiteral("1098"));
    }

    // A bulk save finds each record it writes by the key's index whatever the server believes of
    // the table: after a crash right after an import its statistics said one row, and the save read
    // its document again for every row of the table (minutes for 10,000 parts, every row locked).
    void changeListFindsRowsByKeyWhateverTheStatistics()
    {
        const QString co = db->company();
        // Statistics taken while the table was empty, and kept: as the import left them.
        QString rows;
        for (int i = 0; i < 3000; ++i)
            rows += QStringLiteral("%1(%2,'a')").arg(i ? QStringLiteral(",") : QString()).arg(40000 + i);
        // The order matters: analyze runs on the empty table, and stats_auto_recalc=0 keeps the
        // 3000 inserted rows from refreshing the figures.
        db->runSql(co, QStringLiteral("create table imported (im_no int not null primary key, im_name varchar(40) not null) "
                                      "stats_persistent=1 stats_auto_recalc=0; analyze table imported; insert into imported values ") +
                           rows + QLatin1Char(';'));
        ChangeList c;
        // Every third record is edited, 1000 of 3000, so a statement that touched other rows would
        // show in the final count.
        for (int i = 0; i < 3000; i += 3)
            c.record(QString::number(40000 + i), QStringLiteral("im_name"), QStringLiteral("n%1").arg(i));
        const std::vector<ChangeList::Batch> batches = c.batches(QStringLiteral("imported"), QStringLiteral("im_no"));
        QCOMPARE(batches.size(), size_t(1));
        Recordset plan;
        // Asks the server for its plan without changing data, using the very text and bound values
        // that save() would send.
        OpenRecordset(co, plan, QStringLiteral("explain ") + batches[0].sql, batches[0].binds);
        QStringList order;
        for (; !plan.eof(); plan.moveNext())
            order << plan.value(QStringLiteral("table")).toString() + QLatin1Char(' ') + plan.value(QStringLiteral("type")).toString();
        // The list of new values, v, is read once from start to end. For each of its rows, eq_ref
        // fetches at most one record of the table by its primary key. The reverse order would go
        // through the whole table.
        QCOMPARE(order, (QStringList{QStringLiteral("v ALL"), QStringLiteral("imported eq_ref")}));
        QCOMPARE(c.save(co, QStringLiteral("imported"), QStringLiteral("im_no")), 1000);
        // The inserted names were all "a", so names starting with "n" can only come from the save.
        QCOMPARE(Db::scalar(co, QStringLiteral("select count(*) from imported where im_name like 'n%'")).toInt(), 1000);
    }

    // Each kind of value a store hands over lands as the column takes it, in one statement; a
    // cell a row does not edit keeps its value.
    void rowUpdatesWriteEveryKindOfValue()
    {
        const QString co = db->company();
        db->runSql(co, QStringLiteral("insert into customer (cs_no,cs_id,cs_name,cs_add) values (9301,'k1','a','x'),(9302,'k2','b','y')"));
        // The length is given because the data starts with a zero byte, at which a plain C string
        // would end. The quote and the backslash check that binary data is not altered on its way.
        const QByteArray bytes("\0\xff'\\\x81", 5);
        const QDateTime at(QDate(2026, 1, 2), QTime(3, 4, 5));
        // The cells are mixed across two records and five columns, so neither record sets every
        // column that the statement touches.
        const std::vector<ChangeList::Entry> cells{
            {QStringLiteral("9301"), QStringLiteral("cs_dis"), 12.345},
            {QStringLiteral("9302"), QStringLiteral("cs_dis"), 7},
            {QStringLiteral("9301"), QStringLiteral("cs_add"), QVariant()},
            {QStringLiteral("9302"), QStringLiteral("cs_add"), QString()},
            {QStringLiteral("9301"), QStringLiteral("cs_image"), bytes},
            {QStringLiteral("9302"), QStringLiteral("cs_savedat"), at},
            {QStringLiteral("9301"), QStringLiteral("cs_name"), QStringLiteral("ชื่อ 'x' \\ \"y\"")},
        };
        const std::vector<ChangeList::Batch> batches = RowUpdates(QStringLiteral("customer"), QStringLiteral("cs_no"), cells);
        QCOMPARE(batches.size(), size_t(1));
        QCOMPARE(batches[0].cells, 7);
        // RowUpdates() only builds the statements; running them, and the transaction around them,
        // is up to the caller.
        RunTransaction(co, [&] { Db::execute(co, batches[0].sql, batches[0].binds); });
        const auto value = [&](const char *column, int no) {
            // The column is put into the text because a placeholder can stand for a value but not
            // for a name. The key is bound.
            return Db::scalar(co, QStringLiteral("select %1 from customer where cs_no=?").arg(QLatin1String(column)), {no});
        };
        // The column keeps two decimals, so 12.345 comes back as 12.35.
        QCOMPARE(value("cs_dis", 9301).toDouble(), 12.35);
        QCOMPARE(value("cs_dis", 9302).toDouble(), 7.0);
        // An invalid QVariant is stored as NULL, while the null QString given for the other record
        // is stored as an empty text.
        QVERIFY(value("cs_add", 9301).isNull());
        QCOMPARE(value("concat('[',cs_add,']')", 9302).toString(), QStringLiteral("[]"));
        QCOMPARE(value("cs_image", 9301).toByteArray(), bytes);
        // The image was given for 9301 alone. Sharing a statement with it must leave this record's
        // column as it was.
        QVERIFY(value("cs_image", 9302).isNull());
        QCOMPARE(value("cs_savedat", 9302).toDateTime(), at);
        QCOMPARE(value("cs_name", 9301).toString(), QStringLiteral("ชื่อ 'x' \\ \"y\""));
        QCOMPARE(value("cs_name", 9302).toString(), QStringLiteral("b"));
        // A number that is none is refused before anything is sent.
        QVERIFY_THROWS_EXCEPTION(QvError, RowUpdates(QStringLiteral("customer"), QStringLiteral("cs_no"),
                                                     {{QStringLiteral("9301"), QStringLiteral("cs_dis"), qQNaN()}}));
    }

    // A cell given twice keeps its last value and the record its other cells, wherever the repeat
    // falls among the other records' cells; each cell is counted once.
    void rowUpdatesKeepTheLastValueOfACellGivenTwice()
    {
        const QString co = db->company();
        db->runSql(co, QStringLiteral("insert into customer (cs_no,cs_id,cs_name,cs_add) values (9311,'m1','a','x'),(9312,'m2','b','y')"));
        const QString name = QStringLiteral("cs_name"), address = QStringLiteral("cs_add");
        const QString first = QStringLiteral("9311"), second = QStringLiteral("9312");
        const std::vector<ChangeList::Entry> cells{
            {first, name, QStringLiteral("n1")},  {second, address, QStringLiteral("y2")}, {first, address, QStringLiteral("x2")},
            {first, name, QStringLiteral("n2")},  {second, name, QStringLiteral("b2")},    {first, address, QStringLiteral("x3")},
        };
        const std::vector<ChangeList::Batch> batches = RowUpdates(QStringLiteral("customer"), QStringLiteral("cs_no"), cells);
        QCOMPARE(batches.size(), size_t(1));
        // Six entries name four different cells: name and address of 9311 appear twice each and
        // count once.
        QCOMPARE(batches[0].cells, 4);
        RunTransaction(co, [&] { Db::execute(co, batches[0].sql, batches[0].binds); });
        const auto stored = [&](int no) {
            return Db::scalar(co, QStringLiteral("select concat(cs_name,'/',cs_add) from customer where cs_no=?"), {no}).toString();
        };
        // For 9311 the later values win, n2 over n1 and x3 over x2, although cells of 9312 stand
        // between them.
        QCOMPARE(stored(9311), QStringLiteral("n2/x3"));
        QCOMPARE(stored(9312), QStringLiteral("b2/y2"));
    }

    void changeListRefusesBadNamesAndWritesNothing()
    {
        const QString co = db->company();
        db->runSql(co, QStringLiteral("insert into language (lg_no,lg_key,lg_1) values (9101,'tst','keep')"));
        ChangeList c;
        c.record(QStringLiteral("9101"), QStringLiteral("lg_1"), QStringLiteral("changed"));
        // A column name becomes part of the statement text, so anything but a plain identifier is
        // refused. The valid cell recorded before it must not be written either, as the check on
        // lg_1 shows.
        c.record(QStringLiteral("9101"), QStringLiteral("lg_1=1;drop table x;--"), QStringLiteral("x"));
        try {
            c.save(co, QStringLiteral("language"), QStringLiteral("lg_no"));
            QFAIL("no error");
        } catch (const QvError &e) {
            QCOMPARE(e.number(), err::InvalidValue);
        }
        QCOMPARE(Db::scalar(co, QStringLiteral("select lg_1 from language where lg_no=9101")).toString(),
                 QStringLiteral("keep"));
        QCOMPARE(c.size(), 2);  // kept for another try

        // A statement the server rejects rolls back the ones before it.
        ChangeList d;
        d.record(QStringLiteral("9101"), QStringLiteral("lg_1"), QStringLiteral("changed"));
        // This name is well formed and passes the name check; the server rejects it because the
        // table has no such column.
        d.record(QStringLiteral("9101"), QStringLiteral("lg_nosuch"), QStringLiteral("x"));
        QVERIFY_THROWS_EXCEPTION(QvError, d.save(co, QStringLiteral("language"), QStringLiteral("lg_no")));
        QCOMPARE(Db::scalar(co, QStringLiteral("select lg_1 from language where lg_no=9101")).toString(),
                 QStringLiteral("keep"));
    }

    void loadImageFromTableDecodesInMemory()
    {
        const QString co = db->company();
        QImage img(20, 10, QImage::Format_RGB32);
        img.fill(Qt::red);
        // Receives the encoded file in memory. The buffer writes into this array and has to be
        // open for writing before the image is saved to it.
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        Db::execute(co, QStringLiteral("update company set cp_logo=? where cp_no=1"), {png});

        const StoredPicture pic = LoadImageFromTable(co, QStringLiteral("cp_logo"), QStringLiteral("company"),
                                                     QStringLiteral("cp_no"), QStringLiteral("1"));
        QVERIFY(!pic.isNull);
        QCOMPARE(pic.image.size(), QSize(20, 10));
        // Besides the decoded image, the stored bytes are handed back exactly as they were
        // written, with no second encoding.
        QCOMPARE(pic.bytes, png);

        // The row exists but has no picture in this column, which is reported through isNull and
        // an empty image, not as an error.
        const StoredPicture none = LoadImageFromTable(co, QStringLiteral("cp_sign"), QStringLiteral("company"),
                                                      QStringLiteral("cp_no"), QStringLiteral("1"));
        QVERIFY(none.isNull);
        QVERIFY(none.image.isNull());
        // A missing row, a missing column or a name that is no identifier give no picture.
        QVERIFY(LoadImageFromTable(co, QStringLiteral("cp_logo"), QStringLiteral("company"), QStringLiteral("cp_no"),
                                   QStringLiteral("77")).isNull);
        QVERIFY(LoadImageFromTable(co, QStringLiteral("cp_nosuch"), QStringLiteral("company"), QStringLiteral("cp_no"),
                                   QStringLiteral("1")).isNull);
        QVERIFY(LoadImageFromTable(co, QStringLiteral("cp_logo from company;--"), QStringLiteral("company"),
                                   QStringLiteral("cp_no"), QStringLiteral("1")).isNull);
    }
};

// The model is read directly and no widget is created, so a core application is enough; QColor and
// QImage work without a window system.
QTEST_GUILESS_MAIN(TestGrid)
#include "tst_grid.moc"
