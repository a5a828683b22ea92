#include "base/forms/frmCurrency.h"
#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/Rounding.h"
#include "base/SharedState.h"

namespace qv {

namespace {
constexpr int Steps[3] = {0, 10, 100};
}

frmCurrency::frmCurrency(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCurrency"));
    setWindowTitle(QStringLiteral("ปรับข้อมูลผลรวมตัวเลข"));
    auto *frame = new QGroupBox(QStringLiteral("ปรับแสดงผลตัวเลข (เฉพาะราคารวมต่อชุด)"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *fv = new QVBoxLayout(frame);
    const char *captions[3] = {"แสดงผลรวมปกติ", "แสดงผลจำนวนเต็มหลักสิบ", "แสดงผลจำนวนเต็มหลักร้อย"};
    const char *examples[3] = {"ตัวอย่าง 5,678.69 จะแสดงผล 5,678.69", "ตัวอย่าง 5,678.69 จะแสดงผล 5,680.00",
                               "ตัวอย่าง 5,678.69 จะแสดงผล 5,700.00"};
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    for (int i = 0; i < 3; ++i) {
        optCurrency_[i] = new QRadioButton(QString::fromUtf8(captions[i]), frame);
        optCurrency_[i]->setObjectName(QStringLiteral("optCurrency_%1").arg(i));
        group->addButton(optCurrency_[i], i);
        auto *example = new QLabel(QString::fromUtf8(examples[i]), frame);
        example->setObjectName(QStringLiteral("Label1_%1").arg(i));
        example->setStyleSheet(QStringLiteral("color: red;"));
        fv->addWidget(optCurrency_[i]);
        fv->addWidget(example);
        if (i < 2) {
            auto *line = new QFrame(frame);
            line->setObjectName(QStringLiteral("Line%1").arg(i + 1));
            line->setFrameShape(QFrame::HLine);
            fv->addWidget(line);
        }
    }
    OKButton_ = new QPushButton(QStringLiteral("บันทึก"), this);
    OKButton_->setObjectName(QStringLiteral("OKButton"));
    connect(OKButton_, &QPushButton::clicked, this, &frmCurrency::save);
    auto *v = new QVBoxLayout(this);
    v->addWidget(frame);
    v->addWidget(OKButton_, 0, Qt::AlignRight);
}

bool frmCurrency::load()
{
    try {
        const int step = LoadRoundingStep(App::instance().login.DataDbName);
        auto *group = optCurrency_[0]->group();
        group->setExclusive(false);
        for (int i = 0; i < 3; ++i)
            optCurrency_[i]->setChecked(Steps[i] == step);
        group->setExclusive(true);
    } catch (const QvError &e) {
        ShowError(e.number());
        return false;
    }
    return true;
}

int frmCurrency::selectedStep() const
{
    for (int i = 0; i < 3; ++i)
        if (optCurrency_[i]->isChecked())
            return Steps[i];
    return 0;
}

void frmCurrency::save()
{
    try {
        SaveRoundingStep(App::instance().login.DataDbName, selectedStep());
        accept();
        ShowError(err::Saved);
    } catch (const QvError &e) {
        ShowError(e.number());
    }
}

}  // namespace qv
