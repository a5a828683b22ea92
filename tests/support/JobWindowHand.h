#pragma once
// The clerk's hand in the job window, shared by the tests that drive it: the demo's administrator
// logged in, a command run by its name, a work type opened from the picture catalogue, a cell of
// the item grid typed over.
#include <QtTest>
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "parties/forms/frmCustomer.h"
#include "parties/forms/frmFileName.h"
#include "shell/forms/frmMain.h"
#include "support/Controls.h"

namespace qv::test {

// The first save's questions as a clerk answers them: the list's first customer, then the job's
// name. False for any other window (result untouched).
inline bool AnswerFirstSave(QDialog *d, int &result)
{
    if (auto *customers = qobject_cast<frmCustomer *>(d)) {
        customers->chooseRow(1);
        customers->mnuPopSave_Click();
        result = customers->result();
        return true;
    }
    if (auto *name = qobject_cast<frmFileName *>(d)) {
        child<QLineEdit>(*name, QStringLiteral("txtFileName"))->setText(QStringLiteral("บ้านคุณวิภา"));
        QTest::mouseClick(child<QPushButton>(*name, QStringLiteral("OKButton")), Qt::LeftButton);
        result = name->result();
        return true;
    }
    return false;
}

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

// A first save's customer picker and job name dialog, answered while it lives: the customer of the
// register's row `row` and the job name `name`. Counts the pickers shown.
class FirstSaveAnswers {
public:
    explicit FirstSaveAnswers(QString name, int row = 1) : name_(std::move(name)), row_(row)
    {
        previous_ = SetModalRunner([this](QDialog *d) {
            if (auto *register_ = qobject_cast<frmCustomer *>(d)) {
                ++pickersShown;
                register_->chooseRow(row_);
                register_->mnuPopSave_Click();
            } else if (auto *dialog = qobject_cast<frmFileName *>(d)) {
                child<QLineEdit>(*dialog, QStringLiteral("txtFileName"))->setText(name_);
                QTest::mouseClick(child<QPushButton>(*dialog, QStringLiteral("OKButton")), Qt::LeftButton);
            }
            return d->result();
        });
    }
    ~FirstSaveAnswers() { SetModalRunner(previous_); }
    FirstSaveAnswers(const FirstSaveAnswers &) = delete;
    FirstSaveAnswers &operator=(const FirstSaveAnswers &) = delete;
    int pickersShown = 0;

private:
    QString name_;
    int row_;
    ModalRunner previous_;
};

}  // namespace qv::test
