// The glass-processing designer: the code of a piece (read back by the engine's codec), the
// refusals that keep a code from shifting, the shape pictures, and a piece built in the window on
// the demo company and priced by the engine against a value worked by hand:
//
// Rectangle 120 x 80 cm of กระจกใส 5 มม. (45 per sq ft), เจียรปรับขอบ all round (35 per metre at
// 5 mm), เจาะรู 4 points (40 a point), 2 pieces: one pane is cut from the standard sheet of
// 48 x 36 inches (120 cm = 47.24 in, 80 cm = 31.50 in) = 12 sq ft x 45 = 540; grinding
// 2 x (120 + 80) x 2 = 800 cm = 8 m x 35 = 280; drilling 4 x 40 = 160: material 980 a piece;
// operating cost 10 % (etcgpj01) = 98: cost 1,078; profit 30 % of the selling price:
// 1,078 / 0.7 = 1,540 a piece, 3,080 for the two.
#include <QtTest>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "engine/CatalogueCache.h"
#include "engine/Engine.h"
#include "engine/ItemCode.h"
#include "engine/Pricing.h"
#include "items/GlassProcessItem.h"
#include "items/forms/frmJobGlsProcess.h"
#include "SpecialFixture.h"
#include "support/Controls.h"
#include "support/ItemRows.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "job/JobWorkspace.h"

using namespace qv;
using namespace qv::items;
using qv::test::child;
using qv::test::dialogFailures;
namespace PriceCol = qv::engine::PriceCol;

namespace {

// The size boxes as their domains hand them on: a box left blank gives none.
std::array<engine::InputNumber, 6> boxes(const QStringList &typed)
{
    std::array<engine::InputNumber, 6> out;
    for (int i = 0; i < 6 && i < typed.size(); ++i)
        if (!typed[i].isEmpty())
            out[size_t(i)] = test::Given(typed[i]);
    return out;
}

const QString kExample = QStringLiteral("etcgpj0101010501120.0080.0000.0000.0000.0000.0:01AA:0204");

}  // namespace

class TestGlsProcess : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;

