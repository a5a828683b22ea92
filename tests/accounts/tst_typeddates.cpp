// Dates as a clerk types them into every date box and grid date editor of the money and people
// windows, in both calendars: a real day is taken as typed (stored, shown or printed), and a day
// that does not exist ("29/02/2568", "31/11/2569", "31/02/2570") is answered with message 100 and
// the clerk stays on the box or cell with the text as typed: never today, nor the date shown
// before, in its place. Neither Tab nor Enter leaving a date presses a button of its window.
// A day typed, picked from the month view or typed back over a wrong one is the day stored
// whatever the machine's time zone: east of universal time (a Thai PC), west of it, and on it.
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>
#include "accounts/CashBook.h"
#include "accounts/PayTerm.h"
#include "accounts/forms/frmCashBook.h"
#include "accounts/forms/frmInvoice.h"
#include "accounts/forms/frmPayTerm.h"
#include "accounts/forms/frmPromise.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/SharedState.h"
#include "base/ThaiCalendar.h"
#include "base/forms/GridView.h"
#include "people/forms/frmStamp.h"
#include "printing/PrintFixture.h"
#include "accounts/AccountsFixture.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include <ctime>

using namespace qv;
using qv::test::child;
using qv::test::ScriptedPrompt;
using qv::test::TestDb;

namespace {
// What the window made of the typed text.
struct Outcome {
    bool refused = false;  // message 100 was shown
    bool kept = false;     // the clerk is still on the box or cell, the text as typed
    QString taken;         // the date the window stored, shows or printed ("yyyy-MM-dd"); empty: none
    QStringList pressed;   // the window's buttons the typing pressed, and the boxes it brought up
};
QString iso(const QDate &d) { return d.isValid() ? d.toString(Qt::ISODate) : QString(); }
bool saw100(const ScriptedPrompt &prompt)
{
    const QString text = errorText(err::InvalidValue).message;
    for (const auto &s : prompt.shown)
        if (s.text.startsWith(text)) return true;
    return false;
}
}  // namespace

