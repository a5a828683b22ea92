// The price windows' saves of records another desk may hold (a profile's price, the weight window's
// price run, a glass item's price, a part's stock, a profile's price typed in the job's material
// list), their commit's answer lost or the server paused at it past the wait (support/LostCommits.h):
// the press is the clerk's own record once found stored, at the versions its own write left. The
// clerk is never told "cannot connect" for prices that are stored, a press again is never refused
// with message 140 naming his own save, and a save of another desk made since still is.
#include <QtTest>
#include <QTabWidget>
#include "base/RecordVersion.h"
#include "job/MaterialGrids.h"
#include "shell/forms/frmMain.h"
#include "support/CatalogueRows.h"
#include "support/CatalogueWindows.h"
#include "support/DemoItems.h"
#include "support/HeldPressWindows.h"
#include "support/JobWindowHand.h"
#include "support/LostCommits.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::Fault;
using qv::test::child;

namespace {
// A price window as the clerk drives it: a figure typed into its cell and pressed to store, and
// the record the press claims, as MariaDB holds it.
struct PriceDesk {
    std::shared_ptr<void> keep;  // the window
    QWidget *window = nullptr;   // the catalogue window, as the clerk closes it
    std::function<void(const QString &)> save;
    QString stored;  // reads the figure the press stores
    std::function<double(const QString &)> storedOf;  // the figure stored for the one typed
    QString table;   // the versioned record the press claims, by its key
    QVariant key;
    QString otherDesk;  // another desk's save of the record (its key bound)
    std::map<QString, std::function<void()>> leave;  // the ways the clerk leaves the window
};
}  // namespace

class TestLostCommitsPrices : public test::LostCommits {
    Q_OBJECT

    // The catalogue window on its cell; the weight window's cell is priced by its price run.
    static PriceDesk catalogueDesk(const QString &window)
    {
        auto cell = std::make_shared<test::CatalogueCell>(test::OpenCatalogueCell(window == QLatin1String("weight price run")
                                                                                      ? QStringLiteral("weight")
                                                                                      : window));
        PriceDesk d;
        d.keep = cell;
        d.window = cell->window.get();
        const QString button = window == QLatin1String("weight price run") ? QStringLiteral("cmdPriceKg") : cell->save;
        d.save = [cell, button](const QString &typed) {
            test::TypeIntoCell(cell->view, cell->row, cell->col, typed);
            QTest::mouseClick(child<QPushButton>(*cell->window, button), Qt::LeftButton);
        };
        d.stored = cell->read;
        d.storedOf = [](const QString &typed) { return typed.toDouble(); };
        d.leave[QStringLiteral("close")] = [w = d.window] { w->close(); };
        d.leave[QStringLiteral("Esc")] = [w = d.window] { QTest::keyClick(w, Qt::Key_Escape); };
        return d;
    }

    PriceDesk desk(const QString &window)
    {
        test::LoginAsAdmin(co);
        if (window == QLatin1String("material list price")) return materialListDesk();
        PriceDesk d = catalogueDesk(window);
        if (window == QLatin1String("profile price")) {
            d.table = QStringLiteral("aluinfo");
            d.key = QStringLiteral("00001");
            d.otherDesk = QStringLiteral("update aluinfo set p0105=999 where al_field=?");
        } else if (window == QLatin1String("weight price run")) {
            // White's hollow price, 175 a kilogram, over the profile's 6 metres.
            d.stored = QStringLiteral("select p0205 from aluinfo where al_field='00004'");
            d.storedOf = [](const QString &weight) { return catalogue::BarAmount(175, weight.toDouble(), 600); };
            d.table = QStringLiteral("aluinfo");
            d.key = QStringLiteral("00004");
            d.otherDesk = QStringLiteral("update aluinfo set p0205=999 where al_field=?");
        } else if (window == QLatin1String("glass price")) {
            d.table = QStringLiteral("glsprice");
            d.key = Db::scalar(co, QStringLiteral("select gp_no from glsprice where gp_id='01' and gp_msktype='01'"));
            d.otherDesk = QStringLiteral("update glsprice set gp_price=999 where gp_no=?");
        } else {
            d.table = QStringLiteral("partprice");
            d.key = QStringLiteral("0012");
            d.otherDesk = QStringLiteral("update partprice set pts03=99 where pt_field=?");
        }
        return d;
    }

