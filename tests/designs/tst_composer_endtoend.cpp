// The demo's two-panel sliding window (sl2s0101) composed again piece by piece in the design
// editor, as a clerk does it, saved under a new code with the same pricing defaults, and priced
// through the engine beside the hand-written demo design: at the same sizes and materials both
// items cost the same to the satang (worked out in tests/engine/tst_demodesigns.cpp: 9,018.94 for
// two sets of 160 x 110 cm).
#include <QtTest>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include "base/Database.h"
#include "base/GridModel.h"
#include "base/Maintainer.h"
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "designs/DesignGrid.h"
#include "designs/forms/frmJobProfile.h"
#include "engine/CatalogueCache.h"
#include "engine/Engine.h"
#include "engine/PieceRecord.h"
#include "engine/Pricing.h"
#include "support/Controls.h"
#include "support/DesignEditor.h"
#include "support/DemoItems.h"
#include "support/JobItems.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::child;
using qv::test::choose;
using qv::test::chooseText;

namespace {


// One piece as the clerk enters it: -1 leaves a combo as it stands.
struct Piece {
    int item;
    int angle, position, kind;  // cboSection(2), (3), (8)
    int distanceRef;            // cboItemCutGlass(0)
    QString cut0, extend, cut1, qty, desc;
};

}  // namespace

