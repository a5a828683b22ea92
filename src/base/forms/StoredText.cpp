#include "base/forms/StoredText.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>

namespace qv {

namespace {

const QLatin1String kHolderName("qvStoredText");

// The visual lines of one stored line at `width` pixels: broken between words where the text has
// them (Thai words too), anywhere inside a word wider than the label.
QStringList wrapLine(const QString &line, const QFont &font, int width)
{
    if (line.isEmpty()) return {QString()};
    QTextLayout layout(line, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList out;
    layout.beginLayout();
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
        l.setLineWidth(width);
        out << line.mid(l.textStart(), l.textLength());
    }
    layout.endLayout();
    return out;
}

// Holds a label's whole text and lays its lines out again when the label's width or font changes.
class Holder : public QObject {
public:
    Holder(QLabel *label, int lines) : QObject(label), label_(label), lines_(lines)
    {
        setObjectName(kHolderName);
        label->installEventFilter(this);
    }

    void show(const QString &text)
    {
        text_ = text;
        label_->setToolTip(text);
        layOut(true);
    }
    const QString &text() const { return text_; }
    void setLines(int lines) { lines_ = lines; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == label_) {
            switch (event->type()) {
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::FontChange:
            case QEvent::StyleChange:
                layOut(false);
                break;
            default:
                break;
            }
        }
        return false;
    }

private:
    // The width the label draws its text in: inside its frame and margin, less the indent a framed
    // label keeps on its aligned side. Unknown (0) until the label is laid out and shown.
    int textWidth() const
    {
        if (!label_->isVisible()) return 0;
        int width = label_->contentsRect().width() - 2 * label_->margin();
        int indent = label_->indent();
        if (indent < 0 && label_->frameWidth() > 0) indent = QFontMetrics(label_->font()).horizontalAdvance(QLatin1Char('x')) / 2;
        if (indent > 0 && (label_->alignment() & (Qt::AlignLeft | Qt::AlignRight))) width -= indent;
        return std::max(1, width);
    }

    void layOut(bool textChanged)
    {
        const int width = textWidth();
        if (!textChanged && width == laidWidth_ && label_->font() == laidFont_) return;
        laidWidth_ = width;
        laidFont_ = label_->font();
        label_->setText(CappedLines(text_, laidFont_, width, lines_));
    }

    QLabel *label_;
    int lines_;
    QString text_;
    int laidWidth_ = -1;
    QFont laidFont_;
};

Holder *holderOf(const QLabel *label)
{
    return dynamic_cast<Holder *>(label->findChild<QObject *>(kHolderName, Qt::FindDirectChildrenOnly));
}

// The label becomes a box of `lines` plain-text lines whose width is the layout's.
void fitLabel(QLabel *label, int lines)
{
    label->ensurePolished();
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    if (lines > 1) label->setAlignment((label->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
    QSizePolicy policy = label->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    // Without a stretch of its own the label would get no more than its hint, which is none: it
    // takes the room its row or column leaves instead.
    if (policy.horizontalStretch() == 0) policy.setHorizontalStretch(1);
    // A label placed by hand keeps the height the design gave it.
    const bool laidOut = label->parentWidget() && label->parentWidget()->layout();
    if (laidOut) {
        // The height the label itself asks for to show that many lines in its font.
        QStringList sample;
        for (int i = 0; i < lines; ++i) sample << QStringLiteral("Ág ญู่ปั้น");
        label->setText(sample.join(QLatin1Char('\n')));
        label->setFixedHeight(label->sizeHint().height());
        policy.setVerticalPolicy(QSizePolicy::Fixed);
    }
    label->setSizePolicy(policy);
}

}  // namespace

QString CappedLines(const QString &text, const QFont &font, int width, int lines)
{
    lines = std::max(1, lines);
    QString all = text;
    all.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    all.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    all.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
    all.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    QStringList stored = all.split(QLatin1Char('\n'));
    // Line breaks typed after the last line show nothing.
    while (!stored.isEmpty() && stored.last().trimmed().isEmpty()) stored.removeLast();
    const QFontMetrics fm(font);
    QStringList shown;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const QStringList parts = width > 0 ? wrapLine(stored.at(i), font, width) : QStringList{stored.at(i)};
        for (qsizetype p = 0; p < parts.size(); ++p) {
            if (shown.size() == lines - 1) {
                // The last line takes what remains, the lines after it read on as one: with more
                // than fits, it ends in "…".
                QString rest = parts.mid(p).join(QString());
                for (qsizetype j = i + 1; j < stored.size(); ++j)
                    if (!stored.at(j).trimmed().isEmpty()) rest += QLatin1Char(' ') + stored.at(j).trimmed();
                rest = rest.trimmed();
                shown << (width > 0 ? fm.elidedText(rest, Qt::ElideRight, width) : rest);
                return shown.join(QLatin1Char('\n'));
            }
            QString kept = parts.at(p);
            // The space a line was broken at shows nothing.
            if (width > 0)
                while (!kept.isEmpty() && kept.back().isSpace()) kept.chop(1);
            shown << kept;
        }
    }
    return shown.join(QLatin1Char('\n'));
}

void CapLabel(QLabel *label, int lines)
{
    if (!label) return;
    lines = std::max(1, lines);
    Holder *holder = holderOf(label);
    const QString text = holder ? holder->text() : label->text();
    fitLabel(label, lines);
    if (!holder) holder = new Holder(label, lines);
    holder->setLines(lines);
    holder->show(text);
}

void ShowStoredText(QLabel *label, const QString &text)
{
    if (!label) return;
    if (!holderOf(label)) CapLabel(label, 1);
    holderOf(label)->show(text);
}

QString StoredText(const QLabel *label)
{
    if (!label) return QString();
    if (const Holder *holder = holderOf(label)) return holder->text();
    return label->text();
}

}  // namespace qv
