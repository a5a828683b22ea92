// One quantity per material line from price to order: for every demo design, a ceiling, a
// cladding, processed and tempered glass, at quantity 1 and 2, in a centimetre and a millimetre
// login, what the price run charged each part and glass for (the line's amount over its unit
// price, times the row's quantity), what the parts and glass lists carry and what their purchase
// orders stage are one quantity, in the part's smallest unit.
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <map>
#include "base/Database.h"
#include "base/GridModel.h"
#include "base/ReportData.h"
#include "engine/CatalogueCache.h"
#include "engine/Engine.h"
#include "engine/ItemCode.h"
#include "engine/MaterialLists.h"
#include "engine/Pricing.h"
#include "engine/SupplyPrint.h"
#include "support/DemoItems.h"
#include "support/JobItems.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using namespace qv::engine;

namespace {

using Quantities = std::map<QString, double>;  // part description (or "glass") -> smallest units

// Centimetres whatever the login. The test multiplies both by the login's length multiplier before
// typing them into the row, so 160 becomes 1600 where the multiplier is 10 and the item is the
// same physical size in both units.
struct Case {
    QString code;
    double width = 0, height = 0;  // centimetres
};

// Packs two work sets so that the quantities have to be summed over sets. The first two numbers of
// a set are its size and the fourth is how often it is made: the ceiling is 400 x 500 once and 300
// x 350 twice. The case table gives the row the size of the last set, so a run that counted from
// the row's cells would come out with another quantity.
QString ceilingCode(bool composite)
{
    GypsumItemCode g;
    g.composite = composite;
    g.frameGroupNo = composite ? 8 : 7;
    g.frameProfileField = composite ? QStringLiteral("00014") : QStringLiteral("00012");
    g.boltPartId = composite ? QStringLiteral("xxxx") : QStringLiteral("7004");
    const QString board = composite ? QStringLiteral("7032") : QStringLiteral("7031");
    if (composite) {
        g.sets.push_back({board, QStringLiteral("X"), {300, 240, 20, 1, 60, 60, 0, 4, 2}});
        g.sets.push_back({board, QStringLiteral("X"), {200, 240, 20, 2, 60, 60, 0, 4, 2}});
    } else {
        g.sets.push_back({board, QStringLiteral("X"), {400, 500, 50, 1, 60, 40, 0, 0, 0}});
        g.sets.push_back({board, QStringLiteral("X"), {300, 350, 50, 2, 60, 40, 0, 0, 0}});
    }
    return g.pack();
}

// The pane's 120 x 80 stands in the code alone. Its row in the case table has width and height 0,
// so nothing can be computed from the cells.
QString processCode()
{
    GlassProcessItemCode c;
    c.glassTypeId = QStringLiteral("01");
    c.glassSpec = QStringLiteral("01");
    c.thickCode = QStringLiteral("05");
    c.sizes = {120, 80, 0, 0, 0, 0};
    c.processes = {{QStringLiteral("01"), QStringLiteral("AA")}, {QStringLiteral("02"), QStringLiteral("04")}};
    return c.pack();
}

// Takes the text up to the first space and drops the grouping commas, so "4,400.01 cm" gives
// 4400.01. Text that doesn't start with a number gives 0 without an error, which then shows up as
// a difference from the other side's quantity.
double leading(const QString &text)
{
    QString n = text.section(QLatin1Char(' '), 0, 0);
    n.remove(QLatin1Char(','));
    return n.toDouble();
}

// The lines whose quantities differ, "" when they agree. A list writes a quantity counted in
// packs with the decimals its amount needs (14.6667 lengths of 300 cm are 4,400.01 cm): a
// difference within the last of them is one quantity.
QString differences(const Quantities &a, const Quantities &b)
{
    QStringList out;
    // Holds the union of both key sets. A part found on one side alone keeps 0 on the other, so a
    // missing or surplus line is reported as well as a wrong quantity.
    std::map<QString, std::pair<double, double>> both;
    for (const auto &[k, v] : a)
        both[k].first = v;
    for (const auto &[k, v] : b)
        both[k].second = v;
    for (const auto &[k, v] : both)
        if (std::abs(v.first - v.second) > std::max(0.005, 1e-5 * std::abs(v.second)))
            out << QStringLiteral("%1: %2 against %3").arg(k).arg(v.first, 0, 'f', 4).arg(v.second, 0, 'f', 4);
    return out.join(QStringLiteral("; "));
}

}  // namespace

