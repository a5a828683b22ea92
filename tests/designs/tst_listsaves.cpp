// Windows that show a whole list and save it, open at two desks: the document formats and the
// design catalogue's order. Desk A opens, desk B changes a row and saves, then desk A changes a
// row and saves. Another row: both changes are stored (A never writes back the row it read, nor a
// number drawn meanwhile). The same row: A is refused with message 140 naming B's save, MariaDB
// keeps B's change; on Yes A's window reads the list again and A's change typed again is stored.
#include <QtTest>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <functional>
#include <memory>
#include "base/Database.h"
#include "base/DocumentNumber.h"
#include "base/Errors.h"
#include "base/RecordVersion.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "base/forms/frmDigit.h"
#include "designs/forms/CatalogueDialogs.h"
#include "designs/forms/frmMaker.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::child;

namespace {

// One list window as a desk drives it: open, change a row's value, press save; and the row's value
// as MariaDB holds it.
struct ListDesk {
    std::function<std::unique_ptr<QDialog>()> open;
    std::function<void(QDialog &, int row, const QString &value)> change;
    std::function<QString(int row)> stored;
    QString values[3];  // B's, A's, A's typed again after reading anew
    std::function<qint64(int row)> version;  // the row's version as MariaDB holds it
    int saved = err::Saved;                  // the message a save ends with
};

void press(QDialog &w, const QString &login)
{
    App::instance().login.UserCode = login;
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
}

}  // namespace

