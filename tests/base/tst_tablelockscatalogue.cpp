// Another program holds a whole table: the catalogue's, people's and settings' stores, and the
// windows a designer, a catalogue keeper and a clerk were seen waiting in, wait a few seconds, then
// end with the busy message and store nothing (support/TableLocks.h).
#include <QtTest>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "catalogue/forms/frmAluLong.h"
#include "catalogue/forms/frmEditGroup.h"
#include "designs/forms/frmJobProfile.h"
#include "designs/forms/frmMaker.h"
#include "parties/forms/frmAddCustomer.h"
#include "support/CatalogueWindows.h"
#include "support/Controls.h"
#include "support/TableLocks.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::checksumOf;
using qv::test::child;
using qv::test::TableHolder;

class TestTableLocksCatalogue : public test::TableLocks {
    Q_OBJECT

private slots:
    void initTestCase() { setUp(); }
    void cleanupTestCase() { tearDown(); }

    // The catalogue's, people's and settings' stores.
    void storeUnderAnotherProgramsTableLock_data() { storeCases(Stores::CatalogueAndSettings); }
    void storeUnderAnotherProgramsTableLock() { storeMeetsTheLock(); }

    // The windows a designer, a catalogue keeper and a clerk were seen waiting in: the design
    // editor's save, the pricing defaults' save, a new customer's save and the group windows'
    // saves of the catalogue (weights, bar lengths and names, group names), each opened before the
    // other program takes its table and saved by its button while it holds it.
    void windowSaveUnderAnotherProgramsTableLock_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("table");
        QTest::newRow("design editor") << "design" << "jobitem";
        QTest::newRow("pricing defaults") << "maker" << "maker";
        QTest::newRow("new customer") << "customer" << "customer";
        QTest::newRow("profile weights") << "weights" << "aluinfo";
        QTest::newRow("bulk profile editor") << "bulk profiles" << "aluinfo";
        QTest::newRow("group names") << "group names" << "alugroup";
    }
    void windowSaveUnderAnotherProgramsTableLock()
    {
        QFETCH(QString, window);
        QFETCH(QString, table);
        if (!demo_) demo_ = std::make_unique<test::TestDb>(true);
        test::TestDb &demo = *demo_;
        const QString co = demo.company();
        App::instance().login.DataDbName = co;
        App::instance().login.LoginName = QStringLiteral("clerk");
        const ModalRunner previous = SetModalRunner([](QDialog *) { return int(QDialog::Rejected); });
        test::ScriptedPrompt prompt;
        // Each window opened and typed into; the returned step presses its save button.
        std::unique_ptr<QWidget> w;
        std::function<void()> save;
        if (window == QLatin1String("design")) {
            auto *editor = new frmJobProfile;
            w.reset(editor);
            QVERIFY(editor->load({QStringLiteral("E"), QStringLiteral("sl2s01"), {}}));
            editor->show();
            editor->openDesignAt(child<QComboBox>(*editor, QStringLiteral("cboJobId"))->findText(QStringLiteral("sl2s0101")));
            auto *install = child<QLineEdit>(*editor, QStringLiteral("txtInstall"));
            install->selectAll();
            QTest::keyClicks(install, QStringLiteral("175"));
            save = [editor] { QTest::mouseClick(child<QPushButton>(*editor, QStringLiteral("cmdSave")), Qt::LeftButton); };
        } else if (window == QLatin1String("maker")) {
            auto *maker = new frmMaker;
            w.reset(maker);
            QVERIFY(maker->load());
            maker->show();
            child<GridView>(*maker, QStringLiteral("mfgMaker"))->setCurrentCell(1, 4);
            auto *input = child<QLineEdit>(*maker, QStringLiteral("txtInput"));
            QTest::keyClick(input, Qt::Key_Backspace);
            QTest::keyClicks(input, QStringLiteral("175"));
            QTest::keyClick(input, Qt::Key_Return);
            save = [maker] { QTest::mouseClick(child<QPushButton>(*maker, QStringLiteral("OKButton")), Qt::LeftButton); };
        } else if (window == QLatin1String("weights")) {
            test::CatalogueCell cell = test::OpenCatalogueCell(QStringLiteral("profile weight"));
            test::TypeIntoCell(cell.view, cell.row, cell.col, QStringLiteral("0.75"));
            QWidget *weights = cell.window.get();
            w = std::move(cell.window);
            save = [weights, button = cell.save] { QTest::mouseClick(child<QPushButton>(*weights, button), Qt::LeftButton); };
        } else if (window == QLatin1String("bulk profiles")) {
            auto *bulk = new catalogue::frmAluLong;
            w.reset(bulk);
            bulk->show();
            test::chooseText(child<QComboBox>(*bulk, QStringLiteral("cboGroup_0")), QStringLiteral("หน้าต่างบานเลื่อน (Sliding)"));
            test::TypeIntoCell(child<GridView>(*bulk, QStringLiteral("mfgAluLong")), 1, 3, QStringLiteral("Sash"));
            save = [bulk] { QTest::mouseClick(child<QPushButton>(*bulk, QStringLiteral("OKButton")), Qt::LeftButton); };
        } else if (window == QLatin1String("group names")) {
            auto *groups = new catalogue::frmEditGroup;
            w.reset(groups);
            groups->show();
            test::TypeIntoCell(child<GridView>(*groups, QStringLiteral("mfgEditGroup")), 1, 1, QStringLiteral("Sliding"));
            save = [groups] { QTest::mouseClick(child<QPushButton>(*groups, QStringLiteral("OKButton")), Qt::LeftButton); };
        } else {
            auto *add = new frmAddCustomer;
            w.reset(add);
            add->setAddMode([](const parties::Customer &) {});
            add->show();
            QTest::keyClicks(child<QLineEdit>(*add, QStringLiteral("txtCustomer_0")), QStringLiteral("N9"));
            QTest::keyClicks(child<QLineEdit>(*add, QStringLiteral("txtCustomer_1")), QStringLiteral("New Shop"));
            save = [add] { QTest::mouseClick(child<QPushButton>(*add, QStringLiteral("OKButton")), Qt::LeftButton); };
        }
        // A design's pricing defaults are stored with it: neither is written without the other.
        const QString before = checksumOf(co, table) + checksumOf(co, QStringLiteral("maker"));
        prompt.shown.clear();
        {
            TableHolder holder(demo.settings(), co, table);
            QVERIFY2(holder.locked(), qPrintable(holder.why()));
            save();
        }
        SetModalRunner(previous);
        // Nothing stored (131): the versions a save reads before it writes are the save's, and a
        // wait for them stops it as its writes would, never told as a read of the window (135).
        const auto busy = [](const auto &m) { return m.text.contains(errorText(err::RecordBusy).message); };
        QVERIFY2(std::any_of(prompt.shown.begin(), prompt.shown.end(), busy), qPrintable(prompt.lastText()));
        // The window showed that it waited: the busy cursor was over it while the save waited,
        // and is gone once the window takes its events again.
        QVERIFY(std::any_of(prompt.shown.begin(), prompt.shown.end(), [&](const auto &m) { return busy(m) && m.busyCursor; }));
        QCoreApplication::processEvents();
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(checksumOf(co, table) + checksumOf(co, QStringLiteral("maker")), before);
    }
};

QTEST_MAIN(TestTableLocksCatalogue)
#include "tst_tablelockscatalogue.moc"
