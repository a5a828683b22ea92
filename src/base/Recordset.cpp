// The rows a read brought, and the reads of a row's fields: what a recordset holds once its
// statement has answered (Database.cpp sends the statement).
#include "base/Database.h"

#include <QSqlQuery>
#include <QSqlResult>
#include <algorithm>
#include <charconv>
#include <cmath>

// The client library's rows under a result of the driver's (a statement's text answer).
#include <mysql.h>

namespace qv {

namespace {

// How a column's text becomes its value: as the driver makes it, without the text it builds
// first for every cell (a number read through a text costs more than reading its digits).
enum class CellKind { Text, Bytes, Int, UInt, LongLong, ULongLong, Double };

// MYSQL_TYPE_BIT: the driver reads its bytes as a number of its own.
constexpr int BitColumn = 16;

// The kind of each column, or nothing when a column is one the driver makes something else of
// (a date or time, a bit field): such a read goes through the driver cell by cell.
std::optional<std::vector<CellKind>> cellKinds(const QSqlRecord &header, QSql::NumericalPrecisionPolicy precision)
{
    std::vector<CellKind> kinds;
    kinds.reserve(size_t(header.count()));
    for (int i = 0; i < header.count(); ++i) {
        const QSqlField f = header.field(i);
        if (f.typeID() == BitColumn)
            return std::nullopt;
        switch (f.metaType().id()) {
        case QMetaType::QString:
            kinds.push_back(CellKind::Text);
            break;
        case QMetaType::Double:  // a decimal or floating column: a number, or its text every digit kept
            if (precision == QSql::LowPrecisionDouble)
                kinds.push_back(CellKind::Double);
            else if (precision == QSql::HighPrecision)
                kinds.push_back(CellKind::Text);
            else
                return std::nullopt;
            break;
        case QMetaType::QByteArray:
            kinds.push_back(CellKind::Bytes);
            break;
        case QMetaType::Char:
        case QMetaType::Short:
        case QMetaType::Int:
            kinds.push_back(CellKind::Int);
            break;
        case QMetaType::UChar:
        case QMetaType::UShort:
        case QMetaType::UInt:
            kinds.push_back(CellKind::UInt);
            break;
        case QMetaType::LongLong:
            kinds.push_back(CellKind::LongLong);
            break;
        case QMetaType::ULongLong:
            kinds.push_back(CellKind::ULongLong);
            break;
        default:
            return std::nullopt;
        }
    }
    return kinds;
}

// Digits as the driver reads them (its text's toInt and the like): plain digits at once, anything
// else (a sign, spaces, a number out of range, which gives 0) through the same text reading.
template <class N>
N numberOf(const char *text, unsigned long length, N (QString::*read)(bool *, int) const)
{
    N n{};
    const auto [end, ec] = std::from_chars(text, text + length, n);
    if (ec == std::errc() && end == text + length && length > 0)
        return n;
    return (QString::fromUtf8(text, qsizetype(length)).*read)(nullptr, 10);
}

// A decimal's digits as the driver reads them (a text that is no number reads as no value).
QVariant doubleOf(const char *text, unsigned long length)
{
    double d = 0;
    const bool plain = length > 0 && std::all_of(text, text + length, [](char c) {
        return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
    });
    if (plain) {
        const auto [end, ec] = std::from_chars(text, text + length, d);
        if (ec == std::errc() && end == text + length)
            return d;
    }
    bool ok = false;
    d = QString::fromUtf8(text, qsizetype(length)).toDouble(&ok);
    return ok ? QVariant(d) : QVariant();
}

QVariant cellOf(CellKind kind, const char *text, unsigned long length)
{
    switch (kind) {
    case CellKind::Text:
        return QString::fromUtf8(text, qsizetype(length));
    case CellKind::Bytes:
        return QByteArray(text, qsizetype(length));
    case CellKind::Int:
        return numberOf<int>(text, length, &QString::toInt);
    case CellKind::UInt:
        return numberOf<uint>(text, length, &QString::toUInt);
    case CellKind::LongLong:
        return numberOf<qlonglong>(text, length, &QString::toLongLong);
    case CellKind::ULongLong:
        return numberOf<qulonglong>(text, length, &QString::toULongLong);
    case CellKind::Double:
        return doubleOf(text, length);
    }
    return {};
}

// The client library's result under a statement's text answer; null for any other (a prepared
// statement's with rows, a driver built otherwise).
st_mysql_res *textResultOf(const QSqlQuery &q)
{
    if (!q.result())
        return nullptr;
    const QVariant h = q.result()->handle();
    if (!h.isValid() || (qstrcmp(h.typeName(), "MYSQL_RES*") != 0 && qstrcmp(h.typeName(), "st_mysql_res*") != 0))
        return nullptr;
    st_mysql_res *result = *static_cast<st_mysql_res *const *>(h.constData());
    // A prepared statement's handle is the description of its columns, which holds no rows: its
    // rows are the statement's own, counted apart.
    return result && qint64(mysql_num_rows(result)) == qint64(q.size()) ? result : nullptr;
}

}  // namespace

void Recordset::close() {
    open_ = false;
    rows_.clear();
    header_.clear();
    names_.clear();
    pos_ = 0;
}

void Recordset::fill(QSqlQuery &q) {
    close();
    header_ = q.record();
    const int n = header_.count();
    // Each name is taken from the record and folded once: a wide answer (the description of the
    // catalogue tables names every column of them) is read before every run.
    std::vector<std::pair<QString, QString>> named;  // as answered, folded
    named.reserve(size_t(n));
    names_.reserve(2 * n);
    for (int i = 0; i < n; ++i) {
        QString name = header_.fieldName(i);
        QString folded = name.toCaseFolded();
        if (!names_.contains(folded))
            names_.insert(folded, i);  // the first column of a name keeps it
        named.emplace_back(std::move(name), std::move(folded));
    }
    for (const auto &[name, folded] : named)
        if (name != folded)
            names_.insert(name, names_.value(folded));
    // The rows straight from the client library's copy of the answer, when every column is one
    // read the same way without the driver; an answer of no rows has none to convert.
    st_mysql_res *result = n > 0 && q.isSelect() ? textResultOf(q) : nullptr;
    if (result && mysql_num_rows(result) == 0) {
        pos_ = 0;
        open_ = true;
        return;
    }
    if (result) {
        if (const auto kinds = cellKinds(header_, q.numericalPrecisionPolicy())) {
            std::vector<QVariant> nulls;
            for (int i = 0; i < n; ++i)
                nulls.emplace_back(header_.field(i).metaType());
            rows_.reserve(size_t(mysql_num_rows(result)));
            while (char **cells = mysql_fetch_row(result)) {
                const unsigned long *lengths = mysql_fetch_lengths(result);
                QVariantList row;
                row.reserve(n);
                for (int i = 0; i < n; ++i)
                    row.append(cells[i] ? cellOf((*kinds)[size_t(i)], cells[i], lengths[i]) : nulls[size_t(i)]);
                rows_.push_back(std::move(row));
            }
            pos_ = 0;
            open_ = true;
            return;
        }
    }
    while (q.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << q.value(i);
        rows_.push_back(std::move(row));
    }
    pos_ = 0;
    open_ = true;
}

void Recordset::moveFirst() {
    if (!open_) throw QvError(err::ObjectClosed);
    pos_ = 0;
}
void Recordset::moveNext() {
    if (!open_) throw QvError(err::ObjectClosed);
    if (pos_ >= qint64(rows_.size())) throw QvError(err::NoCurrentRow);
    ++pos_;
}
void Recordset::moveLast() {
    if (!open_) throw QvError(err::ObjectClosed);
    pos_ = rows_.empty() ? 0 : qint64(rows_.size()) - 1;
}
void Recordset::movePrevious() {
    if (!open_) throw QvError(err::ObjectClosed);
    if (pos_ < 0) throw QvError(err::NoCurrentRow);
    --pos_;
}

int Recordset::fieldCount() const { return open_ ? header_.count() : 0; }
QString Recordset::fieldName(int index) const { return header_.fieldName(index); }
int Recordset::fieldIndex(const QString &name) const
{
    // A dotted name may be a column's or a table's and column's: the record's own search tells.
    if (name.contains(QLatin1Char('.')))
        return header_.indexOf(name);
    if (const auto it = names_.constFind(name); it != names_.cend())
        return *it;
    return names_.value(name.toCaseFolded(), -1);
}

const QVariant &Recordset::cell(int index) const {
    if (!open_) throw QvError(err::ObjectClosed);
    if (index < 0 || index >= header_.count())
        throw QvError(err::InvalidArgument, QStringLiteral("no field %1").arg(index));
    if (pos_ < 0 || pos_ >= qint64(rows_.size())) throw QvError(err::NoCurrentRow);
    return rows_[size_t(pos_)][index];
}

QVariant Recordset::value(int index) const { return cell(index); }

QVariant Recordset::value(const QString &field) const {
    if (!open_) throw QvError(err::ObjectClosed);
    const int i = fieldIndex(field);
    if (i < 0) throw QvError(err::InvalidArgument, QStringLiteral("no field ") + field);
    return cell(i);
}

bool Recordset::isNull(const QString &field) const { return value(field).isNull(); }

QString Recordset::text(const QString &field) const {
    const QVariant v = value(field);
    if (v.isNull()) throw QvError(err::NullValue, field);
    return v.toString();
}

QString Recordset::textOr(const QString &field, const QString &fallback) const {
    const QVariant v = value(field);
    return v.isNull() ? fallback : v.toString();
}

double Recordset::number(const QString &field) const {
    const QVariant v = value(field);
    if (v.isNull()) throw QvError(err::NullValue, field);
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) {
        const QString t = v.toString().trimmed();
        if (t.isEmpty()) return 0;
        throw QvError(err::TypeMismatch, field);
    }
    return d;
}

double Recordset::numberOr(const QString &field, double fallback) const {
    return isNull(field) ? fallback : number(field);
}

qint64 Recordset::integer(const QString &field) const { return qint64(std::llround(number(field))); }

QByteArray Recordset::bytes(const QString &field) const {
    const QVariant v = value(field);
    return v.isNull() ? QByteArray() : v.toByteArray();
}

}  // namespace qv
