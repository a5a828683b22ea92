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
// version notice when an upgrade is due.
QString SchemaTooNewText(const SchemaCheck &c);
QString SchemaUpgradeNoticeText(const SchemaCheck &c);

}  // namespace qv
