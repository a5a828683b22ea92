// The cutting list: rows per aluminium piece line and glass pane line of the demo designs, numbered
// across items, cut order per item, the hidden columns the production prints read, and the
// off-cuts of the demo stock (schema/demo: profile 00001 in colour 01, thickness 05 has off-cuts of
// 165 cm (2, place A1) and 175 cm (1, place A2); the allowance is 10 cm).
#include <QtTest>
#include "base/Grid.h"
#include "engine/CatalogueCache.h"
#include "engine/CuttingList.h"
#include "engine/Engine.h"
#include "engine/ItemCode.h"
#include "engine/Pricing.h"
#include "EngineFixture.h"
#include "support/GridShows.h"
#include "support/JobItems.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using namespace qv::engine;

namespace {

RunSettings login(const QString &db, bool mm) { return qv::engine::test::loginUnits(db, mm); }

QString designCode(const char *designId, const char *colour)
{
    return qv::engine::test::demoItemCode(QString::fromLatin1(designId), QString::fromLatin1(colour));
}

}  // namespace

class TestCuttingList : public QObject {
    Q_OBJECT
    std::unique_ptr<qv::test::TestDb> db_;
    qv::test::ScriptedPrompt prompt_;

private slots:
    void initTestCase()
    {
        qv::test::TestDb::requireServer();
        db_ = std::make_unique<qv::test::TestDb>(true);
        db_->runSql(db_->company(),
                    QStringLiteral("INSERT INTO alustock (as_no, as_field, as_thick, as_color, as_long, as_amount, as_stock) "
                                   "VALUES (50, '00050', '05', '01', 128, 1, 'Z9');"));
    }
    void cleanupTestCase() { db_.reset(); }

    void offcutBounds_data()
    {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<double>("piece");
        QTest::addColumn<QString>("text");
        const QString a1 = QStringLiteral("พบเศษ 165 ซม. จำนวน 2 ท่อนที่A1");
        const QString a2 = QStringLiteral("พบเศษ 175 ซม. จำนวน 1 ท่อนที่A2");
        QTest::newRow("exact and exact plus allowance") << "01" << 165.0 << a1 + a2;
        QTest::newRow("piece a little shorter") << "01" << 164.9 << a1;
        QTest::newRow("piece a little longer") << "01" << 165.1 << a2;
        QTest::newRow("every off-cut too short") << "01" << 175.1 << QString();
        QTest::newRow("other colour") << "02" << 165.0 << QString();
    }
    void offcutBounds()
    {
        QFETCH(QString, colour);
        QFETCH(double, piece);
        CatalogueCache cat(db_->company());
        QTEST(OffcutText(cat, login(db_->company(), false), QStringLiteral("00001"), QStringLiteral("05"), colour,
                         Fixed::fromDouble(piece)),
              "text");
    }

    // A millimetre login with an allowance of 5 cm: a 1250 mm piece searches 125 to 130 cm.
    void offcutInMillimetres()
    {
        db_->runSql(db_->company(), QStringLiteral("UPDATE aluplus SET al_plus=5;"));
        CatalogueCache cat(db_->company());
        const RunSettings mm = login(db_->company(), true);
        QCOMPARE(OffcutText(cat, mm, QStringLiteral("00050"), QStringLiteral("05"), QStringLiteral("01"), Fixed::fromInt(1250)),
                 QStringLiteral("พบเศษ 1280 มม. จำนวน 1 ท่อนที่Z9"));
        QCOMPARE(OffcutText(cat, mm, QStringLiteral("00050"), QStringLiteral("05"), QStringLiteral("01"), Fixed::fromInt(1281)),
                 QString());
        db_->runSql(db_->company(), QStringLiteral("UPDATE aluplus SET al_plus=10;"));
    }

