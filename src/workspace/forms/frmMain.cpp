#include "workspace/forms/frmMain.h"

#include "base/SharedState.h"

namespace qv {

frmMain::frmMain(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmMain"));
    // No job is loaded yet: the caption is the program's title.
    setWindowTitle(App::instance().login.AppTitleText);
    resize(900, 600);
}

}  // namespace qv
