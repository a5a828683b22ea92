#pragma once
// The design editor opened in add mode on the demo's sliding work type (sl2s01) by a clerk of the
// company whose unit is the centimetre, with a design code typed (or a copy of the sliding window
// composed); the same editor opened in edit mode on a design of that work type by its name, a box
// typed into, Save clicked.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include "base/SharedState.h"
#include "designs/forms/frmJobProfile.h"
#include "support/Controls.h"

namespace qv::test {

// A designer of `companyDb` signed in as `login`, of the group `oemGroup` ("0": none), measuring in
// centimetres.
inline void SignInAsDesigner(const QString &companyDb, const QString &login, const QString &oemGroup)
{
    App &app = App::instance();
    app.login.LoginName = login;
    app.login.OemGroup = oemGroup;
    app.login.DataDbName = companyDb;
    app.login.LengthMultiplier = 1;
    app.login.LengthUnitLabel = QStringLiteral("ซม.");
}

inline std::unique_ptr<frmJobProfile> newSlidingDesign(const QString &companyDb, const QString &code)
{
    SignInAsDesigner(companyDb, QStringLiteral("clerk"), QStringLiteral("G1"));
    auto w = std::make_unique<frmJobProfile>();
    if (!w->load({QStringLiteral("A"), QStringLiteral("sl2s01"), {}})) qFatal("the design editor did not load");
    child<QLineEdit>(*w, QStringLiteral("txtCode"))->setText(code);
    return w;
}

inline void typeInto(QLineEdit *box, const QString &text)
{
    box->selectAll();
    QTest::keyClicks(box, text);
}

// A new design in the editor, copied from the sliding window, its code and name typed, as the
// signed-in login, the maintainer's notice left unsent. False when the window does not load.
inline bool composeCopiedDesign(frmJobProfile &w, const QString &code, const QString &name)
{
    if (!w.load({QStringLiteral("A"), QStringLiteral("sl2s01"), {}})) return false;
    child<QCheckBox>(w, QStringLiteral("chkNotify"))->setChecked(false);
    w.copyDesign(QStringLiteral("sl2s0101"));
    typeInto(child<QLineEdit>(w, QStringLiteral("txtCode")), code);
    child<QLineEdit>(w, QStringLiteral("txtName"))->setText(name);
    return true;
}
inline void clickSave(frmJobProfile &w) { QTest::mouseClick(child<QPushButton>(w, QStringLiteral("cmdSave")), Qt::LeftButton); }

// The design of this name opened in edit mode in the signed-in login's company, the maintainer's
// notice left unsent. False when the window does not load or holds no such design.
inline bool openDesignNamed(frmJobProfile &w, const QString &name)
{
    if (!w.load({QStringLiteral("E"), QStringLiteral("sl2s01"), {}})) return false;
    child<QCheckBox>(w, QStringLiteral("chkNotify"))->setChecked(false);
    const int i = child<QComboBox>(w, QStringLiteral("cboJobName"))->findText(name);
    if (i < 0) return false;
    w.openDesignAt(i);
    return true;
}

}  // namespace qv::test
