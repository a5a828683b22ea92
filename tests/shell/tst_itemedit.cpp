// An item opened for editing from the job window shows that item. A job of two items of one
// kind, made in that kind's dialog with different sizes, colours and materials, priced and saved;
// the clerk's own code typed on the first. Its edit command opens the dialog on the first item
// (not the last one added): every box shows what the clerk gave that item, the OK button names
// the row, and OK with nothing altered changes nothing (the row stays priced, the save stores the
// same amount). One box altered is a change: the row waits for the price run.
#include <QtTest>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Numeric.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "engine/CalcDetail.h"
#include "engine/Engine.h"
#include "job/JobWorkspace.h"
#include "parties/forms/frmCustomer.h"
#include "parties/forms/frmFileName.h"
#include "shell/forms/frmMain.h"
#include "support/Controls.h"
#include "support/JobWindowHand.h"
#include "support/ScriptedPrompt.h"
#include "support/JobWindowTest.h"
#include "support/TestDb.h"
#include "support/ItemRows.h"

using namespace qv;
using qv::test::child;
using qv::test::choose;
namespace PriceCol = qv::engine::PriceCol;

namespace {

void typeBox(QDialog &d, const QString &name, const QString &text)
{
    auto *box = child<QLineEdit>(d, name);
    box->selectAll();
    box->setText(text);
}
void click(QDialog &d, const QString &name) { QTest::mouseClick(child<QPushButton>(d, name), Qt::LeftButton); }
// Entry `variant` of a list (its last when shorter), chosen as the clerk chooses it.
void pick(QDialog &d, const QString &name, int variant)
{
    auto *box = child<QComboBox>(d, name);
    if (box->count() > 0)
        choose(box, std::min(variant, box->count() - 1));
}

// What a dialog's boxes show: the text of a box, the entry of a list, the ticked options, a grid.
QString shown(QDialog &d, const QString &name)
{
    QObject *o = d.findChild<QObject *>(name);
    if (auto *e = qobject_cast<QLineEdit *>(o)) {
        // A size shows as its box formats it ("120.0" for 120 typed): the number is what counts.
        bool number = false;
        const double v = e->text().toDouble(&number);
        return number ? QString::number(v) : e->text();
    }
    if (auto *c = qobject_cast<QComboBox *>(o))
        return c->currentText();
    if (auto *l = qobject_cast<QLabel *>(o))
        return l->text();
    if (auto *list = qobject_cast<QListWidget *>(o)) {
        QStringList ticked;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked || list->item(i)->isSelected())
                ticked << list->item(i)->text();
        return ticked.join(QLatin1Char('|'));
    }
    if (auto *g = qobject_cast<GridView *>(o)) {
        QStringList rows;
        for (int r = 1; r < g->grid()->rows(); ++r)
            rows << g->grid()->rowTexts(r).join(QLatin1Char(';'));
        return rows.join(QLatin1Char('\n'));
    }
    return QStringLiteral("no box ") + name;
}

