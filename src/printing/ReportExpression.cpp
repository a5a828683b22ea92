/*
 * Turns the text of a report expression into a tree and computes its value against a row.
 * ParseExpression runs a recursive descent parser whose methods go from the loosest operator down
 * to single operands, so the shape of the tree already holds the precedence. Evaluate walks that
 * tree and fetches columns, parameters, formulas, page numbers and aggregates through the
 * ExprContext it is given. Bad syntax, unknown functions and wrong argument counts are refused
 * while parsing; an unknown column or a text that is not a number shows up during evaluation.
 * ValueIsEmpty, ValueNumber and ValueText settle how empty and mixed values behave for operators,
 * functions and formats alike.
 */
#include "printing/ReportExpression.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>
#include <vector>
#include "base/Errors.h"
#include "base/Numeric.h"
#include "base/SharedState.h"
#include "base/ThaiBahtText.h"
#include "base/ThaiDate.h"

namespace qv::printing {

// One node of a parsed expression; kind decides which of the other fields mean anything. Expr
// points to a const node, so a finished tree can be shared and evaluated again for another row
// without being changed.
struct ExprNode {
    enum Kind { Literal, Column, Parameter, Formula, Page, Pages, Today, Negate, Binary, Call };
    // The parser's text and number branches rely on this default and set the value alone.
    Kind kind = Literal;
    QVariant value;      // Literal
    QString table;       // Column: table (empty for the current row)
    QString name;        // Column name, Formula name, Binary operator, Call function
    int number = 0;      // Parameter
    // Operands in written order: one for Negate, two for Binary, and for Call as many as the
    // parser's arity table allows. Evaluate indexes them without checking again.
    std::vector<Expr> args;
};

namespace {

// Both texts go into one arg call, so a "%2" inside the expression itself is not taken for a
// placeholder.
[[noreturn]] void malformed(const QString &text, const QString &why)
{
    throw QvError(err::ReportEngine, QStringLiteral("expression \"%1\": %2").arg(text, why));
}

// Each precedence level is a method that reads its operands from the next tighter level:
// comparison, concat, additive, multiplicative, unary, primary. A parser reads one text once, as
// i_ only moves forward.
class Parser {
public:
    explicit Parser(const QString &text) : s_(text) {}

