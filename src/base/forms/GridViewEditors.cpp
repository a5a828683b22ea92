// The grid's editors: which column takes which editor, its text, and the edit's start, end and refusal.
#include "base/forms/GridView.h"
#include "base/forms/NumberBox.h"
#include "base/forms/HeaderFit.h"
#include <algorithm>
#include <QTimer>
#include <QApplication>
#include <QCalendarWidget>
#include <QToolButton>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyleHints>
#include <QPainter>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <QStyledItemDelegate>
#include "base/Errors.h"
#include "base/KeyHelpers.h"
#include "base/NamedMessage.h"
#include "base/NumberKind.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/ThaiCalendar.h"


namespace qv {

void GridView::setEditableRange(int firstCol, int lastCol)
{
    firstEditCol_ = firstCol;
    lastEditCol_ = lastCol;
}

bool GridView::attach(int col, QWidget *w, const QString &allowed)
{
    bool known = false;
    for (const auto &[c, spec] : editors_)
        known = known || spec.widget == w;
    editors_[col] = {w, allowed};
    // An editor says what it takes as every box does: the kind of the column it edits (declared
    // again each time it opens on a cell), text for a column of text.
    if (DeclaredKind(w).isEmpty() && (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)))
        DeclareKind(w, QStringLiteral("text"));
    if (known)
        return false;
    w->setParent(viewport());
    w->hide();
    w->installEventFilter(this);
    return true;
}

int GridView::editorNeed(int col) const
{
    const auto it = editors_.find(col);
    if (it == editors_.end() || !it->second.widget) return 0;
    QWidget *w = it->second.widget;
    if (!qobject_cast<QDateEdit *>(w) && !qobject_cast<QComboBox *>(w)) return 0;
    return w->sizeHint().width() + (showGrid() ? 1 : 0);
}

void GridView::setColumnEditor(int col, QLineEdit *editor, const QString &allowed)
{
    if (!attach(col, editor, allowed))
        return;
    editor->setFrame(false);
    connect(editor, &QLineEdit::textChanged, this, [this, editor] {
        if (editing_ && editor_ == editor)
            mirror();
    });
}

void GridView::setNumberColumn(int col, QLineEdit *editor, const QString &kind)
{
    setColumnEditor(col, editor);
    editors_[col].kind = kind;
    DeclareKind(editor, kind);
}

QString GridView::columnKind(int col) const
{
    const auto it = editors_.find(col);
    return it == editors_.end() ? QString() : it->second.kind;
}

QList<int> GridView::editorColumns() const
{
    QList<int> cols;
    for (const auto &[c, spec] : editors_)
        if (spec.widget) cols << c;
    return cols;
}

QWidget *GridView::columnEditor(int col) const
{
    const auto it = editors_.find(col);
    return it == editors_.end() ? nullptr : it->second.widget;
}

bool GridView::undeclaredNumberColumn(int col) const
{
    const auto it = editors_.find(col);
    if (it == editors_.end() || !qobject_cast<QLineEdit *>(it->second.widget) || !it->second.kind.isEmpty())
        return false;
    const QString &keys = it->second.allowed;
    return std::any_of(keys.begin(), keys.end(), [](QChar c) { return c.isDigit(); });
}

bool GridView::numberColumn(int col) const
{
    if (undeclaredNumberColumn(col))
        return true;
    const auto it = editors_.find(col);
    if (it == editors_.end() || it->second.kind.isEmpty() || !qobject_cast<QLineEdit *>(it->second.widget))
        return false;
    const auto spec = ParseNumberDeclaration(it->second.kind, App::instance().login.LengthMultiplier);
    return spec && spec->kind != NumberKind::Text;
}

bool GridView::selectWholeNumber(QEvent *event)
{
    auto *le = qobject_cast<QLineEdit *>(editor_.data());
    if (!le || !numberColumn(editCol_))
        return false;
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        // F2 goes on to the window as before: it only selects.
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2)
            le->selectAll();
        return false;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
        return false;
    auto *me = static_cast<QMouseEvent *>(event);
    if (me->button() != Qt::LeftButton)
        return false;
    // The first click of a double-click opens the editor over the cell, so the second lands in
    // the editor, where it would put the cursor inside "0.00" (and its double-click take one
    // word of it): a number is edited whole.
    const quint64 interval = quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    const bool secondClick = type == QEvent::MouseButtonDblClick || (pressAt_ && me->timestamp() - pressAt_ <= interval);
    if (!secondClick)
        return false;
    pressAt_ = 0;
    le->selectAll();
    return true;
}

