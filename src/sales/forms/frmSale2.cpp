#include "sales/forms/frmSale2.h"
#include "base/forms/DialogFrame.h"
#include "base/forms/ShowModal.h"

#include "base/Errors.h"
#include "base/NamedMessage.h"
#include "base/Prompt.h"
#include "base/forms/EntryKeys.h"
#include "base/forms/NumberBox.h"
#include "sales/SaleBill.h"
#include "sales/SaleSearch.h"
#include "base/forms/WaitCursor.h"
#include "ui_frmSale2.h"

namespace qv {

frmSale2::frmSale2(sales::SaleBill &bill, QWidget *parent) : QDialog(parent), ui(new Ui::frmSale2), bill_(bill)
{
    ui->setupUi(this);
    FixDialogFrame(this);
    setProperty("escCloses", true);  // Esc closes it without touching the bill
    ui->mfgSearch->setGrid(&list_);
    ui->cboStock->addItems({QStringLiteral("สต๊อกหลัก"), QStringLiteral("สต๊อกเศษ")});
    // Nothing typed is dropped: each part of the expression and the surcharge are read by their
    // kinds, and what a kind does not take is refused with its message.
    // The pick is a row number and figures joined by its signs: a letter never belongs in it.
    RefuseLetters(ui->txtSelect, QStringLiteral("ระบุจำนวน: ตัวเลขและเครื่องหมาย + - * . เท่านั้น"));
    connect(ui->txtSelect, &QLineEdit::returnPressed, this, [this] { pick(); });
    connect(ui->cboStock, &QComboBox::activated, this, &frmSale2::listStock);
    connect(ui->cmdSaveHelp, &QPushButton::clicked, this, &frmSale2::saveHelp);
}

frmSale2::~frmSale2() = default;

bool frmSale2::load(const QString &companyDb, const sales::PickContext &context, const QString &searchText,
                    const QString &lengthUnitLabel)
{
    db_ = companyDb;
    ctx_ = context;
    ctx_.offcutList = false;
    text_ = searchText;
    unitLabel_ = lengthUnitLabel;
    const bool alu = ctx_.kind == sales::ItemKind::Aluminium;
    ui->txtThick->setEnabled(alu);
    ui->txtThick->setText(ctx_.thicknessText);
    ctx_.unitText = alu ? QStringLiteral(" มิล") : QString();
    if (ctx_.kind == sales::ItemKind::Glass) {
        ui->cboStock->setEnabled(false);
        ui->Label1_0->setEnabled(false);
    }
    const WaitCursor waiting;
    if (!RunOrShowError([&] {
        rows_ = sales::ListSaleItems(db_, ctx_.kind, false, ctx_.specCode, text_, ctx_.kind == sales::ItemKind::Parts);
        sales::LayoutSearchList(list_, rows_, false, unitLabel_);
        ui->mfgSearch->applyColumnLook();
    }))
        return false;
    // Apart from the list: notes that could not be read are never replaced by the empty box.
    notesRead_ = RunOrShowError([&] {
        notesAsRead_ = sales::ReadSaleNotes(db_, QStringLiteral("2"));
        ui->txtHelp->setPlainText(notesAsRead_);
    });
    return true;
}

void frmSale2::listStock(int index)
{
    RunOrShowError([&] {
        ctx_.offcutList = index == 1;
        rows_ = sales::ListSaleItems(db_, ctx_.kind, ctx_.offcutList, ctx_.specCode, text_);
        sales::LayoutSearchList(list_, rows_, ctx_.offcutList, unitLabel_,
                                ctx_.kind == sales::ItemKind::Aluminium ? ctx_.lengthMultiplier : 1);
        ui->mfgSearch->applyColumnLook();
    });
}

bool frmSale2::pick()
{
    if (!RunOrShowNamedError([&] {
        ctx_.thicknessText = ui->txtThick->text();
        ctx_.rate = Fixed::fromDouble(ReadBoxValue(ui->txtRate));
        const sales::ParsedPick p = sales::ParsePick(ui->txtSelect->text(), ctx_, int(rows_.size()));
        const QStringList &row = rows_[size_t(p.row - 1)];
        const sales::PickedRecord record = sales::ReadPickedRecord(db_, ctx_.kind, row, ctx_.specCode);
        sales::AppendBillLine(bill_, sales::PriceLine(p, row, record, ctx_));
        accept();
    })) {
        ui->txtSelect->setFocus();
        return false;
    }
    return true;
}

void frmSale2::saveHelp()
{
    RunOrShowError([&] {
        if (notesRead_) {
            notesAsRead_ = sales::WriteSaleNotes(db_, QStringLiteral("2"), ui->txtHelp->toPlainText(), notesAsRead_);
            ui->txtHelp->setPlainText(notesAsRead_);
            return;
        }
        // The box never got the stored notes: they are kept, what was typed goes after them.
        notesAsRead_ = sales::WriteSaleNotesNotRead(db_, QStringLiteral("2"), ui->txtHelp->toPlainText());
        ui->txtHelp->setPlainText(notesAsRead_);
        notesRead_ = true;
    });
}

int frmSale2::open(QWidget *parent, sales::SaleBill &bill, const QString &companyDb, const sales::PickContext &context,
                   const QString &searchText, const QString &lengthUnitLabel)
{
    frmSale2 search(bill, parent);
    if (!search.load(companyDb, context, searchText, lengthUnitLabel)) return QDialog::Rejected;
    return ShowModal(&search);
}

}  // namespace qv