    Expr parse()
    {
        Expr e = comparison();
        skip();
        // The grammar stops at the first thing it cannot use, so leftover text has to be refused
        // here; otherwise "amount 5" would quietly evaluate as amount.
        if (i_ < s_.size()) malformed(s_, QStringLiteral("unexpected \"%1\"").arg(s_.mid(i_)));
        return e;
    }

private:
    void skip()
    {
        while (i_ < s_.size() && s_[i_].isSpace()) ++i_;
    }
    // Takes the token if it comes next, after any spaces. On a mismatch only the spaces are
    // consumed, so callers can try one token after another. There is no check for a word boundary,
    // which suits the symbols it is used for.
    bool eat(const QString &tok)
    {
        skip();
        if (s_.mid(i_, tok.size()) == tok) {
            i_ += tok.size();
            return true;
        }
        return false;
    }
    static Expr binary(const QString &op, Expr a, Expr b)
    {
        auto n = std::make_shared<ExprNode>();
        n->kind = ExprNode::Binary;
        n->name = op;
        n->args = {std::move(a), std::move(b)};
        return n;
    }
    Expr comparison()
    {
        Expr left = concat();
        // Two-character operators are tried first: with "<" ahead of "<=", the text "a <= b" would
        // leave "=" where an operand is expected. One comparison is taken per level, so "a = b =
        // c" is refused by parse() while "(a = b) = c" is accepted.
        for (const char *op : {"<>", "<=", ">=", "=", "<", ">"}) {
            if (eat(QLatin1String(op))) return binary(QLatin1String(op), left, concat());
        }
        return left;
    }
    Expr concat()
    {
        // Joining binds looser than arithmetic: 'No. ' & 1 + 2 adds first and gives "No. 3".
        Expr left = additive();
        while (eat(QStringLiteral("&"))) left = binary(QStringLiteral("&"), left, additive());
        return left;
    }
    Expr additive()
    {
        Expr left = multiplicative();
        // Looping rather than recursing makes the operators group to the left: 10 - 4 - 3 is (10 -
        // 4) - 3 = 3, where a right-hand recursion would give 10 - (4 - 3) = 9.
        for (;;) {
            if (eat(QStringLiteral("+"))) left = binary(QStringLiteral("+"), left, multiplicative());
            else if (eat(QStringLiteral("-"))) left = binary(QStringLiteral("-"), left, multiplicative());
            else return left;
        }
    }
    Expr multiplicative()
    {
        Expr left = unary();
        for (;;) {
            if (eat(QStringLiteral("*"))) left = binary(QStringLiteral("*"), left, unary());
            else if (eat(QStringLiteral("/"))) left = binary(QStringLiteral("/"), left, unary());
            else return left;
        }
    }
    Expr unary()
    {
        // The sign binds tighter than * and /, and may repeat: -2 * 3 is (-2) * 3, and --5 is 5.
        if (eat(QStringLiteral("-"))) {
            auto n = std::make_shared<ExprNode>();
            n->kind = ExprNode::Negate;
            n->args = {unary()};
            return n;
        }
        return primary();
    }
    // Returns an empty text when no letter, digit or underscore follows; callers decide whether
    // that is an error. Letters of any script count, so Thai names are read too.
    QString identifier()
    {
        skip();
        const int start = i_;
        while (i_ < s_.size() && (s_[i_].isLetterOrNumber() || s_[i_] == QLatin1Char('_'))) ++i_;
        return s_.mid(start, i_ - start);
    }
    // Reads one operand, choosing by its first character. Digits are tested before names, so a
    // bare name cannot start with a digit.
    Expr primary()
    {
        skip();
        if (i_ >= s_.size()) malformed(s_, QStringLiteral("ends too early"));
        auto n = std::make_shared<ExprNode>();
        const QChar c = s_[i_];
        if (c == QLatin1Char('(')) {
            ++i_;
            // Restarts at the loosest level, so any expression may stand in parentheses. The inner
            // tree is returned as it is, with no node for the parentheses.
            Expr inner = comparison();
            if (!eat(QStringLiteral(")"))) malformed(s_, QStringLiteral("\")\" missing"));
            return inner;
        }
        if (c == QLatin1Char('\'')) {
            // 'text', a doubled '' inside stands for one apostrophe
            QString text;
            ++i_;
            for (;;) {
                if (i_ >= s_.size()) malformed(s_, QStringLiteral("unclosed text"));
                // An apostrophe closes the text unless another follows directly. So '' is the
                // empty text, 'it''s' reads as it's, and '''' is a single apostrophe.
                if (s_[i_] == QLatin1Char('\'')) {
                    if (i_ + 1 < s_.size() && s_[i_ + 1] == QLatin1Char('\'')) {
                        text += QLatin1Char('\'');
                        i_ += 2;
                        continue;
                    }
                    ++i_;
                    break;
                }
                text += s_[i_++];
            }
            n->value = text;
            return n;
        }
        if (c.isDigit() || c == QLatin1Char('.')) {
            const int start = i_;
            while (i_ < s_.size() && (s_[i_].isDigit() || s_[i_] == QLatin1Char('.'))) ++i_;
            bool ok = false;
            // The scan above takes any run of digits and dots; the conversion is what refuses
            // "1.2.3" or a lone ".".
            const double v = s_.mid(start, i_ - start).toDouble(&ok);
            if (!ok) malformed(s_, QStringLiteral("bad number"));
            n->value = v;
            return n;
        }
        if (c == QLatin1Char('$')) {
            ++i_;
            bool ok = false;
            n->kind = ExprNode::Parameter;
            n->number = identifier().toInt(&ok);
            // Parameters count from 1. Zero must be stopped here because RowContext::parameter
            // reads its list at number - 1.
            if (!ok || n->number < 1) malformed(s_, QStringLiteral("parameter number expected after $"));
            return n;
        }
        if (c == QLatin1Char('@')) {
            ++i_;
            n->kind = ExprNode::Formula;
            n->name = identifier();
            if (n->name.isEmpty()) malformed(s_, QStringLiteral("formula name expected after @"));
            return n;
        }
        const QString id = identifier();
        if (id.isEmpty()) malformed(s_, QStringLiteral("unexpected \"%1\"").arg(c));
        // A name followed by "(" is a call, even with spaces between. Function names are lowered,
        // so SUM(x) works, and Evaluate compares with the lower-case names.
        if (eat(QStringLiteral("("))) {
            n->kind = ExprNode::Call;
            n->name = id.toLower();
            static const QStringList known = {QStringLiteral("sum"), QStringLiteral("count"),
                QStringLiteral("baht"), QStringLiteral("text"), QStringLiteral("round"),
                QStringLiteral("if"), QStringLiteral("num"), QStringLiteral("thaidate"), QStringLiteral("scale")};
            if (!known.contains(n->name)) malformed(s_, QStringLiteral("unknown function %1").arg(id));
            // An immediate ")" means no arguments, as in count(). Otherwise at least one
            // expression must follow, and one more after each comma.
            if (!eat(QStringLiteral(")"))) {
                do n->args.push_back(comparison());
                while (eat(QStringLiteral(",")));
                if (!eat(QStringLiteral(")"))) malformed(s_, QStringLiteral("\")\" missing"));
            }
            // Least and most arguments by function. A new function must be entered here as well as
            // in known: a name missing from this table gets {0, 0} and is refused with any
            // argument.
            static const QHash<QString, std::pair<int, int>> arity = {
                {QStringLiteral("sum"), {1, 1}}, {QStringLiteral("count"), {0, 0}},
                {QStringLiteral("baht"), {1, 1}}, {QStringLiteral("text"), {2, 2}},
                {QStringLiteral("round"), {2, 2}}, {QStringLiteral("if"), {3, 3}},
                {QStringLiteral("num"), {1, 1}}, {QStringLiteral("thaidate"), {1, 2}},
                {QStringLiteral("scale"), {2, 4}}};
            const auto [lo, hi] = arity.value(n->name);
            if (int(n->args.size()) < lo || int(n->args.size()) > hi)
                malformed(s_, QStringLiteral("%1 takes %2 argument(s)").arg(id).arg(lo));
            return n;
        }
        if (eat(QStringLiteral("."))) {
            n->kind = ExprNode::Column;
            n->table = id;
            n->name = identifier();
            if (n->name.isEmpty()) malformed(s_, QStringLiteral("column expected after %1.").arg(id));
            return n;
        }
        // These three words are matched in exactly this case, and "Page" is read as a column. A
        // column really named page can still be reached with its table in front, since that form
        // is handled above.
        if (id == QLatin1String("page")) n->kind = ExprNode::Page;
        else if (id == QLatin1String("pages")) n->kind = ExprNode::Pages;
        else if (id == QLatin1String("today")) n->kind = ExprNode::Today;
        else {
            n->kind = ExprNode::Column;
            n->name = id;
        }
        return n;
    }