// The aluminium item: sizes, a panel set, colour, thicknesses, glass, handle and the options.
void designItem(QDialog &d, int v)
{
    typeBox(d, QStringLiteral("txtInput_0"), v == 0 ? QStringLiteral("160") : QStringLiteral("185.5"));
    typeBox(d, QStringLiteral("txtInput_1"), v == 0 ? QStringLiteral("110") : QStringLiteral("120"));
    typeBox(d, QStringLiteral("txtInput_2"), v == 0 ? QStringLiteral("2") : QStringLiteral("3"));
    typeBox(d, QStringLiteral("txtInput_3"), v == 0 ? QStringLiteral("30") : QStringLiteral("0"));
    pick(d, QStringLiteral("cboWinNum"), 1 + v);
    typeBox(d, QStringLiteral("txtInput_7"), v == 0 ? QStringLiteral("80") : QStringLiteral("92.5"));
    typeBox(d, QStringLiteral("txtInput_8"), QStringLiteral("110"));
    click(d, QStringLiteral("cmdWinNum"));
    pick(d, QStringLiteral("cboSpec_0"), v == 0 ? 1 : 3);
    pick(d, QStringLiteral("cboSpec_3"), 1 + v);
    pick(d, QStringLiteral("cboSpec_10"), v == 0 ? 2 : 1);
    if (child<QComboBox>(d, QStringLiteral("cboHandle_0"))->isEnabled())
        pick(d, QStringLiteral("cboHandle_0"), 1 + v);
    auto *options = child<QListWidget>(d, QStringLiteral("lstOption"));
    if (options->count() > v)
        options->item(v)->setCheckState(Qt::Checked);
}
// The ceiling or cladding: a design, its boards, anchor and (cladding) direction, two work sets.
void ceilingItem(QDialog &d, int v)
{
    pick(d, QStringLiteral("cboEtcType_1"), v);
    pick(d, QStringLiteral("cboCType_2"), v);
    pick(d, QStringLiteral("cboBolt_1"), 1 - v);
    auto *direction = child<QComboBox>(d, QStringLiteral("cboSetting"));
    if (direction->isEnabled())
        direction->setCurrentIndex(v);
    const QStringList sizes[2] = {{"300", "250", "50", "1", "60", "40", "0", "2", "2"},
                                  {"420", "310", "40", "2", "60", "60", "0", "2", "4"}};
    for (int set = 0; set < 2; ++set) {
        for (int i = 0; i < 9; ++i) {
            auto *box = child<QLineEdit>(d, QStringLiteral("txtArea_%1").arg(i));
            if (box->isEnabled())
                box->setText(sizes[(v + set) % 2][i]);
        }
        click(d, QStringLiteral("cmdAdd"));
    }
}
// The processed glass: glass, sizes, one process, a quantity.
void processedGlass(QDialog &d, int v)
{
    pick(d, QStringLiteral("cboProcessType_1"), v);
    pick(d, QStringLiteral("cboProcessType_3"), v);
    typeBox(d, QStringLiteral("txtSize_0"), v == 0 ? QStringLiteral("120") : QStringLiteral("95.5"));
    typeBox(d, QStringLiteral("txtSize_1"), v == 0 ? QStringLiteral("80") : QStringLiteral("60"));
    click(d, QStringLiteral("cmdAdd"));
    typeBox(d, QStringLiteral("txtAmount"), v == 0 ? QStringLiteral("2") : QStringLiteral("5"));
}
// The tempered glass: design, glass, sizes and sheets.
void temperedGlass(QDialog &d, int v)
{
    pick(d, QStringLiteral("cboJobTemper_0"), v);
    pick(d, QStringLiteral("cboJobTemper_1"), 1 + v);
    pick(d, QStringLiteral("cboJobTemper_2"), v);
    typeBox(d, QStringLiteral("txtScale_0"), v == 0 ? QStringLiteral("100") : QStringLiteral("80"));
    typeBox(d, QStringLiteral("txtScale_1"), v == 0 ? QStringLiteral("200") : QStringLiteral("150"));
    typeBox(d, QStringLiteral("txtScale_4"), v == 0 ? QStringLiteral("2") : QStringLiteral("1"));
}

// An extra charge: description, quantity and value.
void extraCharge(QDialog &d, int v)
{
    typeBox(d, QStringLiteral("txtAddDesc"), v == 0 ? QStringLiteral("ค่าขนส่ง") : QStringLiteral("ค่านั่งร้าน"));
    typeBox(d, QStringLiteral("txtAddWork_0"), v == 0 ? QStringLiteral("1") : QStringLiteral("2"));
    typeBox(d, QStringLiteral("txtAddWork_1"), v == 0 ? QStringLiteral("500") : QStringLiteral("800"));
}

// A clerk's hand in a kind's dialog: variant 0 or 1 of an item.
void makeItem(const QString &kind, QDialog &d, int variant)
{
    if (kind == QLatin1String("charge"))
        extraCharge(d, variant);
    else if (kind == QLatin1String("design"))
        designItem(d, variant);
    else if (kind == QLatin1String("ceiling"))
        ceilingItem(d, variant);
    else if (kind == QLatin1String("processed"))
        processedGlass(d, variant);
    else
        temperedGlass(d, variant);
}

}  // namespace

class TestItemEdit : public test::JobWindowTest {
    Q_OBJECT

