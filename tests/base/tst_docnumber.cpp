// Running document numbers: the formats and restarts (pure), the draw against the real server
// (stored at once, message 115, counters growing past their width, nothing half stored) and two connections drawing the
// same kind at once.
#include <QtTest>
#include <QSemaphore>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <atomic>
#include "base/Database.h"
#include "base/DocumentNumber.h"
#include "base/Errors.h"
#include "support/TwoDesks.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "support/OwnPress.h"

using namespace qv;

// Checks document numbering in two layers. ComputeNextDocumentNumber gets rows built in memory and
// a fixed date, so formats, restarts and bad counters are tried without a database.
// NextDocumentNumber is then run against test companies, where the number returned, the row stored
// and the message shown must agree. The database tests share one company, so each writes the rows
// it draws from before drawing. The last two tests put a second connection on the same row to
// check that draws queue up rather than overlap.
Q_DECLARE_METATYPE(qv::DrawOutcome)
Q_DECLARE_METATYPE(qv::RunningRow)

namespace {

// The values are given by position, so the order of the fields matters: prefix, month pattern,
// year pattern, counter pattern, last number issued, then the month and the year that number
// belongs to. Note that dig5, the month, stands before dig4, the year.
struct RowText {
    const char *dig1, *digm, *dig2, *dig3, *running, *dig5, *dig4;
};

// Since each computed row has kind 2, the quotation's format without a month is not covered by the
// compute tests; formatSaveThenFirstDraw checks it against the database.
RunningRow makeRow(const RowText &t)
{
    RunningRow r;
    r.rnId = 2;  // a delivery note: row 1 takes the quotation's own format
    r.dig1 = QString::fromUtf8(t.dig1);
    r.digm = QString::fromUtf8(t.digm);
    r.dig2 = QString::fromUtf8(t.dig2);
    r.dig3 = QString::fromUtf8(t.dig3);
    r.running = QString::fromUtf8(t.running);
    r.dig5 = QString::fromUtf8(t.dig5);
    r.dig4 = QString::fromUtf8(t.dig4);
    return r;
}

// Values are bound by position, so their order has to follow the column list, dig5 before dig4 and
// the id last. As an update it changes only a row that already exists.
void setRow(const QString &db, int id, const RowText &t)
{
    Db::execute(db,
                QStringLiteral("update runningid set rn_dig1=?, rn_digm=?, rn_dig2=?, rn_dig3=?, rn_running=?, "
                               "rn_dig5=?, rn_dig4=? where rn_id=?"),
                {QString::fromUtf8(t.dig1), QString::fromUtf8(t.digm), QString::fromUtf8(t.dig2),
                 QString::fromUtf8(t.dig3), QString::fromUtf8(t.running), QString::fromUtf8(t.dig5),
                 QString::fromUtf8(t.dig4), id});
}

// The last number is 41 of October 2568, which is 2025 in the Christian calendar (2025 + 543 =
// 2568). A draw later that October gives 0042, while one in November starts again at 0001.
const RowText kMonthly{"QT-", "mm/", "yy-", "0000", "QT-10/68-0041", "10", "68"};

}  // namespace

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each row
// added there. initTestCase runs before the tests and cleanupTestCase after them.
class TestDocNumber : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void compute_data();
    void compute();
    void computeRejectsBadCounter_data();
    void computeRejectsBadCounter();
    void numberLongerThanItsColumn();

    void drawStoresEachNumber();
    void restartRecordsTheMonthAndContinues();
    void refusedDrawsStoreNothing_data();
    void refusedDrawsStoreNothing();
    void failedDrawStoresNothing();
    void missingRow();
    void presetRowsDrawCounterOne();
    void formatSaveThenFirstDraw();
    void formatSaveSkipsEmptyPrefixBoxes();

    void secondDrawWaitsForTheFirst();
    void twoThreadsDrawDistinctNumbers();

private:
    // Owned by this class: made in initTestCase and deleted in cleanupTestCase, so it outlives
    // each test between them.
    test::TestDb *db_ = nullptr;
    QString company_;
};