    QString s_;
    // Index of the next unread character in s_.
    int i_ = 0;
};

// A text must begin with an ISO date; cutting it to ten characters drops a time, so "2024-03-05
// 10:20" gives 5 March 2024. Anything else gives an invalid date, which the caller has to test.
QDate dateOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    return QDate::fromString(ValueText(v).left(10), QStringLiteral("yyyy-MM-dd"));
}

// The lengths of a text in another unit: a length "160", an off-cut "165" or a pane
// "29.4*38.4 นิ้ว (75 x 98 ซม.)". Numbers joined by "*" or "x" share the word after the last of
// them; a group whose word is `unit`, or that has no word after it, is in `unit` and is multiplied
// by the factor (written plain); a group followed by any other word (inches, pieces) keeps its
// numbers. Each `unit` word then reads `newUnit`, so every unit printed is the unit of its number.
// Without a unit every number is multiplied.
QString scaleNumbers(const QString &text, double factor, const QString &unit = QString(),
                     const QString &newUnit = QString())
{
    static const QRegularExpression number(QStringLiteral("\\d[\\d,]*(\\.\\d+)?"));
    static const QRegularExpression joiner(QStringLiteral("^\\s*[*xX\u00D7]\\s*$"));
    // Positions refer to the input text, so the pieces between numbers can be copied unchanged
    // while the output grows or shrinks.
    struct Found { qsizetype start, end; double value; };
    std::vector<Found> found;
    for (auto it = number.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString digits = m.captured();
        digits.remove(QLatin1Char(','));
        found.push_back({m.capturedStart(), m.capturedEnd(), digits.toDouble()});
    }
    // Whether the number group ending at found[last] is measured in `unit`.
    const auto inUnit = [&](size_t last) {
        if (unit.isEmpty()) return true;
        const qsizetype after = found[last].end;
        // The text searched for a unit ends at the next number, or at the end of the text for the
        // last one.
        const qsizetype until = last + 1 < found.size() ? found[last + 1].start : text.size();
        const QString word = text.mid(after, until - after).trimmed();
        if (word.startsWith(unit)) return true;
        // Punctuation is not a unit word: in "160 / 165" the first number is followed by "/", so
        // it is scaled as if nothing came after it.
        return word.isEmpty() || !word.at(0).isLetter();
    };
    QString out;
    qsizetype from = 0;
    // Example with factor 10, unit "ซม." and newUnit "มม.": in "29.4*38.4 นิ้ว (75 x 98 ซม.)" the
    // first pair is followed by another word and stays, while 75 x 98 becomes 750 x 980 and its
    // unit word is renamed at the end.
    for (size_t i = 0; i < found.size();) {
        size_t last = i;
        while (last + 1 < found.size() &&
               joiner.match(text.mid(found[last].end, found[last + 1].start - found[last].end)).hasMatch())
            ++last;
        // Decided once from the last number of the group, since "75" in "75 x 98 ซม." has only the
        // "x" after it.
        const bool scaled = inUnit(last);
        for (size_t k = i; k <= last; ++k) {
            out += text.mid(from, found[k].start - from);
            out += scaled ? formatPlain(found[k].value * factor, 4) : text.mid(found[k].start, found[k].end - found[k].start);
            from = found[k].end;
        }
        i = last + 1;
    }
    out += text.mid(from);
    // An empty unit must not reach replace(), which would insert newUnit between all the
    // characters.
    if (!unit.isEmpty() && !newUnit.isEmpty()) out.replace(unit, newUnit);
    return out;
}

}  // namespace

