// Running document numbers of every series, against the real server: desks of the Buddhist and the
// Christian calendar, alone and on one day, in a new year and a new month, with a clock years or
// months behind and one a year ahead. A series restarts only in its own new year or month, writes
// its year in its own calendar, never goes back and never gives a number twice, and a desk whose
// clock is wrong moves no other desk's year. The quotation is numbered by the job save, the other
// series by the draw every store of theirs makes.
#include <QtTest>

#include "base/Database.h"
#include "base/DocumentNumber.h"
#include "base/ThaiDate.h"
#include "job/JobStore.h"
#include "job/JobWorkspace.h"
#include "support/ItemRows.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;

namespace {

struct Desk {
    const char *name;
    bool seriesBuddhist;       // the calendar the series' formats were set in
    std::array<bool, 3> desk;  // the calendar of the desk of each of the three draws
};
const Desk kDesks[] = {
    {"Buddhist desk", true, {true, true, true}},
    {"Christian desk", false, {false, false, false}},
    {"Christian desk on the supplied series", true, {false, false, false}},
    {"both on one day", true, {true, false, true}},
};

// Where the series stands and the desks' clocks, against the shop's date (the server's).
struct Situation {
    const char *name;
    int storedMonthsBack;          // the period in force, months before the shop's
    std::array<int, 3> deskMonths;  // each draw's desk clock, months from the shop's date
};
const Situation kSituations[] = {
    {"new year", 12, {0, 0, 0}},
    {"new month", 1, {0, 0, 0}},
    {"clock two years behind", 0, {-24, -24, 0}},
    {"clock seven months behind", 0, {-7, -7, 0}},
    {"a year ahead", 0, {12, 12, 0}},
};

struct Format {
    const char *name;
    const char *month;  // rn_digm
    const char *year;   // rn_dig2
};
const Format kFormats[] = {{"mm/yy-", "mm/", "yy-"}, {"mm/yyyy-", "mm/", "yyyy-"}, {"mm/", "mm/", ""}};

const char *const kPrefixes[] = {"QT-", "DN-", "IV-", "PO-", "BL-", "RC-"};

QDate monthStart(const QDate &d, int months)
{
    return QDate(d.year(), d.month(), 1).addMonths(months);
}

// A number of the series in a period: what a desk of any calendar gives in it.
QString numberIn(int kind, const Format &f, const QDate &period, bool buddhist, int counter)
{
    QString text = QString::fromLatin1(kPrefixes[kind - 1]);
    const QString year(QString::fromLatin1(f.year));
    if (kind != QuotationSeries)
        text += MonthText(period) + QStringLiteral("/");
    if (!year.isEmpty())
        text += YearText(period, year.size() - 1, buddhist) + QStringLiteral("-");
    return text + QStringLiteral("%1").arg(counter, 4, 10, QLatin1Char('0'));
}

}  // namespace

class TestNumberSeries : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;

    // The quotation's number as the first save of a job of one item gives it.
    QString saveJob(const QDate &today, bool buddhist)
    {
        JobState state;
        job::JobWorkspace ws(state);
        ws.layoutGrids(QStringLiteral("ซม."));
        ws.NewJob();
        const int row = test::AddItemRow(ws.mfgPrice, QString(), QStringLiteral("ค่าขนส่ง"), QStringLiteral("0"),
                                         QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("ext0500"));
        ws.applyPriced({.row = row, .price = 500, .amount = 500});
        ws.refreshTotals();
        job::SaveContext ctx;
        ctx.companyDb = db_->company();
        ctx.userDisplayName = QStringLiteral("ผู้ดูแลระบบ");
        ctx.today = today;
        ctx.buddhist = buddhist;
        const job::SaveResult saved = job::SaveFirst(ws, ctx, {QStringLiteral("C0002"), QStringLiteral("งานเลขที่"), QString(), QStringLiteral("0")});
        return saved.outcome == job::SaveOutcome::Saved ? state.JobDocNo : QStringLiteral("(not saved)");
    }

