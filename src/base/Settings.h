#pragma once
// Configuration read once at start-up from quorvane.ini (program folder first, then
// ~/.config/quorvane/quorvane.ini). Connection settings live in [Connection]; every other
// value that the design fixed in code (special database names, group codes, tokens, addresses)
// lives in [General] with the design's value as its default.
#include <QString>
#include <QVariant>
#include <map>

namespace qv {

struct Settings {
    QString DbServer = QStringLiteral("127.0.0.1");
    int DbPort = 3306;
    QString DbSocket;  // used instead of host and port when set
    // The certificate authority of a shared server that requires TLS: set, the connection is
    // encrypted and the server's certificate checked against it.
    QString DbSslCa;
    QString DbUser;
    QString DbPassword;
    QString AccountDbName = QStringLiteral("quorvane_account");

    // [General] key -> value as read; value() falls back to the caller's default.
    std::map<QString, QString> general;
    // The ini load() found in the standard places but could not read (UnreadableIni): these are
    // the defaults in its place, to be read again once the file is the user's.
    QString unreadIni;
    // Read from the standard places (load() without a path): the ini they held then, and a digest
    // of its bytes, so that a login pressed again after the file was mended reads it again.
    bool fromStandardPlaces = false;
    QString readPath;
    QByteArray readDigest;
    // The ini of the standard places is another file, or another text, than the one read (or it
    // could not be read then): settings made in code, not read from them, never change.
    bool iniChangedSinceRead() const;

    QString value(const QString &key, const QString &defaultValue = QString()) const;
    void setValue(const QString &key, const QString &v) { general[key] = v; }

    // Well-known [General] keys with their defaults.
    QString specialCompanyDb() const { return value(QStringLiteral("SpecialCompanyDb"), QStringLiteral("tavrix00000")); }
    QString publicGroupCode() const { return value(QStringLiteral("PublicGroupCode"), QStringLiteral("Verelund")); }
    QString shadedGroupCode() const { return value(QStringLiteral("ShadedGroupCode"), QStringLiteral("Dorvask")); }
    bool buddhistCalendar() const { return value(QStringLiteral("calendar"), QStringLiteral("buddhist")) == QStringLiteral("buddhist"); }

    // Reads the file; missing keys keep their defaults. Empty path: the standard places.
    static Settings load(const QString &iniPath = QString());
    // Where load() looks, in order.
    static QStringList searchPaths();
    // Writes [Connection] and [General]; the file is made readable by its owner only, since it
    // holds the database password.
    bool save(const QString &iniPath) const;
};

}  // namespace qv