void TestDocNumber::initTestCase()
{
    db_ = new test::TestDb;
    company_ = db_->company();
}

void TestDocNumber::cleanupTestCase()
{
    delete db_;
}

// The last three columns are the number issued and the month and year to be recorded with it. They
// count only for rows whose outcome is Drawn.
void TestDocNumber::compute_data()
{
    QTest::addColumn<RunningRow>("row");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("buddhist");
    QTest::addColumn<DrawOutcome>("outcome");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    const QDate oct(2025, 10, 15);
    // 15 October 2025 gives month 10 and year 68, both equal to the recorded ones, so 0041 becomes
    // 0042.
    QTest::newRow("same month") << makeRow(kMonthly) << oct << true << DrawOutcome::Drawn
                                << "QT-10/68-0042" << "10" << "68";
    QTest::newRow("next month restarts") << makeRow(kMonthly) << QDate(2025, 11, 2) << true << DrawOutcome::Drawn
                                         << "QT-11/68-0001" << "11" << "68";
    QTest::newRow("new year restarts") << makeRow({"QT-", "mm/", "yy-", "0000", "QT-12/68-0300", "12", "68"})
                                       << QDate(2026, 1, 5) << true << DrawOutcome::Drawn << "QT-01/69-0001" << "01"
                                       << "69";
    QTest::newRow("year only, same year") << makeRow({"QT-", "", "yy-", "0000", "QT-68-0041", "", "68"})
                                          << QDate(2025, 3, 1) << true << DrawOutcome::Drawn << "QT-68-0042" << ""
                                          << "68";
    QTest::newRow("year only, new year") << makeRow({"QT-", "", "yy-", "0000", "QT-68-0041", "", "68"})
                                         << QDate(2026, 3, 1) << true << DrawOutcome::Drawn << "QT-69-0001" << ""
                                         << "69";
    // With no month or year pattern the recorded 01 and 50 are not compared with the date. They
    // come back unchanged although the draw is in July 2030.
    QTest::newRow("no month no year never restarts")
        << makeRow({"INV", "", "", "000", "INV041", "01", "50"}) << QDate(2030, 7, 1) << true << DrawOutcome::Drawn
        << "INV042" << "01" << "50";
    QTest::newRow("prefix letters mm yy copied") << makeRow({"mmyy-", "", "", "00", "mmyy-05", "", ""}) << oct
                                                 << true << DrawOutcome::Drawn << "mmyy-06" << "" << "";
    QTest::newRow("four digit year") << makeRow({"R", "", "yyyy/", "00000", "R2568/00009", "", "2568"})
                                     << QDate(2025, 6, 1) << true << DrawOutcome::Drawn << "R2568/00010" << ""
                                     << "2568";
    // The other calendar's year is the same year: a desk of the Christian calendar counts on in
    // the series' year (desks of both calendars share one series), and starts the series' next
    // year in the series' own calendar.
    QTest::newRow("christian calendar") << makeRow({"R", "", "yyyy/", "00000", "R2568/00009", "", "2568"})
                                        << QDate(2025, 6, 1) << false << DrawOutcome::Drawn << "R2568/00010" << ""
                                        << "2568";
    // The desk's calendar says 2026, but the stored 2568 shows that the series counts in Buddhist
    // years, so the new year is written 2569.
    QTest::newRow("christian calendar, the next year") << makeRow({"R", "", "yyyy/", "00000", "R2568/00009", "", "2568"})
                                                       << QDate(2026, 1, 2) << false << DrawOutcome::Drawn << "R2569/00001"
                                                       << "" << "2569";
    // The reverse case: a Buddhist desk would write 69 for 2026, but a series at 25 goes on to 26.
    QTest::newRow("christian series, two digits") << makeRow({"R", "", "yy/", "00000", "R25/00009", "", "25"})
                                                  << QDate(2026, 1, 2) << true << DrawOutcome::Drawn << "R26/00001"
                                                  << "" << "26";
    QTest::newRow("month without separator") << makeRow({"A", "mm", "", "00", "A1005", "10", ""}) << oct << true
                                             << DrawOutcome::Drawn << "A1006" << "10" << "";
    // The stored number lacks the prefix and is shorter than the pattern. Its 7 is still taken as
    // the counter, and the new number is built in full as X0008.
    QTest::newRow("short last number") << makeRow({"X", "", "", "0000", "7", "", ""}) << oct << true
                                       << DrawOutcome::Drawn << "X0008" << "" << "";
    QTest::newRow("no prefix") << makeRow({"", "mm/", "yy-", "0000", "10/68-0041", "10", "68"}) << oct << true
                               << DrawOutcome::NoFormat << "" << "" << "";
    // The pattern gives a minimum width, not a limit: 99 + 1 is written with three digits.
    QTest::newRow("two digits grow past the width") << makeRow({"Q", "", "", "00", "Q99", "", ""}) << oct << true
                                                    << DrawOutcome::Drawn << "Q100" << "" << "";
    // Reading only the pattern's two digits from the end of Q100 would give 00 and then Q01, a
    // number already used. The whole grown counter must be read.
    QTest::newRow("grown counter goes on, no wrap to 01") << makeRow({"Q", "", "", "00", "Q100", "", ""}) << oct
                                                          << true << DrawOutcome::Drawn << "Q101" << "" << "";
    QTest::newRow("grown counter with month and year")
        << makeRow({"A-", "mm/", "yy-", "00", "A-10/68-99", "10", "68"}) << oct << true << DrawOutcome::Drawn
        << "A-10/68-100" << "10" << "68";
    // A restart also returns to the pattern's width, so 100 is followed by 01 and not 001.
    QTest::newRow("grown counter restarts in a new month")
        << makeRow({"A-", "mm/", "yy-", "00", "A-10/68-100", "10", "68"}) << QDate(2025, 11, 1) << true
        << DrawOutcome::Drawn << "A-11/68-01" << "11" << "68";
    // October differs from the recorded 09, so the counter restarts and the 99 is not carried on.
    // Q1001 is Q, month 10 and counter 01.
    QTest::newRow("two digits full but restart") << makeRow({"Q", "mm", "", "00", "Q0999", "09", ""}) << oct
                                                 << true << DrawOutcome::Drawn << "Q1001" << "10" << "";
    // The last four characters of the stored number are "-045", which is not a plain number. The
    // counter has to be read as 45, then padded to the new width as 0046.
    QTest::newRow("widened pattern goes on after the stored number")
        << makeRow({"QT-", "", "yy-", "0000", "QT-68-045", "", "68"}) << oct << true << DrawOutcome::Drawn
        << "QT-68-0046" << "" << "68";
    QTest::newRow("widened pattern with a month part")
        << makeRow({"A-", "mm/", "yy-", "00000", "A-10/68-0999", "10", "68"}) << oct << true << DrawOutcome::Drawn
        << "A-10/68-01000" << "10" << "68";
    // This row and the next step up to and over the largest signed 16-bit value, 32767, so the
    // counter must be held in a wider type.
    QTest::newRow("counter reaches 32767") << makeRow({"Q", "", "", "00000", "Q32766", "", ""}) << oct << true
                                           << DrawOutcome::Drawn << "Q32767" << "" << "";
    QTest::newRow("counter past 32767") << makeRow({"Q", "", "", "000000", "Q032767", "", ""}) << oct << true
                                        << DrawOutcome::Drawn << "Q032768" << "" << "";
    // One more would need nineteen digits. The draw reports CounterFull instead of starting again
    // or issuing a longer number.
    QTest::newRow("counter of 18 nines") << makeRow({"Q", "", "", "00", "Q999999999999999999", "", ""}) << oct
                                         << true << DrawOutcome::CounterFull << "" << "" << "";
}

