#pragma once
// The number boxes of the item dialogs: entering one selects its text and tints it light red;
// leaving it with a text its declared kind does not read (base/forms/NumberBox.h) shows the
// message naming the box and what it takes and takes the focus back (the tint stays), otherwise
// the tint goes and the optional tidy step rewrites the text. A blank box is left alone: the add
// step refuses it when the box must hold a number.
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>
#include "base/NumberKind.h"
#include "items/ItemRows.h"

class QDialog;
class QLineEdit;
class QWidget;

namespace qv::items {

class NumberBoxes : public QObject {
public:
    explicit NumberBoxes(QDialog *owner);
    // What a box takes when it is left: its item's domain (engine/ItemDomain.h) where the window
    // gives one, else its declared kind.
    using BoxSpec = std::function<std::optional<NumberSpec>()>;
    // tidy: run on a box left with a number (the glass sizes show one decimal).
    void watch(QLineEdit *box, std::function<void(QLineEdit *)> tidy = {}, BoxSpec spec = {});

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QDialog *owner_;
    struct Watched {
        QLineEdit *box;
        std::function<void(QLineEdit *)> tidy;
        BoxSpec spec;
    };
    std::vector<Watched> boxes_;
};

// Leaving a number box: false (with the box's message shown and the focus back to the box) when
// its text is not blank and its kind (or `spec`, its item's domain, when given) does not read it.
bool RefuseOnLeave(QLineEdit *box, const std::optional<NumberSpec> &spec = std::nullopt);

// A refusal's message: 100 naming the refused box by its caption and what it takes when the
// refusal says what (a value its item's domain does not hold), else the refusal's plain message.
void ShowRefusal(const Refusal &refusal, const QWidget *box);

// A value read from a box as plain text for the item logic, which packs the figures itself: the
// figure as typed without thousands commas ("1,234.5" -> "1234.5"), in the unit typed.
QString TypedText(const TypedValue &v);
// ReadBox(box) (by `spec` when given) as the number an item dialog hands on, in the unit typed,
// with the text its cell shows (TypedText).
engine::InputNumber ReadBoxNumber(QWidget *box, const std::optional<NumberSpec> &spec = std::nullopt);
// A length kept in centimetres as a box of the login's unit shows it (the way out of the reader).
QString ShownCentimetres(double centimetres);

}  // namespace qv::items
