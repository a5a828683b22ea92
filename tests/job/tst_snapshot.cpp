// The job snapshot: every typed text comes back unchanged (";", "|", "\" and Thai included),
// numbers are written with "." on any desktop, and snapshots stored before the escape still open.
#include <QtTest>
#include "base/SharedState.h"
#include "engine/Pricing.h"
#include "job/JobSnapshot.h"
#include "job/JobWorkspace.h"
#include "support/GridShows.h"

using namespace qv;
using namespace qv::job;

// Checks the stored text form of a job's price rows by building grid rows, encoding them, decoding
// the text and writing the records into a fresh grid. Other tests start from handwritten old
// texts, where the decoder must work out which pieces belong to the description. The tests share
// no grid; the default locale is the one state that could leak between them.
class TestSnapshot : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row, also when a check failed and
    // returned early, so the de_DE or th_TH default cannot reach the next test.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // The worked example: 120 x 150 with LengthMultiplierX 10, quantity 2, cost 1,000.00 and
    // amount 2,500.00 give the fields 1200, 1500, 2, 1000 and 2500.
    void fieldsOfARow()
    {
        GridModel g;
        engine::InitPriceGrid(g, QStringLiteral("ซม."));
        // The call takes the design code first, while the record stores it last. The returned row
        // number is what the cell writes below need.
        const int r = engine::AddPriceRow(g, QStringLiteral("W1"), QStringLiteral("หน้าต่าง"), QStringLiteral("120"),
                                          QStringLiteral("150"), QStringLiteral("2"), QStringLiteral("sl2s0101"),
                                          QStringLiteral("010000010001"), QStringLiteral("01AN0101GNGN"));
        // Cells hold display text with thousands commas, and the encoder must strip them. The
        // amount is deliberately not price times quantity (2 x 1,250.50 is 2,501.00), so the
        // expected 2500 shows that the cell is copied, not recomputed.
        g.setText(r, PriceCol::Cost, QStringLiteral("1,000.00"));
        g.setText(r, PriceCol::Price, QStringLiteral("1,250.50"));
        g.setText(r, PriceCol::Amount, QStringLiteral("2,500.00"));
        // Field order: row number, item code, description, width, height, quantity, cost, two
        // further figures, price, one further figure, amount, the two material codes, design code.
        // Figures that were never set are written as 0, and trailing zeros go, so 1,250.50 becomes
        // 1250.5.
        QCOMPARE(EncodeSnapshot(g, 10),
                 QStringLiteral("|1;sl2s0101;หน้าต่าง;1200;1500;2;1000;0;0;1250.5;0;2500;010000010001;01AN0101GNGN;W1"));
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("desc");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("locale");
        // The description holds both separators and the design code a ";", so an unescaped write
        // would split the row into too many fields or records.
        QTest::newRow("separators in a description") << "ประตู; บานเลื่อน | ชั้น 2" << "W;1" << "C";
        // In C++ source "\\" is one backslash. The text ends in "\;" and the code is "\|", so the
        // escape character itself must be escaped, or the decoder would take these pairs for
        // escaped separators.
        QTest::newRow("backslashes and apostrophes") << "C:\\งาน\\ 'A' \\;" << "\\|" << "C";
        // The comma in the description is text and must survive, although this locale reads a
        // comma as the decimal sign. The empty design code must come back empty.
        QTest::newRow("comma-decimal desktop") << "ค่าขนส่ง 1,5 กม." << "" << "de_DE";
        QTest::newRow("Thai desktop") << "หน้าต่างบานเปิด" << "CW-1" << "th_TH";
    }
    void roundTrip()
    {
        QFETCH(QString, desc);
        QFETCH(QString, code);
        QFETCH(QString, locale);
        // Set before the grid is filled, so that encoding, decoding and the rebuilt grid all run
        // under this locale.
        QLocale::setDefault(QLocale(locale));
        GridModel g;
        engine::InitPriceGrid(g, QStringLiteral("ซม."));
        engine::AddPriceRow(g, code, desc, QStringLiteral("120.5"), QStringLiteral("95.25"), QStringLiteral("3"),
                            QStringLiteral("ext01500.75"), QStringLiteral("010000010001"), QStringLiteral("01AN0101GNGN"));
        g.setText(1, PriceCol::Price, QStringLiteral("1,500.75"));
        g.setText(1, PriceCol::Amount, QStringLiteral("4,502.25"));
        // A second record makes a wrongly split first one visible: if its text leaked a "|", the
        // record count or this row's fields would be off.
        engine::AddPriceRow(g, QStringLiteral("F|2"), desc + desc, QStringLiteral("60"), QStringLiteral("80"),
                            QStringLiteral("1"), QStringLiteral("fixf0101"));
        const QString text = EncodeSnapshot(g, 10);
        // Sizes are multiplied by 10 on the way out: 120.5 becomes 1205 and 95.25 becomes 952.5.
        // The "." must appear under de_DE as well.
        QVERIFY(text.contains(QStringLiteral(";1205;952.5;3;0;0;0;1500.75;0;4502.25;")));
        const auto records = DecodeSnapshot(text);
        QCOMPARE(records.size(), size_t(2));
        QCOMPARE(records[0].desc, desc);
        QCOMPARE(records[0].designCode, code);
        QCOMPARE(records[0].itemCode, QStringLiteral("ext01500.75"));
        QCOMPARE(records[0].widthMm, 1205.0);
        QCOMPARE(records[0].heightMm, 952.5);
        QCOMPARE(records[0].amount, 4502.25);
        QCOMPARE(records[1].desc, desc + desc);
        QCOMPARE(records[1].designCode, QStringLiteral("F|2"));

        GridModel back;
        engine::InitPriceGrid(back, QStringLiteral("ซม."));
        // The same 10 divides the sizes again, so 1205 shows as 120.5. Encoding and writing back
        // must use one multiplier, or the sizes change.
        WriteSnapshotRows(back, records, 10, 6002.25);
        for (int c : {int(PriceCol::Code), int(PriceCol::Desc), int(PriceCol::Width), int(PriceCol::Height),
                      int(PriceCol::Qty), int(PriceCol::Amount), int(PriceCol::NewSpec), int(PriceCol::NewCode),
                      int(PriceCol::ItemCode)})
            QCOMPARE(back.text(1, c), g.text(1, c));
        // The rows start at 1, so two records put the total at row 3. Its quantity is summed, 3 +
        // 1 = 4, while its amount is the 6002.25 passed in above.
        QCOMPARE(back.text(3, PriceCol::Desc), QStringLiteral("รวมเงินทั้งหมด"));
        QCOMPARE(back.text(3, PriceCol::Qty), QStringLiteral("4"));
        QCOMPARE(back.text(3, PriceCol::Amount), QStringLiteral("6,002.25"));
    }

    // Snapshots written before the escape: decimal commas of the desktop, a ";" or "|" left
    // inside a description, a lone backslash.
    void oldSnapshots_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("descs");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("amount");
        // The stored figures fit together: 2678.1 + 704 + 1127.37 = 4509.47, and twice that is
        // 9018.94. A width of 1600 divided by 10 gives 160.
        QTest::newRow("plain") << "|1;sl2s0101;หน้าต่าง;1600;1100;2;2678.1;704;1127.37;4509.47;0;9018.94;010000010001;01AN0101GNGN;SW-2P"
                               << QStringList{"หน้าต่าง"} << 160.0 << 9018.94;
        // Here the commas are decimal signs, not thousands separators: 1205,5 must read as 1205.5
        // and so 120.55 in the grid, under the C locale.
        QTest::newRow("decimal comma") << "|1;sl2s0101;หน้าต่าง;1205,5;1100;2;2678,1;704;1127,37;4509,47;0;9018,94;010000010001;01AN0101GNGN;SW-2P"
                                       << QStringList{"หน้าต่าง"} << 120.55 << 9018.94;
        // Splitting at ";" gives 16 pieces instead of 15. The surplus piece belongs to the
        // description, which is joined again with its ";" and the space after it.
        QTest::newRow("semicolon in a description") << "|1;x;ห้อง A; ห้อง B;600;800;1;0;0;0;0;0;0;;;"
                                                    << QStringList{"ห้อง A; ห้อง B"} << 60.0 << 0.0;
        // The bar before "B" is not followed by a record number, whereas "|2;" is. The text must
        // therefore give two records, not three.
        QTest::newRow("bar in a description") << "|1;x;A|B;600;800;1;0;0;0;0;0;5;;;|2;y;C;100;100;1;0;0;0;0;0;1;;;"
                                              << QStringList{"A|B", "C"} << 60.0 << 5.0;
        // "\w" is no escape pair, so the backslash stays in the text.
        QTest::newRow("lone backslash") << "|1;x;C:\\work;600;800;1;0;0;0;0;0;0;;;" << QStringList{"C:\\work"} << 60.0 << 0.0;
    }
    void oldSnapshots()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, descs);
        QFETCH(double, width);
        QFETCH(double, amount);
        const auto records = DecodeSnapshot(stored);
        // A failed QCOMPARE returns from the test, so the indexing below stays within the records.
        QCOMPARE(int(records.size()), descs.size());
        for (int i = 0; i < descs.size(); ++i)
            QCOMPARE(records[size_t(i)].desc, descs[i]);
        GridModel g;
        engine::InitPriceGrid(g, QStringLiteral("ซม."));
        WriteSnapshotRows(g, records, 10, amount);
        QCOMPARE(parseNumber(g.text(1, PriceCol::Width)).value(), width);
        QCOMPARE(parseNumber(g.text(1, PriceCol::Amount)).value(), amount);
        // Missing material selections take the defaults of a reopened job.
        if (records[0].specIndex.isEmpty()) {
            QCOMPARE(g.text(1, PriceCol::NewSpec), QStringLiteral("010000010001"));
            QCOMPARE(g.text(1, PriceCol::NewCode), QStringLiteral("010110100101"));
        }
    }

    // A priced row keeps its labour and operating figures (columns 13 to 15) and comes back priced
    // with them; an unpriced row keeps the 15 fields and comes back unpriced.
    void pricedRowsKeepTheirLabour()
    {
        GridModel g;
        engine::InitPriceGrid(g, QStringLiteral("ซม."));
        for (int i = 0; i < 2; ++i) {
            const int r = engine::AddPriceRow(g, QStringLiteral("W1"), QStringLiteral("หน้าต่าง; ชั้น 2"),
                                              QStringLiteral("120"), QStringLiteral("150"), QStringLiteral("2"),
                                              QStringLiteral("sl2s0101"), QStringLiteral("010000010001"),
                                              QStringLiteral("01AN0101GNGN"));
            g.setText(r, PriceCol::ProductionLabour, QStringLiteral("1,080.50"));
            g.setText(r, PriceCol::InstallLabour, QStringLiteral("648.30"));
            g.setText(r, PriceCol::OperatingCost, QStringLiteral("2.25"));
        }
        // The callback is asked by grid row, counted from 1, and a plain bool answers whether the
        // row is priced. Both rows hold the same labour figures, so the difference in the text
        // comes from this answer alone.
        const QString text = EncodeSnapshot(g, 10, [](int row) { return row == 1; });
        QVERIFY2(text.contains(QStringLiteral(";W1;1080.5;648.3;2.25|2;")), qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral(";W1")), qPrintable(text));
        const auto records = DecodeSnapshot(text);
        QCOMPARE(records.size(), size_t(2));
        QVERIFY(records[0].priced);
        QVERIFY(!records[1].priced);
        QCOMPARE(records[0].desc, QStringLiteral("หน้าต่าง; ชั้น 2"));
        QCOMPARE(records[0].designCode, QStringLiteral("W1"));
        GridModel back;
        engine::InitPriceGrid(back, QStringLiteral("ซม."));
        WriteSnapshotRows(back, records, 10, 0);
        QCOMPARE(back.text(1, PriceCol::ProductionLabour), QStringLiteral("1,080.50"));
        QCOMPARE(back.text(1, PriceCol::OperatingCost), QStringLiteral("2.25"));
        QCOMPARE(back.text(2, PriceCol::InstallLabour), QString());
        // An old record whose description held three ";" is no priced record.
        const auto old = DecodeSnapshot(QStringLiteral("|1;x;a;b;c;d;600;800;1;0;0;0;0;0;0;010000010001;01AN0101GNGN;W1"));
        QCOMPARE(old[0].desc, QStringLiteral("a;b;c;d"));
        QVERIFY(!old[0].priced);
    }

    // A typed price and the discount a row was priced with are kept with the row, priced or
    // waiting; a record of five ";" in an old description is still no such record.
    void typedPriceAndDiscountAreKept()
    {
        GridModel g;
        engine::InitPriceGrid(g, QStringLiteral("ซม."));
        for (int i = 0; i < 3; ++i) {
            const int r = engine::AddPriceRow(g, QStringLiteral("W1"), QStringLiteral("หน้าต่าง"), QStringLiteral("120"),
                                              QStringLiteral("150"), QStringLiteral("2"), QStringLiteral("sl2s0101"),
                                              QStringLiteral("010000010001"), QStringLiteral("01AN0101GNGN"));
            g.setText(r, PriceCol::Price, QStringLiteral("5,000.00"));
            for (int c : {int(PriceCol::ProductionLabour), int(PriceCol::InstallLabour), int(PriceCol::OperatingCost)})
                g.setText(r, c, QStringLiteral("10.00"));
        }
        // Row 1 priced with 5 %, row 2 typed and priced, row 3 typed and waiting.
        const QString text = EncodeSnapshot(g, 10, [](int row) {
            // The values are priced, typed price and discount percent. Row 3 is handed 5.0 too,
            // yet its record must carry no discount because it is not priced.
            return SnapshotRowState{row != 3, row != 1, 5.0};
        });
        const auto records = DecodeSnapshot(text);
        QCOMPARE(records.size(), size_t(3));
        QVERIFY(records[0].priced && !records[0].typedPrice);
        QCOMPARE(records[0].discountPercent.value_or(-1), 5.0);
        QVERIFY(records[1].priced && records[1].typedPrice);
        QVERIFY(!records[2].priced && records[2].typedPrice);
        QVERIFY(!records[2].discountPercent);
        QCOMPARE(records[2].price, 5000.0);
        // Five extra ";" give 20 pieces, the length of a record with three labour figures, a typed
        // mark and a discount after the 15 fields.
        const auto old = DecodeSnapshot(QStringLiteral("|1;x;a;b;c;d;e;f;600;800;1;0;0;0;0;0;0;010000010001;01AN0101GNGN;W1"));
        QCOMPARE(old[0].desc, QStringLiteral("a;b;c;d;e;f"));
        QVERIFY(!old[0].priced && !old[0].typedPrice);
    }

    // Beside a typed price the run's price, discount and profit are kept, and come back as the
    // row's run figures; a typed record stored before they were kept reads as it did, without them.
    void runFiguresBesideATypedPriceAreKept()
    {
        engine::ItemInput in;
        in.itemCode = QStringLiteral("sl2s0101");
        in.quantity = engine::GivenNumber(2, QStringLiteral("2"));
        ItemFigures f;
        for (std::optional<double> *v : {&f.cost, &f.labour, &f.productionLabour, &f.installLabour, &f.operatingCost})
            *v = 10.0;
        f.price = 5000.0;
        f.discount = 0.0;
        f.profit = 1200.0;
        f.amount = 10000.0;
        f.runPrice = 4509.47;
        f.runDiscount = 225.47;
        f.runProfit = 1127.37;
        // This overload takes a row count instead of a grid, so the row's input and figures must
        // come from the callback's state.
        const QString text = EncodeSnapshot(1, 10, [&](int) {
            SnapshotRowState state{true, true, 5.0};
            state.input = in;
            state.figures = f;
            return state;
        });
        // After the three labour figures come the typed mark 1, the discount 5, then run price,
        // run discount and run profit. 225.47 is 5 % of 4509.47, rounded.
        QVERIFY2(text.endsWith(QStringLiteral(";10;10;10;1;5;4509.47;225.47;1127.37")), qPrintable(text));
        const auto records = DecodeSnapshot(text);
        QVERIFY(records[0].typedPrice && records[0].priced);
        const ItemFigures back = StoredItemRows(records, 10)[0].figures;
        QCOMPARE(QList<std::optional<double>>({back.runPrice, back.runDiscount, back.runProfit}),
                 QList<std::optional<double>>({4509.47, 225.47, 1127.37}));
        // Cutting at the run price leaves the 20-field form. The typed price is 5000, so the
        // search cannot hit the price field instead.
        const QString before = text.left(text.lastIndexOf(QStringLiteral(";4509.47")));
        const auto older = DecodeSnapshot(before);
        QVERIFY(older[0].typedPrice && older[0].priced && !older[0].runPrice);
        QVERIFY(!StoredItemRows(older, 10)[0].figures.runPrice);
    }

    // A fixed charge stored with a typed price its code did not carry comes back at that price, its
    // code carrying it; a charge whose amount is its code's value keeps the code's.
    void chargeTypedOutsideItsCodeComesBackAsTyped_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("code");
        // The digits after "ext0" are the charge. The amount 2000 for quantity 1 differs from
        // 1500, so the price stays 2,000.00 and the code is rewritten to match.
        QTest::newRow("typed 2,000 over 1,500") << "|1;ext01500;ค่าขนส่ง;0;0;1;2000;0;0;2000;0;2000;;;;0;2000;2000"
                                                << "2,000.00" << "ext02000";
        // Quantity matters here: 3000 is 2 x 1500, so the code already explains the amount and
        // stays as it is.
        QTest::newRow("as its code") << "|1;ext01500;ค่าขนส่ง;0;0;2;1500;0;0;1500;0;3000;;;;0;1500;1500"
                                     << "1,500.00" << "ext01500";
        // The amount outranks the price field: 500 equals the code's value for quantity 1, so the
        // stored price of 2000 is dropped.
        QTest::newRow("record's price without its amount") << "|1;ext0500;ค่าขนส่ง;0;0;1;2000;0;0;2000;0;500;;;"
                                                          << "500.00" << "ext0500";
    }
    void chargeTypedOutsideItsCodeComesBackAsTyped()
    {
        QFETCH(QString, record);
        QFETCH(QString, price);
        QFETCH(QString, code);
        GridModel g;
        engine::InitPriceGrid(g, QStringLiteral("ซม."));
        WriteSnapshotRows(g, DecodeSnapshot(record), 10, 0);
        QCOMPARE(g.text(1, PriceCol::Price), price);
        QCOMPARE(g.text(1, PriceCol::ItemCode), code);
    }

    void unreadableRecordIsRefused()
    {
        // The first text has too few fields. The second has exactly 15, so no surplus piece can be
        // moved into the description, and "abc" is left standing as a width. Both must throw
        // rather than return a partial record.
        QVERIFY_THROWS_EXCEPTION(QvError, DecodeSnapshot(QStringLiteral("|1;x;short")));
        QVERIFY_THROWS_EXCEPTION(QvError, DecodeSnapshot(QStringLiteral("|1;x;d;abc;800;1;0;0;0;0;0;0;;;")));
    }
};

// The guiless main starts a QCoreApplication, so the tests run without a display. The moc include
// below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestSnapshot)
#include "tst_snapshot.moc"
