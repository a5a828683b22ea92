/*
 * Edits the label texts of one section in a grid whose row 0 is the heading and whose column 0
 * holds the label number. Each edited cell passes through noteEdit into changes_, and save writes
 * that list. openLanguageChoice reuses the same window with the grid disabled and a tag on the OK
 * button, which makes save stand aside for the handler connected there.
 */
#include "base/forms/frmLanguage.h"
#include "base/Errors.h"
#include "base/LabelText.h"
#include "base/Login.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/DialogFrame.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "base/forms/WheelHook.h"
#include "ui_frmLanguage.h"

namespace qv {

frmLanguage::frmLanguage(const QString &section, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmLanguage>()), section_(section)
{
    ui->setupUi(this);
    FixDialogFrame(this);
    setWindowTitle(QString());
    connect(ui->OKButton, &QPushButton::clicked, this, &frmLanguage::save);

    grid_.setCols(4);
    // The heading row and the number column are closed to editing. An empty number in row 1 means
    // that no labels were loaded and closes the whole grid.
    grid_.setEditable([this](int row, int col) {
        return row >= 1 && col >= 1 && col <= 3 && !grid_.text(1, 0).isEmpty();
    });
    ui->mfgLanguage->setGrid(&grid_);
    for (int c = 1; c <= 3; ++c)
        ui->mfgLanguage->setColumnEditor(c, ui->txtLanguage);
    ui->mfgLanguage->setEditableRange(1, 3);
    connect(ui->mfgLanguage, &GridView::cellEdited, this, &frmLanguage::noteEdit);
}

frmLanguage::~frmLanguage() = default;

int frmLanguage::open(QWidget *owner, const QString &section, const QString &ownerCaption)
{
    frmLanguage w(section, owner);
    w.load();
    w.setWindowTitle(w.windowTitle() + QStringLiteral(" : : ") + ownerCaption);
    return ShowModal(&w);
}

int frmLanguage::openLanguageChoice(QWidget *parent, const QString &caption)
{
    const App &app = App::instance();
    frmLanguage w(QStringLiteral("lgu"), parent);
    w.load();
    w.setWindowTitle(caption);
    // Both slots run on a click, in the order they were connected: save comes first and returns at
    // this tag, then the handler below stores the choice.
    w.ui->OKButton->setProperty("tag", QStringLiteral("1"));
    QComboBox *choice = w.ui->cboLanguage;
    w.ui->mfgLanguage->setEnabled(false);
    w.ui->Label1->setEnabled(true);
    choice->setEnabled(true);
    // The three label columns of the label table.
    if (choice->count() == 0)
        choice->addItems({QStringLiteral("ภาษาที่ 1"), QStringLiteral("ภาษาที่ 2"), QStringLiteral("ภาษาที่ 3")});
    // Language codes count from 1 and list positions from 0: code 3 selects position 2. An empty
    // or non-numeric code converts to 0 and falls back to the first entry.
    const int current = app.login.LanguageCode.toInt();
    choice->setCurrentIndex(current >= 1 && current <= 3 ? current - 1 : 0);
    // In this mode OK stores the login's language, not label texts; the editor stays open.
    connect(w.ui->OKButton, &QPushButton::clicked, &w, [&app, choice] {
        try {
            SaveLanguageChoice(app.login.UserCode, choice->currentIndex() + 1);
            ShowError(err::Saved);
        } catch (const QvError &e) {
            // Caught here because an exception must not pass out of a slot into Qt's event loop.
            ShowError(e);
        }
    });
    return ShowModal(&w);
}

GridView *frmLanguage::view() const { return ui->mfgLanguage; }
QPushButton *frmLanguage::okButton() const { return ui->OKButton; }

void frmLanguage::load()
{
    const App &app = App::instance();
    const QString db = app.login.DataDbName;
    try {
        allTexts_ = LoadSharedLabelTexts(db, app.login.LanguageCode);
    } catch (const QvError &) {
        allTexts_.clear();
    }
    // Text numbers count from 1, so all(5) is element 4. A number past the end gives an empty
    // text, which lets the grid be built with blank headings after a failed read.
    auto all = [this](int n) { return n <= allTexts_.size() ? allTexts_[n - 1] : QString(); };
    ui->Label1->setText(all(5) + QStringLiteral(" :"));
    // Edits not yet saved refer to the rows about to be replaced, so they are discarded with them.
    changes_.clear();
    std::vector<LabelRow> rows;
    try {
        rows = LoadLabels(db, section_);
    } catch (const QvError &) {
        rows.clear();
    }
    // The number column gets width 0 but is still filled, since noteEdit takes the key of the
    // edited row from it.
    LayoutGrid(grid_, {{QStringLiteral("No"), 0}, {all(2), 3000}, {all(3), 3000}, {all(4), 3000}});
    grid_.setRows(int(rows.size()) + 1);
    for (int i = 0; i < int(rows.size()); ++i) {
        grid_.setText(i + 1, 0, QString::number(rows[i].no));
        for (int c = 0; c < 3; ++c)
            grid_.setText(i + 1, c + 1, rows[i].text[c]);
    }
    ShadeGridRows(grid_, 183, 229, 161);
    ui->mfgLanguage->applyColumnLook();
    HookMouseWheel(this);
}

// An edit in column 2 is recorded against field lg_2 of the label whose number stands in column 0
// of that row.
void frmLanguage::noteEdit(int row, int col, const QString &before, const QString &after)
{
    if (col >= 1 && col <= 3)
        changes_.recordIfChanged(grid_.text(row, 0), QStringLiteral("lg_%1").arg(col), before, after);
}

void frmLanguage::save()
{
    // Must come first: text still open in the cell editor has to reach changes_ through cellEdited
    // before the list is saved.
    ui->mfgLanguage->commitEditor();
    if (ui->OKButton->property("tag").toString() == QLatin1String("1"))
        return;  // the language-choice mode belongs to the job window's command
    setCursor(Qt::WaitCursor);
    try {
        changes_.save(App::instance().login.DataDbName, QStringLiteral("language"), QStringLiteral("lg_no"));
        // The normal cursor returns before the message on both paths, otherwise the wait cursor
        // would stay while the message is open.
        unsetCursor();
        ShowError(err::Saved);
    } catch (const QvError &e) {
        unsetCursor();
        ShowError(e);
    }
}

}  // namespace qv
