#pragma once
// What the shared grid view shows: a grid as the design addresses it (cell texts by row and column
// number, row 0 the fixed header row, hidden columns at width 0) with its look. A text grid
// (GridModel) keeps its cells as texts; a grid over records (the job's item grid) shows a field of
// a record in each cell and keeps no text of its own.
#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>

namespace qv {

class GridLook : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    virtual int rows() const = 0;
    virtual int cols() const = 0;
    virtual QString text(int row, int col) const = 0;  // empty outside the grid
    virtual int colWidth(int col) const = 0;            // twips; 0 hides the column
    virtual Qt::Alignment colAlignment(int col) const = 0;
    // Background of a row or a cell, text colour of a cell; invalid colour = default.
    virtual QColor rowColor(int row) const = 0;
    virtual QColor cellColor(int row, int col) const = 0;
    virtual QColor cellTextColor(int row, int col) const = 0;
    // Header rows (the black fixed rows at the top; as a rule 1).
    virtual int fixedRows() const = 0;
    // The texts of one row, every column.
    QStringList rowTexts(int row) const;

    // What the view's in-cell editor puts in its cell: the text being typed (while its kind reads
    // it), the text committed, or the text before when the edit is refused or cancelled. A text
    // grid keeps it as the cell's text; a grid over records shows it over the record only while
    // the editor is open, and the record answers once the owner took or refused the edit.
    virtual void showEditorText(int row, int col, const QString &text) = 0;
    // The editor left its cell (committed and reported, or cancelled).
    virtual void editorEnded() {}

    // Editable cells (the windows' in-cell editors): a rule set by the window.
    void setEditable(std::function<bool(int row, int col)> rule) { editable_ = std::move(rule); }

    // QAbstractTableModel: the whole grid, header row included, as plain rows.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    std::function<bool(int, int)> editable_;
};

}  // namespace qv