private slots:
    void initTestCase()
    {
        db_ = test::demoCompany();
    }
    void cleanupTestCase() { db_.reset(); }

    // Lines: "code basis, quantity, edges ticked (5 digits)"; sizes A..H.
    void codeOfAPiece_data()
    {
        QTest::addColumn<QStringList>("sizes");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("rowSize");
        QTest::newRow("rectangle ground all round, four holes")
            << QStringList{"120", "80", "", "", "", ""} << QStringList{"011,,10000", "020,4,00000"} << kExample
            << QStringList{"120", "80"};
        QTest::newRow("12 and empty sizes, edges A and C, five points")
            << QStringList{"12", "7.3", "", "3", "", ""} << QStringList{"011,,01010", "020,5,00000"}
            << "etcgpj0101010501012.0007.3000.0003.0000.0000.0:012A:012C:0205" << QStringList{"12", "7.3"};
        QTest::newRow("per square foot counts 1, no count 0 given as 00")
            << QStringList{"50", "50", "", "", "", ""} << QStringList{"032,1,10000", "020,0,00000"}
            << "etcgpj0101010501050.0050.0000.0000.0000.0000.0:0301:0200" << QStringList{"50", "50"};
    }
    void codeOfAPiece()
    {
        QFETCH(QStringList, sizes);
        QFETCH(QStringList, lines);
        QFETCH(QString, code);
        QFETCH(QStringList, rowSize);
        GridModel processes;
        LayoutProcessGrid(processes);
        const std::array<engine::InputNumber, 6> s = boxes(sizes);
        for (const QString &l : lines) {
            const QStringList v = l.split(',');
            ProcessChoice p{v[0], "p", v[1].isEmpty() ? std::nullopt : std::optional<int>(v[1].toInt()), {}};
            for (int i = 0; i < 5; ++i)
                p.edges[size_t(i)] = v[2][i] == QLatin1Char('1');
            QVERIFY(!AddProcessLines(processes, PaneSizes{"01", s, {0, 1}}, p));
        }
        test::TestJob job;
        GlassProcessEntry e{"etcgpj", "01", "0105", "01", s, test::Given("2"), "งาน", {}};
        PackedItem out;
        QVERIFY(!AddGlassProcessItem(job.rows(), processes, e, out));
        QCOMPARE(out.itemCode, code);
        QCOMPARE(engine::GlassProcessItemCode::unpack(code).pack(), code);
        QCOMPARE(job.ws.writeItemRow(out.targetRow, out.row), 1);
        // The row names the pane as entered, never 0 x 0 (a size to the tenth of a centimetre the code keeps).
        QCOMPARE(job.grid().rowTexts(1).mid(2, 4), (QStringList{"งาน", rowSize[0], rowSize[1], "2"}));
    }

    void refusalsChangeNothing_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("focus");
        QTest::addColumn<int>("index");
        QTest::newRow("no process line") << "lines" << 110 << int(Focus::AddButton) << -1;
        QTest::newRow("no pieces") << "amount" << 100 << int(Focus::Quantity) << -1;
        // The pieces are the row's quantity: whole sets the item grid's rule holds.
        QTest::newRow("half a piece") << "amount=2.5" << 100 << int(Focus::Quantity) << -1;
        QTest::newRow("pieces past a count") << "amount=40000" << 100 << int(Focus::Quantity) << -1;
        QTest::newRow("size of 1000 cm") << "A=1000" << 100 << int(Focus::Input) << 0;
        QTest::newRow("size rounding to 1000 cm") << "E=999.96" << 100 << int(Focus::Input) << 4;
        QTest::newRow("size no number, unused box") << "H=." << 100 << int(Focus::Input) << 5;
        QTest::newRow("glass item list empty") << "item" << 107 << int(Focus::Material) << 2;
        QTest::newRow("shape list empty") << "shape" << 107 << int(Focus::Material) << 4;
        QTest::newRow("EditRow past the items") << "edit" << 100 << int(Focus::AddButton) << -1;
    }
    void refusalsChangeNothing()
    {
        QFETCH(QString, change);
        QFETCH(int, message);
        QFETCH(int, focus);
        QFETCH(int, index);
        GridModel processes;
        LayoutProcessGrid(processes);
        const std::array<engine::InputNumber, 6> s = boxes({"120", "80"});
        if (change != QLatin1String("lines"))
            QVERIFY(!AddProcessLines(processes, PaneSizes{"01", s, {0, 1}}, ProcessChoice{"020", "p", 4, {}}));
        GlassProcessEntry e{"etcgpj", "01", "0105", "01", s, test::Given("2"), "งาน", {}};
        if (change == QLatin1String("amount")) e.amount = engine::InputNumber{};
        if (change.startsWith(QLatin1String("amount="))) e.amount = test::Given(change.mid(7));
        if (change == QLatin1String("A=1000")) e.sizes[0] = test::Given("1000");
        if (change == QLatin1String("E=999.96")) e.sizes[4] = test::Given("999.96");
        if (change == QLatin1String("H=.")) e.sizes[5] = test::Given(".");
        if (change == QLatin1String("item")) e.glassItemKey.clear();
        if (change == QLatin1String("shape")) e.shapeCode.clear();
        if (change == QLatin1String("edit")) e.editRow = 3;
        test::TestJob job;
        PackedItem out;
        const Refusal r = AddGlassProcessItem(job.rows(), processes, e, out);
        QCOMPARE(r.message, message);
        QCOMPARE(int(r.focus), focus);
        QCOMPARE(r.index, index);
        QCOMPARE(out.row.itemCode, QString());
    }

    // Adding lines: a used box that is no number refuses; edges give one line each; a process
    // priced per metre with no edge ticked adds nothing and says nothing.
    void addingLines()
    {
        GridModel g;
        LayoutProcessGrid(g);
        std::array<engine::InputNumber, 6> s = boxes({"120"});
        Refusal r = AddProcessLines(g, PaneSizes{"01", s, {0, 1}}, ProcessChoice{"020", "p", 4, {}});
        QCOMPARE(r.message, 100);
        QCOMPARE(r.index, 1);
        s[1] = test::Given("80");
        r = AddProcessLines(g, PaneSizes{"01", s, {0, 1}}, ProcessChoice{"020", "p", std::nullopt, {}});
        QCOMPARE(int(r.focus), int(Focus::Quantity));
        QVERIFY(!AddProcessLines(g, PaneSizes{"01", s, {0, 1}}, ProcessChoice{"011", "p", std::nullopt, {}}));
        QVERIFY(g.text(1, 0).isEmpty());
        QVERIFY(!AddProcessLines(g, PaneSizes{"01", s, {0, 1}}, ProcessChoice{"011", "เจียร", std::nullopt, {false, true, false, true, false}}));
        QVERIFY(!AddProcessLines(g, PaneSizes{"01", s, {0, 1}}, ProcessChoice{"011", "เจียร", std::nullopt, {false, true, false, false, false}}));
        QCOMPARE(g.rows(), 4);
        QCOMPARE(g.rowTexts(2), (QStringList{"2", "01", "เจียร", "2C", "เจียรด้าน C"}));
        QCOMPARE(g.text(3, 3), QStringLiteral("2A"));  // the same process twice gives two lines
    }

    void shapePictures()
    {
        const QString dir = QStringLiteral(QV_SOURCE_DIR);
        const QImage fallback(dir + "/images/invalid.jpg");
        QVERIFY(!fallback.isNull());
        const QImage shape = GlassShapePicture(dir, "/images/glsshape01.jpg");
        QVERIFY(!shape.isNull());
        QVERIFY(shape != fallback);
        QCOMPARE(GlassShapePicture(dir, "\\images\\glsshape01.jpg"), shape);
        QCOMPARE(GlassShapePicture(dir, "/images/../Report/default.jpg"), fallback);
        QCOMPARE(GlassShapePicture(dir, "/Report/default.jpg"), fallback);
        QCOMPARE(GlassShapePicture(dir, "/images/none.jpg"), fallback);
    }

    // The shapes' layouts as the window applies them.
    void shapeLayouts()
    {
        test::TestJob job;
        frmJobGlsProcess w(db_->company(), QStringLiteral(QV_SOURCE_DIR), "etcgpj", job.rows());
        QVERIFY(w.load());
        QCOMPARE(w.usedSizeBoxes(), (std::vector<int>{0, 1}));
        QVERIFY(!child<QLineEdit>(w, "txtSize_2")->isEnabled());
        child<QLineEdit>(w, "txtSize_2")->setText("30");
        auto *shapes = child<QComboBox>(w, "cboType_1");
        shapes->setCurrentIndex(5);
        QCOMPARE(w.findChild<QLabel *>("Label1_2")->text(), QStringLiteral("รัศมีวงกลม R :"));
        QVERIFY(!child<QLineEdit>(w, "txtSize_1")->isEnabled());
        shapes->setCurrentIndex(6);
        QCOMPARE(w.findChild<QLabel *>("Label1_3")->text(), QStringLiteral("รัศมี R2 :"));
        shapes->setCurrentIndex(2);
        QCOMPARE(w.usedSizeBoxes(), (std::vector<int>{0, 1, 2, 3, 4}));
        QCOMPARE(child<QLineEdit>(w, "txtSize_2")->text(), QStringLiteral("30"));
    }

    void pricedFromTheWindow()
    {
        test::ScriptedPrompt prompt;
        test::TestJob job;
        frmJobGlsProcess w(db_->company(), QStringLiteral(QV_SOURCE_DIR), "etcgpj", job.rows());
        QVERIFY(w.load());
        child<QLineEdit>(w, "txtSize_0")->setText("120");
        child<QLineEdit>(w, "txtSize_1")->setText("80");
        QCOMPARE(child<QComboBox>(w, "cboProcessType_3")->currentText(), QStringLiteral("กระจกใส 5 มม."));
        auto *process = child<QComboBox>(w, "cboProcessType_5");
        QCOMPARE(process->currentText(), QStringLiteral("เจียรปรับขอบ"));
        QVERIFY(child<QCheckBox>(w, "chkJGlass_0")->isChecked());
        QTest::mouseClick(child<QPushButton>(w, "cmdAdd"), Qt::LeftButton);
        process->setCurrentIndex(1);
        QVERIFY(!child<QCheckBox>(w, "chkJGlass_0")->isEnabled());
        child<QLineEdit>(w, "txtQuatity")->setText("4");
        QTest::mouseClick(child<QPushButton>(w, "cmdAdd"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(w, "OKButton"), Qt::LeftButton);
        QVERIFY(prompt.lastText().endsWith(QStringLiteral("กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !")));  // no pieces yet
        QVERIFY(!w.rowWrite());
        child<QLineEdit>(w, "txtAmount")->setText("2");
        QTest::mouseClick(child<QPushButton>(w, "OKButton"), Qt::LeftButton);
        QCOMPARE(job.take(w.rowWrite()), 1);
        QCOMPARE(job.ws.itemInput(1).itemCode, kExample);
        QCOMPARE(job.grid().text(1, PriceCol::Desc), QStringLiteral("เจาะรู สี่เหลี่ยมผืนผ้า กระจกใส 5 มม."));
        prompt.shown.clear();
        const test::JobItems priced = test::priceJob(db_->company(), job.ws.itemInputs());
        QCOMPARE(prompt.shown.size(), 0);
        QCOMPARE(priced.money(1, &engine::PricedRow::cost), QStringLiteral("1,078.00"));
        QCOMPARE(priced.money(1, &engine::PricedRow::price), QStringLiteral("1,540.00"));
        QCOMPARE(priced.money(1, &engine::PricedRow::amount), QStringLiteral("3,080.00"));
    }

    // Opened on its row: OK unchanged writes the same code; the row becomes unpriced.
    void editRoundTrip()
    {
        test::ScriptedPrompt prompt;
        JobState job;
        job::JobWorkspace ws(job);
        ws.layoutGrids(QStringLiteral("ซม."));
        const QString code = "etcgpj0102020603050.5040.0030.0000.0060.0000.0:012A:012C:0210";
        test::addJobRow(ws, QString(), "x", "0", "0", "3", code);
        ws.setPriced(1, true);
        SetModalRunner([&](QDialog *d) -> int {
            CHECK_IN_DIALOG(child<QLineEdit>(*d, "txtSize_0")->text(), QStringLiteral("50.5"));
            CHECK_IN_DIALOG(child<QLineEdit>(*d, "txtAmount")->text(), QStringLiteral("3"));
            QTest::mouseClick(child<QPushButton>(*d, "OKButton"), Qt::LeftButton);
            return d->result();
        });
        QVERIFY(frmJobGlsProcess::openEdit(ws, 1, "งานแปรรูปกระจก [1]"));
        SetModalRunner({});
        QVERIFY2(dialogFailures.isEmpty(), qPrintable(dialogFailures.join(", ")));
        QCOMPARE(prompt.shown.size(), 0);
        QCOMPARE(ws.mfgPrice.text(1, PriceCol::ItemCode), code);
        QCOMPARE(ws.mfgPrice.rows(), 3);
        QVERIFY(!ws.isPriced(1));
    }
};

QTEST_MAIN(TestGlsProcess)
#include "tst_glsprocess.moc"
