// The shared grid view: header from row 0, hidden columns, overlay editors that mirror every key
// into the cell and move with Enter, Tab and the arrows, tick boxes, and the wheel routing.
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>
#include "base/Grid.h"
#include "base/KeyHelpers.h"
#include "base/NumberKind.h"
#include "base/forms/EntryKeys.h"
#include "base/forms/GridView.h"
#include "base/forms/WheelHook.h"
#include "support/ScriptedPrompt.h"

using namespace qv;
using qv::test::ScriptedPrompt;

class TestGridView : public QObject {
    Q_OBJECT

    // A window with an editable grid of 5 data rows and 5 columns (column 4 hidden).
    struct Editable {
        GridModel model{6, 5};
        QWidget window;
        GridView *view = new GridView(&window);
        QLineEdit *txt = new QLineEdit(&window);
        Editable()
        {
            view->setObjectName(QStringLiteral("mfgTest"));
            txt->setObjectName(QStringLiteral("txtTest"));
            for (int c = 0; c < 5; ++c)
                model.setText(0, c, QStringLiteral("H%1").arg(c));
            for (int r = 1; r < 6; ++r)
                for (int c = 0; c < 5; ++c)
                    model.setText(r, c, QStringLiteral("%1:%2").arg(r).arg(c));
            model.setColWidth(0, 600);
            model.setColWidth(4, 0);
            model.setEditable([](int row, int col) { return row >= 1 && col >= 1 && col <= 3; });
            view->setGrid(&model);
            for (int c = 1; c <= 3; ++c)
                view->setColumnEditor(c, txt);
            view->setEditableRange(1, 3);
            window.resize(500, 300);
            view->setGeometry(0, 0, 500, 300);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
    };

private slots:
    void headerAndColumns()
    {
        Editable e;
        QCOMPARE(e.view->model()->rowCount(), 5);  // the header row is not a data row
        QCOMPARE(e.view->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("H2"));
        e.model.setText(0, 2, QStringLiteral("new"));
        QCOMPARE(e.view->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("new"));
        QVERIFY(e.view->isColumnHidden(4));
        QVERIFY(!e.view->isColumnHidden(0));
        QCOMPARE(e.view->columnWidth(0), 40);  // 600 twips
        e.view->setCurrentCell(3, 2);
        QCOMPARE(e.view->row(), 3);
        QCOMPARE(e.view->col(), 2);
    }

    void editorMirrorsKeysAndMovesWithKeys()
    {
        Editable e;
        QSignalSpy edited(e.view, &GridView::cellEdited);
        e.view->setCurrentCell(2, 1);
        QVERIFY(e.txt->isVisible());
        QCOMPARE(e.txt->text(), QStringLiteral("2:1"));
        e.txt->selectAll();
        QTest::keyClicks(e.txt, QStringLiteral("ab"));
        QCOMPARE(e.model.text(2, 1), QStringLiteral("ab"));  // every key reaches the cell at once
        QTest::keyClick(e.txt, Qt::Key_Return);
        QCOMPARE(e.view->row(), 2);
        QCOMPARE(e.view->col(), 2);
        QCOMPARE(edited.count(), 1);
        QCOMPARE(edited[0][0].toInt(), 2);
        QCOMPARE(edited[0][2].toString(), QStringLiteral("2:1"));
        QCOMPARE(edited[0][3].toString(), QStringLiteral("ab"));
        QCOMPARE(e.txt->text(), QStringLiteral("2:2"));  // the editor took the new cell

        // Leaving a cell unchanged reports nothing; Down, Left, Tab move as the grid rules say.
        QTest::keyClick(e.txt, Qt::Key_Down);
        QCOMPARE(e.view->row(), 3);
        QTest::keyClick(e.txt, Qt::Key_Left);
        QCOMPARE(e.view->col(), 1);
        QTest::keyClick(e.txt, Qt::Key_Left);  // wraps to column 3 of the row above
        QCOMPARE(e.view->row(), 2);
        QCOMPARE(e.view->col(), 3);
        QTest::keyClick(e.txt, Qt::Key_Tab);  // moves on to column 4 (hidden), not editable
        QCOMPARE(e.view->col(), 4);
        QVERIFY(!e.txt->isVisible());
        QCOMPARE(edited.count(), 1);
    }