void TestDocNumber::compute()
{
    QFETCH(RunningRow, row);
    QFETCH(QDate, today);
    QFETCH(bool, buddhist);
    QFETCH(DrawOutcome, outcome);
    QFETCH(QString, number);
    QFETCH(QString, month);
    QFETCH(QString, year);
    DrawnNumber d;
    QCOMPARE(ComputeNextDocumentNumber(row, today, buddhist, d), outcome);
    // A refused outcome promises no number, month or year, so d is compared only after a real
    // draw.
    if (outcome == DrawOutcome::Drawn) {
        QCOMPARE(d.number, number);
        QCOMPARE(d.monthValue, month);
        QCOMPARE(d.yearValue, year);
    }
}

// These rows are broken data rather than a missing format or a full counter, so they must raise an
// error instead of returning an outcome.
void TestDocNumber::computeRejectsBadCounter_data()
{
    QTest::addColumn<RunningRow>("row");
    QTest::newRow("empty last number") << makeRow({"QT-", "", "", "0000", "", "", ""});
    QTest::newRow("empty counter pattern") << makeRow({"QT-", "", "", "", "QT-0001", "", ""});
    QTest::newRow("letters in the counter") << makeRow({"QT-", "", "", "0000", "QT-00a1", "", ""});
    // After the prefix "QT-" the rest is "-001". A plain text-to-integer conversion would accept
    // it as minus one, so the sign has to be rejected explicitly.
    QTest::newRow("sign in the counter") << makeRow({"QT-", "", "", "0000", "QT--001", "", ""});
}

