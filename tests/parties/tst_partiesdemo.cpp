// The demo company's job history and credit registry as a workshop first sees them: the 5 %
// customer's two saved jobs reopen and hand their values on, and the registry masks admin's entry
// for somchai.
#include <QtTest>
#include "base/Database.h"
#include "base/SharedState.h"
#include "parties/Credit.h"
#include "parties/JobHistory.h"
#include "parties/JobPicker.h"
#include "support/TestDb.h"
#include "job/JobStore.h"
#include "job/JobWorkspace.h"

using namespace qv;
using namespace qv::parties;
namespace PriceCol = qv::engine::PriceCol;

// Checks the sample data itself: nothing is inserted, and the expected texts are those of the rows
// that the database is created with. Both tests only read, so they share one database without a
// reset between them. A change to the sample jobs or credit entries has to be matched here.
class TestPartiesDemo : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db;

private slots:
    void initTestCase() { db = std::make_unique<test::TestDb>(true); }

    void theFivePercentCustomersJobs()
    {
        // The billing demo gives this customer projects of its own (numbers 900 and up).
        std::vector<StoredJob> jobs;
        // Without this filter the count of two and the indexes used below would depend on the
        // billing projects as well.
        for (const StoredJob &j : ListJobHistory(db->company(), QStringLiteral("C0002"), false))
            if (j.jobNo < 900) jobs.push_back(j);
        QCOMPARE(int(jobs.size()), 2);
        // The two jobs cover both cases: the first has no stored comment, the second has one with
        // text.
        QVERIFY(!JobComment(db->company(), jobs[0].jobNo).has_value());
        QVERIFY(!JobComment(db->company(), jobs[1].jobNo).value().isEmpty());
        QCOMPARE(jobs[0].total, QStringLiteral("18,400.00"));

        JobState state;
        job::JobWorkspace ws(state);
        ws.layoutGrids(QStringLiteral("ซม."));
        QCOMPARE(job::OpenJob(ws, db->company(), jobs[0].jobNo, 10, QStringLiteral("Quorvane")),
                 QStringLiteral("Quorvane - (QT-68-0001) บ้านคุณประสิทธิ์ ชั้นล่าง"));
        // The title row counts as a row, so 4 means the title, two items and the totals. Row 3 is
        // therefore the totals row, and its 5 is the sum of the item quantities.
        QCOMPARE(ws.mfgPrice.rows(), 4);
        QCOMPARE(ws.mfgPrice.text(1, PriceCol::Width), QStringLiteral("160"));
        QCOMPARE(ws.mfgPrice.text(3, PriceCol::Qty), QStringLiteral("5"));
        QCOMPARE(ws.discountHeader(), QStringLiteral("ส่วนลด 5 %"));
        // The second job opens in the same workspace and has to replace the first one completely,
        // its rows as well as the caption.
        QCOMPARE(job::OpenJob(ws, db->company(), jobs[1].jobNo, 10, QStringLiteral("Quorvane")),
                 QStringLiteral("Quorvane - (QT-68-0002) ร้านคุณประสิทธิ์ สาขา 2"));
        QCOMPARE(ws.mfgPrice.text(2, PriceCol::Price), QStringLiteral("500.00"));

        std::optional<PickedJob> got;
        JobPicker picker(QStringLiteral("C"), [&](const PickedJob &j) { got = j; });
        picker.pick(db->company(), QStringLiteral("C0002"), jobs[0]);
        // This target uses the colour, so the pick reads the snapshot, and value() fails the test
        // if no colour was found.
        QCOMPARE(got->colour.value(), QStringLiteral("สีอลูมิเนียมธรรมชาติ (อะโนไดซ์)"));
    }

    void theRegistryAsSomchai()
    {
        // The user name passed in decides what is shown. The first entry comes back with the
        // masked reporter but its real amount, the second with the reporter's name.
        const auto rows = ListCredit(db->account(), QStringLiteral("somchai"));
        QCOMPARE(int(rows.size()), 2);
        QCOMPARE(rows[0].reporter, MaskedReporter);
        QCOMPARE(rows[0].amount, QStringLiteral("12,345.00"));
        QCOMPARE(rows[1].reporter, QStringLiteral("สมชาย ใจดี"));
        // The same first entry, asked for by admin, shows the name. The mask is applied while
        // listing and is not stored.
        QCOMPARE(ListCredit(db->account(), QStringLiteral("admin"))[0].reporter, QStringLiteral("ผู้ดูแลระบบ ร้านตัวอย่าง"));
    }
};

QTEST_MAIN(TestPartiesDemo)
#include "tst_partiesdemo.moc"
