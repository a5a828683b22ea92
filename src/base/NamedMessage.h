#pragma once
// A refused value's message that says where the value was: message 100 with the box named by its
// caption, a grid cell by its column's caption, a stock count by its material, so a clerk facing
// a window of many boxes knows which one to correct.
//
// The name stands in brackets before the message's own text, the way the formula interpreter
// names the item and line of a failing formula: "(อัตราจ้าง) กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !".
// The message table's texts themselves stay as they are.
//
// A number too big for the column that stores it is refused by the server, whose error names the
// column, not the box: the data access raises it as a ColumnRangeError (message 100) carrying that
// column, and the window that knows which of its boxes feeds which column names the box
// (ShowNamedError with its captions).
#include <utility>
#include <QHash>
#include <QString>
#include "base/Errors.h"
#include "base/GridModel.h"

namespace qv {

// A failure that names what it refers to. `name` is shown to the user (a caption, a material);
// `column` is the database column a refused number was meant for (empty when not known).
class NamedError : public QvError {
public:
    NamedError(int number, const QString &name, const QString &column, const QString &detail);
    const QString &name() const noexcept { return name_; }
    const QString &column() const noexcept { return column_; }

private:
    QString name_;
    QString column_;
};

// The server's "Out of range value for column 'x'" as the data access raises it: message 100 for
// column `column`, no name yet.
NamedError ColumnRangeError(const QString &column, const QString &detail);

// The column named in a server's error text ("... for column 'cb_income' at row 1"); empty when
// none is named.
QString ColumnOfServerText(const QString &serverText);

// A caption as a message names it: without a label's trailing colon and blanks ("อัตราจ้าง :"
// gives "อัตราจ้าง").
QString BoxName(const QString &caption);

// A grid cell as a message names it: the row's own name (its code, in column `nameCol`) and the
// column's caption in the header row ("SL-201 สต๊อก 1.2").
QString CellName(const GridModel &grid, int row, int col, int nameCol);

// Message `number` naming `name` in front of its text (the plain message when `name` is empty).
ErrorText NamedErrorText(int number, const QString &name);
// The message of a failure as ShowError shows it: a NamedError's name in front of its text.
ErrorText NamedErrorText(const QvError &e);
void ShowNamedError(int number, const QString &name);

// The message of a failure: a NamedError names its name, or else, when its column is one of
// `captions` (column -> caption), that caption; every other failure shows its number's message.
// Returns the column of the box named from `captions` (empty when none), so the window can give
// that box the focus.
QString ShowNamedError(const QvError &e, const QHash<QString, QString> &captions = {});

// RunOrShowError (base/Prompt.h) whose failure names what a NamedError names.
template <typename Work>
bool RunOrShowNamedError(Work &&work)
{
    try {
        std::forward<Work>(work)();
    } catch (const QvError &e) {
        ShowNamedError(e);
        return false;
    }
    return true;
}

}  // namespace qv
