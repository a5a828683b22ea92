#pragma once
// Company profiles: one profile shown at a time, chosen by number; a new profile can be added;
// the shown one is saved with its logo and signature pictures.
#include <QByteArray>
#include <QDialog>
#include <memory>
#include <optional>
#include "base/Press.h"

class QComboBox;
class QLabel;

namespace Ui {
class frmShop;
}

namespace qv {

class frmShop : public QDialog {
    Q_OBJECT
public:
    explicit frmShop(QWidget *parent = nullptr);
    ~frmShop() override;
    // The job window's command: the window under the caption, shown modally once loaded.
    static int open(QWidget *parent, const QString &caption);
    // Lists the profiles and shows the first; on a failure shows its message and returns false.
    bool load();

    QString text(int i) const;          // txtShop(i)
    void setText(int i, const QString &t);
    QWidget *field(int i) const { return txtShop_[i]; }
    QComboBox *profiles() const;
    QLabel *logo() const;
    QLabel *sign() const;
    int currentNumber() const { return current_; }
    bool isNewProfile() const { return newNo_ != 0 && newNo_ == current_; }

public slots:
    void chooseProfile(int index);  // cboComNo
    void addProfile();              // cmdAddComp
    void pickLogo();                // picLogo click
    void pickSign();                // picSign click
    void save();                    // OKButton

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPictures(const QByteArray &logo, bool hasLogo, const QByteArray &sign, bool hasSign);
    bool pickPicture(const QString &title, std::optional<QByteArray> &bytes, QLabel *box);

    std::unique_ptr<Ui::frmShop> ui;
    QWidget *txtShop_[7] = {};
    int current_ = 0;
    int newNo_ = 0;
    qint64 version_ = 0;  // the shown profile's version as read: its save claims it
    std::optional<QByteArray> logoBytes_;
    std::optional<QByteArray> signBytes_;
    // A press not known stored learned as the clerk moves on to another profile: told saved, and
    // the window shows the profile he chose instead of closing as after a save.
    void learnMovingOn();
    bool movingOn_ = false;
    // The save's press, kept until its outcome is known; found stored, the window closes as after a
    // save (base/Press.h), but as the clerk moves on.
    Press<> press_;
};

}  // namespace qv
