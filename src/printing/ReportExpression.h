#pragma once
// The small expression language of report templates: what a text element prints, what a group
// breaks on, what a named formula computes. It reads staging columns ("amount", or
// "logocmp.company" for a one-row table), numbered parameters ($1), named formulas (@xTax),
// page numbers (page, pages), the print date (today), literals ('text', 12.5), arithmetic
// (+ - * /), text joining (&), comparisons (= <> < > <= >=) and a few functions (sum, count,
// baht, text, round, if, num, thaidate). Values are texts, numbers or picture bytes; an empty
// value prints as nothing. A text that is not a well-formed expression is refused when the
// template loads (QvError err::ReportEngine), never half-way through a print.
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace qv::printing {

struct ExprNode;
using Expr = std::shared_ptr<const ExprNode>;

// What an expression reads while it is evaluated; the renderer supplies the current row, the
// rows of the band's scope (group, page or whole report) and the page numbers.
class ExprContext {
public:
    virtual ~ExprContext() = default;
    // table empty: a column of the current detail row. Unknown names throw err::ReportEngine.
    virtual QVariant column(const QString &table, const QString &name) const = 0;
    virtual QVariant parameter(int number) const = 0;          // 1..n; beyond n empty
    virtual QVariant formula(const QString &name) const = 0;   // evaluated in this context
    virtual int page() const = 0;
    virtual int pages() const = 0;
    // sum / count over the rows of the band's scope: the callback evaluates arg on each row.
    virtual QVariant aggregate(const QString &function, const Expr &arg) const = 0;
};

// Parses an expression; throws QvError(err::ReportEngine, detail) on a malformed text.
Expr ParseExpression(const QString &text);
// Evaluates; a text used as a number that is not one throws QvError(err::TypeMismatch).
QVariant Evaluate(const Expr &expr, const ExprContext &ctx);

// Conversions shared by the renderer: empty/null reads as 0 and as the empty text.
double ValueNumber(const QVariant &v);
QString ValueText(const QVariant &v);
bool ValueIsEmpty(const QVariant &v);
// Applies an element's format ("#,##0.00", "#,##0", "#,##0.000", "plain", "thaidate",
// "thaidatelong", "baht" or empty for as-is). An empty value stays empty under every format.
QString FormatValue(const QVariant &v, const QString &format);

}  // namespace qv::printing
