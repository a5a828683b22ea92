// One press, one record: Enter or Space held on a dialog that creates records (its focused save
// button, or Enter in a box that presses the dialog's default) makes one record, however the
// platform delivers the repeats (flagged as repeats or not, with or without a release before
// each), and the repeats reach neither the box that reports the save nor the window that opens
// the dialog again. A separate press afterwards makes the next record. The same holds for every
// button, whatever its click does: held on a button that opens an add dialog, the key opens it
// and the repeats press nothing in it; held on a save connected plainly, it saves once. Repeats
// typed into a text box stay typed.
#include <QtTest>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QQueue>
#include <QTabWidget>
#include <memory>
#include "accounts/AccountsFixture.h"
#include "accounts/forms/frmCashBook.h"
#include "base/Database.h"
#include "base/GridModel.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "catalogue/forms/frmAddUnit.h"
#include "catalogue/forms/frmAluColor.h"
#include "catalogue/forms/frmAluNoFull.h"
#include "catalogue/forms/frmGlass.h"
#include "catalogue/forms/frmGlassType.h"
#include "catalogue/forms/frmGlsProcess.h"
#include "parties/forms/frmAddSupplier.h"
#include "parties/forms/frmCustomer.h"
#include "people/forms/frmDept.h"
#include "printing/PrintFixture.h"
#include "sales/forms/frmSale.h"
#include "sales/forms/frmSale2.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::child;
using qv::test::ScriptedPrompt;

namespace {

QPointer<QWidget> fallback;  // the focus of the dialog under test, while it is shown
QWidget *desk = nullptr;     // the window behind: where keys go once no dialog has the focus
quint64 keyboardClock = 1000000;  // ms, the time the platform gives its key events

// To the given widget, or as a key goes: to the widget with the focus.
void sendKey(QEvent::Type type, int key, bool repeat, QWidget *to = nullptr)
{
    if (!to)
        to = QApplication::focusWidget();
    if (!to || !to->isVisible())
        to = fallback;
    if (!to || !to->isVisible())
        to = desk;
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
    QKeyEvent e(type, key, Qt::NoModifier, text, repeat);
    // A repeat's press comes at the moment of the release before it.
    if (type == QEvent::KeyRelease)
        keyboardClock += 33;
    e.setTimestamp(keyboardClock);
    QApplication::sendEvent(to, &e);
}

// The key events of a key held down, not yet delivered.
QQueue<std::pair<QEvent::Type, bool>> heldEvents;
int heldKey = 0;

// Delivers the held key's events in order, each where the key goes at that moment. A dialog that
// one of them opens takes the rest while it is open (the test's modal runner goes on here).
void deliverHeldKey()
{
    while (!heldEvents.isEmpty()) {
        const auto [type, flagged] = heldEvents.dequeue();
        sendKey(type, heldKey, flagged);
    }
}

// A key held down as platforms deliver it: the press; repeated presses flagged as repeats and
// not; repeats that come each with a release before them, flagged and not; then the release.
// Nine presses in all.
void holdKey(int key)
{
    keyboardClock += 2000;  // the clerk's previous key is long let go
    heldKey = key;
    heldEvents.enqueue({QEvent::KeyPress, false});
    for (bool flagged : {true, true, false, false})
        heldEvents.enqueue({QEvent::KeyPress, flagged});
    for (bool flagged : {true, true, false, false}) {
        heldEvents.enqueue({QEvent::KeyRelease, flagged});
        heldEvents.enqueue({QEvent::KeyPress, flagged});
    }
    heldEvents.enqueue({QEvent::KeyRelease, false});
    deliverHeldKey();
}

// A press of its own, as the clerk makes it later: a key event of the test tool, without
// the keyboard's clock.
void pressOnce(int key)
{
    QWidget *to = QApplication::focusWidget() ? QApplication::focusWidget() : fallback.data();
    QTest::keyClick(to, Qt::Key(key));
}

}  // namespace