Expr ParseExpression(const QString &text)
{
    if (text.trimmed().isEmpty()) malformed(text, QStringLiteral("empty"));
    return Parser(text).parse();
}

// Zero and false are values, not empty; they print and take part in comparisons.
bool ValueIsEmpty(const QVariant &v)
{
    if (!v.isValid() || v.isNull()) return true;
    if (v.typeId() == QMetaType::QString) return v.toString().isEmpty();
    if (v.typeId() == QMetaType::QByteArray) return v.toByteArray().isEmpty();
    return false;
}

double ValueNumber(const QVariant &v)
{
    // Empty has to be settled before the text is parsed, so that a blank column adds 0 to a sum
    // instead of raising a type mismatch.
    if (ValueIsEmpty(v)) return 0;
    switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Int: case QMetaType::LongLong:
    case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::Bool:
        return v.toDouble();
    default: break;
    }
    const auto n = parseNumber(v.toString());
    if (!n) throw QvError(err::TypeMismatch, QStringLiteral("not a number: %1").arg(v.toString()));
    return *n;
}

// All numeric types go through the same double formatting, so an integer 5 and a double 5.0 give
// the same text; the renderer compares these texts to find group breaks. A boolean is left to
// QVariant and reads "true" or "false". Picture bytes have no text.
QString ValueText(const QVariant &v)
{
    if (ValueIsEmpty(v)) return QString();
    switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Int: case QMetaType::LongLong:
    case QMetaType::UInt: case QMetaType::ULongLong:
        return formatPlain(v.toDouble());
    case QMetaType::QByteArray:
        return QString();
    default:
        return v.toString();
    }
}

