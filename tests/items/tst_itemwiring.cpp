// The job item dialogs reached from the job window as a clerk reaches them: a double-click on a
// demo work type opens the item dialog under the work type's name, the item pop-up edits the row,
// adds an extra charge and changes the spec of all items.
#include <QtTest>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "engine/Engine.h"
#include "support/Controls.h"
#include "support/JobWindowTest.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "job/JobWorkspace.h"
#include "shell/forms/frmMain.h"

using namespace qv;
using qv::test::child;
namespace PriceCol = qv::engine::PriceCol;

// Drives one real main window, so the path from list click and menu command to dialog and back
// into the grid is tested as a whole. The single test runs in a fixed order, since each command
// works on the rows that the earlier ones left behind.
class TestItemWiring : public test::JobWindowTest {
    Q_OBJECT

private slots:
    // The server check comes first, before the job window setup and the login that the main window
    // is built on.
    void initTestCase()
    {
        test::TestDb::requireServer();
        startJobWindowTests(Folder::Checkout);
        login();
    }
    void cleanupTestCase() { endJobWindowTests(); }

    void fromTheJobWindow()
    {
        test::ScriptedPrompt prompt;
        frmMain w;
        job::JobWorkspace &ws = w.workspace();
        auto *lvMain = child<QListWidget>(w, "lvMain");
        w.showGroup(0);
        QVERIFY(lvMain->count() > 0);
        // Sent by hand as the list would send it on a click. The window has to remember the work
        // type, which openItemDialog() then uses without being told.
        emit lvMain->itemClicked(lvMain->item(0));
        QCOMPARE(w.rememberedWorkType(), QStringLiteral("sl2s01"));

        QStringList titles, buttons;
        // One runner serves all four openings and tells the dialogs apart by object name. It fills
        // in just the sizes and the charge; materials keep their defaults, and the spec dialog is
        // confirmed as it stands.
        SetModalRunner([&](QDialog *d) {
            titles << d->windowTitle();
            if (d->objectName() == QLatin1String("frmJobDetail")) {
                buttons << child<QPushButton>(*d, "cmdAdd")->text();
                child<QLineEdit>(*d, "txtInput_0")->setText("160");
                child<QLineEdit>(*d, "txtInput_1")->setText("110");
                QTest::mouseClick(child<QPushButton>(*d, "cmdAdd"), Qt::LeftButton);
            } else if (d->objectName() == QLatin1String("frmAddWork")) {
                child<QLineEdit>(*d, "txtAddDesc")->setText("ค่าขนส่ง");
                child<QLineEdit>(*d, "txtAddWork_0")->setText("1");
                child<QLineEdit>(*d, "txtAddWork_1")->setText("500");
                QTest::mouseClick(child<QPushButton>(*d, "OKButton"), Qt::LeftButton);
            } else if (d->objectName() == QLatin1String("frmChangeSpec")) {
                QTest::mouseClick(child<QPushButton>(*d, "OKButton"), Qt::LeftButton);
            }
            return d->result();
        });
        w.openItemDialog();
        QCOMPARE(ws.mfgPrice.text(1, PriceCol::ItemCode).left(8), QStringLiteral("sl2s0101"));
        // The pop-up commands act on this row, which a right-click would otherwise have set, so it
        // must be filled in before they run.
        ws.PopupRow = 1;
        w.runCommand(QStringLiteral("mnuPopCalcEdit"));
        w.runCommand(QStringLiteral("mnuPopAddWork"));
        w.runCommand(QStringLiteral("mnuPopAllEdit"));
        SetModalRunner({});
        QCOMPARE(prompt.shown.size(), 0);
        // New item, edit, extra charge, spec change: one title each, in that order. A dialog that
        // failed to open would shift the checks below.
        QCOMPARE(titles.size(), 4);
        QCOMPARE(titles[0], titles[1]);  // the work type's name, new and edited alike
        QVERIFY(!titles[0].isEmpty());
        QCOMPARE(titles[2], QStringLiteral("เพิ่มรายการนอกแบบงาน"));
        QCOMPARE(buttons, (QStringList{"เพิ่มรายการ", "แก้ไขรายการที่ 1"}));
        // Header, item, charge and totals. The edit replaced row 1 instead of adding to it, and
        // the charge went in before the totals.
        QCOMPARE(ws.mfgPrice.rows(), 4);
        QCOMPARE(ws.mfgPrice.text(2, PriceCol::ItemCode), QStringLiteral("ext0500"));
        // The spec change was confirmed last, and still neither the item nor the charge counts as
        // priced.
        QVERIFY(!ws.isPriced(1) && !ws.isPriced(2));
    }
};

QTEST_MAIN(TestItemWiring)
#include "tst_itemwiring.moc"
