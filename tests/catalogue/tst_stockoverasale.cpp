// Stock typed in a price list over a counter sale made after the list was read: the list stores
// what the clerk changed (read 20, typed 25, the counter sold 2: 23 on hand), never the figure it
// read written over the sale. A price typed over the same sale is refused (140): the sale moved
// the record's version and names its bill (a profile's too, whose stock is a table of its own).
#include <QtTest>
#include "base/Database.h"
#include "base/RecordVersion.h"
#include "base/SharedState.h"
#include "catalogue/forms/frmAluminium.h"
#include "catalogue/forms/frmPart.h"
#include "sales/SaleStore.h"
#include "support/CatalogueRows.h"
#include "support/CatalogueWindows.h"
#include "support/SaleLines.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "support/OwnPress.h"

using namespace qv;

namespace {

// The counter sells `qty` of one item, as the sale window stores its bill; its bill's number.
QString sell(const QString &db, const QString &table, const QString &field, const QString &code, const QString &qty,
             const QString &spec)
{
    sales::SaleBill bill;
    sales::ClearBill(bill);
    sales::AppendBillLine(bill, {"", table, field, code, "รายการ", "หน่วย", qty, "0", "100.00", "0", "100.00", "", spec, "I", "6.54", ""});
    sales::SaleHeader h;
    h.stamp = QDateTime(QDate(2026, 12, 17), QTime(9, 0, 0));
    h.user = QStringLiteral("counter");
    return sales::StoreSale(db, bill, h).number;
}

}  // namespace

