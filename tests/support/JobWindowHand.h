#pragma once
// The clerk's hand in the job window, shared by the tests that drive it: the demo's administrator
// logged in, a command run by its name, a work type opened from the picture catalogue, a cell of
// the item grid typed over, the dialogs the window opens answered.
#include <QtTest>
#include <QDir>
#include <functional>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "parties/forms/frmCustomer.h"
#include "parties/forms/frmFileName.h"
#include "parties/forms/frmJobHistory.h"
#include "printing/forms/frmPreview.h"
#include "shell/forms/frmMain.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"

namespace qv::test {

inline void LoginAsAdmin(const QString &companyDb, const QString &title = QStringLiteral("Quorvane"))
{
    LoginValues &v = App::instance().login;
    v.DataDbName = companyDb;
    v.UserCode = QStringLiteral("admin");
    v.RightsDenyList.clear();
    v.MenuHideFlags.clear();
    v.LengthUnitLabel = QStringLiteral("ซม.");
    v.PosFlag = QStringLiteral("0");
    v.OemGroup = QStringLiteral("Verelund");
    v.LengthMultiplier = 1;
    v.LengthMultiplierX = 10;
    v.AreaUnitFactor = 100;
    v.AppTitleText = title;
    v.AccountDisplayName = QStringLiteral("ผู้ดูแลระบบ");
    App::instance().job = JobState();
}

// The login measures in millimetres (a size typed 600 is 60 cm).
inline void UseMillimetres()
{
    LoginValues &v = App::instance().login;
    v.LengthUnitLabel = QStringLiteral("มม.");
    v.LengthMultiplier = 10;
    v.LengthMultiplierX = 1;
    v.AreaUnitFactor = 1000;
}

// A menu command by its action, or a button by its name.
inline void RunCommand(frmMain &w, const QString &command)
{
    if (QAction *a = w.action(command))
        a->trigger();
    else
        QTest::mouseClick(child<QPushButton>(w, command), Qt::LeftButton);
}

// Clicked and double-clicked as the clerk does; ends the test when the catalogue lacks it.
inline void DoubleClickWorkType(frmMain &w, const QString &key)
{
    auto *lvMain = child<QListWidget>(w, QStringLiteral("lvMain"));
    for (int g = 0; g < int(w.catalogue().size()); ++g) {
        w.showGroup(g);
        for (int i = 0; i < lvMain->count(); ++i) {
            if (lvMain->item(i)->data(Qt::UserRole).toString() != key)
                continue;
            const QPoint at = lvMain->visualItemRect(lvMain->item(i)).center();
            QTest::mouseClick(lvMain->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(lvMain->viewport(), Qt::LeftButton, {}, at);
            return;
        }
    }
    QFAIL("work type not in the catalogue");
}

// The text typed over the item grid's cell in its editor, then Enter, as the clerk types it.
inline void TypeIntoItemCell(frmMain &w, int row, int col, const QString &text)
{
    auto *grid = child<GridView>(w, QStringLiteral("mfgPrice"));
    grid->setFocus();
    grid->setCurrentCell(row, col);
    auto *txtInput = child<QLineEdit>(w, QStringLiteral("txtInput"));
    QVERIFY(txtInput->isVisible());
    txtInput->selectAll();
    QTest::keyClicks(txtInput, text);
    QTest::keyClick(txtInput, Qt::Key_Return);
}

// The clerk at the job window's dialogs, for as long as it lives: the customer register's row
// `customerRow` (saved to at a first save, its job list opened otherwise, where the job list's
// first job is picked), the job's name, the report choices confirmed, the preview exported to a
// PDF in `exportFolder` (through the prompt's file answer), the spec changed to `colour`, an
// extra charge of scaffolding added at `extraCharge` (count, price). A test's own dialogs go to `also`
// first (true: answered there); every other dialog is closed unanswered.
class Clerk {
public:
    explicit Clerk(QString jobName = QStringLiteral("บ้านคุณวิภา"), ScriptedPrompt *prompt = nullptr)
        : jobName(std::move(jobName)), prompt_(prompt)
    {
        previous_ = SetModalRunner([this](QDialog *d) { return act(*d); });
    }
    explicit Clerk(ScriptedPrompt &prompt) : Clerk(QStringLiteral("บ้านคุณวิภา"), &prompt) {}
    ~Clerk() { SetModalRunner(previous_); }
    Clerk(const Clerk &) = delete;
    Clerk &operator=(const Clerk &) = delete;

    int customerRow = 1;  // 1: C0001 without discount, 2: C0002 with 5 %
    QString jobName;
    QString exportFolder;
    int colour = 3;  // black; -1 keeps the spec
    QStringList extraCharge{QStringLiteral("2"), QStringLiteral("800")};
    std::function<bool(QDialog &)> also;
    QStringList opened;    // every dialog shown, by object name
    QStringList pdfs;      // the files the preview exported
    int pickersShown = 0;  // the first save's customer pickers
    QString listedBudget;  // the job list's budget column of the job picked

private:
    int act(QDialog &d)
    {
        const QString name = d.objectName();
        opened << name;
        if (also && also(d))
            return d.result();
        if (auto *register_ = qobject_cast<frmCustomer *>(&d)) {
            register_->chooseRow(customerRow);
            if (register_->windowTitle() == QStringLiteral("เลือกบันทึกไฟล์ลูกค้า")) {
                ++pickersShown;
                register_->mnuPopSave_Click();
            } else {
                register_->mnuPopHist_Click();
            }
        } else if (auto *history = qobject_cast<frmJobHistory *>(&d)) {
            listedBudget = history->list()->text(1, 5);
            history->pickRow(1);
        } else if (auto *dialog = qobject_cast<frmFileName *>(&d)) {
            child<QLineEdit>(*dialog, QStringLiteral("txtFileName"))->setText(jobName);
            QTest::mouseClick(child<QPushButton>(*dialog, QStringLiteral("OKButton")), Qt::LeftButton);
        } else if (auto *preview = qobject_cast<printing::frmPreview *>(&d)) {
            if (prompt_ && !exportFolder.isEmpty()) {
                const QString pdf = QDir(exportFolder).filePath(QStringLiteral("paper%1.pdf").arg(pdfs.size()));
                prompt_->fileAnswers.enqueue(pdf);
                if (preview->exportPdf())
                    pdfs << pdf;
            }
            return int(QDialog::Rejected);
        } else if (name == QLatin1String("frmSelectReport") || name == QLatin1String("frmRefer") ||
                   name == QLatin1String("frmReferGlass")) {
            d.show();
            QTest::mouseClick(child<QPushButton>(d, QStringLiteral("OKButton")), Qt::LeftButton);
        } else if (name == QLatin1String("frmChangeSpec")) {
            if (colour >= 0)
                child<QComboBox>(d, QStringLiteral("cboChgSpec_1"))->setCurrentIndex(colour);
            QTest::mouseClick(child<QPushButton>(d, QStringLiteral("OKButton")), Qt::LeftButton);
        } else if (name == QLatin1String("frmAddWork")) {
            d.show();
            child<QLineEdit>(d, QStringLiteral("txtAddDesc"))->setText(QStringLiteral("ค่านั่งร้าน"));
            QTest::keyClicks(child<QLineEdit>(d, QStringLiteral("txtAddWork_0")), extraCharge.value(0));
            QTest::keyClicks(child<QLineEdit>(d, QStringLiteral("txtAddWork_1")), extraCharge.value(1));
            QTest::mouseClick(child<QPushButton>(d, QStringLiteral("OKButton")), Qt::LeftButton);
        } else if (name == QLatin1String("frmCalcDetail")) {
            d.show();
            QTest::mouseClick(child<QPushButton>(d, QStringLiteral("cmdPrintCalc")), Qt::LeftButton);
        } else {
            d.reject();
        }
        return d.result();
    }
    ScriptedPrompt *prompt_;
    ModalRunner previous_;
};

}  // namespace qv::test
