// One rule per value of an item, whichever door it enters by. A priced, saved job of a casement
// (60 x 100 cm) and a tempered pane (90 x 200 cm, glass priced by its sheet) for a customer of
// 11 % discount, in the real job window; each input (the casement's width, quantity and price per
// set, the pane's width) is given through each door (the item grid's cell, the item dialog or the
// tempered designer, the stored job read back) as 0, a negative, a value past what its item
// prices, the value it already holds and a finer decimal than the item keeps. Whatever the door:
// a value the item's domain refuses is refused with message 100 naming the box and the range and
// nothing changes; the value the field holds changes nothing (no typed price, no waiting row);
// a value priced 0 by the sheet rule leaves the row waiting with its reason; a stored value
// outside the domain reopens waiting, saying which box and range. Then the save: what MariaDB
// holds. A refusal names the item's own range wherever the text was refused (a comma that groups
// no thousands as well as 0), never the wider range of the box's or column's kind.
//
// The special designers are doors too: a processed pane (120 x 80 cm, shape A x B), a tempered
// pane (100 x 200 cm) and a ceiling, each made in its designer, priced and saved, then the designer
// opened on it again and one size box typed over; what the domain refuses changes nothing in the
// window or in MariaDB, and the value there changes nothing.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <QScopeGuard>
#include <memory>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Numeric.h"
#include "base/SharedState.h"
#include "base/forms/NumberBox.h"
#include "base/forms/ShowModal.h"
#include "engine/ItemCode.h"
#include "engine/ItemDomain.h"
#include "job/JobSnapshot.h"
#include "job/JobStore.h"
#include "parties/forms/frmCustomer.h"
#include "parties/forms/frmFileName.h"
#include "printing/PrintFixture.h"
#include "shell/forms/JobCommands.h"
#include "shell/forms/frmMain.h"
#include "support/Controls.h"
#include "support/DemoItems.h"
#include "support/JobWindowHand.h"
#include "support/ScriptedPrompt.h"
#include "support/JobWindowTest.h"
#include "support/TestDb.h"
#include "support/ItemRows.h"

using namespace qv;
using namespace qv::job;
using qv::test::child;

