#pragma once
// A group of three demo companies as the group's logins meet it: A (the maintainer's own company),
// B and C, with the logins mnt (A), deskA, deskB and deskC in the group GV; and the sign-in of one
// of them at a workstation whose MaintainerLogin names mnt.
// enrol makes any three companies such a group; unreachable puts one company out of a desk's reach
// for a while.
#include <QHash>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include "base/CompanyProfile.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Login.h"
#include "base/Maintainer.h"
#include "base/RecordVersion.h"
#include "base/SharedState.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

namespace qv::test {

struct CompanyGroup {
    std::unique_ptr<TestDb> db;
    QString a, b, c;
    QStringList all() const { return {a, b, c}; }
    // The group's server gone with its databases, the workstation naming no maintainer again.
    void end()
    {
        db.reset();
        App::instance().settings.setValue(kMaintainerLoginKey, QString());
    }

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

    // The group's logins in the account database: mnt and deskA in a, deskB in b, deskC in c. Each
    // company is named as its clerks know it (its first profile's name): the messages of a group
    // save name them so.
    static void enrol(const QString &a, const QString &b, const QString &c)
    {
        const std::pair<QString, QString> named[] = {{a, QStringLiteral("ศรีสยาม สำนักงานใหญ่")},
                                                     {b, QStringLiteral("ศรีสยาม สาขาบางนา")},
                                                     {c, QStringLiteral("ศรีสยาม สาขารังสิต")}};
        for (const auto &[co, name] : named) {
            // Renamed as the shop window renames it: a message that named the company before
            // names it anew.
            CompanyProfile first = LoadProfile(co, ProfileNumbers(co).value(0)).value();
            first.company = name;
            WriteToken token;
            SaveProfile(co, first, false, std::nullopt, std::nullopt, token);
            names().insert(co, name);
        }
        const std::pair<const char *, QString> logins[] = {{"mnt", a}, {"deskA", a}, {"deskB", b}, {"deskC", c}};
        qint64 n = Db::scalar(Db::accountDbName(), QStringLiteral("select coalesce(max(d2_no),0) from db2go")).toLongLong();
        for (const auto &[name, co] : logins)
            Db::executeAccount(QStringLiteral("insert into db2go (d2_no,d2_musra,d2_oem,d2_db) values (?,?,?,?)"),
                               {++n, QLatin1String(name), QStringLiteral("GV"), co});
    }

    // A company as the messages of a group save name it: an enrolled one by its name.
    // A company not enrolled is named by its first profile's name, with its number where another
    // of `among` (the companies its message names) shares the name, as the demo companies all
    // carry the demo workshop's; by its number when it has none.
    static QString named(const QString &db, const QStringList &among = {})
    {
        if (names().contains(db)) return names().value(db);
        // A company that cannot be reached has no name to read: its number.
        const auto nameOf = [](const QString &co) {
            try {
                return Db::scalar(co, QStringLiteral("select cp_comp from company order by cp_no limit 1")).toString().simplified();
            } catch (const QvError &) {
                return QString();
            }
        };
        const QString name = nameOf(db);
        if (name.isEmpty()) return CompanyNumberText(db);
        for (const QString &other : among)
            if (other != db && nameOf(other) == name) return QStringLiteral("%1 (%2)").arg(name, CompanyNumberText(db));
        return name;
    }
    static QString named(const QStringList &dbs, const QStringList &among = {})
    {
        QStringList out;
        for (const QString &db : dbs) out << named(db, among + dbs);
        return out.join(QStringLiteral(", "));
    }
    static QHash<QString, QString> &names()
    {
        static QHash<QString, QString> enrolled;
        return enrolled;
    }

    // Company `db` out of every desk's reach until the returned hand gives it back (or ends): its
    // tables wait in a database of another name, so no connection to it opens (as when its server
    // does not answer), and come back as they were.
    class Unreachable {
    public:
        Unreachable(const TestDb &server, const QString &db) : server_(server), db_(db), aside_(db + QStringLiteral("_aside"))
        {
            Recordset rs;
            OpenRecordset(db, rs, QStringLiteral("select table_name from information_schema.tables where table_schema=?"), {db});
            for (; !rs.eof(); rs.moveNext()) tables_ << rs.value(0).toString();
            move(db_, aside_);
        }
        ~Unreachable() { giveBack(); }
        void giveBack()
        {
            if (away_) move(aside_, db_);
        }

    private:
        void move(const QString &from, const QString &to)
        {
            QStringList pairs;
            for (const QString &t : tables_)
                pairs << QStringLiteral("`%1`.`%3` to `%2`.`%3`").arg(from, to, t);
            // A table keeps its triggers in its own database: made again on its way back.
            server_.runSql(QString(), TestDb::versionTriggerDrops(from) + QStringLiteral("create database `%1` character set utf8mb4 collate utf8mb4_unicode_ci;"
                                                             "rename table %2; drop database `%3`;")
                                          .arg(to, pairs.join(QLatin1Char(',')), from));
            Db::closeAll();
            away_ = to == aside_;
            if (!away_)
                CreateVersionTriggers(to);
        }
        const TestDb &server_;
        QString db_, aside_;
        QStringList tables_;
        bool away_ = false;
    };
    std::unique_ptr<Unreachable> unreachable(const QString &company) const { return std::make_unique<Unreachable>(*db, company); }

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

// A save refused for a company whose copy the window never read: its first box is message 146
// naming that company, and none of its boxes tells 140 (nothing was saved over anywhere). Empty
// when so; else what was shown instead.
inline QString NotReadNamedOnly(const ScriptedPrompt &prompt, const QString &company)
{
    if (prompt.shown.isEmpty()) return QStringLiteral("no box shown");
    const QString told = prompt.shown.first().text;
    if (!told.contains(errorText(err::RecordNotRead).message) || !told.contains(QStringLiteral("บริษัท ") + CompanyGroup::named(company)))
        return told;
    for (const auto &shown : prompt.shown)
        if (shown.text.contains(errorText(err::RecordChangedElsewhere).message)) return shown.text;
    return {};
}

}  // namespace qv::test
