#pragma once
// Another program holds a whole table (`lock tables ... write`, as a plain dump, an administrator
// or a schema change takes): every kind of store that needs the table waits a few seconds, then
// ends with the busy message and stores nothing, instead of freezing the desk until the lock goes.
// A read of a locked table gives up the same way. On a server that kept the lock longer than the
// test's patience, the other program lets go after a while, so a store that waits for it shows as
// a store that waited and stored.
//
// Each row waits out the lock wait: the rows are run by two programs (tst_tablelocks, the
// workstation's stores and the reads; tst_tablelockscatalogue, the catalogue's, people's and
// settings' stores and the windows).
#include <QtTest>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <functional>
#include "base/CompanyProfile.h"
#include "base/Database.h"
#include "base/Login.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "base/forms/WaitCursor.h"
#include "catalogue/AluPrices.h"
#include "catalogue/GlassTables.h"
#include "catalogue/PartTable.h"
#include "designs/forms/frmJobProfile.h"
#include "engine/CatalogueCache.h"
#include "designs/forms/frmMaker.h"
#include "parties/Customers.h"
#include "parties/forms/frmAddCustomer.h"
#include "people/Employees.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"
#include "support/StoreLoad.h"
#include "support/TestDb.h"
#include "support/OwnPress.h"

namespace qv::test {

// How long the other program holds its lock at most: far past the few seconds a store may wait.
constexpr int HeldSeconds = 30;

// Holds `lock tables <table> write` (or `read`: reads pass, writes and locking reads wait) on its own
// connection and thread until released (or HeldSeconds).
class TableHolder {
public:
    TableHolder(const Settings &server, const QString &db, const QString &table, const QString &mode = QStringLiteral("write"))
    {
        thread_ = QThread::create([this, server, db, table, mode] {
            const QString name = QStringLiteral("holder");
            {
                QSqlDatabase c = test::TestDb::otherWorkstation(server, name, db);
                QSqlQuery q(c);
                locked_ = q.exec(QStringLiteral("lock tables %1 %2").arg(table, mode));
                if (!locked_)
                    why_ = q.lastError().text();
                ready_.release();
                for (int i = 0; i < HeldSeconds * 10 && !released_; ++i)
                    QThread::msleep(100);
                q.exec(QStringLiteral("unlock tables"));
                c.close();
            }
            QSqlDatabase::removeDatabase(name);
        });
        thread_->start();
        ready_.acquire();
    }
    ~TableHolder()
    {
        released_ = true;
        thread_->wait();
        delete thread_;
    }
    bool locked() const { return locked_; }
    const QString &why() const { return why_; }

private:
    QThread *thread_ = nullptr;
    QSemaphore ready_;
    std::atomic<bool> released_{false};
    bool locked_ = false;
    QString why_;
};

// The table's checksum, which any row stored, changed or removed changes.
inline QString checksumOf(const QString &db, const QString &table)
{
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("checksum table ") + table);
    return rs.value(1).toString();
}

class TableLocks : public QObject {
protected:
    std::unique_ptr<test::TestDb> db_;
    std::unique_ptr<test::StoreLoad> load_;
    // The demo company of the windows' saves, shared by their rows: a save under the lock stores
    // nothing, which each row checks, so every row opens its window on the demo as it was made.
    std::unique_ptr<test::TestDb> demo_;

    void setUp()
    {
        // As the program does at start: every window shows its waits for the server.
        ShowServerWaits();
        db_ = std::make_unique<test::TestDb>();
        load_ = std::make_unique<test::StoreLoad>(db_->company());
        load_->everyStoreKind(db_->account());
        Db::execute(db_->company(), QStringLiteral("insert into alugroup (ag_no,ag_group,ag_desc) values (9,'P','อุปกรณ์')"));
    }
    void tearDown()
    {
        demo_.reset();
        load_.reset();
        db_.reset();
    }