namespace {

enum class Door { Grid, Dialog, Stored };
enum class Outcome {
    Refused,    // message 100 naming the box and its range; the job as it was
    Unchanged,  // no message, no version moved, every row priced
    Waits,      // the row waits for its reason; every print of the prices refuses
};

// The inputs: the casement's (row 1) and the tempered pane's (row 2).
struct Input {
    const char *name;
    int row;
    int col;
    int storedField;  // the stored record's field (1-based) that keeps it
};
const Input kInputs[] = {{"width", 1, PriceCol::Width, 4},
                         {"quantity", 1, PriceCol::Qty, 6},
                         {"price", 1, PriceCol::Price, 10},
                         {"pane width", 2, PriceCol::Width, 4}};


// The stored field of a record set to `value` in the job's stored text, as another door (an
// earlier program, a hand in the books) left it.
QString withStoredField(const QString &profile, int row, int field, const QString &value)
{
    QStringList records = SplitSnapshot(profile, QLatin1Char('|'));
    int seen = 0;
    for (QString &r : records) {
        if (r.isEmpty() || ++seen != row)
            continue;
        QStringList f = SplitSnapshot(r, QLatin1Char(';'));
        f[field - 1] = value;
        if (field == 10)
            f[18] = QStringLiteral("1");  // a price stored as typed
        r = f.join(QLatin1Char(';'));
    }
    return records.join(QLatin1Char('|'));
}

// `typed` in box `box` of the item dialog (txtInput_n) or the tempered designer (txtScale_n), then
// its OK; a value refused, the clerk gives up. False for any other window.
bool typeInDialog(QDialog &d, const QString &typed, int box)
{
    const bool item = d.objectName() == QLatin1String("frmJobDetail");
    if (!item && d.objectName() != QLatin1String("frmJobTemper"))
        return false;
    d.show();
    auto *line = child<QLineEdit>(d, QString::fromLatin1(item ? "txtInput_%1" : "txtScale_%1").arg(box));
    line->setFocus();
    line->selectAll();
    QTest::keyClicks(line, typed);
    QTest::mouseClick(child<QPushButton>(d, QString::fromLatin1(item ? "cmdAdd" : "OKButton")), Qt::LeftButton);
    if (d.isVisible())
        d.reject();
    return true;
}

// The special designers: each opened on its item, one size box typed over, OK.
void typeOver(QDialog &d, const QString &name, const QString &text)
{
    auto *box = child<QLineEdit>(d, name);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}
void click(QDialog &d, const QString &name) { QTest::mouseClick(child<QPushButton>(d, name), Qt::LeftButton); }
void chooseId(QDialog &d, const QString &list, const QString &id)
{
    auto *box = child<QComboBox>(d, list);
    test::choose(box, std::max(0, box->findData(id)));
}

// The ceiling's work set, typed into its nine boxes (txtArea order) and added.
const QStringList kWorkSet{"300", "250", "50", "1", "60", "40", "0", "2", "2"};
void addWorkSet(QDialog &d, const QStringList &boxes)
{
    for (int i = 0; i < 9; ++i)
        if (auto *box = child<QLineEdit>(d, QStringLiteral("txtArea_%1").arg(i)); box->isEnabled())
            typeOver(d, box->objectName(), boxes[i]);
    click(d, QStringLiteral("cmdAdd"));
}

struct Designer {
    const char *workType;
    const char *dialog;
    const char *box;  // the size boxes' name, without the index
};
const Designer kDesigners[] = {{"etcgpj", "frmJobGlsProcess", "txtSize_%1"},
                               {"etctmp", "frmJobTemper", "txtScale_%1"},
                               {"etcgyp", "frmJobGypsum", "txtArea_%1"}};

// The item as the clerk first makes it in its designer.
void makeItem(QDialog &d)
{
    const QString name = d.objectName();
    if (name == QLatin1String("frmJobGlsProcess")) {
        chooseId(d, QStringLiteral("cboProcessType_1"), QStringLiteral("01"));
        typeOver(d, QStringLiteral("txtSize_0"), QStringLiteral("120"));
        typeOver(d, QStringLiteral("txtSize_1"), QStringLiteral("80"));
        if (child<QLineEdit>(d, QStringLiteral("txtQuatity"))->isEnabled())
            typeOver(d, QStringLiteral("txtQuatity"), QStringLiteral("4"));
        click(d, QStringLiteral("cmdAdd"));
        typeOver(d, QStringLiteral("txtAmount"), QStringLiteral("1"));
    } else if (name == QLatin1String("frmJobTemper")) {
        test::choose(child<QComboBox>(d, QStringLiteral("cboJobTemper_0")), 0);
        chooseId(d, QStringLiteral("cboJobTemper_1"), QStringLiteral("01"));
        test::choose(child<QComboBox>(d, QStringLiteral("cboJobTemper_2")), 0);
        typeOver(d, QStringLiteral("txtScale_0"), QStringLiteral("100"));
        typeOver(d, QStringLiteral("txtScale_1"), QStringLiteral("200"));
        typeOver(d, QStringLiteral("txtScale_4"), QStringLiteral("1"));
    } else {
        addWorkSet(d, kWorkSet);
    }
}

// One box typed over in the designer opened on the item: a size box of a pane directly, a box of
// the ceiling as part of a work set added to it.
void typeBox(QDialog &d, int box, const QString &typed)
{
    if (d.objectName() == QLatin1String("frmJobGypsum")) {
        QStringList set = kWorkSet;
        set[box] = typed;
        addWorkSet(d, set);
        return;
    }
    const QString name = QString::fromLatin1(d.objectName() == QLatin1String("frmJobTemper") ? "txtScale_%1" : "txtSize_%1");
    typeOver(d, name.arg(box), typed);
}

// What the box takes: the domain the designer is to ask, in centimetres.
NumberSpec domainOf(int designer, int box, const QString &itemCode)
{
    if (designer == 0)
        return engine::ProcessedSizeDomainOf(box, QStringLiteral("01"), 1, QStringLiteral("ซม.")).spec;
    if (designer == 1)
        return engine::TemperedDomainOf(box == 0 ? engine::ItemField::Width : engine::ItemField::Height,
                                        engine::TemperedGlassCode::unpack(itemCode).glassTypeId, 1, QStringLiteral("ซม."))
            .spec;
    return engine::WorkSetSpec(box, 1);  // boxes 0..5 type the code's numbers 0..5
}

}  // namespace

class TestItemDomains : public test::JobWindowTest {
    Q_OBJECT

