#pragma once
#include <QWidget>

namespace qv {

// The job window, the main window's child: holds the job being quoted.
class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
};

}  // namespace qv
