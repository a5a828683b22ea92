#include "base/forms/frmLanguage.h"
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include "base/Errors.h"
#include "base/LabelText.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/WheelHook.h"

namespace qv {

frmLanguage::frmLanguage(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLanguage"));
    setWindowTitle(QString());
    auto *frame = new QGroupBox(QStringLiteral("ทะเบียนภาษา"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    Label1_ = new QLabel(QStringLiteral("ภาษาปัจจุบัน :"), frame);
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cboLanguage_ = new QComboBox(frame);
    cboLanguage_->setObjectName(QStringLiteral("cboLanguage"));
    mfgLanguage_ = new GridView(frame);
    mfgLanguage_->setObjectName(QStringLiteral("mfgLanguage"));
    mfgLanguage_->setMinimumSize(640, 320);
    txtLanguage_ = new QLineEdit(this);
    txtLanguage_->setObjectName(QStringLiteral("txtLanguage"));
    txtLanguage_->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: rgb(255, 224, 192); }"));
    OKButton_ = new QPushButton(QStringLiteral("OK"), this);
    OKButton_->setObjectName(QStringLiteral("OKButton"));
    connect(OKButton_, &QPushButton::clicked, this, &frmLanguage::save);

    auto *top = new QHBoxLayout;
    top->addWidget(Label1_, 1);
    top->addWidget(cboLanguage_, 1);
    auto *fv = new QVBoxLayout(frame);
    fv->addLayout(top);
    fv->addWidget(mfgLanguage_);
    auto *v = new QVBoxLayout(this);
    v->addWidget(frame);
    v->addWidget(OKButton_, 0, Qt::AlignRight);

    grid_.setCols(4);
    grid_.setEditable([this](int row, int col) {
        return row >= 1 && col >= 1 && col <= 3 && !grid_.text(1, 0).isEmpty();
    });
    mfgLanguage_->setGrid(&grid_);
    for (int c = 1; c <= 3; ++c)
        mfgLanguage_->setColumnEditor(c, txtLanguage_);
    mfgLanguage_->setEditableRange(1, 3);
    connect(mfgLanguage_, &GridView::cellEdited, this, &frmLanguage::noteEdit);
}

void frmLanguage::load()
{
    const App &app = App::instance();
    const QString db = app.login.DataDbName;
    try {
        allTexts_ = LoadSharedLabelTexts(db, app.login.LanguageCode);
    } catch (const QvError &) {
        allTexts_.clear();
    }
    auto all = [this](int n) { return n <= allTexts_.size() ? allTexts_[n - 1] : QString(); };
    Label1_->setText(all(5) + QStringLiteral(" :"));
    changes_.clear();
    std::vector<LabelRow> rows;
    try {
        rows = LoadLabels(db, app.dialog.LangSection);
    } catch (const QvError &) {
        rows.clear();
    }
    LayoutGrid(grid_, {{QStringLiteral("No"), 0}, {all(2), 3000}, {all(3), 3000}, {all(4), 3000}});
    grid_.setRows(int(rows.size()) + 1);
    for (int i = 0; i < int(rows.size()); ++i) {
        grid_.setText(i + 1, 0, QString::number(rows[i].no));
        for (int c = 0; c < 3; ++c)
            grid_.setText(i + 1, c + 1, rows[i].text[c]);
    }
    ShadeGridRows(grid_, 183, 229, 161);
    mfgLanguage_->applyColumnLook();
    HookMouseWheel(this);
}

void frmLanguage::noteEdit(int row, int col, const QString &before, const QString &after)
{
    if (col >= 1 && col <= 3)
        changes_.recordIfChanged(grid_.text(row, 0), QStringLiteral("lg_%1").arg(col), before, after);
}

void frmLanguage::save()
{
    mfgLanguage_->commitEditor();
    if (OKButton_->property("tag").toString() == QLatin1String("1"))
        return;  // the language-choice mode belongs to the job window's command
    setCursor(Qt::WaitCursor);
    try {
        changes_.save(App::instance().login.DataDbName, QStringLiteral("language"), QStringLiteral("lg_no"));
        unsetCursor();
        ShowError(err::Saved);
    } catch (const QvError &e) {
        unsetCursor();
        ShowError(e.number());
    }
}

}  // namespace qv
