#include "base/StatementText.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QTime>
#include <algorithm>
#include <cmath>
#include "base/Errors.h"

// The client library's connection (the driver's handle): whether the session takes a backslash
// as an escape (the session's sql_mode, pinned at connect), as the server's answers report it, so
// that an escaped text is one literal whatever it holds.
#include <mysql.h>

namespace qv {

// The client library's connection under a connection of the driver.
st_mysql *ClientConnectionOf(const QSqlDatabase &db) {
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    // Named by the typedef or by the struct, as the driver was built.
    if (!h.isValid() || (qstrcmp(h.typeName(), "MYSQL*") != 0 && qstrcmp(h.typeName(), "st_mysql*") != 0) ||
        !*static_cast<st_mysql *const *>(h.constData()))
        throw QvError(err::ConnectionFailed, QStringLiteral("no client connection under the driver's: ") +
                                                 QLatin1String(h.typeName()));
    return *static_cast<st_mysql *const *>(h.constData());
}

namespace {

// The kinds of value a statement takes: texts, numbers, bytes, dates and times, and null. Any
// other (a list, a colour, a type of the program's own) has no literal the server would read as
// meant: it is refused before anything is sent, never stored as an empty text.
bool knownValue(const QVariant &v) {
    if (!v.isValid())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QByteArray:
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return true;
    default:
        return false;
    }
}

}  // namespace

void RefuseUnknownValues(const QVariantList &binds) {
    for (const QVariant &v : binds)
        if (!knownValue(v))
            throw QvError(err::InvalidValue, QStringLiteral("a value of a type the data layer does not take: ") + QLatin1String(v.typeName()));
}

namespace {

// A bound value other than a text written into the statement's text, so that a statement is one
// exchange with the server (a statement prepared on the server costs a preparation, a reset and
// its execution): bytes as their hexadecimal, a number as its digits, a date or time as a typed
// literal. Texts are appendLiteral's.
QString literalOf(const QVariant &v) {
    if (v.isNull())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return v.toString();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            throw QvError(err::InvalidValue, QStringLiteral("no number: %1").arg(d));
        // An exponent makes it a floating-point literal, as a bound double is; 17 digits keep every bit.
        return QString::number(d, 'e', 17);
    }
    case QMetaType::QByteArray:
        return QStringLiteral("X'") + QLatin1String(v.toByteArray().toHex()) + QLatin1Char('\'');
    case QMetaType::QDate:
        return v.toDate().isValid() ? QStringLiteral("DATE'%1'").arg(v.toDate().toString(Qt::ISODate)) : QStringLiteral("NULL");
    case QMetaType::QDateTime:
        return v.toDateTime().isValid()
            ? QStringLiteral("TIMESTAMP'%1'").arg(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")))
            : QStringLiteral("NULL");
    case QMetaType::QTime:
        return v.toTime().isValid() ? QStringLiteral("TIME'%1'").arg(v.toTime().toString(QStringLiteral("HH:mm:ss.zzz"))) : QStringLiteral("NULL");
    default:
        RefuseUnknownValues({v});
        return {};
    }
}

// A character the client library's escaping changes (in either escaping mode of the session),
// less the double quote: inside the single quotes every text is written in it stands for itself,
// and a group save's document of 10,000 records holds 40,000 of them.
bool escaped(QChar c) {
    switch (c.unicode()) {
    case 0:
    case u'\n':
    case u'\r':
    case u'\\':
    case u'\'':
    case 0x1a:
        return true;
    default:
        return false;
    }
}

