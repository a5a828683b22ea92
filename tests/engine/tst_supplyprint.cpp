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

const QString Tick{QChar(TickChecked)};

// A material grid of `cols` columns with `data` rows and its totals row.
std::unique_ptr<GridModel> makeGrid(int cols, int data)
{
    auto made = std::make_unique<GridModel>(data + 2, cols);
    GridModel &g = *made;
    for (int r = 1; r <= data; ++r) {
        g.setText(r, 0, Tick);
        g.setText(r, 1, QString::number(r));
        for (int c = 2; c < cols; ++c)
            g.setText(r, c, QStringLiteral("%1.00").arg(r * 10 + c));
        g.setText(r, 2, QStringLiteral("item %1").arg(r));
    }
    return made;
}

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

class TestSupplyPrint : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;
    test::ScriptedPrompt prompt_;
    QTemporaryDir programDir_;

    QSqlDatabase report() { return ReportData::connection(programDir_.path()); }

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        QVERIFY(ReportData::ensure(programDir_.path()).isEmpty());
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
        QTest::newRow("no rows before the right") << "A" << 0 << "" << true << 103;
        QTest::newRow("list ok") << "P" << 1 << "" << false << 0;
        QTest::newRow("denied") << "G" << 1 << "" << true << 111;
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
        QTEST(SupplyPrintCheck(t, *makeGrid(9, rows), supplier, denied), "message");
    }

    // The words say the total of the rows the list prints: an unticked row is left out, and the
    // totals row, which a failed price write leaves behind, is not read.
    void amountWords()
    {
        const auto held = makeGrid(9, 3);
        GridModel &g = *held;
        g.setText(1, 6, QStringLiteral("1,000.00"));
        g.setText(2, 6, QStringLiteral("250.50"));
        g.setText(3, 0, QStringLiteral("q"));
        g.setText(4, 6, QStringLiteral("9,999.00"));
        QCOMPARE(SupplyAmountWords(g), QStringLiteral("( หนึ่งพันสองร้อยห้าสิบบาทห้าสิบสตางค์ )"));
        g.setText(4, 6, QString());
        QCOMPARE(SupplyAmountWords(g), QStringLiteral("( หนึ่งพันสองร้อยห้าสิบบาทห้าสิบสตางค์ )"));
        for (int r : {1, 2}) g.setText(r, 6, QStringLiteral("0.00"));
        QCOMPARE(SupplyAmountWords(g), QStringLiteral("(  )"));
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
        const auto held = makeGrid(cols, 5);
        GridModel &g = *held;
        g.setText(2, 0, QStringLiteral("q"));
        g.setText(4, 0, QStringLiteral("q"));
        g.setText(5, 0, QString());  // neither box: printed
        QCOMPARE(StageSupply(report(), g, t), 3);
        const QStringList rows = staged(report());
        QCOMPARE(rows.size(), 3);
        QTEST(rows.first(), "first");
        QCOMPARE(rows.at(1).section(QLatin1Char('|'), 0, 1), QStringLiteral("2|item 3"));
        QCOMPARE(rows.at(2).section(QLatin1Char('|'), 0, 1), QStringLiteral("3|item 5"));
    }

    void stagingAllUnticked()
    {
        const auto held = makeGrid(11, 2);
        GridModel &g = *held;
        g.setText(1, 0, QStringLiteral("q"));
        g.setText(2, 0, QStringLiteral("q"));
        QCOMPARE(StageSupply(report(), g, SupplyTarget::A), 0);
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
        in.AluWeightText = QStringLiteral("(น้ำหนักรวม 30.72 กก.)");
        SupplyPreview out;
        QVERIFY(SupplyPrintReport(report(), *makeGrid(11, 1), in, out));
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
        QVERIFY(SupplyPrintReport(report(), *makeGrid(9, 1), in, first));
        in.supplierNo = QStringLiteral("7");
        in.target = SupplyTarget::GPO;
        QVERIFY(SupplyPrintReport(report(), *makeGrid(10, 1), in, second));
        const QString yy = QString::number(QDate::currentDate().year() + 543).right(2);
        QCOMPARE(first.templateName, QStringLiteral("rptPO"));
        QCOMPARE(first.parameters.at(0).toString(), QStringLiteral("PO-%1-0001").arg(yy));
        QCOMPARE(second.parameters.at(0).toString(), QStringLiteral("PO-%1-0002").arg(yy));
        for (int i : {2, 4, 5, 6})
            QVERIFY(first.parameters.at(i).isNull());
        QCOMPARE(second.parameters.at(2).toString(), QStringLiteral("Alu Supply"));
        QCOMPARE(second.parameters.at(4).toString(), QStringLiteral("1 Road"));
        QCOMPARE(second.parameters.at(5).toString(), QStringLiteral("0105"));
        QCOMPARE(second.parameters.at(6).toString(), QStringLiteral("02-000"));
        // A supplier number without a row: 3021, nothing previewed.
        in.supplierNo = QStringLiteral("99");
        prompt_.shown.clear();
        SupplyPreview none;
        QVERIFY(!SupplyPrintReport(report(), *makeGrid(10, 1), in, none));
        QCOMPARE(prompt_.lastTitle(), QStringLiteral("รหัสวัสดุไม่ถูกต้อง"));
    }

    void refusesEmptyGrid()
    {
        prompt_.shown.clear();
        SupplyPrintInput in;
        SupplyPreview out;
        QVERIFY(!SupplyPrintReport(report(), *makeGrid(11, 0), in, out));
        QCOMPARE(prompt_.lastText(), QStringLiteral("กรุณาคำนวณวัสดุก่อนทำรายการพิมพ์"));
    }
};

QTEST_GUILESS_MAIN(TestSupplyPrint)
#include "tst_supplyprint.moc"