    // Two items around an extra charge: numbering, cut order, hidden columns, colours per item.
    void demoJob()
    {
        qv::test::JobItems job;
        job.add(QStringLiteral("W1"), QStringLiteral("window a"), QStringLiteral("160"), QStringLiteral("110"),
                QStringLiteral("2"), designCode("sl2s0101", "01"));
        job.add(QString(), QStringLiteral("transport"), QStringLiteral("0.0"), QStringLiteral("0.0"), QStringLiteral("1"),
                QStringLiteral("ext0500"));
        job.add(QStringLiteral("W2"), QStringLiteral("window b"), QStringLiteral("160"), QStringLiteral("110"),
                QStringLiteral("1000"), designCode("sl2s0101", "02"));
        CatalogueCache cat(db_->company());
        JobMaterialLists materials;
        Engine e(login(db_->company(), false), job.items, cat, materials);
        GridModel cut(2, CutCol::Columns);
        HCut(cut);
        prompt_.shown.clear();
        QVERIFY(RunCuttingList(e, cut));
        QVERIFY(prompt_.shown.isEmpty());
        const int rows = cut.rows() - 1;
        QVERIFY(rows % 2 == 0);
        const int perItem = rows / 2;
        QVERIFY(perItem >= 2);
        for (int r = 1; r <= rows; ++r) {
            QCOMPARE(cut.text(r, CutCol::No), QString::number(r));
            const bool first = r <= perItem;
            QCOMPARE(cut.text(r, CutCol::CutOrder), QString::number(first ? r : r - perItem));
            QCOMPARE(cut.text(r, CutCol::ItemNo), first ? QStringLiteral("1") : QStringLiteral("3"));
            QVERIFY(IsGridRowTicked(cut, r));
            const bool glass = cut.text(r, CutCol::AlNo) == QLatin1String("G");
            if (glass) {
                QCOMPARE(cut.text(r, CutCol::Angle), QStringLiteral("90 องศา"));
                QCOMPARE(cut.text(r, CutCol::AngleValue), QStringLiteral("90"));
                QCOMPARE(cut.text(r, CutCol::Offcut), QStringLiteral("สต๊อก"));
                QCOMPARE(cut.text(r, CutCol::Design), first ? QStringLiteral("window a") : QStringLiteral("window b"));
                QCOMPARE(cut.text(r, CutCol::Code), QStringLiteral("010100"));
                QVERIFY(cut.text(r, CutCol::BarLength).isEmpty() && cut.text(r, CutCol::Spec).isEmpty());
                QVERIFY(cut.text(r, CutCol::Qty).endsWith(QStringLiteral(" แผ่น")));
            } else {
                QCOMPARE(cut.text(r, CutCol::Design), first ? QStringLiteral("W1") : QStringLiteral("W2"));
                QCOMPARE(cut.text(r, CutCol::BarLength), QStringLiteral("6000"));
                // Each row in its own line's colour.
                QCOMPARE(cut.text(r, CutCol::Spec), first ? QStringLiteral("0105") : QStringLiteral("0205"));
                QVERIFY(cut.text(r, CutCol::Qty).endsWith(QStringLiteral(" ท่อน")));
            }
        }
        // The head (profile 1, 160 cm, one a set): off-cut 165 in colour 01 only; 2 and 1,000 pieces.
        QCOMPARE(cut.text(1, CutCol::AlNo), QStringLiteral("1"));
        QCOMPARE(cut.text(1, CutCol::Size), QStringLiteral("160 ซม."));
        QCOMPARE(cut.text(1, CutCol::CutSize), QStringLiteral("160"));
        QCOMPARE(cut.text(1, CutCol::Offcut), QStringLiteral("พบเศษ 165 ซม. จำนวน 2 ท่อนที่A1"));
        QCOMPARE(cut.text(1, CutCol::Qty), QStringLiteral("2 ท่อน"));
        QCOMPARE(cut.text(1 + perItem, CutCol::Offcut), QString());
        QCOMPARE(cut.text(1 + perItem, CutCol::Qty), QStringLiteral("1,000 ท่อน"));
        QCOMPARE(cut.text(1 + perItem, CutCol::Count), QStringLiteral("1,000"));
        QCOMPARE(cut.text(1, CutCol::Item), QStringLiteral("วงกบบน บานเลื่อน 1.2"));
        // The job-wide totals are emptied after the run.
        QVERIFY(materials.ProfileUses.empty());
    }

