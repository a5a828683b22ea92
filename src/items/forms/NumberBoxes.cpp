#include "items/forms/NumberBoxes.h"

#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>
#include "base/Errors.h"
#include "base/Prompt.h"
#include "items/ItemRows.h"

namespace qv::items {

namespace {
const QString EntryTint = QStringLiteral("background-color: rgb(255, 192, 192);");
}

NumberBoxes::NumberBoxes(QDialog *owner) : QObject(owner), owner_(owner) {}

void NumberBoxes::watch(QLineEdit *box, std::function<void(QLineEdit *)> tidy)
{
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->installEventFilter(this);
    boxes_.emplace_back(box, std::move(tidy));
}

bool NumberBoxes::eventFilter(QObject *watched, QEvent *event)
{
    for (auto &[box, tidy] : boxes_) {
        if (box != watched)
            continue;
        if (event->type() == QEvent::FocusIn) {
            box->setStyleSheet(EntryTint);
            QLineEdit *b = box;
            QTimer::singleShot(0, b, [b] { b->selectAll(); });
        } else if (event->type() == QEvent::FocusOut && owner_->isVisible()) {
            if (!box->text().isEmpty() && !IsEntryNumber(box->text())) {
                ShowError(err::InvalidValue);
                QLineEdit *b = box;
                QTimer::singleShot(0, b, [b] { b->setFocus(); });
            } else {
                box->setStyleSheet(QString());
                if (tidy && !box->text().isEmpty())
                    tidy(box);
            }
        }
        break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace qv::items
