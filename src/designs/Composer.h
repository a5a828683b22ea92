#pragma once
// The piece composer's add command: the entry checks, the target row of mfgProduce (appended,
// inserted or the row in edit) and the columns each material kind writes. Works on the grid model
// and plain values read from the window, never on a widget; the window shows the message and puts
// the focus where the refusal names.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace qv {
class GridModel;
}

namespace qv::designs {

// Material kinds by their list position in cboSection(0).
enum class PieceKind : int { Aluminium = 0, Part = 1, Glass = 2, GlassProcess = 3 };

// Values the dialogs hand back to the add command, as their boxes read them, and the window's edit
// state. The command's closing steps return them to these defaults. Lengths are in the login's
// unit, as typed.
struct ComposerHandoff {
    std::optional<qint64> tallSashHeight;  // OKButton tag: typed height, 1 when an option decides, none
    std::optional<int> insertLine;  // chkInsert tag: the line typed in frmInsertRow, none
    int optionTargetRow = 0;        // cboBuffItem tag: 0 none
    QString optionSign = "0";       // Label1(18) tag: "+", "-", "=" or "0"
    double optionLength = 0;        // cboOption(0) tag: the length change after its sign
    qint64 optionQty = 0;           // Label1(16) tag
    double optionAllowance = 0;     // txtCut(0) tag
    double optionStep = 0;          // txtCut(1) tag
    QString optionLabelTag = "H";   // Label1(17) tag: "H" no option chosen, "F" an option chosen
    int editRow = 0;                // mnuEditRow tag
};

// What the window's controls hold when the add command is pressed.
struct ComposerEntry {
    QString designCode;           // txtCode
    PieceKind kind = PieceKind::Aluminium;
    QString kindWord;             // cboSection(0) text
    QString kindTag;              // cboSection(0) tag: "A", "P", "J"
    QString itemText;             // cboSection(1) text
    QString materialKey;          // cboSection(4) text
    QString materialNo;           // cboSection(5) text
    QString cutAngleText;         // cboSection(2)
    int positionIndex = -1;       // cboSection(3) list position
    QString positionText;         // cboSection(3) text
    QString setName;              // cboSection(8) text
    QString setTag;               // cboSection(8) tag: "F", "W", "N"
    int replacementIndex = 0;     // cboSection(9) list position
    QString replacementCode = "xxxxx";  // cboSection(10) text
    QString distanceRef;          // cboItemCutGlass(0) text
    QString heightRef;            // cboItemCutGlass(1) text
    QString quantityRef;          // cboQuatity text
    int quantityIndex = 6;        // cboQuatity list position
    int optionIndex = 0;          // cboOption(0) list position
    int optionCount = 1;          // entries of cboOption(0), the last one adds an option
    QString optionName, optionCode;  // cboOption(0), cboOption(1) texts
    int thickIndex = -1;          // cboFixThick(0) list position
    QString thickName, thickCode; // cboFixThick(0), cboFixThick(1) texts
    QString desc;                 // txtDesc
    QString cut[4];               // txtCut(0..3)
    QString glsExtend;            // txtGlsExtend
    QString winCalc;              // txtWinCalc
    bool insert = false;          // chkInsert ticked

    bool optionChosen() const { return optionIndex > 0 && optionIndex < optionCount - 1; }
};

// The control a refused entry sends the focus to.
enum class ComposerFocus {
    None, Code, DistanceRef, HeightRef, Option, Cut0, Cut1, Cut2, Cut3, GlsExtend, WinCalc, QuantityRef,
    Desc, OkButton
};
struct ComposerRefusal {
    int message = 0;             // 0: the entry passes
    ComposerFocus focus = ComposerFocus::None;
    bool selectAll = false;
    explicit operator bool() const { return message != 0; }
};

// The entry checks in the order the command makes them; the first refusal wins.
ComposerRefusal CheckComposerEntry(const ComposerEntry &e);

// The code of a reference entry: its first three characters, as a whole number when they read
// as one ("003- ..." gives "3"), otherwise as they are ("01B"). An empty text keeps `previous`.
QString ReferenceCode(const QString &entryText, const QString &previous);
// The words of a reference entry: its text from the sixth character on.
QString ReferenceWords(const QString &entryText);

// The working values of the composer that outlive a press (the reference codes start empty).
struct ComposerState {
    QString distanceCode, heightCode, quantityCode;
    QList<int> changedRows{0};   // ChangedRowList of the design save
    QStringList optionTargets;   // cboBuffItem entries
};

// The result of an add: the row written and the entry the reference lists take (empty for glass
// and glass-process rows).
struct ComposerAdded {
    int row = 0;
    QString referenceEntry;
};

// Places the target row: an insert at line P (rows P.. move one down, LineSeq follows), the row in
// edit, the blank first row of an empty grid, or a new last row. Throws QvError(13) for an insert
// line outside 1 to the new last row (nothing moved), QvError(100) for an insert into an empty grid.
int PlaceTargetRow(GridModel &grid, int editRow, std::optional<int> insertLine, bool insert);

// Writes the piece into the grid after the checks and the dialogs: placement, common columns, the
// kind's columns, the option effect on another row. Throws QvError(100) (nothing written) for an
// entry the checks refuse, QvError(124) for a replacement section without a height.
ComposerAdded AddComposedPiece(GridModel &grid, const ComposerEntry &e, const ComposerHandoff &h,
                               ComposerState &state);

// The reference list entry of a grid row: "nnn- ( name[/description] )".
QString RowReferenceEntry(const GridModel &grid, int row);

}  // namespace qv::designs
