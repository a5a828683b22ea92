#pragma once
// A group of three demo companies as the group's logins meet it: A (the maintainer's own company),
// B and C, with the logins mnt (A), deskA, deskB and deskC in the group GV; and the sign-in of one
// of them at a workstation whose MaintainerLogin names mnt.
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
        const std::pair<const char *, QString> logins[] = {{"mnt", g.a}, {"deskA", g.a}, {"deskB", g.b}, {"deskC", g.c}};
        int n = 0;
        for (const auto &[name, co] : logins)
            Db::executeAccount(QStringLiteral("insert into db2go (d2_no,d2_musra,d2_oem,d2_db) values (?,?,?,?)"),
                               {++n, QLatin1String(name), QStringLiteral("GV"), co});
        return g;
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