void TestDocNumber::computeRejectsBadCounter()
{
    QFETCH(RunningRow, row);
    DrawnNumber d;
    try {
        ComputeNextDocumentNumber(row, QDate(2025, 10, 1), true, d);
        // Reached only when the call returns normally, which makes a missing exception a failure.
        QFAIL("no error");
    } catch (const QvError &e) {
        QCOMPARE(e.number(), err::TypeMismatch);
    }
}

// The column is narrowed in a company of its own, so the other tests keep the normal table.
void TestDocNumber::numberLongerThanItsColumn()
{
    // A company whose column holds 13 characters: "QT-10/68-9999" fits, "QT-10/68-10000" does not.
    const QString narrow = db_->addCompany(QStringLiteral("00003"));
    Db::execute(narrow, QStringLiteral("alter table runningid modify rn_running varchar(13) not null default ''"));
    setRow(narrow, 2, {"QT-", "mm/", "yy-", "0000", "QT-10/68-9998", "10", "68"});
    test::ScriptedPrompt prompt;
    QString n;
    QVERIFY(NextDocumentNumber(narrow, 2, n, QDate(2025, 10, 20), true));
    QCOMPARE(n, QStringLiteral("QT-10/68-9999"));
    // The number would have 14 characters. A value that does not fit ends in a false return and
    // the document number message, and neither the caller's n nor the stored row moves on from
    // 9999.
    QVERIFY(!NextDocumentNumber(narrow, 2, n, QDate(2025, 10, 20), true));
    QCOMPARE(n, QStringLiteral("QT-10/68-9999"));
    QCOMPARE(prompt.lastTitle(), errorText(err::DocumentNumber).title);
    QCOMPARE(ReadRunningRow(narrow, 2).running, QStringLiteral("QT-10/68-9999"));
}

void TestDocNumber::drawStoresEachNumber()
{
    {
        // A counter outgrows its four digits and goes on.
        setRow(company_, 5, {"QT-", "mm/", "yy-", "0000", "QT-10/68-9999", "10", "68"});
        test::ScriptedPrompt prompt;
        QString n;
        QVERIFY(NextDocumentNumber(company_, 5, n, QDate(2025, 10, 20), true));
        QCOMPARE(n, QStringLiteral("QT-10/68-10000"));
        // The second draw shows that the five-digit number can be read back from its row: 10000 is
        // followed by 10001.
        QVERIFY(NextDocumentNumber(company_, 5, n, QDate(2025, 10, 20), true));
        QCOMPARE(n, QStringLiteral("QT-10/68-10001"));
    }
    setRow(company_, 2, kMonthly);
    // A new prompt for the draws from row 2, so the final check that nothing was shown concerns
    // these alone.
    test::ScriptedPrompt prompt;
    const QDate today(2025, 10, 20);
    QString n;
    QVERIFY(NextDocumentNumber(company_, 2, n, today, true));
    QCOMPARE(n, QStringLiteral("QT-10/68-0042"));
    QVERIFY(NextDocumentNumber(company_, 2, n, today, true));
    QCOMPARE(n, QStringLiteral("QT-10/68-0043"));
    QCOMPARE(ReadRunningRow(company_, 2).running, QStringLiteral("QT-10/68-0043"));
    QVERIFY(prompt.shown.isEmpty());
}

