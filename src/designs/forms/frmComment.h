#pragma once
#include <QByteArray>
#include <QDialog>
#include <memory>
#include "designs/forms/PictureChoice.h"

namespace Ui {
class frmComment;
}

namespace qv {

// The design's description and detail picture. Edit mode (from the design editor) changes the
// text and chooses a new detail picture; view mode "V" (from the item dialog) only shows them.
class frmComment : public QDialog {
    Q_OBJECT
public:
    explicit frmComment(QWidget *parent = nullptr);
    ~frmComment() override;
    // Shows the stored detail picture of the design and the text.
    void load(const QString &designId, const QString &commentText, bool viewOnly);
    QString text() const;
    const designs::ChosenPicture &chosenPicture() const { return chosen_; }
    bool accepted() const { return accepted_; }
    void choosePicture();  // picDetail click

    // The design editor's button: text in and out (changed only by OK); a newly chosen detail
    // picture replaces *bigPicture (left alone otherwise).
    static int showForEditing(QWidget *parent, const QString &designId, QString &commentText, QByteArray &bigPicture);
    // The item dialog's mode "V": reads the design's description and shows it with its detail
    // picture, read-only; nothing comes back.
    static int showForDesign(QWidget *parent, const QString &designId);

private:
    std::unique_ptr<Ui::frmComment> ui;
    designs::ChosenPicture chosen_;
    bool accepted_ = false;
};

}  // namespace qv
