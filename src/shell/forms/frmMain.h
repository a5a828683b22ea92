#pragma once
#include <QMainWindow>
#include <memory>
#include <optional>
#include <vector>
#include "job/Catalogue.h"
#include "job/JobStore.h"
#include "job/JobWorkspace.h"
#include "job/Runs.h"

class QAction;
class QListWidget;
class QListWidgetItem;

namespace Ui {
class frmMain;
}

namespace qv {

// The job window, the main window's child: the catalogue of work types, the job's item grid and
// its material and cutting grids, and the menus from which every other window is reached. It
// shows the job workspace and calls its logic; it holds no arithmetic of its own.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;
    Ui::frmMain *form() const { return ui.get(); }
    job::JobWorkspace &workspace() { return ws_; }
    // The window's progress bar and label for a long run, put away by its done.
    job::RunFeedback feedback();

    // A command of the job window by its control's name, as its menu item, button or toolbar
    // button starts it (right test first).
    void runCommand(const QString &item);
    // The denied-right mark of a menu item or button (empty: allowed).
    QString tag(const QString &control) const;
    // A menu item's or button's caption.
    QString caption(const QString &control) const;
    QAction *action(const QString &name) const;

    // Commands of the table (rights already tested).
    void fileNew();
    void fileOpen();
    void saveJob(bool asNew);
    // The desk's context of a job save.
    job::SaveContext saveContext() const;
    // After a save refused because another desk saved the job since: reload it, or Save As.
    void offerAfterChangedElsewhere();
    // Offers to keep the work on screen as a new job (Save as) after its save was refused.
    void offerToSaveAsNew(const QString &title);
    void exitProgram();
    void languageChoice();
    void priceRun();
    void supplyRun();
    void cutRun();
    void popCalcSelect();
    void popDelete();
    void renameGroup();
    void renameWorkType();
    // Reopens a stored job (the job picker, later the job history); `listedAs` names it as the
    // clerk picked it (document number and name) should it be gone. False when it failed.
    bool openStoredJob(int jobNo, const QString &listedAs = QString());
    // True when the job may be dropped: nothing unsaved, or the user agreed.
    bool mayDropJob();

    // Catalogue state (for the item dialogs and tests).
    const std::vector<job::GroupEntry> &catalogue() const { return catalogue_; }
    // The version the catalogue holds the group (or work type) of `key` at, for its rename (none:
    // not in the catalogue), and the version a save of it from this window left.
    std::optional<qint64> shownVersion(bool group, const QString &key) const;
    void noteShownVersion(bool group, const QString &key, qint64 version);
    int selectedGroup() const { return group_; }
    QString rememberedWorkType() const { return workTypeKey_; }
    // The work type the design editor's commands act on: the one chosen in the catalogue or the
    // one whose item dialog opened last.
    QString designWorkType() const { return designWorkType_; }
    void setDesignWorkType(const QString &key) { designWorkType_ = key; }
    // The catalogue's double-click: the item dialog of the remembered work type.
    void openItemDialog();
    // Shows the work types of group g (0-based) in lvMain.
    void showGroup(int g);
    // The item grid's right click: names the pressed row in the pop-up captions.
    void setPopupCaptions();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool upCostReads();
    // Reads txtUpCost by its kind and hands the value to the workspace; false (with the box's
    // message) when the kind refuses it.
    bool commitUpCost();
    void load();
    // Marks the login offline and ends the program (Exit, and a load that cannot go on).
    void endProgram();
    void wireCommands();
    void applyRights();
    void setUpGrids();
    void layoutPriceColumns();
    void loadCatalogue();
    void fillSuppliers(int page);
    void chooseWorkType(QListWidgetItem *item);
    void labelEdited(QListWidget *list, QListWidgetItem *item);
    // The row (ig_no, im_no) of the catalogue's group or work type of `key`; empty when none.
    QString catalogueRow(bool group, const QString &key) const;
    engine::RunSettings runSettings() const;
    void runFinished();
    void priceGridPressed(int row);
    void priceGridRightClick(const QPoint &global);
    void priceCellEdited(int row, int col, const QString &after);
    void supplyCellEdited(int row, int col, const QString &after);

    std::unique_ptr<Ui::frmMain> ui;
    job::JobWorkspace ws_;
    std::vector<job::GroupEntry> catalogue_;
    int group_ = 0;                // the group shown in lvMain
    QString groupKey_;             // the remembered group key (a click on a group)
    QString workTypeKey_;          // the remembered work-type key
    QString workTypeLabel_;        // its label as loaded (the item dialog's title)
    QString designWorkType_;       // see designWorkType()
    QListWidgetItem *editing_ = nullptr;  // the catalogue label being renamed
    QString editingLabel_;                 // its label before the edit, shown again when the rename is refused
    job::CatalogueRead catalogueRead_;     // the versions the catalogue's entries were read at, for their renames
    Press<> renamePress_;                  // a rename whose outcome is not known yet (138)
    std::pair<bool, QString> renamed_;     // the entry it renamed last: a group or not, and its row
    bool renameUnknown_ = false;           // that rename met 138
};

}  // namespace qv