    // A cell shows its value rounded, so what the clerk types is an edit even when its text is the
    // cell's own; an editor opened and left without a key is none.
    void typingReportsAnEditEvenWithTheShownText_data()
    {
        QTest::addColumn<QString>("typed");  // empty: no key before Enter
        QTest::addColumn<int>("reported");
        QTest::newRow("the shown text typed") << "2:1" << 1;
        QTest::newRow("another text typed") << "7" << 1;
        QTest::newRow("no key") << "" << 0;
    }
    void typingReportsAnEditEvenWithTheShownText()
    {
        QFETCH(QString, typed);
        QFETCH(int, reported);
        Editable e;
        QSignalSpy edited(e.view, &GridView::cellEdited);
        e.view->setCurrentCell(2, 1);
        e.txt->selectAll();
        QTest::keyClicks(e.txt, typed);
        QTest::keyClick(e.txt, Qt::Key_Return);
        QCOMPARE(edited.count(), reported);
        if (reported)
            QCOMPARE(edited[0][3].toString(), typed);
        // The next cell's editor starts untyped: leaving it reports nothing more.
        QTest::keyClick(e.txt, Qt::Key_Return);
        QCOMPARE(edited.count(), reported);
    }

    void reloadDropsTheOpenEdit()
    {
        Editable e;
        QSignalSpy edited(e.view, &GridView::cellEdited);
        e.view->setCurrentCell(2, 2);
        e.txt->setText(QStringLiteral("half typed"));
        e.model.removeRowAt(1);  // the window reloads its rows
        QVERIFY(!e.txt->isVisible());
        QCOMPARE(edited.count(), 0);
        QCOMPARE(e.model.text(2, 2), QStringLiteral("3:2"));  // the row that moved up is untouched
    }

    void keystrokeFilterDropsWhatItDoesNotAllow()
    {
        Editable e;
        auto *num = new QLineEdit(&e.window);
        e.view->setColumnEditor(2, num, keys::Decimal);
        e.view->setCurrentCell(1, 2);
        num->clear();
        QTest::keyClicks(num, QStringLiteral("1a2,3"));
        QCOMPARE(num->text(), QStringLiteral("123"));  // the keystroke filter dropped "a" and ","
    }

    // A column of money refuses what its kind does not read, an emptied editor too (no 0), with
    // its message, and keeps the editor on the cell; a value it reads is kept as typed.
    void numberColumnRefusesNonNumbers()
    {
        Editable e;
        ScriptedPrompt prompt;
        auto *num = new QLineEdit(&e.window);
        e.view->setNumberColumn(2, num, QStringLiteral("money"));
        e.view->setCurrentCell(1, 2);
        num->setText(QStringLiteral("1..2"));
        QTest::keyClick(num, Qt::Key_Return);
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(e.view->col(), 2);  // stays on the cell
        QVERIFY(num->isVisible());
        num->setText(QStringLiteral("1,200.50"));
        QTest::keyClick(num, Qt::Key_Return);
        QCOMPARE(e.view->col(), 3);
        QCOMPARE(e.model.text(1, 2), QStringLiteral("1,200.50"));
    }

