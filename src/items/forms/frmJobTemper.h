#pragma once
// The tempered-glass designer: a tempered design of the work type, a glass type and thickness,
// the sizes A to D, the number of sheets and up to ten drilling or notch positions become one row
// of the job's item grid (items/TemperItem). Reads the catalogue, writes no database.
#include <array>
#include <memory>
#include <optional>
#include "base/NumberKind.h"
#include "base/GridModel.h"
#include "items/forms/SpecialDesigner.h"
#include "items/TemperItem.h"

class QLineEdit;

namespace Ui {
class frmJobTemper;
}
namespace qv::job {
class JobWorkspace;
}

namespace qv::items {

class frmJobTemper : public SpecialDesigner {
    Q_OBJECT
public:
    struct Context {
        QString db;
        QString jobTypeCode;
        QString lengthUnitLabel;
        int lengthMultiplierX = 10;
    };
    frmJobTemper(const Context &context, const JobRows &rows, QWidget *parent = nullptr);
    ~frmJobTemper() override;

    // Fills the lists and chooses the first design and glass type; false (message 380 shown) when
    // the work type has no design or there is no glass type.
    bool load() override;
    // Opened on an item row: lists chosen by the code's ids (a lost id leaves its list unchosen),
    // the sizes and distances in the login's unit, the sheets of the row.
    void loadItem(int editRow, const QString &itemCode, const QString &quantity) override;

    static bool openNew(job::JobWorkspace &ws, const QString &jobTypeCode, const QString &caption,
                        QWidget *parent = nullptr);
    static bool openEdit(job::JobWorkspace &ws, int editRow, const QString &caption, QWidget *parent = nullptr);

private:
    static bool open(job::JobWorkspace &ws, const QString &jobTypeCode, int editRow, const QString &caption,
                     QWidget *parent);
    void designChosen(int index);
    void glassTypeChosen(int index);
    void addPosition();
    void addItem();
    void focusOn(const Refusal &r) override;
    // What size box txtScale(box) takes: the pane's domain for A and B, else its declared kind.
    std::optional<NumberSpec> sizeSpec(int box) const;

    std::unique_ptr<Ui::frmJobTemper> ui;
    Context ctx_;
    const JobRows &rows_;  // the job's rows (JobWorkspace::itemInputs)
    TemperPositions positions_;  // mfgTemper shows them
    std::array<QLineEdit *, 6> txtScale_{};
};

}  // namespace qv::items
