/*
 * Turns the text of a window's boxes into typed values by the kind each box carries as a dynamic
 * property. ReadBox gets its spec from DeclaredSpec and hands it to ReadBoxBy, which also serves
 * callers that bring their own spec; ReadDeclared does the like for bare text with no widget. The
 * login's LengthMultiplier is fetched afresh at each parse, so no spec is cached here.
 */
#include "base/forms/NumberBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>
#include "base/Errors.h"
#include "base/NamedMessage.h"
#include "base/SharedState.h"

namespace qv {

QString DeclaredKind(const QWidget *box)
{
    return box ? box->property(kNumberKindProperty).toString() : QString();
}

std::optional<NumberSpec> DeclaredSpec(const QWidget *box)
{
    const auto spec = ParseNumberDeclaration(DeclaredKind(box), App::instance().login.LengthMultiplier);
    // Text is a kind that parses but holds no number, so it ends as nullopt just as a failed parse
    // does.
    if (!spec || spec->kind == NumberKind::Text) return std::nullopt;
    return spec;
}

void DeclareKind(QWidget *box, const QString &declaration)
{
    if (box) box->setProperty(kNumberKindProperty, declaration);
}

QString BoxCaption(const QWidget *box)
{
    if (!box) return QString();
    QString caption = box->accessibleName();
    if (caption.isEmpty() && box->window()) {
        for (const QLabel *label : box->window()->findChildren<QLabel *>())
            if (label->buddy() == box) {
                caption = label->text();
                break;
            }
    }
    if (caption.isEmpty()) caption = box->toolTip();
    // Label text may carry a mnemonic marker: "&Width:" is passed on to BoxName as "Width:".
    caption.remove(QLatin1Char('&'));
    return BoxName(caption);
}

TypedValue ReadBox(QWidget *box)
{
    const auto spec = DeclaredSpec(box);
    if (!spec)
        throw QvError(err::InvalidValue, QStringLiteral("box %1 declares no number kind").arg(box ? box->objectName() : QString()));
    return ReadBoxBy(box, *spec);
}

TypedValue ReadBoxBy(QWidget *box, const NumberSpec &spec)
{
    QString text;
    QLineEdit *edit = qobject_cast<QLineEdit *>(box);
    if (auto *combo = qobject_cast<QComboBox *>(box)) {
        text = combo->currentText();
        edit = combo->lineEdit();
    } else if (edit) {
        text = edit->text();
    }
    if (const auto v = ReadTyped(spec, text)) return *v;
    if (box->isVisible()) {
        box->setFocus(Qt::OtherFocusReason);
        if (edit) edit->selectAll();
    }
    // This spec has just refused the same text, so the second read is made for its throw; the
    // caption search is thus paid for only on a refusal.
    return ReadTypedOrThrow(spec, text, BoxCaption(box));
}

TypedValue ReadDeclared(const QString &declaration, const QString &text, const QString &name)
{
    const auto spec = ParseNumberDeclaration(declaration, App::instance().login.LengthMultiplier);
    if (!spec || spec->kind == NumberKind::Text)
        throw QvError(err::InvalidValue, QStringLiteral("\"%1\" declares no number kind").arg(declaration));
    return ReadTypedOrThrow(*spec, text, name);
}

}  // namespace qv
