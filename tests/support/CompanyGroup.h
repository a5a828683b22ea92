#pragma once
// A group of three demo companies as the group's logins meet it: A (the maintainer's own company),
// B and C, with the logins mnt (A), deskA, deskB and deskC in the group GV; and the sign-in of one
// of them at a workstation whose MaintainerLogin names mnt.
// enrol makes any three companies such a group.
#include <QStringList>
#include <memory>
#include <utility>
#include "base/Database.h"
#include "base/Maintainer.h"
#include "base/SharedState.h"
#include "support/TestDb.h"

namespace qv::test {

struct CompanyGroup {
    std::unique_ptr<TestDb> db;
    QString a, b, c;
    QStringList all() const { return {a, b, c}; }

    static CompanyGroup make()
    {
        CompanyGroup g;
        g.db = std::make_unique<TestDb>(true);
        g.a = g.db->company();
        g.b = g.db->addCompany(QStringLiteral("00012"), true);
        g.c = g.db->addCompany(QStringLiteral("00040"), true);
        enrol(g.a, g.b, g.c);
        return g;
    }

    // The group's logins in the account database: mnt and deskA in a, deskB in b, deskC in c.
    static void enrol(const QString &a, const QString &b, const QString &c)
    {
        const std::pair<const char *, QString> logins[] = {{"mnt", a}, {"deskA", a}, {"deskB", b}, {"deskC", c}};
        qint64 n = Db::scalar(Db::accountDbName(), QStringLiteral("select coalesce(max(d2_no),0) from db2go")).toLongLong();
        for (const auto &[name, co] : logins)
            Db::executeAccount(QStringLiteral("insert into db2go (d2_no,d2_musra,d2_oem,d2_db) values (?,?,?,?)"),
                               {++n, QLatin1String(name), QStringLiteral("GV"), co});
    }

    // group "0": a company without a group.
    static void signIn(const QString &name, const QString &ownDb, const QString &group = QStringLiteral("GV"))
    {
        App &app = App::instance();
        app.settings.setValue(kMaintainerLoginKey, QStringLiteral("mnt"));
        app.login.LoginName = name;
        app.login.OemGroup = group;
        app.login.DataDbName = ownDb;
        app.login.LengthMultiplier = 1;
        app.login.LengthUnitLabel = QStringLiteral("ซม.");
    }
};

}  // namespace qv::test
