/*
 * Answers Qt's item model calls from the grid's own virtual functions, so a subclass supplies
 * texts, sizes and colours and a view reads them through data() and flags(). It also holds one
 * open editor's cell and text, which a subclass can show through editorTextAt. showEditorText
 * records them, and editorEnded or forgetEditorText drops them.
 */
#include "base/GridLook.h"

namespace qv {

QStringList GridLook::rowTexts(int row) const
{
    QStringList texts;
    for (int c = 0; c < cols(); ++c)
        texts << text(row, c);
    return texts;
}

void GridLook::showEditorText(int row, int col, const QString &text)
{
    // Only one cell is remembered, so an editor moving from (2,1) to (3,1) first ends (2,1), which
    // is then read again without the typed text.
    if (editRow_ >= 0 && (editRow_ != row || editCol_ != col))
        editorEnded();
    editRow_ = row;
    editCol_ = col;
    editText_ = text;
    editorCellChanged(row, col);
}

void GridLook::editorEnded()
{
    if (editRow_ < 0)
        return;
    const int row = editRow_, col = editCol_;
    // Forgotten before the notice, because a view may read the cell again during the emit; row and
    // col were copied since this resets them to -1.
    forgetEditorText();
    editorCellChanged(row, col);
}

void GridLook::forgetEditorText()
{
    editRow_ = editCol_ = -1;
    editText_.clear();
}

void GridLook::editorCellChanged(int row, int col)
{
    if (row >= 0 && row < rows() && col >= 0 && col < cols())
        emit dataChanged(index(row, col), index(row, col));
}

int GridLook::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : rows(); }

int GridLook::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : cols(); }

QVariant GridLook::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int r = index.row(), c = index.column();
    const bool header = r < fixedRows();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text(r, c);
    case Qt::TextAlignmentRole:
        return header ? QVariant(Qt::AlignCenter) : QVariant(colAlignment(c));
    case Qt::BackgroundRole: {
        if (header)
            return QColor(Qt::black);
        // A valid cell colour wins over the row's; with neither, the empty QVariant leaves the
        // background to the view.
        const QColor cc = cellColor(r, c);
        if (cc.isValid())
            return cc;
        const QColor rc = rowColor(r);
        return rc.isValid() ? QVariant(rc) : QVariant();
    }
    case Qt::ForegroundRole: {
        if (header)
            return QColor(Qt::white);
        const QColor tc = cellTextColor(r, c);
        return tc.isValid() ? QVariant(tc) : QVariant();
    }
    default:
        return {};
    }
}

Qt::ItemFlags GridLook::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // With no rule set nothing is editable, and header rows are refused before the rule is asked.
    if (index.row() >= fixedRows() && editable_ && editable_(index.row(), index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

}  // namespace qv
