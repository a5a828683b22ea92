// The gypsum-ceiling and composite-cladding calculators on the worked examples, with the boards
// of every work set added up.
#include <QtTest>
#include "base/Errors.h"
#include "engine/Composite.h"
#include "engine/Gypsum.h"

using namespace qv;
using namespace qv::engine;

namespace {

// The working state as the decoder leaves it: work sets from the code's tail, arrays sized, the
// parts at unit price 1 (so their amounts equal their quantities), the frame at 0.5 per cm.
WorkState workSets(bool gypsum, const QString &bolt, const QStringList &sets)
{
    WorkState s;
    s.BoltPartId = bolt;
    s.WorkSetText = QLatin1Char(':') + sets.join(QLatin1Char(':'));
    s.WorkSetFields = s.WorkSetText.split(QLatin1Char(':'));
    const int n = WorkSetCount(s);
    sizeFromOne(s.SetArea, n);
    sizeFromOne(s.SetSpansA, n);
    sizeFromOne(s.SetSpansB, n);
    sizeFromOne(s.SetBays, n);
    sizeFromOne(s.SetBoards, n);
    sizeFromOne(s.BoardWidthCode, n);
    sizeFromOne(s.BoardLengthCode, n);
    const int lines = gypsum ? 13 : 9;
    sizeFromOne(s.LineUnitPrice, lines);
    sizeFromOne(s.LineAmount, lines);
    sizeFromOne(s.WorkMaterialQty, gypsum ? 11 : 9);
    for (int i = 1; i <= (gypsum ? 11 : 7); ++i)
        s.LineUnitPrice[size_t(i)] = Fixed::fromInt(1);
    s.LineUnitPrice[gypsum ? 12 : 8] = Fixed::fromDouble(0.5);
    return s;
}

Fixed q(const WorkState &s, int i) { return s.WorkMaterialQty[size_t(i)]; }
Fixed a(const WorkState &s, int i) { return s.LineAmount[size_t(i)]; }
Fixed f(double v) { return Fixed::fromDouble(v); }

// Runs every set in order; returns how often the item was priced.
int runAll(WorkState &s, bool gypsum, const QString &mode, const QList<double> &boardPrices)
{
    int priced = 0;
    auto board = [&](int set) { return Fixed::fromDouble(boardPrices.value(set - 1)); };
    // The runs by their letters: "P" price, "A" material requirement, "D" detail.
    const RunMode run = mode == QLatin1String("A") ? RunMode::Materials
                        : mode == QLatin1String("D") ? RunMode::Detail
                        : mode == QLatin1String("P") ? RunMode::Price : RunMode::None;
    for (int k = 1; k <= WorkSetCount(s); ++k) {
        s.WorkSetNo = k;
        if (gypsum)
            Calculate_Gypsum(s, run, board, [&] { ++priced; });
        else
            Calculate_Composite(s, run, board, [&] { ++priced; });
    }
    return priced;
}

}  // namespace

class TestGypsum : public QObject {
    Q_OBJECT
private slots:
    // One set 600 x 400 cm, spacing 60 x 40, 50 cm below the slab, no cornice, with bolts.
    void gypsumWorkedExample()
    {
        WorkState s = workSets(true, "B001", {"GB01X", "600", "400", "50", "1", "60", "40", "0", "0", "0"});
        QCOMPARE(runAll(s, true, "P", {100}), 1);
        QCOMPARE(s.SetSpansA[1], int16_t(10));
        QCOMPARE(s.SetSpansB[1], int16_t(10));
        QCOMPARE(s.SetBays[1], int16_t(100));
        QCOMPARE(s.SetArea[1], f(24));
        QCOMPARE(s.ItemArea, f(24));
        QCOMPARE(q(s, 1), f(81));
        for (int i : {2, 3, 4, 5})
            QCOMPARE(q(s, i), f(45));
        QCOMPARE(q(s, 6), f(66));          // 2 x (400 \ 30) + 2 x (600 \ 30)
        QCOMPARE(q(s, 10), f(2250));       // 50 x 45
        QCOMPARE(q(s, 7), f(291.6667));    // 24 / 2.88 x 35
        QCOMPARE(q(s, 8), f(2.4));
        QCOMPARE(q(s, 9), f(0.96));
        QCOMPARE(q(s, 11), f(2000));
        QCOMPARE(s.FrameLength, f(9000));  // 400 x 9 + 600 x 9
        QCOMPARE(s.SetBoards[1], int16_t(9));  // round(9.3333)
        // Amounts: parts at 1, frame 9000 cm at 0.5, boards 9 at 100.
        QCOMPARE(a(s, 7), f(291.6667));
        QCOMPARE(a(s, 12), f(4500));
        QCOMPARE(a(s, 13), f(900));
        QCOMPARE(s.LineUnitPrice[13], f(100));
    }

