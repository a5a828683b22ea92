#pragma once
#include <QDate>
#include <QHash>
#include <QDialog>
#include <QStringList>
#include <memory>
#include "base/GridModel.h"
#include "designs/Composer.h"
#include "designs/ComposerChoices.h"
#include "base/Press.h"
#include "designs/DesignGrid.h"

class QComboBox;
class QLineEdit;
class QWheelEvent;

namespace Ui {
class frmJobProfile;
}

namespace qv {

// The design editor: creates a design of a work type (add mode "A") or changes one of its stored
// designs (edit mode "E"). Its composer panel chooses one piece at a time (the
// choice chain of material kind, group, item, section, kind, thickness and option, with the
// reference lists) and adds it through designs/Composer, asking the height, option-effect and
// insert-line dialogs. Opening, copying (Ctrl+O), saving and publishing go through
// designs/DesignStore.
class frmJobProfile : public QDialog {
    Q_OBJECT
public:
    // What the opener hands over.
    struct Args {
        QString mode;         // "A" add, "E" edit
        QString jobTypeCode;  // the work type of the designs
        QString caption;      // the catalogue's label of the work type; empty keeps the window's own
    };
    explicit frmJobProfile(QWidget *parent = nullptr);
    ~frmJobProfile() override;

    // The load for mode and work type: false (after its message) when the window must not open.
    bool load(const Args &args);
    // The job window's opener: message 108 for a work type that is no six-letter key.
    static int open(QWidget *parent, const Args &args);

    GridModel &grid() { return grid_; }
    QString designId() const;
    bool addMode() const { return mode_ != QLatin1String("E"); }

    // Handlers, public for the tests.
    void openDesignAt(int index);           // cboJobName click
    void copyDesign(const QString &id);     // the copy of Ctrl+O, after the picker
    void copyKey();                         // Ctrl+O
    void choosePicture();                   // cmdPicture
    void showComment();                     // cmdComment
    void showImages();                      // picReg click
    bool save();                            // cmdSave; true when stored everywhere
    // The grid's pop-up commands on the row last clicked.
    void editRow(int row);
    void deleteSelectedRow(int row);
    void deleteLastRow(int row);
    void deleteAllRows();
    const designs::RowEditState &rowEdit() const { return rowEdit_; }
    // OKButton: adds the composed piece (or rewrites the row in edit); false when refused.
    bool addPiece();
    designs::ComposerHandoff &handoff() { return handoff_; }
    const designs::ComposerState &composerState() const { return composer_; }
    // The composer's choice handlers (the combos' user choices run them; choices made in code call
    // them explicitly, in the order the chain needs).
    void sectionChosen(int index);       // cboSection(index)
    void optionChosen(bool visibleList); // cboOption(0) (true) or cboOption(1)
    void thickChosen();                  // cboFixThick(0)
    QString materialKindTag() const { return kindTag_; }  // cboSection(0) tag
    QString pieceKindTag() const { return setTag_; }      // cboSection(8) tag

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

public:

private:
    void fillComposerLists();
    void refreshReferenceLists(bool withEditorList = true);
    QComboBox *section(int i) const;
    void chooseSection(int i, int entry);
    void chooseOption(int entry);
    void chooseThick(int entry);
    void closingStep();
    bool materialKindChanged();
    bool setUpAluminium();
    void setUpPart();
    void setUpGlass();
    void setUpGlassProcess();
    void applyKindStates(bool aluminium);
    void positionList();                 // xCallSection3
    void rebuildOptionTargets();         // cboBufferItem
    void reloadOptions();
    void itemChosen();
    bool groupChosen();
    void fillItems(const designs::ChoiceList &items);  // cboSection(1), (4), (5), (9), (10)
    void chooseFirstItems();
    int firstGroupWithItems(const designs::ChoiceList &groups, bool profiles) const;
    void showItemPicture(const QString &column, const QString &table, const QString &keyColumn);
    void objEnable(bool on);             // ObjEnable_L / ObjDisable_L
    void rowsChanged();
    void popUpRowMenu(int row, const QPoint &global);
    void showDragOutline(int pointerY);
    void hookWheel();
    bool wheelTurned(QObject *watched, QWheelEvent *wheel);
    void reserveCaptionWidths();
    void clearDesignState();
    void showNextDesignNo();
    // The work type's designs as stored now, in the name list and the id and code lists beside it;
    // none picked.
    void listDesigns();
    // The open design is gone: the window turns to a new design holding the work on screen.
    void becomeNewDesign();
    void pricingLostFocus(QLineEdit *box);

    std::unique_ptr<Ui::frmJobProfile> ui;
    GridModel grid_;
    designs::DesignLists lists_;
    QString mode_;
    QString jobType_;
    QString comment_;            // the design's description, as frmComment last changed it
    QString origin_;             // where the open design was first made (designs::DesignOrigin)
    int nextDesignNo_ = 0;
    QByteArray designPicture_;   // DesignPicturePath's bytes
    QByteArray openedImage_;     // the open design's picture as read
    QByteArray noticePicture_;   // NoticePicturePath's bytes
    QByteArray bigPicture_, horPicture_, verPicture_;
    QString designPictureName_;
    QDate loadDate_;
    bool opened_ = false;        // edit mode: a design is open
    qint64 openedVersion_ = 0;   // edit mode: the version the open design was read at or last saved
    QHash<QString, qint64> openedVersions_;  // and in each company a save reaches, read at the opening
    // The press of the design on screen: a new design's save stopped part way (its id and token,
    // finished by the next save), and what this window's saves stored and at which version.
    Press<> press_;
    // An edit of a stored design whose last save stopped part way (its id and code): as the window
    // is left, the designer is asked to finish it where it is missing, or told where it stands.
    QString partWayId_, partWayCode_;
    designs::RowEditState rowEdit_;
    int dragRow_ = 0;
    designs::ComposerHandoff handoff_;
    designs::ComposerState composer_;
    QString kindTag_ = QStringLiteral("A");
    QString setTag_ = QStringLiteral("F");
    QLineEdit *lastCut_ = nullptr;       // the rule box highlighted last
    void resetComposerEntry();
};

}  // namespace qv
