#include "base/Login.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include "base/Database.h"
#include "base/Repeatable.h"
#include "base/Errors.h"
#include "base/Numeric.h"
#include "base/Password.h"
#include "base/PrivateServer.h"
#include "base/SchemaVersion.h"
#include "base/SharedState.h"

namespace qv {

namespace {

QDateTime asUtc(const QVariant &v) {
    const QDateTime dt = v.toDateTime();
    return QDateTime(dt.date(), dt.time(), Qt::UTC);
}

// The login's own bookkeeping (the audit line, who is signed on) is nothing the clerk saves: a
// lock another program holds on it stops the sign-on or sign-off, not a save, so it says that
// nothing was changed (135) rather than "not saved, try saving again".
void writeBookkeeping(const QString &sql, const QVariantList &binds) {
    try {
        RunRepeatable(Db::accountDbName(), [&] { return Db::executeAccount(sql, binds); });
    } catch (const QvError &e) {
        if (e.number() != err::RecordBusy)
            throw;
        throw QvError(err::ReadBusy, e.detail());
    }
}

void writeAudit(const QString &stamp, const QString &typedName, const char *result) {
    writeBookkeeping(QStringLiteral("insert into db2log values(?,?,?,'Software')"),
                     {stamp, typedName, QString::fromLatin1(result)});
}

}  // namespace

int LocalTimeZoneBias() {
    const QTimeZone tz = QTimeZone::systemTimeZone();
    return -tz.standardTimeOffset(QDateTime::currentDateTimeUtc()) / 60;
}

QDateTime ConvertGMTToDate(const QDateTime &utc, int biasMinutes) {
    const QDateTime shifted = utc.addSecs(-qint64(biasMinutes) * 60);
    return QDateTime(shifted.date(), shifted.time(), Qt::UTC);
}

QDateTime ConvertDateToGMT(const QDateTime &local, int biasMinutes) {
    const QDateTime shifted = local.addSecs(qint64(biasMinutes) * 60);
    return QDateTime(shifted.date(), shifted.time(), Qt::UTC);
}

QString AuditTimestamp(const QDateTime &dt) {
    return dt.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
           QStringLiteral("%1:%2:%3").arg(dt.time().hour()).arg(dt.time().minute()).arg(dt.time().second());
}

QString AccountPanelText(const QString &displayName, const QString &groupCode, const QString &publicGroupCode) {
    return groupCode == publicGroupCode ? displayName : displayName + QStringLiteral(" [ Private ]");
}

QString CompanyNumberText(const QString &companyDb) {
    const QString tail = companyDb.right(5);
    bool ok = false;
    const int n = tail.toInt(&ok);
    // Not five digits: the whole name rather than a made-up number.
    if (!ok || tail.size() != 5 || n < 0) return companyDb;
    return QString::number(n);
}

LoginResult attemptLogin(const QString &typedName, const QString &typedPassword, const QString &versionText,
                         const Settings &settings, int localBiasMinutes) {
    LoginResult result;
    Recordset rs;
    OpenAccountRecordset(rs, QStringLiteral("select * from db2go where d2_musra=?"), {typedName});
    if (rs.eof()) {
        result.outcome = LoginResult::Outcome::BadCredentials;
        return result;
    }
    const QString storedName = rs.text(QStringLiteral("d2_musra"));
    const QString storedHash = rs.textOr(QStringLiteral("d2_passw"));

    // The server's universal time, whatever its own clock's zone or the session's.
    const QDateTime serverNow = asUtc(Db::scalar(Db::accountDbName(), QStringLiteral("select utc_timestamp()")));
    const QString stamp = AuditTimestamp(ConvertGMTToDate(serverNow, localBiasMinutes));

    // The server's collation finds a name typed in other letter case; the login itself does not.
    if (storedName != typedName || !VerifyPassword(storedHash, typedPassword)) {
        writeAudit(stamp, typedName, "Unsucess");
        result.outcome = LoginResult::Outcome::BadCredentials;
        return result;
    }

    const QDate loginDate = Db::scalar(Db::accountDbName(), QStringLiteral("select curdate()")).toDate();

    Recordset ver;
    OpenAccountRecordset(ver, QStringLiteral("select dv_ver,dv_link from db2ver where dv_no='1'"));
    const QVariant dvVer = ver.value(QStringLiteral("dv_ver"));  // no row: error 3021
    if (!dvVer.isNull() && dvVer.toString() != versionText) {
        result.outcome = LoginResult::Outcome::UpdateNotice;
        result.noticeVersion = dvVer.toString();
        result.noticeLink = ver.textOr(QStringLiteral("dv_link"));
        Recordset lines;
        OpenAccountRecordset(lines, QStringLiteral("select du_detail from db2update where du_id='1' order by du_no"));
        for (; !lines.eof(); lines.moveNext())
            result.noticeText += lines.textOr(QStringLiteral("du_detail")) + QStringLiteral("\r\n");
        return result;
    }

    // A login row that names a database the administration never made as a company (the server's
    // own, another program's) opens nothing: asked before and after the schema's versions, so that
    // such a database is never sent to the upgrade either.
    const auto refusedCompany = [&](bool current) {
        result.refusal = CompanyRefusal(storedName, rs.text(QStringLiteral("d2_db")), current);
        if (!result.refusal.isEmpty()) result.outcome = LoginResult::Outcome::NotACompany;
        return !result.refusal.isEmpty();
    };
    if (refusedCompany(false)) return result;

    // Both databases must be of this build's schema: an older one waits for scripts/db upgrade (the
    // version notice says so and the program ends), a newer one belongs to a newer program. Nothing
    // of the login is written in either case.
    for (const SchemaCheck &c : {CheckSchemaVersion(Db::accountDbName(), KnownAccountSchemaVersion()),
                                 CheckSchemaVersion(rs.text(QStringLiteral("d2_db")), KnownCompanySchemaVersion())}) {
        if (c.state == SchemaCheck::State::TooNew) {
            result.outcome = LoginResult::Outcome::SchemaTooNew;
            result.refusal = SchemaTooNewText(c);
            return result;
        }
        if (c.state == SchemaCheck::State::UpgradeDue) {
            result.outcome = LoginResult::Outcome::UpdateNotice;
            result.noticeVersion = versionText;
            result.noticeText = SchemaUpgradeNoticeText(c, PrivateServerFolder(settings), App::instance().programDir);
            return result;
        }
    }

    if (refusedCompany(true)) return result;

    writeBookkeeping(QStringLiteral("update db2go set d2_status='1',d2_lastlogin=?,d2_ver=? where d2_musra=?"),
                     {QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), versionText,
                        storedName});
    writeAudit(stamp, typedName, "Sucess");

