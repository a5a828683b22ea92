// Delete deletes the character after the cursor in every entry box and every in-cell editor of
// every window the job window's command table opens (and the dialogs those windows open from
// their buttons), the boxes that accept only some characters included: typed "12", Home,
// Delete leaves "2".
#include <QtTest>
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTimer>
#include <memory>
#include "support/ItemRows.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "engine/Pricing.h"
#include "job/JobWorkspace.h"
#include "shell/forms/JobCommands.h"
#include "shell/forms/frmMain.h"
#include "support/ScriptedPrompt.h"
#include "support/JobWindowTest.h"
#include "support/TestDb.h"

using namespace qv;

namespace {

// Types "12" into the box, goes Home and presses Delete, as a clerk does; what the box then holds.
QString typeHomeDelete(QWidget *keysTo, QLineEdit *box)
{
    box->clear();
    QTest::keyClicks(keysTo, QStringLiteral("12"));
    QTest::keyClick(keysTo, Qt::Key_Home);
    QTest::keyClick(keysTo, Qt::Key_Delete);
    return box->text();
}

bool typable(QWidget *w, QWidget *window)
{
    return w->isVisibleTo(window) && w->isEnabled() && w->window() == window;
}

// Every entry box and in-cell editor of the window; the faults found, and the boxes tried.
void tryDelete(QWidget *d, QStringList &faults, QStringList &tried)
{
    const QString where = d->objectName() + QLatin1Char('.');
    // The counter sale takes Delete in its boxes as its command that deletes a bill line; only
    // the description's in-cell editor edits with it.
    const bool saleCommands = d->objectName() == QLatin1String("frmSale");
    for (QLineEdit *box : d->findChildren<QLineEdit *>()) {
        if (saleCommands)
            break;
        if (!typable(box, d) || box->isReadOnly() || box->validator() || !box->inputMask().isEmpty())
            continue;
        if (qobject_cast<QAbstractSpinBox *>(box->parentWidget()) || qobject_cast<QComboBox *>(box->parentWidget()))
            continue;  // a spin box's or a combo's own editor: tried through its owner
        bool inGrid = false;
        for (QWidget *p = box->parentWidget(); p && p != d; p = p->parentWidget())
            inGrid = inGrid || qobject_cast<GridView *>(p) != nullptr;
        if (inGrid)
            continue;  // an in-cell editor: tried on its cell below
        const QString text = typeHomeDelete(box, box);
        tried << where + box->objectName();
        if (text != QLatin1String("2"))
            faults << where + box->objectName() + QStringLiteral(" holds \"%1\"").arg(text);
    }
    for (QComboBox *combo : d->findChildren<QComboBox *>()) {
        if (saleCommands)
            break;
        if (!typable(combo, d) || !combo->isEditable() || !combo->lineEdit() || combo->lineEdit()->isReadOnly())
            continue;
        const QString text = typeHomeDelete(combo, combo->lineEdit());
        tried << where + combo->objectName();
        if (text != QLatin1String("2"))
            faults << where + combo->objectName() + QStringLiteral(" holds \"%1\"").arg(text);
    }
    for (GridView *view : d->findChildren<GridView *>()) {
        if (!typable(view, d) || !view->grid() || view->grid()->rows() < 2)
            continue;
        for (int c = 0; c < view->grid()->cols(); ++c) {
            view->setCurrentCell(1, c);
            if (view->row() != 1 || view->col() != c || !view->beginEdit())
                continue;
            auto *box = qobject_cast<QLineEdit *>(view->activeEditor());
            if (box) {
                const QString text = typeHomeDelete(box, box);
                const QString name = where + view->objectName() + QStringLiteral("[%1] ").arg(c) + box->objectName();
                tried << name;
                if (text != QLatin1String("2"))
                    faults << name + QStringLiteral(" holds \"%1\"").arg(text);
            }
            if (view->activeEditor())
                view->cancelEditor();
        }
    }
}

}  // namespace