class TestHeldKeys : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db;
    std::unique_ptr<test::ProgramFolder> folder;
    QString co;

    int count(const QString &sql) { return Db::scalar(co, sql).toInt(); }

    // Shows the dialog, gives the widget the focus and makes it the keys' target.
    void focus(QWidget &window, QWidget *target)
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        target->setFocus();
        fallback = target;
        QApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<test::TestDb>(true);
        co = db->company();
        LoginValues &v = App::instance().login;
        v.DataDbName = co;
        v.LengthUnitLabel = QStringLiteral("ซม.");
        v.LengthMultiplier = 1;
        v.UserCode = QStringLiteral("U01");
        v.AccountDisplayName = QStringLiteral("สมชาย ใจดี");
        folder = std::make_unique<test::ProgramFolder>();
        App::instance().programDir = folder->path();
        desk = new QWidget;
        desk->setObjectName(QStringLiteral("desk"));
        desk->show();
    }
    void cleanupTestCase()
    {
        delete desk;
        db.reset();
    }

    void heldKeyMakesOneRecord_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("made");   // what the one intention makes: records, or spaces typed
        QTest::addColumn<int>("opens");  // the dialogs it opens
        const int enter = Qt::Key_Return, space = Qt::Key_Space;
        QTest::newRow("glass process, Enter on save") << "process" << enter << 1 << 0;
        QTest::newRow("glass process, Space on save") << "process" << space << 1 << 0;
        QTest::newRow("unit, Enter in the name box") << "unit" << enter << 1 << 0;
        QTest::newRow("glass type, Enter in the name box") << "type" << enter << 1 << 0;
        QTest::newRow("colour, Enter on add") << "colour" << enter << 1 << 0;
        QTest::newRow("off-cut, Space on add") << "offcut" << space << 1 << 0;
        QTest::newRow("off-cut, keypad Enter on add") << "offcut" << int(Qt::Key_Enter) << 1 << 0;
        QTest::newRow("supplier, Enter on save") << "supplier" << enter << 1 << 0;
        QTest::newRow("department, Enter on save") << "department" << enter << 1 << 0;
        // Buttons connected plainly: an add button opens its dialog once and stores nothing
        // (the repeats would press the dialog's default: a blank item or stock row at 0.00);
        // a save stores once.
        QTest::newRow("glass window, Enter on add item") << "glass item" << enter << 0 << 1;
        QTest::newRow("glass window, Enter on sheet stock") << "glass stock" << enter << 0 << 1;
        QTest::newRow("customer register, Space on add") << "customer" << space << 0 << 1;
        QTest::newRow("cash book, Enter on save") << "cash book" << enter << 1 << 0;
        QTest::newRow("sale, Space on tax invoice") << "sale" << space << 1 << 0;
        // A held Space in a text box types a space for every repeat.
        QTest::newRow("unit name, Space typed") << "typing" << space << 9 << 0;  // holdKey's nine presses
    }
    void heldKeyMakesOneRecord()
    {
        QFETCH(QString, dialog);
        QFETCH(int, key);
        QFETCH(int, made);
        QFETCH(int, opens);
        ScriptedPrompt prompt;
        for (int i = 0; i < 20; ++i) prompt.answers.enqueue(true);  // every "save it?" answered Yes
        std::unique_ptr<test::PdfViewer> viewer;  // the sale's print, shown to no one
        std::function<int()> records;
        std::unique_ptr<QWidget> window;
        GridModel offcuts;
        if (dialog == QLatin1String("process")) {
            auto *d = new catalogue::frmGlsProcess;
            window.reset(d);
            child<QLineEdit>(*d, "txtGlsProcess")->setText(QStringLiteral("เจาะรู"));
            focus(*d, child<QPushButton>(*d, "OKButton"));
            records = [this] { return count(QStringLiteral("select count(*) from glsprocess where gc_desc='เจาะรู'")); };
        } else if (dialog == QLatin1String("unit")) {
            auto *d = new catalogue::frmAddUnit;
            window.reset(d);
            QVERIFY(d->load());
            focus(*d, child<QLineEdit>(*d, "txtUnit"));
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("roll"));
            QCOMPARE(child<QLineEdit>(*d, "txtUnit")->text(), QStringLiteral("roll"));
            records = [this] { return count(QStringLiteral("select count(*) from unit where un_desc in ('roll','')")); };
        } else if (dialog == QLatin1String("type")) {
            auto *d = new catalogue::frmGlassType;
            window.reset(d);
            QVERIFY(d->load());
            auto *name = child<QLineEdit>(*d, "txtGlassType");
            name->setText(QStringLiteral("กระจกฝ้า"));
            focus(*d, name);
            records = [this, d] {
                child<QPushButton>(*d, "cmdSave")->click();
                return count(QStringLiteral("select count(*) from glstype where gt_desc in ('กระจกฝ้า','')"));
            };
        } else if (dialog == QLatin1String("colour")) {
            auto *d = new catalogue::frmAluColor;
            window.reset(d);
            child<QLineEdit>(*d, "txtAluColor")->setText(QStringLiteral("สีโอ๊ค"));
            child<QLineEdit>(*d, "txtPriceKg")->setText(QStringLiteral("150"));
            focus(*d, child<QPushButton>(*d, "cmdAdd"));
            records = [this] { return count(QStringLiteral("select count(*) from alucolor where ac_desc='สีโอ๊ค'")); };
        } else if (dialog == QLatin1String("offcut")) {
            offcuts.setCols(11);
            offcuts.setRows(2);
            auto *d = new catalogue::frmAluNoFull(offcuts, 3, QStringLiteral("01"));  // the sliding profiles
            window.reset(d);
            QVERIFY(d->loaded());
            child<QLineEdit>(*d, "txtLong_0")->setText(QStringLiteral("120"));
            child<QLineEdit>(*d, "txtLong_1")->setText(QStringLiteral("1"));
            focus(*d, child<QPushButton>(*d, "OKButton"));
            records = [&offcuts] {
                int n = 0;
                for (int r = 1; r < offcuts.rows(); ++r) n += offcuts.text(r, 2).isEmpty() ? 0 : 1;
                return n;
            };
        } else if (dialog == QLatin1String("supplier")) {
            auto *d = new frmAddSupplier;
            window.reset(d);
            d->setAddMode([](const parties::Supplier &) {});
            d->setFieldText(0, QStringLiteral("S-HELD"));
            d->setFieldText(1, QStringLiteral("ร้านกระจก"));
            d->setFieldText(4, QStringLiteral("0105555000000"));
            focus(*d, child<QPushButton>(*d, "OKButton"));
            records = [this] { return count(QStringLiteral("select count(*) from supplier where sp_comp='ร้านกระจก'")); };
        } else if (dialog == QLatin1String("department")) {
            auto *d = new frmDept;
            window.reset(d);
            QVERIFY(d->load());
            child<QLineEdit>(*d, "txtDeptName")->setText(QStringLiteral("ฝ่ายติดตั้ง"));
            focus(*d, child<QPushButton>(*d, "OKButton"));
            records = [this] { return count(QStringLiteral("select count(*) from depart where dp_desc in ('ฝ่ายติดตั้ง','')")); };
        } else if (dialog == QLatin1String("glass item") || dialog == QLatin1String("glass stock")) {
            auto *d = new catalogue::frmGlass;
            window.reset(d);
            QVERIFY(d->load());
            const bool item = dialog == QLatin1String("glass item");
            child<QTabWidget>(*d, "stbGlass")->setCurrentIndex(item ? 0 : 1);  // the items, the sheets
            focus(*d, child<QPushButton>(*d, item ? "cmdAddGlass" : "cmdStock"));
            records = [this, item] { return count(item ? QStringLiteral("select count(*) from glsprice")
                                                      : QStringLiteral("select count(*) from glsstock")); };
        } else if (dialog == QLatin1String("customer")) {
            auto *d = new frmCustomer;
            window.reset(d);
            QVERIFY(d->load());
            d->setCommands(false, true, true, true, true);
            focus(*d, child<QPushButton>(*d, "OKButton"));
            records = [this] { return count(QStringLiteral("select count(*) from customer")); };
        } else if (dialog == QLatin1String("cash book")) {
            auto *d = new frmCashBook;
            window.reset(d);
            QVERIFY(d->load());
            auto *view = child<GridView>(*d, "mfgCashbook");
            const int row = 2 + d->storedRows();  // the first row below the header's two
            const QDate today = QDate::currentDate();
            qv::test::pickInto(view, row, 0, QDate(today.year(), today.month(), 1));
            qv::test::typeInto(view, row, 1, QStringLiteral("รับเงินมัดจำ"));
            qv::test::typeInto(view, row, 2, QStringLiteral("500"));
            focus(*d, child<QPushButton>(*d, "OKButton"));
            records = [this] { return count(QStringLiteral("select count(*) from cashbook where cb_desc='รับเงินมัดจำ'")); };
        } else if (dialog == QLatin1String("sale")) {
            viewer = std::make_unique<test::PdfViewer>(folder->path());
            auto *d = new frmSale;
            window.reset(d);
            QVERIFY(d->load());
            // One line on the bill, picked in the search window.
            child<QLineEdit>(*d, "txtDiscount")->setText(QStringLiteral("0"));
            child<QLineEdit>(*d, "txtCode")->setText(QStringLiteral("1"));
            child<QLineEdit>(*d, "txtSupply")->setText(QStringLiteral("0105+วงกบ"));
            const ModalRunner previous = SetModalRunner([](QDialog *w) {
                auto *search = qobject_cast<frmSale2 *>(w);
                if (!search) return int(QDialog::Rejected);
                child<QLineEdit>(*search, "txtSelect")->setText(QStringLiteral("1+1"));
                search->pick();
                return search->result();
            });
            d->searchItems();
            SetModalRunner(previous);
            focus(*d, child<QPushButton>(*d, "cmdVat"));
            records = [this] { return count(QStringLiteral("select count(*) from jobsale")); };
        } else {
            auto *d = new catalogue::frmAddUnit;
            window.reset(d);
            QVERIFY(d->load());
            auto *name = child<QLineEdit>(*d, "txtUnit");
            focus(*d, name);
            records = [name] { return int(name->text().count(QLatin1Char(' '))); };
        }
        // A dialog the key opens is shown and takes the key's further events; the clerk closes
        // it afterwards.
        int opened = 0;
        const ModalRunner previous = SetModalRunner([&](QDialog *d) {
            ++opened;
            const QPointer<QWidget> behind = fallback;
            d->show();
            // As a modal dialog opens: active, its first control with the focus.
            QApplication::setActiveWindow(d);
            QApplication::processEvents();
            fallback = d->focusWidget() ? d->focusWidget() : d;
            deliverHeldKey();
            const int result = d->result();
            if (d->isVisible())
                d->reject();
            fallback = behind;
            return result;
        });
        const int before = records();
        holdKey(key);
        SetModalRunner(previous);
        QCOMPARE(records(), before + made);
        QCOMPARE(opened, opens);
        // The dialog opened shows no refusal of a form nobody filled, nor a record saved.
        if (opens)
            QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        fallback = nullptr;
    }

    // Enter held on the unit dialog, opened from a window whose focused button opens it: the
    // repeats that reach that button after the dialog closed open no second dialog, and none
    // reaches a dialog opened again.
    void heldEnterReopensNothing()
    {
        ScriptedPrompt prompt;
        QWidget opener;
        auto *cmdUnit = new QPushButton(QStringLiteral("เพิ่มหน่วยนับ"), &opener);
        cmdUnit->setAutoDefault(true);
        int opened = 0;
        connect(cmdUnit, &QPushButton::clicked, &opener, [&] { catalogue::frmAddUnit::showModal(&opener); });
        const ModalRunner previous = SetModalRunner([&](QDialog *d) {
            ++opened;
            d->show();
            auto *name = child<QLineEdit>(*d, "txtUnit");
            name->setText(QStringLiteral("sheet"));
            name->setFocus();
            // The first press saves and closes; on a dialog opened again, a repeat reaches it.
            sendKey(QEvent::KeyPress, Qt::Key_Return, opened > 1, name);
            return d->result();
        });
        opener.show();
        QVERIFY(QTest::qWaitForWindowActive(&opener));
        const int before = count(QStringLiteral("select count(*) from unit where un_desc='sheet'"));
        keyboardClock += 2000;
        cmdUnit->click();
        // The dialog closed: the focus is back on the button that opened it.
        for (bool flagged : {true, false, true, false})
            sendKey(QEvent::KeyPress, Qt::Key_Return, flagged, cmdUnit);
        sendKey(QEvent::KeyRelease, Qt::Key_Return, false, cmdUnit);
        SetModalRunner(previous);
        QCOMPARE(opened, 1);
        QCOMPARE(count(QStringLiteral("select count(*) from unit where un_desc='sheet'")), before + 1);
        fallback = nullptr;
    }

    // After the release, the next press is the clerk's next intention: it saves again.
    void separatePressSavesAgain()
    {
        ScriptedPrompt prompt;
        catalogue::frmGlsProcess d;
        child<QLineEdit>(d, "txtGlsProcess")->setText(QStringLiteral("ขัดเงา"));
        focus(d, child<QPushButton>(d, "OKButton"));
        const auto stored = [this] { return count(QStringLiteral("select count(*) from glsprocess where gc_desc='ขัดเงา'")); };
        const int before = stored();
        holdKey(Qt::Key_Return);
        QCOMPARE(stored(), before + 1);
        pressOnce(Qt::Key_Return);
        QCOMPARE(stored(), before + 2);
        fallback = nullptr;
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    test::TestDb::requireServer();
    TestHeldKeys t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_heldkeys.moc"
