#pragma once
#include <QDialog>
#include <QPixmap>
#include <memory>
#include "job/RowCommands.h"

namespace Ui {
class frmHandOver;
}

namespace qv {

// The work hand-over sheet of one item: reference, item and material texts, things handed over
// and a picture of the finished work. Nothing on it is printed or stored.
class frmHandOver : public QDialog {
    Q_OBJECT
public:
    explicit frmHandOver(QWidget *parent = nullptr);
    ~frmHandOver() override;
    void setTexts(const QString &reference, const QString &item, const QString &material);
    // The item pop-up's opener: the sheet of one item's texts, shown until it is closed.
    static int open(QWidget *parent, const job::HandOverTexts &texts);
    // What the picture area shows (pictures are drawn over one another).
    const QPixmap &canvas() const { return canvas_; }

public slots:
    void picItem_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::frmHandOver> ui;
    QPixmap canvas_;
};

}  // namespace qv
