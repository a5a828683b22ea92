// The workshop's dates are its local dates whatever the server's clock: the test server keeps
// universal time, the program runs in another zone (the machine's TZ, or the ini's TimeZone), and
// what the server fills in (now(), curdate(), a time stamp column) is the workshop's date and
// time. The zones are chosen so that at any hour at least one of them is on another date than
// universal time.
#include <QTimeZone>
#include <QtTest>
#include <cstdlib>
#include <ctime>
#include "base/Database.h"
#include "base/NamedMessage.h"
#include "support/TestDb.h"

using namespace qv;

class TestLocalDates : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db;
    QByteArray previousTz;

    static void setMachineZone(const QByteArray &tz) {
        qputenv("TZ", tz);
        tzset();
    }

private slots:
    void initTestCase() {
        test::TestDb::requireServer();
        previousTz = qgetenv("TZ");
        db = std::make_unique<test::TestDb>();
        // The test server keeps universal time, as a server left at its default often does. Its
        // own zone, not the session's: the program sets the session to the machine's (a Thai PC's).
        QCOMPARE(Db::scalar(db->account(), QStringLiteral(
            "select timestampdiff(minute, utc_timestamp(), convert_tz(now(), @@session.time_zone, @@global.time_zone))")).toInt(), 0);
    }

    void serverDatesAreTheWorkshops_data() {
        QTest::addColumn<QByteArray>("machineZone");
        QTest::addColumn<QString>("setting");
        QTest::newRow("Bangkok machine") << QByteArray("Asia/Bangkok") << QString();
        QTest::newRow("Tongatapu machine") << QByteArray("Pacific/Tongatapu") << QString();
        QTest::newRow("Pago Pago machine") << QByteArray("Pacific/Pago_Pago") << QString();
        QTest::newRow("ini offset") << QByteArray("UTC") << QStringLiteral("+07:00");
        QTest::newRow("ini zone name") << QByteArray("UTC") << QStringLiteral("Asia/Bangkok");
    }
    void serverDatesAreTheWorkshops() {
        QFETCH(QByteArray, machineZone);
        QFETCH(QString, setting);
        setMachineZone(machineZone);
        Settings s = db->settings();
        if (!setting.isEmpty())
            s.setValue(QStringLiteral("TimeZone"), setting);
        Db::configure(s);
        const QTimeZone zone = setting.isEmpty() ? QTimeZone(machineZone) : QTimeZone(setting == QStringLiteral("+07:00") ? QByteArray("UTC+07:00") : setting.toUtf8());
        QVERIFY(zone.isValid());
        const QDateTime local = QDateTime::currentDateTimeUtc().toTimeZone(zone);
        const QString co = db->company();
        const QDateTime serverNow = Db::scalar(co, QStringLiteral("select now()")).toDateTime();
        QVERIFY2(qAbs(QDateTime(serverNow.date(), serverNow.time(), Qt::UTC).secsTo(
                          QDateTime(local.date(), local.time(), Qt::UTC))) < 120,
                 qPrintable(serverNow.toString(Qt::ISODate) + QStringLiteral(" / ") + local.toString(Qt::ISODate)));
        const QDate today = Db::scalar(co, QStringLiteral("select curdate()")).toDate();
        // Around midnight the two reads may fall on either side of it.
        QVERIFY2(today == local.date() || today == QDateTime::currentDateTimeUtc().toTimeZone(zone).date(),
                 qPrintable(today.toString(Qt::ISODate)));
        // A time stamp the server fills in is stored and read back as local time too.
        Db::execute(co, QStringLiteral("create temporary table stamp (id int primary key, at timestamp not null default current_timestamp)"));
        Db::execute(co, QStringLiteral("insert into stamp (id) values (1)"));
        const QDateTime at = Db::scalar(co, QStringLiteral("select at from stamp")).toDateTime();
        QVERIFY(qAbs(at.secsTo(serverNow)) < 120);
    }

    // A zone past what the server takes (+14:00) would leave the server's own, whose dates are
    // another day's for part of every day: the connection is refused, naming the zone.
    void zoneTheServerCannotTakeIsRefused() {
        setMachineZone("Pacific/Kiritimati");
        Db::configure(db->settings());
        QString named;
        try {
            Db::scalar(db->company(), QStringLiteral("select 1+1"));
        } catch (const NamedError &e) {
            QCOMPARE(e.number(), err::ConnectionFailed);
            named = e.name();
        }
        QVERIFY2(named.contains(QStringLiteral("time_zone")), qPrintable(named));
    }

    void cleanupTestCase() {
        db.reset();
        if (previousTz.isNull()) qunsetenv("TZ"); else qputenv("TZ", previousTz);
    }
};

QTEST_GUILESS_MAIN(TestLocalDates)
#include "tst_localdates.moc"
