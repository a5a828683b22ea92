#pragma once
// The glass-processing designer: a shape with its sizes, a glass type and item, and the processes
// done on the piece (a count of points, the edges, or the whole piece) become one "etcgpj" row of
// the job's item grid (items/GlassProcessItem). Reads the catalogue, writes no database.
#include <array>
#include <memory>
#include <vector>
#include "base/GridModel.h"
#include "items/forms/SpecialDesigner.h"
#include "engine/ItemDomain.h"
#include "items/GlassProcessItem.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace Ui {
class frmJobGlsProcess;
}
namespace qv::job {
class JobWorkspace;
}

namespace qv::items {

class frmJobGlsProcess : public SpecialDesigner {
    Q_OBJECT
public:
    frmJobGlsProcess(const QString &db, const QString &programDir, const QString &jobTypeCode, const JobRows &rows,
                     QWidget *parent = nullptr);
    ~frmJobGlsProcess() override;

    // Fills the lists and chooses their first entries; false (its message shown) on a failure.
    bool load() override;
    // Opened on an item row: lists chosen by the code's ids (a lost id leaves its list unchosen),
    // the sizes, the process lines and the number of pieces of the row.
    void loadItem(int editRow, const QString &itemCode, const QString &quantity) override;
    const std::vector<int> &usedSizeBoxes() const { return usedBoxes_; }

    static bool openNew(job::JobWorkspace &ws, const QString &jobTypeCode, const QString &caption,
                        QWidget *parent = nullptr);
    static bool openEdit(job::JobWorkspace &ws, int editRow, const QString &caption, QWidget *parent = nullptr);

private:
    static bool open(job::JobWorkspace &ws, const QString &jobTypeCode, int editRow, const QString &caption,
                     QWidget *parent);
    void shapeChosen(int index);
    void glassTypeChosen(int index);
    void processChosen(int index);
    void edgeClicked(int box);
    void addProcess();
    void addItem();
    void focusOn(const Refusal &r) override;
    // A size kept in centimetres as its box shows it in the login's unit.
    static QString shownSize(double centimetres);
    // The six size boxes read in centimetres ("" for a blank box); throws the box's message.
    // The size boxes as their domains read them; throws the refused box's message.
    PaneSizes readSizes() const;
    // What size box `box` takes for the chosen shape, in the login's unit.
    engine::ItemDomain sizeDomain(int box) const;

    std::unique_ptr<Ui::frmJobGlsProcess> ui;
    QString db_;
    QString programDir_;
    QString jobTypeCode_;
    const JobRows &rows_;  // the job's rows (JobWorkspace::itemInputs)
    GridModel mfgProcessType_;
    std::vector<GlassShape> shapes_;
    std::vector<int> usedBoxes_;
    std::array<QLineEdit *, 6> txtSize_{};
    std::array<QLabel *, 6> nameLabels_{};
    std::array<QLabel *, 6> unitLabels_{};
    std::array<QCheckBox *, 5> chkJGlass_{};
};

}  // namespace qv::items