    QVariant stored(const QString &column)
    {
        return Db::scalar(db->company(), QStringLiteral("select %1 from jobhist where jh_no=?").arg(column),
                          {App::instance().job.JobNo});
    }
    // The casement and the pane as their dialogs give them, priced for the 11 % customer, saved.
    static void pricedJob(frmMain &w)
    {
        JobWorkspace &ws = w.workspace();
        const QString spec = QStringLiteral("010000010001"), specId = QStringLiteral("010103030101");
        const QString c = test::withSpecIds(test::demoDesignCode(QStringLiteral("opno0101")), specId);
        ws.writeItemRow(0, test::RowInput(QStringLiteral("CW-1"), QStringLiteral("หน้าต่างห้องน้ำ"), QStringLiteral("60"),
                            QStringLiteral("100"), QStringLiteral("1"), c, spec, specId));
        ws.writeItemRow(0, test::RowInput(QString(), QStringLiteral("ประตูกระจกเทมเปอร์"), QStringLiteral("90"), QStringLiteral("200"),
                            QStringLiteral("1"), test::demoTemperedCode(900, 2000, QStringLiteral("01")), QString(), QString()));
        ws.CustomerId = QStringLiteral("C0001");
        for (const char *cmd : {"cmdPrice", "mnuFileJob"})
            run(w, QString::fromLatin1(cmd));
    }

private slots:
    void initTestCase()
    {
        startJobWindowTests(Folder::OwnCopy);
        Db::execute(db->company(), QStringLiteral("update customer set cs_dis=11 where cs_id='C0001'"));
    }
    void cleanupTestCase() { endJobWindowTests(); }