    // A column of numbers holds in its cell only what its kind reads, key after key: a half-typed
    // minus never reaches the cell (a window summing its cells on each change would meet it); the
    // refused value gets message 100 naming the column and leaves the cell as it was; a count it
    // takes is kept as typed.
    void numberColumnCellHoldsOnlyWhatItsKindReads()
    {
        Editable e;
        ScriptedPrompt prompt;
        const auto count = ParseNumberDeclaration(QStringLiteral("count"));
        QStringList unread;
        QObject::connect(&e.model, &QAbstractItemModel::dataChanged, e.view, [&](const QModelIndex &i) {
            const QString t = e.model.text(i.row(), i.column());
            if (i.row() == 1 && i.column() == 2 && t != QLatin1String("1:2") && !ReadTyped(*count, t)) unread << t;
        });
        e.view->setNumberColumn(2, e.txt, QStringLiteral("count"));
        e.view->setCurrentCell(1, 2);
        e.txt->selectAll();
        QTest::keyClicks(e.txt, QStringLiteral("-3"));
        QCOMPARE(e.model.text(1, 2), QStringLiteral("1:2"));
        QTest::keyClick(e.txt, Qt::Key_Return);
        QCOMPARE(prompt.shown.size(), 1);
        QVERIFY2(prompt.lastText().contains(QStringLiteral("H2")), qPrintable(prompt.lastText()));
        QCOMPARE(e.view->col(), 2);
        QTest::keyClicks(e.txt, QStringLiteral("2.5"));
        QCOMPARE(e.model.text(1, 2), QStringLiteral("2"));  // "2" reads; "2." and "2.5" do not
        QTest::keyClick(e.txt, Qt::Key_Escape);
        QCOMPARE(e.model.text(1, 2), QStringLiteral("1:2"));
        QVERIFY(e.view->beginEdit());
        e.txt->selectAll();
        QTest::keyClicks(e.txt, QStringLiteral("12"));
        QTest::keyClick(e.txt, Qt::Key_Return);
        QCOMPARE(e.view->col(), 3);
        QCOMPARE(e.model.text(1, 2), QStringLiteral("12"));
        QVERIFY2(unread.isEmpty(), qPrintable(unread.join(QLatin1Char(' '))));
    }

    // An emptied number editor is no 0: the navigation keys answer it with message 100.
    void numberColumnRefusesAnEmptyText()
    {
        Editable e;
        ScriptedPrompt prompt;
        auto *num = new QLineEdit(&e.window);
        e.view->setNumberColumn(2, num, QStringLiteral("money"));
        e.view->setCurrentCell(3, 2);
        QTest::keyClick(num, Qt::Key_Backspace);
        QTest::keyClick(num, Qt::Key_Tab);
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(e.view->col(), 2);
        QVERIFY(num->isVisible());
    }

    // A value the window refuses from its cellEdited handler keeps the editor on the refused
    // cell with the text selected, whatever key was leaving it; what is typed next corrects
    // that cell. Leaving by the mouse puts the old text back.
    void refusedValueKeepsTheEditorOnItsCell_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("nextRow");
        QTest::addColumn<int>("nextCol");
        QTest::newRow("Enter") << int(Qt::Key_Return) << 2 << 3;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << 2 << 3;
        QTest::newRow("Down") << int(Qt::Key_Down) << 3 << 2;
        QTest::newRow("Right") << int(Qt::Key_Right) << 2 << 3;
    }
    void refusedValueKeepsTheEditorOnItsCell()
    {
        QFETCH(int, key);
        QFETCH(int, nextRow);
        QFETCH(int, nextCol);
        Editable e;
        QList<QStringList> accepted;
        QObject::connect(e.view, &GridView::cellEdited, e.view,
                         [&](int row, int col, const QString &, const QString &after) {
                             if (after == QLatin1String("bad"))
                                 e.view->refuseEdit();
                             else
                                 accepted << QStringList{QString::number(row), QString::number(col), after};
                         });
        e.view->setCurrentCell(2, 2);
        QTest::keyClicks(e.txt, QStringLiteral("bad"));
        QTest::keyClick(e.txt, Qt::Key(key));
        QCOMPARE(e.view->row(), 2);
        QCOMPARE(e.view->col(), 2);
        QVERIFY(e.txt->isVisible());
        QCOMPARE(e.txt->selectedText(), QStringLiteral("bad"));
        QTest::keyClicks(e.txt, QStringLiteral("good"));
        QTest::keyClick(e.txt, Qt::Key(key));
        QCOMPARE(e.view->row(), nextRow);
        QCOMPARE(e.view->col(), nextCol);
        QCOMPARE(accepted, (QList<QStringList>{{"2", "2", "good"}}));
        QCOMPARE(e.model.text(2, 2), QStringLiteral("good"));
        QCOMPARE(e.model.text(nextRow, nextCol), QStringLiteral("%1:%2").arg(nextRow).arg(nextCol));

        // Refused and left otherwise (a save button commits): the old text is back in the cell.
        e.txt->setText(QStringLiteral("bad"));
        QVERIFY(!e.view->commitEditor());
        QCOMPARE(e.model.text(nextRow, nextCol), QStringLiteral("%1:%2").arg(nextRow).arg(nextCol));
    }