// The literal of `v` appended to `out`. A text is escaped where it lies, as the client library
// escapes it for the session: the session is pinned to utf8mb4 (SessionPin), in which no byte of a
// character beyond ASCII is one the escaping changes, so escaping the characters gives the bytes
// the library would. Its round trip through bytes copied a job's snapshot of a megabyte three
// times, and a text holding nothing to escape (a statement of 10,000 records holds a hundred
// thousand of them) is copied whole.
void appendLiteral(QString &out, const QVariant &v, st_mysql *connection) {
    if (v.typeId() != QMetaType::QString) {
        out += literalOf(v);
        return;
    }
    // An empty text from a window is a null QString; a text value is always a text ('' then).
    const QString text = v.toString();
    // Whether the session reads a backslash as an escape, as the server's last answer reported it.
    const bool quotesOnly = connection->server_status & SERVER_STATUS_NO_BACKSLASH_ESCAPES;
    out += QLatin1Char('\'');
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!escaped(c) || (quotesOnly && c != QLatin1Char('\''))) continue;
        out += QStringView(text).sliced(from, i - from);
        from = i + 1;
        if (quotesOnly) {
            out += QLatin1String("''");
            continue;
        }
        out += QLatin1Char('\\');
        switch (c.unicode()) {
        case 0: out += QLatin1Char('0'); break;
        case u'\n': out += QLatin1Char('n'); break;
        case u'\r': out += QLatin1Char('r'); break;
        case 0x1a: out += QLatin1Char('Z'); break;
        default: out += c;
        }
    }
    out += QStringView(text).sliced(from);
    out += QLatin1Char('\'');
}

// What may open a quoted part, a comment or a placeholder: the text between is copied as a whole.
bool mayOpen(QChar c) {
    switch (c.unicode()) {
    case u'\'':
    case u'"':
    case u'`':
    case u'#':
    case u'-':
    case u'/':
    case u'?':
        return true;
    default:
        return false;
    }
}

// The statement with each placeholder replaced by its value's literal: a '?' as the server finds
// one, outside a quoted name or text and outside a comment ("-- ", "#" to the line's end, "/* */";
// "/*!" holds statement text).
QString withValues(const QString &sql, const QVariantList &binds, st_mysql *connection) {
    QString out;
    // Room for every literal at once: a statement of many records grown step by step is copied
    // again and again, megabytes each time.
    qsizetype room = sql.size();
    for (const QVariant &v : binds)
        room += v.typeId() == QMetaType::QString ? v.toString().size() + 2
              : v.typeId() == QMetaType::QByteArray ? v.toByteArray().size() * 2 + 3
                                                     : 26;
    out.reserve(room);
    qsizetype next = 0;
    const auto at = [&](qsizetype i) { return i < sql.size() ? sql.at(i) : QChar(); };
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        qsizetype end = i;  // the last character of a quoted part or a comment starting at i
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            // A doubled quote closes and opens again at once, which reads the same.
            for (end = i + 1; end < sql.size() && sql.at(end) != c; ++end)
                if (sql.at(end) == QLatin1Char('\\') && c != QLatin1Char('`'))
                    ++end;
        } else if (c == QLatin1Char('#') || (c == QLatin1Char('-') && at(i + 1) == QLatin1Char('-') && at(i + 2).isSpace())) {
            end = sql.indexOf(QLatin1Char('\n'), i);
        } else if (c == QLatin1Char('/') && at(i + 1) == QLatin1Char('*') && at(i + 2) != QLatin1Char('!')) {
            end = sql.indexOf(QLatin1String("*/"), i + 2);
            end = end < 0 ? -1 : end + 1;
        } else if (c == QLatin1Char('?')) {
            if (next >= binds.size())
                throw QvError(err::InvalidValue, QStringLiteral("more placeholders than values: ") + sql.left(200));
            appendLiteral(out, binds.at(next++), connection);
            continue;
        } else {
            while (end + 1 < sql.size() && !mayOpen(sql.at(end + 1)))
                ++end;
        }
        if (end < 0 || end >= sql.size())
            end = sql.size() - 1;
        out += QStringView(sql).sliced(i, end - i + 1);
        i = end;
    }
    if (next != binds.size())
        throw QvError(err::InvalidValue, QStringLiteral("%1 values for %2 placeholders: ").arg(binds.size()).arg(next) + sql.left(200));
    return out;
}

}  // namespace

QString StatementWithValues(const QString &sql, const QVariantList &binds, const QSqlDatabase &db) {
    RefuseUnknownValues(binds);
    return withValues(sql, binds, ClientConnectionOf(db));
}

}  // namespace qv
