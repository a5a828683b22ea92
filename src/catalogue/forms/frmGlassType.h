#pragma once
// Lists the glass and sheet-material types and adds new ones: names are added to the list as
// often as wanted and stored with one save.
#include <QDialog>
#include <memory>
#include "base/Press.h"

#include "base/GridModel.h"

namespace Ui {
class frmGlassType;
}

namespace qv::catalogue {

class frmGlassType : public QDialog {
    Q_OBJECT
public:
    explicit frmGlassType(QWidget *parent = nullptr);
    ~frmGlassType() override;
    // The job window's command: the window under the caption, shown modally once loaded.
    static int open(QWidget *parent, const QString &caption);
    // Reads the types; false (after its message) when they cannot be read.
    bool load();
    void cmdAdd_Click();
    void cmdSave_Click();

    GridModel mfgGlassType;

private:
    void shade();
    std::unique_ptr<Ui::frmGlassType> ui;
    int storedRows_ = 0;     // grid rows already in the table
    qint64 lastTypeId_ = 0;  // the id given last
    // The press that stores a row, kept until its outcome is known; found stored, the row shows
    // the type stored, as it was pressed (base/Press.h).
    struct PressedType {
        int row = 0;
        QString desc;
    };
    void showStored(const StoredRecord &stored, const PressedType &pressed);
    Press<PressedType> press_{[this](const StoredRecord &s, const PressedType &p) { showStored(s, p); }};
};

}  // namespace qv::catalogue
