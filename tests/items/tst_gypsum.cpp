// The gypsum-ceiling and composite-cladding designer: the code of an item from its work sets (read
// back by the engine's codec), the refusals that leave the item grid as it was, the lists of the
// demo company, and an item built in the window and priced by the engine, against prices worked
// by hand from the demo rows (schema/demo/company_70_special.sql):
//
// Gypsum etcgyp01, one set 600 x 400 cm, soffit 50, count 1, spacings 60 x 40, anchors G04 (7004),
// frame TB-01 (00012, 85 per 366 cm bar: 0.2322 per cm kept to four decimals), board 7031 (180):
//   divisions 10 x 10, 24 m2; G01 81 x 2 = 162; G02 45 x 1.5 = 67.5; G03 45 x 1 = 45;
//   G04 45 x 3 = 135; G05 45 x 0.5 = 22.5; G06 (2 x 13 + 2 x 20) 66 x 1 = 66;
//   G07 291.6667 x 0.3 = 87.5; G08 2.4 x 20 = 48; G09 0.96 x 50 = 48;
//   G10 2,250 cm x 0.03 = 67.5; G11 2,000 cm x 0.2 = 400: parts 1,149.00;
//   frame (400 x 9 + 600 x 9) 9,000 cm x 0.2322 = 2,089.80; boards round(24 / 2.88 + 1) 9 x 180 = 1,620;
//   material 4,858.80; labour 50 per m2 x 24 = 1,200; consumables 3 % 145.764; subtotal 6,204.564;
//   operating 10 % 620.4564; cost 4,858.80 + 145.764 + 620.4564 = 5,625.02;
//   price (6,204.564 + 620.4564) / 0.70 = 9,750.03.
// Composite etccmp01, 300 x 240, soffit 20, count 1, spacings 60 x 60, 2 steel and 4 board angles
// a bay, anchors 7004, frame CP-01 (00014, 240 per 400 cm = 0.6 per cm), sheet 7032 GC122*244 (1,200):
//   divisions 5 x 4, 20 bays; C01 40 x 4 = 160; C02 80 x 2 = 160; C03 160 x 0.5 = 80;
//   C04 80 x 1 = 80; C05 (240 x 6 + 300 x 5) 2,940 cm x 0.05 = 147; C06 2,940 x 0.02 = 58.8;
//   C07 40 x 1.5 = 60: parts 745.80; frame (240 x 5 + 20 x 20 + 300 x 4) 2,800 cm x 0.6 = 1,680;
//   sheets (122 \ 60 = 2 by 244 \ 60 = 4 bays each) round(20 / 8) = 2 x 1,200 = 2,400;
//   material 4,825.80; labour 100 per m2 x 7.2 = 720; consumables 144.774; subtotal 5,690.574;
//   operating 569.0574; cost 5,539.63; price (5,690.574 + 569.0574) / 0.70 = 8,942.33.
#include <QtTest>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "support/ItemRows.h"
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "engine/CatalogueCache.h"
#include "engine/Engine.h"
#include "engine/ItemCode.h"
#include "engine/Pricing.h"
#include "items/GypsumItem.h"
#include "items/forms/frmJobGypsum.h"
#include "SpecialFixture.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "job/JobWorkspace.h"

using namespace qv;
using namespace qv::items;
using qv::test::child;
using qv::test::dialogFailures;
namespace PriceCol = qv::engine::PriceCol;

namespace {

// A work set as the boxes' kinds hand it on: whole centimetres in the code's order W, L, D, N,
// SW, SL, H, AS (steel angles), AB (board angles).
engine::WorkSetCode workSet(const QString &board, std::array<int, 9> numbers)
{
    engine::WorkSetCode w;
    w.boardPartId = board;
    w.numbers = numbers;
    return w;
}

const engine::WorkSetCode kSet600 = workSet("7031", {600, 400, 50, 1, 60, 40, 0, 0, 0});

}  // namespace

class TestGypsum : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;

