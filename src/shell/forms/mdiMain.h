#pragma once
#include <QDate>
#include <QMainWindow>
#include <memory>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;

namespace Ui {
class mdiMain;
}

namespace qv {

class frmMain;

// The main window: frames the job window, carries the toolbar and the status bar with the
// account, the company number and the login date. Closing it marks the login offline.
class mdiMain : public QMainWindow {
    Q_OBJECT
public:
    explicit mdiMain(QWidget *parent = nullptr);
    ~mdiMain() override;
    // The login's hand-over: the main window with its status bar filled, shown maximised.
    static QWidget *openAfterLogin();
    void setStatusPanels(const QString &account, const QString &company, const QDate &loginDate);
    frmMain *jobWindow() const { return job_; }
    QMdiArea *mdiArea() const;
    QToolBar *toolbar() const;

public slots:
    // A toolbar button by its key ("b1" ... "b8"); other keys do nothing.
    void tblMainFile_ButtonClick(const QString &key);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void load();
    void setUpToolbar();
    std::unique_ptr<Ui::mdiMain> ui;
    QLabel *panels_[3];
    frmMain *job_ = nullptr;
    QMdiSubWindow *jobSub_ = nullptr;
    bool closed_ = false;
};

}  // namespace qv
