#pragma once
// The profile editor of one catalogue kind (A profiles, C and F frame lines): a group's profiles
// with their two pictures, new rows typed in the entry fields, pictures chosen for any row, and
// the save that inserts the new rows (with their pictures) and stores the pictures chosen for
// stored profiles, into every target database. New rows and chosen pictures are kept by profile
// key, never by grid row.
#include <QDialog>
#include <QMap>
#include <QSet>
#include <memory>

#include "base/GridModel.h"
#include "base/Press.h"
#include "catalogue/AluEditors.h"

namespace Ui {
class frmAddProfile;
}

namespace qv::catalogue {

class ProfilePictureDelegate;

class frmAddProfile : public QDialog {
    Q_OBJECT
public:
    explicit frmAddProfile(const QString &kind, QWidget *parent = nullptr);
    ~frmAddProfile() override;
    bool loaded() const { return loaded_; }
    GridModel &grid() { return grid_; }
    int loadedProfileCount() const { return loadedCount_; }
    const QSet<QString> &newKeys() const { return newKeys_; }

    void cmdAddAlu_Click();
    void OKButton_Click();
    // Chooses a picture file for the row's section (col 2) or enlarged picture (col 3).
    void choosePicture(int row, int col);
    void HListAlu();

    std::unique_ptr<Ui::frmAddProfile> ui;

protected:
    // Enter in the both-directions box adds the row, as the add button does.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void groupChosen(int index);
    void Prog_FindData();
    // The header row and one empty row; no loaded or added rows.
    void emptyGrid();
    // The save stored every row in every company: the new rows go, and the clerk is told.
    void allSaved(bool inserting);
    // The new rows take the keys a failed save gave them (in grid order).
    void rekeyNewRows(const std::vector<ProfileRow> &saved);
    void rebuildGlassSelection();
    void resetGlassSelection();
    // The profile of grid row r as the save stores it (its length read again by its kind: 104/100).
    ProfileRow rowAt(int r) const;
    // The save of `rows` over the group under `press`, the progress shown.
    ReplayResult store(std::vector<ProfileRow> &rows, const QMap<QString, ProfilePictures> &stored, Press<> &press);
    // The profile of grid row r, just added, is a record the group holds part way: the clerk is
    // asked to finish it (144) under its key and number, and the row leaves the new rows. True when
    // it was found (whatever he answered).
    bool finishedPartWay(int r);

    QString kind_;
    QString db_;
    int multiplier_ = 1;
    GridModel grid_;
    int loadedCount_ = 0;
    int groupIndex_ = 0;
    Press<> press_;  // what the saves of the new rows stored so far, database by database
    QSet<QString> newKeys_;
    QMap<QString, ProfilePictures> pictures_;
    ProfilePictureDelegate *section_ = nullptr;
    ProfilePictureDelegate *enlarged_ = nullptr;
    QString glassTag_;
    bool loaded_ = false;
    bool glassJustClosed_ = false;  // the glass list closed because the arrow took the focus
};

}  // namespace qv::catalogue
