// The catalogue windows' figures typed by a clerk, offscreen by their control names, and what the
// server holds after each save: a figure typed exactly as a rounded cell shows it is stored, a
// figure typed back after a save is stored again, and the weight window's cost run prices the
// weights it saved.
#include <QtTest>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "base/Database.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "catalogue/forms/frmAluColor.h"
#include "catalogue/forms/frmAluWeight.h"
#include "catalogue/forms/frmAluminium.h"
#include "catalogue/forms/frmGlass.h"
#include "catalogue/forms/frmPart.h"
#include "support/CatalogueRows.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using namespace qv::catalogue;
using qv::test::child;
using qv::test::ScriptedPrompt;
using qv::test::TestDb;

namespace {
const QString kSaved = QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์");

void chooseText(QComboBox *c, const QString &text)
{
    const int i = c->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    c->setCurrentIndex(i);
    emit c->activated(i);
}

int rowOfKey(const GridModel &g, int keyCol, const QString &key)
{
    for (int r = 1; r < g.rows(); ++r)
        if (g.text(r, keyCol) == key)
            return r;
    return -1;
}

// The clerk's keys on a cell: the first starts its editor, Enter leaves it for the next cell.
void typeInto(GridView *view, int row, int col, const QString &typed)
{
    view->setFocus();
    view->setCurrentCell(row, col);
    auto *ed = qobject_cast<QLineEdit *>(view->activeEditor());
    QVERIFY(ed);
    ed->selectAll();
    QTest::keyClicks(ed, typed);
    QTest::keyClick(ed, Qt::Key_Return);
}

// The stored column behind each window's cell.
struct Column {
    QString table, column, where;
    QString read() const { return QStringLiteral("select %1 from %2 where %3").arg(column, table, where); }
};

Column ColumnOf(const QString &window)
{
    if (window == QLatin1String("part stock"))
        return {QStringLiteral("partprice"), QStringLiteral("pts03"), QStringLiteral("pt_field='0012'")};
    if (window == QLatin1String("glass price"))
        return {QStringLiteral("glsprice"), QStringLiteral("gp_price"), QStringLiteral("gp_id='01' and gp_msktype='01'")};
    if (window == QLatin1String("kilogram price"))
        return {QStringLiteral("alucolor"), QStringLiteral("ac_solid"), QStringLiteral("ac_id='01'")};
    if (window == QLatin1String("profile price"))
        return {QStringLiteral("aluinfo"), QStringLiteral("p0105"), QStringLiteral("al_field='00001'")};
    return {QStringLiteral("aluinfo"), QStringLiteral("wxx05"), QStringLiteral("al_field='00004'")};
}

// One catalogue window opened on a cell, with the statement that reads that cell's column back.
struct Cell {
    std::unique_ptr<QWidget> window;
    GridView *view = nullptr;
    int row = -1, col = -1;
    QString read;
    QString save;
};

Cell open(const QString &window)
{
    Cell c;
    c.read = ColumnOf(window).read();
    if (window == QLatin1String("part stock")) {
        auto *w = new frmPart(QStringLiteral("A"));
        c.window.reset(w);
        w->load();
        w->show();
        for (const auto &[box, text] : {std::pair{"cboPartType_0", "อุปกรณ์บานเปิด"}, std::pair{"cboPartColor_0", "สีดำ"}}) {
            auto *c = child<QComboBox>(*w, box);
            c->setCurrentIndex(c->findText(QString::fromUtf8(text)));
        }
        QTest::mouseClick(child<QPushButton>(*w, "cmdSearch"), Qt::LeftButton);
        c.view = child<GridView>(*w, "mfgParts");
        c.row = rowOfKey(w->mfgParts, 0, QStringLiteral("0012"));
        c.col = 7;
        c.save = QStringLiteral("OKButton");
    } else if (window == QLatin1String("glass price")) {
        auto *w = new frmGlass;
        c.window.reset(w);
        w->load();
        w->show();
        c.view = w->grid(0);
        c.row = 1;  // กระจกใส 5 มม.
        c.col = 5;
        c.save = QStringLiteral("OKButton");
    } else if (window == QLatin1String("kilogram price")) {
        auto *w = new frmAluColor;
        c.window.reset(w);
        w->show();
        c.view = child<GridView>(*w, "mfgAluColor");
        c.row = rowOfKey(w->grid(), 0, QStringLiteral("01"));
        c.col = 4;
        c.save = QStringLiteral("cmdAdd");
    } else if (window == QLatin1String("profile price")) {
        auto *w = new frmAluminium(QStringLiteral("A"));
        c.window.reset(w);
        w->show();
        chooseText(child<QComboBox>(*w, "cboAluGroup_0"), QStringLiteral("หน้าต่างบานเลื่อน (Sliding)"));
        chooseText(child<QComboBox>(*w, "cboAluColor_0"), QStringLiteral("สีอลูมิเนียมธรรมชาติ (อะโนไดซ์)"));
        chooseText(child<QComboBox>(*w, "cboAluThick_0"), QStringLiteral("1.2"));
        QTest::mouseClick(child<QPushButton>(*w, "cmdSearch"), Qt::LeftButton);
        c.view = child<GridView>(*w, "mfgAluPrice");
        c.row = rowOfKey(w->priceGrid(), 0, QStringLiteral("00001"));
        c.col = 7;
        c.save = QStringLiteral("cmdAdd");
    } else {
        auto *w = new frmAluWeight;
        c.window.reset(w);
        w->show();
        chooseText(child<QComboBox>(*w, "cboGroup_0"), QStringLiteral("สีขาว"));
        chooseText(child<QComboBox>(*w, "cboGroup_2"), QStringLiteral("หน้าต่างบานเลื่อน (Sliding)"));
        QTest::mouseClick(child<QPushButton>(*w, "cmdSearch"), Qt::LeftButton);
        c.view = child<GridView>(*w, "mfgAluWeight");
        c.row = rowOfKey(w->grid(), 0, QStringLiteral("00004"));
        c.col = 6;  // หนา 1.2
        c.save = QStringLiteral("OKButton");
    }
    return c;
}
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
        const Column column = ColumnOf(window);
        Db::execute(co, QStringLiteral("update %1 set %2=? where %3").arg(column.table, column.column, column.where), {setUp.toDouble()});
        Cell cell = open(window);
        QVERIFY(cell.row > 0);
        QCOMPARE(cell.view->grid()->text(cell.row, cell.col), shown);
        for (int i = 0; i < typed.size(); ++i) {
            typeInto(cell.view, cell.row, cell.col, typed[i]);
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
        Cell cell = open(QStringLiteral("weight"));
        QVERIFY(cell.row > 0);
        typeInto(cell.view, cell.row, cell.col, QStringLiteral("1.5"));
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
