/*
 * Guards number boxes as the focus enters and leaves them, and converts between typed figures and
 * the item logic's numbers. One event filter serves each watched box, finding its tidy step and
 * domain in a list. On leaving, RefuseOnLeave decides whether the tint goes and the tidy step
 * runs, or the focus comes back.
 */
#include "items/forms/NumberBoxes.h"

#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QFocusEvent>
#include <QTimer>
#include "base/Errors.h"
#include "base/NamedMessage.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/SharedState.h"
#include "base/forms/NumberBox.h"

namespace qv::items {

namespace {
const QString EntryTint = QStringLiteral("background-color: rgb(255, 192, 192);");
}

NumberBoxes::NumberBoxes(QDialog *owner) : QObject(owner), owner_(owner) {}

void NumberBoxes::watch(QLineEdit *box, std::function<void(QLineEdit *)> tidy, BoxSpec spec)
{
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->installEventFilter(this);
    boxes_.push_back({box, std::move(tidy), std::move(spec)});
}

bool NumberBoxes::eventFilter(QObject *watched, QEvent *event)
{
    for (auto &[box, tidy, spec] : boxes_) {
        if (box != watched)
            continue;
        if (event->type() == QEvent::FocusIn) {
            box->setStyleSheet(EntryTint);
            QLineEdit *b = box;
            // A mouse click places the cursor after FocusIn and would undo a selection made now,
            // so it waits for the event loop. With the box as context, the timer is dropped if the
            // box is destroyed.
            QTimer::singleShot(0, b, [b] { b->selectAll(); });
        } else if (event->type() == QEvent::FocusOut && owner_->isVisible() &&
                   static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason) {
            // A box the window takes along as it goes (closed, or another window raised) is not
            // left by the clerk: the window being closed may have no domain to ask any more.
            if (RefuseOnLeave(box, spec ? spec() : std::nullopt)) {
                box->setStyleSheet(QString());
                if (tidy && !box->text().trimmed().isEmpty())
                    tidy(box);
            }
        }
        break;
    }
    // The event is passed on even after a refusal, so the box still does its own focus handling.
    return QObject::eventFilter(watched, event);
}

bool RefuseOnLeave(QLineEdit *box, const std::optional<NumberSpec> &domain)
{
    const auto spec = domain ? domain : DeclaredSpec(box);
    if (!spec || box->text().trimmed().isEmpty() || ReadTyped(*spec, box->text()))
        return true;
    // ReadTyped has already failed quietly; the throwing reader is run on the same text only to
    // obtain the message to show.
    try {
        ReadTypedOrThrow(*spec, box->text(), BoxCaption(box));
    } catch (const QvError &e) {
        ShowError(e);
    }
    // The focus is still moving while FocusOut is handled, so taking it back is queued until that
    // move is done.
    QTimer::singleShot(0, box, [box] {
        box->setFocus();
        box->selectAll();
    });
    return false;
}

void ShowRefusal(const Refusal &r, const QWidget *box)
{
    if (r.expects.isEmpty()) {
        ShowError(r.message);
        return;
    }
    // Without a box or a caption the message carries only what the value must be.
    const QString caption = box ? BoxName(BoxCaption(box)) : QString();
    ShowNamedError(r.message, caption.isEmpty() ? r.expects : caption + QStringLiteral(": ") + r.expects);
}

QString TypedText(const TypedValue &v)
{
    if (v.blank)
        return QStringLiteral("0");
    const bool negative = v.exact.units < 0;
    Int128 u = negative ? -v.exact.units : v.exact.units;
    QString digits;
    // The loop runs at least once, so zero gives "0" rather than an empty text.
    do {
        digits.prepend(QChar(u'0' + int(u % 10)));
        u /= 10;
    } while (u > 0);
    if (v.exact.scale > 0) {
        // Zeros are added until one digit stands before the point: units 5 at scale 2 become
        // "005", then "0.05".
        while (digits.size() <= v.exact.scale)
            digits.prepend(QLatin1Char('0'));
        digits.insert(digits.size() - v.exact.scale, QLatin1Char('.'));
    }
    return negative ? QLatin1Char('-') + digits : digits;
}

QString ShownCentimetres(double centimetres)
{
    const int multiplier = App::instance().login.LengthMultiplier;
    return formatPlain(centimetres * (multiplier > 0 ? multiplier : 1), 2);
}

engine::InputNumber ReadBoxNumber(QWidget *box, const std::optional<NumberSpec> &spec)
{
    const TypedValue v = spec ? ReadBoxBy(box, *spec) : ReadBox(box);
    return engine::GivenNumber(engine::AsTyped(v), TypedText(v));
}

}  // namespace qv::items