    // Each store kind under a lock on a table it writes ("%account." names the account database):
    // the stores a workstation's windows make and the reads, or the catalogue's, people's and
    // settings' stores.
    enum class Stores { WorkstationAndReads, CatalogueAndSettings };
    static void storeCases(Stores which)
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("table");
        if (which == Stores::CatalogueAndSettings) {
            // Catalogue, people and settings.
            QTest::newRow("part") << "part" << "partprice";
            QTest::newRow("glass type") << "glass type" << "glstype";
            QTest::newRow("aluminium allowance") << "allowance" << "aluplus";
            QTest::newRow("employee") << "employee" << "employee";
            QTest::newRow("department") << "department" << "depart";
            QTest::newRow("company profile") << "profile" << "company";
            return;
        }
        // The stores a workstation's windows make, as the load test drives them.
        QTest::newRow("counter sale") << "sale" << "jobsale";
        QTest::newRow("tax invoice") << "invoice" << "jobsale";
        QTest::newRow("job save") << "job save" << "jobhist";
        QTest::newRow("document number") << "draw" << "runningid";
        QTest::newRow("customer") << "customer" << "customer";
        QTest::newRow("supplier") << "supplier" << "supplier";
        QTest::newRow("cash book") << "cash book" << "cashbook";
        QTest::newRow("credit") << "credit" << "%account.db2credit";
        QTest::newRow("unit") << "unit" << "unit";
        QTest::newRow("month's time stamps") << "month" << "stamp";
        // A window that only reads the table.
        QTest::newRow("customer list (read)") << "customer list" << "customer";
        // The price run's catalogue read: the tables, then the stock, in one round trip, where a
        // locked stock table is a later statement of it.
        QTest::newRow("price run's bar stock (read)") << "price run" << "alustockm";
        QTest::newRow("price run's glass stock (read)") << "price run" << "glsstock";
        QTest::newRow("price run's profiles (read)") << "price run" << "aluinfo";
        // The sign-off's own bookkeeping, written when the program ends: no save of the clerk's.
        QTest::newRow("sign-off (bookkeeping)") << "sign-off" << "%account.db2go";
    }
    // The row's store, pressed while another program holds its table.
    void storeMeetsTheLock()
    {
        QFETCH(QString, store);
        QFETCH(QString, table);
        const QString co = db_->company();
        table.replace(QStringLiteral("%account"), db_->account());
        // The profile window has read the profile before the other program takes the table: the
        // save is what meets the lock.
        CompanyProfile profile;
        bool newProfile = false;
        if (store == QLatin1String("profile")) {
            profile = LoadProfile(co, ProfileNumbers(co).value(0, 1)).value_or(CompanyProfile{});
            profile.company = QStringLiteral("ห้างหุ้นส่วน ทดสอบ");
            newProfile = ProfileNumbers(co).isEmpty();
        }
        // The allowance as its window read it, before the lock.
        qint64 allowanceRead = 0;
        catalogue::ReadAllowance(co, &allowanceRead);
        const std::map<QString, std::function<void()>> own = {
            {QStringLiteral("part"), [&] {
                 catalogue::PartRow p;
                 p.field = QStringLiteral("0002");
                 p.group = 9;
                 p.desc = p.partNo = p.mainUnit = p.subUnit = QStringLiteral("บานพับ");
                 catalogue::InsertPart(co, p);
             }},
            {QStringLiteral("glass type"), [&] { catalogue::AddGlassType(co, QStringLiteral("กระจกลาย")); }},
            {QStringLiteral("allowance"), [&] {
                 WriteToken press;
                 catalogue::SaveAllowance(co, QStringLiteral("30"), 10, allowanceRead, QStringLiteral("keeper"), press);
             }},
            {QStringLiteral("employee"), [&] {
                 people::Employee e;
                 e.name = QStringLiteral("สมปอง");
                 e.departId = QStringLiteral("01");
                 people::InsertEmployee(co, e);
             }},
            {QStringLiteral("department"), [&] { people::AddDepartment(co, QStringLiteral("ฝ่ายขาย")); }},
            {QStringLiteral("profile"), [&] { SaveProfile(co, profile, newProfile, std::nullopt, std::nullopt); }},
            {QStringLiteral("customer list"), [&] { parties::ListCustomers(co); }},
            {QStringLiteral("sign-off"), [&] { MarkOffline(QStringLiteral("x")); }},
            {QStringLiteral("price run"), [&] { engine::CatalogueCache(co).load({.barStock = true, .offcuts = true}); }},
        };
        const QString before = checksumOf(co, table);
        int error = 0;
        {
            TableHolder holder(db_->settings(), co, table);
            QVERIFY2(holder.locked(), qPrintable(holder.why()));
            if (own.count(store)) {
                try {
                    own.at(store)();
                } catch (const QvError &e) {
                    error = e.number();
                }
            } else {
                // A job save shows its message itself and reports only that it failed.
                test::ScriptedPrompt prompt;
                load_->only({store});
                const test::StoreLoad::Result r = load_->run(1, 1);
                QCOMPARE(r.errors.size(), 1);
                QVERIFY2(r.errors.first().startsWith(store + QStringLiteral(": ")), qPrintable(r.errors.first()));
                error = r.errors.first().mid(store.size() + 2).section(QLatin1Char(' '), 0, 0).toInt();
                if (error == err::StatementFailed && prompt.lastText().contains(errorText(err::RecordBusy).message))
                    error = err::RecordBusy;
            }
        }
        // A read, or the sign-off's bookkeeping, stopped no save: its message says nothing was
        // changed (135), not "not saved".
        const bool noSave = store == QLatin1String("customer list") || store == QLatin1String("price run")
                            || store == QLatin1String("sign-off");
        QCOMPARE(error, noSave ? err::ReadBusy : err::RecordBusy);
        QCOMPARE(checksumOf(co, table), before);
    }
};

}  // namespace qv::test
