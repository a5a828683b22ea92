// The job window's runs go on with the catalogue an earlier run read only while the company
// database holds the same catalogue. A run learns that from the server's checksum of each table
// instead of reading every row again, so every kind of change a row can take (a letter's case, a
// trailing blank, a value emptied, a satang, values moved between rows, a row added or gone, a
// column added), in any of the tables, must make the next run read afresh, and the catalogue it
// then works on must hold what a catalogue read from scratch holds; so must the first run of the
// next job window, which compares with the last read a window kept.
#include <QtTest>
#include <memory>
#include "engine/CatalogueCache.h"
#include "engine/CuttingList.h"
#include "engine/RunMemory.h"
#include "EngineFixture.h"
#include "support/JobItems.h"
#include "support/TestDb.h"

using namespace qv;
using namespace qv::engine;

class TestRunMemory : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qv::test::TestDb::requireServer();
        db_ = std::make_unique<qv::test::TestDb>(true);
    }

    void keptOnlyWhileTheCatalogueIsTheSame_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("kept");
        const QString code = QStringLiteral("UPDATE aluinfo SET al_code='%1' WHERE al_field='00001'");
        const QString price = QStringLiteral("UPDATE aluinfo SET p0105=%1 WHERE al_field='00002'");
        const QString names = QStringLiteral(
            "UPDATE aluinfo SET al_desc = CASE al_field WHEN '00003' THEN '%1' ELSE '%2' END WHERE al_field IN ('00003','00004')");
        QTest::newRow("nothing changed") << QString() << QString() << true;
        QTest::newRow("a code's letter case") << code.arg("SL-X") << code.arg("sl-x") << false;
        QTest::newRow("a trailing blank") << code.arg("SL-Y") << code.arg("SL-Y ") << false;
        QTest::newRow("a price emptied") << price.arg("0") << price.arg("NULL") << false;
        QTest::newRow("a price by a satang") << price.arg("100.00") << price.arg("100.01") << false;
        QTest::newRow("two names swapped") << names.arg("ก", "ข") << names.arg("ข", "ก") << false;
        QTest::newRow("a row added") << QString() << QStringLiteral("INSERT INTO aluthick (at_no, at_id, at_desc) VALUES (99,'97','ทดสอบ')")
                                     << false;
        QTest::newRow("a row gone") << QStringLiteral("INSERT INTO aluthick (at_no, at_id, at_desc) VALUES (98,'96','ทดสอบ')")
                                    << QStringLiteral("DELETE FROM aluthick WHERE at_no=98") << false;
        // A text of one row of each other table the runs read whole.
        const QString oneText = QStringLiteral("UPDATE %1 SET %2 = CONCAT(%2, 'x') ORDER BY %3 LIMIT 1");
        QTest::newRow("a part's name") << QString() << oneText.arg("partprice", "pt_desc", "pt_no") << false;
        QTest::newRow("a glass's name") << QString() << oneText.arg("glsprice", "gp_desc", "gp_no") << false;
        QTest::newRow("a glass thickness's name") << QString() << oneText.arg("glsthick", "gt_desc", "gt_no") << false;
        QTest::newRow("a process's name") << QString() << oneText.arg("glsprocess", "gc_desc", "gc_no") << false;
        QTest::newRow("a colour's name") << QString() << oneText.arg("alucolor", "ac_desc", "ac_no") << false;
        QTest::newRow("a thickness's name") << QString() << oneText.arg("aluthick", "at_desc", "at_no") << false;
        QTest::newRow("a column added") << QString()
                                        << QStringLiteral("ALTER TABLE aluinfo ADD COLUMN p0199 decimal(7,2) null default 0")
                                        << false;
        // The rows' values stay as they were: only the tables' description shows it.
        QTest::newRow("a column renamed") << QStringLiteral("ALTER TABLE aluinfo ADD COLUMN IF NOT EXISTS p0197 decimal(7,2) null default 0")
                                          << QStringLiteral("ALTER TABLE aluinfo RENAME COLUMN p0197 TO p0196") << false;
        QTest::newRow("a column's kind") << QStringLiteral("ALTER TABLE aluinfo ADD COLUMN IF NOT EXISTS p0195 varchar(20) null")
                                         << QStringLiteral("ALTER TABLE aluinfo MODIFY COLUMN p0195 varbinary(20) null") << false;
    }
    void keptOnlyWhileTheCatalogueIsTheSame()
    {
        QFETCH(QString, setup);
        QFETCH(QString, change);
        QFETCH(bool, kept);
        const QString co = db_->company();
        if (!setup.isEmpty())
            db_->runSql(co, setup);
        RunMemory memory;
        const RunSettings rs = qv::engine::test::loginUnits(co);
        memory.catalogueForRun(rs, 1);
        memory.catalogueForRun(rs, 1);
        QVERIFY(memory.reused());  // the second run goes on with the first one's read
        if (!change.isEmpty())
            db_->runSql(co, change);
        // The first run of the next job window compares with the last read a window kept: it takes
        // that read's rows (one statement, the checksums) only while they are the same, and
        // calculates its items afresh.
        RunMemory next;
        CatalogueCache &first = next.catalogueForRun(rs, 1);
        QVERIFY(!next.reused());
        QCOMPARE(first.statements(), kept ? 1 : 2);
        CatalogueCache &run = memory.catalogueForRun(rs, 1);
        QCOMPARE(memory.reused(), kept);
        CatalogueCache now(co);
        now.load();
        for (CatalogueCache *read : {&run, &first}) {
            QVERIFY(read->sameAs(now));
            QCOMPARE(read->profileByField(QStringLiteral("00001"))->text(QStringLiteral("al_code")),
                     now.profileByField(QStringLiteral("00001"))->text(QStringLiteral("al_code")));
        }
    }

    // A later run on the same catalogue read takes an item an earlier run calculated when its code,
    // sizes, quantity, number and the job's up-cost are the same values, however a size was typed;
    // any other item it calculates.
    void keptItemsTakenByValue_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("upCost");
        QTest::addColumn<bool>("taken");
        QTest::newRow("the same") << "160" << "2" << "0" << true;
        QTest::newRow("a size typed otherwise") << "160.00" << "2" << "0" << true;
        QTest::newRow("another size") << "165" << "2" << "0" << false;
        QTest::newRow("another quantity") << "160" << "3" << "0" << false;
        QTest::newRow("another up-cost") << "160" << "2" << "5" << false;
    }
    void keptItemsTakenByValue()
    {
        QFETCH(QString, width);
        QFETCH(QString, quantity);
        QFETCH(QString, upCost);
        QFETCH(bool, taken);
        CatalogueCache cat(db_->company());
        const RunSettings rs = qv::engine::test::loginUnits(db_->company());
        const auto kept = std::make_shared<Engine::CalculatedItems>();
        const auto cut = [&](const QString &w, const QString &qty, const QString &up) {
            qv::test::JobItems job;
            job.add(QString(), QStringLiteral("item"), w, QStringLiteral("110"), qty,
                    qv::engine::test::demoItemCode(QStringLiteral("sl2s0101")));
            JobMaterialLists materials;
            Engine e(rs, job.items, cat, materials);
            e.UpCostText = up;
            e.keepCalculationsIn(kept);
            return RunCuttingRecords(e);
        };
        const CuttingListRecord first = cut(QStringLiteral("160"), QStringLiteral("2"), QStringLiteral("0"));
        QVERIFY(first.ok && !first.pieces.empty());
        QCOMPARE(kept->size(), 1);
        const CuttingListRecord again = cut(width, quantity, upCost);
        QVERIFY(again.ok);
        QCOMPARE(kept->size(), taken ? 1 : 2);
        if (taken) {
            QCOMPARE(again.pieces.size(), first.pieces.size());
            for (size_t i = 0; i < first.pieces.size(); ++i)
                QCOMPARE(CutPieceText(again.pieces[i], CutCol::Size), CutPieceText(first.pieces[i], CutCol::Size));
        }
    }

private:
    std::unique_ptr<qv::test::TestDb> db_;
};

QTEST_GUILESS_MAIN(TestRunMemory)
#include "tst_runmemory.moc"