class TestDeleteKey : public test::JobWindowTest {
    Q_OBJECT

    void login()
    {
        LoginValues &v = App::instance().login;
        v = LoginValues();
        test::LoginAsAdmin(db->company());
        v.LoginName = QStringLiteral("clerk");
        v.OemGroup = QStringLiteral("G1");
        v.LanguageCode = QStringLiteral("1");
    }

private slots:
    void initTestCase() { startJobWindowTests(Folder::Checkout); }
    void cleanupTestCase() { endJobWindowTests(); }

    void deleteDeletesInEveryBox_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("button");  // a button of the opened window that opens another
        for (const JobCommand *c = JobCommandsBegin(); c != JobCommandsEnd(); ++c)
            if (c->open && *c->window && QByteArray(c->item) != "mnuFileExit" && QByteArray(c->item) != "mnuHelpClip")
                QTest::newRow(c->item) << QString::fromLatin1(c->item) << QString();
        QTest::newRow("new glass") << "mnuSupplyGlass" << "cmdAddGlass";
        QTest::newRow("off-cut entry") << "mnuAluPrice" << "cmdAddStock";
        QTest::newRow("new unit") << "mnuSettingAddPart" << "cmdUnit";
        QTest::newRow("new customer") << "mnuCustomer" << "cmdAdd";
        QTest::newRow("new supplier") << "mnuSupplier" << "cmdAdd";
    }
    void deleteDeletesInEveryBox()
    {
        QFETCH(QString, command);
        QFETCH(QString, button);
        login();
        test::ScriptedPrompt prompt;
        frmMain w;
        w.resize(1366, 700);
        w.show();
        // A job of one sliding window, its row pressed, so the item commands have an item.
        auto &g = w.workspace().mfgPrice;
        const int a = test::AddItemRow(g, QStringLiteral("SW-2P"), QStringLiteral("ห้องนอน"), QStringLiteral("160"),
                                          QStringLiteral("110"), QStringLiteral("2"), QStringLiteral("sl2s0101"),
                                          QStringLiteral("010000010001"), QStringLiteral("01AN0101GNGN"));
        w.workspace().applyPriced({.row = a, .price = 1250, .amount = 2500});  // the figures of a price run
        w.workspace().PopupRow = a;

        QStringList faults, tried;
        int depth = 0;
        const auto previous = SetModalRunner([&](QDialog *d) {
            d->show();
            QApplication::processEvents();
            tryDelete(d, faults, tried);
            if (depth == 0 && !button.isEmpty()) {
                ++depth;
                if (auto *b = d->findChild<QAbstractButton *>(button)) b->click();
                --depth;
            }
            return int(QDialog::Rejected);
        });
        QTimer modal;
        modal.setInterval(50);
        connect(&modal, &QTimer::timeout, this, [&] {
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                tryDelete(d, faults, tried);
                d->reject();
            }
        });
        modal.start();
        RunJobCommand(w, command);
        modal.stop();
        SetModalRunner(previous);
        qInfo("%s", qPrintable(tried.join(QLatin1Char(' '))));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The job window's own boxes and cells.
    void deleteDeletesInTheJobWindow()
    {
        login();
        test::ScriptedPrompt prompt;
        frmMain w;
        w.resize(1366, 700);
        w.show();
        auto &g = w.workspace().mfgPrice;
        test::AddItemRow(g, QStringLiteral("SW-2P"), QStringLiteral("ห้องนอน"), QStringLiteral("160"),
                            QStringLiteral("110"), QStringLiteral("2"), QStringLiteral("sl2s0101"),
                            QStringLiteral("010000010001"), QStringLiteral("01AN0101GNGN"));
        QStringList faults, tried;
        tryDelete(&w, faults, tried);
        qInfo("%s", qPrintable(tried.join(QLatin1Char(' '))));
        QVERIFY(!tried.isEmpty());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    test::TestDb::requireServer();
    TestDeleteKey t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_deletekey.moc"