    // Types a text into a cell of the item grid through its editor, ended by Enter.
    static void typeInGrid(frmMain &w, int row, int col, const QString &editor, const QString &text)
    {
        auto *grid = child<GridView>(w, QStringLiteral("mfgPrice"));
        grid->setFocus();
        grid->setCurrentCell(row, col);
        auto *box = child<QLineEdit>(w, editor);
        QVERIFY(box->isVisible());
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    QString storedAmount()
    {
        return Db::scalar(db->company(), QStringLiteral("select concat(jh_jobamt,'/',if(jh_waiting,'R','')) from jobhist "
                                                        "where jh_no=?"),
                          {App::instance().job.JobNo})
            .toString();
    }

private slots:
    void initTestCase() { startJobWindowTests(Folder::Checkout); }
    void cleanupTestCase() { endJobWindowTests(); }

    void editShowsTheRowAndOkChangesNothing_data()
    {
        QTest::addColumn<QString>("workType");
        QTest::addColumn<QString>("editCommand");
        QTest::addColumn<QString>("make");
        QTest::addColumn<QString>("okButton");
        QTest::addColumn<QStringList>("boxes");        // what must show the item opened on
        QTest::addColumn<QString>("alteredBox");       // one box altered: a change
        QTest::addColumn<QString>("alteredText");
        const QStringList design{"lvDetail", "lblJobId", "txtJobName", "txtCode", "lstOption", "mfgWinNum",
                                 "cboSpec_0", "cboSpec_1", "cboSpec_2", "cboSpec_3", "cboSpec_4", "cboSpec_10",
                                 "cboHandle_0", "cboAddOn_0"};
        QStringList inputs;
        for (int i = 0; i <= 6; ++i)  // 7-10 take a panel set for the grid, which holds them
            inputs << QStringLiteral("txtInput_%1").arg(i);
        const QStringList ceiling{"cboEtcType_1", "cboCType_0", "cboCType_4", "cboBolt_1", "cboSetting", "mfgJob"};
        QTest::newRow("aluminium item") << "sl2s01" << "mnuPopCalcEdit" << "design" << "cmdAdd"
                                        << design + inputs << "txtInput_0" << "170";
        QTest::newRow("gypsum ceiling") << "etcgyp" << "mnuPopCalcEdit" << "ceiling" << "OKButton" << ceiling
                                        << "cboBolt_1" << "";
        QTest::newRow("composite cladding") << "etccmp" << "mnuPopCalcEdit" << "ceiling" << "OKButton"
                                            << ceiling << "cboSetting" << "";
        QTest::newRow("processed glass") << "etcgpj" << "mnuPopCalcEdit" << "processed" << "OKButton"
                                         << QStringList{"cboType_1", "cboProcessType_1", "cboProcessType_3", "txtSize_0",
                                                        "txtSize_1", "txtSize_2", "txtAmount", "mfgProcessType"}
                                         << "txtAmount" << "4";
        QTest::newRow("tempered glass") << "etctmp" << "mnuPopCalcEdit" << "tempered" << "OKButton"
                                        << QStringList{"cboJobTemper_0", "cboJobTemper_1", "cboJobTemper_2", "txtScale_0",
                                                       "txtScale_1", "txtScale_2", "txtScale_3", "txtScale_4", "mfgTemper"}
                                        << "txtScale_1" << "210";
        QTest::newRow("extra charge") << "" << "mnuPopCalcEdit" << "charge" << "OKButton"
                                      << QStringList{"txtAddDesc", "txtAddWork_0", "txtAddWork_1", "cboAddWork"}
                                      << "txtAddWork_1" << "600";
        QTest::newRow("material of one item") << "sl2s01" << "mnuPopSelectEdit" << "design" << "OKButton"
                                              << QStringList() << "cboChgSpec_1" << "";
    }
    void editShowsTheRowAndOkChangesNothing()
    {
        QFETCH(QString, workType);
        QFETCH(QString, editCommand);
        QFETCH(QString, make);
        QFETCH(QString, okButton);
        QFETCH(QStringList, boxes);
        QFETCH(QString, alteredBox);
        QFETCH(QString, alteredText);
        Db::execute(db->company(), QStringLiteral("delete from jobhist"));
        login();
        test::ScriptedPrompt prompt;
        frmMain w;
        w.show();
        job::JobWorkspace &ws = w.workspace();

        // The clerk's hand in every window: the item's dialog by what the step needs.
        std::function<void(QDialog &)> act;
        SetModalRunner([&](QDialog *d) {
            if (auto *customers = qobject_cast<frmCustomer *>(d)) {
                customers->chooseRow(1);
                customers->mnuPopSave_Click();
            } else if (auto *name = qobject_cast<frmFileName *>(d)) {
                child<QLineEdit>(*name, QStringLiteral("txtFileName"))->setText(QStringLiteral("บ้านคุณสมศรี"));
                QTest::mouseClick(child<QPushButton>(*name, QStringLiteral("OKButton")), Qt::LeftButton);
            } else if (act) {
                d->show();
                act(*d);
            }
            return d->result();
        });
        const auto ok = [&](QDialog &d) {
            click(d, d.objectName() == QLatin1String("frmJobDetail") ? QStringLiteral("cmdAdd") : QStringLiteral("OKButton"));
        };

        // Two items of the kind: the first, then the last one of other colours and materials.
        QMap<QString, QString> made;
        for (int v = 0; v < 2; ++v) {
            act = [&](QDialog &d) {
                makeItem(make, d, v);
                if (v == 0)
                    for (const QString &b : boxes)
                        made[b] = shown(d, b);
                ok(d);
            };
            if (workType.isEmpty())
                run(w, QStringLiteral("mnuPopAddWork"));  // a charge comes from the item pop-up
            else
                doubleClickWorkType(w, workType);
            QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        }
        QCOMPARE(ws.itemCount(), 2);
        QVERIFY(ws.mfgPrice.text(1, PriceCol::ItemCode) != ws.mfgPrice.text(2, PriceCol::ItemCode));
        typeInGrid(w, 1, PriceCol::Code, QStringLiteral("txtItem"), QStringLiteral("W-1"));
        if (made.contains(QStringLiteral("txtCode")))
            made[QStringLiteral("txtCode")] = QStringLiteral("W-1");
        act = {};
        child<QCheckBox>(w, QStringLiteral("chkReCalc"))->setChecked(true);
        run(w, QStringLiteral("cmdPrice"));
        run(w, QStringLiteral("mnuFileJob"));
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QVERIFY(ws.isPriced(1) && ws.isPriced(2));
        const QStringList before = ws.mfgPrice.rowTexts(1);
        const quint64 version = ws.inputVersion();
        const QString stored = storedAmount();
        if (editCommand == QLatin1String("mnuPopSelectEdit")) {
            // The spec change's id lists show the item's ids: main and second colour, frame and
            // sash thickness, glass type and glass.
            const QString ids = ws.mfgPrice.text(1, PriceCol::NewCode);
            for (int i = 0; i < 6; ++i) {
                boxes << QStringLiteral("cboChgSpec_%1").arg(2 * i);
                made[boxes.last()] = ids.mid(2 * i, 2);
            }
        }
        QVERIFY(!stored.endsWith(QLatin1String("/R")));

        // Opened on the first item: its boxes, and OK with nothing altered.
        QMap<QString, QString> opened;
        QString okText;
        act = [&](QDialog &d) {
            for (const QString &b : boxes)
                opened[b] = shown(d, b);
            okText = child<QPushButton>(d, okButton)->text();
            ok(d);
        };
        ws.PopupRow = 1;
        run(w, editCommand);
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QStringList differ;
        for (const QString &b : boxes)
            if (opened.value(b) != made.value(b))
                differ << b + QStringLiteral(": ") + opened.value(b) + QStringLiteral(" | the item's: ") + made.value(b);
        QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QLatin1Char('\n'))));
        QCOMPARE(ws.mfgPrice.rowTexts(1), before);
        QCOMPARE(ws.inputVersion(), version);
        QVERIFY(ws.isPriced(1));
        run(w, QStringLiteral("mnuFileJob"));
        QCOMPARE(storedAmount(), stored);
        if (editCommand == QLatin1String("mnuPopCalcEdit"))
            QCOMPARE(okText, QStringLiteral("แก้ไขรายการที่ 1"));

        // One box altered: the row waits for the price run.
        if (alteredBox.isEmpty())
            return;
        act = [&](QDialog &d) {
            if (auto *list = d.findChild<QComboBox *>(alteredBox))
                choose(list, list->currentIndex() == 0 ? 1 : 0);
            else
                typeBox(d, alteredBox, alteredText);
            ok(d);
        };
        run(w, editCommand);
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QVERIFY(ws.inputVersion() != version);
        QVERIFY(!ws.isPriced(1));
        QVERIFY(ws.isPriced(2));
        act = {};
        SetModalRunner({});
    }

    // An item whose design the work type no longer lists keeps that design: OK with nothing
    // altered writes the row as it stands, not the first design of the list.
    void editOfADesignNoLongerListed()
    {
        login();
        test::ScriptedPrompt prompt;
        frmMain w;
        w.show();
        job::JobWorkspace &ws = w.workspace();
        engine::DesignItemCode code;
        code.designId = QStringLiteral("sl2s0199");
        code.spec = {QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("05"), QStringLiteral("05"),
                     QStringLiteral("01"), QStringLiteral("01")};
        code.optionList = QStringLiteral("0,3");
        ws.writeItemRow(0, test::RowInput(QStringLiteral("W-9"), QStringLiteral("หน้าต่างแบบเก่า"), QStringLiteral("150"),
                            QStringLiteral("100"), QStringLiteral("1"), code.pack(), QStringLiteral("010101010001"),
                            code.spec.pack()));
        const QStringList before = ws.mfgPrice.rowTexts(1);
        const quint64 version = ws.inputVersion();
        QString design;
        SetModalRunner([&](QDialog *d) {
            d->show();
            design = child<QLabel>(*d, QStringLiteral("lblJobId"))->text();
            click(*d, QStringLiteral("cmdAdd"));
            return d->result();
        });
        ws.PopupRow = 1;
        run(w, QStringLiteral("mnuPopCalcEdit"));
        SetModalRunner({});
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QCOMPARE(design, code.designId);
        QCOMPARE(ws.mfgPrice.rowTexts(1), before);
        QCOMPARE(ws.inputVersion(), version);
    }

    // A price the clerk typed goes with the item, not with its count or size: the dialog keeps it
    // as the grid does, and the refusal names what changed.
    void aTypedPriceGoesWithTheItem_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<int>("need");
        QTest::newRow("count") << "txtInput_2" << "4" << true << int(job::RunNeed::Quantity);
        QTest::newRow("width") << "txtInput_0" << "170" << true << int(job::RunNeed::Size);
        QTest::newRow("main colour") << "cboSpec_0" << "" << false << int(job::RunNeed::Material);
    }
    void aTypedPriceGoesWithTheItem()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(bool, kept);
        QFETCH(int, need);
        login();
        test::ScriptedPrompt prompt;
        frmMain w;
        w.show();
        job::JobWorkspace &ws = w.workspace();
        std::function<void(QDialog &)> act = [](QDialog &d) {
            designItem(d, 0);
            click(d, QStringLiteral("cmdAdd"));
        };
        SetModalRunner([&](QDialog *d) {
            d->show();
            act(*d);
            return d->result();
        });
        doubleClickWorkType(w, QStringLiteral("sl2s01"));
        child<QCheckBox>(w, QStringLiteral("chkReCalc"))->setChecked(true);
        run(w, QStringLiteral("cmdPrice"));
        typeInGrid(w, 1, PriceCol::Price, QStringLiteral("txtInput"), QStringLiteral("3000"));
        QCOMPARE(ws.typedPrice(1).value_or(0), 3000.0);

        act = [&](QDialog &d) {
            if (auto *list = d.findChild<QComboBox *>(box))
                choose(list, list->currentIndex() == 1 ? 2 : 1);
            else
                typeBox(d, box, text);
            click(d, QStringLiteral("cmdAdd"));
        };
        ws.PopupRow = 1;
        run(w, QStringLiteral("mnuPopCalcEdit"));
        SetModalRunner({});
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QCOMPARE(int(ws.runNeed(1)), need);
        QCOMPARE(ws.typedPrice(1).has_value(), kept);
        run(w, QStringLiteral("cmdPrice"));
        QVERIFY(ws.isPriced(1));
        QCOMPARE(ws.mfgPrice.text(1, PriceCol::Price) == QLatin1String("3,000.00"), kept);
    }

    // A charge whose price the clerk typed shows that price as its value: OK changes nothing.
    void editOfAChargeWithATypedPrice()
    {
        login();
        test::ScriptedPrompt prompt;
        frmMain w;
        w.show();
        job::JobWorkspace &ws = w.workspace();
        job::ItemRowInput charge = test::RowInput(QString(), QStringLiteral("ค่าขนส่ง"), QStringLiteral("0.0"),
                                                  QStringLiteral("0.0"), QStringLiteral("2"), QStringLiteral("ext0500"));
        charge.chargeMoney = 500.0;
        charge.chargeFixed = true;
        ws.writeItemRow(0, charge);
        typeInGrid(w, 1, PriceCol::Price, QStringLiteral("txtInput"), QStringLiteral("750"));
        const QStringList before = ws.mfgPrice.rowTexts(1);
        const quint64 version = ws.inputVersion();
        QString value;
        SetModalRunner([&](QDialog *d) {
            d->show();
            value = child<QLineEdit>(*d, QStringLiteral("txtAddWork_1"))->text();
            click(*d, QStringLiteral("OKButton"));
            return d->result();
        });
        ws.PopupRow = 1;
        run(w, QStringLiteral("mnuPopCalcEdit"));
        SetModalRunner({});
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QCOMPARE(value, QStringLiteral("750"));
        QCOMPARE(ws.mfgPrice.rowTexts(1), before);
        QCOMPARE(ws.inputVersion(), version);
    }

    // A row an item dialog writes over waits for the runs, but what its inputs settle shows at
    // once, as the grid's editor shows it: a typed price kept through another count or size, a
    // fixed charge's value, and quantity x that price. The run then gives the row those figures.
    void aRewrittenRowShowsWhatItsInputsSettle_data()
    {
        QTest::addColumn<QString>("workType");  // "": a charge, from the item pop-up
        QTest::addColumn<QString>("make");
        QTest::addColumn<QString>("okButton");
        QTest::addColumn<QString>("typed");      // typed over the priced row's price; "" none
        QTest::addColumn<QString>("box");        // altered in the edit
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("price");      // the price the row then shows
        QTest::newRow("aluminium item, count") << "sl2s01" << "design" << "cmdAdd" << "3000" << "txtInput_2" << "4" << "3,000.00";
        QTest::newRow("aluminium item, width") << "sl2s01" << "design" << "cmdAdd" << "3000" << "txtInput_0" << "170" << "3,000.00";
        QTest::newRow("processed glass, count") << "etcgpj" << "processed" << "OKButton" << "1250" << "txtAmount" << "4" << "1,250.00";
        QTest::newRow("tempered glass, sheets") << "etctmp" << "tempered" << "OKButton" << "1250" << "txtScale_4" << "3" << "1,250.00";
        QTest::newRow("charge, typed price, count") << "" << "charge" << "OKButton" << "750" << "txtAddWork_0" << "3" << "750.00";
        QTest::newRow("charge, count") << "" << "charge" << "OKButton" << "" << "txtAddWork_0" << "3" << "500.00";
        QTest::newRow("charge, value") << "" << "charge" << "OKButton" << "" << "txtAddWork_1" << "650" << "650.00";
    }
    void aRewrittenRowShowsWhatItsInputsSettle()
    {
        QFETCH(QString, workType);
        QFETCH(QString, make);
        QFETCH(QString, okButton);
        QFETCH(QString, typed);
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, price);
        login();
        test::ScriptedPrompt prompt;
        frmMain w;
        w.show();
        job::JobWorkspace &ws = w.workspace();
        std::function<void(QDialog &)> act = [&](QDialog &d) {
            makeItem(make, d, 0);
            click(d, okButton);
        };
        SetModalRunner([&](QDialog *d) {
            d->show();
            act(*d);
            return d->result();
        });
        if (workType.isEmpty())
            run(w, QStringLiteral("mnuPopAddWork"));
        else
            doubleClickWorkType(w, workType);
        child<QCheckBox>(w, QStringLiteral("chkReCalc"))->setChecked(true);
        run(w, QStringLiteral("cmdPrice"));
        QVERIFY(ws.isPriced(1));
        if (!typed.isEmpty())
            typeInGrid(w, 1, PriceCol::Price, QStringLiteral("txtInput"), typed);

        act = [&](QDialog &d) {
            typeBox(d, box, text);
            click(d, okButton);
        };
        ws.PopupRow = 1;
        run(w, QStringLiteral("mnuPopCalcEdit"));
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QVERIFY(!ws.isPriced(1));
        auto &g = ws.mfgPrice;
        const double qty = parseNumber(g.text(1, PriceCol::Qty)).value_or(0);
        const QString amount = formatMoney(qty * parseNumber(price).value_or(0));
        QCOMPARE(g.text(1, PriceCol::Price), price);
        QCOMPARE(g.text(1, PriceCol::Discount), QStringLiteral("0.00"));
        QCOMPARE(g.text(1, PriceCol::Amount), amount);
        QCOMPARE(g.text(ws.totalsRow(), PriceCol::Amount), amount);

        // What it showed is what the run gives it.
        act = {};
        run(w, QStringLiteral("cmdPrice"));
        SetModalRunner({});
        QVERIFY(ws.isPriced(1));
        QCOMPARE(g.text(1, PriceCol::Price), price);
        QCOMPARE(g.text(1, PriceCol::Amount), amount);
    }

    // The extra-charge dialog opened on a row says so in its caption, and a charge without a
    // description is refused at its box (message 100): nothing is written, added or edited.
    void aChargeNeedsADescription_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::newRow("added") << false;
        QTest::newRow("edited") << true;
    }
    void aChargeNeedsADescription()
    {
        QFETCH(bool, edit);
        login();
        test::ScriptedPrompt prompt;
        frmMain w;
        w.show();
        job::JobWorkspace &ws = w.workspace();
        std::function<void(QDialog &)> act = [&](QDialog &d) {
            extraCharge(d, 0);
            click(d, QStringLiteral("OKButton"));
        };
        QString caption;
        bool stayedOpen = false;
        SetModalRunner([&](QDialog *d) {
            d->show();
            caption = d->windowTitle();
            act(*d);
            stayedOpen = d->result() == 0 && d->isVisible();
            return d->result();
        });
        run(w, QStringLiteral("mnuPopAddWork"));
        QCOMPARE(caption, QStringLiteral("เพิ่มรายการนอกแบบงาน"));
        QCOMPARE(ws.itemCount(), 1);
        const QStringList before = ws.mfgPrice.rowTexts(1);
        const int rows = ws.mfgPrice.rows();
        const quint64 version = ws.inputVersion();

        act = [&](QDialog &d) {
            if (!edit)
                extraCharge(d, 1);
            typeBox(d, QStringLiteral("txtAddDesc"), QString());
            click(d, QStringLiteral("OKButton"));
        };
        ws.PopupRow = 1;
        run(w, edit ? QStringLiteral("mnuPopCalcEdit") : QStringLiteral("mnuPopAddWork"));
        SetModalRunner({});
        if (edit)
            QCOMPARE(caption, QStringLiteral("แก้ไขรายการที่ 1"));
        QCOMPARE(prompt.lastText(), errorText(100).message);
        QVERIFY(stayedOpen);
        QCOMPARE(ws.mfgPrice.rows(), rows);
        QCOMPARE(ws.mfgPrice.rowTexts(1), before);
        QCOMPARE(ws.inputVersion(), version);
    }

    // The calculation detail's parts of a set's price add up to the price it shows: each part to
    // the satang, the cost and labour those of the item grid, the profit what is left of the price.
    void calculationDetailAddsUp_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("typed");
        // Sizes whose parts, each rounded from the unrounded figures, missed the price by a satang.
        for (const char *h : {"100", "131", "133", "145"})
            QTest::addRow("160 x %s", h) << "160" << h << "";
        for (const char *h : {"121", "142"})
            QTest::addRow("160 x %s, typed price", h) << "160" << h << "4321.57";
    }
    void calculationDetailAddsUp()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QString, typed);
        login();
        test::ScriptedPrompt prompt;
        frmMain w;
        w.show();
        job::JobWorkspace &ws = w.workspace();
        QMap<QString, double> detail;  // amount by the summary row's item
        std::function<void(QDialog &)> act = [&](QDialog &d) {
            designItem(d, 0);
            typeBox(d, QStringLiteral("txtInput_0"), width);
            typeBox(d, QStringLiteral("txtInput_1"), height);
            click(d, QStringLiteral("cmdAdd"));
        };
        SetModalRunner([&](QDialog *d) {
            if (d->objectName() == QLatin1String("frmCalcDetail")) {
                const GridLook *g = child<GridView>(*d, QStringLiteral("mfgCalcDetail"))->grid();
                for (int r = 1; r < g->rows(); ++r)
                    detail[g->text(r, engine::DetailCol::Item)] = parseNumber(g->text(r, engine::DetailCol::Amount)).value_or(-1);
                return int(QDialog::Rejected);
            }
            d->show();
            act(*d);
            return d->result();
        });
        doubleClickWorkType(w, QStringLiteral("sl2s01"));
        child<QCheckBox>(w, QStringLiteral("chkReCalc"))->setChecked(true);
        run(w, QStringLiteral("cmdPrice"));
        if (!typed.isEmpty())
            typeInGrid(w, 1, PriceCol::Price, QStringLiteral("txtInput"), typed);
        ws.PopupRow = 1;
        run(w, QStringLiteral("mnuPopCalcDetail"));
        SetModalRunner({});
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        const QStringList parts{"ต้นทุนวัสดุ/อุปกรณ์", "วัสดุสิ้นเปลือง", "ค่าแรงผลิต", "ค่าแรงติดตั้ง", "ค่าดำเนินการ", "กำไร"};
        qint64 sum = 0;  // in satang
        for (const QString &p : parts) {
            QVERIFY2(detail.contains(p), qPrintable(p));
            sum += qRound64(detail.value(p) * 100);
        }
        QCOMPARE(sum, qRound64(detail.value(QStringLiteral("รวมราคา")) * 100));
        QCOMPARE(qRound64(detail.value(QStringLiteral("รวมราคา")) * 100) - qRound64(detail.value(QStringLiteral("ส่วนลด")) * 100),
                 qRound64(detail.value(QStringLiteral("รวมสุทธิ")) * 100));
        // Its cost and labour are the item grid's, and so is a typed price's profit.
        const auto satang = [&](std::initializer_list<const char *> items) {
            qint64 sum = 0;
            for (const char *i : items)
                sum += qRound64(detail.value(QString::fromUtf8(i)) * 100);
            return sum;
        };
        QCOMPARE(satang({"ต้นทุนวัสดุ/อุปกรณ์", "วัสดุสิ้นเปลือง", "ค่าดำเนินการ"}),
                 qRound64(parseNumber(ws.mfgPrice.text(1, PriceCol::Cost)).value_or(-1) * 100));
        QCOMPARE(satang({"ค่าแรงผลิต", "ค่าแรงติดตั้ง"}), qRound64(parseNumber(ws.mfgPrice.text(1, PriceCol::Labour)).value_or(-1) * 100));
        if (!typed.isEmpty())
            QCOMPARE(detail.value(QStringLiteral("รวมราคา")), parseNumber(typed).value());
        QCOMPARE(formatMoney(detail.value(QStringLiteral("กำไร"))), ws.mfgPrice.text(1, PriceCol::Profit));
        // The grid's own line adds up the same way.
        const auto cell = [&](int col) { return qRound64(parseNumber(ws.mfgPrice.text(1, col)).value_or(-1) * 100); };
        QCOMPARE(cell(PriceCol::Cost) + cell(PriceCol::Labour) + cell(PriceCol::Profit), cell(PriceCol::Price));
    }
};

QTEST_MAIN(TestItemEdit)
#include "tst_itemedit.moc"
