#include "base/SchemaVersion.h"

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

QString SchemaUpgradeNoticeText(const SchemaCheck &c) {
    return QStringLiteral("ฐานข้อมูล %1 เป็นรุ่น %2 แต่โปรแกรมนี้ใช้รุ่น %3\r\n"
                          "ผู้ดูแลระบบต้องปรับรุ่นฐานข้อมูลก่อน: quorvane-db upgrade "
                          "(ติดตั้งมากับโปรแกรม; ในโฟลเดอร์ซอร์ส ./run ปรับให้เองทุกครั้งที่เริ่ม)\r\n"
                          "แล้วจึงเข้าใช้งานอีกครั้ง\r\n")
        .arg(c.db)
        .arg(c.stored)
        .arg(c.known);
}

}  // namespace qv