// Walks one row through a new month, a second draw in that month and a new year, each step
// starting from what the one before stored.
void TestDocNumber::restartRecordsTheMonthAndContinues()
{
    setRow(company_, 3, kMonthly);
    test::ScriptedPrompt prompt;
    QString n;
    QVERIFY(NextDocumentNumber(company_, 3, n, QDate(2025, 11, 1), true));
    QCOMPARE(n, QStringLiteral("QT-11/68-0001"));
    // The month must be stored together with the number. If dig5 stayed at 10, the next November
    // draw would see a new month again and issue 0001 twice.
    RunningRow stored = ReadRunningRow(company_, 3);
    QCOMPARE(stored.dig5, QStringLiteral("11"));
    QCOMPARE(stored.running, n);
    QVERIFY(NextDocumentNumber(company_, 3, n, QDate(2025, 11, 30), true));
    QCOMPARE(n, QStringLiteral("QT-11/68-0002"));
    // A new year with the month unchanged restarts too.
    QVERIFY(NextDocumentNumber(company_, 3, n, QDate(2026, 11, 2), true));
    QCOMPARE(n, QStringLiteral("QT-11/69-0001"));
    QCOMPARE(ReadRunningRow(company_, 3).dig4, QStringLiteral("69"));
}

// Two different causes, a missing format and a full counter, must look the same to the user and
// leave the row alone.
void TestDocNumber::refusedDrawsStoreNothing_data()
{
    QTest::addColumn<int>("rnId");
    QTest::addColumn<QString>("dig1");
    QTest::addColumn<QString>("running");
    QTest::newRow("no prefix") << 4 << QStringLiteral("") << QStringLiteral("10/68-0041");
    QTest::newRow("counter full") << 5 << QStringLiteral("QT-") << QStringLiteral("QT-10/68-999999999999999999");
}

void TestDocNumber::refusedDrawsStoreNothing()
{
    QFETCH(int, rnId);
    QFETCH(QString, dig1);
    QFETCH(QString, running);
    // Starts from a valid row and then replaces only the prefix and the last number. Month and
    // year still match the draw's date, so no restart can hide the full counter.
    setRow(company_, rnId, kMonthly);
    Db::execute(company_, QStringLiteral("update runningid set rn_dig1=?, rn_running=? where rn_id=?"),
                {dig1, running, rnId});
    const RunningRow before = ReadRunningRow(company_, rnId);
    test::ScriptedPrompt prompt;
    // A marker value: if it is still there after the call, the refused draw did not write to the
    // caller's string.
    QString n = QStringLiteral("held");
    QVERIFY(!NextDocumentNumber(company_, rnId, n, QDate(2025, 10, 20), true));
    QCOMPARE(n, QStringLiteral("held"));
    // Exactly one message, so the refusal is not reported a second time further up.
    QCOMPARE(prompt.shown.size(), 1);
    const ErrorText e = errorText(err::DocumentNumber);
    QCOMPARE(prompt.lastText(), e.message);
    QCOMPARE(prompt.lastTitle(), e.title);
    QCOMPARE(e.message, QStringLiteral("กรุณาตั้งค่าเลขที่เอกสาร/เลขที่เอกสารผิดพลาด"));
    const RunningRow after = ReadRunningRow(company_, rnId);
    QCOMPARE(after.running, before.running);
    QCOMPARE(after.dig5, before.dig5);
}