class TestOneQuantity : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;
    // The report database with the staged orders is set up in this directory, which is deleted
    // together with the test object.
    QTemporaryDir programDir_;

    // The part a listed or ordered line names (its description begins with the part's own) and
    // the line's quantity in the part's smallest unit: a quantity in packs times the pack.
    void addListed(Quantities &out, const CatalogueCache &cat, const std::map<QString, const CatRow *> &parts,
                   const QString &item, double qty, const QString &unit)
    {
        // The longest matching description wins. If one part's description is the beginning of
        // another's, both match the longer line, and taking the first match would book the
        // quantity on the wrong part.
        const CatRow *found = nullptr;
        QString key;
        for (const auto &[desc, row] : parts)
            if (item.startsWith(desc) && desc.size() > key.size()) {
                key = desc;
                found = row;
            }
        Q_UNUSED(cat);
        if (!found) {
            // A line that matches no charged part is kept under a marked key instead of being
            // dropped. The priced side has no such key, so a part that is listed without having
            // been charged makes the comparison fail.
            out[QStringLiteral("? ") + item] += qty;
            return;
        }
        const QString unct = found->textOr(QStringLiteral("pt_unct")), unsb = found->textOr(QStringLiteral("pt_unsb"));
        const double u = found->number(QStringLiteral("pt_uncl"));
        // Converts when the line is written in the pack unit, that unit differs from the smallest
        // one and the pack size is positive: 14.6667 packs of 300 become 4,400.01. In the other
        // cases the number is taken as already being in smallest units.
        out[key] += unit == unct && unct != unsb && u > 0 ? qty * u : qty;
    }

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        db_ = std::make_unique<test::TestDb>(true);
        QVERIFY(ReportData::ensure(programDir_.path()).isEmpty());
    }
    void cleanupTestCase() { db_.reset(); }

    void priceListAndOrderCountOneQuantity_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<bool>("millimetres");
        // Eight designs, each run at two quantities and in two units, give 32 rows. The window
        // designs are read line by line, while the ceiling, cladding and processed glass take the
        // other branches of the test below.
        const std::pair<const char *, Case> cases[] = {
            {"sliding window", {test::demoDesignCode("sl2s0101", "01", "01", "0"), 160, 110}},
            {"casement window", {test::demoDesignCode("opno0101", "01", "02", "0"), 60, 120}},
            {"casement window with its option", {test::demoDesignCode("opno0101", "01", "02", "21"), 60, 120}},
            {"fixed window", {test::demoDesignCode("fixf0101", "02", "01", "0"), 120, 100}},
            {"ceiling of two sets", {ceilingCode(false), 300, 350}},
            {"cladding of two sets", {ceilingCode(true), 200, 240}},
            {"processed glass", {processCode(), 0, 0}},
            {"tempered glass", {qv::test::demoTemperedCode(1000, 2000), 100, 200}},
        };
        for (const auto &[name, c] : cases)
            for (int qty : {1, 2})
                for (bool mm : {false, true})
                    QTest::newRow(QStringLiteral("%1, quantity %2, %3").arg(QLatin1String(name)).arg(qty).arg(mm ? "mm" : "cm").toUtf8().constData())
                        << c.code << c.width << c.height << qty << mm;
    }
    void priceListAndOrderCountOneQuantity()
    {
        QFETCH(QString, code);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(int, quantity);
        QFETCH(bool, millimetres);
        // Created before the engines run, so that a message they raise is captured here. Its last
        // text explains a failed run, and the final check requires that nothing was shown.
        test::ScriptedPrompt prompt;
        RunSettings rs = qv::test::loginUnits(db_->company(), millimetres);
        qv::test::JobItems job;
        const int lm = rs.LengthMultiplier;
        job.add(QString(), QStringLiteral("item"), QString::number(width * lm), QString::number(height * lm),
                QString::number(quantity), code);

        // The price run, and what it charged each material for.
        JobMaterialLists materials;
        // The parts map keeps row pointers obtained from this cache, and they are read again for
        // the lists and orders. The cache is therefore declared outside the engine's block and has
        // to outlive those reads.
        CatalogueCache cat(db_->company());
        cat.load();
        Quantities priced;
        std::map<QString, const CatRow *> parts;
        {
            Engine e(rs, job.items, cat, materials);
            // Pricing is installed before the run, because the line amounts and unit prices read
            // below come from the state that the run leaves behind.
            InstallPricing(e, PricingContext::load(db_->company(), QString(), RunMode::Price, rs.AreaUnitFactor));
            const Engine::RunResult r = e.runItems(RunMode::Price);
            QVERIFY2(r.failed == 0 && r.calculated == 1, qPrintable(prompt.lastText()));
            const WorkState &s = e.s;
            // Recovers a quantity from money: an amount of 300 at a unit price of 20 is 15 units
            // for one item, or 30 for a row of quantity 2. Lines with the same part description
            // add up. A failed QVERIFY in here leaves the lambda, not the whole test function.
            auto charge = [&](const CatRow *part, size_t i) {
                QVERIFY(part);
                const double p = s.LineUnitPrice[i].toDouble();
                // Without a price the quantity can't be recovered, and the division below would be
                // by zero. The part then stays out of both maps, so it is reported as unknown if a
                // list carries it under a description that no charged part matches.
                if (p == 0)
                    return;
                const QString desc = part->textOr(QStringLiteral("pt_desc"));
                parts[desc] = part;
                priced[desc] += s.LineAmount[i].toDouble() / p * quantity;
            };
            // The item kind decides where the run has left its quantities: in material slots and
            // set boards, in a single pane price, or in design lines.
            const ItemKind kind = itemKindOf(code);
            if (kind == ItemKind::Gypsum || kind == ItemKind::Composite) {
                const size_t slotCount = kind == ItemKind::Composite ? 7 : 11;
                // Slots count from 1, up to 7 for cladding and 11 for a ceiling, and the vector's
                // own size limits the loop as well. An empty id or "xxxx", which ceilingCode gives
                // the cladding as its bolt part, names no part and is passed over.
                for (size_t i = 1; i <= slotCount && i < s.WorkMaterialIds.size(); ++i)
                    if (!s.WorkMaterialIds[i].isEmpty() && s.WorkMaterialIds[i] != QLatin1String("xxxx"))
                        charge(cat.partByPartNo(s.WorkMaterialIds[i]), i);
                for (size_t k = 1; k < s.SetBoards.size(); ++k) {
                    // Each set takes ten consecutive fields counted from 1, so set 1 starts at
                    // field 1 and set 2 at field 11. The first four characters of that field are
                    // the board's part id.
                    const CatRow *board = cat.partByField(s.WorkSetFields[10 * k - 9].left(4));
                    QVERIFY(board);
                    const QString desc = board->textOr(QStringLiteral("pt_desc"));
                    parts[desc] = board;
                    // Boards are counted directly by the run, so this adds the count times the row
                    // quantity instead of dividing an amount by a price.
                    priced[desc] += double(s.SetBoards[k]) * quantity;
                }
            } else if (kind == ItemKind::GlassProcess) {
                // The pane is what the glass list orders.
                if (!s.GlassPiecePrice.empty() && s.GlassPiecePrice.size() > 1 && s.GlassPiecePrice[1].toDouble() != 0)
                    priced[QStringLiteral("glass")] += quantity;
            } else {
                // Numbers the glass lines separately, because piece prices are indexed by pane and
                // not by line. With the classes P, G, P, G the panes are 1 and 2 although the
                // lines are 2 and 4. The counter moves before the price is tested, so an unpriced
                // pane still uses up its number.
                int g = 0;
                for (size_t i = 1; i < s.LineClass.size(); ++i) {
                    const QString cls = s.LineClass[i];
                    if (cls == QLatin1String("P")) {
                        // A line with a use names its part by sub group and use, one without by
                        // its material number. Looking up the wrong way would charge the quantity
                        // to another part.
                        const QString use = s.LinePartUse[i];
                        charge(use.isEmpty() ? cat.partByNo(s.LineMaterialNo[i].toDouble())
                                             : cat.partByRubberAndUse(s.LineSubGroup[i], use),
                               i);
                    } else if (cls == QLatin1String("G")) {
                        ++g;
                        const double pane = s.GlassPiecePrice[size_t(g)].toDouble();
                        if (pane != 0)
                            priced[QStringLiteral("glass")] += s.LineAmount[i].toDouble() / pane * quantity;
                    }
                }
            }
        }

        // The material run: the parts and glass lists.
        JobMaterialLists runMaterials;
        // The material run gets its own cache and its own material lists, so its result can't lean
        // on what the price run left in them. The job items and settings are the shared input.
        CatalogueCache cat2(db_->company());
        Engine m(rs, job.items, cat2, runMaterials);
        const MaterialListsRecord lists = RunMaterialLists(m);
        QVERIFY2(lists.ok, qPrintable(prompt.lastText()));
        Quantities listed;
        for (const MaterialLine &line : lists.parts) {
            // Everything after the first space is the unit, so a unit name that itself contains
            // spaces stays whole for the comparison with the pack unit.
            const QString unit = line.quantity.section(QLatin1Char(' '), 1);
            addListed(listed, cat, parts, line.item, leading(line.quantity), unit);
        }
        // Panes have no pack conversion, and all glass is summed under one key, as on the priced
        // side.
        for (const MaterialLine &line : lists.glass)
            listed[QStringLiteral("glass")] += leading(line.quantity);

        // The purchase orders of both lists, as they are staged for the print.
        Quantities ordered;
        QSqlDatabase report = ReportData::connection(programDir_.path());
        // Reads back the whole supply table after staging. The two calls below use the same table
        // one after the other, so a part row surviving into the glass stage would be counted as
        // glass.
        auto staged = [&](SupplyTarget t, const std::vector<MaterialLine> &lines) {
            StageSupply(report, lines, t);
            QSqlQuery q(report);
            QVERIFY(q.exec(QStringLiteral("select item, quantity, unitname from supply order by num")));
            while (q.next()) {
                if (t == SupplyTarget::GPO)
                    ordered[QStringLiteral("glass")] += leading(q.value(1).toString());
                else
                    addListed(ordered, cat, parts, q.value(0).toString(), leading(q.value(1).toString()), q.value(2).toString());
            }
        };
        staged(SupplyTarget::PPO, lists.parts);
        staged(SupplyTarget::GPO, lists.glass);

        // Two empty maps would agree, so a run that charged and listed nothing has to be caught
        // here.
        QVERIFY(!priced.empty());
        // The comparison is a chain: the lists against the prices, then the orders against the
        // lists. The first check that fails tells which step changed the quantity, and its text
        // names the parts with both numbers.
        QCOMPARE(differences(listed, priced), QString());
        QCOMPARE(differences(ordered, listed), QString());
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
    }
};

QTEST_GUILESS_MAIN(TestOneQuantity)
#include "tst_onequantity.moc"