    // The job window with one priced item and its material list run; the price typed on the
    // list's first profile line.
    PriceDesk materialListDesk()
    {
        auto w = std::make_shared<frmMain>();
        w->show();
        w->workspace().writeItemRow(0, test::RowInput(QString(), QStringLiteral("หน้าต่าง"), QStringLiteral("160"), QStringLiteral("110"),
                                                      QStringLiteral("2"), test::demoDesignCode(QStringLiteral("sl2s0101")),
                                                      QStringLiteral("010000010001"), QStringLiteral("010105050101")));
        test::RunCommand(*w, QStringLiteral("cmdPrice"));
        w->supplyRun();
        auto *grid = child<GridView>(*w, QStringLiteral("mfgSupply"));
        auto *tabs = child<QTabWidget>(*w, QStringLiteral("stabMain"));
        for (int t = 0; t < tabs->count(); ++t)
            if (tabs->widget(t)->isAncestorOf(grid)) tabs->setCurrentIndex(t);
        const auto &lines = w->workspace().lists.materialLists().aluminium;
        if (lines.empty()) qFatal("the material list has no profile line");
        const engine::MaterialLine &line = lines.front();
        PriceDesk d;
        d.keep = w;
        d.window = w.get();
        d.leave[QStringLiteral("close")] = [w] { test::RunCommand(*w, QStringLiteral("mnuFileExit")); };
        d.leave[QStringLiteral("new")] = [w] { test::RunCommand(*w, QStringLiteral("mnuFileNew")); };
        // The price is stored as the clerk leaves the cell.
        d.save = [grid](const QString &typed) { test::TypeIntoCell(grid, 1, job::SupplyCol::Price, typed); };
        d.stored = QStringLiteral("select %1 from aluinfo where al_field='%2'")
                       .arg(catalogue::names::priceColumnForSpec(line.priceColumn.mid(1)), line.field);
        d.storedOf = [](const QString &typed) { return typed.toDouble(); };
        d.table = QStringLiteral("aluinfo");
        d.key = line.field;
        d.otherDesk = QStringLiteral("update aluinfo set %1=999 where al_field=?")
                          .arg(catalogue::names::priceColumnForSpec(line.priceColumn.mid(1)));
        return d;
    }