void TestDocNumber::failedDrawStoresNothing()
{
    // A new month met by a draw whose counter cannot be read: the month is not recorded either.
    setRow(company_, 6, {"RC-", "mm/", "yy-", "0000", "RC-10/68-00x1", "10", "68"});
    test::ScriptedPrompt prompt;
    QString n;
    try {
        // December would restart the counter at 1, yet the old counter is still read, so "00x1"
        // raises the error even though its value would not be used.
        NextDocumentNumber(company_, 6, n, QDate(2025, 12, 1), true);
        QFAIL("no error");
    } catch (const QvError &e) {
        QCOMPARE(e.number(), err::TypeMismatch);
    }
    QCOMPARE(ReadRunningRow(company_, 6).dig5, QStringLiteral("10"));
    // The connection is usable afterwards (the transaction was rolled back).
    setRow(company_, 6, kMonthly);
    QVERIFY(NextDocumentNumber(company_, 6, n, QDate(2025, 10, 2), true));
    QCOMPARE(n, QStringLiteral("QT-10/68-0042"));
}

// Kinds run from 1 to 6, so id 7 has no row. That is an exception, unlike a missing format or a
// full counter, which return false with a message.
void TestDocNumber::missingRow()
{
    test::ScriptedPrompt prompt;
    QString n;
    try {
        NextDocumentNumber(company_, 7, n);
        QFAIL("no error");
    } catch (const QvError &e) {
        QCOMPARE(e.number(), err::NoCurrentRow);
    }
}

// Uses a company of its own because the tests above have overwritten rows in the shared one.
void TestDocNumber::presetRowsDrawCounterOne()
{
    // A fresh company: its six kinds each give counter 1 on the first draw.
    const QString fresh = db_->addCompany(QStringLiteral("00002"));
    const std::vector<RunningRow> rows = ReadRunningRows(fresh);
    QCOMPARE(int(rows.size()), DocumentKinds);
    test::ScriptedPrompt prompt;
    for (int id = 1; id <= DocumentKinds; ++id) {
        QString n;
        QVERIFY2(NextDocumentNumber(fresh, id, n, QDate(2026, 2, 3), true), qPrintable(QString::number(id)));
        // February 2026 is year 2569, hence 69. Only the ending is compared, so the check does not
        // depend on the prefix of each kind.
        QVERIFY2(n.endsWith(QStringLiteral("-69-0001")), qPrintable(n));
    }
}

// Follows a format from the choices through the preview and the save to the first number. The
// choices are indexed from 0 and the rows from 1, so prefix[5] ends up in row 6.
void TestDocNumber::formatSaveThenFirstDraw()
{
    setRow(company_, 1, kMonthly);
    DigitChoices c;
    c.usePrefix = true;
    for (int k = 0; k < DocumentKinds; ++k) {
        c.prefix[k] = QStringLiteral("K%1").arg(k + 1);
        c.prefixSep[k] = QStringLiteral(".");
    }
    c.prefix[5] = QStringLiteral("O'R\\");  // typed quotes and backslashes are stored unchanged
    c.useMonth = true;
    c.monthSep = QStringLiteral(":");
    c.useYear = true;
    c.yearDigits = 4;
    c.yearSep = QStringLiteral("/");
    c.useCounter = true;
    c.counterWidth = 3;
    const QDate today(2025, 10, 9);
    const DigitPreview p = BuildDigitPreview(c, today, true);
    // The preview shows the counter as zeros, because nothing has been drawn yet.
    QCOMPARE(p.previewText[0], QStringLiteral("K1.10:2568/000"));
    QCOMPARE(p.monthPart, QStringLiteral("mm:"));
    QCOMPARE(p.yearPart, QStringLiteral("yyyy/"));
    SaveDigitFormats(company_, p, {true, true, true, true, true, true});
    // The save also records today's month and year. The first draw on the same day therefore finds
    // no change and counts from 000 to 001.
    const RunningRow saved = ReadRunningRow(company_, 1);
    QCOMPARE(saved.dig1, QStringLiteral("K1."));
    QCOMPARE(saved.dig3, QStringLiteral("000"));
    QCOMPARE(saved.dig5, QStringLiteral("10"));
    QCOMPARE(saved.dig4, QStringLiteral("2568"));
    QCOMPARE(ReadRunningRow(company_, 6).dig1, QStringLiteral("O'R\\."));
    test::ScriptedPrompt prompt;
    QString n;
    QVERIFY(NextDocumentNumber(company_, 2, n, today, true));
    QCOMPARE(n, QStringLiteral("K2.10:2568/001"));
    // The quotation's own number carries no month.
    QVERIFY(NextDocumentNumber(company_, QuotationSeries, n, today, true));
    QCOMPARE(n, QStringLiteral("K1.2568/001"));
}

