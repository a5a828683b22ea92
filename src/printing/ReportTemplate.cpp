/*
 * Reads a JSON report template into a ReportTemplate and stops at the first fault it detects.
 * LoadReportTemplate goes through page, fonts, data, formulas, bands and groups in turn, then
 * checks that the page has room left. Fonts must come before bands, because element looks up its
 * font in the half-built template passed down through band. The small readers settle missing keys
 * and wrong types, and bad throws, so a refused file never yields a partial template.
 */
#include "printing/ReportTemplate.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include "base/Database.h"
#include "base/Errors.h"

namespace qv::printing {

namespace {

// The attribute tells the compiler that control does not come back, which is why pageSize may end
// in a call to this instead of a return.
[[noreturn]] void bad(const QString &why) { throw QvError(err::ReportEngine, why); }

// Only an absent key gets the fallback. A key that is present with another type, such as "w": "12"
// or null, is refused rather than read as 0.
double num(const QJsonObject &o, const char *key, double fallback = 0)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined()) return fallback;
    if (!v.isDouble()) bad(QStringLiteral("\"%1\" must be a number").arg(QLatin1String(key)));
    return v.toDouble();
}

// The fallback again stands for an absent key only: a key written as "" comes back empty, so
// callers with a default must expect an empty text too.
QString str(const QJsonObject &o, const char *key, const QString &fallback = QString())
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined()) return fallback;
    if (!v.isString()) bad(QStringLiteral("\"%1\" must be a text").arg(QLatin1String(key)));
    return v.toString();
}

// Absent and empty both give the fallback, which may itself be an invalid colour; "fill" uses that
// to mean no fill.
QColor colour(const QJsonObject &o, const char *key, const QColor &fallback)
{
    const QString s = str(o, key);
    if (s.isEmpty()) return fallback;
    QColor c = QColor::fromString(s);
    if (!c.isValid()) bad(QStringLiteral("bad colour %1").arg(s));
    return c;
}

void checkFormat(const QString &f)
{
    // The empty entry lets an element without "format" pass.
    static const QStringList known = {QString(), QStringLiteral("#,##0.00"), QStringLiteral("#,##0.000"),
        QStringLiteral("#,##0"), QStringLiteral("plain"), QStringLiteral("baht"),
        QStringLiteral("thaidate"), QStringLiteral("thaidatelong")};
    if (!known.contains(f)) bad(QStringLiteral("unknown format %1").arg(f));
}

// The two directions are settled separately and joined as flags: "right" with no valign gives
// AlignRight | AlignVCenter.
Qt::Alignment alignment(const QString &h, const QString &v)
{
    Qt::Alignment a;
    if (h.isEmpty() || h == QLatin1String("left")) a = Qt::AlignLeft;
    else if (h == QLatin1String("center")) a = Qt::AlignHCenter;
    else if (h == QLatin1String("right")) a = Qt::AlignRight;
    else bad(QStringLiteral("unknown align %1").arg(h));
    if (v.isEmpty() || v == QLatin1String("middle")) a |= Qt::AlignVCenter;
    else if (v == QLatin1String("top")) a |= Qt::AlignTop;
    else if (v == QLatin1String("bottom")) a |= Qt::AlignBottom;
    else bad(QStringLiteral("unknown valign %1").arg(v));
    return a;
}

