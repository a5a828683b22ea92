#include "base/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace qv {

QString Settings::value(const QString &key, const QString &defaultValue) const {
    auto it = general.find(key);
    return it == general.end() ? defaultValue : it->second;
}

QStringList Settings::searchPaths() {
    QStringList paths;
    if (QCoreApplication::instance())
        paths << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("quorvane.ini"));
    paths << QDir::home().filePath(QStringLiteral(".config/quorvane/quorvane.ini"));
    return paths;
}

Settings Settings::load(const QString &iniPath) {
    Settings s;
    QString path = iniPath;
    if (path.isEmpty()) {
        for (const QString &p : searchPaths()) {
            if (QFileInfo::exists(p)) {
                path = p;
                break;
            }
        }
    }
    if (path.isEmpty() || !QFileInfo::exists(path))
        return s;
    QSettings ini(path, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Connection"));
    s.DbServer = ini.value(QStringLiteral("DbServer"), s.DbServer).toString();
    s.DbPort = ini.value(QStringLiteral("DbPort"), s.DbPort).toInt();
    s.DbSocket = ini.value(QStringLiteral("DbSocket"), s.DbSocket).toString();
    s.DbSslCa = ini.value(QStringLiteral("DbSslCa"), s.DbSslCa).toString();
    s.DbUser = ini.value(QStringLiteral("DbUser"), s.DbUser).toString();
    s.DbPassword = ini.value(QStringLiteral("DbPassword"), s.DbPassword).toString();
    s.AccountDbName = ini.value(QStringLiteral("AccountDbName"), s.AccountDbName).toString();
    ini.endGroup();
    // QSettings files the keys of a file's [General] section at the top level; a "General" group
    // is stored as [%General], the form earlier saves wrote. Both are read, [General] last.
    ini.beginGroup(QStringLiteral("General"));
    for (const QString &key : ini.childKeys())
        s.general[key] = ini.value(key).toString();
    ini.endGroup();
    for (const QString &key : ini.childKeys())
        s.general[key] = ini.value(key).toString();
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

}  // namespace qv
