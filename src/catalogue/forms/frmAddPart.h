#pragma once
// Adds hardware parts and selection groups to a part group: the group's parts are listed, new
// ones are entered one at a time into the grid and stored together, with their pictures, in every
// target database of the login.
#include <QDialog>
#include <map>
#include <memory>
#include <vector>

#include "base/GridModel.h"
#include "base/Press.h"
#include "catalogue/PartEntry.h"
#include "catalogue/PartTable.h"

namespace Ui {
class frmAddPart;
}

namespace qv::catalogue {

class frmAddPart : public QDialog {
    Q_OBJECT
public:
    explicit frmAddPart(QWidget *parent = nullptr);
    ~frmAddPart() override;
    // The job window's command: the window under the caption, shown modally once loaded;
    // denyAdd as for load.
    static int open(QWidget *parent, const QString &caption, bool denyAdd);
    // Reads groups, units and selection groups and shows the first group; false (after its
    // message) when the part groups or units cannot be read. denyAdd: the login is denied code 37,
    // so cmdAdd and cmdUnit stay disabled for the whole visit.
    bool load(bool denyAdd = false);

    void Prog_FindData();
    void HPart();
    void cmdAdd_Click();
    void OKButton_Click();
    // A picture for the next added row and for the row last clicked (the picture box's click).
    void choosePicture();

    GridModel mfgAddPart;
    int loadedPartCount() const { return loadedCount_; }
    // Rows added and not yet stored in every company.
    int addedPartCount() const { return int(added_.size()); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Added {
        PartRow row;
        QString shownUse;   // the condition as the grid shows it
        QString shownKey;   // the key the grid showed before a save gave the part its own
        QString firstKey;   // the key the grid showed when the part was added
    };
    void chooseGroup(int index);
    void chooseSelection(int index);
    void applyLayout();
    // Every row added is stored in every company: the grid begins anew, and the clerk is told.
    void allSaved();
    void rowClicked(int row, int col);
    void writeRow(int gridRow, const Added &a, const QString &key);
    void resetEntry();
    QString db() const;
    // The save of `save` over the group under `press`, the progress shown: the window's rows and a
    // record found stored part way alike.
    ReplayResult store(PartSave &save, Press<> &press);
    // The entry typed is a record the group holds part way: the clerk is asked to finish it (144)
    // under its key and number. True when it was found (whatever he answered): nothing is added.
    bool finishedPartWay(PartRow row);

    std::unique_ptr<Ui::frmAddPart> ui;
    std::vector<Added> added_;  // rows after the loaded ones, in grid order
    Press<> press_;          // what the saves of added_ stored so far, database by database
    std::map<QString, QByteArray> pictures_;  // pictures chosen for stored parts, by key
    QByteArray chosenPicture_;
    qint64 group_ = 0;       // the chosen part group's number
    int groupIndex_ = -1;    // its position in the group list
    int loadedCount_ = 0;
    int clickedRow_ = 0;
    bool denyAdd_ = false;
};

}  // namespace qv::catalogue
