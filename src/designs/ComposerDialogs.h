#pragma once
// The answers of the composer's small dialogs, checked and written into the hand-off values the
// add command reads: the option's effect on another row or its own formula amounts
// (frmTagOption), the height above which a replacement section is used (frmAddHeight), the line
// a piece is inserted at (frmInsertRow), and a new design option (frmAddOption). The windows
// read their boxes, call these, and show the message a refusal names.
#include <QString>
#include <QStringList>
#include <optional>
#include "designs/Composer.h"
#include "designs/EntryPress.h"

namespace qv::designs {

// Which box of a dialog a refusal sends the focus to.
enum class DialogField { None, Target, Length, Quantity, FirstAmount, SecondAmount, Height, Line };
struct DialogRefusal {
    int message = 0;   // 0: accepted; -1 refused without a message
    DialogField field = DialogField::None;
    explicit operator bool() const { return message != 0; }
};

// The option-effect tab: target entry (its first three characters a line number, or empty for
// none), length change ("+" or "-" and an amount) and quantity ("=" and a whole number). A sign
// alone, a rest that is not one number or a target that is no line number is refused with 100
// and nothing changes. A length change other than 0 wins over a quantity; with neither the four
// option tags keep their values.
DialogRefusal ApplyOptionEffect(ComposerHandoff &h, const QString &target, const QString &length, const QString &quantity);
// The formula tab: the two amounts (empty is 0) become the allowance and step tags as plain
// numbers of at most four decimals; an amount that is no number is refused with 100.
DialogRefusal ApplyOptionFormula(ComposerHandoff &h, const QString &first, const QString &second);
// The height: an empty box is ignored (refused with message -1: nothing to show); a height not above the login's
// LengthMultiplier would be stored as 1 or less and read as a code, so it is refused with 124.
DialogRefusal ApplyTallSashHeight(ComposerHandoff &h, const QString &typed, int lengthMultiplier);
// The insert line: digits only, else 13. Its range is the add command's (PlaceTargetRow).
DialogRefusal ApplyInsertLine(ComposerHandoff &h, const QString &typed);

// A new design option: numbered above the largest ever given in any target (the option key list:
// never a number a design's pieces or a stored job names; a full list gives the lowest number
// nothing names; a number a target holds already is reported there), with key "all" or the
// work type's group (the first three characters of jobTypeCode), written into every target.
// Returns the number, 0 when the user cancelled. A ";" or "|" in the description is refused with
// QvError(100) before anything is written. `press` is the window's press (none: one of
// its own): a press again after a save that did not complete finishes this option where it is
// missing, never a second.
int AddDesignOption(const QStringList &targets, const QString &desc, bool allGroups, const QString &jobTypeCode,
                    const catalogue::ReplayOptions &options, GroupPress *press = nullptr);
// The option of this description and key (as AddDesignOption gives it) that a save over `targets`
// stored in some of them only (its origin says so; message 145 told): its number as its key and
// where it stands, for the window to finish it under its number instead of adding it again.
// Nothing for a group of one, or when no such option stands part way.
std::optional<PartWayRecord> DesignOptionPartWay(const QStringList &targets, const QString &desc, bool allGroups,
                                                 const QString &jobTypeCode);

}  // namespace qv::designs