    void everyInputHasOneRuleAtEveryDoor_data()
    {
        QTest::addColumn<int>("input");
        QTest::addColumn<int>("door");
        QTest::addColumn<QString>("typed");  // "=": what the cell shows; at the stored door: the record's field
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("need");  // the reason a row that waits gives
        const auto row = [](int input, Door door, const char *value, const char *typed, Outcome o,
                            RunNeed need = RunNeed::OutOfRange) {
            static const char *doors[] = {"grid", "dialog", "stored"};
            QTest::addRow("%s, %s: %s", kInputs[input].name, doors[int(door)], value)
                << input << int(door) << QString::fromUtf8(typed) << int(o) << int(need);
        };
        using O = Outcome;
        // The casement's width: above 0, two decimals of a centimetre; 80 m is taken but its pane
        // no sheet holds is priced 0 by the sheet rule, so the row waits.
        for (const Door d : {Door::Grid, Door::Dialog}) {
            row(0, d, "0", "0", O::Refused);
            row(0, d, "negative", "-60", O::Refused);
            row(0, d, "past the largest sheet", "8000", O::Waits, RunNeed::GlassOffSheet);
            row(0, d, "smaller than the design's deductions", "0.05", O::Waits, RunNeed::GlassOffSheet);
            row(0, d, "the value there", "60", O::Unchanged);
            row(0, d, "finer", "60.005", O::Refused);
            row(0, d, "a comma that groups no thousands", "1,5", O::Refused);
        }
        row(0, Door::Stored, "0", "0", O::Waits);
        row(0, Door::Stored, "negative", "-600", O::Waits);
        row(0, Door::Stored, "the value there", "600", O::Unchanged);
        row(0, Door::Stored, "finer", "600.05", O::Waits);
        // The quantity: whole sets, 1 .. 32,767.
        for (const Door d : {Door::Grid, Door::Dialog}) {
            row(1, d, "0", "0", O::Refused);
            row(1, d, "negative", "-1", O::Refused);
            row(1, d, "past the largest count", "32768", O::Refused);
            row(1, d, "the value there", "1", O::Unchanged);
            row(1, d, "finer", "1.5", O::Refused);
            row(1, d, "a comma that groups no thousands", "1,5", O::Refused);
        }
        row(1, Door::Stored, "0", "0", O::Waits);
        row(1, Door::Stored, "negative", "-1", O::Waits);
        row(1, Door::Stored, "the value there", "1", O::Unchanged);
        // The price per set: money; the row's own price typed back is no typed price, and the
        // customer's discount stays.
        row(2, Door::Grid, "negative", "-5", O::Refused);
        row(2, Door::Grid, "past the largest amount", "1000000000", O::Refused);
        row(2, Door::Grid, "the value there", "=", O::Unchanged);
        row(2, Door::Grid, "finer", "100.005", O::Refused);
        row(2, Door::Stored, "negative", "-5", O::Waits);
        row(2, Door::Stored, "finer", "100.005", O::Waits);
        // The tempered pane's width: whole millimetres above 0, no larger than the largest sheet
        // (312 inches).
        for (const Door d : {Door::Grid, Door::Dialog}) {
            row(3, d, "0", "0", O::Refused);
            row(3, d, "negative", "-90", O::Refused);
            row(3, d, "past the largest sheet", "800", O::Refused);
            row(3, d, "the value there", "90", O::Unchanged);
            row(3, d, "finer", "90.05", O::Refused);
            row(3, d, "a comma that groups no thousands", "1,5", O::Refused);
        }
        row(3, Door::Stored, "0", "0", O::Waits);
        row(3, Door::Stored, "negative", "-900", O::Waits);
        row(3, Door::Stored, "past the largest sheet", "8000", O::Waits);
        row(3, Door::Stored, "the value there", "900", O::Unchanged);
        row(3, Door::Stored, "finer", "900.5", O::Waits);
    }
    void everyInputHasOneRuleAtEveryDoor()
    {
        QFETCH(int, input);
        QFETCH(int, door);
        QFETCH(QString, typed);
        QFETCH(int, outcome);
        QFETCH(int, need);
        const Input &in = kInputs[input];
        Db::execute(db->company(), QStringLiteral("delete from jobhist"));
        test::LoginAsAdmin(db->company());
        test::ScriptedPrompt prompt;
        test::Clerk clerk;
        frmMain w;
        w.resize(1366, 700);
        w.show();
        JobWorkspace &ws = w.workspace();
        pricedJob(w);
        QVERIFY2(!ws.pendingRun(JobOutput::Prices), qPrintable(RunNeededText(ws.pendingRun(JobOutput::Prices))));
        QCOMPARE(ws.figures(1).discount.has_value() && *ws.figures(1).discount > 0, true);  // the 11 % reaches it
        const QString before = ws.mfgPrice.text(in.row, in.col);
        const ItemFigures figures = ws.figures(in.row);
        const quint64 version = ws.inputVersion();
        prompt.shown.clear();

        switch (Door(door)) {
        case Door::Grid: {
            test::TypeIntoItemCell(w, in.row, in.col, typed == QLatin1String("=") ? before : typed);
            auto *txtInput = child<QLineEdit>(w, QStringLiteral("txtInput"));
            if (txtInput->isVisible())
                QTest::keyClick(txtInput, Qt::Key_Escape);  // the clerk gives up a refused value
            break;
        }
        case Door::Dialog:
            clerk.also = [&](QDialog &d) { return typeInDialog(d, typed, in.col == PriceCol::Qty ? 2 : 0); };
            ws.PopupRow = in.row;
            w.setPopupCaptions();
            QVERIFY(RunJobCommand(w, QStringLiteral("mnuPopCalcEdit")));
            break;
        case Door::Stored: {
            const QString profile = stored(QStringLiteral("jh_profile")).toString();
            Db::execute(db->company(), QStringLiteral("update jobhist set jh_profile=? where jh_no=?"),
                        {withStoredField(profile, in.row, in.storedField, typed), App::instance().job.JobNo});
            OpenJob(ws, db->company(), App::instance().job.JobNo, App::instance().login.LengthMultiplierX, QString());
            break;
        }
        }
        QStringList messages;
        for (const auto &s : prompt.shown)
            messages << s.text;

        switch (Outcome(outcome)) {
        case Outcome::Refused: {
            // Message 100, naming the box and the item's own range (never its column's wider one),
            // each time it is shown; the job as it was.
            QVERIFY(!messages.isEmpty());
            const QString range = KindExpects(ws.domainOf(in.row, in.col).spec);
            for (const QString &m : messages) {
                QVERIFY2(m.contains(errorText(err::InvalidValue).message), qPrintable(m));
                QVERIFY2(m.contains(range), qPrintable(m + QStringLiteral(" / ") + range));
            }
            QCOMPARE(ws.mfgPrice.text(in.row, in.col), before);
            QCOMPARE(ws.inputVersion(), version);
            QVERIFY(!ws.pendingRun(JobOutput::Prices));
            break;
        }
        case Outcome::Unchanged:
            QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
            QCOMPARE(ws.mfgPrice.text(in.row, in.col), before);
            QCOMPARE(ws.figures(in.row), figures);
            QVERIFY(!ws.typedPrice(in.row));
            if (Door(door) != Door::Stored)
                QCOMPARE(ws.inputVersion(), version);
            QVERIFY2(!ws.pendingRun(JobOutput::Prices), qPrintable(RunNeededText(ws.pendingRun(JobOutput::Prices))));
            break;
        case Outcome::Waits: {
            // However often the clerk prices, the row waits and says why; no print is made.
            run(w, QStringLiteral("cmdPrice"));
            QVERIFY(!ws.isPriced(in.row));
            const PendingRun p = ws.pendingRun(JobOutput::Prices);
            QCOMPARE(p.row, in.row);
            QCOMPARE(int(p.need), need);
            prompt.shown.clear();
            run(w, QStringLiteral("cmdPricePrint"));
            QVERIFY2(prompt.lastText().startsWith(errorText(103).message), qPrintable(prompt.lastText()));
            QVERIFY2(prompt.lastText().contains(RunNeedText(RunNeed(need))), qPrintable(prompt.lastText()));
            break;
        }
        }

        // What MariaDB holds after the save.
        prompt.shown.clear();
        ws.markChanged();
        run(w, QStringLiteral("mnuFileJob"));
        QVERIFY2(!ws.hasUnsavedChanges(), qPrintable(prompt.lastText()));
        QCOMPARE(stored(QStringLiteral("jh_waiting")).toInt(), Outcome(outcome) == Outcome::Waits ? 1 : 0);
        if (Outcome(outcome) != Outcome::Waits) {
            const std::vector<ItemRow> rows = StoredItemRows(DecodeSnapshot(stored(QStringLiteral("jh_profile")).toString()),
                                                             App::instance().login.LengthMultiplierX);
            const ItemRow &kept = rows.at(size_t(in.row - 1));
            QCOMPARE(formatMoney(kept.figures.amount.value_or(-1)), formatMoney(*figures.amount));
            QVERIFY(!kept.input.typedPrice);
            QCOMPARE(kept.input.width.value, in.row == 1 ? std::optional<double>(60) : std::optional<double>(90));
            QCOMPARE(kept.input.quantity.value, std::optional<double>(1));
        }
    }