    // A right-click on the open editor is the grid's right-click on that cell: the window's own
    // menu, never the text box's cut and paste menu.
    void rightClickOnTheEditorIsTheGridsOwn()
    {
        Editable e;
        QSignalSpy right(e.view, &GridView::rightClicked);
        e.view->setCurrentCell(3, 2);
        QVERIFY(e.txt->isVisible());
        bool textMenu = false;
        QTimer::singleShot(200, [&] {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                textMenu = true;
                popup->close();
            }
        });
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(3, 3), e.txt->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(e.txt, &click);
        QTest::qWait(300);
        QVERIFY(!textMenu);
        QCOMPARE(right.count(), 1);
        QCOMPARE(right[0][0].toInt(), 3);
        QCOMPARE(right[0][1].toInt(), 2);
        QCOMPARE(e.model.text(3, 2), QStringLiteral("3:2"));
    }

    // A right press on another row's cell makes that cell current (the highlight shows the row the
    // menu acts on) and reports it; the cell left writes its text, and no editor opens for a menu.
    void rightPressMakesTheCellPressedCurrent()
    {
        Editable e;
        QSignalSpy right(e.view, &GridView::rightClicked);
        e.view->setCurrentCell(2, 1);
        QVERIFY(e.txt->isVisible());
        e.txt->setText(QStringLiteral("typed"));
        const QPoint at = e.view->visualRect(e.view->model()->index(4 - 1, 2)).center();
        QTest::mouseClick(e.view->viewport(), Qt::RightButton, {}, at);
        QCOMPARE(e.view->row(), 4);
        QCOMPARE(e.view->col(), 2);
        QCOMPARE(right.count(), 1);
        QCOMPARE(right[0][0].toInt(), 4);
        QCOMPARE(e.model.text(2, 1), QStringLiteral("typed"));
        QVERIFY(!e.txt->isVisible());
        QCOMPARE(e.model.text(4, 2), QStringLiteral("4:2"));
    }

    void comboEditorWritesItsChoice()
    {
        Editable e;
        auto *cbo = new QComboBox(&e.window);
        cbo->setEditable(true);
        cbo->addItems({QString(), QStringLiteral("ไม่อนุญาต")});
        e.view->setColumnEditor(3, cbo);
        e.view->setCurrentCell(4, 3);
        QVERIFY(cbo->isVisible());
        cbo->setCurrentIndex(1);
        QCOMPARE(e.model.text(4, 3), QStringLiteral("ไม่อนุญาต"));
        e.view->commitEditor();
        QVERIFY(!cbo->isVisible());
    }

    void dateEditorUsesTheBuddhistEra()
    {
        Editable e;
        auto *dt = new EraDateEdit(&e.window);
        QVERIFY(dt->buddhist());  // the default calendar
        e.view->setColumnEditor(2, dt);
        e.model.setText(3, 2, QStringLiteral("05/03/2569"));
        e.view->setCurrentCell(3, 2);
        QVERIFY(dt->isVisible());
        QCOMPARE(dt->date(), QDate(2026, 3, 5));
        dt->setDate(QDate(2026, 12, 31));
        QCOMPARE(e.model.text(3, 2), QStringLiteral("31/12/2569"));
        QCOMPARE(dt->text(), QStringLiteral("31/12/2569"));
    }

    // A day that does not exist, typed into a grid's date editor and left by a click on another
    // cell: one message 100, and the clerk is back on the date's cell with the text as typed;
    // nothing reaches the cell.
    void impossibleDateLeftByAClickStaysOnItsCell()
    {
        Editable e;
        ScriptedPrompt prompt;
        auto *dt = new EraDateEdit(&e.window);
        e.view->setColumnEditor(2, dt);
        e.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&e.window));
        e.view->setCurrentCell(3, 2);
        QVERIFY(dt->isVisible());
        dt->selectAll();
        QTest::keyClicks(dt, QStringLiteral("31/02/2569"));
        const QRect other = e.view->visualRect(e.view->model()->index(3, 1));  // row 4, column 1
        QTest::mouseClick(e.view->viewport(), Qt::LeftButton, {}, other.center());
        QTest::qWait(50);
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(prompt.lastText(), QStringLiteral("กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !"));
        QCOMPARE(e.view->row(), 3);
        QCOMPARE(e.view->col(), 2);
        QCOMPARE(e.view->activeEditor(), dt);
        QCOMPARE(dt->text(), QStringLiteral("31/02/2569"));
        QCOMPARE(e.model.text(3, 2), QStringLiteral("3:2"));
        QCOMPARE(e.model.text(4, 1), QStringLiteral("4:1"));
        // Corrected, the date goes into its cell.
        dt->selectAll();
        QTest::keyClicks(dt, QStringLiteral("28/02/2569"));
        QTest::keyClick(dt, Qt::Key_Return);
        QCOMPARE(e.model.text(3, 2), QStringLiteral("28/02/2569"));
    }

    // Esc on a date cell leaves it exactly as it was before the editor opened: an empty cell stays
    // empty (never the editor's today), with or without an impossible date refused meanwhile.
    void escapeOnADateLeavesTheCellAsItWas_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("empty, impossible date refused") << QString() << QStringLiteral("29/02/2568");
        QTest::newRow("empty, a good date typed") << QString() << QStringLiteral("05/03/2569");
        QTest::newRow("a date") << QStringLiteral("05/03/2569") << QString();
        QTest::newRow("a date, impossible date refused") << QStringLiteral("05/03/2569") << QStringLiteral("31/02/2569");
    }
    void escapeOnADateLeavesTheCellAsItWas()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        Editable e;
        ScriptedPrompt prompt;
        auto *dt = new EraDateEdit(&e.window);
        e.view->setColumnEditor(2, dt);
        e.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&e.window));
        e.model.setText(3, 2, before);
        QStringList edited;
        connect(e.view, &GridView::cellEdited, this, [&](int, int, const QString &, const QString &after) { edited << after; });
        e.view->setCurrentCell(3, 2);
        QCOMPARE(e.view->activeEditor(), dt);
        if (!typed.isEmpty()) {
            dt->selectAll();
            QTest::keyClicks(dt, typed);
            if (!dt->textIsDate()) {
                QTest::keyClick(dt, Qt::Key_Return);
                QCOMPARE(prompt.lastText(), QStringLiteral("กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !"));
                QCOMPARE(e.view->activeEditor(), dt);
            }
        }
        QTest::keyClick(dt, Qt::Key_Escape);
        QVERIFY(!dt->isVisible());
        QCOMPARE(e.model.text(3, 2), before);
        QCOMPARE(edited, QStringList());
    }

    void declaredLayout()
    {
        GridModel g(3, 0);
        LayoutGrid(g, {{QStringLiteral("A"), 900, Qt::AlignCenter}, {QStringLiteral("B"), 0}});
        QCOMPARE(g.cols(), 2);
        QCOMPARE(g.text(0, 0), QStringLiteral("A"));
        QCOMPARE(g.colWidth(1), 0);
        QCOMPARE(g.colAlignment(0), Qt::Alignment(Qt::AlignCenter));
    }

    void tickColumnToggles()
    {
        QWidget w;
        GridModel m(3, 2);
        m.setText(1, 0, QStringLiteral("q"));
        auto *v = new GridView(&w);
        v->setGrid(&m);
        v->setTickColumn(true);
        w.show();
        QSignalSpy ticks(v, &GridView::tickToggled);
        v->setCurrentCell(1, 0);
        v->setFocus();
        QTest::keyClick(v, Qt::Key_Space);
        QVERIFY(IsGridRowTicked(m, 1));
        QTest::keyClick(v, Qt::Key_Return);
        QCOMPARE(m.text(1, 0), QStringLiteral("q"));
        QCOMPARE(ticks.count(), 2);
    }

    void wheelScrollsOnePage()
    {
        QWidget w;
        GridModel m(101, 2);
        for (int r = 1; r <= 100; ++r)
            m.setText(r, 0, QString::number(r));
        auto *v = new GridView(&w);
        v->setGrid(&m);
        const int rowH = v->horizontalHeader()->height();
        v->setGeometry(0, 0, 200, rowH * 21 + 2 * v->frameWidth());
        w.resize(220, v->height() + 10);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        HookMouseWheel(&w);
        HookMouseWheel(&w);  // hooking twice keeps one hook
        QVERIFY(IsWheelHooked(&w));
        QCOMPARE(v->topRow(), 1);
        int lastVisible = 1;
        while (v->isRowVisible(lastVisible + 1))
            ++lastVisible;

        const QPoint local(50, rowH * 3);
        auto turn = [&](int delta) {
            QWheelEvent ev(local, v->viewport()->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton,
                           Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(v->viewport(), &ev);
        };
        turn(-120);
        QCOMPARE(v->topRow(), lastVisible);  // the last visible row becomes the first
        turn(120);
        QCOMPARE(v->topRow(), 1);
        turn(120);
        QCOMPARE(v->topRow(), 1);  // stops at the top
        for (int i = 0; i < 20; ++i)
            turn(-120);
        QVERIFY(v->isRowVisible(100));

        UnhookMouseWheel(&w);
        QVERIFY(!IsWheelHooked(&w));
    }

    void wheelRoutingByControlUnderPointer()
    {
        QWidget w;
        w.resize(400, 300);
        // A disabled text box lies over the grid and comes first in the window's controls.
        auto *txt = new QLineEdit(&w);
        txt->setGeometry(10, 10, 100, 24);
        txt->setEnabled(false);
        GridModel m(101, 1);
        auto *v = new GridView(&w);
        v->setGrid(&m);
        v->setGeometry(0, 0, 200, 200);
        auto *pic = new QLabel(&w);
        pic->setObjectName(QStringLiteral("picWheel"));
        pic->setGeometry(250, 10, 100, 50);
        auto *list = new QLineEdit(&w);
        list->setGeometry(250, 100, 100, 24);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        const QPoint overText = txt->mapToGlobal(QPoint(5, 5));
        QVERIFY(MouseWheel(&w, 0, -120, overText.x(), overText.y()));
        QCOMPARE(v->topRow(), 1);

        const QPoint overPic = pic->mapToGlobal(QPoint(5, 5));
        MouseWheel(&w, 0, -120, overPic.x(), overPic.y());
        QCOMPARE(pic->text(), QStringLiteral("MouseWheel Down"));
        MouseWheel(&w, 0, 240, overPic.x(), overPic.y());
        QCOMPARE(pic->text(), QStringLiteral("MouseWheel Up"));

        const QPoint overBox = list->mapToGlobal(QPoint(5, 5));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(MouseWheel(&w, 0, -120, overBox.x(), overBox.y()));
        QVERIFY(list->hasFocus());
        // Once focused, the box handles further turns itself.
        QVERIFY(!MouseWheel(&w, 0, -120, overBox.x(), overBox.y()));

        const QPoint overGrid = v->mapToGlobal(QPoint(150, 150));
        QVERIFY(MouseWheel(&w, 0, -120, overGrid.x(), overGrid.y()));
        QVERIFY(v->topRow() > 1);
        // Left of everything: no control matches.
        QVERIFY(!MouseWheel(&w, 0, -120, -5, overGrid.y()));
    }

    void enterMovesToTheNextField()
    {
        QWidget w;
        auto *a = new QLineEdit(&w);
        auto *b = new QLineEdit(&w);
        a->move(0, 0);
        b->move(0, 40);
        EnterMovesFocus(a);
        AllowKeys(a, keys::Whole);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        a->setFocus();
        QTest::keyClicks(a, QStringLiteral("1x2"));
        QCOMPARE(a->text(), QStringLiteral("12"));
        QTest::keyClick(a, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), b);
    }
};

QTEST_MAIN(TestGridView)
#include "tst_gridview.moc"
