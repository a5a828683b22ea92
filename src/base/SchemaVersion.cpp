#include "base/SchemaVersion.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include "base/Database.h"

#ifndef QV_COMPANY_SCHEMA_VERSION
#error "the build gives the schema versions (CMakeLists.txt counts schema/upgrade)"
#endif

namespace qv {

int KnownCompanySchemaVersion() { return QV_COMPANY_SCHEMA_VERSION; }
int KnownAccountSchemaVersion() { return QV_ACCOUNT_SCHEMA_VERSION; }

int StoredSchemaVersion(const QString &db) {
    // Asked through the account database: a database made before versions were recorded has no
    // table of them, and a company database the server lacks is left to the first window that
    // opens it.
    const QString account = Db::accountDbName();
    const int tables = Db::scalar(account,
                                  QStringLiteral("select count(*) from information_schema.tables "
                                                 "where table_schema=? and table_name='schemaversion'"),
                                  {db})
                           .toInt();
    if (tables == 0) return 0;
    return Db::scalar(db, QStringLiteral("select coalesce(max(sv_version),0) from schemaversion where sv_no=1")).toInt();
}

SchemaCheck CheckSchemaVersion(const QString &db, int known) {
    SchemaCheck c;
    c.db = db;
    c.known = known;
    const bool exists = Db::scalar(Db::accountDbName(),
                                   QStringLiteral("select count(*) from information_schema.schemata where schema_name=?"),
                                   {db})
                            .toInt() > 0;
    if (!exists) return c;
    c.stored = StoredSchemaVersion(db);
    if (c.stored > known) c.state = SchemaCheck::State::TooNew;
    else if (c.stored < known) c.state = SchemaCheck::State::UpgradeDue;
    return c;
}

QString SchemaTooNewText(const SchemaCheck &c) {
    return QStringLiteral("ฐานข้อมูล %1 เป็นรุ่น %2 ซึ่งใหม่กว่าโปรแกรมนี้ (รู้จักถึงรุ่น %3)\n"
                          "กรุณาใช้โปรแกรมรุ่นใหม่ที่ปรับฐานข้อมูลนี้")
        .arg(c.db)
        .arg(c.stored)
        .arg(c.known);
}

namespace {
// The administration command as the one who upgrades types it: the checkout's script beside a
// build folder, or the package's quorvane-db.
QString adminCommand(const QString &programDir)
{
    const QFileInfo script(QDir(programDir).filePath(QStringLiteral("../scripts/db")));
    return script.isFile() ? script.canonicalFilePath() : QStringLiteral("quorvane-db");
}

// A word a shell takes whole: a folder with blanks or quotes in its name is quoted.
QString shellWord(const QString &word)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./+-]+$"));
    if (plain.match(word).hasMatch()) return word;
    return QLatin1Char('\'') + QString(word).replace(QLatin1Char('\''), QStringLiteral("'\\''")) + QLatin1Char('\'');
}
}  // namespace

QString SchemaUpgradeNoticeText(const SchemaCheck &c, const QString &privateFolder, const QString &programDir)
{
    QString text = QStringLiteral("ฐานข้อมูล %1 เป็นรุ่น %2 แต่โปรแกรมนี้ใช้รุ่น %3\r\n").arg(c.db).arg(c.stored).arg(c.known);
    const QString command = adminCommand(programDir);
    if (!privateFolder.isEmpty()) {
        // The books of this PC: their folder, run as the user they belong to, whose server it starts
        // (root's upgrade would leave tables the user's server cannot open).
        const QString owner = QFileInfo(privateFolder).owner();
        text += owner.isEmpty() ? QStringLiteral("ผู้ดูแลระบบต้องปรับรุ่นฐานข้อมูลก่อน ด้วยคำสั่ง\r\n")
                                : QStringLiteral("ผู้ดูแลระบบต้องปรับรุ่นฐานข้อมูลก่อน ด้วยคำสั่งนี้ในฐานะผู้ใช้ %1 "
                                                 "ผู้เป็นเจ้าของข้อมูล%2\r\n")
                                      .arg(owner, owner == QLatin1String("root") ? QString() : QStringLiteral(" (ไม่ใช่ root)"));
        text += QStringLiteral("%1 upgrade %2\r\n").arg(command, shellWord(privateFolder));
    } else {
        // A shared server: its option file lies on the administrator's machine, which this one
        // cannot name.
        text += QStringLiteral("ผู้ดูแลระบบต้องปรับรุ่นฐานข้อมูลก่อน ที่เครื่องของผู้ดูแลระบบ ด้วยคำสั่ง %1 upgrade "
                               "ตามด้วยไฟล์ตัวเลือกของเซิร์ฟเวอร์ที่ใช้สร้างฐานข้อมูล เช่น\r\n%1 upgrade ~/shop.cnf\r\n").arg(command);
    }
    return text + QStringLiteral("แล้วจึงเข้าใช้งานอีกครั้ง\r\n");
}

bool IsCompanyDbName(const QString &db, const QString &accountDb) {
    static const QRegularExpression rule(QStringLiteral("^qv[a-z0-9_]*[0-9]{5}$"));
    static const QStringList server = {QStringLiteral("mysql"), QStringLiteral("information_schema"),
                                       QStringLiteral("performance_schema"), QStringLiteral("sys")};
    return rule.match(db).hasMatch() && db.compare(accountDb, Qt::CaseInsensitive) != 0 && !server.contains(db.toLower());
}

QString CompanyRefusal(const QString &login, const QString &db, bool current) {
    const QString account = Db::accountDbName();
    const auto has = [&](const QString &table) {
        return Db::scalar(account, QStringLiteral("select count(*) from information_schema.tables where table_schema=? and table_name=?"),
                          {db, table}).toInt() > 0;
    };
    // A company an earlier version made has its tables but no mark until its upgrade writes it;
    // one of this version's schema carries it.
    const bool company = IsCompanyDbName(db, account) &&
                         (has(QString::fromLatin1(CompanyMarkTable)) || (!current && has(QStringLiteral("company"))));
    if (company) return QString();
    return QStringLiteral("ผู้ใช้ %1 ระบุฐานข้อมูล %2 ซึ่งไม่ใช่ฐานข้อมูลบริษัทที่ผู้ดูแลระบบสร้างไว้\n"
                          "จึงเข้าใช้งานไม่ได้ กรุณาแจ้งผู้ดูแลระบบ")
        .arg(login, db);
}

}  // namespace qv
