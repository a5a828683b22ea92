#pragma once
// The design editor opened in add mode on the demo's sliding work type (sl2s01) by a clerk of the
// company whose unit is the centimetre, with a design code typed.
#include <QLineEdit>
#include <memory>
#include "base/SharedState.h"
#include "designs/forms/frmJobProfile.h"
#include "support/Controls.h"

namespace qv::test {

inline std::unique_ptr<frmJobProfile> newSlidingDesign(const QString &companyDb, const QString &code)
{
    App &app = App::instance();
    app.login.LoginName = QStringLiteral("clerk");
    app.login.OemGroup = QStringLiteral("G1");
    app.login.DataDbName = companyDb;
    app.login.LengthMultiplier = 1;
    app.login.LengthUnitLabel = QStringLiteral("ซม.");
    auto w = std::make_unique<frmJobProfile>();
    if (!w->load({QStringLiteral("A"), QStringLiteral("sl2s01"), {}})) qFatal("the design editor did not load");
    child<QLineEdit>(*w, QStringLiteral("txtCode"))->setText(code);
    return w;
}

}  // namespace qv::test