    // The price per set the run gave a row of an 11 % customer, typed back over a price the clerk
    // typed before, is the run's again: the customer's discount and the amount come back with it,
    // a recalculation keeps them, and the save stores no typed price.
    void theRunsOwnPriceTypedBackIsTheRunsAgain()
    {
        Db::execute(db->company(), QStringLiteral("delete from jobhist"));
        test::LoginAsAdmin(db->company());
        test::ScriptedPrompt prompt;
        test::Clerk clerk;
        frmMain w;
        w.resize(1366, 700);
        w.show();
        JobWorkspace &ws = w.workspace();
        pricedJob(w);
        const QString own = ws.mfgPrice.text(1, PriceCol::Price);
        const ItemFigures byRun = ws.figures(1);
        QVERIFY(byRun.discount && *byRun.discount > 0);
        test::TypeIntoItemCell(w, 1, PriceCol::Price, QStringLiteral("2000"));
        QCOMPARE(ws.typedPrice(1), std::optional<double>(2000));
        QCOMPARE(ws.mfgPrice.text(1, PriceCol::Discount), QStringLiteral("0.00"));
        test::TypeIntoItemCell(w, 1, PriceCol::Price, own);
        for (const char *cmd : {"", "cmdPrice"}) {
            if (*cmd)
                run(w, QString::fromLatin1(cmd));  // every row recalculated
            QVERIFY(!ws.typedPrice(1));
            QCOMPARE(ws.mfgPrice.text(1, PriceCol::Price), own);
            QCOMPARE(ws.mfgPrice.text(1, PriceCol::Discount), formatMoney(*byRun.discount));
            QCOMPARE(ws.mfgPrice.text(1, PriceCol::Amount), formatMoney(*byRun.amount));
            QVERIFY(!ws.pendingRun(JobOutput::Prices));
        }
        run(w, QStringLiteral("mnuFileJob"));
        const std::vector<ItemRow> rows = StoredItemRows(DecodeSnapshot(stored(QStringLiteral("jh_profile")).toString()),
                                                         App::instance().login.LengthMultiplierX);
        QVERIFY(!rows.at(0).input.typedPrice);
        QCOMPARE(formatMoney(rows.at(0).figures.amount.value_or(-1)), formatMoney(*byRun.amount));
        QCOMPARE(formatMoney(stored(QStringLiteral("jh_jobamt")).toDouble()), formatMoney(ws.jobAmount()));
    }