class TstComposerEndToEnd : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;
    QString groupCompany_;  // the second company of the clerk's group G1

    QComboBox *combo(frmJobProfile &w, const QString &name) { return child<QComboBox>(w, name); }
    QComboBox *section(frmJobProfile &w, int i) { return combo(w, QStringLiteral("cboSection_%1").arg(i)); }
    void type(frmJobProfile &w, const QString &box, const QString &text) { child<QLineEdit>(w, box)->setText(text); }

    void add(frmJobProfile &w, const Piece &p)
    {
        if (p.item >= 0) choose(section(w, 1), p.item);
        if (p.angle >= 0) choose(section(w, 2), p.angle);
        if (p.position >= 0) choose(section(w, 3), p.position);
        if (p.kind >= 0) choose(section(w, 8), p.kind);
        if (p.distanceRef >= 0) combo(w, QStringLiteral("cboItemCutGlass_0"))->setCurrentIndex(p.distanceRef);
        type(w, QStringLiteral("txtCut_0"), p.cut0);
        type(w, QStringLiteral("txtGlsExtend"), p.extend);
        type(w, QStringLiteral("txtCut_1"), p.cut1);
        type(w, QStringLiteral("txtCut_2"), p.qty);
        type(w, QStringLiteral("txtDesc"), p.desc);
        const int before = designs::DesignRowCount(w.grid());
        if (!w.addPiece()) qFatal("piece %s refused", qPrintable(p.desc));
        QCOMPARE(designs::DesignRowCount(w.grid()), before + 1);
    }

    QStringList priced(const QStringList &codes, bool millimetres = false, const QString &width = QStringLiteral("160"),
                       const QString &height = QStringLiteral("110"), const QString &qty = QStringLiteral("2"),
                       QString company = QString())
    {
        if (company.isEmpty()) company = db_->company();
        test::JobItems job;
        for (const QString &code : codes)
            job.add(QString(), QStringLiteral("item"), width, height, qty, code);
        engine::CatalogueCache catalogue(company);
        engine::JobMaterialLists materials;
        const engine::RunSettings rs = test::loginUnits(company, millimetres);
        engine::Engine e(rs, job.items, catalogue, materials);
        job.keepPriced(e);
        engine::InstallPricing(e, engine::PricingContext::load(company, QString(), engine::RunMode::Price, rs.AreaUnitFactor));
        const auto result = e.runItems(engine::RunMode::Price);
        QStringList rows;
        for (int r = 1; r <= result.calculated; ++r) {
            QStringList money;
            for (double engine::PricedRow::*figure : {&engine::PricedRow::cost, &engine::PricedRow::labour,
                                                      &engine::PricedRow::profit, &engine::PricedRow::price,
                                                      &engine::PricedRow::amount})
                money << job.money(r, figure);
            rows << money.join(QLatin1Char(' '));
        }
        return rows;
    }

    // A top light composed in the editor: one pane of clear glass the width of the item and half its
    // height ("/2" in the step box), no allowances, every pricing default 0, so the item's price is
    // its pane's. Saved by a designer measuring in millimetres when `millimetres`.
    QString composeTopLight(const QString &code, bool millimetres)
    {
        auto editor = test::newSlidingDesign(db_->company(), code);
        frmJobProfile &w = *editor;
        if (millimetres) {
            App::instance().login.LengthMultiplier = 10;
            App::instance().login.LengthUnitLabel = QStringLiteral("มม.");
        }
        type(w, QStringLiteral("txtName"), QStringLiteral("ช่องแสงบน ") + code);
        choose(section(w, 0), 2);
        combo(w, QStringLiteral("cboItemCutGlass_0"))->setCurrentIndex(0);
        combo(w, QStringLiteral("cboItemCutGlass_1"))->setCurrentIndex(0);
        add(w, {-1, -1, -1, -1, -1, "-0", "/1", "/2", "=1", "ช่องแสงบน"});
        for (const char *box : {"txtProcess", "txtInstall", "txtOther", "txtFee", "txtProfit"})
            type(w, QLatin1String(box), QStringLiteral("0"));
        if (!w.save()) qFatal("the top light was not saved");
        return w.designId();
    }
    QString storedGlassStep(const QString &designId)
    {
        const auto lines = engine::parseSource(
            Db::scalar(db_->company(), QStringLiteral("select ji_source from jobitem where ji_jobid=?"), {designId}).toString());
        for (const engine::PieceRecord &r : lines)
            if (r[engine::PieceField::MaterialCode] == QLatin1String("G"))
                return r[engine::PieceField::Logic2] + r[engine::PieceField::Logic2Value];
        return QString();
    }
    // The design opened in the editor by a designer of the unit given: the glass row's step as the
    // step column shows it.
    QString shownGlassStep(const QString &designId, bool millimetres)
    {
        test::SignInAsDesigner(db_->company(), QStringLiteral("clerk"), QStringLiteral("G1"));
        if (millimetres) App::instance().login.LengthMultiplier = 10;
        frmJobProfile edit;
        if (!edit.load({QStringLiteral("E"), QStringLiteral("sl2s01"), {}})) return QStringLiteral("not loaded");
        edit.openDesignAt(combo(edit, QStringLiteral("cboJobId"))->findText(designId));
        for (int r = 1; r < edit.grid().rows(); ++r)
            if (edit.grid().text(r, engine::DesignCol::MaterialCode) == QLatin1String("G"))
                return edit.grid().text(r, engine::DesignCol::Logic2) + edit.grid().text(r, engine::DesignCol::Logic2Value);
        return QString();
    }

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        db_ = std::make_unique<test::TestDb>(true);
        groupCompany_ = db_->addCompany(QStringLiteral("00012"), true);
        int n = 0;
        for (const QString &c : {db_->company(), groupCompany_})
            Db::executeAccount(QStringLiteral("insert into db2go (d2_no,d2_musra,d2_oem,d2_db) values (?,?,'G1',?)"),
                               {++n, n == 1 ? QStringLiteral("clerk") : QStringLiteral("desk12"), c});
        SetModalRunner([](QDialog *) { return int(QDialog::Rejected); });
    }
    void cleanupTestCase() { SetModalRunner({}); db_.reset(); }

    void composedSlidingWindowPricesAsTheDemo()
    {
        test::ScriptedPrompt prompt;
        auto editor = test::newSlidingDesign(db_->company(), QStringLiteral("SW-2C"));
        frmJobProfile &w = *editor;
        type(w, QStringLiteral("txtName"), QStringLiteral("หน้าต่างบานเลื่อน 2 บาน (ประกอบ)"));

        // Profiles: angle 0 "ตัด 90" / 1 "ตัด 45", position 0 vertical / 1 horizontal, kind 0 frame
        // / 1 sash, reference 0 the width "00A" / 1 the height "00B".
        chooseText(section(w, 6), QStringLiteral("หน้าต่างบานเลื่อน (Sliding)"));
        add(w, {0, 1, 1, 0, 0, "-0", "/1", "/1", "=1", "วงกบบน"});
        add(w, {1, 1, 1, 0, 0, "-0", "/1", "/1", "=1", "วงกบล่าง (รางเลื่อน)"});
        add(w, {2, 0, 0, 0, 1, "-0", "/1", "/1", "=2", "วงกบข้าง"});
        add(w, {3, 0, 0, 1, 1, "-4", "/1", "/1", "=4", "กรอบบานตั้ง"});
        add(w, {4, 0, 1, 1, 0, "-0", "/2", "+3", "=4", "กรอบบานนอน"});
        add(w, {5, 0, 0, 1, 1, "-4", "/1", "/1", "=2", "เกี่ยวกลาง"});

        // The pane: half the width less 10, the height less 12, two of them.
        choose(section(w, 0), 2);
        combo(w, QStringLiteral("cboItemCutGlass_0"))->setCurrentIndex(0);
        combo(w, QStringLiteral("cboItemCutGlass_1"))->setCurrentIndex(0);
        add(w, {-1, -1, -1, -1, -1, "-10", "/2", "-12", "=2", "กระจกบานเลื่อน"});

        // Lock, rubber along the width four times, screws.
        choose(section(w, 0), 1);
        chooseText(section(w, 6), QStringLiteral("อุปกรณ์บานเลื่อน"));
        add(w, {section(w, 1)->findText(QStringLiteral("0-LK-S1 กุญแจบานเลื่อน (ล็อคตะขอ)")), -1, -1, -1, -1, "-0", "/1",
                "/1", "=1", "กุญแจบานเลื่อน"});
        chooseText(section(w, 6), QStringLiteral("อุปกรณ์ทั่วไป"));
        add(w, {1, -1, -1, -1, 0, "-0", "/1", "/1", "=4", "ยางอัดกระจก"});
        add(w, {0, -1, -1, -1, -1, "-0", "/1", "/1", "=20", "สกรู"});
        QCOMPARE(designs::DesignRowCount(w.grid()), 10);

        // The demo design's pricing defaults.
        const QStringList defaults = {"250", "150", "3", "10", "25"};
        const QStringList boxes = {"txtProcess", "txtInstall", "txtOther", "txtFee", "txtProfit"};
        for (int i = 0; i < 5; ++i) type(w, boxes.at(i), defaults.at(i));
        QVERIFY(w.save());
        QCOMPARE(w.designId(), QStringLiteral("sl2s0102"));
        const QString source = Db::scalar(db_->company(), QStringLiteral("select ji_source from jobitem where ji_jobid='sl2s0102'")).toString();
        QCOMPARE(engine::parseSource(source).size(), size_t(10));

        // The composed design opens again in edit mode and saves unchanged as it was stored.
        frmJobProfile edit;
        QVERIFY(edit.load({QStringLiteral("E"), QStringLiteral("sl2s01"), {}}));
        edit.openDesignAt(combo(edit, QStringLiteral("cboJobId"))->findText(QStringLiteral("sl2s0102")));
        QCOMPARE(designs::DesignRowCount(edit.grid()), 10);
        QCOMPARE(edit.grid().text(7, engine::DesignCol::MaterialName), QStringLiteral("กว้างอ้างอิง ความกว้างแบบงาน(W)"));
        QVERIFY(edit.save());
        QCOMPARE(Db::scalar(db_->company(), QStringLiteral("select ji_source from jobitem where ji_jobid='sl2s0102'")).toString(), source);

        const QStringList rows = priced({test::demoDesignCode(QStringLiteral("sl2s0101")),
                                         test::demoDesignCode(QStringLiteral("sl2s0102"))});
        // Nothing but the two saves' messages was shown.
        for (const auto &m : prompt.shown) QCOMPARE(m.title, QStringLiteral("บันทึกข้อมูล"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0), QStringLiteral("2,678.10 704.00 1,127.37 4,509.47 9,018.94"));
        QCOMPARE(rows.at(1), rows.at(0));
    }

    // A design's step means the same in every company of the group, whatever unit its logins
    // measure in: the top light composed in a centimetre login and priced in a millimetre one, in
    // its own company and, published by the group's maintainer, in the group's other company, is
    // the same pane at the same price. Worked out by hand: 120 x 100 cm (1200 x 1000 mm), the pane 120 x 100 / 2 = 50 cm =
    // 47.24 x 19.69 in -> 47.2 x 19.6 -> sheet 48 x 24 = 8 sq ft x 45 = 360.00; every margin 0, so
    // the price is 360.00 a set and two sets 720.00.
    void topLightMeansTheSameInEveryUnit_data()
    {
        QTest::addColumn<bool>("composedInMm");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("published");
        QTest::newRow("composed in cm") << false << QStringLiteral("TL-CM") << false;
        QTest::newRow("composed in mm") << true << QStringLiteral("TL-MM") << false;
        QTest::newRow("composed in cm, published to the group") << false << QStringLiteral("TL-CMG") << true;
        QTest::newRow("composed in mm, published to the group") << true << QStringLiteral("TL-MMG") << true;
    }
    void topLightMeansTheSameInEveryUnit()
    {
        QFETCH(bool, composedInMm);
        QFETCH(QString, code);
        QFETCH(bool, published);
        test::ScriptedPrompt prompt;
        App::instance().settings.setValue(kMaintainerLoginKey, published ? QStringLiteral("clerk") : QString());
        const QString id = composeTopLight(code, composedInMm);
        App::instance().settings.setValue(kMaintainerLoginKey, QString());
        // The step is stored as typed, whatever the composer's unit.
        QCOMPARE(storedGlassStep(id), QStringLiteral("/2"));
        const QString item = test::demoDesignCode(id);
        const QString hand = QStringLiteral("360.00 0.00 0.00 360.00 720.00");
        QCOMPARE(priced({item}, false, QStringLiteral("120"), QStringLiteral("100")), QStringList{hand});
        QCOMPARE(priced({item}, true, QStringLiteral("1200"), QStringLiteral("1000")), QStringList{hand});
        if (published) {
            QCOMPARE(Db::scalar(groupCompany_, QStringLiteral("select count(*) from jobitem where ji_jobid=?"), {id}).toInt(), 1);
            QCOMPARE(priced({item}, true, QStringLiteral("1200"), QStringLiteral("1000"), QStringLiteral("2"), groupCompany_),
                     QStringList{hand});
            QCOMPARE(priced({item}, false, QStringLiteral("120"), QStringLiteral("100"), QStringLiteral("2"), groupCompany_),
                     QStringList{hand});
        }
        // Both units' editors show the step typed, and a save from either stores it unchanged.
        QCOMPARE(shownGlassStep(id, false), QStringLiteral("/2"));
        QCOMPARE(shownGlassStep(id, true), QStringLiteral("/2"));
    }

    // A design stored before the step was kept as typed holds a flat-glass step as a length in its
    // composer's unit (an mm designer's "/2" as 0.2): it reads as its own company's logins always
    // read it, and saved again it takes the form every unit reads alike.
    void topLightStoredBeforeReadsAsItDid()
    {
        test::ScriptedPrompt prompt;
        const QString id = composeTopLight(QStringLiteral("TL-OLD"), true);
        const QString source =
            Db::scalar(db_->company(), QStringLiteral("select ji_source from jobitem where ji_jobid=?"), {id}).toString();
        auto lines = engine::parseSource(source);
        for (engine::PieceRecord &r : lines)
            if (r[engine::PieceField::MaterialCode] == QLatin1String("G"))
                r[engine::PieceField::Logic2Value] = QStringLiteral("0.2");
        Db::execute(db_->company(), QStringLiteral("update jobitem set ji_source=?, ji_ruleform=0 where ji_jobid=?"),
                    {engine::buildSource(lines), id});
        const QString hand = QStringLiteral("360.00 0.00 0.00 360.00 720.00");
        QCOMPARE(priced({test::demoDesignCode(id)}, true, QStringLiteral("1200"), QStringLiteral("1000")), QStringList{hand});
        QCOMPARE(shownGlassStep(id, true), QStringLiteral("/2"));

        // Saved again by its millimetre designer, it is read alike in a centimetre login.
        test::SignInAsDesigner(db_->company(), QStringLiteral("clerk"), QStringLiteral("G1"));
        App::instance().login.LengthMultiplier = 10;
        frmJobProfile edit;
        QVERIFY(edit.load({QStringLiteral("E"), QStringLiteral("sl2s01"), {}}));
        edit.openDesignAt(combo(edit, QStringLiteral("cboJobId"))->findText(id));
        QVERIFY(edit.save());
        QCOMPARE(storedGlassStep(id), QStringLiteral("/2"));
        QCOMPARE(priced({test::demoDesignCode(id)}, false, QStringLiteral("120"), QStringLiteral("100")), QStringList{hand});
    }
};

QTEST_MAIN(TstComposerEndToEnd)
#include "tst_composer_endtoend.moc"
