#pragma once
#include <QByteArray>
#include <QDialog>
#include <memory>

namespace Ui {
class frmImage;
}

namespace qv {

// The design's two installation pictures (horizontal, vertical): shows the stored ones and keeps
// new choices for the design editor's save.
class frmImage : public QDialog {
    Q_OBJECT
public:
    explicit frmImage(QWidget *parent = nullptr);
    ~frmImage() override;
    void load(const QString &designId);
    void choosePicture(int index);  // picImage(index) click
    // A newly chosen picture replaces horizontal / vertical (left alone otherwise).
    static int showForEditing(QWidget *parent, const QString &designId, QByteArray &horizontal, QByteArray &vertical);

private:
    std::unique_ptr<Ui::frmImage> ui;
    QByteArray chosen_[2];
};

}  // namespace qv