class TestStockOverASale : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db;
    QString co;

    void login()
    {
        App &app = App::instance();
        app.login = LoginValues();
        app.login.LoginName = QStringLiteral("keeper");
        app.login.UserCode = QStringLiteral("keeper");
        app.login.DataDbName = co;
        app.login.LengthMultiplier = 1;
        app.login.LengthUnitLabel = QStringLiteral("ซม.");
        app.login.LanguageCode = QStringLiteral("1");
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<test::TestDb>(true);
        co = db->company();
    }
    void init() { login(); }

    // The list read before the sale, its stock typed after it.
    void stockTypedIsWhatTheClerkChanged_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("stock");   // the stored stock column's read
        QTest::addColumn<QString>("table");   // of the sale's line
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("spec");
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        // Part 20, the counter sells 2 (18), the list read at 20 saves 25: received 5, 23 on hand.
        QTest::newRow("part") << "part stock" << 7 << "select pts03 from partprice where pt_field='0012'" << "partprice" << "0012"
                              << "HG-C1" << "03" << 20 << "25" << 23.0;
        // Profile 10, sold 2 (8), the list read at 10 saves 12: received 2, 10 on hand.
        QTest::newRow("profile") << "profile price" << 9 << "select s0105 from alustockm where al_field='00001'" << "aluinfo"
                                 << "00001" << "SL-101" << "0105" << 10 << "12" << 10.0;
    }
    void stockTypedIsWhatTheClerkChanged()
    {
        QFETCH(QString, window);
        QFETCH(int, col);
        QFETCH(QString, stock);
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, code);
        QFETCH(QString, spec);
        QFETCH(int, before);
        QFETCH(QString, typed);
        QFETCH(double, stored);
        const QString stockTable = stock.section(QLatin1Char(' '), 3, 3), stockColumn = stock.section(QLatin1Char(' '), 1, 1),
                      key = stock.section(QLatin1Char(' '), 5).section(QLatin1Char('='), 0, 0);
        Db::execute(co, QStringLiteral("update %1 set %2=? where %3=?").arg(stockTable, stockColumn, key), {before, field});
        test::ScriptedPrompt prompt;
        test::CatalogueCell cell = test::OpenCatalogueCell(window);
        QVERIFY(cell.row > 0);
        QCOMPARE(cell.view->grid()->text(cell.row, col), QString::number(before));

        sell(co, table, field, code, QStringLiteral("2"), spec);
        QCOMPARE(Db::scalar(co, stock).toDouble(), double(before - 2));

        test::TypeIntoCell(cell.view, cell.row, col, typed);
        QTest::mouseClick(test::child<QPushButton>(*cell.window, cell.save), Qt::LeftButton);
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        QCOMPARE(Db::scalar(co, stock).toDouble(), stored);
        // The cell shows what is stored, the sale counted, as the list read again would.
        QCOMPARE(cell.view->grid()->text(cell.row, col), QString::number(stored));

        // The next figure typed in the same list changes it from the one it shows.
        test::TypeIntoCell(cell.view, cell.row, col, QString::number(stored + 1));
        QTest::mouseClick(test::child<QPushButton>(*cell.window, cell.save), Qt::LeftButton);
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        QCOMPARE(Db::scalar(co, stock).toDouble(), stored + 1);
    }

    // A price typed over a sale made after the list was read: the sale moved the record's version
    // (a part's row, or a profile's stock row, which is part of the profile's record), so the save
    // is refused with 140 naming the sale's bill, nothing stored.
    void priceTypedOverASaleIsRefused_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("price");  // the stored price's read
        QTest::addColumn<QString>("table");  // of the sale's line
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("spec");
        QTest::newRow("part") << "part stock" << 5 << "select pt03 from partprice where pt_field='0012'" << "partprice" << "0012"
                              << "HG-C1" << "03";
        QTest::newRow("profile") << "profile price" << 7 << "select p0105 from aluinfo where al_field='00001'" << "aluinfo" << "00001"
                                 << "SL-101" << "0105";
    }
    void priceTypedOverASaleIsRefused()
    {
        QFETCH(QString, window);
        QFETCH(int, col);
        QFETCH(QString, price);
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, code);
        QFETCH(QString, spec);
        test::ScriptedPrompt prompt;
        test::CatalogueCell cell = test::OpenCatalogueCell(window);
        QVERIFY(cell.row > 0);
        const double before = Db::scalar(co, price).toDouble();
        const QString bill = sell(co, table, field, code, QStringLiteral("1"), spec);
        test::TypeIntoCell(cell.view, cell.row, col, QStringLiteral("999"));
        QTest::mouseClick(test::child<QPushButton>(*cell.window, cell.save), Qt::LeftButton);
        QVERIFY2(prompt.shown.size() >= 1, "nothing said");
        const QString said = prompt.shown.front().text;
        QVERIFY2(said.contains(errorText(err::RecordChangedElsewhere).message), qPrintable(said));
        // The sale is named by its bill.
        QVERIFY2(said.contains(QStringLiteral("แก้ไขโดยบิลขาย %1 เมื่อ ").arg(bill)), qPrintable(said));
        QCOMPARE(Db::scalar(co, price).toDouble(), before);
    }

    // The list's own stock save is the clerk's: a price typed after it in the same list is stored.
    void priceAfterTheListsOwnStockSaveIsStored_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("stockCol");
        QTest::addColumn<int>("priceCol");
        QTest::addColumn<QString>("price");
        QTest::newRow("part") << "part stock" << 7 << 5 << "select pt03 from partprice where pt_field='0012'";
        QTest::newRow("profile") << "profile price" << 9 << 7 << "select p0105 from aluinfo where al_field='00001'";
    }
    void priceAfterTheListsOwnStockSaveIsStored()
    {
        QFETCH(QString, window);
        QFETCH(int, stockCol);
        QFETCH(int, priceCol);
        QFETCH(QString, price);
        test::ScriptedPrompt prompt;
        test::CatalogueCell cell = test::OpenCatalogueCell(window);
        QVERIFY(cell.row > 0);
        test::TypeIntoCell(cell.view, cell.row, stockCol, QStringLiteral("30"));
        QTest::mouseClick(test::child<QPushButton>(*cell.window, cell.save), Qt::LeftButton);
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        test::TypeIntoCell(cell.view, cell.row, priceCol, QStringLiteral("321"));
        QTest::mouseClick(test::child<QPushButton>(*cell.window, cell.save), Qt::LeftButton);
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
        QCOMPARE(Db::scalar(co, price).toDouble(), 321.0);
    }
};

QTEST_MAIN(TestStockOverASale)
#include "tst_stockoverasale.moc"
