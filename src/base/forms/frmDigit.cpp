/*
 * Lets the user compose document-number formats and stores them in two stages. loadForm parses the
 * stored rows into the boxes, cmdPreview_Click turns the boxes into preview_, and OKButton_Click
 * saves that preview_ with read_ as the state it started from. A change to a format therefore
 * reaches the database only through a new preview. previewDone_ guards this order, and loadForm
 * must come first because the preview also takes its calendar from read_.rows.
 */
#include "base/forms/frmDigit.h"
#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/RecordVersion.h"
#include "base/SharedState.h"
#include "base/forms/ControlArray.h"
#include "base/forms/DialogFrame.h"
#include "ui_frmDigit.h"
#include "base/Press.h"

namespace qv {

namespace {

// A text missing from the list selects the first entry, so the box never ends up without a
// selection while it has items.
void selectText(QComboBox *box, const QString &text)
{
    const int i = box->findText(text);
    box->setCurrentIndex(i < 0 ? 0 : i);
}

}  // namespace

frmDigit::frmDigit(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmDigit>())
{
    ui->setupUi(this);
    // A press of these rows whose outcome was not known is learned before the window lets them go.
    HoldPress(this, press_);
    FixDialogFrame(this);
    today_ = QDate::currentDate();
    companyDb_ = App::instance().login.DataDbName;

    GatherControls(this, QStringLiteral("chkText"), chkText_);
    GatherControls(this, QStringLiteral("txtText"), txtText_);
    // The first DocumentKinds entries are the prefix separators, one per kind; entry 6 is the
    // month separator and entry 7 the year separator. The ticks in chkText_ are 0 prefix, 1 year,
    // 2 counter and 3 month.
    GatherControls(this, QStringLiteral("cboText"), cboText_);
    GatherControls(this, QStringLiteral("cboDigit"), cboDigit_);
    GatherControls(this, QStringLiteral("lblPreview"), lblPreview_);
    for (int i = 0; i < 4; ++i)
        connect(chkText_[i], &QCheckBox::toggled, this, [this, i] { chkText_Click(i); });
    connect(ui->cmdPreview, &QPushButton::clicked, this, &frmDigit::cmdPreview_Click);
    connect(ui->OKButton, &QPushButton::clicked, this, &frmDigit::OKButton_Click);
}

frmDigit::~frmDigit() = default;

bool frmDigit::loadForm()
{
    for (QComboBox *box : cboText_) {
        box->clear();
        box->addItems(DocumentSeparators());
        box->setCurrentIndex(0);
        box->setEnabled(false);
    }
    cboDigit_[0]->clear();
    cboDigit_[0]->addItems({QStringLiteral("ปี 2 หลัก"), QStringLiteral("ปี 4 หลัก")});
    cboDigit_[1]->clear();
    // The item index plus 2 is the counter width: a stored width of 5 selects index 3, and
    // currentChoices adds the 2 back to return 5.
    for (int w = 2; w <= 6; ++w)
        cboDigit_[1]->addItem(QStringLiteral("%1 หลัก").arg(w));
    // Clearing a tick that is already clear emits no toggled signal, so the disabled state is set
    // here directly and does not depend on chkText_Click.
    for (QComboBox *box : cboDigit_) {
        box->setCurrentIndex(0);
        box->setEnabled(false);
    }

    // Read again (after message 140) the boxes show the formats stored now, not ticks of before.
    for (QCheckBox *box : chkText_)
        box->setChecked(false);
    return RunOrShowError([&] {
        read_ = ReadDigitFormats(companyDb_);
        // Reached only after a successful read; if the read throws, the earlier rows and the held
        // press both stay.
        press_.drop();
        const std::vector<RunningRow> &rows = read_.rows;
        // Rows belong to document kinds by position, and rows beyond DocumentKinds are ignored.
        for (size_t i = 0; i < rows.size() && i < size_t(DocumentKinds); ++i) {
            const DigitRowView v = ParseRunningRow(rows[i]);
            if (v.hasPrefix)
                chkText_[0]->setChecked(true);
            txtText_[i]->setEnabled(true);
            cboText_[i]->setEnabled(true);
            txtText_[i]->setText(v.prefixText);
            selectText(cboText_[i], v.prefixSep);
            // The year, counter and month controls are shared by all kinds, so each row that has
            // the part overwrites them and the last such row decides what is shown.
            if (v.hasYear) {
                chkText_[1]->setChecked(true);
                cboDigit_[0]->setEnabled(true);
                cboText_[7]->setEnabled(true);
                cboDigit_[0]->setCurrentIndex(v.yearDigits == 4 ? 1 : 0);
                selectText(cboText_[7], v.yearSep);
            }
            if (v.hasCounter) {
                chkText_[2]->setChecked(true);
                cboDigit_[1]->setEnabled(true);
                cboDigit_[1]->setCurrentIndex(v.counterWidth - 2);
            }
            if (v.hasMonth) {
                chkText_[3]->setChecked(true);
                cboText_[6]->setEnabled(true);
                selectText(cboText_[6], v.monthSep);
            }
        }
    });
}

void frmDigit::showModal(QWidget *parent, const QString &caption)
{
    frmDigit w(parent);
    w.setWindowTitle(caption);
    if (!w.loadForm())
        return;
    w.exec();
}

// Only the enabled state follows the tick. The contents stay, so unticking and ticking again
// brings back the same text and separator.
void frmDigit::chkText_Click(int index)
{
    const bool on = chkText_[index]->isChecked();
    switch (index) {
    case 0:
        for (int k = 0; k < DocumentKinds; ++k) {
            txtText_[k]->setEnabled(on);
            cboText_[k]->setEnabled(on);
        }
        break;
    case 1:
        cboDigit_[0]->setEnabled(on);
        cboText_[7]->setEnabled(on);
        break;
    case 2:
        cboDigit_[1]->setEnabled(on);
        break;
    case 3:
        cboText_[6]->setEnabled(on);
        break;
    }
}

// Collects the values of disabled boxes too; the four use flags tell BuildDigitPreview which parts
// are ticked.
DigitChoices frmDigit::currentChoices() const
{
    DigitChoices c;
    c.usePrefix = chkText_[0]->isChecked();
    for (int k = 0; k < DocumentKinds; ++k) {
        c.prefix[k] = txtText_[k]->text();
        c.prefixSep[k] = cboText_[k]->currentText();
    }
    c.useMonth = chkText_[3]->isChecked();
    c.monthSep = cboText_[6]->currentText();
    c.useYear = chkText_[1]->isChecked();
    c.yearDigits = cboDigit_[0]->currentIndex() == 1 ? 4 : 2;
    c.yearSep = cboText_[7]->currentText();
    c.useCounter = chkText_[2]->isChecked();
    c.counterWidth = cboDigit_[1]->currentIndex() + 2;
    return c;
}

void frmDigit::cmdPreview_Click()
{
    previewDone_ = true;
    // The sample is the number the series will give, in the calendar its years are written in,
    // whichever calendar this desk shows: a save from any desk never sends a series' year back.
    preview_ = BuildDigitPreview(currentChoices(), today_, SeriesCalendarBuddhist(read_.rows, today_));
    for (int k = 0; k < DocumentKinds; ++k)
        lblPreview_[k]->setText(preview_.previewText[k]);
}

void frmDigit::OKButton_Click()
{
    // Without a preview since the window opened, or since a reload the user accepted, there is
    // nothing built to save, so the window stays open with message 128.
    if (!previewDone_) {
        ShowError(128);
        return;
    }
    std::array<bool, DocumentKinds> hasPrefix{};
    for (int k = 0; k < DocumentKinds; ++k)
        hasPrefix[k] = !txtText_[k]->text().isEmpty();
    try {
        press_.run(companyDb_, [&](PressRows &c) {
            return SaveDigitFormats(companyDb_, preview_, hasPrefix, read_, App::instance().login.UserCode, c);
        });
    } catch (const QvError &e) {
        // A format saved at another desk since: nothing stored; the formats read again when asked,
        // to be previewed anew before a save.
        if (ShowErrorOfferingReload(e)) {
            // Cleared before loadForm, so that even when the new read fails, OK refuses the
            // preview built from the old rows.
            previewDone_ = false;
            for (QLabel *label : lblPreview_)
                label->clear();
            loadForm();
        }
        return;
    }
    // Accepting hides the window first, so the saved message appears after it has gone.
    accept();
    ShowError(err::Saved);
}

}  // namespace qv
