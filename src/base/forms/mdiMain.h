#pragma once
#include <QDate>
#include <QMainWindow>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;

namespace qv {

class frmMain;

// The main window: frames the job window, carries the toolbar and the status bar with the
// account, the company number and the login date. Closing it marks the login offline.
class mdiMain : public QMainWindow {
    Q_OBJECT
public:
    explicit mdiMain(QWidget *parent = nullptr);
    void setStatusPanels(const QString &account, const QString &company, const QDate &loginDate);
    frmMain *jobWindow() const { return job_; }
    QMdiArea *mdiArea() const { return area_; }
    QToolBar *toolbar() const { return tblMainFile_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void load();
    QMdiArea *area_;
    QToolBar *tblMainFile_;
    QLabel *panels_[3];
    frmMain *job_ = nullptr;
    QMdiSubWindow *jobSub_ = nullptr;
    bool closed_ = false;
};

}  // namespace qv
