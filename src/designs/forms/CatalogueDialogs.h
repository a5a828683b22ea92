#pragma once
// The catalogue's dialogs: a new group or work type (frmAddBrand), a new picture of one
// (frmChgImage), and the display order (frmGroupSort). Each saves through designs/CatalogueEntries.
#include <QByteArray>
#include <QDialog>
#include <memory>
#include <optional>
#include "base/GridModel.h"
#include "base/Press.h"
#include "designs/CatalogueEntries.h"

namespace Ui {
class frmAddBrand;
class frmChgImage;
class frmGroupSort;
}

namespace qv {

class frmAddBrand : public QDialog {
    Q_OBJECT
public:
    explicit frmAddBrand(QWidget *parent = nullptr);
    ~frmAddBrand() override;
    // mode "g" (a group) or "d" + group key (a work type of that group).
    void load(const QString &mode);
    void choosePicture();  // picBrand click
    bool save();           // OKButton; closes the window when stored everywhere
    static int open(QWidget *parent, const QString &mode, const QString &caption);

private:
    std::unique_ptr<Ui::frmAddBrand> ui;
    QString mode_;
    QByteArray picture_;
    Press<> press_;  // a press not known stored everywhere yet: the next press finishes it
};

class frmChgImage : public QDialog {
    Q_OBJECT
public:
    explicit frmChgImage(QWidget *parent = nullptr);
    ~frmChgImage() override;
    // kind "L" (group) or "R" (work type) and the entry's key; the entry's version is read in every
    // company the save reaches, but in the window's own company when `shown` gives the version its
    // opener showed the entry at (the job window's catalogue).
    void load(const QString &kind, const QString &key, std::optional<qint64> shown = std::nullopt);
    void choosePicture();  // cmdImgSelect
    bool save();           // OKButton
    // The version a completed save left the entry at in the window's own company (none: not saved).
    std::optional<qint64> versionLeft() const { return versionLeft_; }
    // Opened modally; `shown`, when given, is the version the opener showed the entry at, and gets
    // the version the save left.
    static int open(QWidget *parent, const QString &kind, const QString &key, const QString &caption, qint64 *shown = nullptr);

private:
    std::unique_ptr<Ui::frmChgImage> ui;
    QString kind_, key_;
    designs::CataloguePictureRead read_;  // the entry as read in each company, claimed by the save
    std::optional<qint64> versionLeft_;
    QByteArray picture_;
    Press<> press_;  // a picture not known stored everywhere yet: the next press finishes it
};

class frmGroupSort : public QDialog {
    Q_OBJECT
public:
    explicit frmGroupSort(QWidget *parent = nullptr);
    ~frmGroupSort() override;
    // kind "L" (groups) or "R" + group key (the group's work types).
    void load(const QString &kind);
    GridModel &grid() { return grid_; }
    bool save();  // OKButton
    static int open(QWidget *parent, const QString &kind, const QString &caption);

private:
    std::unique_ptr<Ui::frmGroupSort> ui;
    GridModel grid_;
    QString kind_;
    designs::CatalogueOrderRead read_;  // a save writes only the rows changed since this read
    designs::TypedOrders typed_;        // each order as its cell's kind read it when it was typed
    Press<> press_;                // a save not known stored: the next press finds it; a read again drops it
};

}  // namespace qv