private slots:
    void initTestCase() { db_ = std::make_unique<test::TestDb>(true); }
    void cleanupTestCase() { db_.reset(); }

    // The demo's books as made: the first new job of the shop's year is numbered above every
    // quotation of that year the books hold (QT-69-2901 in 2569), never below it.
    void demoNumbersAboveItsBooks()
    {
        const QString db = db_->company();
        const QDate shop = Db::scalar(db, QStringLiteral("select curdate()")).toDate();
        const QString number = saveJob(shop, true);
        const QString year = number.section(QLatin1Char('-'), 0, 1) + QLatin1Char('-');
        const qint64 held = Db::scalar(db, QStringLiteral("select coalesce(max(cast(substring(jh_running,?) as unsigned)),0) from jobhist "
                                                          "where jh_running like ? and jh_running<>?"),
                                       {year.size() + 1, year + QLatin1Char('%'), number})
                                .toLongLong();
        QVERIFY2(number.section(QLatin1Char('-'), 2).toLongLong() > held,
                 qPrintable(QStringLiteral("%1 given, the books hold %2%3").arg(number, year).arg(held)));
    }

    void everySeries_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("desk");
        QTest::addColumn<int>("situation");
        for (int kind = 1; kind <= DocumentKinds; ++kind)
            for (int f = 0; f < int(std::size(kFormats)); ++f)
                for (int d = 0; d < int(std::size(kDesks)); ++d)
                    for (int s = 0; s < int(std::size(kSituations)); ++s) {
                        // A quotation carries no month: its series needs a year part.
                        if (kind == QuotationSeries && QString::fromLatin1(kFormats[f].year).isEmpty())
                            continue;
                        QTest::addRow("%s %s, %s, %s", kPrefixes[kind - 1], kFormats[f].name, kDesks[d].name,
                                      kSituations[s].name)
                            << kind << f << d << s;
                    }
    }
    void everySeries()
    {
        QFETCH(int, kind);
        QFETCH(int, format);
        QFETCH(int, desk);
        QFETCH(int, situation);
        const Format &f = kFormats[format];
        const Desk &k = kDesks[desk];
        const Situation &s = kSituations[situation];
        const QString db = db_->company();
        const QDate shop = Db::scalar(db, QStringLiteral("select curdate()")).toDate();
        const QDate stored = monthStart(shop, -s.storedMonthsBack);
        const bool withYear = *f.year != '\0';

        // The series as this program keeps it: the last number, its month and year as shown, and
        // its period in the Christian era.
        Db::execute(db, QStringLiteral("update runningid set rn_dig1=?, rn_digm=?, rn_dig2=?, rn_dig3='0000', rn_running=?, "
                                       "rn_dig5=?, rn_dig4=?, rn_period=? where rn_id=?"),
                    {QString::fromLatin1(kPrefixes[kind - 1]), QString::fromLatin1(f.month), QString::fromLatin1(f.year),
                     numberIn(kind, f, stored, k.seriesBuddhist, 7), MonthText(stored),
                     withYear ? YearText(stored, int(qstrlen(f.year)) - 1, k.seriesBuddhist) : QString(),
                     stored.toString(QStringLiteral("yyyy-MM")), kind});
        Db::execute(db, QStringLiteral("delete from jobhist"));

        // The series restarts in the shop's period when its own period is behind it (a quotation
        // by its year alone); otherwise every desk counts on in the series' period.
        const bool restarts = kind == QuotationSeries ? stored.year() != shop.year() : stored != monthStart(shop, 0);
        test::ScriptedPrompt prompt;
        QStringList drawn, expected;
        for (int i = 0; i < 3; ++i) {
            const QDate clock = shop.addMonths(s.deskMonths[size_t(i)]);
            QString number;
            if (kind == QuotationSeries)
                number = saveJob(clock, k.desk[size_t(i)]);
            else
                QVERIFY(NextDocumentNumber(db, kind, number, clock, k.desk[size_t(i)]));
            drawn << number;
            expected << (restarts ? numberIn(kind, f, shop, k.seriesBuddhist, i + 1)
                                  : numberIn(kind, f, stored, k.seriesBuddhist, 8 + i));
        }
        QCOMPARE(drawn, expected);
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QCOMPARE(ReadRunningRow(db, kind).running, expected.last());
    }
};

QTEST_GUILESS_MAIN(TestNumberSeries)
#include "tst_numberseries.moc"
