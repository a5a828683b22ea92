#include "catalogue/forms/frmEditGroup.h"

#include <QApplication>

#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/WheelHook.h"
#include "catalogue/AluEditors.h"
#include "catalogue/CatalogueGroups.h"
#include "catalogue/SameOrigin.h"
#include "catalogue/forms/ReplayEdits.h"
#include "ui_frmEditGroup.h"

namespace qv::catalogue {

frmEditGroup::frmEditGroup(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmEditGroup>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ui->cboSystem->addItem(SystemLabel(QStringLiteral("0")), QStringLiteral("0"));
    ui->cboSystem->addItem(SystemLabel(QStringLiteral("1")), QStringLiteral("1"));
    ui->mfgEditGroup->setGrid(&grid_);
    grid_.setEditable([](int r, int c) { return r >= 1 && (c == 1 || c == 2); });
    ui->mfgEditGroup->setColumnEditor(1, ui->txtInput);
    ui->mfgEditGroup->setColumnEditor(2, ui->cboSystem);
    ui->mfgEditGroup->setEditableRange(1, 1);
    connect(ui->mfgEditGroup, &GridView::cellEdited, this, &frmEditGroup::cellEdited);
    load();
    connect(ui->OKButton, &QPushButton::clicked, this, &frmEditGroup::save);
    // Closed with a save that stopped part way: finished now, or where it stands told; a turn
    // left unanswered learned first (the close refused while it cannot be).
    TellEditsWhenClosed(this, changes_, SharedEdits{SharedCatalogueGroups(), versions_, press_}, [this] { save(); });
    HookMouseWheel(this);
}

void frmEditGroup::load()
{
    RunOrShowError([&] {
        const std::vector<CatalogueGroup> groups = ReadGroups(App::instance().login.DataDbName, QStringLiteral("A"));
        QHash<QString, qint64> read;
        for (const CatalogueGroup &g : groups)
            read.insert(QString::number(g.no), g.version);
        // Every company's copy as it stands now, but those of groups edited on screen: their edits
        // are claimed at the versions first read.
        NoteSharedVersions(versions_, SharedCatalogueGroups(), read, EditedKeys(changes_));
        grid_.clear();
        grid_.setRows(int(groups.size()) + 1);
        LayoutGrid(grid_, {{QStringLiteral("รหัส"), 800, Qt::AlignCenter},
                           {QStringLiteral("ชื่อกลุ่ม/โปรไฟล์"), 4000},
                           {QStringLiteral("ประเภท"), 1490},
                           {QStringLiteral("0-1"), 0}});
        for (int i = 0; i < int(groups.size()); ++i) {
            grid_.setText(i + 1, 0, QString::number(groups[size_t(i)].no));
            grid_.setText(i + 1, 1, groups[size_t(i)].desc);
            grid_.setText(i + 1, 2, SystemLabel(groups[size_t(i)].system));
            grid_.setText(i + 1, 3, groups[size_t(i)].system);
        }
        ui->mfgEditGroup->applyColumnLook();
        ShadeGridRows(grid_, 126, 169, 75);
        loaded_ = true;
    });
}

frmEditGroup::~frmEditGroup()
{
    UnhookMouseWheel(this);
}

void frmEditGroup::cellEdited(int row, int col, const QString &before, const QString &after)
{
    const QString key = grid_.text(row, 0);
    if (key.isEmpty() || before == after)
        return;
    if (col == 1) {
        changes_.record(key, QStringLiteral("ag_desc"), after);
    } else if (col == 2) {
        // Only the two entries set a system type; a typed text keeps the stored code.
        const int i = ui->cboSystem->findText(after);
        if (i < 0)
            return;
        const QString code = ui->cboSystem->itemData(i).toString();
        grid_.setText(row, 3, code);
        changes_.record(key, QStringLiteral("ag_system"), code);
    }
}

void frmEditGroup::save()
{
    ui->mfgEditGroup->commitEditor();
    ReplayOptions options;
    options.withRetry = false;
    // Each company's group of the same identity only, at the version the window read there: a
    // group of another under the number is left alone and named with the saved message.
    const SharedEdits shared{SharedCatalogueGroups(), versions_, press_};
    const ReplayResult result = ReplayEdits(changes_, [](const ChangeList &c) { return GroupNameStatements(c); }, options, shared);
    if (result == ReplayResult::Completed) {
        accept();
        return;
    }
    if (DropEditsToReload(result, changes_, shared))
        load();
}

}  // namespace qv::catalogue