// Rows 2 and 3 start out the same and only row 2 is flagged for saving, so any difference
// afterwards comes from the flag.
void TestDocNumber::formatSaveSkipsEmptyPrefixBoxes()
{
    setRow(company_, 2, kMonthly);
    setRow(company_, 3, kMonthly);
    DigitChoices c;
    c.usePrefix = true;
    c.prefix[1] = QStringLiteral("DN");
    c.prefixSep[1] = QStringLiteral("-");
    c.useCounter = true;
    c.counterWidth = 2;
    const DigitPreview p = BuildDigitPreview(c, QDate(2025, 10, 9), true);
    QCOMPARE(p.previewText[1], QStringLiteral("DN-00"));
    // The flags follow the same index as the prefixes: the second one stands for row 2.
    SaveDigitFormats(company_, p, {false, true, false, false, false, false});
    const RunningRow kept = ReadRunningRow(company_, 3);
    QCOMPARE(kept.dig1, QStringLiteral("QT-"));
    QCOMPARE(kept.running, QStringLiteral("QT-10/68-0041"));
    const RunningRow saved = ReadRunningRow(company_, 2);
    // A part that was not chosen overwrites the old pattern with an empty one. QCOMPARE treats a
    // null QString and an empty one as equal, so either form passes.
    QCOMPARE(saved.digm, QString());
    QCOMPARE(saved.dig2, QString());
    // The last number is reset to the new format with counter 00; the old QT-10/68-0041 would not
    // match the new prefix.
    QCOMPARE(saved.running, QStringLiteral("DN-00"));
}