class TestTypedDates : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    QString co;
    bool buddhist = true;
    Qt::Key leave = Qt::Key_Tab;  // the key that leaves the date box or editor
    static inline bool doubleClick = false;  // the clerk double-clicks the box or cell before typing
    // How the day reaches the box: typed, picked from the month view, or typed over a wrong date
    // the clerk erases again.
    enum class Entry { Typed, Picked, TypedBack };
    static inline Entry entry = Entry::Typed;
    static inline bool enterAgain = false;  // a box's Enter once more on the date it shows
    QByteArray machineZone;                 // the TZ the program was started with

    static void setMachineZone(const QByteArray &tz)
    {
        if (tz.isNull()) qunsetenv("TZ"); else qputenv("TZ", tz);
        tzset();
    }

    // The clerk opens the box's month view by its arrow and chooses the day (Enter on it).
    static void pick(EraDateEdit *box, const QDate &day)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
        QCalendarWidget *month = box->calendarWidget();
        if (!month->isVisible()) return;  // no month view: the day stays as it was, and the row fails
        month->setSelectedDate(day);
        QTest::keyClick(month->findChild<QAbstractItemView *>(QStringLiteral("qt_calendar_calendarview")), Qt::Key_Return);
    }

    // The text typed into the date box or grid date editor, in a window shown and active as the
    // clerk has it, then the key that leaves it: what it was answered, and what it pressed.
    static Outcome typeDate(EraDateEdit *box, const QString &typed, const ScriptedPrompt &prompt, Qt::Key key)
    {
        Outcome o;
        QObject watch;
        for (QAbstractButton *b : box->window()->findChildren<QAbstractButton *>())
            connect(b, &QAbstractButton::clicked, &watch, [&o, b] { o.pressed << b->objectName(); });
        const qsizetype shown = prompt.shown.size();
        if (doubleClick) {
            // On a cell the first click opens the editor over it: the second lands on the editor,
            // on the part of the date under the pointer.
            const QPoint at = box->mapToGlobal(box->rect().center());
            QWidget *under = QApplication::widgetAt(at);
            QTest::mouseDClick(under, Qt::LeftButton, {}, under->mapFromGlobal(at));
        } else if (!box->answeredByGrid()) {  // a grid's editor opens on its cell with the focus
            box->setFocus(Qt::TabFocusReason);
            box->selectAll();
        }
        if (entry == Entry::Picked) {
            pick(box, ParseDisplayDate(typed, box->buddhist()));
        } else if (entry == Entry::TypedBack) {
            const QString wrong = QStringLiteral("15/06/2570");
            QTest::keyClicks(box, wrong);
            for (qsizetype i = 0; i < wrong.size(); ++i) QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClicks(box, typed);
        } else {
            QTest::keyClicks(box, typed);
        }
        QTest::keyClick(box, key);
        // The day it shows, confirmed again: the same day.
        if (enterAgain && key == Qt::Key_Return && !box->answeredByGrid()) QTest::keyClick(box, Qt::Key_Return);
        o.refused = saw100(prompt);
        for (qsizetype i = shown; i < prompt.shown.size(); ++i)
            if (!prompt.shown[i].text.startsWith(errorText(err::InvalidValue).message))
                o.pressed << prompt.shown[i].text;
        return o;
    }
    static bool onCell(GridView *view, QWidget *editor, int row, int col, const QString &typed)
    {
        auto *de = qobject_cast<EraDateEdit *>(view->activeEditor());
        return view->activeEditor() == editor && de && de->text() == typed && view->row() == row && view->col() == col;
    }

    Outcome cashBook(const QString &typed)
    {
        // Without closings: a save into a closed month would first ask about them.
        db->runSql(co, QStringLiteral("delete from cashbook; delete from cashbalance;"));
        ScriptedPrompt prompt;
        prompt.answers.enqueue(true);  // a day of another month is stored all the same
        frmCashBook w;
        w.show();
        if (!QTest::qWaitForWindowActive(&w)) return {};
        w.load();
        auto *view = child<GridView>(w, "mfgCashbook");
        view->setCurrentCell(2, 0);
        auto *date = qobject_cast<EraDateEdit *>(view->activeEditor());
        if (!date) return {};
        Outcome o = typeDate(date, typed, prompt, leave);
        o.kept = onCell(view, date, 2, 0, typed);
        if (!o.refused) {
            QTest::keyClicks(view->activeEditor(), QStringLiteral("power bill"));
            QTest::keyClick(view->activeEditor(), Qt::Key_Tab);
            QTest::keyClicks(view->activeEditor(), QStringLiteral("100"));
            QTest::keyClick(view->activeEditor(), Qt::Key_Return);
        }
        child<QPushButton>(w, "OKButton")->click();
        const QString stored = Db::scalar(co, QStringLiteral("select max(cb_date) from cashbook")).toString();
        o.taken = iso(accounts::DateOfKey(stored));
        return o;
    }

    Outcome invoiceDate(const QString &typed)
    {
        db->runSql(co, QStringLiteral("delete from jobsale; delete from jobpos;"));
        ScriptedPrompt prompt;
        qv::test::PrintFolder print;
        frmInvoice w;
        if (!w.load(QStringLiteral("IN"))) return {};
        w.show();
        if (!QTest::qWaitForWindowActive(&w)) return {};
        auto *view = child<GridView>(w, "mfgInstall");
        emit view->cellClicked(1, 1);
        qv::test::typeInto(view, 1, 1, QStringLiteral("ติดตั้งหน้าต่าง"));
        qv::test::typeInto(view, 1, 2, QStringLiteral("1000"));
        auto *box = child<EraDateEdit>(w, "dptGenDate");
        Outcome o = typeDate(box, typed, prompt, leave);
        o.kept = box->hasFocus() && box->text() == typed;
        child<QPushButton>(w, "OKButton")->click();
        o.taken = Db::scalar(co, QStringLiteral("select max(js_saledate) from jobsale")).toString().left(10);
        return o;
    }

    Outcome noteDueDate(const QString &typed)
    {
        ScriptedPrompt prompt;
        frmInvoice w;
        if (!w.load(QStringLiteral("IV"))) return {};
        w.show();
        if (!QTest::qWaitForWindowActive(&w)) return {};
        auto *view = child<GridView>(w, "mfgNote");
        emit view->cellClicked(1, 1);
        view->setCurrentCell(1, 2);
        auto *due = qobject_cast<EraDateEdit *>(view->activeEditor());
        if (!due) return {};
        Outcome o = typeDate(due, typed, prompt, leave);
        o.kept = onCell(view, due, 1, 2, typed);
        o.taken = iso(ParseDisplayDate(w.findChild<GridView *>("mfgNote")->grid()->text(1, 2), buddhist));
        return o;
    }

    // The contract's own two date boxes and its timeline's date editor; the print shows them.
    Outcome contract(const QString &which, const QString &typed)
    {
        ScriptedPrompt prompt;
        qv::test::PrintFolder print;
        frmPromise w;
        if (!w.load()) return {};
        w.show();
        if (!QTest::qWaitForWindowActive(&w)) return {};
        child<QLineEdit>(w, "txtPromise_8")->setText(QStringLiteral("100,000.00"));
        auto *steps = child<GridView>(w, "mfgTimeline");
        emit steps->cellClicked(1, 1);
        qv::test::typeInto(steps, 1, 1, QStringLiteral("ติดตั้ง"));
        Outcome o;
        if (which == QLatin1String("dtTimeline")) {
            auto *tabs = child<QTabWidget>(w, "stTimeline");  // the clerk shows the timeline's page
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(steps)) tabs->setCurrentIndex(i);
            steps->setCurrentCell(1, 2);
            auto *start = qobject_cast<EraDateEdit *>(steps->activeEditor());
            if (!start) return {};
            o = typeDate(start, typed, prompt, leave);
            o.kept = onCell(steps, start, 1, 2, typed);
        } else {
            auto *box = child<EraDateEdit>(w, which.toLatin1().constData());
            o = typeDate(box, typed, prompt, leave);
            o.kept = box->hasFocus() && box->text() == typed;
        }
        child<QPushButton>(w, "OKButton")->click();
        if (print.viewer.requests.isEmpty()) return o;
        // Parameters 14 and 15 carry the contract's dates; the timeline prints in process.
        if (which == QLatin1String("dtpCreate")) o.taken = iso(ParseDisplayDate(print.viewer.requests[0].parameters[13], buddhist));
        if (which == QLatin1String("dtpEnd")) o.taken = iso(ParseDisplayDate(print.viewer.requests[0].parameters[14], buddhist));
        if (which == QLatin1String("dtTimeline"))
            o.taken = iso(ParseDisplayDate(qv::test::stagedRows(print.folder.path(), QStringLiteral("process"))[0][2].toString(), buddhist));
        return o;
    }

    Outcome payTermDate(const QString &typed)
    {
        db->runSql(co, QStringLiteral(
            "delete from jobhist; delete from payterm; delete from payplan;"
            "insert into jobhist (jh_no, jh_cs_id, jh_running, jh_jobname, jh_jobamt, jh_jobdate, jh_status, jh_payterm, jh_tax3, jh_tax7, jh_warr, jh_profile) values"
            " (1,'C0002','QT-69-0001','อาคารสำนักงาน',100000,'2026-03-15','1',2,0,0,0,'');"));
        ScriptedPrompt prompt;
        frmPayTerm w;
        if (!w.load()) return {};
        w.show();
        if (!QTest::qWaitForWindowActive(&w)) return {};
        QTreeWidgetItem *project = nullptr;
        for (QTreeWidgetItemIterator it(child<QTreeWidget>(w, "trvJob")); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == QLatin1String("1Start1")) project = *it;
        w.chooseNode(project);
        child<QPushButton>(w, "cmdCreate")->click();
        auto *view = child<GridView>(w, "mfgPayTerm");
        view->setCurrentCell(1, accounts::payterm::Date);
        auto *date = qobject_cast<EraDateEdit *>(view->activeEditor());
        if (!date) return {};
        Outcome o = typeDate(date, typed, prompt, leave);
        o.kept = onCell(view, date, 1, accounts::payterm::Date, typed);
        // A schedule is stored only when its terms add up to 100 % (a refused date keeps its editor).
        if (!o.refused) {
            qv::test::typeInto(view, 1, accounts::payterm::Percent, QStringLiteral("50"));
            qv::test::typeInto(view, 2, accounts::payterm::Percent, QStringLiteral("50"));
        }
        child<QPushButton>(w, "cmdSave")->click();
        o.taken = Db::scalar(co, QStringLiteral("select pt_date from payterm where pt_term=1")).toString();
        return o;
    }

    // The time-stamp sheet's day: Enter shows the day typed.
    Outcome stampDay(const QString &typed)
    {
        ScriptedPrompt prompt;
        frmStamp w;
        if (!w.load()) return {};
        w.show();
        if (!QTest::qWaitForWindowActive(&w)) return {};
        auto *day = child<EraDateEdit>(w, "dtDate");
        QSignalSpy moved(day, &QDateEdit::dateChanged);
        Outcome o = typeDate(day, typed, prompt, Qt::Key_Return);
        o.kept = day->hasFocus() && day->text() == typed;
        if (!moved.isEmpty()) o.taken = iso(moved.last()[0].toDate());
        return o;
    }

    // Every date box and grid date editor of the windows, each in its window.
    static QStringList boxes() { return {"dtpBook", "dptGenDate", "dtNote", "dtpCreate", "dtpEnd", "dtTimeline", "dtPayTerm", "dtDate"}; }
    Outcome typeInto(const QString &box, const QString &typed)
    {
        if (box == QLatin1String("dtpBook")) return cashBook(typed);
        if (box == QLatin1String("dptGenDate")) return invoiceDate(typed);
        if (box == QLatin1String("dtNote")) return noteDueDate(typed);
        if (box == QLatin1String("dtPayTerm")) return payTermDate(typed);
        if (box == QLatin1String("dtDate")) return stampDay(typed);
        return contract(box, typed);
    }