QString FormatValue(const QVariant &v, const QString &format)
{
    if (ValueIsEmpty(v)) return QString();
    if (format.isEmpty()) return ValueText(v);
    if (format == QLatin1String("#,##0.00")) return formatNumber(ValueNumber(v), 2);
    if (format == QLatin1String("#,##0.000")) return formatNumber(ValueNumber(v), 3);
    if (format == QLatin1String("#,##0")) return formatNumber(ValueNumber(v), 0);
    // A figure written with its units ("0 ม้วน และ 3925 ซม.") is printed as written.
    if (format == QLatin1String("plain"))
        return v.typeId() == QMetaType::QString && !parseNumber(v.toString()) ? v.toString() : formatPlain(ValueNumber(v));
    if (format == QLatin1String("baht")) return ThaiBahtText(ValueNumber(v));
    if (format == QLatin1String("thaidate") || format == QLatin1String("thaidatelong")) {
        const QDate d = dateOf(v);
        // A text that is no date is printed as it stands rather than refused.
        if (!d.isValid()) return ValueText(v);
        // A paper writes its dates as the desk that prints it shows them, so that what the clerk
        // typed and saw is what he hands over, and every date of one paper is of one era.
        const bool buddhist = App::instance().settings.buddhistCalendar();
        // Day and month are padded to two digits, so 5 March starts "05/03/"; the long form below
        // writes the day unpadded with the month's name.
        if (format == QLatin1String("thaidate"))
            return QStringLiteral("%1/%2/%3").arg(d.day(), 2, 10, QLatin1Char('0'))
                .arg(d.month(), 2, 10, QLatin1Char('0')).arg(DisplayYear(d, buddhist));
        return QStringLiteral("%1 %2 %3").arg(d.day()).arg(ThaiMonthName(d.month())).arg(DisplayYear(d, buddhist));
    }
    throw QvError(err::ReportEngine, QStringLiteral("unknown format %1").arg(format));
}

