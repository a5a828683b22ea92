// The catalogue windows' figures typed by a clerk, offscreen by their control names, and what the
// server holds after each save: a figure typed exactly as a rounded cell shows it is stored, a
// figure typed back after a save is stored again, and the weight window's cost run prices the
// weights it saved.
#include <QtTest>

#include "base/Database.h"
#include "base/SharedState.h"
#include "support/CatalogueRows.h"
#include "support/CatalogueWindows.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using namespace qv::catalogue;
using qv::test::child;
using qv::test::CatalogueCell;
using qv::test::OpenCatalogueCell;
using qv::test::TypeIntoCell;
using qv::test::ScriptedPrompt;
using qv::test::TestDb;

namespace {
const QString kSaved = QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์");
}  // namespace

class TestTypedFigures : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    QString co;

    double num(const QString &sql) { return Db::scalar(co, sql).toDouble(); }

private slots:
    void initTestCase()
    {
        TestDb::requireServer();
        db = std::make_unique<TestDb>(true);
        co = db->company();
        App &app = App::instance();
        app.login = LoginValues();
        app.login.LoginName = QStringLiteral("clerk");
        app.login.DataDbName = co;
        app.login.LengthMultiplier = 1;
        app.login.LengthUnitLabel = QStringLiteral("ซม.");
        app.login.LanguageCode = QStringLiteral("1");
    }

    // Each figure typed is saved at once, without a new search between: what the server holds
    // after each save is what was typed, whatever the cell showed and whatever was saved before.
    void eachTypedFigureIsStored_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("setUp");  // the stored figure before the window opens
        QTest::addColumn<QString>("shown");  // as its cell shows it
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QList<double>>("stored");  // after each save
        QTest::newRow("part stock: the shown text over 2.4") << "part stock" << "2.4" << "2" << QStringList{"2"} << QList<double>{2.0};
        QTest::newRow("glass price: the shown text over 45.125")
            << "glass price" << "45.125" << "45.13" << QStringList{"45.13"} << QList<double>{45.13};
        QTest::newRow("part stock: typed back after a save")
            << "part stock" << "2.4" << "2" << QStringList{"2.0", "2.4"} << QList<double>{2.0, 2.4};
        QTest::newRow("glass price: typed back after a save")
            << "glass price" << "45" << "45.00" << QStringList{"46", "45"} << QList<double>{46.0, 45.0};
        QTest::newRow("kilogram price: typed back after a save")
            << "kilogram price" << "150" << "150.00" << QStringList{"151", "150"} << QList<double>{151.0, 150.0};
        QTest::newRow("profile price: typed back after a save")
            << "profile price" << "633.6" << "633.60" << QStringList{"600", "633.6"} << QList<double>{600.0, 633.6};
        QTest::newRow("weight: typed back after a save")
            << "weight" << "1.234" << "1.234" << QStringList{"1.23", "1.234"} << QList<double>{1.23, 1.234};
    }
    void eachTypedFigureIsStored()
    {
        QFETCH(QString, window);
        QFETCH(QString, setUp);
        QFETCH(QString, shown);
        QFETCH(QStringList, typed);
        QFETCH(QList<double>, stored);
        ScriptedPrompt prompt;
        // The column the window's cell reads holds the figure before the window opens.
        const test::CatalogueColumn column = test::CatalogueColumnOf(window);
        Db::execute(co, QStringLiteral("update %1 set %2=? where %3").arg(column.table, column.column, column.where), {setUp.toDouble()});
        CatalogueCell cell = OpenCatalogueCell(window);
        QVERIFY(cell.row > 0);
        QCOMPARE(cell.view->grid()->text(cell.row, cell.col), shown);
        for (int i = 0; i < typed.size(); ++i) {
            TypeIntoCell(cell.view, cell.row, cell.col, typed[i]);
            prompt.shown.clear();
            QTest::mouseClick(child<QPushButton>(*cell.window, cell.save), Qt::LeftButton);
            QCOMPARE(prompt.lastText(), kSaved);
            QCOMPARE(num(cell.read), stored[i]);
        }
    }

    // The cost run after a save, without a new search, prices the weight saved: white's hollow
    // price 175 and cost 134 a kilogram, 1.5 kg a metre, 6 metres.
    void weightCostRunPricesTheSavedWeight()
    {
        ScriptedPrompt prompt;
        Db::execute(co, QStringLiteral("update aluinfo set wxx05=0.6 where al_field='00004'"));
        CatalogueCell cell = OpenCatalogueCell(QStringLiteral("weight"));
        QVERIFY(cell.row > 0);
        TypeIntoCell(cell.view, cell.row, cell.col, QStringLiteral("1.5"));
        QTest::mouseClick(child<QPushButton>(*cell.window, "OKButton"), Qt::LeftButton);
        QCOMPARE(num(cell.read), 1.5);
        QTest::mouseClick(child<QPushButton>(*cell.window, "cmdPriceKg"), Qt::LeftButton);
        QCOMPARE(prompt.lastText(), kSaved);
        QCOMPARE(test::ProfilePrice(co, "00004", "0205"), 1575.0);
        QCOMPARE(test::ProfileCost(co, "00004", "0205"), 1206.0);
    }
};

QTEST_MAIN(TestTypedFigures)
#include "tst_typed_figures.moc"
