// Running document numbers never go back. A workstation whose clock is a year behind (across New
// Year) draws the next number of the counter's own year, for every kind the counters serve and for
// the quotation's rule of the job save; a clock that has moved on starts the new year at 0001.
#include <QtTest>

#include "base/Database.h"
#include "base/DocumentNumber.h"
#include "job/JobStore.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;

// The first test draws from the runningid table through NextDocumentNumber, which also stores what
// it issues. The second hands ComputeQuotationNumber a filled row and reads the result, without
// touching the table.
class TestClockBehind : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;

private slots:
    void initTestCase() { db_ = std::make_unique<test::TestDb>(); }
    void cleanupTestCase() { db_.reset(); }

    // Eight cases for each of six kinds, 48 rows. The kind is put in front of each name to keep
    // the names distinct. Buddhist years are 543 ahead, so 2026 is 2569, or 69 in two digits.
    void nextNumberOfEveryKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("monthPart");
        QTest::addColumn<QString>("yearPart");
        QTest::addColumn<QString>("stored");   // the last number issued, in 2569 (2026) December
        QTest::addColumn<QDate>("clock");
        QTest::addColumn<QString>("next");
        QTest::addColumn<bool>("buddhist");  // the desk's calendar
        // Indexed by kind - 1; the kind is also the rn_id of the counter's row.
        const char *prefixes[] = {"QT-", "DN-", "IV-", "PO-", "BL-", "RC-"};
        for (int kind = 1; kind <= 6; ++kind) {
            const QString p = QString::fromLatin1(prefixes[kind - 1]);
            const QByteArray k = QByteArray::number(kind);
            // The clock says 2568, the counter 69 for 2569. A draw by the clock would open 68
            // again and repeat numbers already issued, so the counter's year is kept and 0007
            // becomes 0008.
            QTest::newRow((k + " yy, a year behind").constData()) << kind << QString() << QStringLiteral("yy-") << p + QStringLiteral("69-0007")
                                                    << QDate(2025, 12, 31) << p + QStringLiteral("69-0008") << true;
            QTest::newRow((k + " yyyy, a year behind").constData()) << kind << QString() << QStringLiteral("yyyy-")
                                                      << p + QStringLiteral("2569-0007") << QDate(2025, 12, 31)
                                                      << p + QStringLiteral("2569-0008") << true;
            // December 2568 comes before January 2569 although 12 is greater than 01, so year and
            // month must be compared together, the year first.
            QTest::newRow((k + " mm yy, a year behind").constData()) << kind << QStringLiteral("mm-") << QStringLiteral("yy-")
                                                       << p + QStringLiteral("01-69-0007") << QDate(2025, 12, 31)
                                                       << p + QStringLiteral("01-69-0008") << true;
            // Here the years agree, 2026 + 543 = 2569, and only the month is behind: January on
            // the clock against the stored 02, which is kept.
            QTest::newRow((k + " mm yy, a month behind").constData()) << kind << QStringLiteral("mm-") << QStringLiteral("yy-")
                                                        << p + QStringLiteral("02-69-0007") << QDate(2026, 1, 20)
                                                        << p + QStringLiteral("02-69-0008") << true;
            // 2027 + 543 = 2570 is later than 69, so the new year opens as 70 and the count
            // returns to 0001.
            QTest::newRow((k + " yy, the year moved on").constData()) << kind << QString() << QStringLiteral("yy-")
                                                        << p + QStringLiteral("69-0007") << QDate(2027, 1, 1)
                                                        << p + QStringLiteral("70-0001") << true;
            // Desks of both calendars on one counter: the other calendar's year is the same year,
            // so each counts on, and no number comes twice.
            QTest::newRow((k + " yyyy, a desk of the Christian calendar").constData())
                << kind << QString() << QStringLiteral("yyyy-") << p + QStringLiteral("2569-0007") << QDate(2026, 12, 20)
                << p + QStringLiteral("2569-0008") << false;
            QTest::newRow((k + " yyyy, a desk of the Buddhist calendar").constData())
                << kind << QString() << QStringLiteral("yyyy-") << p + QStringLiteral("2026-0007") << QDate(2026, 12, 20)
                << p + QStringLiteral("2026-0008") << true;
            // 2027 is 2570 and so truly later than 2569, although the figure is smaller. The new
            // year is written in the desk's own calendar, giving 2027-0001.
            QTest::newRow((k + " yyyy, the other calendar's next year").constData())
                << kind << QString() << QStringLiteral("yyyy-") << p + QStringLiteral("2569-0007") << QDate(2027, 1, 2)
                << p + QStringLiteral("2027-0001") << false;
        }
    }
    void nextNumberOfEveryKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, monthPart);
        QFETCH(QString, yearPart);
        QFETCH(QString, stored);
        QFETCH(QDate, clock);
        QFETCH(QString, next);
        QFETCH(bool, buddhist);
        const QString db = db_->company();
        const QString prefix = stored.left(3);
        // Cuts the counter's year out of the stored number. In QT-01-69-0007 the month part takes
        // 3 characters, so the year starts at 6; the length is that of yy- less its dash, 2.
        // Without a month part it starts at 3.
        const QString year = stored.mid(3 + monthPart.size(), yearPart.size() - 1);
        const QString month = monthPart.isEmpty() ? QString() : stored.mid(3, 2);
        // Every case of a kind reuses the same row, so all its parts are written afresh. The month
        // goes to rn_dig5 and the year to rn_dig4, in that order in the statement, and the values
        // below must follow it.
        Db::execute(db, QStringLiteral("update runningid set rn_dig1=?,rn_digm=?,rn_dig2=?,rn_dig3='0000',rn_running=?,"
                                       "rn_dig5=?,rn_dig4=? where rn_id=?"),
                    {prefix, monthPart, yearPart, stored, month, year, kind});
        test::ScriptedPrompt prompt;
        QString number;
        QVERIFY(NextDocumentNumber(db, kind, number, clock, buddhist));
        QCOMPARE(number, next);
        // The counter must hold exactly the number handed out, or the next draw would repeat it.
        QCOMPARE(Db::scalar(db, QStringLiteral("select rn_running from runningid where rn_id=?"), {kind}).toString(), next);
        // A second draw goes on from it, never back, and so does the other calendar's desk.
        QVERIFY(NextDocumentNumber(db, kind, number, clock, buddhist));
        // Comparing as text works because the number parts have a fixed width. It also catches a
        // desk that falls back to its own year: QT-2025-0001 sorts below QT-2569-0008.
        QVERIFY2(number > next, qPrintable(number));
        QVERIFY(NextDocumentNumber(db, kind, number, clock, !buddhist));
        QVERIFY2(number > next, qPrintable(number));
    }

    // The job save numbers quotations by its own rule (no month part).
    void quotationOfTheJobSave_data()
    {
        QTest::addColumn<QString>("yearPart");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("storedYear");
        QTest::addColumn<QDate>("clock");
        QTest::addColumn<QString>("next");
        QTest::newRow("yy, a year behind") << "yy-" << "QT-69-0041" << "69" << QDate(2025, 12, 31) << "QT-69-0042";
        QTest::newRow("yyyy, a year behind") << "yyyy-" << "QT-2569-0041" << "2569" << QDate(2025, 12, 31) << "QT-2569-0042";
        QTest::newRow("yy, the year moved on") << "yy-" << "QT-69-0041" << "69" << QDate(2027, 1, 2) << "QT-70-0001";
        // 2057 + 543 = 2600, written 00. As a plain figure 00 is below 99 and would look like a
        // clock behind; it has to count as the year after 2599 and start at 0001.
        QTest::newRow("yy, round the hundred") << "yy-" << "QT-99-0041" << "99" << QDate(2057, 1, 2) << "QT-00-0001";
    }
    void quotationOfTheJobSave()
    {
        QFETCH(QString, yearPart);
        QFETCH(QString, stored);
        QFETCH(QString, storedYear);
        QFETCH(QDate, clock);
        QFETCH(QString, next);
        // The row is filled as the table would hold it: dig2 is the pattern of the year part, dig4
        // the year last used, and running the last number issued.
        RunningRow row;
        row.rnId = 1;
        row.dig1 = QStringLiteral("QT-");
        row.dig2 = yearPart;
        row.dig3 = QStringLiteral("0000");
        row.running = stored;
        row.dig4 = storedYear;
        DrawnNumber d;
        // The outcome is checked before the number, since d.number has a meaning only when a
        // number was drawn.
        QCOMPARE(job::ComputeQuotationNumber(row, clock, true, d), DrawOutcome::Drawn);
        QCOMPARE(d.number, next);
    }
};

QTEST_GUILESS_MAIN(TestClockBehind)
#include "tst_clockbehind.moc"