    void everyDesignerBoxAsksItsDomain_data()
    {
        QTest::addColumn<int>("designer");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        const auto row = [](int designer, int box, const char *what, const char *typed, bool refused) {
            QTest::addRow("%s box %d, %s", kDesigners[designer].workType, box, what)
                << designer << box << QString::fromLatin1(typed) << refused;
        };
        // The processed pane's A and B, the tempered pane's width and height: above 0, tenths of
        // a centimetre, no larger than the largest sheet (312 inches, 792.4 cm).
        for (int designer : {0, 1})
            for (int box : {0, 1}) {
                row(designer, box, "0", "0", true);
                row(designer, box, "negative", "-120", true);
                row(designer, box, "past the largest sheet", "800", true);
                row(designer, box, "finer", "120.05", true);
                row(designer, box, "the value there", box == 0 ? (designer == 0 ? "120" : "100") : (designer == 0 ? "80" : "200"),
                    false);
            }
        // The ceiling's area, count and frame spacing: above 0, whole centimetres, within the field.
        for (int box : {0, 1, 3, 4, 5}) {
            row(2, box, "0", "0", true);
            row(2, box, "negative", "-1", true);
            row(2, box, "past the largest size", "1000000000", true);
            row(2, box, "finer", "2.5", true);
        }
    }
    void everyDesignerBoxAsksItsDomain()
    {
        QFETCH(int, designer);
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        const Designer &d = kDesigners[designer];
        Db::execute(db->company(), QStringLiteral("delete from jobhist"));
        test::LoginAsAdmin(db->company());
        test::ScriptedPrompt prompt;
        std::function<void(QDialog &)> act;
        test::Clerk clerk;
        clerk.also = [&](QDialog &dialog) {
            if (dialog.objectName() != QLatin1String(d.dialog) || !act)
                return false;
            dialog.show();
            act(dialog);
            click(dialog, QStringLiteral("OKButton"));
            if (dialog.isVisible())
                dialog.reject();  // refused: the clerk gives up
            return true;
        };
        frmMain w;
        w.resize(1366, 700);
        w.show();
        job::JobWorkspace &ws = w.workspace();
        act = makeItem;
        test::DoubleClickWorkType(w, QString::fromLatin1(d.workType));
        QCOMPARE(ws.itemCount(), 1);
        ws.CustomerId = QStringLiteral("C0001");
        for (const char *cmd : {"cmdPrice", "mnuFileJob"})
            test::RunCommand(w, QString::fromLatin1(cmd));
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QVERIFY2(!ws.pendingRun(job::JobOutput::Prices), qPrintable(job::RunNeededText(ws.pendingRun(job::JobOutput::Prices))));
        const QString code = ws.mfgPrice.text(1, PriceCol::ItemCode);
        const QString profile = stored(QStringLiteral("jh_profile")).toString();
        const quint64 version = ws.inputVersion();

        act = [&](QDialog &dialog) { typeBox(dialog, box, typed); };
        ws.PopupRow = 1;
        w.setPopupCaptions();
        QVERIFY(RunJobCommand(w, QStringLiteral("mnuPopCalcEdit")));
        QStringList messages;
        for (const auto &s : prompt.shown)
            messages << s.text;
        if (refused) {
            // Message 100 naming the box and the domain's range, every time it is shown.
            QVERIFY(!messages.isEmpty());
            const QString range = KindExpects(domainOf(designer, box, code));
            for (const QString &m : messages) {
                QVERIFY2(m.contains(errorText(err::InvalidValue).message), qPrintable(m));
                QVERIFY2(m.contains(range), qPrintable(m + QStringLiteral(" / ") + range));
            }
        } else {
            QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
        }
        // Nothing changed: the row is the one priced, and MariaDB holds the job as it was.
        QCOMPARE(ws.mfgPrice.text(1, PriceCol::ItemCode), code);
        QCOMPARE(ws.inputVersion(), version);
        QVERIFY2(!ws.pendingRun(job::JobOutput::Prices), qPrintable(job::RunNeededText(ws.pendingRun(job::JobOutput::Prices))));
        prompt.shown.clear();
        ws.markChanged();
        test::RunCommand(w, QStringLiteral("mnuFileJob"));
        QVERIFY2(!ws.hasUnsavedChanges(), qPrintable(prompt.lastText()));
        QCOMPARE(stored(QStringLiteral("jh_profile")).toString(), profile);
        QCOMPARE(stored(QStringLiteral("jh_waiting")).toInt(), 0);
    }
};

QTEST_MAIN(TestItemDomains)
#include "tst_itemdomains.moc"
