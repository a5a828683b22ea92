#pragma once
// Schema versions: each company database and the account database record the number of the last
// upgrade step they hold (schema/upgrade); scripts/db upgrade runs the later ones. This build
// knows the steps up to its own numbers and works only on databases of exactly those versions.
#include <QString>
#include <QStringList>

namespace qv {

int KnownCompanySchemaVersion();
int KnownAccountSchemaVersion();

// The version a database records; 0 for one made before versions were recorded.
int StoredSchemaVersion(const QString &db);

// What a login finds about one database: the same version, one to upgrade, one newer than this
// build.
struct SchemaCheck {
    enum class State { Current, UpgradeDue, TooNew };
    State state = State::Current;
    QString db;
    int stored = 0;
    int known = 0;
};
SchemaCheck CheckSchemaVersion(const QString &db, int known);

// The texts a login shows: the refusal of a database newer than the program, and the lines of the
// version notice when an upgrade is due. The notice names the upgrade as it is to be typed: with the
// books' folder and its owner when the ini names the PC's own server (`privateFolder`), or else
// with the option file of the shared server that the administrator gives.
QString SchemaTooNewText(const SchemaCheck &c);
QString SchemaUpgradeNoticeText(const SchemaCheck &c, const QString &privateFolder, const QString &programDir);

// A company database is named in Quorvane's own way (qv, then letters, digits or '_', and five
// digits at its end: qv_company00012, qv_demo00001) and carries the mark the administration writes
// when it makes or upgrades a company (schema/mark.sql: the program's account cannot create a
// table). The server's own schemas, the account database and another program's databases never are,
// whatever a login row names.
bool IsCompanyDbName(const QString &db, const QString &accountDb);
inline constexpr char CompanyMarkTable[] = "qv_company";
// Empty when the login may open the company it names; otherwise the refusal the login shows.
// current: the database is of this build's schema, so it carries the mark (an older one is let
// through to the upgrade notice when it holds a company's tables).
QString CompanyRefusal(const QString &login, const QString &db, bool current);

}  // namespace qv