// Two workstations: the other one holds kind 5's row (it is between reading and storing its
// number) when this one draws. This draw must wait for it and continue from its number.
void TestDocNumber::secondDrawWaitsForTheFirst()
{
    setRow(company_, 5, kMonthly);
    const Settings s = db_->settings();
    // Tells this thread that the other one holds the lock. It is released on a failed connection
    // too, since the acquire below would otherwise wait for ever.
    QSemaphore locked;
    // Ends the polling early if the draw finishes without having been seen waiting; sawWait then
    // stays false and the test fails.
    std::atomic<bool> drawDone{false};
    bool sawWait = false;
    QString otherError;

    QThread *other = QThread::create([&] {
        const QString name = QStringLiteral("other-workstation");
        {
            // Opened inside the thread because a Qt database connection may be used only by the
            // thread that created it.
            QSqlDatabase c = test::TestDb::otherWorkstation(s, name, company_);
            if (!c.isOpen()) {
                otherError = c.lastError().text();
                locked.release();
                return;
            }
            QSqlQuery q(c);
            q.exec(QStringLiteral("start transaction"));
            // The row lock lasts until the commit below, so the number can be changed while the
            // draw is being held up.
            q.exec(QStringLiteral("select rn_running from runningid where rn_id=5 for update"));
            locked.release();
            // Wait until this workstation's locking read is seen on the server, held up by the
            // lock taken above (a read that took no lock would have finished at once).
            QSqlQuery w(c);
            // At most 600 rounds of 50 ms, about 30 seconds, so a draw that never shows up cannot
            // hang the test.
            for (int i = 0; i < 600 && !drawDone; ++i) {
                // connection_id() leaves out this connection, whose own query text contains the
                // searched words.
                w.prepare(QStringLiteral(
                    "select count(*) from information_schema.processlist where id <> connection_id() "
                    "and db = ? and info like '%select % from runningid where rn_id=% for update%'"));
                w.addBindValue(company_);
                if (!w.exec()) {
                    otherError = w.lastError().text();
                    break;
                }
                if (w.next() && w.value(0).toInt() > 0) {
                    sawWait = true;
                    break;
                }
                QThread::msleep(50);
            }
            // Stored while the lock is still held. The waiting draw may read the row only after
            // the commit, so it must continue from 0077; a number read earlier would have led to
            // 0042.
            q.prepare(QStringLiteral("update runningid set rn_running=? where rn_id=5"));
            q.addBindValue(QStringLiteral("QT-10/68-0077"));
            q.exec();
            q.exec(QStringLiteral("commit"));
            c.close();
        }
        // The query and connection objects above went out of scope with the inner block. Qt
        // requires that before a connection is removed by name.
        QSqlDatabase::removeDatabase(name);
    });
    other->start();
    // Without this wait the draw could take the row first, and nothing would be held up.
    locked.acquire();
    QVERIFY2(otherError.isEmpty(), qPrintable(otherError));

    test::ScriptedPrompt prompt;
    QString n;
    const bool drawn = NextDocumentNumber(company_, 5, n, QDate(2025, 10, 20), true);
    drawDone = true;
    // Joining the thread makes its last write to sawWait visible here, and a QThread must have
    // finished before it is deleted.
    other->wait();
    delete other;

    QVERIFY2(otherError.isEmpty(), qPrintable(otherError));
    QVERIFY(drawn);
    QVERIFY(sawWait);
    QCOMPARE(n, QStringLiteral("QT-10/68-0078"));
    QCOMPARE(ReadRunningRow(company_, 5).running, n);
}

// Two threads, each with its own connection, drawing the same kind in turn as fast as they can:
// every number is issued once and none is skipped.
void TestDocNumber::twoThreadsDrawDistinctNumbers()
{
    setRow(company_, 4, {"PO", "", "", "0000", "PO0000", "", ""});
    constexpr int perThread = 40;
    QStringList drawn[2];
    QString failure[2];
    QSemaphore start;
    // Each worker writes only to its own element of drawn and failure, so the arrays need no lock.
    // The start semaphore begins at 0, which holds both workers back until it is released.
    auto worker = [&](int t) {
        start.acquire();
        // Errors are caught inside the worker and kept as text, because an exception leaving a
        // thread's function would end the whole program.
        try {
            for (int i = 0; i < perThread; ++i) {
                QString n;
                if (!NextDocumentNumber(company_, 4, n, QDate(2025, 10, 1), true))
                    failure[t] = QStringLiteral("refused");
                drawn[t] << n;
            }
        } catch (const QvError &e) {
            failure[t] = e.detail();
        }
    };
    test::ScriptedPrompt prompt;
    test::RunTwoDesks(worker, start);
    QVERIFY2(failure[0].isEmpty() && failure[1].isEmpty(), qPrintable(failure[0] + failure[1]));
    QStringList all = drawn[0] + drawn[1];
    // All numbers have the same length, PO0001 to PO0080, so sorting them as text also puts them
    // in numeric order.
    all.sort();
    QStringList expected;
    for (int i = 1; i <= 2 * perThread; ++i)
        expected << QStringLiteral("PO%1").arg(i, 4, 10, QLatin1Char('0'));
    // One comparison covers both faults: a number issued twice or a skipped one would make the
    // sorted list differ from 1 to 80.
    QCOMPARE(all, expected);
    QCOMPARE(ReadRunningRow(company_, 4).running, expected.last());
}

// No widgets are used here, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(TestDocNumber)
#include "tst_docnumber.moc"