    // A piece of a whole job reads as it does when its item is listed alone: the texts a run makes
    // once and gives to many pieces (lengths, counts of bars and of panes, angles, off-cuts per
    // profile, thickness and colour) never reach a piece they do not belong to. The items share
    // profiles, lengths and counts but differ in colour, size and quantity; the first item gives
    // few pieces, so the list outgrows the room its first item suggested.
    void pieceReadsAsListedAlone_data()
    {
        QTest::addColumn<bool>("millimetres");
        // The whole job's items taken from those an earlier run kept, each calculated at another row.
        QTest::addColumn<bool>("kept");
        QTest::newRow("centimetres") << false << false;
        QTest::newRow("millimetres") << true << false;
        QTest::newRow("kept from an earlier run") << false << true;
    }
    void pieceReadsAsListedAlone()
    {
        QFETCH(bool, millimetres);
        QFETCH(bool, kept);
        const auto code = [](const char *design, const char *colour, const char *frame, const char *sash) {
            return qv::engine::test::designCode(QString::fromLatin1(design), QString::fromLatin1(colour),
                                                QString::fromLatin1(frame), QString::fromLatin1(sash), QStringLiteral("01"),
                                                QStringLiteral("01"), QStringLiteral("0"), QString::fromLatin1(colour));
        };
        struct Item {
            QString code, width, height, quantity;
        };
        const std::vector<Item> items{{code("fixf0101", "01", "05", "05"), QStringLiteral("120"), QStringLiteral("100"), QStringLiteral("2")},
                                      {code("sl2s0101", "01", "05", "05"), QStringLiteral("160"), QStringLiteral("110"), QStringLiteral("2")},
                                      {code("sl2s0101", "01", "05", "05"), QStringLiteral("165"), QStringLiteral("115"), QStringLiteral("1")},
                                      {code("sl2s0101", "02", "05", "05"), QStringLiteral("160"), QStringLiteral("110"), QStringLiteral("2")},
                                      {code("sl2s0101", "02", "05", "05"), QStringLiteral("165"), QStringLiteral("110"), QStringLiteral("3")},
                                      {code("opno0101", "01", "05", "05"), QStringLiteral("60"), QStringLiteral("120"), QStringLiteral("1000")},
                                      {code("fixf0101", "02", "05", "05"), QStringLiteral("160"), QStringLiteral("110"), QStringLiteral("2")}};
        const RunSettings units = login(db_->company(), millimetres);
        // reversed: the items in the other order, each keeping its number.
        const auto listOf = [&](const std::vector<Item> &of, CatalogueCache &cat,
                                std::shared_ptr<Engine::CalculatedItems> keptItems = nullptr, bool reversed = false) {
            qv::test::JobItems job;
            for (size_t n = 0; n < of.size(); ++n) {
                const size_t k = reversed ? of.size() - 1 - n : n;
                const Item &i = of[k];
                const int row = job.add(QString(), QStringLiteral("item"), i.width, i.height, i.quantity, i.code);
                job.items[size_t(row)].number = int(k) + 1;
            }
            JobMaterialLists materials;
            Engine e(units, job.items, cat, materials);
            if (keptItems)
                e.keepCalculationsIn(keptItems);
            return RunCuttingRecords(e);
        };
        const auto listAlone = [&](const std::vector<Item> &of) {
            CatalogueCache cat(db_->company());
            return listOf(of, cat);
        };
        prompt_.shown.clear();
        CatalogueCache wholeCatalogue(db_->company());
        const auto keptItems = std::make_shared<Engine::CalculatedItems>();
        if (kept) {
            QVERIFY(listOf(items, wholeCatalogue, keptItems, true).ok);
            QCOMPARE(keptItems->size(), items.size());
        }
        const CuttingListRecord whole = listOf(items, wholeCatalogue, kept ? keptItems : nullptr);
        QVERIFY(whole.ok);
        QCOMPARE(prompt_.lastTitle(), QString());
        size_t at = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            const CuttingListRecord alone = listAlone({items[i]});
            QVERIFY(alone.ok && !alone.pieces.empty());
            for (const CutPiece &own : alone.pieces) {
                QVERIFY(at < whole.pieces.size());
                const CutPiece &p = whole.pieces[at++];
                QCOMPARE(p.itemRow, int(i) + 1);
                for (int col = CutCol::Tick; col < CutCol::Columns; ++col) {
                    if (col == CutCol::No || col == CutCol::ItemNo)
                        continue;
                    QVERIFY2(CutPieceText(p, col) == CutPieceText(own, col),
                             qPrintable(QStringLiteral("item %1 piece %2 column %3: %4 | alone %5")
                                            .arg(i + 1).arg(at).arg(col).arg(CutPieceText(p, col), CutPieceText(own, col))));
                }
            }
        }
        QCOMPARE(at, whole.pieces.size());
    }

    // A profile number without a catalogue row ends that item's listing with 3021; the run goes on.
    void missingProfileEndsItem()
    {
        qv::test::JobItems job;
        job.add(QString(), QStringLiteral("a"), QStringLiteral("160"), QStringLiteral("110"), QStringLiteral("1"),
                designCode("sl2s0101", "01"));
        CatalogueCache cat(db_->company());
        JobMaterialLists materials;
        Engine e(login(db_->company(), false), job.items, cat, materials);
        e.CalcMode = engine::RunMode::Cutting;
        e.s.CurrentRow = 1;
        xSumeryReset(e.s);
        QVERIFY(e.Extract_Code());
        e.s.LineMaterialNo[2] = QStringLiteral("999");  // the second line's profile is gone
        GridModel cut(2, CutCol::Columns);
        HCut(cut);
        int listRow = 0;
        prompt_.shown.clear();
        QVERIFY(!Cut_Report(e, cut, listRow));
        QCOMPARE(prompt_.lastTitle(), QStringLiteral("รหัสวัสดุไม่ถูกต้อง"));
        QVERIFY(e.CalcErrorShown);
        QCOMPARE(listRow, 2);  // the failing row keeps its number
        QCOMPARE(cut.text(2, CutCol::No), QStringLiteral("2"));
    }

    // A list written into the grid makes the text of a figure once for all its pieces: every cell
    // still reads what the piece alone reads, where pieces share a figure but not its text (one
    // length in two units or none, one count of panes and of bars, a pane and a bar of one
    // size) and after a piece whose run stopped part way.
    void listCellsReadAsEachPiece()
    {
        const QString *cm = CutLengthUnit(QStringLiteral("ซม.")), *mm = CutLengthUnit(QStringLiteral("มม."));
        const auto bar = [](int no, Fixed length, const QString *unit, qint64 count, const char *angle) {
            CutPiece p;
            p.no = no, p.cutOrder = no, p.itemNo = 1 + no / 3;
            p.code = QStringLiteral("A-1"), p.item = QStringLiteral("บาร์");
            p.length = length, p.lengthUnit = unit, p.count = count;
            p.angleValue = QString::fromLatin1(angle), p.angled = true;
            p.barLength = Fixed::fromDouble(6000), p.alNo = 1;
            return p;
        };
        const auto pane = [](int no, const char *size, qint64 count) {
            CutPiece p;
            p.no = no, p.cutOrder = no, p.itemNo = 1 + no / 3, p.glass = true;
            p.paneSize = QString::fromLatin1(size), p.count = count;
            p.angleValue = QStringLiteral("90"), p.angled = true;
            return p;
        };
        CutPiece stopped;  // its run ended before its length, count and angle
        stopped.no = 9, stopped.code = QStringLiteral("A-1");
        const std::vector<CutPiece> pieces = {
            bar(1, Fixed::fromDouble(120.5), cm, 2, "45"),   bar(2, Fixed::fromDouble(120.5), mm, 2, "45"),
            bar(3, Fixed::fromDouble(120.5), nullptr, 3, "90"), bar(4, Fixed::fromDouble(1205), cm, 1200, "45"),
            pane(5, "120.5", 2),                              pane(6, "120.5 x 60", 3),
            bar(7, Fixed::fromDouble(60), cm, 3, "90"),       bar(8, Fixed::fromDouble(120.5), cm, 2, "45"),
            stopped,                                          bar(10, Fixed::fromDouble(120.5), cm, 1, "30"),
        };
        GridModel cut(int(pieces.size()) + 1, CutCol::Columns);
        HCut(cut);
        CutTexts texts;
        for (size_t i = 0; i < pieces.size(); ++i)
            WriteCutPiece(cut, int(i) + 1, pieces[i], texts);
        for (size_t i = 0; i < pieces.size(); ++i)
            for (int col = CutCol::No; col < CutCol::Columns; ++col)
                QVERIFY2(cut.text(int(i) + 1, col) == CutPieceText(pieces[i], col),
                         qPrintable(QStringLiteral("piece %1 column %2: %3 | alone %4")
                                        .arg(i + 1).arg(col).arg(cut.text(int(i) + 1, col), CutPieceText(pieces[i], col))));
    }
};

QTEST_GUILESS_MAIN(TestCuttingList)
#include "tst_cuttinglist.moc"