class TstListSaves : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;

    QString co() const { return db_->company(); }

    // Kinds 1 and 3 of the formats window: prefix typed, then previewed.
    ListDesk formats()
    {
        ListDesk d;
        d.open = [] {
            auto w = std::make_unique<frmDigit>();
            static_cast<frmDigit &>(*w).setToday(QDate(2025, 10, 9));
            if (!static_cast<frmDigit &>(*w).loadForm()) return std::unique_ptr<QDialog>();
            w->show();
            return std::unique_ptr<QDialog>(std::move(w));
        };
        d.change = [](QDialog &w, int row, const QString &value) {
            child<QLineEdit>(w, QStringLiteral("txtText_%1").arg(row * 2))->setText(value);
            QTest::mouseClick(child<QPushButton>(w, QStringLiteral("cmdPreview")), Qt::LeftButton);
        };
        // The prefix without its separator ("-"), as the box shows it.
        d.stored = [this](int row) { return ReadRunningRow(co(), row * 2 + 1).dig1.chopped(1); };
        d.version = [this](int row) { return ReadRecordVersion(co(), QStringLiteral("runningid"), row * 2 + 1); };
        d.values[0] = QStringLiteral("BB");
        d.values[1] = QStringLiteral("AA");
        d.values[2] = QStringLiteral("AC");
        return d;
    }

    // The first two groups of the design catalogue's order, typed into the grid's editor.
    ListDesk order()
    {
        const QStringList nos{Db::scalar(co(), QStringLiteral("select ig_no from imggroup order by ig_sort, ig_no limit 1")).toString(),
                              Db::scalar(co(), QStringLiteral("select ig_no from imggroup order by ig_sort, ig_no limit 1,1")).toString()};
        ListDesk d;
        d.open = [] {
            auto w = std::make_unique<frmGroupSort>();
            w->load(QStringLiteral("L"));
            w->show();
            return std::unique_ptr<QDialog>(std::move(w));
        };
        d.change = [nos](QDialog &w, int row, const QString &value) {
            auto &sort = static_cast<frmGroupSort &>(w);
            auto *view = child<GridView>(w, QStringLiteral("mfgSort"));
            auto *input = child<QLineEdit>(w, QStringLiteral("txtSort"));
            for (int r = 1; r < sort.grid().rows(); ++r)
                if (sort.grid().text(r, 2) == nos[row]) view->setCurrentCell(r, 0);
            if (!view->activeEditor()) QVERIFY(view->beginEdit());
            QTest::keyClicks(input, value);
            QTest::keyClick(input, Qt::Key_Return);
        };
        d.stored = [this, nos](int row) {
            return Db::scalar(co(), QStringLiteral("select ig_sort from imggroup where ig_no=?"), {nos[row]}).toString();
        };
        d.version = [this, nos](int row) { return ReadRecordVersion(co(), QStringLiteral("imggroup"), nos[row]); };
        d.values[0] = QStringLiteral("71");
        d.values[1] = QStringLiteral("72");
        d.values[2] = QStringLiteral("73");
        d.saved = 125;
        return d;
    }

    // The production labour of the first design the pricing defaults window shows (its work type
    // may hold no other), typed into the grid's editor.
    ListDesk makerDefaults()
    {
        QStringList ids;
        {
            frmMaker w;
            if (!w.load()) return {};
            ids << w.grid().text(1, 0);
        }
        ListDesk d;
        d.open = [] {
            auto w = std::make_unique<frmMaker>();
            if (!w->load()) return std::unique_ptr<QDialog>();
            w->show();
            return std::unique_ptr<QDialog>(std::move(w));
        };
        d.change = [ids](QDialog &w, int row, const QString &value) {
            auto &maker = static_cast<frmMaker &>(w);
            auto *view = child<GridView>(w, QStringLiteral("mfgMaker"));
            auto *input = child<QLineEdit>(w, QStringLiteral("txtInput"));
            for (int r = 1; r < maker.grid().rows(); ++r)
                if (maker.grid().text(r, 0) == ids[row]) view->setCurrentCell(r, 3);
            if (!view->activeEditor()) QVERIFY(view->beginEdit());
            QTest::keyClicks(input, value);
            QTest::keyClick(input, Qt::Key_Return);
        };
        d.stored = [this, ids](int row) {
            return Db::scalar(co(), QStringLiteral("select cast(mk_3 as signed) from maker where mk_cod=?"), {ids[row]}).toString();
        };
        d.version = [this, ids](int row) { return ReadRecordVersion(co(), QStringLiteral("jobitem"), ids[row]); };
        d.values[0] = QStringLiteral("710");
        d.values[1] = QStringLiteral("720");
        d.values[2] = QStringLiteral("730");
        return d;
    }

    ListDesk desk(const QString &window)
    {
        if (window == QLatin1String("document formats")) return formats();
        if (window == QLatin1String("catalogue order")) return order();
        return makerDefaults();
    }

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        db_ = std::make_unique<test::TestDb>(true);
        App::instance().login.DataDbName = co();
        App::instance().settings = db_->settings();
        SetModalRunner([](QDialog *) { return int(QDialog::Rejected); });
    }
    void cleanupTestCase()
    {
        SetModalRunner({});
        db_.reset();
    }
    void init()
    {
        // Every kind of one format, each with a number issued: the windows show them all alike.
        db_->runSql(co(), QStringLiteral("update runningid set rn_dig1=concat('K', rn_id, '-'), rn_digm='mm/', rn_dig2='yy-', "
                                         "rn_dig3='0000', rn_running=concat('K', rn_id, '-10/68-0041'), rn_dig5='10', "
                                         "rn_dig4='68', rn_period='2025-10'"));
        db_->runSql(co(), QStringLiteral("update imggroup set ig_sort=ig_no"));
    }

    void secondDeskKeepsTheFirstDesksRows_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("sameRow");
        for (const char *window : {"document formats", "catalogue order"})
            for (const bool same : {false, true})
                QTest::addRow("%s, %s", window, same ? "the same row" : "another row") << QString::fromLatin1(window) << same;
    }
    void secondDeskKeepsTheFirstDesksRows()
    {
        QFETCH(QString, window);
        QFETCH(bool, sameRow);
        test::ScriptedPrompt prompt;
        const ListDesk d = desk(window);
        const std::unique_ptr<QDialog> a = d.open(), b = d.open();
        QVERIFY(a && b);
        // A number drawn meanwhile, of a kind neither desk changes.
        QString drawn;
        QVERIFY(NextDocumentNumber(co(), 2, drawn, QDate(2025, 10, 9), true));

        d.change(*b, 1, d.values[0]);
        press(*b, QStringLiteral("U02"));
        QCOMPARE(b->result(), int(QDialog::Accepted));
        const int rowA = sameRow ? 1 : 0;
        d.change(*a, rowA, d.values[1]);
        prompt.shown.clear();
        press(*a, QStringLiteral("U01"));

        QCOMPARE(d.stored(1), d.values[0]);
        QCOMPARE(ReadRunningRow(co(), 2).running, drawn);
        if (!sameRow) {
            QCOMPARE(a->result(), int(QDialog::Accepted));
            QCOMPARE(d.stored(0), d.values[1]);
            return;
        }
        // Refused, naming B's save; A's edits kept on screen (No), then read again (Yes).
        QVERIFY(a->result() != int(QDialog::Accepted));
        QVERIFY2(!prompt.shown.isEmpty() && prompt.shown.first().text.contains(errorText(err::RecordChangedElsewhere).message),
                 qPrintable(prompt.lastText()));
        QVERIFY2(prompt.shown.first().text.contains(QStringLiteral("บันทึกโดย U02")), qPrintable(prompt.shown.first().text));
        QCOMPARE(d.stored(rowA), d.values[0]);
        prompt.answers.enqueue(true);
        press(*a, QStringLiteral("U01"));
        QCOMPARE(d.stored(rowA), d.values[0]);
        d.change(*a, rowA, d.values[2]);
        press(*a, QStringLiteral("U01"));
        QCOMPARE(a->result(), int(QDialog::Accepted));
        QCOMPARE(d.stored(rowA), d.values[2]);
    }

    // A save whose commit the server keeps while its answer is lost, as the clerk meets it at each
    // window: told saved, never "cannot connect"; pressed again, never refused with 140 naming the
    // clerk's own save as another desk's, and MariaDB holds the row once, one version on. A desk
    // that read the row before that save is still refused (140), and a second desk's save after
    // it is refused to the first desk's next change, never written over.
    void lostAnswerIsTheDesksOwnSave_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *window : {"document formats", "catalogue order", "pricing defaults"})
            QTest::newRow(window) << QString::fromLatin1(window);
    }
    void lostAnswerIsTheDesksOwnSave()
    {
        QFETCH(QString, window);
        test::ScriptedPrompt prompt;
        const ListDesk d = desk(window);
        const std::unique_ptr<QDialog> a = d.open(), before = d.open();
        QVERIFY(a && before);
        const qint64 read = d.version(0);
        // The press's message first (the question after 140 follows it), and no other.
        const auto told = [&](int message) {
            QVERIFY(!prompt.shown.isEmpty());
            QVERIFY2(prompt.shown.first().text.contains(errorText(message).message),
                     qPrintable(prompt.shown.first().text + QStringLiteral(", not ") + errorText(message).message));
            for (const int other : {int(err::ConnectionFailed), int(err::RecordChangedElsewhere), d.saved})
                if (other != message)
                    for (const test::ScriptedPrompt::Shown &s : prompt.shown)
                        QVERIFY2(!s.text.contains(errorText(other).message), qPrintable(s.text));
            prompt.shown.clear();
        };

        d.change(*a, 0, d.values[1]);
        prompt.shown.clear();
        auto once = std::make_shared<int>(1);
        test::SetCommitHook([once] { return (*once)-- > 0 ? test::CommitFault::ReplyLost : test::CommitFault::None; });
        const auto off = qScopeGuard([] { test::SetCommitHook({}); });
        press(*a, QStringLiteral("U01"));
        QVERIFY(*once <= 0);
        told(d.saved);
        press(*a, QStringLiteral("U01"));
        told(d.saved);
        QCOMPARE(d.stored(0), d.values[1]);
        QCOMPARE(d.version(0), read + 1);

        d.change(*before, 0, d.values[0]);
        press(*before, QStringLiteral("U02"));
        told(err::RecordChangedElsewhere);
        QCOMPARE(d.stored(0), d.values[1]);

        const std::unique_ptr<QDialog> b = d.open();
        d.change(*b, 0, d.values[0]);
        press(*b, QStringLiteral("U02"));
        told(d.saved);
        d.change(*a, 0, d.values[2]);
        press(*a, QStringLiteral("U01"));
        told(err::RecordChangedElsewhere);
        QCOMPARE(d.stored(0), d.values[0]);
        QCOMPARE(d.version(0), read + 2);
    }
};

QTEST_MAIN(TstListSaves)
#include "tst_listsaves.moc"
