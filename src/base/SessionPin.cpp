#include "base/SessionPin.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>
#include <cstdlib>
#include "base/Errors.h"
#include "base/NamedMessage.h"

namespace qv {

// The workshop's time zone for the session ([General] TimeZone: an offset "+07:00" or a zone name
// "Asia/Bangkok"; by default the machine's own): now(), curdate() and every date the server
// fills in are local dates whatever the server's clock is set to. Empty for an offset the server
// cannot take (past -12:59 or +13:00): such a desk is not worked on (PinnedSessionSettings).
QString SessionTimeZone(const Settings &s) {
    static const QRegularExpression offset(QStringLiteral("^([+-])([0-9]{1,2}):([0-5][0-9])\\z"));
    const QString named = s.value(QStringLiteral("TimeZone")).trimmed();
    int minutes = 0;
    if (const QRegularExpressionMatch m = offset.match(named); m.hasMatch()) {
        minutes = (m.captured(2).toInt() * 60 + m.captured(3).toInt()) * (m.captured(1) == QLatin1String("-") ? -1 : 1);
    } else {
        const QTimeZone zone = named.isEmpty() ? QTimeZone::systemTimeZone() : QTimeZone(named.toUtf8());
        minutes = (zone.isValid() ? zone : QTimeZone::systemTimeZone()).offsetFromUtc(QDateTime::currentDateTimeUtc()) / 60;
    }
    if (minutes < -(12 * 60 + 59) || minutes > 13 * 60)
        return {};
    return QStringLiteral("%1%2:%3").arg(minutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(std::abs(minutes) / 60, 2, 10, QLatin1Char('0')).arg(std::abs(minutes) % 60, 2, 10, QLatin1Char('0'));
}

// Why a server is not worked on, in the clerk's words (the connection message names it); empty when
// the session could be set.
QString PinRefusal(const QString &what) { return QStringLiteral("เซิร์ฟเวอร์ไม่ยอมตั้ง %1").arg(what); }

// The session's settings as one `set session` list (see SessionSqlMode); empty, with `refusal`,
// when the workshop's zone is one the server cannot take (past -12:59 or +13:00): its dates would
// be another day's for part of every day.
QString PinnedSessionSettings(const Settings &s, QString &refusal) {
    const QString zone = SessionTimeZone(s);
    if (zone.isEmpty()) {
        refusal = PinRefusal(QStringLiteral("time_zone (") + s.value(QStringLiteral("TimeZone")).trimmed()
                             + (s.value(QStringLiteral("TimeZone")).trimmed().isEmpty() ? QString::fromUtf8(QTimeZone::systemTimeZoneId()) : QString())
                             + QLatin1Char(')'));
        return {};
    }
    return QStringLiteral("sql_mode='%1', autocommit=1, time_zone='%2'").arg(QLatin1String(SessionSqlMode), zone);
}

// The session as the server has it now, against what was set; the first that differs named
// (a proxy or a server that drops a setting without an error), empty when all hold. False when
// the read itself failed (a node that takes the settings but no read).
bool PinnedSessionHolds(QSqlQuery &q, const Settings &s, QString &refusal) {
    if (!q.exec(QStringLiteral("select @@session.sql_mode, @@session.autocommit, @@session.time_zone, "
                               "@@session.character_set_client, @@session.character_set_connection, @@session.character_set_results"))
        || !q.next())
        return false;
    const auto flags = [](const QString &mode) {
        QStringList f = mode.split(QLatin1Char(','), Qt::SkipEmptyParts);
        f.sort();
        return f;
    };
    if (flags(q.value(0).toString()) != flags(QLatin1String(SessionSqlMode)))
        refusal = PinRefusal(QStringLiteral("sql_mode (%1)").arg(q.value(0).toString()));
    else if (q.value(1).toInt() != 1)
        refusal = PinRefusal(QStringLiteral("autocommit=1"));
    else if (q.value(2).toString() != SessionTimeZone(s))
        refusal = PinRefusal(QStringLiteral("time_zone=") + SessionTimeZone(s));
    else
        for (int i = 3; i <= 5; ++i)
            if (q.value(i).toString() != QLatin1String("utf8mb4")) {
                refusal = PinRefusal(QStringLiteral("character set utf8mb4 (%1)").arg(q.value(i).toString()));
                break;
            }
    return true;
}

void PinSession(QSqlDatabase &db, const Settings &s) {
    QString refusal;
    const QString pinned = PinnedSessionSettings(s, refusal);
    if (pinned.isEmpty())
        throw NamedError(err::ConnectionFailed, refusal, QString(), QStringLiteral("session not pinned"));
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("set session ") + pinned)) {
        if (q.lastError().nativeErrorCode().isEmpty() || q.lastError().nativeErrorCode().toInt() >= 2000)
            throw QvError(err::ConnectionFailed, q.lastError().text());
        throw NamedError(err::ConnectionFailed, PinRefusal(q.lastError().databaseText()), QString(), q.lastError().text());
    }
    if (!PinnedSessionHolds(q, s, refusal))
        throw QvError(err::ConnectionFailed, q.lastError().text());
    if (!refusal.isEmpty())
        throw NamedError(err::ConnectionFailed, refusal, QString(), QStringLiteral("session not pinned"));
}

}  // namespace qv
