// The rows a read brought, and the reads of a row's fields: what a recordset holds once its
// statement has answered (Database.cpp sends the statement).
#include "base/Database.h"

#include <QSqlQuery>
#include <cmath>

namespace qv {

void Recordset::close() {
    open_ = false;
    rows_.clear();
    header_.clear();
    pos_ = 0;
}

void Recordset::fill(QSqlQuery &q) {
    close();
    header_ = q.record();
    const int n = header_.count();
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
int Recordset::fieldIndex(const QString &name) const { return header_.indexOf(name); }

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
    const int i = header_.indexOf(field);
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
