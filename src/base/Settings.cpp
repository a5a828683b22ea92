#include "base/Settings.h"
#include "base/IniAccess.h"
#include "base/SharedState.h"

#include <QDir>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <cerrno>
#include <sys/stat.h>

namespace qv {

QString Settings::value(const QString &key, const QString &defaultValue) const {
    auto it = general.find(key);
    return it == general.end() ? defaultValue : it->second;
}

QStringList Settings::searchPaths() {
    QStringList paths;
    // The program's own folder, as the program named it at its start: not merely the folder of
    // whatever executable runs, for a build folder holds the test programs beside the program, and
    // the ini ./run writes there names the user's books.
    if (const QString &folder = App::instance().programDir; !folder.isEmpty())
        paths << QDir(folder).filePath(QStringLiteral("quorvane.ini"));
    paths << QDir::home().filePath(QStringLiteral(".config/quorvane/quorvane.ini"));
    return paths;
}

namespace {
// A setting's text as the file holds it. QSettings takes an unquoted value with commas for a list
// ("DbServer=10.0.0.7:3306,10.0.0.8" as a person writes it) and gives it as a QStringList, whose
// toString() is empty: the list is joined back. Every text setting is read through here.
QString textOf(const QSettings &ini, const QString &key, const QString &defaultValue = QString()) {
    const QVariant v = ini.value(key);
    if (!v.isValid())
        return defaultValue;
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}
}  // namespace

namespace {
QString FirstIniOfStandardPlaces() {
    for (const QString &p : Settings::searchPaths())
        if (QFileInfo::exists(p))
            return p;
    return QString();
}

QByteArray DigestOf(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}
}  // namespace

bool Settings::iniChangedSinceRead() const {
    if (!fromStandardPlaces)
        return false;
    if (!unreadIni.isEmpty())
        return true;
    const QString now = FirstIniOfStandardPlaces();
    return now != readPath || (!now.isEmpty() && DigestOf(now) != readDigest);
}

Settings Settings::load(const QString &iniPath) {
    Settings s;
    QString path = iniPath;
    if (path.isEmpty()) {
        s.fromStandardPlaces = true;
        s.unreadIni = UnreadableIni();
        path = FirstIniOfStandardPlaces();
        s.readPath = path;
        if (!path.isEmpty())
            s.readDigest = DigestOf(path);
    }
    if (path.isEmpty() || !QFileInfo::exists(path))
        return s;
    QSettings ini(path, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Connection"));
    s.DbServer = textOf(ini, QStringLiteral("DbServer"), s.DbServer);
    // Digits only: "3306abc" is no port, and port 0 makes the connection refuse it (message 136).
    const QString port = textOf(ini, QStringLiteral("DbPort"), QString::number(s.DbPort)).trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    s.DbPort = digits.match(port).hasMatch() ? port.toInt() : 0;
    s.DbSocket = textOf(ini, QStringLiteral("DbSocket"), s.DbSocket);
    s.DbSslCa = textOf(ini, QStringLiteral("DbSslCa"), s.DbSslCa);
    s.DbUser = textOf(ini, QStringLiteral("DbUser"), s.DbUser);
    s.DbPassword = textOf(ini, QStringLiteral("DbPassword"), s.DbPassword);
    s.AccountDbName = textOf(ini, QStringLiteral("AccountDbName"), s.AccountDbName);
    ini.endGroup();
    // QSettings files the keys of a file's [General] section at the top level; a "General" group
    // is stored as [%General], the form earlier saves wrote. Both are read, [General] last.
    ini.beginGroup(QStringLiteral("General"));
    for (const QString &key : ini.childKeys())
        s.general[key] = textOf(ini, key);
    ini.endGroup();
    for (const QString &key : ini.childKeys())
        s.general[key] = textOf(ini, key);
    return s;
}

bool Settings::save(const QString &iniPath) const {
    {
        // Create the file owner-only before anything is written into it.
        QFile f(iniPath);
        if (!f.exists()) {
            if (!f.open(QIODevice::WriteOnly))
                return false;
            f.close();
        }
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Connection"));
    ini.setValue(QStringLiteral("DbServer"), DbServer);
    ini.setValue(QStringLiteral("DbPort"), DbPort);
    if (!DbSocket.isEmpty())
        ini.setValue(QStringLiteral("DbSocket"), DbSocket);
    if (!DbSslCa.isEmpty())
        ini.setValue(QStringLiteral("DbSslCa"), DbSslCa);
    ini.setValue(QStringLiteral("DbUser"), DbUser);
    ini.setValue(QStringLiteral("DbPassword"), DbPassword);
    ini.setValue(QStringLiteral("AccountDbName"), AccountDbName);
    ini.endGroup();
    ini.remove(QStringLiteral("General"));  // the [%General] of an earlier save
    for (const auto &[k, v] : general)
        ini.setValue(k, v);  // top-level keys: the file's [General] section
    ini.sync();
    QFile(iniPath).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return ini.status() == QSettings::NoError;
}

QString UnreadableIni() {
    for (const QString &p : Settings::searchPaths()) {
        if (QFileInfo::exists(p)) {
            QFile f(p);
            return f.open(QIODevice::ReadOnly) ? QString() : p;
        }
        // A folder on the way that cannot be entered: the ini may lie there.
        struct stat st;
        if (::stat(QFile::encodeName(p).constData(), &st) != 0 && errno == EACCES)
            return p;
    }
    return QString();
}

}  // namespace qv