private slots:
    void initTestCase()
    {
        db_ = test::demoCompany();
        // A composite sheet as the board list writes it, its size either side of "*".
        db_->runSql(db_->company(), "INSERT INTO partprice (pt_no, pt_field, pt_desc, pt_partno, pt_use, pt_unit, pt_uncl) "
                                    "VALUES (7099, '7099', 'แผ่นคอมโพสิต 60x120', 'GC60*120', 'C', 1, 1); "
                                    "UPDATE partprice SET fp=300 WHERE pt_field='7099';");
    }
    void cleanupTestCase() { db_.reset(); }

    void codeOfWorkSets_data()
    {
        QTest::addColumn<bool>("composite");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("anchor");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QStringList>("sets");  // each: board key, then the nine boxes joined by ","
        QTest::addColumn<QString>("code");
        QTest::newRow("composite example, vertical")
            << true << "5" << "xxxx" << 0 << QStringList{"0456,300,250,0,1,60,60,10,2,2"}
            << "etccmp0100500123xxxx:0456X:300:250:0:1:60:60:10:2:2";
        QTest::newRow("composite, horizontal on every set")
            << true << "8" << "7004" << 1 << QStringList{"0456,300,250,0,1,60,60,10,2,2", "0457,100,100,0,1,50,50,0,1,1"}
            << "etccmp01008001237004:0456Y:300:250:0:1:60:60:10:2:2:0457Y:100:100:0:1:50:50:0:1:1";
        QTest::newRow("gypsum carries X, group 007")
            << false << "7" << "7004" << 1 << QStringList{"7031,251,250,50,1,60,41,0,0,0"}
            << "etcgyp0100700123" "7004:7031X:251:250:50:1:60:41:0:0:0";
    }
    void codeOfWorkSets()
    {
        QFETCH(bool, composite);
        QFETCH(QString, group);
        QFETCH(QString, anchor);
        QFETCH(int, direction);
        QFETCH(QStringList, sets);
        QFETCH(QString, code);
        WorkSets job;
        for (const QString &s : sets) {
            const QStringList v = s.split(',');
            std::array<int, 9> numbers{};
            for (int i = 0; i < 9; ++i)
                numbers[size_t(i)] = v[i + 1].toInt();
            QVERIFY(!AddWorkSet(job, workSet(v[0], numbers), "g", "b", "p"));
        }
        test::TestJob item;
        GypsumEntry e{composite, composite ? "etccmp01" : "etcgyp01", group, "00123", anchor, direction, "งาน", {}};
        PackedItem out;
        QVERIFY(!AddGypsumItem(item.rows(), job, e, out));
        QCOMPARE(out.itemCode, code);
        QCOMPARE(out.row.itemCode, code);
        const engine::GypsumItemCode back = engine::GypsumItemCode::unpack(code);
        QCOMPARE(back.pack(), code);
        QCOMPARE(int(back.sets.size()), int(sets.size()));
        QCOMPARE(code.mid(20).split(':').size(), 1 + 10 * int(sets.size()));
    }

    // A new job gets the item in row 1 and a totals row 2; the row shows the last work set even
    // when the boxes were changed after it; an edited row keeps its quantity, code and material
    // selection and adds no row.
    void rowOfTheItem()
    {
        WorkSets job;
        QVERIFY(!AddWorkSet(job, kSet600, "g", "b", "p"));
        QVERIFY(!AddWorkSet(job, workSet("7031", {300, 200, 50, 2, 60, 40, 0, 0, 0}), "g", "b", "p"));
        test::TestJob item;
        const auto &grid = item.grid();
        GypsumEntry e{false, "etcgyp01", "7", "00012", "xxxx", 0, "งานฝ้าเพดานยิปซั่ม [1]", {}};
        PackedItem out;
        QVERIFY(!AddGypsumItem(item.rows(), job, e, out));
        QCOMPARE(out.targetRow, 0);
        QCOMPARE(item.ws.writeItemRow(out.targetRow, out.row), 1);
        QCOMPARE(grid.rows(), 3);
        // The quantity is the item's, one ceiling: the last set's count 2 is in the code, where
        // the price takes it for that set alone.
        QCOMPARE(grid.rowTexts(1).mid(0, 12), (QStringList{"1", "", "งานฝ้าเพดานยิปซั่ม", "300", "200", "1", "0.00",
                                                           "0.00", "0.00", "0.00", "0.00", "0.00"}));
        // The clerk made the row three such ceilings, gave it a code and another selection;
        // editing the sets keeps them.
        QVERIFY(test::TypeNumber(item.ws, 1, PriceCol::Qty, QStringLiteral("3")));
        QVERIFY(item.ws.setItemInput(1, PriceCol::Code, QStringLiteral("C-1")));
        QVERIFY(item.ws.changeSpec(1, out.itemCode, QStringLiteral("010000010001"), QStringLiteral("0101xx")));
        e.editRow = 1;
        e.lengthMultiplier = 10;  // a millimetre login shows the sizes in millimetres
        QVERIFY(!AddGypsumItem(item.rows(), job, e, out));
        QCOMPARE(out.targetRow, 1);
        QCOMPARE(item.ws.writeItemRow(out.targetRow, out.row), 1);
        QCOMPARE(grid.rows(), 3);
        QCOMPARE(grid.rowTexts(1).mid(1, 5), (QStringList{"C-1", "งานฝ้าเพดานยิปซั่ม", "3000", "2000", "3"}));
        QCOMPARE(item.ws.itemInput(1).specIndex, QStringLiteral("010000010001"));
        QCOMPARE(item.ws.itemInput(1).specId, QStringLiteral("0101xx"));
    }

    void refusalsChangeNothing_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("message");
        QTest::newRow("no work set") << 0 << 100;
        QTest::newRow("design list unchosen") << 1 << 107;
        QTest::newRow("group list unchosen") << 2 << 107;
        QTest::newRow("profile the catalogue lost") << 3 << 107;
        QTest::newRow("EditRow past the items") << 4 << 100;
        QTest::newRow("EditRow on the totals row") << 5 << 100;
        QTest::newRow("group above 999") << 6 << 100;
    }
    void refusalsChangeNothing()
    {
        QFETCH(int, which);
        QFETCH(int, message);
        WorkSets job;
        if (which != 0)
            QVERIFY(!AddWorkSet(job, kSet600, "g", "b", "p"));
        test::TestJob item;
        test::addJobRow(item.ws, QString(), "a", "1", "1", "1", "x");
        GypsumEntry e{false, "etcgyp01", "7", "00012", "xxxx", 0, "c", {}};
        switch (which) {
        case 1: e.designId.clear(); break;
        case 2: e.groupNo.clear(); break;
        case 3: e.profileField.clear(); break;
        case 4: e.editRow = 5; break;
        case 5: e.editRow = 2; break;
        case 6: e.groupNo = "1000"; break;
        }
        PackedItem out;
        const Refusal r = AddGypsumItem(item.rows(), job, e, out);
        QCOMPARE(r.message, message);
        QCOMPARE(out.row.itemCode, QString());
    }

    // A number the code cannot hold is named by the box it is typed in (the angle boxes are
    // typed in the other order than the code keeps them).
    void workSetRefusals_data()
    {
        QTest::addColumn<int>("number");  // the code's number set to `value`, -1 none
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("board");
        QTest::addColumn<QString>("profile");
        QTest::addColumn<int>("focus");
        QTest::addColumn<int>("index");
        QTest::newRow("a length past nine digits") << 1 << 1000000000 << "b" << "p" << int(Focus::Input) << 1;
        QTest::newRow("a soffit below zero") << 2 << -1 << "b" << "p" << int(Focus::Input) << 2;
        QTest::newRow("steel angles past nine digits") << 7 << 1000000000 << "b" << "p" << int(Focus::Input) << 8;
        QTest::newRow("no board") << -1 << 0 << "" << "p" << int(Focus::Material) << 2;
        QTest::newRow("no profile") << -1 << 0 << "b" << "" << int(Focus::Material) << 4;
    }
    void workSetRefusals()
    {
        QFETCH(int, number);
        QFETCH(int, value);
        QFETCH(QString, board);
        QFETCH(QString, profile);
        QFETCH(int, focus);
        QFETCH(int, index);
        engine::WorkSetCode set = kSet600;
        if (number >= 0)
            set.numbers[size_t(number)] = value;
        WorkSets job;
        const Refusal r = AddWorkSet(job, set, "g", board, profile);
        QCOMPARE(r.message, 100);
        QCOMPARE(int(r.focus), focus);
        QCOMPARE(r.index, index);
        QVERIFY(job.empty());
    }

    void demoLists()
    {
        const GypsumLists g = LoadGypsumLists(db_->company(), *GypsumKindOf("etcgyp"), "etcgyp");
        QVERIFY(!g.boards.empty());
        QCOMPARE(g.boards.front().name, QStringLiteral("แผ่นยิปซั่มบอร์ด 9 มม. (120*240 ซม.)"));
        QCOMPARE(g.anchors.front().id, QStringLiteral("xxxx"));
        QCOMPARE(g.anchors.at(size_t(g.anchorIndex())).id, QStringLiteral("7004"));
        QCOMPARE(g.groups.front().id, QStringLiteral("7"));
        QCOMPARE(g.designs.front().id, QStringLiteral("etcgyp01"));
        const GypsumLists c = LoadGypsumLists(db_->company(), *GypsumKindOf("etccmp"), "etccmp");
        QCOMPARE(c.boards.front().name, QStringLiteral("แผ่นคอมโพสิต 4 มม. (122*244 ซม.)"));
        QCOMPARE(c.groups.front().id, QStringLiteral("8"));
        QCOMPARE(FrameProfileList(db_->company(), "8").front().id, QStringLiteral("00014"));
    }

    // Built in the window as a clerk builds it, then priced by the engine.
    void pricedFromTheWindow_data()
    {
        QTest::addColumn<QString>("workType");
        QTest::addColumn<QStringList>("typed");  // txtArea 0..8
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("price");
        QTest::newRow("gypsum") << "etcgyp" << QStringList{"600", "400", "50", "1", "60", "40", "0", "0", "0"} << 0
                                << "etcgyp01007000127004:7031X:600:400:50:1:60:40:0:0:0" << "5,625.02" << "9,750.03";
        QTest::newRow("composite, vertical")
            << "etccmp" << QStringList{"300", "240", "20", "1", "60", "60", "0", "4", "2"} << 0
            << "etccmp01008000147004:7032X:300:240:20:1:60:60:0:2:4" << "5,539.63" << "8,942.33";
        QTest::newRow("composite, horizontal")
            << "etccmp" << QStringList{"300", "240", "20", "1", "60", "60", "0", "4", "2"} << 1
            << "etccmp01008000147004:7032Y:300:240:20:1:60:60:0:2:4" << "5,539.63" << "8,942.33";
    }
    void pricedFromTheWindow()
    {
        QFETCH(QString, workType);
        QFETCH(QStringList, typed);
        QFETCH(int, direction);
        QFETCH(QString, code);
        QFETCH(QString, cost);
        QFETCH(QString, price);
        test::ScriptedPrompt prompt;
        test::TestJob item;
        frmJobGypsum w(db_->company(), workType, item.rows());
        QVERIFY(w.load());
        for (int i = 0; i < 9; ++i)
            if (child<QLineEdit>(w, QStringLiteral("txtArea_%1").arg(i))->isEnabled())
                child<QLineEdit>(w, QStringLiteral("txtArea_%1").arg(i))->setText(typed[i]);
        child<QComboBox>(w, "cboSetting")->setCurrentIndex(direction);
        QTest::mouseClick(child<QPushButton>(w, "cmdAdd"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(w, "OKButton"), Qt::LeftButton);
        QCOMPARE(prompt.shown.size(), 0);
        QCOMPARE(item.take(w.rowWrite()), 1);
        QCOMPARE(item.ws.itemInput(1).itemCode, code);
        const test::JobItems priced = test::priceJob(db_->company(), item.ws.itemInputs());
        QCOMPARE(prompt.shown.size(), 0);
        QCOMPARE(priced.money(1, &engine::PricedRow::cost), cost);
        QCOMPARE(priced.money(1, &engine::PricedRow::price), price);
    }

    // A sheet written "GC60*120" is read as 60 by 120: one bay across by two along a sheet,
    // round(20 / 2) = 10 sheets x 300 = 3,000; material 745.80 + 1,680 + 3,000 = 5,425.80; labour 720;
    // consumables 162.774, subtotal 6,308.574, operating 630.8574: cost 6,219.43, price
    // (6,308.574 + 630.8574) / 0.70 = 9,913.47.
    void compositeSheetSizesEitherSideOfTheStar()
    {
        test::ScriptedPrompt prompt;
        test::JobItems job;
        job.add(QString(), "c", "300", "240", "1", "etccmp01008000147004:7099X:300:240:20:1:60:60:0:2:4");
        const test::JobItems priced = test::priceJob(db_->company(), job.items);
        QCOMPARE(prompt.shown.size(), 0);
        QCOMPARE(priced.money(1, &engine::PricedRow::cost), QStringLiteral("6,219.43"));
        QCOMPARE(priced.money(1, &engine::PricedRow::price), QStringLiteral("9,913.47"));
    }

    // The gypsum presentation: angle boxes "0" and disabled, no direction; composite shows both.
    void presentations()
    {
        const items::JobRows rows;
        frmJobGypsum g(db_->company(), "etcgyp", rows);
        QVERIFY(g.load());
        QVERIFY(!child<QLineEdit>(g, "txtArea_7")->isEnabled());
        QCOMPARE(child<QLineEdit>(g, "txtArea_8")->text(), QStringLiteral("0"));
        QVERIFY(!child<QComboBox>(g, "cboSetting")->isEnabled());
        QCOMPARE(child<QComboBox>(g, "cboCType_2")->currentText(), QStringLiteral("แผ่นยิปซั่มบอร์ด 9 มม. (120*240 ซม.)"));
        frmJobGypsum c(db_->company(), "etccmp", rows);
        QVERIFY(c.load());
        QCOMPARE(child<QComboBox>(c, "cboSetting")->currentText(), QStringLiteral("แนวตั้ง"));
        QCOMPARE(c.findChild<QWidget *>("fmeDetail")->property("title").toString(), QStringLiteral("รายละเอียดงานแผ่นคอมโพสิต"));
    }

    // In the program's font every caption placed on the window has room for its whole text.
    void captionsAreWhole()
    {
        const QFont before = QApplication::font();
        QFont font(QStringLiteral("Loma"));
        font.setPointSize(10);
        QApplication::setFont(font);
        const items::JobRows rows;
        frmJobGypsum w(db_->company(), "etcgyp", rows);
        QStringList cut;
        for (QLabel *label : w.findChildren<QLabel *>()) {
            if (label->text().isEmpty() || label->wordWrap() || label->parentWidget()->layout()) continue;
            if (label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
                cut << label->objectName();
        }
        QApplication::setFont(before);
        QCOMPARE(cut, QStringList());
    }

    // Opened on an item: OK unchanged writes nothing, the row stays priced with its own
    // description; an id the catalogue lost leaves its list unchosen and OK gives 107.
    void editRoundTrip()
    {
        test::ScriptedPrompt prompt;
        JobState job;
        job::JobWorkspace ws(job);
        ws.layoutGrids(QStringLiteral("ซม."));
        const QString code = "etccmp01008000147004:7032Y:300:240:20:1:60:60:0:2:4:7032Y:100:120:20:1:60:60:0:2:4";
        test::addJobRow(ws, QString(), "c", "100", "120", "1", code);
        ws.setPriced(1, true);
        QString title;
        SetModalRunner([&](QDialog *d) -> int {
            title = d->windowTitle();
            CHECK_IN_DIALOG(child<QLineEdit>(*d, "txtArea_0")->text(), QStringLiteral("100"));
            CHECK_IN_DIALOG(child<QComboBox>(*d, "cboSetting")->currentIndex(), 1);
            QTest::mouseClick(child<QPushButton>(*d, "OKButton"), Qt::LeftButton);
            return d->result();
        });
        // Nothing altered is no change: the row stays priced.
        QVERIFY(!frmJobGypsum::openEdit(ws, 1, "งานแผ่น Composite [1]"));
        QCOMPARE(ws.mfgPrice.text(1, PriceCol::ItemCode), code);
        QCOMPARE(ws.mfgPrice.rows(), 3);
        QCOMPARE(title, QStringLiteral("งานแผ่น Composite [1]"));
        QVERIFY(ws.isPriced(1));

        const QString lost = "etccmp01008999997004:7032X:300:240:20:1:60:60:0:2:4";
        ws.writeItemRow(1, test::RowInput(QString(), "c", "100", "120", "1", lost));  // as a job stored so opens
        SetModalRunner([&](QDialog *d) -> int {
            CHECK_IN_DIALOG(child<QComboBox>(*d, "cboCType_4")->currentIndex(), -1);
            QTest::mouseClick(child<QPushButton>(*d, "OKButton"), Qt::LeftButton);
            return d->result();
        });
        QVERIFY(!frmJobGypsum::openEdit(ws, 1, "c"));
        SetModalRunner({});
        QVERIFY2(dialogFailures.isEmpty(), qPrintable(dialogFailures.join(", ")));
        QCOMPARE(prompt.lastText(), QStringLiteral("กรุณาเลือกข้อมูลสเปควัสดุให้ถูกต้อง/ข้อมูลไม่ครบถ้วน"));
        QCOMPARE(ws.mfgPrice.text(1, PriceCol::ItemCode), lost);
    }
};

QTEST_MAIN(TestGypsum)
#include "tst_gypsum.moc"