    static bool toldConnectionFailed(const test::ScriptedPrompt &prompt)
    {
        return told(prompt, errorText(err::ConnectionFailed).message);
    }

private slots:
    // The clerk types a price and saves; the commit's answer is lost (or the server pauses at it
    // past the wait: message 138, and the clerk saves again as he left it once it answers). The
    // prices are stored once, and the clerk is told so, never "cannot connect". He types another
    // price and saves: stored, no message 140 naming his own save. Another desk then saves the
    // record, and the clerk's next save is refused with 140, the other desk's save left stored
    // (stock: his save stores what he changed, the other desk's figure counted).
    void priceSaveIsTheClerksOwn_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("fault");
        for (const char *window : {"profile price", "weight price run", "glass price", "part stock", "material list price"})
            for (const auto &[fault, name] : {std::pair{Fault::ReplyLost, "answer lost"}, std::pair{Fault::PausedPastTheWait, "paused past the wait"}})
                QTest::addRow("%s, %s", window, name) << QString::fromUtf8(window) << int(fault);
    }
    void priceSaveIsTheClerksOwn()
    {
        QFETCH(QString, window);
        QFETCH(int, fault);
        test::ScriptedPrompt prompt;
        PriceDesk d = desk(window);
        const qint64 read = ReadRecordVersion(co, d.table, d.key);
        const QString saved = errorText(err::Saved).message;
        const QString refused = errorText(err::RecordChangedElsewhere).message;
        // Figures of the row's own, never the one stored before.
        ++made;
        QStringList typed;
        for (int i = 0; i < 3; ++i)
            typed << QStringLiteral("%1.5").arg(made * 3 + i);

        arm(Fault(fault));
        d.save(typed[0]);
        if (Fault(fault) == Fault::PausedPastTheWait) {
            QVERIFY2(told(prompt, errorText(err::StoreOutcomeUnknown).message), qPrintable(prompt.lastText()));
            resumeAfterThePause();
            disarm();
            prompt.shown.clear();
            d.save(typed[0]);  // pressed again as it was
        }
        disarm();
        QVERIFY2(!toldConnectionFailed(prompt), "told it could not connect");
        QVERIFY2(!told(prompt, refused), "its own save met as another desk's");
        QCOMPARE(Db::scalar(co, d.stored).toDouble(), d.storedOf(typed[0]));
        QCOMPARE(ReadRecordVersion(co, d.table, d.key), read + 1);

        prompt.shown.clear();
        d.save(typed[1]);
        QVERIFY2(!told(prompt, refused), "its own save met as another desk's");
        if (window != QLatin1String("material list price")) QCOMPARE(prompt.lastText(), saved);
        QCOMPARE(Db::scalar(co, d.stored).toDouble(), d.storedOf(typed[1]));
        QCOMPARE(ReadRecordVersion(co, d.table, d.key), read + 2);

        test::OtherDeskSavesOver(co, d.table, d.key, d.otherDesk);
        const QString theirs = Db::scalar(co, d.stored).toString();
        prompt.shown.clear();
        d.save(typed[2]);
        if (window == QLatin1String("part stock")) {
            // Stock is what the clerk changed from the figure he saw: the other desk's stays counted.
            QVERIFY2(!told(prompt, refused), qPrintable(prompt.lastText()));
            QCOMPARE(prompt.lastText(), saved);
            QCOMPARE(Db::scalar(co, d.stored).toDouble(), theirs.toDouble() + typed[2].toDouble() - typed[1].toDouble());
            QCOMPARE(ReadRecordVersion(co, d.table, d.key), read + 4);
            return;
        }
        QVERIFY2(told(prompt, refused), qPrintable(prompt.lastText()));
        QCOMPARE(Db::scalar(co, d.stored).toString(), theirs);
        QCOMPARE(ReadRecordVersion(co, d.table, d.key), read + 3);
    }

    // The clerk types a price and saves; the server pauses at the commit past the wait (138). It
    // answers again, and the clerk closes the window (its close box, or Esc): the window learns its
    // press as it goes. He is told the price is saved, nothing asks to drop it, and it is stored
    // once, at the version of his one press.
    void priceWindowClosedAfter138LearnsItsPress_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("esc");
        for (const char *window : {"profile price", "weight price run", "glass price", "part stock"})
            for (const bool esc : {false, true})
                QTest::addRow("%s, %s", window, esc ? "Esc" : "close box") << QString::fromUtf8(window) << esc;
    }
    void priceWindowClosedAfter138LearnsItsPress()
    {
        QFETCH(QString, window);
        QFETCH(bool, esc);
        test::ScriptedPrompt prompt;
        PriceDesk d = desk(window);
        QVERIFY(d.window);
        const qint64 read = ReadRecordVersion(co, d.table, d.key);
        ++made;
        const QString typed = QStringLiteral("%1.5").arg(made * 3);
        arm(Fault::PausedPastTheWait);
        d.save(typed);
        QVERIFY2(told(prompt, errorText(err::StoreOutcomeUnknown).message), qPrintable(prompt.lastText()));
        resumeAfterThePause();
        disarm();
        prompt.shown.clear();
        if (esc)
            QTest::keyClick(d.window, Qt::Key_Escape);
        else
            d.window->close();
        QVERIFY(!d.window->isVisible());
        QVERIFY2(told(prompt, errorText(err::Saved).message), "closed without learning its press");
        for (const auto &s : prompt.shown) QVERIFY2(s.kind != QLatin1String("question"), qPrintable(s.text));
        QCOMPARE(Db::scalar(co, d.stored).toDouble(), d.storedOf(typed));
        QCOMPARE(ReadRecordVersion(co, d.table, d.key), read + 1);
    }

    // Every price window, left every way while the server is still silent after message 138 and
    // again once it answers (support/HeldPressWindows.h): the window keeps the price until it
    // learns it, then tells the clerk it is saved; stored once, at the version of his one press.
    void priceWindowLeftWhileSilent_data() { test::HeldPressRows("prices"); }
    void priceWindowLeftWhileSilent()
    {
        QFETCH(QString, window);
        QFETCH(QString, way);
        test::ScriptedPrompt prompt;
        PriceDesk d = desk(window);
        const qint64 read = ReadRecordVersion(co, d.table, d.key);
        ++made;
        const QString typed = QStringLiteral("%1.5").arg(made * 3);
        leftWhileSilent(prompt, d.window, way, [&] { d.save(typed); }, d.leave.at(way));
        if (QTest::currentTestFailed()) return;
        QCOMPARE(Db::scalar(co, d.stored).toDouble(), d.storedOf(typed));
        QCOMPARE(ReadRecordVersion(co, d.table, d.key), read + 1);
    }

    // The clerk's save meets message 138; the server answers, another desk saves the same record,
    // and the clerk presses again as he left it. His press was stored: he is told it is saved,
    // never that it is not (140); the other desk's save, made after his, stands.
    void pressedAgainAfterAnotherDesksSave_data()
    {
        QTest::addColumn<QString>("window");
        for (const test::HeldPressWindow &w : test::HeldPressWindows())
            if (qstrcmp(w.program, "prices") == 0) QTest::newRow(w.window) << QString::fromLatin1(w.window);
    }
    void pressedAgainAfterAnotherDesksSave()
    {
        QFETCH(QString, window);
        test::ScriptedPrompt prompt;
        PriceDesk d = desk(window);
        const qint64 read = ReadRecordVersion(co, d.table, d.key);
        ++made;
        const QString typed = QStringLiteral("%1.5").arg(made * 3);
        arm(Fault::PausedPastTheWait);
        d.save(typed);
        QVERIFY2(told(prompt, errorText(err::StoreOutcomeUnknown).message), qPrintable(prompt.lastText()));
        resumeAfterThePause();
        disarm();
        test::OtherDeskSavesOver(co, d.table, d.key, d.otherDesk);
        const QString theirs = Db::scalar(co, d.stored).toString();
        prompt.shown.clear();
        d.save(typed);
        QVERIFY2(!told(prompt, errorText(err::RecordChangedElsewhere).message), "told not saved for a press stored");
        QVERIFY2(!toldConnectionFailed(prompt), "told it could not connect");
        if (window != QLatin1String("material list price")) QCOMPARE(prompt.lastText(), errorText(err::Saved).message);
        QCOMPARE(Db::scalar(co, d.stored).toString(), theirs);
        QCOMPARE(ReadRecordVersion(co, d.table, d.key), read + 2);
    }
};

QTEST_MAIN(TestLostCommitsPrices)
#include "tst_lostcommits_prices.moc"
