#pragma once
#include <QDialog>
#include <memory>
#include "accounts/PayTerm.h"
#include "base/GridModel.h"
#include "base/NumberKind.h"
#include "base/Press.h"

namespace Ui {
class frmPayTerm;
}
class QTreeWidgetItem;

namespace qv {

// The progress-payment schedules of the company's projects: the projects by status in a tree,
// the chosen project's customer and details, its status, number of terms and tax and retention
// boxes, and the term schedule built from them and saved for the project.
class frmPayTerm : public QDialog {
    Q_OBJECT
public:
    explicit frmPayTerm(QWidget *parent = nullptr);
    ~frmPayTerm() override;
    // The job window's command: the window under the caption, shown modally once loaded.
    static int open(QWidget *parent, const QString &caption);

    // Lays out the grid, fills the status list and the tree; false (after its message) when the
    // company database cannot be read.
    bool load();
    void Head_PayTerm();
    // Loads the project a tree node carries (nothing for the company and group nodes).
    void chooseNode(QTreeWidgetItem *node);
    void createSchedule();   // cmdCreate
    void save();             // cmdSave

    GridModel &schedule() { return grid_; }
    accounts::TermRates rates() const;
    // What a term's amount cell takes: money, no more than the budget.
    NumberSpec amountSpec() const;

private:
    // The tree of projects read again (the company's node highlighted); QvError when it cannot be.
    void readTree();
    // No project shown: its details, boxes and schedule empty, as before any was chosen.
    void clearProject();
    // After a project was found gone: the tree read again (the project shown cleared first when
    // `clearShown`) and the project shown highlighted; false when the tree could not be read (shown).
    bool readTreeAgain(bool clearShown);
    // The node of the project shown highlighted, alone (the company's node when none is shown).
    void highlightShown();
    void cellSelected(int row, int col);
    void cellEdited(int row, int col, const QString &before, const QString &after);

    std::unique_ptr<Ui::frmPayTerm> ui;
    GridModel grid_;
    // The terms the grid shows, as the save writes them: what each column read once.
    accounts::TermLines lines_;
    // Each term's amount as the schedule last worked it out, in satang: a typed amount that is
    // already the term's leaves its percent alone.
    std::vector<std::optional<int64_t>> amounts_;
    // The chosen project's budget the terms are worked out from; empty for a project waiting for
    // a price run, whose label shows a word instead.
    // The project's budget as read: the schedule shares it out, and a typed amount claims no more.
    accounts::TermBudget budget_;
    QString projectName_;  // the shown project's name as read, as a save finding it gone names it
    // The node the highlight last moved to, read then: the click that moved it reads nothing more.
    QTreeWidgetItem *movedTo_ = nullptr;
    // The company's VAT rate (cp_tax of profile 1), read at load: the rate of the VAT box.
    int vatRate_ = 7;
    // The press that stores, kept until its outcome is known; found stored, the schedule on screen
    // is the project's at the version its save left (base/Press.h).
    Press<> press_{[this](const StoredRecord &s, std::monostate) { readVersion_ = s.version; }};
    qint64 readVersion_ = 0;  // the shown project's schedule, as read (base/RecordVersion.h)
};

}  // namespace qv
