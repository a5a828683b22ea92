// Every paper staged from a job's rows or a list's lines sends the server as many statements for
// 40 items as for 2, whether the 40 share one glass or mix four, as the server itself counts
// them: across a network each statement is a round trip. Each staged row names its own item's
// glass, and a glass renamed between two prints shows its new name on the second.
#include <QtTest>
#include <functional>
#include "base/Database.h"
#include "engine/ItemCode.h"
#include "engine/SupplyPrint.h"
#include "printing/GlassSheet.h"
#include "printing/JobDocuments.h"
#include "printing/JobFixture.h"
#include "printing/PrintFixture.h"
#include "printing/ProductionList.h"
#include "support/ScriptedPrompt.h"
#include "support/ServerCounts.h"

using namespace qv;
using namespace qv::printing;

namespace {

struct Glass {
    const char *type, *item, *name;  // glsprice key and gp_desc of the demo
};
const Glass kGlass[] = {{"01", "01", "กระจกใส 5 มม."},
                        {"01", "02", "กระจกใส 6 มม."},
                        {"02", "01", "กระจกสีชา 5 มม."},
                        {"02", "02", "กระจกสีชา 6 มม."}};

// A job of tempered-glass items (one design, every paper prints them): each its own size, of
// one glass or of the four in turn.
struct Job {
    GridModel price;
    JobRows rows;
    std::vector<engine::CutPiece> cut;
    QList<int> glassOf;  // index into kGlass of each item
};

void makeJob(Job &job, int items, bool mixed)
{
    QList<test::PriceRow> rows;
    for (int i = 0; i < items; ++i) {
        const int g = mixed ? i % 4 : 0;
        job.glassOf << g;
        engine::TemperedGlassCode t;
        t.designId = QStringLiteral("etctmp01");
        t.sizes = {900 + 10 * i, 2000, 0, 0};
        t.glassTypeId = QString::fromLatin1(kGlass[g].type);
        t.glassSpecId = QString::fromLatin1(kGlass[g].item);
        rows << test::PriceRow{t.pack(), QStringLiteral("ประตูกระจก %1").arg(i + 1), QString::number(90 + i), QStringLiteral("200"),
                               QStringLiteral("1"), QStringLiteral("1,000.00"), QStringLiteral("100.00"), QStringLiteral("1,500.00"),
                               QStringLiteral("0.00"), QStringLiteral("1,500.00"), QStringLiteral("50.00"), QStringLiteral("30.00"),
                               QStringLiteral("20.00")};
        engine::CutPiece p;
        p.no = i + 1;
        p.glass = true;
        p.code = QStringLiteral("G0101");
        p.design = QStringLiteral("etctmp01");
        p.item = QStringLiteral("กระจก");
        p.paneSize = QStringLiteral("%1.0x200.0 ซม.").arg(90 + i);
        p.angleValue = QStringLiteral("-");
        p.angled = true;
        p.cutOrder = 1;
        p.itemNo = i + 1;
        p.sheetSize = QStringLiteral("48x72");
        p.count = 1;
        job.cut.push_back(p);
    }
    test::fillPriceGrid(job.price, rows, QString::number(1500 * items));
    job.rows = test::rowsOf(job.price);
}

enum class Paper { QuotePlain, QuotePictures, Boq, JobCost, GlassSheet, ProduceJ, ProduceT, Labels, ProduceA, ProduceO,
                   GlassList, GlassOrder };

}  // namespace

Q_DECLARE_METATYPE(Paper)

class TestPaperReads : public QObject {
    Q_OBJECT
    test::TestDb *db_ = nullptr;
    QString company_;
    test::ScriptedPrompt prompt_;