    LoginValues &v = result.values;
    v.LoginName = typedName;
    v.UserCode = rs.text(QStringLiteral("d2_musra"));
    v.UserAdminFlag = rs.text(QStringLiteral("d2_admin"));
    v.DataDbName = rs.text(QStringLiteral("d2_db"));
    v.OemGroup = rs.text(QStringLiteral("d2_oem"));
    v.RightsDenyList = rs.text(QStringLiteral("d2_alth"));
    v.MenuHideFlags = rs.text(QStringLiteral("d2_menuhide"));
    v.LengthUnitLabel = rs.text(QStringLiteral("d2_metrestr"));
    v.AreaUnitFactor = rs.number(QStringLiteral("d2_metresqu"));
    v.LengthMultiplier = toCount(rs.number(QStringLiteral("d2_metremulti")));
    v.LengthMultiplierX = toCount(rs.number(QStringLiteral("d2_metremultix")));
    v.LanguageCode = rs.text(QStringLiteral("d2_language"));
    v.PosFlag = rs.text(QStringLiteral("d2_pos"));
    // The working connection of the company database; the password stays in the settings only.
    v.DataConnString = QStringLiteral("SERVER=%1;DATABASE=%2;UID=%3").arg(settings.DbServer, v.DataDbName, settings.DbUser);
    // The name every document prints and every record stores; the private-company marker is
    // the status panel's alone (AccountPanelText).
    v.AccountDisplayName = rs.text(QStringLiteral("d2_name"));
    v.CompanyNumber = CompanyNumberText(v.DataDbName);
    v.LoginDate = loginDate;
    result.outcome = LoginResult::Outcome::LoggedIn;
    return result;
}

QString LastLoginFile(const QString &programDir) {
    const QString inFolder = QDir(programDir).filePath(QStringLiteral("lastlog.log"));
    // Only a build folder (CMake's cache beside the program) keeps it beside the program: an
    // installed folder is written by nobody, root included (a package's files are the package's).
    const bool buildFolder = QFileInfo::exists(QDir(programDir).filePath(QStringLiteral("CMakeCache.txt")));
    const QFileInfo folder(programDir);
    if (buildFolder && (QFileInfo::exists(inFolder) ? QFileInfo(inFolder).isWritable() : folder.isWritable())) return inFolder;
    const QString own = QDir::home().filePath(QStringLiteral(".config/quorvane"));
    QDir().mkpath(own);
    return QDir(own).filePath(QStringLiteral("lastlog.log"));
}

QString ReadLastLoginName(const QString &programDir) {
    QFile f(LastLoginFile(programDir));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray line = f.readLine(4096);
    QString name = QString::fromUtf8(line);
    while (name.endsWith(QLatin1Char('\n')) || name.endsWith(QLatin1Char('\r'))) name.chop(1);
    return name;
}

bool WriteLastLoginName(const QString &programDir, const QString &name) {
    QFile f(LastLoginFile(programDir));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write((name + QStringLiteral("\r\n")).toUtf8()) >= 0;
}

QString DesignCountText(const QString &companyDb) {
    const qint64 n = Db::scalar(companyDb, QStringLiteral("select count(*) from maker")).toLongLong();
    return QStringLiteral(" || +++++ ( จำนวนแบบคำนวณในปัจจุบัน ") + formatCount(double(n)) + QStringLiteral(" แบบ ) +++++");
}

void MarkOffline(const QString &userCode) {
    writeBookkeeping(QStringLiteral("update db2go set d2_status='0' where d2_musra=?"), {userCode});
}

void SaveLanguageChoice(const QString &userCode, int language) {
    if (language < 1 || language > 3) throw QvError(err::InvalidValue);
    RunRepeatable(Db::accountDbName(), [&] { return Db::executeAccount(QStringLiteral("update db2go set d2_language=? where d2_musra=?"), {language, userCode}); });
}

}  // namespace qv