// Reads the common keys for every type, so an unknown font or format is refused even on a line or
// box. The value comes last, because which keys are required depends on the type.
ReportElement element(const QJsonObject &o, const ReportTemplate &t)
{
    ReportElement e;
    const QString type = str(o, "type", QStringLiteral("text"));
    if (type == QLatin1String("text")) e.type = ReportElement::Type::Text;
    else if (type == QLatin1String("line")) e.type = ReportElement::Type::Line;
    else if (type == QLatin1String("box")) e.type = ReportElement::Type::Box;
    else if (type == QLatin1String("picture")) e.type = ReportElement::Type::Picture;
    else bad(QStringLiteral("unknown element type %1").arg(type));

    e.rect = QRectF(num(o, "x"), num(o, "y"), num(o, "w"), num(o, "h"));
    if (e.type == ReportElement::Type::Line)
        e.line = QLineF(num(o, "x1"), num(o, "y1"), num(o, "x2"), num(o, "y2"));
    e.font = str(o, "font", QStringLiteral("default"));
    if (!t.fonts.contains(e.font)) bad(QStringLiteral("unknown font %1").arg(e.font));
    e.align = alignment(str(o, "align"), str(o, "valign"));
    e.format = str(o, "format");
    checkFormat(e.format);
    e.grow = o.value(QLatin1String("grow")).toBool(false);
    // Growing needs wrapped text, so "grow": true alone sets both flags, whatever "wrap" says.
    e.wrap = o.value(QLatin1String("wrap")).toBool(false) || e.grow;
    // "shrink": true draws a text too large for its box down to 60 % of its size; a number is the
    // smallest part of the size a box on a small label may go to.
    const QJsonValue shrink = o.value(QLatin1String("shrink"));
    // The number has to be tested for first, because toBool on a JSON number returns its default
    // and would turn shrinking off. Thus 0.5 allows half size, 0.3 is refused, and plain true
    // keeps the preset shrinkTo.
    if (shrink.isDouble()) {
        e.shrink = true;
        e.shrinkTo = shrink.toDouble();
        if (e.shrinkTo < 0.4 || e.shrinkTo > 1) bad(QStringLiteral("shrink %1 is not between 0.4 and 1").arg(e.shrinkTo));
    } else {
        e.shrink = shrink.toBool(false);
    }
    // "width" is the pen here, while "w" above is the width of the box.
    e.penWidth = num(o, "width", 0.2);
    e.color = colour(o, "color", Qt::black);
    e.fill = colour(o, "fill", QColor());
    e.border = o.value(QLatin1String("border")).toBool(true);
    // The condition must be written as a text holding an expression; a bare JSON true is refused
    // by str.
    if (o.contains(QLatin1String("visible"))) e.visible = ParseExpression(str(o, "visible"));

    // A text element's value: "text" is printed as it stands, "value" is an expression.
    if (o.contains(QLatin1String("text")) && o.contains(QLatin1String("value")))
        bad(QStringLiteral("an element takes either \"text\" or \"value\""));
    if (o.contains(QLatin1String("text"))) {
        // Fixed text becomes a quoted literal of the expression language, so "text" and "value"
        // both end up as an Expr. Quotes inside are doubled to keep them from ending the literal:
        // Driver's copy is parsed as 'Driver''s copy'.
        QString quoted = str(o, "text");
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        e.value = ParseExpression(QLatin1Char('\'') + quoted + QLatin1Char('\''));
    } else if (o.contains(QLatin1String("file"))) {
        QString quoted = str(o, "file");
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        e.value = ParseExpression(QLatin1Char('\'') + quoted + QLatin1Char('\''));
    } else if (o.contains(QLatin1String("value"))) {
        e.value = ParseExpression(str(o, "value"));
    } else if (e.type == ReportElement::Type::Text || e.type == ReportElement::Type::Picture) {
        // Lines and boxes may go without a value, so only text and picture elements are refused
        // here.
        bad(QStringLiteral("a %1 element needs \"text\" or \"value\"").arg(type));
    }
    e.source = str(o, "name");
    // The first non-empty key wins, in this order, after "name". An element holding only "text":
    // "Total" gets the source Total.
    for (const char *key : {"value", "text", "file"})
        if (e.source.isEmpty() && o.value(QLatin1String(key)).isString()) e.source = str(o, key);
    return e;
}

// A missing or null band is no fault: it comes back named, with present false and height 0, so the
// loader can add up heights without testing for presence.
ReportBand band(const QJsonValue &v, const ReportTemplate &t, const QString &name)
{
    ReportBand b;
    b.name = name;
    if (v.isUndefined() || v.isNull()) return b;
    if (!v.isObject()) bad(QStringLiteral("band %1 must be an object").arg(name));
    const QJsonObject o = v.toObject();
    b.present = true;
    b.height = num(o, "height");
    b.newPageAfter = o.value(QLatin1String("newPageAfter")).toBool(false);
    const QJsonValue els = o.value(QLatin1String("elements"));
    if (!els.isUndefined() && !els.isArray()) bad(QStringLiteral("elements must be a list"));
    // toArray gives an empty list for a missing "elements", so a band with only a height is
    // accepted as blank space.
    for (const QJsonValue &ev : els.toArray()) {
        if (!ev.isObject()) bad(QStringLiteral("an element must be an object"));
        b.elements.push_back(element(ev.toObject(), t));
    }
    return b;
}

