#include "base/forms/ShowModal.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <algorithm>

namespace qv {

namespace {
ModalRunner &runner()
{
    static ModalRunner r;
    return r;
}

// The window manager's frame around a window: the one it draws around the owner window, or where
// the platform draws none (or the window has no owner on screen), the least a workshop's desktop
// draws: a title bar of 30 px, borders of 4 px.
QSize frameAround(const QWidget *dialog)
{
    const QWidget *owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    if (owner && owner->isVisible()) {
        const QSize drawn = owner->frameGeometry().size() - owner->geometry().size();
        if (!drawn.isNull()) return drawn;
    }
    return QSize(2 * 4, 30 + 4);
}

// The width the title bar needs to show the window's caption whole beside the window's icon and
// the minimise, maximise and close boxes (window managers draw all three on a dialog too).
int captionNeed(const QWidget *dialog)
{
    if (dialog->windowTitle().isEmpty()) return 0;
    const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
    return title.horizontalAdvance(dialog->windowTitle()) + 5 * title.height();
}

// A window laid out for a larger screen would open with its buttons beyond the screen's edge:
// it opens, with its frame, as large as the screen allows, never below what its layout needs.
// A window narrower than its caption opens as wide as the caption needs. A fixed frame stays
// fixed, at the fitted size.
void fitToScreen(QDialog *dialog)
{
    QScreen *screen = dialog->screen();
    if (!screen) return;
    const QSize room = screen->availableGeometry().size() - frameAround(dialog);
    if (dialog->layout()) dialog->layout()->activate();
    const QSize wanted = dialog->testAttribute(Qt::WA_Resized) ? dialog->size() : dialog->sizeHint();
    const QSize target = QSize(std::max(wanted.width(), captionNeed(dialog)), wanted.height()).boundedTo(room);
    if (target == wanted) return;
    const QSize fitted = target.expandedTo(dialog->minimumSizeHint());
    QLayout *layout = dialog->layout();
    if (layout && layout->sizeConstraint() == QLayout::SetFixedSize) {
        layout->setSizeConstraint(QLayout::SetDefaultConstraint);
        dialog->setFixedSize(fitted);
    } else {
        dialog->resize(fitted);
    }
}
// Esc closes a window only where the window has a close command: a cancel button, or Esc itself
// named as its close command (the window's property "escCloses"). Elsewhere Esc would drop what
// was typed into a window that only its close box closes.
bool hasCloseCommand(const QDialog *dialog)
{
    if (dialog->property("escCloses").toBool())
        return true;
    for (const QAbstractButton *b : dialog->findChildren<QAbstractButton *>()) {
        const QString name = b->objectName();
        if (name == QLatin1String("CancelButton") || name.startsWith(QLatin1String("cmdCancel")))
            return true;
    }
    return false;
}

class EscapeKept : public QObject {
public:
    explicit EscapeKept(QDialog *dialog) : QObject(dialog), dialog_(dialog)
    {
        setObjectName(QStringLiteral("qv_escapeKept"));
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == dialog_ && event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && !hasCloseCommand(dialog_)) {
            event->accept();
            return true;
        }
        return false;
    }

private:
    QDialog *dialog_;
};
}  // namespace

int ShowModal(QDialog *dialog)
{
    if (!dialog)
        return 0;
    fitToScreen(dialog);
    if (!dialog->findChild<QObject *>(QStringLiteral("qv_escapeKept"), Qt::FindDirectChildrenOnly))
        new EscapeKept(dialog);
    if (runner())
        return runner()(dialog);
    return dialog->exec();
}

ModalRunner SetModalRunner(ModalRunner r)
{
    ModalRunner old = runner();
    runner() = std::move(r);
    return old;
}

}  // namespace qv
