// Material lists and purchase orders: the print buttons' checks, the staging table `supply` (ticked
// rows, numbering without gaps, the kinds' columns), the report parameters and the purchase-order
// numbers that each order draws for itself.
#include <QDate>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include "base/Grid.h"
#include "base/ReportData.h"
#include "engine/MaterialLists.h"
#include "engine/SupplyPrint.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using namespace qv::engine;

namespace {

// The lines of a material list as its grid of `cols` columns shows them (11 aluminium, 9 parts,
// 10 glass): line r's cell of column c reads "<r*10+c>.00", all ticked.
std::vector<MaterialLine> makeLines(int cols, int data)
{
    std::vector<MaterialLine> lines(static_cast<size_t>(data));
    for (int r = 1; r <= data; ++r) {
        const auto text = [r](int c) { return QStringLiteral("%1.00").arg(r * 10 + c); };
        // Prices, discounts and amounts are plain doubles while the other cells are text, which is
        // why staged rows read "15.00" for a quantity but "16" for a price.
        const auto money = [r](int c) { return double(r * 10 + c); };
        MaterialLine &l = lines[size_t(r - 1)];
        l.item = QStringLiteral("item %1").arg(r);
        // The nine-column layout has neither a unit nor a discount column, so stock starts at
        // column 3 and both missing fields keep their defaults.
        if (cols == 9) {
            l.stock = text(3);
            l.quantity = text(4);
            l.price = money(5);
            l.amount = money(6);
        } else {
            l.unit = text(3);
            l.stock = text(4);
            l.quantity = text(5);
            l.price = money(6);
            l.discount = cols == 11 ? money(7) : 0;
            l.amount = money(cols == 11 ? 8 : 7);
        }
    }
    return lines;
}

// Reads the staging table back as one "|"-joined string per row. Ordering by rowid gives the rows
// in the order they were inserted, so the numbering checks also cover the order of the lines.
QStringList staged(QSqlDatabase db)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("select num,item,unitname,instock,quantity,unitprice,discount,amount from supply order by rowid"));
    QStringList out;
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < 8; ++i)
            row << q.value(i).toString();
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

}  // namespace

