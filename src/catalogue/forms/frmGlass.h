#pragma once
// The glass catalogue: the items of each glass type with their prices per square foot, the
// full-sheet and off-cut stock of an item, and the processing prices per thickness of each
// process. Prices are edited in place and kept by record key and column until the save, so a
// pending edit stays with its item or thickness whatever type or process is shown meanwhile.
#include <QDialog>
#include <memory>
#include <vector>

#include "base/Press.h"
#include "base/Grid.h"
#include "base/GridModel.h"
#include "base/RecordVersion.h"
#include "catalogue/GlassCatalogue.h"
#include "catalogue/GlassTables.h"

namespace Ui {
class frmGlass;
}

namespace qv {
class GridView;
}

namespace qv::catalogue {

class frmGlass : public QDialog {
    Q_OBJECT
public:
    explicit frmGlass(QWidget *parent = nullptr);
    ~frmGlass() override;
    // The job window's command: the window under the caption, shown modally once loaded.
    static int open(QWidget *parent, const QString &caption);
    // Reads the types and processes and shows the first type; false (after its message) when the
    // catalogue cannot be read or holds no glass type.
    bool load();

    GridModel mfgGlass[4];
    ChangeList itemChanges;     // glsprice, by gp_no
    ReadVersions itemVersions;  // the version each item was read at, kept from its first edit
    ChangeList processChanges;  // glsthick, by gt_code
    // The save not known stored: pressed again, it finds its own prices (base/Press.h).
    Press<> press;
    GridView *grid(int index) const;

    void Prog_GlassGroup();
    void Prog_GlassStock(int kind);  // 1 full sheets, 0 off-cuts
    void chooseProcess();
    void save();

private:
    void tabChanged(int index);
    void addGlass();
    void addStock(int kind);
    void addProcess();
    void itemEdited(int row, int col, const QString &before, const QString &after);
    void processEdited(int row, int col, const QString &before, const QString &after);
    QString db() const;

    std::unique_ptr<Ui::frmGlass> ui;
    // An item row's price column (4, 5, 6, 8, 9) as it stands: its pending edit, else as read.
    double itemValue(int row, int col) const;
    // A process row's price as it stands: its pending edit, else as read (0 for none).
    double processValue(int row, const QString &processCode) const;

    std::vector<qint64> itemNos_;  // gp_no of each item row
    std::vector<GlassItem> items_;  // the item rows, as read (index row - 1)
    std::vector<ProcessPriceRow> processes_;  // the process rows, as read (index row - 1)
    QString addMode_ = QStringLiteral("2");
};

}  // namespace qv::catalogue