private slots:
    void initTestCase()
    {
        machineZone = qgetenv("TZ");
        db = std::make_unique<TestDb>(true);
        co = db->company();
        App::instance().login.DataDbName = co;
        App::instance().login.AccountDisplayName = QStringLiteral("นางสาวบัญชี");
    }
    void cleanup()
    {
        App::instance().settings.setValue(QStringLiteral("calendar"), QStringLiteral("buddhist"));
        setMachineZone(machineZone);
    }

    void typedDateIsTakenOrRefused_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("buddhist");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("taken");  // empty: message 100, the clerk stays on it
        struct Sample {
            bool buddhist;
            const char *typed;
            const char *taken;
        };
        // 2024 is a leap year (2567), 2025 (2568) is not; November has 30 days.
        const Sample samples[] = {
            {true, "29/02/2567", "2024-02-29"}, {true, "29/02/2568", ""}, {true, "31/11/2569", ""},
            {true, "31/02/2570", ""},           {true, "00/05/2569", ""}, {true, "05/13/2569", ""},
            {false, "29/02/2024", "2024-02-29"}, {false, "29/02/2025", ""}, {false, "31/11/2026", ""},
            {false, "31/02/2027", ""},
        };
        for (const QString &box : boxes())
            for (const Sample &s : samples)
                QTest::newRow(qPrintable(box + QLatin1Char(' ') + (s.buddhist ? "buddhist " : "christian ") + s.typed))
                    << box << s.buddhist << QString::fromLatin1(s.typed) << QString::fromLatin1(s.taken);
    }
    void typedDateIsTakenOrRefused()
    {
        QFETCH(QString, box);
        QFETCH(bool, buddhist);
        QFETCH(QString, typed);
        QFETCH(QString, taken);
        this->buddhist = buddhist;
        App::instance().settings.setValue(QStringLiteral("calendar"), buddhist ? QStringLiteral("buddhist") : QStringLiteral("christian"));
        const Outcome o = typeInto(box, typed);
        QVERIFY2(o.pressed.isEmpty(), qPrintable(o.pressed.join(QStringLiteral(", "))));
        if (taken.isEmpty()) {
            QVERIFY2(o.refused, "no message");
            QVERIFY2(o.kept, "the clerk was moved off the date, or the text replaced");
            QVERIFY2(o.taken.isEmpty(), qPrintable(QStringLiteral("took %1").arg(o.taken)));
        } else {
            QVERIFY(!o.refused);
            QCOMPARE(o.taken, taken);
        }
    }

    // A box or cell double-clicked, then a date typed whole: the date typed, not a part of it
    // written into the part under the pointer.
    void doubleClickedThenTypedWhole_data() { enterTakesTheDatePressingNothing_data(); }
    void doubleClickedThenTypedWhole()
    {
        QFETCH(QString, box);
        buddhist = true;
        doubleClick = true;
        const auto back = qScopeGuard([] { doubleClick = false; });
        const Outcome o = typeInto(box, QStringLiteral("05/12/2569"));
        QVERIFY2(o.pressed.isEmpty(), qPrintable(o.pressed.join(QStringLiteral(", "))));
        QVERIFY(!o.refused);
        QCOMPARE(o.taken, QStringLiteral("2026-12-05"));
    }

    // Enter after a real day typed into any date box: the window takes the day as it takes a
    // change of its date (the day sheet shows it, the invoice stores it, the contract prints it),
    // and the Enter goes no further: a dialog would hand it to its default button, a print or a
    // save, and show its preview or its box.
    void enterTakesTheDatePressingNothing_data()
    {
        QTest::addColumn<QString>("box");
        for (const QString &box : boxes())
            QTest::newRow(qPrintable(box)) << box;
    }
    void enterTakesTheDatePressingNothing()
    {
        QFETCH(QString, box);
        buddhist = true;
        leave = Qt::Key_Return;
        const auto back = qScopeGuard([this] { leave = Qt::Key_Tab; });
        const Outcome o = typeInto(box, QStringLiteral("02/03/2569"));
        QVERIFY2(o.pressed.isEmpty(), qPrintable(o.pressed.join(QStringLiteral(", "))));
        QVERIFY(!o.refused);
        QCOMPARE(o.taken, QStringLiteral("2026-03-02"));
    }

    // Every date box and grid date cell, each way a day reaches it, on a machine east of
    // universal time (Thailand, UTC+7), on it, and west of it: the day stored, printed or shown is
    // the day given. The first of a month, which a day early would move into the month before.
    void dayGivenIsDayTakenInEveryZone_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("way");
        QTest::addColumn<QByteArray>("zone");
        const std::pair<const char *, int> ways[] = {{"typed, Tab", 0}, {"typed, Enter", 1}, {"picked", 2}, {"typed back", 3}};
        for (const QByteArray zone : {QByteArray("Asia/Bangkok"), QByteArray("UTC"), QByteArray("America/Los_Angeles")})
            for (const QString &box : boxes())
                for (const auto &[name, way] : ways)
                    QTest::newRow(qPrintable(box + QLatin1Char(' ') + QLatin1String(name) + QLatin1Char(' ') + QLatin1String(zone)))
                        << box << way << zone;
    }
    void dayGivenIsDayTakenInEveryZone()
    {
        QFETCH(QString, box);
        QFETCH(int, way);
        QFETCH(QByteArray, zone);
        setMachineZone(zone);
        buddhist = true;
        entry = way == 2 ? Entry::Picked : way == 3 ? Entry::TypedBack : Entry::Typed;
        leave = way == 1 ? Qt::Key_Return : Qt::Key_Tab;
        enterAgain = true;
        const auto back = qScopeGuard([this] {
            entry = Entry::Typed;
            leave = Qt::Key_Tab;
            enterAgain = false;
        });
        const Outcome o = typeInto(box, QStringLiteral("01/03/2568"));
        QVERIFY2(o.pressed.isEmpty(), qPrintable(o.pressed.join(QStringLiteral(", "))));
        QVERIFY(!o.refused);
        QCOMPARE(o.taken, QStringLiteral("2025-03-01"));
    }
};

QTEST_MAIN(TestTypedDates)
#include "tst_typeddates.moc"