QPageSize pageSize(const QJsonObject &page)
{
    const QString size = str(page, "size", QStringLiteral("A4"));
    if (size == QLatin1String("A4")) return QPageSize(QPageSize::A4);
    if (size == QLatin1String("A5")) return QPageSize(QPageSize::A5);
    if (size == QLatin1String("A3")) return QPageSize(QPageSize::A3);
    if (size == QLatin1String("Letter")) return QPageSize(QPageSize::Letter);
    if (size == QLatin1String("custom")) {
        const double w = num(page, "width"), h = num(page, "height");
        if (w <= 0 || h <= 0) bad(QStringLiteral("a custom page needs width and height"));
        // ExactMatch keeps Qt from snapping the given size to a standard paper of nearly the same
        // measurements.
        return QPageSize(QSizeF(w, h), QPageSize::Millimeter, QStringLiteral("custom"), QPageSize::ExactMatch);
    }
    bad(QStringLiteral("unknown page size %1").arg(size));
}

}  // namespace

QSizeF ReportTemplate::bodySize() const
{
    // The page size is stored unrotated and swapped here for landscape. A4 with margins of 10 all
    // round gives 190 x 277 in portrait; in landscape 210 x 297 becomes 297 x 210, leaving 277 x
    // 190. A custom size is swapped the same way, so a landscape one is written with its sides
    // exchanged.
    QSizeF s = pageSize.size(QPageSize::Millimeter);
    if (orientation == QPageLayout::Landscape) s.transpose();
    return QSizeF(s.width() - margins.left() - margins.right(), s.height() - margins.top() - margins.bottom());
}

