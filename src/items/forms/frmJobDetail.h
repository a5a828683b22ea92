#pragma once
// The item dialog: one design of a work type, with its sizes, panel sets, colours, thicknesses,
// glass, hardware and options, becomes one row of the job (the add step of items/ItemRows): the
// dialog reads the job's rows as the workspace keeps them and gives the row's record. The dialog reads the catalogue and writes nothing to a database; it hands the
// selection of the item just added back as the default of the next one.
#include <QDialog>
#include <array>
#include <memory>
#include <optional>
#include <vector>
#include "base/GridModel.h"
#include "items/ItemDesigns.h"
#include "items/ItemRows.h"

class QComboBox;
class QLineEdit;
class QMenu;

namespace Ui {
class frmJobDetail;
}

namespace qv::job {
class JobWorkspace;
}

namespace qv::items {

class frmJobDetail : public QDialog {
    Q_OBJECT
public:
    // What the opener hands over (the job window's shared values as they stand).
    struct Context {
        QString db;               // DataDbName
        QString programDir;       // images/invalid.jpg
        QString jobTypeCode;      // JobTypeCode
        QString specIndexString;  // default selection
        QString groupThickSet;    // GroupThickSet
        int dialogArgNo = 0;      // item rows of the job
        QString lengthUnitLabel;
        int lengthMultiplierX = 10;
    };
    frmJobDetail(const Context &context, const JobRows &rows, QWidget *parent = nullptr);
    ~frmJobDetail() override;

    // The load step: false when it failed (its message shown); the dialog is then not shown and
    // the opener shows message 364.
    bool load();
    // Opened to edit an item: the add button reads "แก้ไขรายการที่ n" on yellow.
    void setEditRow(int row);
    // Opened on item row `row` of the job: setEditRow, and every box shows that row's
    // item (design and options, code, description, sizes, quantity, fixed parts, panel sets,
    // colours, thicknesses, glass, hardware), so that the add button with nothing altered writes
    // the row as it stands. A row that is no design item leaves the boxes as for a new item.
    void loadRow(int row);

    // After a successful add: the row given to the job and the selection for the next item.
    const std::optional<RowWrite> &rowWrite() const { return rowWrite_; }
    const QString &specIndexString() const { return specIndex_; }
    // The item option list the dialog would pack now.
    const QString &itemOptionList() const { return itemOptionList_; }

    // The job window's openers: new item (catalogue double-click) and edit of row editRow (item
    // pop-up). Caption: the work type's name. A load that fails shows 364 and nothing opens. The
    // row written becomes unpriced and its selection the next default; the job's customer stays.
    // Returns true when an item was written.
    static bool openNew(job::JobWorkspace &ws, const QString &jobTypeCode, const QString &caption,
                        QWidget *parent = nullptr);
    static bool openEdit(job::JobWorkspace &ws, int editRow, const QString &caption, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool open(job::JobWorkspace &ws, const QString &jobTypeCode, int editRow, const QString &caption,
                     QWidget *parent);
    void showDesign(int index);
    // The design's explanation and options as stored now. A design another desk deleted since the
    // list was read is named as the list shows it (3001) and leaves the list.
    DesignDetail readDesign(const QString &designId);
    void optionClicked();
    void dropDownClicked();
    void showExplanation();
    void addPanelSet();
    void addItem();
    void editLanguage();
    void hideOptions();

    // Material reactions (a choice by the user or a position set by the code).
    void mainColourChosen(int pos);
    void frameChosen(int pos);
    void sashChosen(int pos);
    void glassTypeChosen(int pos);
    void glassSpecChosen(int pos);
    void secondColourChosen(int pos);
    // Sets a list's position; false (nothing changed) when the list has no such position.
    static bool setPos(QComboBox *box, int pos);
    // The position of an id in a hidden id list: the stored position while it still holds that id.
    static int choosePair(QComboBox *ids, int storedPos, const QString &id);
    static void fill(QComboBox *names, QComboBox *ids, const ListPair &entries);
    QComboBox *spec(int i) const { return specs_[size_t(i)]; }
    QLineEdit *input(int i) const { return inputs_[size_t(i)]; }
    // What txtInput(i) takes: the design item's domain for the width, height and quantity (as the
    // item grid's cells take them), else the box's declared kind.
    std::optional<NumberSpec> inputSpec(int i) const;
    // A panel set taken into the dialog, shown as the last row of mfgWinNum.
    void takePanelSet(const PanelSetEntry &set, const QString &name);

    std::unique_ptr<Ui::frmJobDetail> ui;
    Context ctx_;
    const JobRows &rows_;  // the job's rows (JobWorkspace::itemInputs)
    GridModel winNum_;
    std::vector<PanelSetEntry> panelSets_;  // what mfgWinNum shows, as the boxes read them
    std::array<QComboBox *, 12> specs_{};
    std::array<QLineEdit *, 11> inputs_{};
    std::vector<DesignEntry> designs_;
    DesignDetail detail_;
    QString itemOptionList_ = QStringLiteral("0");
    bool listClosedByButton_ = false;
    std::optional<int> editRow_;  // the item row being edited, none for a new item
    QString specIndex_;
    std::optional<RowWrite> rowWrite_;
    QMenu *mnuLanguage_ = nullptr;
};

}  // namespace qv::items
