#pragma once
// Adds one row to the glass tables: a glass item of a type (mode "2") or a full-sheet ("1") or
// off-cut ("0") stock row of an item. The catalogue window sets the mode and the ids first.
#include <QDialog>
#include <memory>
#include "base/Press.h"

namespace Ui {
class frmGlassAdd;
}

namespace qv::catalogue {

class frmGlassAdd : public QDialog {
    Q_OBJECT
public:
    explicit frmGlassAdd(QWidget *parent = nullptr);
    ~frmGlassAdd() override;
    // mode "2": the item's type; modes "1"/"0": the type, item number, thickness code and name.
    void setUp(const QString &mode, const QString &typeId, const QString &itemNo, const QString &thicknessCode,
               const QString &itemName);
    // Fills the thickness list (item mode); false (after its message) when it cannot be read.
    bool load();
    // Set up as setUp says, titled, shown once loaded.
    static int open(QWidget *parent, const QString &caption, const QString &mode, const QString &typeId,
                    const QString &itemNo = QString(), const QString &thicknessCode = QString(),
                    const QString &itemName = QString());
    const QString &mode() const { return mode_; }

private:
    void save();
    std::unique_ptr<Ui::frmGlassAdd> ui;
    QString mode_ = QStringLiteral("2");
    QString typeId_, itemNo_, thicknessCode_, itemName_;
    // The press that stores, kept until its outcome is known; found stored, the dialog closes as after a save
    // (base/Press.h).
    Press<> press_;
};

}  // namespace qv::catalogue