// Computes a node by first computing the operands it needs. Errors are thrown through to the
// caller, and the tree itself is not modified.
QVariant Evaluate(const Expr &e, const ExprContext &ctx)
{
    switch (e->kind) {
    case ExprNode::Literal: return e->value;
    case ExprNode::Column: return ctx.column(e->table, e->name);
    case ExprNode::Parameter: return ctx.parameter(e->number);
    case ExprNode::Formula: return ctx.formula(e->name);
    // Page numbers are passed on as doubles, the type that number literals and arithmetic results
    // have.
    case ExprNode::Page: return double(ctx.page());
    case ExprNode::Pages: return double(ctx.pages());
    case ExprNode::Today: return QDate::currentDate();
    case ExprNode::Negate: return -ValueNumber(Evaluate(e->args[0], ctx));
    case ExprNode::Binary: {
        const QVariant a = Evaluate(e->args[0], ctx);
        const QVariant b = Evaluate(e->args[1], ctx);
        const QString &op = e->name;
        if (op == QLatin1String("&")) return ValueText(a) + ValueText(b);
        if (op == QLatin1String("+")) return ValueNumber(a) + ValueNumber(b);
        if (op == QLatin1String("-")) return ValueNumber(a) - ValueNumber(b);
        if (op == QLatin1String("*")) return ValueNumber(a) * ValueNumber(b);
        if (op == QLatin1String("/")) {
            const double d = ValueNumber(b);
            // An empty divisor reads as 0 and ends here too.
            if (d == 0) throw QvError(err::DivisionByZero);
            return ValueNumber(a) / d;
        }
        // Comparisons: numbers when both read as numbers, else texts.
        int cmp = 0;
        const auto na = parseNumber(ValueText(a));
        const auto nb = parseNumber(ValueText(b));
        // Read as numbers, 10 is greater than 9; as texts it would sort before it. An empty side
        // forces the text comparison, so an empty value is not equal to 0; num(x) = 0 is true for
        // both.
        if (na && nb && !ValueText(a).isEmpty() && !ValueText(b).isEmpty())
            cmp = *na < *nb ? -1 : (*na > *nb ? 1 : 0);
        else
            cmp = ValueText(a).compare(ValueText(b));
        if (op == QLatin1String("=")) return cmp == 0;
        if (op == QLatin1String("<>")) return cmp != 0;
        if (op == QLatin1String("<")) return cmp < 0;
        if (op == QLatin1String(">")) return cmp > 0;
        if (op == QLatin1String("<=")) return cmp <= 0;
        return cmp >= 0;
    }
    case ExprNode::Call: {
        const QString &f = e->name;
        // The argument is handed over unevaluated because the context computes it on each row: for
        // rows 2 x 10 and 3 x 20, sum(qty * price) is 80. This must stand before the shared
        // evaluation of args[0] below, as count has no arguments.
        if (f == QLatin1String("sum") || f == QLatin1String("count"))
            return ctx.aggregate(f, e->args.empty() ? Expr() : e->args[0]);
        if (f == QLatin1String("if")) {
            const QVariant c = Evaluate(e->args[0], ctx);
            const bool truth = c.typeId() == QMetaType::Bool ? c.toBool() : ValueNumber(c) != 0;
            // Only the chosen branch is evaluated, which lets a condition guard a division:
            // if(num(qty) = 0, 0, amount / qty) does not divide when qty is 0 or empty.
            return Evaluate(e->args[truth ? 1 : 2], ctx);
        }
        const QVariant a = Evaluate(e->args[0], ctx);
        if (f == QLatin1String("baht")) return ThaiBahtText(ValueNumber(a));
        if (f == QLatin1String("num")) return ValueNumber(a);
        // Without a third argument every number is scaled; without a fourth the unit words stay as
        // written.
        if (f == QLatin1String("scale"))
            return scaleNumbers(ValueText(a), ValueNumber(Evaluate(e->args[1], ctx)),
                                e->args.size() > 2 ? ValueText(Evaluate(e->args[2], ctx)) : QString(),
                                e->args.size() > 3 ? ValueText(Evaluate(e->args[3], ctx)) : QString());
        if (f == QLatin1String("text")) return FormatValue(a, ValueText(Evaluate(e->args[1], ctx)));
        // The number of digits is cut to a whole number, so 2.9 acts as 2.
        if (f == QLatin1String("round"))
            return roundHalfAway(ValueNumber(a), int(ValueNumber(Evaluate(e->args[1], ctx))));
        // Only the exact text 'long' selects the long form; any other second argument gives the
        // short one.
        if (f == QLatin1String("thaidate"))
            return FormatValue(a, e->args.size() > 1 && ValueText(Evaluate(e->args[1], ctx)) == QLatin1String("long")
                                      ? QStringLiteral("thaidatelong") : QStringLiteral("thaidate"));
        // Each function the parser knows has returned by now. One added to the parser without a
        // branch above would end here and print as nothing.
        break;
    }
    }
    return {};
}

}  // namespace qv::printing
