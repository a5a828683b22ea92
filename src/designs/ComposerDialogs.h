#pragma once
// The answers of the composer's small dialogs, checked and written into the hand-off values the
// add command reads: the option's effect on another row or its own formula amounts
// (frmTagOption), the height above which a replacement section is used (frmAddHeight), and a new
// design option (frmAddOption). The windows read each box once, by its kind (the option tab's
// sign-and-figure boxes by ReadOptionEffect), hand these the numbers, and show the message a
// refusal names; the hand-off keeps numbers, never a text to be read again.
#include <QString>
#include <QStringList>
#include <optional>
#include "designs/Composer.h"
#include "designs/EntryPress.h"

namespace qv::designs {

// Which box of a dialog a refusal sends the focus to.
enum class DialogField { None, Target, Length, Quantity, Height };
struct DialogRefusal {
    int message = 0;   // 0: accepted; -1 refused without a message
    DialogField field = DialogField::None;
    QString expects;   // what the refused box takes (its kind), which message 100 names; empty: the plain message
    explicit operator bool() const { return message != 0; }
};

// The option-effect tab as read once: the target line (0 none), the length change's sign ("+" or
// "-") and amount in the login's unit as typed, and the quantity after "=".
struct OptionEffect {
    int targetRow = 0;
    QString sign;
    double length = 0;
    qint64 quantity = 0;
};
// The one reader of the option-effect tab: target entry (its first three characters a line number,
// or empty for none), length change ("+" or "-" and a length of the login's unit) and quantity ("="
// and a whole number). A missing sign, a sign alone, an amount its kind does not take (with what it
// takes) or a target that is no line number is refused with 100.
DialogRefusal ReadOptionEffect(const QString &target, const QString &length, const QString &quantity,
                               int lengthMultiplier, OptionEffect &out);
// The answers into the hand-off: a length change other than 0 wins over a quantity; with neither
// the four option tags keep their values (the target is always taken).
void ApplyOptionEffect(ComposerHandoff &h, const OptionEffect &effect);
// The formula tab: the two amounts as their boxes read them (blank 0), in the login's unit as typed.
void ApplyOptionFormula(ComposerHandoff &h, double first, double second);
// The height as its box read it (none: the box was empty, refused with message -1: nothing to
// show); a height not above the login's LengthMultiplier would be stored as 1 or less and read as a
// code, so it is refused with 124.
DialogRefusal ApplyTallSashHeight(ComposerHandoff &h, std::optional<qint64> typed, int lengthMultiplier);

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