    void gypsumWithoutBolts()
    {
        WorkState s = workSets(true, "xxxx", {"GB01X", "600", "400", "50", "1", "60", "40", "0", "0", "0",
                                              "GB01X", "300", "400", "50", "1", "60", "40", "0", "0", "0"});
        runAll(s, true, "P", {100, 100});
        QCOMPARE(q(s, 4), Fixed());
        QCOMPARE(q(s, 5), Fixed());
        QCOMPARE(a(s, 4), Fixed());
        QCOMPARE(q(s, 2), f(45 + 22.5));  // (5 / 2) x 9 for the 300 cm set
    }

    // Every set is listed by its own area, whatever the mode and whatever set comes first: the
    // screws (8) are 0.1 x (24 + 12) = 3.6 in material-requirement and price runs alike (not
    // 0.1 x 24 + 0.1 x (24 + 12) = 6, which counted the first set twice).
    void gypsumScrewsOfEverySetOnce_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("reversed");
        QTest::newRow("A") << "A" << false;
        QTest::newRow("P") << "P" << false;
        QTest::newRow("A, small set first") << "A" << true;
    }
    void gypsumScrewsOfEverySetOnce()
    {
        QFETCH(QString, mode);
        QFETCH(bool, reversed);
        QStringList big{"GB01X", "600", "400", "50", "1", "60", "40", "0", "0", "0"};
        QStringList small{"GB01X", "300", "400", "50", "1", "60", "40", "0", "0", "0"};
        WorkState s = workSets(true, "B001", reversed ? small + big : big + small);
        runAll(s, true, mode, {100, 100});
        QCOMPARE(q(s, 8), f(3.6));
        QCOMPARE(s.ItemArea, f(36));
        // Hanging wire: each set's depth for its own hangers, 50 x 45 + 50 x 22.5.
        QCOMPARE(q(s, 10), f(3375));
    }

    // A set's count N multiplies everything the set needs, and nothing of the other sets: sets
    // 400 x 500 x 1 and 300 x 350 x 2 (spacing 60 x 40) are the ceiling of 20 + 2 x 10.5 = 41 m2.
    // Hand count per area: 400/60 -> 7 x 500/40 -> 12 (set 1), 300/60 -> 5 x 350/40 -> 9 (set 2).
    void gypsumEachSetWithItsOwnCount()
    {
        WorkState s = workSets(true, "B001", {"GB01X", "400", "500", "50", "1", "60", "40", "0", "0", "0",
                                              "GB01X", "300", "350", "30", "2", "60", "40", "0", "0", "0"});
        runAll(s, true, "P", {100, 100});
        QCOMPARE(s.SetArea[1], f(20));
        QCOMPARE(s.SetArea[2], f(21));
        QCOMPARE(s.ItemArea, f(41));
        QCOMPARE(q(s, 1), f(6 * 11 + 2 * 4 * 8));                 // (a-1)(b-1) per area
        QCOMPARE(q(s, 2), f(3.5 * 11 + 2 * 2.5 * 8));             // a/2 x (b-1)
        QCOMPARE(q(s, 6), f(2 * 16 + 2 * 13 + 2 * (2 * 11 + 2 * 10)));  // 2(L\30) + 2(W\30)
        QCOMPARE(q(s, 10), f(50 * 38.5 + 2 * 30 * 20));
        QCOMPARE(q(s, 7), f(20 / 2.88 * 35 + 21 / 2.88 * 35));
        QCOMPARE(q(s, 8), f(4.1));
        QCOMPARE(q(s, 11), f(1800 + 2 * 1300));
        QCOMPARE(s.FrameLength, f(500 * 6 + 400 * 11 + 2 * (350 * 4 + 300 * 8)));
        QCOMPARE(s.SetBoards[1], int16_t(8));       // round(20 / 2.88 + 1) = round(7.94)
        QCOMPARE(s.SetBoards[2], int16_t(2 * 5));   // round(10.5 / 2.88 + 1) = round(4.65), twice
        QCOMPARE(a(s, 13), f(1800));
    }

    // Every set's boards count, each at its own board's price: 9 x 100 + 5 x 150 (not the last
    // set's 750 alone).
    void gypsumBoardsOfEverySet()
    {
        WorkState s = workSets(true, "B001", {"GB01X", "600", "400", "50", "1", "60", "40", "0", "0", "0",
                                              "GB02X", "300", "400", "50", "1", "60", "40", "0", "0", "0"});
        QCOMPARE(runAll(s, true, "P", {100, 150}), 2);
        QCOMPARE(s.SetBoards[1], int16_t(9));
        QCOMPARE(s.SetBoards[2], int16_t(5));  // round(12 / 2.88 + 1)
        QCOMPARE(a(s, 13), f(1650));
        QCOMPARE(s.LineUnitPrice[13], f(150));
        QCOMPARE(s.FrameLength, f(9000 + 400 * 4 + 300 * 9));
    }

    // One set 300 x 240 cm, spacing 60 x 60, count 1, 20 cm deep, 2 steel and 4 board angles
    // per bay, board 120 x 240 cm laid "X".
    void compositeWorkedExample()
    {
        WorkState s = workSets(false, "B001", {"CB01X", "300", "240", "20", "1", "60", "60", "0", "2", "4"});
        s.BoardWidthCode[1] = 120;
        s.BoardLengthCode[1] = 240;
        QCOMPARE(runAll(s, false, "P", {500}), 1);
        QCOMPARE(s.SetSpansB[1], int16_t(5));
        QCOMPARE(s.SetSpansA[1], int16_t(4));
        QCOMPARE(s.SetBays[1], int16_t(20));
        QCOMPARE(s.BoardSpansA, int16_t(2));
        QCOMPARE(s.BoardSpansB, int16_t(4));
        QCOMPARE(s.SetBoards[1], int16_t(2));  // round(20 / 8)
        QCOMPARE(s.SetArea[1], f(7.2));
        QCOMPARE(s.ItemArea, f(7.2));
        QCOMPARE(q(s, 1), f(40));
        QCOMPARE(q(s, 2), f(80));
        QCOMPARE(q(s, 3), f(160));
        QCOMPARE(q(s, 4), f(80));
        QCOMPARE(q(s, 5), f(2940));           // 240 x 6 + 300 x 5
        QCOMPARE(q(s, 6), f(2940));
        QCOMPARE(q(s, 7), f(40));
        QCOMPARE(s.FrameLength, f(2800));     // 240 x 5 + 20 x 20 + 300 x 4
        QCOMPARE(a(s, 8), f(1400));
        QCOMPARE(a(s, 9), f(1000));
    }

    // A cladding set made N times needs N times one area's materials (the count does not go into
    // the divisions, which made N areas N x N times the bays).
    void compositeEachSetWithItsOwnCount()
    {
        WorkState s = workSets(false, "B001", {"CB01X", "300", "240", "20", "1", "60", "60", "0", "2", "4",
                                               "CB01X", "300", "240", "20", "3", "60", "60", "0", "2", "4"});
        s.BoardWidthCode[1] = s.BoardWidthCode[2] = 120;
        s.BoardLengthCode[1] = s.BoardLengthCode[2] = 240;
        runAll(s, false, "P", {500, 500});
        QCOMPARE(s.SetBays[2], int16_t(20));
        QCOMPARE(s.SetArea[2], f(3 * 7.2));
        QCOMPARE(s.ItemArea, f(4 * 7.2));
        QCOMPARE(q(s, 1), f(4 * 40));
        QCOMPARE(q(s, 2), f(4 * 80));
        QCOMPARE(q(s, 3), f(4 * 160));
        QCOMPARE(q(s, 5), f(4 * 2940));
        QCOMPARE(q(s, 6), f(4 * 2940));  // each set's own edge, not the running one again
        QCOMPARE(s.FrameLength, f(4 * 2800));
        QCOMPARE(s.SetBoards[2], int16_t(3 * 2));
        QCOMPARE(a(s, 9), f(4 * 2 * 500));
    }

    void compositeBoardLargerThanSet()
    {
        WorkState s = workSets(false, "xxxx", {"CB01Y", "60", "60", "20", "1", "60", "60", "0", "2", "4"});
        s.BoardWidthCode[1] = 120;
        s.BoardLengthCode[1] = 240;
        runAll(s, false, "P", {500});
        QCOMPARE(s.SetBoards[1], int16_t(1));  // round(1 / 8) = 0 becomes 1
        QCOMPARE(q(s, 1), Fixed());           // no bolt part
        QCOMPARE(a(s, 9), f(500));
    }

    // Two sets: the parts and the frame cover both, and so do the boards (2 at 500 + 2 at 800).
    void compositeBoardsOfEverySet()
    {
        WorkState s = workSets(false, "B001", {"CB01X", "300", "240", "20", "1", "60", "60", "0", "2", "4",
                                               "CB02Y", "300", "240", "20", "1", "60", "60", "0", "2", "4"});
        s.BoardWidthCode[1] = s.BoardWidthCode[2] = 120;
        s.BoardLengthCode[1] = s.BoardLengthCode[2] = 240;
        QCOMPARE(runAll(s, false, "P", {500, 800}), 2);
        QCOMPARE(s.BoardSpansA, int16_t(4));  // "Y": 240 \ 60 across
        QCOMPARE(s.BoardSpansB, int16_t(2));
        QCOMPARE(q(s, 2), f(160));
        QCOMPARE(s.FrameLength, f(5600));
        QCOMPARE(a(s, 9), f(2600));
    }

    void badWorkSets_data()
    {
        QTest::addColumn<bool>("gypsum");
        QTest::addColumn<QStringList>("sets");
        QTest::addColumn<int>("error");
        QTest::newRow("gypsum spacing 0")
            << true << QStringList{"GB01X", "600", "400", "50", "1", "0", "40", "0", "0", "0"} << int(err::DivisionByZero);
        QTest::newRow("composite board narrower than the spacing")
            << false << QStringList{"CB01X", "300", "240", "20", "1", "60", "60", "0", "2", "4"} << int(err::DivisionByZero);
        // 15 fields make round(1.5) = 2 sets; the second has no fields: message 9, no crash.
        QTest::newRow("truncated second set")
            << true << QStringList{"GB01X", "600", "400", "50", "1", "60", "40", "0", "0", "0", "GB01X", "1", "2", "3", "4"}
            << int(err::Subscript);
    }
    void badWorkSets()
    {
        QFETCH(bool, gypsum);
        QFETCH(QStringList, sets);
        QFETCH(int, error);
        WorkState s = workSets(gypsum, "B001", sets);
        s.BoardWidthCode[1] = 50;  // composite: narrower than the 60 cm spacing
        s.BoardLengthCode[1] = 240;
        try {
            runAll(s, gypsum, "P", {100, 100});
            QFAIL("no error");
        } catch (const QvError &e) {
            QCOMPARE(e.number(), error);
        }
    }

    // A text that is no number counts as 0 in a set; the set count follows the element count.
    void setCount_data()
    {
        QTest::addColumn<QString>("tail");
        QTest::addColumn<int>("count");
        QTest::newRow("one") << ":GB01X:1:2:3:4:5:6:7:8:9" << 1;
        QTest::newRow("two") << ":GB01X:1:2:3:4:5:6:7:8:9:GB01Y:1:2:3:4:5:6:7:8:9" << 2;
        QTest::newRow("none") << "" << 0;
    }
    void setCount()
    {
        QFETCH(QString, tail);
        QFETCH(int, count);
        WorkState s;
        s.WorkSetFields = tail.split(QLatin1Char(':'));
        QCOMPARE(WorkSetCount(s), count);
    }
};

QTEST_GUILESS_MAIN(TestGypsum)
#include "tst_gypsum.moc"