bool GridView::refuseUndeclaredNumber()
{
    const auto it = editors_.find(editCol_);
    if (it == editors_.end() || it->second.kind.isEmpty())
        return false;
    std::optional<NumberSpec> spec = cellSpec(editRow_, editCol_);
    if (!spec)
        spec = ParseNumberDeclaration(it->second.kind, App::instance().login.LengthMultiplier);
    const QString text = editorText();
    if (!spec || spec->kind == NumberKind::Text || ReadTyped(*spec, text))
        return false;
    const QString caption = grid_ && grid_->rows() > 0 ? grid_->text(0, editCol_).simplified() : QString();
    messaging_ = true;
    try {
        ReadTypedOrThrow(*spec, text, BoxName(caption));
    } catch (const QvError &e) {
        ShowError(e);
    }
    messaging_ = false;
    // Nothing refused stays in the cell: it shows its value before while the editor keeps the
    // refused text for its correction.
    if (grid_ && editing_)
        grid_->showEditorText(editRow_, editCol_, before_);
    if (editing_ && editor_) {
        if (auto *le = qobject_cast<QLineEdit *>(editor_.data()))
            le->selectAll();
        editor_->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

void GridView::setColumnEditor(int col, QComboBox *editor)
{
    if (!attach(col, editor, QString()))
        return;
    if (editor->lineEdit())
        editor->lineEdit()->installEventFilter(this);  // its right-clicks
    connect(editor, &QComboBox::currentTextChanged, this, [this, editor] {
        if (editing_ && editor_ == editor)
            mirror();
    });
}

void GridView::setColumnEditor(int col, EraDateEdit *editor, DateOfRow dateOf)
{
    const bool fresh = attach(col, editor, QString());
    editors_[col].dateOf = std::move(dateOf);
    if (!fresh)
        return;
    editor->setAnsweredByGrid(true);
    connect(editor, &QDateEdit::dateChanged, this, [this, editor] {
        if (editing_ && editor_ == editor)
            mirror();
    });
}

namespace {
// The line an editor is typed in (a combo box's own, when it takes typing).
QLineEdit *TypedLine(QWidget *editor)
{
    if (auto *le = qobject_cast<QLineEdit *>(editor))
        return le;
    if (auto *cb = qobject_cast<QComboBox *>(editor))
        return cb->lineEdit();
    return nullptr;
}

// setText clears a line's modified flag and keystrokes set it, so it tells typing apart from the
// text the editor was opened with.
bool EditorTyped(QWidget *editor)
{
    const QLineEdit *line = TypedLine(editor);
    return line && line->isModified();
}

void MarkTyped(QWidget *editor)
{
    if (QLineEdit *line = TypedLine(editor))
        line->setModified(true);
}
}  // namespace

QString GridView::editorText() const
{
    if (auto *le = qobject_cast<QLineEdit *>(editor_.data()))
        return le->text();
    if (auto *cb = qobject_cast<QComboBox *>(editor_.data()))
        return cb->currentText();
    if (auto *de = qobject_cast<EraDateEdit *>(editor_.data()))
        return FormatDisplayDate(de->date(), de->buddhist());
    return QString();
}

void GridView::setEditorText(const QString &text)
{
    if (auto *le = qobject_cast<QLineEdit *>(editor_.data())) {
        le->setText(text);
        le->setModified(false);
        le->selectAll();
    } else if (auto *cb = qobject_cast<QComboBox *>(editor_.data())) {
        const int i = cb->findText(text);
        if (i >= 0)
            cb->setCurrentIndex(i);
        else if (cb->isEditable())
            cb->setEditText(text);
        if (cb->lineEdit()) {
            cb->lineEdit()->setModified(false);
            cb->lineEdit()->selectAll();
        }
    } else if (auto *de = qobject_cast<EraDateEdit *>(editor_.data())) {
        // The date the cell shows, whatever form the grid shows it in: never today in its place,
        // which a lone day typed next, or Esc, would turn into a date of another month.
        QDate d = ParseDisplayDate(text, de->buddhist());
        const auto column = editors_.find(editCol_);
        if (!d.isValid() && column != editors_.end() && column->second.dateOf)
            d = column->second.dateOf(editRow_);
        de->setDate(d.isValid() ? d : QDate::currentDate());
    }
}

void GridView::mirror()
{
    if (!grid_ || !editing_)
        return;
    const QString text = editorText();
    // A number column's cell follows the typing only while its kind reads it (or it is blank):
    // a minus, a letter or a half-typed "2." never reaches the cell, where the window's sums and
    // runs read it; the refusal comes when the edit ends.
    const auto it = editors_.find(editCol_);
    if (it != editors_.end() && !it->second.kind.isEmpty() && !text.trimmed().isEmpty()) {
        const auto spec = ParseNumberDeclaration(it->second.kind, App::instance().login.LengthMultiplier);
        if (spec && spec->kind != NumberKind::Text && !ReadTyped(*spec, text))
            return;
    }
    grid_->showEditorText(editRow_, editCol_, text);
}

void GridView::placeEditor()
{
    if (!editing_ || !editor_)
        return;
    const QModelIndex i = viewIndex(editRow_, editCol_);
    QRect r = visualRect(i);
    // Over the cell, a little above and left of it, with the cell's size.
    r.translate(-1, -1);
    editor_->setGeometry(r);
}

bool GridView::beginEdit()
{
    if (!grid_ || editing_)
        return editing_;
    const int r = row();
    const int c = col();
    if (r < grid_->fixedRows() || (totalsRow_ && r == grid_->rows() - 1))
        return false;
    auto it = editors_.find(c);
    if (it == editors_.end())
        return false;
    if (!(grid_->flags(grid_->index(r, c)) & Qt::ItemIsEditable))
        return false;
    editor_ = it->second.widget;
    if (DeclaredKind(editor_) != it->second.kind && !DeclaredKind(editor_).isEmpty())
        DeclareKind(editor_, it->second.kind.isEmpty() ? QStringLiteral("text") : it->second.kind);
    editRow_ = r;
    editCol_ = c;
    before_ = grid_->text(r, c);
    setEditorText(before_);
    editing_ = true;
    placeEditor();
    editor_->show();
    editor_->raise();
    editor_->setFocus(Qt::OtherFocusReason);
    return true;
}

bool GridView::refuseImpossibleDate()
{
    auto *de = qobject_cast<EraDateEdit *>(editor_.data());
    if (!editing_ || !de || de->textIsDate())
        return false;
    // A date that names no real day is never written, nor replaced by another: its message once
    // (leaving by a click reports the focus and the cell), and the clerk stays on the cell.
    const int r = editRow_, c = editCol_;
    if (!dateAnswered_) {
        dateAnswered_ = true;
        messaging_ = true;
        ShowError(err::InvalidValue);
        messaging_ = false;
        QTimer::singleShot(0, this, [this] { dateAnswered_ = false; });
    }
    if (!(viewIndex(r, c) == currentIndex()))
        QTimer::singleShot(0, this, [this, r, c] {
            if (!editing_ || editRow_ != r || editCol_ != c)
                return;
            restoring_ = true;
            setCurrentCell(r, c);
            restoring_ = false;
            if (editor_)
                editor_->setFocus(Qt::OtherFocusReason);
        });
    if (editing_ && editor_ == de) {
        de->setFocus(Qt::OtherFocusReason);
        de->selectAll();
    }
    return true;
}

bool GridView::commitEditor()
{
    if (!editing_ || committing_)
        return true;
    if (!grid_) {
        cancelEditor();  // the window is closing and its grid is gone: nothing to write or report
        return true;
    }
    if (refuseImpossibleDate() || refuseUndeclaredNumber())
        return false;
    committing_ = true;
    refused_ = false;
    const QString after = editorText();
    const QString before = before_;
    // A figure the clerk typed is an edit even when its text is what the cell shows: a cell shows
    // its value rounded, so "2" typed over a stored 2.4 shown "2" is a change the window must see.
    // An editor opened and left without a keystroke reports nothing.
    const bool typed = EditorTyped(editor_);
    const int r = editRow_, c = editCol_;
    editing_ = false;
    if (grid_)
        grid_->showEditorText(r, c, after);
    QWidget *w = editor_;
    editor_ = nullptr;
    if (w) {
        // The grid takes the focus before the editor hides, so that hiding moves no focus elsewhere.
        if (w->hasFocus() || w->isAncestorOf(QApplication::focusWidget()))
            setFocus(Qt::OtherFocusReason);
        w->hide();
    }
    committing_ = false;
    if (after != before || typed) {
        reporting_ = true;
        try {
            emit cellEdited(r, c, before, after);
        } catch (const QvError &e) {
            // A value the window's own check could not take (out of range, no number): its
            // message, and the value is refused like any other.
            ShowError(e);
            refused_ = true;
        }
        reporting_ = false;
    }
    const bool refused = refused_;
    refused_ = false;
    if (refused) {
        if (grid_) {
            grid_->showEditorText(r, c, before);  // nothing refused stays in the cell
            grid_->editorEnded();
        }
        return false;
    }
    emit cellCommitted(r, c, after);
    if (grid_)
        grid_->editorEnded();
    return true;
}

void GridView::reopenRefused(int row, int col, const QString &text)
{
    auto it = editors_.find(col);
    if (!grid_ || it == editors_.end())
        return;
    if (!(viewIndex(row, col) == currentIndex()))
        setCurrentCell(row, col);
    editor_ = it->second.widget;
    if (DeclaredKind(editor_) != it->second.kind && !DeclaredKind(editor_).isEmpty())
        DeclareKind(editor_, it->second.kind.isEmpty() ? QStringLiteral("text") : it->second.kind);
    editRow_ = row;
    editCol_ = col;
    editing_ = true;
    setEditorText(text);  // selects it all, and the cell mirrors it again
    MarkTyped(editor_);   // the refused text was the clerk's own typing
    mirror();
    placeEditor();
    editor_->show();
    editor_->raise();
    editor_->setFocus(Qt::OtherFocusReason);
}

void GridView::cancelEditor()
{
    if (!editing_)
        return;
    editing_ = false;
    QWidget *w = editor_;
    editor_ = nullptr;
    if (w) {
        if (w->hasFocus() || w->isAncestorOf(QApplication::focusWidget()))
            setFocus(Qt::OtherFocusReason);
        w->hide();
    }
    if (grid_)
        grid_->editorEnded();
}

}  // namespace qv