// The tests share one report database in a temporary folder, one prompt recorder and, when a
// server is available, one company database. Staged rows, shown messages and drawn order numbers
// therefore outlive a test, and a test that depends on them has to clear them or allow for them.
class TestSupplyPrint : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;
    // Records the messages the print code shows. Clear `shown` before the call under test, or the
    // last title or text may come from an earlier one.
    test::ScriptedPrompt prompt_;
    QTemporaryDir programDir_;

    QSqlDatabase report() { return ReportData::connection(programDir_.path()); }

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        // An empty result means the report database is ready; any text fails the run here, before
        // a test opens the connection.
        QVERIFY(ReportData::ensure(programDir_.path()).isEmpty());
        // Without a server db_ stays null. Only the purchase-order test uses it, and it skips
        // itself in that case; the others work on the local report database.
        if (test::TestDb::available()) {
            db_ = std::make_unique<test::TestDb>(false);
            // The supplier table as the purchase order reads it (its owner's schema may add more).
            db_->runSql(db_->company(), QStringLiteral("CREATE TABLE IF NOT EXISTS supplier (sp_no INT PRIMARY KEY, "
                                                       "sp_comp VARCHAR(255), sp_add VARCHAR(255), sp_tell VARCHAR(60), "
                                                       "sp_tax VARCHAR(20));"
                                                       "INSERT INTO supplier (sp_no, sp_comp, sp_add, sp_tell, sp_tax) "
                                                       "VALUES (7, 'Alu Supply', '1 Road', '02-000', '0105'), (8, 'O''Brien', '', '', '');"));
        }
    }
    void cleanupTestCase() { db_.reset(); }

    // Rows first, then the aluminium order's supplier, then the right; each grid checks itself.
    void checks_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<bool>("denied");
        QTest::addColumn<int>("message");
        // Several conditions fail at once here, so the expected number shows which check comes
        // first: 103 for the missing rows wins over 111 for the missing right.
        QTest::newRow("no rows before the right") << "A" << 0 << "" << true << 103;
        QTest::newRow("list ok") << "P" << 1 << "" << false << 0;
        QTest::newRow("denied") << "G" << 1 << "" << true << 111;
        // Both the supplier and the right are missing, and 130 must win over 111. The next row has
        // no supplier either but expects 0, as only the aluminium order insists on one.
        QTest::newRow("order without supplier before the right") << "APO" << 1 << "" << true << 130;
        QTest::newRow("parts order needs no supplier") << "PPO" << 1 << "" << false << 0;
        QTest::newRow("glass order of an empty glass grid") << "GPO" << 0 << "" << false << 103;
    }
    void checks()
    {
        QFETCH(QString, target);
        QFETCH(int, rows);
        QFETCH(QString, supplier);
        QFETCH(bool, denied);
        SupplyTarget t;
        QVERIFY(SupplyTargetFromText(target, t));
        // The expected value is the message number, with 0 meaning that printing may go on.
        QTEST(SupplyPrintCheck(t, makeLines(9, rows), supplier, denied), "message");
    }

    // The words say the total of the lines the list prints, as it shows them: an unticked line
    // is left out.
    void amountWords()
    {
        // The third line would add 36 if its tick were ignored. The two ticked lines give 1000 +
        // 250.50 = 1250.50, the sum spelled out in the expected text.
        std::vector<MaterialLine> lines = makeLines(9, 3);
        lines[0].amount = 1000;
        lines[1].amount = 250.499;  // shown 250.50
        lines[2].ticked = false;
        QCOMPARE(SupplyAmountWords(lines), QStringLiteral("( หนึ่งพันสองร้อยห้าสิบบาทห้าสิบสตางค์ )"));
        // A total of zero gives the brackets with no words between them. The third line still
        // holds 36 but stays unticked.
        for (int i : {0, 1}) lines[size_t(i)].amount = 0;
        QCOMPARE(SupplyAmountWords(lines), QStringLiteral("(  )"));
    }

    // Ticked rows only, numbered 1, 2, 3; parts put "0" and 0, glass 0 as discount.
    void staging_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("cols");
        QTest::addColumn<QString>("first");
        QTest::newRow("aluminium") << "A" << 11 << "1|item 1|13.00|14.00|15.00|16|17|18";
        QTest::newRow("parts") << "P" << 9 << "1|item 1|0|13.00|14.00|15|0|16";
        QTest::newRow("glass") << "GPO" << 10 << "1|item 1|13.00|14.00|15.00|16|0|17";
    }
    void staging()
    {
        QFETCH(QString, target);
        QFETCH(int, cols);
        SupplyTarget t;
        QVERIFY(SupplyTargetFromText(target, t));
        std::vector<MaterialLine> lines = makeLines(cols, 5);
        // Unticking items 2 and 4 leaves 1, 3 and 5, which must be numbered 1, 2 and 3 rather than
        // keep their grid positions.
        lines[1].ticked = false;
        lines[3].ticked = false;
        QCOMPARE(StageSupply(report(), lines, t), 3);
        const QStringList rows = staged(report());
        // Each data row stages into the same table, so a count of 3 also shows that the rows of
        // the previous staging were replaced.
        QCOMPARE(rows.size(), 3);
        QTEST(rows.first(), "first");
        QCOMPARE(rows.at(1).section(QLatin1Char('|'), 0, 1), QStringLiteral("2|item 3"));
        QCOMPARE(rows.at(2).section(QLatin1Char('|'), 0, 1), QStringLiteral("3|item 5"));
    }

    void stagingAllUnticked()
    {
        std::vector<MaterialLine> lines = makeLines(11, 2);
        for (MaterialLine &l : lines) l.ticked = false;
        // With nothing ticked the count is 0 and the table must end up empty, even after earlier
        // tests have left rows in it.
        QCOMPARE(StageSupply(report(), lines, SupplyTarget::A), 0);
        QVERIFY(staged(report()).isEmpty());
    }

    // The lists' parameters: the weight text only as the aluminium list's sixth.
    void listParameters_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("sixth");
        QTest::newRow("aluminium") << "A" << "(น้ำหนักรวม 30.72 กก.)";
        QTest::newRow("parts") << "P" << "";
        QTest::newRow("glass") << "G" << "";
    }
    void listParameters()
    {
        QFETCH(QString, target);
        SupplyPrintInput in;
        QVERIFY(SupplyTargetFromText(target, in.target));
        in.PrintHead1 = QStringLiteral("ref");
        in.PrintHead2 = QStringLiteral("project");
        in.PrintHead3 = QStringLiteral("- อลูมิเนียม");
        in.accountName = QStringLiteral("Somchai");
        in.SupplyAmountWords = QStringLiteral("( words )");
        // Set for every target, so the parts and glass cases show that the text is dropped there
        // and not merely absent from the input.
        in.AluWeightText = QStringLiteral("(น้ำหนักรวม 30.72 กก.)");
        SupplyPreview out;
        QVERIFY(SupplyPrintReport(report(), makeLines(11, 1), in, out));
        QCOMPARE(out.templateName, QStringLiteral("rptSupply"));
        QCOMPARE(out.parameters.size(), 6);
        QCOMPARE(out.parameters.at(0).toString(), QStringLiteral("ref"));
        QCOMPARE(out.parameters.at(3).toString(), QStringLiteral("Somchai"));
        QCOMPARE(out.parameters.at(4).toString(), QStringLiteral("( words )"));
        QTEST(out.parameters.at(5).toString(), "sixth");
    }

    // Each order draws and stores its own number; without a supplier 3, 5, 6, 7 have no value.
    void purchaseOrders()
    {
        if (!db_)
            QSKIP("no test database server");
        SupplyPrintInput in;
        in.target = SupplyTarget::PPO;
        in.PrintHead2 = QStringLiteral("project");
        in.accountName = QStringLiteral("Somchai");
        in.companyDb = db_->company();
        SupplyPreview first, second;
        QVERIFY(SupplyPrintReport(report(), makeLines(9, 1), in, first));
        // The input is reused with a supplier and another kind of order. The second number follows
        // the first, so parts and glass orders draw from one sequence.
        in.supplierNo = QStringLiteral("7");
        in.target = SupplyTarget::GPO;
        QVERIFY(SupplyPrintReport(report(), makeLines(10, 1), in, second));
        // The number carries the last two digits of the Buddhist year, which is 543 ahead: 2024
        // gives 2567 and so "67".
        const QString yy = QString::number(QDate::currentDate().year() + 543).right(2);
        QCOMPARE(first.templateName, QStringLiteral("rptPO"));
        // Expecting 0001 relies on no earlier test having drawn an order number from this company
        // database.
        QCOMPARE(first.parameters.at(0).toString(), QStringLiteral("PO-%1-0001").arg(yy));
        QCOMPARE(second.parameters.at(0).toString(), QStringLiteral("PO-%1-0002").arg(yy));
        // Indexes count from 0, so these are parameters 3, 5, 6 and 7. They must be null, not just
        // blank text.
        for (int i : {2, 4, 5, 6})
            QVERIFY(first.parameters.at(i).isNull());
        QCOMPARE(second.parameters.at(2).toString(), QStringLiteral("Alu Supply"));
        QCOMPARE(second.parameters.at(4).toString(), QStringLiteral("1 Road"));
        // The tax number comes before the telephone number here, the reverse of their order in the
        // supplier table.
        QCOMPARE(second.parameters.at(5).toString(), QStringLiteral("0105"));
        QCOMPARE(second.parameters.at(6).toString(), QStringLiteral("02-000"));
        // A supplier number without a row: 3021, nothing previewed.
        in.supplierNo = QStringLiteral("99");
        // Drops earlier messages so that the title checked below can only come from this refused
        // order.
        prompt_.shown.clear();
        SupplyPreview none;
        QVERIFY(!SupplyPrintReport(report(), makeLines(10, 1), in, none));
        QCOMPARE(prompt_.lastTitle(), QStringLiteral("รหัสวัสดุไม่ถูกต้อง"));
    }

    void refusesEmptyGrid()
    {
        prompt_.shown.clear();
        SupplyPrintInput in;
        SupplyPreview out;
        // An empty grid must both return false and tell the user to calculate the materials first.
        QVERIFY(!SupplyPrintReport(report(), makeLines(11, 0), in, out));
        QCOMPARE(prompt_.lastText(), QStringLiteral("กรุณาคำนวณวัสดุก่อนทำรายการพิมพ์"));
    }
};

// Runs without a GUI application, so a test here must not create widgets; messages are checked
// through the scripted prompt.
QTEST_GUILESS_MAIN(TestSupplyPrint)
#include "tst_supplyprint.moc"