ReportTemplate LoadReportTemplate(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) bad(QStringLiteral("template %1 cannot be opened").arg(path));
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
    // A top-level array is valid JSON and raises no parse error, so the object check is needed as
    // well.
    if (pe.error != QJsonParseError::NoError || !doc.isObject())
        bad(QStringLiteral("template %1 is not a JSON object: %2").arg(path, pe.errorString()));
    const QJsonObject root = doc.object();

    ReportTemplate t;
    t.path = path;
    // The path is made absolute now, so a later change of the working directory does not affect
    // it.
    t.folder = QFileInfo(path).absolutePath();

    // A missing "page" reads as an empty object and so gives A4 portrait with the default margins.
    const QJsonObject page = root.value(QLatin1String("page")).toObject();
    t.pageSize = pageSize(page);
    const QString orient = str(page, "orientation", QStringLiteral("portrait"));
    if (orient == QLatin1String("landscape")) t.orientation = QPageLayout::Landscape;
    else if (orient != QLatin1String("portrait")) bad(QStringLiteral("unknown orientation %1").arg(orient));
    const QJsonValue m = page.value(QLatin1String("margins"));
    if (m.isArray()) {
        const QJsonArray a = m.toArray();
        if (a.size() != 4) bad(QStringLiteral("margins are [left, top, right, bottom]"));
        t.margins = QMarginsF(a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble());
    } else if (!m.isUndefined()) {
        bad(QStringLiteral("margins are [left, top, right, bottom]"));
    }

    QFont base(QStringLiteral("Norasi"));
    base.setPointSizeF(12);
    base.setStyleStrategy(QFont::PreferNoShaping);
    // Inserted before the file's own fonts, so elements that name no font find one, and a template
    // can still replace it with an entry called "default".
    t.fonts.insert(QStringLiteral("default"), base);
    const QJsonObject fonts = root.value(QLatin1String("fonts")).toObject();
    for (auto it = fonts.begin(); it != fonts.end(); ++it) {
        const QJsonObject fo = it.value().toObject();
        QFont font(str(fo, "family", QStringLiteral("Norasi")));
        font.setPointSizeF(num(fo, "size", 12));
        font.setBold(fo.value(QLatin1String("bold")).toBool(false));
        font.setItalic(fo.value(QLatin1String("italic")).toBool(false));
        font.setUnderline(fo.value(QLatin1String("underline")).toBool(false));
        // Unshaped Thai keeps every character its own glyph, so the PDF's text reads back exactly
        // (shaped TLWG marks come out as legacy private-use code points).
        font.setStyleStrategy(QFont::PreferNoShaping);
        t.fonts.insert(it.key(), font);
    }

    const QJsonObject data = root.value(QLatin1String("data")).toObject();
    t.table = str(data, "table");
    if (!t.table.isEmpty() && !Db::isSafeIdentifier(t.table)) bad(QStringLiteral("bad table name %1").arg(t.table));
    for (const QJsonValue &c : data.value(QLatin1String("order")).toArray()) {
        if (!Db::isSafeIdentifier(c.toString())) bad(QStringLiteral("bad order column %1").arg(c.toString()));
        t.order << c.toString();
    }
    t.parameterCount = root.value(QLatin1String("parameters")).toArray().size();

    const QJsonObject formulas = root.value(QLatin1String("formulas")).toObject();
    for (auto it = formulas.begin(); it != formulas.end(); ++it) {
        ParseExpression(it.value().toString());  // checked now, evaluated where used
        t.formulas.insert(it.key(), it.value().toString());
    }

    const QJsonObject bands = root.value(QLatin1String("bands")).toObject();
    static const QStringList knownBands = {QStringLiteral("reportHeader"), QStringLiteral("pageHeader"),
        QStringLiteral("detail"), QStringLiteral("reportFooter"), QStringLiteral("pageFooter")};
    // Without this check a misspelt band name would simply be ignored, since the lookups below ask
    // for the known names only.
    for (const QString &k : bands.keys())
        if (!knownBands.contains(k)) bad(QStringLiteral("unknown band %1").arg(k));
    t.reportHeader = band(bands.value(QLatin1String("reportHeader")), t, QStringLiteral("reportHeader"));
    t.pageHeader = band(bands.value(QLatin1String("pageHeader")), t, QStringLiteral("pageHeader"));
    t.detail = band(bands.value(QLatin1String("detail")), t, QStringLiteral("detail"));
    t.reportFooter = band(bands.value(QLatin1String("reportFooter")), t, QStringLiteral("reportFooter"));
    t.pageFooter = band(bands.value(QLatin1String("pageFooter")), t, QStringLiteral("pageFooter"));
    if (t.detail.present) {
        const QJsonObject d = bands.value(QLatin1String("detail")).toObject();
        // The conversion cuts off fractions before the check: 2.7 gives 2 columns, while 0.5
        // becomes 0 and is refused.
        t.columns = int(num(d, "columns", 1));
        if (t.columns < 1) bad(QStringLiteral("detail columns must be 1 or more"));
    }

    for (const QJsonValue &gv : root.value(QLatin1String("groups")).toArray()) {
        const QJsonObject go = gv.toObject();
        ReportGroup g;
        g.by = ParseExpression(str(go, "by"));
        // The group is not yet in the list, so its level is the size plus one: the first,
        // outermost group names its bands "group 1 header" and "group 1 footer".
        const QString level = QString::number(t.groups.size() + 1);
        g.header = band(go.value(QLatin1String("header")), t, QStringLiteral("group %1 header").arg(level));
        g.footer = band(go.value(QLatin1String("footer")), t, QStringLiteral("group %1 footer").arg(level));
        t.groups.push_back(std::move(g));
    }
    // Runs last because it needs page, margins, orientation and both page bands. On A4 portrait
    // with margins of 10 the body is 277 high, so a page header of 30 and a footer of 20 pass,
    // while bands adding up to 277 or more are refused. Other bands are not counted.
    const QSizeF body = t.bodySize();
    if (body.width() <= 0 || body.height() <= t.pageHeader.height + t.pageFooter.height)
        bad(QStringLiteral("margins and page bands leave no room on the page"));
    return t;
}

}  // namespace qv::printing