    // Stages `paper` of `job` in `folder`; gives back each item's staged text that names its glass.
    QStringList stage(Paper paper, const test::ProgramFolder &folder, const Job &job) const
    {
        const JobHeader header = test::savedJob();
        auto column = [&](const QString &table, int col) {
            QStringList out;
            for (const QVariantList &r : test::stagedRows(folder.path(), table, QStringLiteral("num"))) out << r[col].toString();
            return out;
        };
        switch (paper) {
        case Paper::QuotePlain:
        case Paper::QuotePictures: {
            QuoteOptions o = LoadQuoteOptions(company_, header.customerCode, header.jobDocNo, header.jobName, QStringLiteral("-")).options;
            o.printTarget = paper == Paper::QuotePlain ? QStringLiteral("N") : QStringLiteral("I");
            StageQuotation(folder.path(), company_, header, job.rows, o);
            return column(QStringLiteral("price"), 1);
        }
        case Paper::Boq:
            StageBoq(folder.path(), company_, header, job.rows, {});
            return column(QStringLiteral("cost"), 1);
        case Paper::JobCost:
            StageJobCost(folder.path(), company_, header, job.rows, {});
            return column(QStringLiteral("cost"), 1);
        case Paper::GlassSheet: {
            GlassSheetInput in;
            in.programDir = folder.path();
            in.companyDb = company_;
            in.customerId = header.customerCode;
            in.lengthUnitLabel = header.lengthUnitLabel;
            QStringList out;
            RunGlassSheets(in, job.rows, job.cut, [&](const ReportRequest &) { out << column(QStringLiteral("job"), 1); });
            return out;
        }
        case Paper::ProduceJ:
        case Paper::ProduceT:
        case Paper::Labels:
        case Paper::ProduceA:
        case Paper::ProduceO: {
            ProductionInput in;
            in.programDir = folder.path();
            in.companyDb = company_;
            in.mode = ProductionMode(int(paper) - int(Paper::ProduceJ));
            in.lengthUnitLabel = header.lengthUnitLabel;
            StageProductionList(in, job.rows, job.cut);
            if (paper != Paper::Labels) return column(QStringLiteral("job"), 1);
            // A label of a pane prints its item's glass.
            QStringList out;
            for (const QVariantList &r : test::stagedRows(folder.path(), QStringLiteral("qrcode"), QStringLiteral("qr_no")))
                out << r[4].toString();
            return out;
        }
        case Paper::GlassList:
        case Paper::GlassOrder: {
            // The glass list and its order print the lines of the material run in hand.
            std::vector<engine::MaterialLine> lines;
            for (int g : job.glassOf) lines.push_back({QString::fromUtf8(kGlass[g].name), QStringLiteral("แผ่น"), QStringLiteral("0"),
                                                       QStringLiteral("1"), 100, 0, 100});
            engine::SupplyPrintInput in;
            in.target = paper == Paper::GlassList ? engine::SupplyTarget::G : engine::SupplyTarget::GPO;
            in.companyDb = company_;
            Staging staging(folder.path());
            engine::SupplyPreview preview;
            if (!engine::SupplyPrintReport(staging.db(), lines, in, preview)) return {};
            QStringList out;
            for (const QVariantList &r : test::stagedRows(folder.path(), QStringLiteral("supply"), QStringLiteral("num")))
                out << r[1].toString();
            return out;
        }
        }
        return {};
    }

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        db_ = new test::TestDb(true);
        company_ = db_->company();
        test::addJobTables(*db_);
    }
    void cleanupTestCase() { delete db_; }

    void papers_data()
    {
        QTest::addColumn<Paper>("paper");
        QTest::addColumn<bool>("mixed");
        const std::pair<const char *, Paper> papers[] = {
            {"quotation", Paper::QuotePlain},    {"quotation with pictures", Paper::QuotePictures},
            {"BOQ", Paper::Boq},                 {"job cost", Paper::JobCost},
            {"glass sheet", Paper::GlassSheet},  {"production by job", Paper::ProduceJ},
            {"production by type", Paper::ProduceT}, {"production labels", Paper::Labels},
            {"production to machine", Paper::ProduceA}, {"production to optimiser", Paper::ProduceO},
            {"glass list", Paper::GlassList},    {"glass purchase order", Paper::GlassOrder}};
        for (const auto &[name, paper] : papers) {
            QTest::addRow("%s, 40 of one glass", name) << paper << false;
            QTest::addRow("%s, 40 of four glasses", name) << paper << true;
        }
    }
    // The statements for 40 items are those for 2; every row names its glass, a renamed glass
    // its new name on the next print.
    void papers()
    {
        QFETCH(Paper, paper);
        QFETCH(bool, mixed);
        test::ProgramFolder folder;
        Job two, forty;
        makeJob(two, 2, false);
        makeJob(forty, 40, mixed);
        stage(paper, folder, two);  // the staging store made and the connection open before counting
        const test::Exchanges small = test::ReportExchangesOf(company_, [&] { stage(paper, folder, two); });
        QStringList texts;
        const test::Exchanges large = test::ReportExchangesOf(company_, [&] { texts = stage(paper, folder, forty); });
        QVERIFY2(large.server == small.server, qPrintable(QStringLiteral("2 items: %1\n40 items: %2").arg(small.text(), large.text())));
        QCOMPARE(large.sent, small.sent);

        auto namesRight = [&](const QStringList &staged, const QString &renamed) {
            QCOMPARE(staged.size(), forty.glassOf.size());
            for (int i = 0; i < staged.size(); ++i) {
                const int g = forty.glassOf[i];
                const QString name = g == 0 && !renamed.isEmpty() ? renamed : QString::fromUtf8(kGlass[g].name);
                QVERIFY2(staged[i].contains(name), qPrintable(QStringLiteral("row %1: %2").arg(i + 1).arg(staged[i])));
                for (const Glass &other : kGlass)
                    if (QString::fromUtf8(other.name) != name && !name.contains(QString::fromUtf8(other.name)))
                        QVERIFY2(!staged[i].contains(QString::fromUtf8(other.name)), qPrintable(staged[i]));
            }
        };
        namesRight(texts, QString());
        if (paper == Paper::GlassList || paper == Paper::GlassOrder) return;  // their lines are the run's, in hand

        // Renamed between two prints: the second print reads it again.
        const QString renamed = QStringLiteral("กระจกใสนิรภัย 5 มม.");
        Db::execute(company_, QStringLiteral("update glsprice set gp_desc=? where gp_id='01' and gp_msktype='01'"), {renamed});
        const QStringList again = stage(paper, folder, forty);
        Db::execute(company_, QStringLiteral("update glsprice set gp_desc=? where gp_id='01' and gp_msktype='01'"),
                    {QString::fromUtf8(kGlass[0].name)});
        namesRight(again, renamed);
    }
};

QTEST_MAIN(TestPaperReads)
#include "tst_paperreads.moc"
