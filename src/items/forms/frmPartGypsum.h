#pragma once
// The board list of gypsum and composite work: lists the boards of the kind and stores new ones
// (items/GypsumBoards).
#include <QDialog>
#include <memory>
#include "base/GridModel.h"
#include "base/Press.h"
#include "items/GypsumBoards.h"

namespace Ui {
class frmPartGypsum;
}

namespace qv::items {

class frmPartGypsum : public QDialog {
    Q_OBJECT
public:
    // materialType: "F" gypsum boards, "C" composite sheets.
    frmPartGypsum(const QString &db, const QString &materialType, QWidget *parent = nullptr);
    ~frmPartGypsum() override;
    // Lists the stored boards; false (its message shown) when they cannot be read.
    bool load();
    int listedBoardRows() const { return listedRows_; }

    // The menu commands' opener: the material type and caption, shown modally; message 0 after a save.
    static void open(const QString &materialType, const QString &caption, QWidget *parent = nullptr);

private:
    void addBoard();
    void save();

    std::unique_ptr<Ui::frmPartGypsum> ui;
    QString db_;
    QString materialType_;
    GridModel mfgGypsum_;
    BoardUnits units_;  // how mfgGypsum shows a board's size
    int listedRows_ = 0;
    bool saved_ = false;
    // The save's press, kept until its outcome is known; found stored, the list closes as after a
    // save (base/Press.h).
    Press<> press_;
};

}  // namespace qv::items
