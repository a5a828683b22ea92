// A design's pieces name their part by its record number. A part added in the parts window after
// the part a design names was deleted takes another number, so pricing the design says which line
// lost its part instead of pricing the new one in its place. The glass window adds items after a
// full list gave a free number again.
#include <QtTest>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "base/Database.h"
#include "base/Errors.h"
#include "base/GridModel.h"
#include "base/Maintainer.h"
#include "base/SharedState.h"
#include "catalogue/GlassTables.h"
#include "catalogue/PartTable.h"
#include "catalogue/forms/frmAddPart.h"
#include "catalogue/forms/frmGlassAdd.h"
#include "engine/CatalogueCache.h"
#include "engine/Engine.h"
#include "engine/Pricing.h"
#include "items/forms/frmPartGypsum.h"
#include "support/Controls.h"
#include "support/DemoItems.h"
#include "support/JobItems.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using namespace qv::catalogue;
using qv::test::child;
using qv::test::ScriptedPrompt;
using qv::test::TestDb;

class TestRecordNumbers : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db_;
    QString co_;

    // Adds one plain part in the parts window; returns its key.
    QString addPart(const QString &name)
    {
        ScriptedPrompt prompt;
        frmAddPart w;
        if (!w.load())
            return QString();
        w.show();
        auto *group = child<QComboBox>(w, QStringLiteral("cboProfile"));
        const int g = group->findText(QStringLiteral("อุปกรณ์ทั่วไป"));
        if (g < 0)
            return QString();
        group->setCurrentIndex(g);
        emit group->activated(g);
        child<QLineEdit>(w, QStringLiteral("txtPart_0"))->setText(name);
        child<QLineEdit>(w, QStringLiteral("txtPart_1"))->setText(QStringLiteral("1"));
        child<QLineEdit>(w, QStringLiteral("txtPart_2"))->setText(QStringLiteral("1"));
        const int before = w.mfgAddPart.rows();
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("cmdAdd")), Qt::LeftButton);
        if (w.mfgAddPart.rows() != before + 1)
            return QString();
        const QString key = w.mfgAddPart.text(before, 0);
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
        if (prompt.lastText() != QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"))
            qWarning() << prompt.lastTitle() << prompt.lastText();
        return key;
    }

    qint64 number(const QString &key)
    {
        return Db::scalar(co_, QStringLiteral("select pt_no from partprice where pt_field=?"), {key}).toLongLong();
    }

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<TestDb>(true);
        co_ = db_->company();
        Db::executeAccount(QStringLiteral("insert into db2go (d2_no,d2_musra,d2_oem,d2_db) values (?,?,?,?)"),
                           {1, QStringLiteral("Maint"), QStringLiteral("G1"), co_});
        App &app = App::instance();
        app.settings.setValue(kMaintainerLoginKey, QStringLiteral("Maint"));
        app.login.LoginName = QStringLiteral("Maint");
        app.login.OemGroup = QStringLiteral("G1");
        app.login.DataDbName = co_;
    }
    void cleanupTestCase() { db_.reset(); }

    // The walk's case: the newest part, chosen for the casement window's lock, deleted; the next
    // part added must not take its record number, and the casement is refused at that line.
    void aPartADesignNamesKeepsItsNumberAfterDeletion()
    {
        const QString first = addPart(QStringLiteral("กุญแจทดสอบ A"));
        QVERIFY(!first.isEmpty());
        const qint64 no = number(first);
        QVERIFY(no > 0);
        // The designer picks it for line 10 of CW-1 (the lock): the piece keeps its number and key.
        Db::execute(co_,
                    QStringLiteral("update jobitem set ji_source=replace(ji_source,'|10;opno0101;CW-1;13;0013;','|10;opno0101;CW-1;%1;%2;') "
                                   "where ji_jobid='opno0101'")
                        .arg(no)
                        .arg(first));
        QCOMPARE(Db::scalar(co_, QStringLiteral("select instr(ji_source,?) > 0 from jobitem where ji_jobid='opno0101'"),
                            {QStringLiteral("|10;opno0101;CW-1;%1;%2;").arg(no).arg(first)})
                     .toInt(),
                 1);
        Db::execute(co_, QStringLiteral("delete from partprice where pt_field=?"), {first});

        const QString second = addPart(QStringLiteral("TEST PART B"));
        QVERIFY(!second.isEmpty());
        QVERIFY(second != first);
        QVERIFY2(number(second) != no, qPrintable(QString::number(no)));
        Db::execute(co_, QStringLiteral("update partprice set pt00=999, pt01=999 where pt_field=?"), {second});

        // Pricing the casement: line 10 names no part now.
        ScriptedPrompt prompt;
        test::JobItems job;
        job.add(QString(), QStringLiteral("item"), QStringLiteral("60"), QStringLiteral("120"), QStringLiteral("1"),
                test::demoDesignCode("opno0101", "01", "02", "0"));
        engine::CatalogueCache catalogue(co_);
        engine::JobMaterialLists materials;
        engine::RunSettings rs;
        rs.DataDbName = co_;
        engine::Engine e(rs, job.items, catalogue, materials);
        engine::InstallPricing(e, engine::PricingContext::load(co_, QString(), engine::RunMode::Price, rs.AreaUnitFactor));
        const auto result = e.runItems(engine::RunMode::Price);
        QCOMPARE(result.calculated, 0);
        QVERIFY(!prompt.shown.isEmpty());
        QVERIFY2(prompt.shown.first().text.contains(QStringLiteral("สูตรบรรทัดที่ 10")), qPrintable(prompt.shown.first().text));
    }

    // A gypsum board added after the newest part was deleted while design opno0101 still names
    // it: the board takes neither its number nor its code, and once the board is deleted too the
    // next part takes neither the board's.
    void aGypsumBoardTakesNoNumberADesignNames()
    {
        const QString first = addPart(QStringLiteral("กุญแจทดสอบ C"));
        QVERIFY(!first.isEmpty());
        const qint64 no = number(first);
        Db::execute(co_,
                    QStringLiteral("update jobitem set ji_source=concat(ji_source,'|10;opno0101;CW-1;%1;%2;') "
                                   "where ji_jobid='opno0101'")
                        .arg(no)
                        .arg(first));
        Db::execute(co_, QStringLiteral("delete from partprice where pt_field=?"), {first});

        ScriptedPrompt prompt;
        items::frmPartGypsum w(co_, QStringLiteral("F"));
        QVERIFY(w.load());
        child<QLineEdit>(w, QStringLiteral("txtGypsum"))->setText(QStringLiteral("ยิปซั่มทดสอบ 9 มม."));
        child<QLineEdit>(w, QStringLiteral("txtSize_0"))->setText(QStringLiteral("120"));
        child<QLineEdit>(w, QStringLiteral("txtSize_1"))->setText(QStringLiteral("240"));
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("cmdAdd")), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
        QVERIFY(prompt.shown.isEmpty());
        const QString board =
            Db::scalar(co_, QStringLiteral("select pt_field from partprice where pt_desc=?"), {QStringLiteral("ยิปซั่มทดสอบ 9 มม.")})
                .toString();
        QVERIFY(!board.isEmpty());
        QVERIFY(board != first);
        const qint64 boardNo = number(board);
        QVERIFY2(boardNo != no, qPrintable(QString::number(no)));

        Db::execute(co_, QStringLiteral("delete from partprice where pt_field=?"), {board});
        const QString next = addPart(QStringLiteral("TEST PART D"));
        QVERIFY(!next.isEmpty());
        QVERIFY2(next != board, qPrintable(board));
        QVERIFY2(number(next) != boardNo, qPrintable(QString::number(boardNo)));
    }

    // Glass type 02 full but for items 50 and 60, in a company brought up to date before keys
    // were kept: the window gives 50, then 60 (the number after the last row is taken: it moves
    // on), then says the list is full.
    void glassItemsAfterAFullListGaveAFreeNumber()
    {
        Db::execute(co_, QStringLiteral("delete from glsprice where gp_id='02'"));
        Db::execute(co_, QStringLiteral("delete from glsstock where gs_id='02'"));
        Db::execute(co_, QStringLiteral("delete from keymark"));
        for (int i = 1; i <= 99; ++i)
            if (i != 50 && i != 60)
                Db::execute(co_, QStringLiteral("insert into glsprice (gp_no,gp_id,gp_msktype,gp_gt_code,gp_desc,gp_price,gp_weight) "
                                                "values (?,'02',?,'05',?,100,1)"),
                            {1000 + i, QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("กระจกเติม %1").arg(i)});
        auto add = [&] {
            frmGlassAdd item;
            item.setUp(QStringLiteral("2"), QStringLiteral("02"), QString(), QString(), QString());
            QVERIFY(item.load());
            item.show();
            child<QLineEdit>(item, QStringLiteral("txtGlassAdd_0"))->setText(QStringLiteral("กระจกใหม่"));
            child<QComboBox>(item, QStringLiteral("cboThick_0"))->setCurrentIndex(1);
            child<QLineEdit>(item, QStringLiteral("txtGlassAdd_1"))->setText(QStringLiteral("100"));
            child<QLineEdit>(item, QStringLiteral("txtGlassAdd_2"))->setText(QStringLiteral("1"));
            QTest::mouseClick(child<QPushButton>(item, QStringLiteral("OKButton")), Qt::LeftButton);
        };
        auto newest = [&] {
            return Db::scalar(co_, QStringLiteral("select gp_msktype from glsprice where gp_id='02' order by gp_no desc limit 1")).toString();
        };
        for (const char *expected : {"50", "60"}) {
            ScriptedPrompt prompt;
            add();
            QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
            QCOMPARE(newest(), QLatin1String(expected));
        }
        ScriptedPrompt prompt;
        add();
        QVERIFY2(prompt.lastText().endsWith(QStringLiteral("เต็มแล้ว: มีได้สูงสุด 99 รายการ")), qPrintable(prompt.lastText()));
        QCOMPARE(Db::scalar(co_, QStringLiteral("select count(*) from glsprice where gp_id='02'")).toInt(), 99);
    }
};

QTEST_MAIN(TestRecordNumbers)
#include "tst_record_numbers.moc"
