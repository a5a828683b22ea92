// The design editor and its description dialog as a clerk uses them, by control name: a new
// design copied from the sliding window and saved, a stored design opened and saved unchanged in
// a millimetre login, and the refusals (empty name, not a picture, no design open).
#include <QtTest>
#include <QBuffer>
#include <QCheckBox>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <utility>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/NamedMessage.h"
#include "base/RecordVersion.h"
#include "base/Login.h"
#include "base/SharedState.h"
#include "base/Maintainer.h"
#include "base/forms/GridView.h"
#include "designs/DesignStore.h"
#include "base/forms/ShowModal.h"
#include "designs/DesignGrid.h"
#include "designs/forms/frmComment.h"
#include "designs/forms/frmJobProfile.h"
#include "engine/PieceRecord.h"
#include "support/CompanyGroup.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::child;
using qv::test::CompanyGroup;
namespace C = qv::engine::DesignCol;

class TstFrmJobProfile : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;
    // The server of two groups and a company of its own that the publish rows share.
    std::unique_ptr<test::TestDb> groups_;
    // The server of the journal race: group A (companies 1, 12, 40), a clerk of company 12, and
    // group B (companies 12 and 50) that shares company 12.
    std::unique_ptr<test::TestDb> race_;
    // The server of the finished publish: group P1 (companies 1, 12, 40), pub1 its maintainer.
    std::unique_ptr<test::TestDb> published_;
    QStringList publishedCompanies_;
    QMap<QString, QString> raceCompanies_;  // "1", "12", "40", "50" -> database
    QMap<QString, QStringList> groupCompanies_;

    void login(int lengthMultiplier)
    {
        App &app = App::instance();
        app.login.LoginName = QStringLiteral("clerk");
        app.login.OemGroup = QStringLiteral("G1");
        app.login.DataDbName = db_->company();
        app.login.LengthMultiplier = qint16(lengthMultiplier);
        app.login.LengthUnitLabel = lengthMultiplier == 10 ? QStringLiteral("มม.") : QStringLiteral("ซม.");
    }
    QVariant value(const QString &sql) { return Db::scalar(db_->company(), sql); }

    // ---- several groups of companies on one server --------------------------------------------

    // Registers the logins of a server with two dealer groups and a company of its own: the
    // maintainer of group A (mntA, companies 1, 12, 40), of group B (mntB, companies 50, 60) and
    // the clerk of company 70 (solo, no group).
    QMap<QString, QStringList> groupsOnOneServer(test::TestDb &db)
    {
        QMap<QString, QStringList> companies;
        const QStringList made = db.addCompanies({QStringLiteral("00012"), QStringLiteral("00040"), QStringLiteral("00050"),
                                                  QStringLiteral("00060"), QStringLiteral("00070")}, true);
        companies[QStringLiteral("A")] = {db.company(), made[0], made[1]};
        companies[QStringLiteral("B")] = {made[2], made[3]};
        companies[QStringLiteral("P")] = {made[4]};
        int n = 0;
        for (const QString &who : companies.keys())
            for (const QString &c : companies[who]) {
                ++n;
                const bool first = c == companies[who].first();
                const QString name = who == QLatin1String("P") ? QStringLiteral("solo")
                                     : first                   ? QStringLiteral("mnt") + who
                                                               : QStringLiteral("desk%1").arg(n);
                Db::executeAccount(QStringLiteral("insert into db2go (d2_no,d2_musra,d2_oem,d2_db) values (?,?,?,?)"),
                                   {n, name, who == QLatin1String("P") ? QStringLiteral("0") : QStringLiteral("G") + who, c});
            }
        return companies;
    }
    // Signs in as the maintainer of group A or B ("A", "B"), or as the company of its own ("P"),
    // at its own workstation (whose MaintainerLogin names its group's maintainer).
    void signIn(const QString &who, const QString &ownDb)
    {
        App &app = App::instance();
        login(1);
        const bool own = who == QLatin1String("P");
        app.login.LoginName = own ? QStringLiteral("solo") : QStringLiteral("mnt") + who;
        app.login.OemGroup = own ? QStringLiteral("0") : QStringLiteral("G") + who;
        app.login.DataDbName = ownDb;
        app.settings.setValue(kMaintainerLoginKey, own ? QString() : app.login.LoginName);
    }
    static void typeInto(QLineEdit *box, const QString &text)
    {
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // A new design copied from the sliding window, with its code, name and five pricing defaults.
    static void composeNewDesign(frmJobProfile &w, const QString &code, const QString &name, const QStringList &pricing)
    {
        QVERIFY(w.load({QStringLiteral("A"), QStringLiteral("sl2s01"), {}}));
        child<QCheckBox>(w, QStringLiteral("chkNotify"))->setChecked(false);
        w.copyDesign(QStringLiteral("sl2s0101"));
        typeInto(child<QLineEdit>(w, QStringLiteral("txtCode")), code);
        child<QLineEdit>(w, QStringLiteral("txtName"))->setText(name);
        const char *boxes[] = {"txtProcess", "txtInstall", "txtOther", "txtFee", "txtProfit"};
        for (int i = 0; i < 5; ++i) typeInto(child<QLineEdit>(w, QLatin1String(boxes[i])), pricing[i]);
    }
    // A stored design opened by its name in edit mode.
    static void openByName(frmJobProfile &w, const QString &name)
    {
        QVERIFY(w.load({QStringLiteral("E"), QStringLiteral("sl2s01"), {}}));
        child<QCheckBox>(w, QStringLiteral("chkNotify"))->setChecked(false);
        auto *names = child<QComboBox>(w, QStringLiteral("cboJobName"));
        const int i = names->findText(name);
        QVERIFY(i >= 0);
        w.openDesignAt(i);
    }
    // A company of a fixture shared by a function's rows as it was made: the sliding window's
    // supplied design alone in its work type, whose next number is the second.
    static void startFromTheSuppliedDesigns(const QString &c)
    {
        Db::execute(c, QStringLiteral("delete from jobitem where ji_jobtype='sl2s01' and ji_jobid<>'sl2s0101'"));
        Db::execute(c, QStringLiteral("delete from maker where mk_cod like 'sl2s01%' and mk_cod<>'sl2s0101'"));
        Db::execute(c, QStringLiteral("update jobrunning set jr_running=1 where jr_type='sl2s01'"));
    }
    // Companies 1, 12 and 40 of the demo, shared by the rows of the publish tests: each starts
    // from the supplied designs, an empty journal and none of the groups' logins the tests add.
    test::TestDb &publishedGroup()
    {
        if (!published_) {
            published_ = std::make_unique<test::TestDb>(true);
            publishedCompanies_ = QStringList{published_->company()}
                                  + published_->addCompanies({QStringLiteral("00012"), QStringLiteral("00040")}, true);
        }
        Db::configure(published_->settings());
        App::instance().settings = published_->settings();
        for (const QString &c : std::as_const(publishedCompanies_)) startFromTheSuppliedDesigns(c);
        Db::executeAccount(QStringLiteral("delete from designpub"));
        Db::executeAccount(QStringLiteral("delete from db2go where d2_oem in ('P1','GF')"));
        return *published_;
    }
    // The server of two groups and a company of its own (groupsOnOneServer), shared by the rows
    // of the tests of groups: each starts from the supplied designs (the sliding window's as
    // the demo has it in every company) and an empty journal.
    test::TestDb &groupsServer()
    {
        if (!groups_) {
            groups_ = std::make_unique<test::TestDb>(true);
            groupCompanies_ = groupsOnOneServer(*groups_);
        }
        Db::configure(groups_->settings());
        App::instance().settings = groups_->settings();
        // The company of its own never saves the supplied design: it holds it as the demo has it.
        const QString pristine = groupCompanies_[QStringLiteral("P")].first();
        for (const QStringList &list : std::as_const(groupCompanies_))
            for (const QString &c : list) {
                startFromTheSuppliedDesigns(c);
                if (c == pristine) continue;
                Db::execute(c, QStringLiteral("delete from jobitem where ji_jobid='sl2s0101'"));
                Db::execute(c, QStringLiteral("insert into jobitem select * from `%1`.jobitem where ji_jobid='sl2s0101'").arg(pristine));
                Db::execute(c, QStringLiteral("delete from maker where mk_cod='sl2s0101'"));
                Db::execute(c, QStringLiteral("insert into maker select * from `%1`.maker where mk_cod='sl2s0101'").arg(pristine));
            }
        Db::executeAccount(QStringLiteral("delete from designpub"));
        return *groups_;
    }
    static void clickSave(frmJobProfile &w) { QTest::mouseClick(child<QPushButton>(w, QStringLiteral("cmdSave")), Qt::LeftButton); }
    static QString journal()
    {
        return Db::scalar(Db::accountDbName(),
                          QStringLiteral("select group_concat(concat_ws(':',dj_jobid,dj_db,dj_jobcode,dj_mk3+0e0,dj_mk7+0e0,dj_done) "
                                         "order by dj_jobid,dj_db) from designpub"))
            .toString();
    }
    // The pricing defaults of the design of this code in a company, "mk_3/mk_4/mk_5/mk_6/mk_7"
    // (several designs of the code: each, joined by "|").
    static QString pricingOf(const QString &db, const QString &code)
    {
        return Db::scalar(db, QStringLiteral("select group_concat(concat_ws('/',mk_3+0e0,mk_4+0e0,mk_5+0e0,mk_6+0e0,mk_7+0e0) separator '|') "
                                             "from maker where mk_jobcode=?"),
                          {code})
            .toString();
    }


private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        db_ = std::make_unique<test::TestDb>(true);
        SetModalRunner([](QDialog *) { return int(QDialog::Rejected); });
    }
    void cleanupTestCase()
    {
        SetModalRunner({});
        groups_.reset();
        race_.reset();
        published_.reset();
        db_.reset();
    }

    void addModeCopyAndSave()
    {
        login(1);
        test::ScriptedPrompt prompt;
        frmJobProfile w;
        QVERIFY(w.load({QStringLiteral("A"), QStringLiteral("sl2s01"), {}}));
        QCOMPARE(child<QLabel>(w, QStringLiteral("lblJobID"))->text(), QStringLiteral("sl2s0102"));
        QVERIFY(child<QComboBox>(w, QStringLiteral("cboJobName"))->isHidden());
        QCOMPARE(child<QLineEdit>(w, QStringLiteral("txtFee"))->text(), QStringLiteral("10.00"));
        QCOMPARE(child<QLineEdit>(w, QStringLiteral("txtProfit"))->text(), QStringLiteral("30.00"));
        w.copyDesign(QStringLiteral("sl2s0101"));
        QCOMPARE(designs::DesignRowCount(w.grid()), 10);
        // No name: 100, nothing written.
        QVERIFY(!w.save());
        QCOMPARE(prompt.lastTitle(), errorText(err::InvalidValue).title);
        QCOMPARE(value(QStringLiteral("select count(*) from jobitem where ji_jobid='sl2s0102'")).toInt(), 0);
        child<QLineEdit>(w, QStringLiteral("txtCode"))->setText(QStringLiteral("SW-2C"));
        child<QLineEdit>(w, QStringLiteral("txtName"))->setText(QStringLiteral("บานเลื่อนสำเนา"));
        child<QLineEdit>(w, QStringLiteral("txtProcess"))->setText(QStringLiteral("250.00"));
        QVERIFY(w.save());
        QCOMPARE(prompt.lastText(), errorText(err::Saved).message);
        QVERIFY(!w.addMode());
        QCOMPARE(value(QStringLiteral("select mk_3 from maker where mk_cod='sl2s0102'")).toDouble(), 250.0);
        QCOMPARE(value(QStringLiteral("select jr_running from jobrunning where jr_type='sl2s01'")).toInt(), 2);
        // The second save changes the stored design, it adds no other.
        QVERIFY(w.save());
        QCOMPARE(value(QStringLiteral("select count(*) from jobitem where ji_jobtype='sl2s01'")).toInt(), 2);
    }

    // A percent the box does not take, pressed to save as typed: the box's message, the window
    // stays, nothing is stored.
    void refusedPercentSavesNothing_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::newRow("profit with a comma") << 4 << QStringLiteral("1,5");
        QTest::newRow("running cost with a comma") << 0 << QStringLiteral("1,5");
        QTest::newRow("fee in letters") << 3 << QStringLiteral("abc");
    }
    void refusedPercentSavesNothing()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        login(1);
        test::ScriptedPrompt prompt;
        frmJobProfile w;
        QStringList pricing{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
        pricing[box] = typed;
        composeNewDesign(w, QStringLiteral("RP-1"), QStringLiteral("บานเลื่อนค่าผิด"), pricing);
        const int before = value(QStringLiteral("select count(*) from jobitem")).toInt();
        clickSave(w);
        QVERIFY(!prompt.shown.isEmpty());
        QVERIFY(prompt.lastTitle() != errorText(err::Saved).title || prompt.lastText() != errorText(err::Saved).message);
        QCOMPARE(value(QStringLiteral("select count(*) from jobitem")).toInt(), before);
        QVERIFY(w.addMode());
    }

    void editModeSavesUnchanged()
    {
        login(10);
        test::ScriptedPrompt prompt;
        const QString before = value(QStringLiteral("select ji_source from jobitem where ji_jobid='sl2s0101'")).toString();
        frmJobProfile w;
        QVERIFY(w.load({QStringLiteral("E"), QStringLiteral("sl2s01"), {}}));
        QVERIFY(!child<QLineEdit>(w, QStringLiteral("txtProcess"))->isEnabled());
        // No design open yet: 108.
        QVERIFY(!w.save());
        QCOMPARE(prompt.lastText(), errorText(108).message);
        auto *names = child<QComboBox>(w, QStringLiteral("cboJobName"));
        const int i = names->findText(QStringLiteral("หน้าต่างบานเลื่อน 2 บาน"));
        QVERIFY(i >= 0);
        w.openDesignAt(i);
        QCOMPARE(w.designId(), QStringLiteral("sl2s0101"));
        QCOMPARE(child<QLineEdit>(w, QStringLiteral("txtCode"))->text(), QStringLiteral("SW-2P"));
        QCOMPARE(designs::DesignRowCount(w.grid()), 10);
        QVERIFY(!w.grid().text(1, C::MaterialName).isEmpty());
        QVERIFY(w.save());
        QCOMPARE(value(QStringLiteral("select ji_source from jobitem where ji_jobid='sl2s0101'")).toString(), before);
    }

    void notAPicture()
    {
        login(1);
        test::ScriptedPrompt prompt;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("note.jpg"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        f.close();
        frmJobProfile w;
        QVERIFY(w.load({QStringLiteral("A"), QStringLiteral("sl2s01"), {}}));
        prompt.fileAnswers.enqueue(path);
        w.choosePicture();
        QCOMPARE(prompt.lastText(), errorText(481).message);
        QVERIFY(child<QLabel>(w, QStringLiteral("picReg"))->pixmap().isNull());
    }

    // Dragging row 5's number up to row 2 (the mouse path through the grid): the pressed row moves,
    // rows 2 to 4 shift down, an outline follows the pointer while dragging, the drop renumbers,
    // and the save stores the pieces in their new order.
    void dragMovesThePressedRow()
    {
        login(1);
        test::ScriptedPrompt prompt;
        frmJobProfile w;
        QVERIFY(w.load({QStringLiteral("A"), QStringLiteral("sl2s01"), {}}));
        w.resize(1200, 700);
        w.show();
        w.copyDesign(QStringLiteral("sl2s0101"));
        GridModel &g = w.grid();
        const int rows = designs::DesignRowCount(g);
        QVERIFY(rows >= 6);
        for (int r = 1; r <= rows; ++r) g.setText(r, C::PieceDesc, QStringLiteral("p%1").arg(r));
        auto *view = child<GridView>(w, QStringLiteral("mfgProduce"));
        QWidget *port = view->viewport();
        // Grid row r is the view's row r - 1 (the header row is the view's header).
        auto at = [&](int gridRow) {
            return QPoint(view->columnViewportPosition(0) + view->columnWidth(0) / 2,
                          view->rowViewportPosition(gridRow - 1) + view->rowHeight(gridRow - 1) / 2);
        };
        auto *outline = child<QLabel>(w, QStringLiteral("lblMove"));
        QTest::mousePress(port, Qt::LeftButton, {}, at(5));
        for (int r : {4, 3, 2}) {
            QMouseEvent move(QEvent::MouseMove, at(r), port->mapToGlobal(at(r)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(port, &move);
            QVERIFY(outline->isVisible());
            QVERIFY(outline->geometry().contains(QPoint(outline->geometry().center().x(), at(r).y())));
        }
        QTest::mouseRelease(port, Qt::LeftButton, {}, at(2));
        QVERIFY(!outline->isVisible());
        QStringList order;
        for (int r = 1; r <= rows; ++r) {
            order << g.text(r, C::PieceDesc);
            QCOMPARE(g.text(r, C::RowNo), QString::number(r));
            QCOMPARE(g.text(r, C::LineSeq), QString::number(r));
        }
        QStringList expected{QStringLiteral("p1"), QStringLiteral("p5"), QStringLiteral("p2"), QStringLiteral("p3"), QStringLiteral("p4")};
        for (int r = 6; r <= rows; ++r) expected << QStringLiteral("p%1").arg(r);
        QCOMPARE(order, expected);

        child<QLineEdit>(w, QStringLiteral("txtName"))->setText(QStringLiteral("ลากแถว"));
        QVERIFY(w.save());
        const designs::OpenedDesign stored = designs::OpenDesign(db_->company(), w.designId());
        QStringList storedOrder;
        for (const engine::PieceRecord &rec : stored.records) storedOrder << rec[engine::PieceField::PieceDesc];
        QCOMPARE(storedOrder, expected);
    }

    // Composing piece by piece (every material kind, a row taken into editing) leaves the
    // window's width as it opened.
    void composingKeepsTheWindowsWidth()
    {
        login(1);
        test::ScriptedPrompt prompt;
        frmJobProfile w;
        QVERIFY(w.load({QStringLiteral("A"), QStringLiteral("sl2s01"), {}}));
        w.show();
        QApplication::processEvents();
        const int width = w.width();
        QVERIFY(width <= 1366);
        w.copyDesign(QStringLiteral("sl2s0101"));
        auto *kinds = child<QComboBox>(w, QStringLiteral("cboSection_0"));
        for (int k : {3, 2, 1, 0}) {
            test::choose(kinds, k);
            QApplication::processEvents();
            QCOMPARE(w.width(), width);
        }
        w.editRow(10);
        QApplication::processEvents();
        QCOMPARE(w.width(), width);
        // The save's progress shows in the bottom row without widening it.
        child<QLineEdit>(w, QStringLiteral("txtName"))->setText(QStringLiteral("กว้างเท่าเดิม"));
        QVERIFY(w.save());
        QApplication::processEvents();
        QCOMPARE(w.width(), width);
    }

    // The wheel over the eight lists moves their entry by one and runs the choice; over a
    // disabled list it does nothing; over the design picture it prints the direction and the
    // picture stays.
    void wheelOverListsAndPicture()
    {
        login(1);
        test::ScriptedPrompt prompt;
        frmJobProfile w;
        QVERIFY(w.load({QStringLiteral("A"), QStringLiteral("sl2s01"), {}}));
        w.show();
        QApplication::processEvents();
        auto wheel = [](QWidget *target, int delta) {
            const QPointF local = QRectF(target->rect()).center();
            QWheelEvent e(local, QPointF(target->mapToGlobal(local.toPoint())), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &e);
        };
        auto *groups = child<QComboBox>(w, QStringLiteral("cboSection_6"));
        auto *items = child<QComboBox>(w, QStringLiteral("cboSection_1"));
        const int group = groups->currentIndex();
        const QString firstItem = items->itemText(0);
        wheel(groups, -120);  // down: the next group, its profiles listed
        QCOMPARE(groups->currentIndex(), group + 1);
        QCOMPARE(child<QComboBox>(w, QStringLiteral("cboSection_7"))->currentIndex(), group + 1);
        QVERIFY(items->itemText(0) != firstItem);
        wheel(groups, 120);  // up: back again
        QCOMPARE(groups->currentIndex(), group);
        QCOMPARE(items->itemText(0), firstItem);

        auto *height = child<QComboBox>(w, QStringLiteral("cboItemCutGlass_1"));
        QVERIFY(!height->isEnabled());
        const int heightEntry = height->currentIndex();
        wheel(height, -120);
        QCOMPARE(height->currentIndex(), heightEntry);

        auto *picture = child<QLabel>(w, QStringLiteral("picReg"));
        QPixmap shown(120, 80);
        shown.fill(Qt::darkGreen);
        picture->setPixmap(shown);
        const qint64 key = picture->pixmap().cacheKey();
        wheel(picture, -120);
        auto *text = picture->findChild<QLabel *>(QStringLiteral("wheelText"));
        QVERIFY(text);
        QCOMPARE(text->text(), QStringLiteral("MouseWheel Down"));
        wheel(picture, 120);
        QCOMPARE(text->text(), QStringLiteral("MouseWheel Up"));
        QCOMPARE(picture->pixmap().cacheKey(), key);
    }

    // The maintainer's save over three companies stops at the last one (Cancel), its pricing
    // defaults written to the first two. Whoever saves the design next finishes it under the id
    // it drew: the same window (still in add mode), a new editor window creating the design
    // again (same work type and code), or a new window opening it in edit mode. Every company
    // then holds it once, under that id, with the same defaults (mk_3 to mk_7): those typed for
    // the finishing save, or in edit mode those of the publish; the publish journal is empty.
    void publishingFinished_data()
    {
        QTest::addColumn<QString>("finisher");
        QTest::addColumn<double>("production");   // mk_3 every company ends with
        QTest::newRow("the same window, defaults changed") << QStringLiteral("same") << 300.0;
        QTest::newRow("a new window creating it again") << QStringLiteral("add") << 300.0;
        QTest::newRow("a new window in edit mode") << QStringLiteral("edit") << 250.0;
    }
    void publishingFinished()
    {
        QFETCH(QString, finisher);
        QFETCH(double, production);
        test::TestDb &db = publishedGroup();
        const QStringList companies = publishedCompanies_;
        const QString d12 = companies[1], d40 = companies[2];
        int n = 0;
        for (const QString &c : companies)
            Db::executeAccount(QStringLiteral("insert into db2go (d2_no,d2_musra,d2_oem,d2_db) values (?,?,?,?)"),
                               {++n, QStringLiteral("pub%1").arg(n), QStringLiteral("P1"), c});
        App &app = App::instance();
        app.settings.setValue(kMaintainerLoginKey, QStringLiteral("pub1"));
        login(1);
        app.login.LoginName = QStringLiteral("pub1");
        app.login.OemGroup = QStringLiteral("P1");
        app.login.DataDbName = db.company();
        test::ScriptedPrompt prompt;
        const auto designWindow = [](frmJobProfile &w) {
            QVERIFY(w.load({QStringLiteral("A"), QStringLiteral("sl2s01"), {}}));
            child<QCheckBox>(w, QStringLiteral("chkNotify"))->setChecked(false);
            w.copyDesign(QStringLiteral("sl2s0101"));
            QTest::keyClicks(child<QLineEdit>(w, QStringLiteral("txtCode")), QStringLiteral("PUB-4"));
            child<QLineEdit>(w, QStringLiteral("txtName"))->setText(QStringLiteral("เผยแพร่"));
        };
        const auto setProduction = [](frmJobProfile &w, const QString &text) {
            auto *box = child<QLineEdit>(w, QStringLiteral("txtProcess"));
            box->selectAll();
            QTest::keyClicks(box, text);
        };
        auto first = std::make_unique<frmJobProfile>();
        designWindow(*first);
        setProduction(*first, QStringLiteral("250"));
        db.runSql(d40, QStringLiteral("RENAME TABLE maker TO maker_away;"));
        prompt.answers.enqueue(false);  // Cancel at company 40
        QTest::mouseClick(child<QPushButton>(*first, QStringLiteral("cmdSave")), Qt::LeftButton);
        // The Retry/Cancel box of company 40, then the box that names what is missing.
        QVERIFY(prompt.shown.size() >= 2);
        QVERIFY(prompt.shown[prompt.shown.size() - 2].title.endsWith(QStringLiteral(" 40")));
        QVERIFY2(prompt.lastText().contains(QStringLiteral("บริษัท ") + CompanyGroup::named(d40, companies)), qPrintable(prompt.lastText()));
        QVERIFY(first->addMode());
        const QString id = child<QLabel>(*first, QStringLiteral("lblJobID"))->text();
        QCOMPARE(Db::scalar(d12, QStringLiteral("select ji_jobid from jobitem where ji_jobcode='PUB-4'")).toString(), id);
        db.runSql(d40, QStringLiteral("RENAME TABLE maker_away TO maker;"));

        std::unique_ptr<frmJobProfile> second;
        frmJobProfile *finishing = first.get();
        if (finisher != QLatin1String("same")) {
            // The first editor is gone (closed, or the program ended).
            first.reset();
            second = std::make_unique<frmJobProfile>();
            finishing = second.get();
            if (finisher == QLatin1String("add")) {
                designWindow(*second);
            } else {
                QVERIFY(second->load({QStringLiteral("E"), QStringLiteral("sl2s01"), {}}));
                child<QCheckBox>(*second, QStringLiteral("chkNotify"))->setChecked(false);
                auto *names = child<QComboBox>(*second, QStringLiteral("cboJobName"));
                const int i = names->findText(QStringLiteral("เผยแพร่"));
                QVERIFY(i >= 0);
                second->openDesignAt(i);
                QCOMPARE(second->designId(), id);
            }
        }
        if (finisher != QLatin1String("edit")) setProduction(*finishing, QStringLiteral("300"));
        QTest::mouseClick(child<QPushButton>(*finishing, QStringLiteral("cmdSave")), Qt::LeftButton);
        QCOMPARE(prompt.lastText(), errorText(err::Saved).message);
        QVERIFY(!finishing->addMode());
        QCOMPARE(finishing->designId(), id);
        QList<QVariantList> pricing;
        for (const QString &c : companies) {
            QCOMPARE(Db::scalar(c, QStringLiteral("select count(*) from jobitem where ji_jobcode='PUB-4'")).toInt(), 1);
            QCOMPARE(Db::scalar(c, QStringLiteral("select ji_jobid from jobitem where ji_jobcode='PUB-4'")).toString(), id);
            QCOMPARE(Db::scalar(c, QStringLiteral("select count(*) from maker where mk_jobcode='PUB-4'")).toInt(), 1);
            Recordset rs;
            OpenRecordset(c, rs, QStringLiteral("select mk_3,mk_4,mk_5,mk_6,mk_7 from maker where mk_cod=?"), {id});
            QVERIFY(!rs.eof());
            QVariantList row;
            for (int k = 3; k <= 7; ++k) row << rs.number(QStringLiteral("mk_%1").arg(k));
            pricing << row;
        }
        QCOMPARE(pricing[0][0].toDouble(), production);
        QCOMPARE(pricing[1], pricing[0]);
        QCOMPARE(pricing[2], pricing[0]);
        QCOMPARE(Db::scalar(Db::accountDbName(), QStringLiteral("select count(*) from designpub")).toInt(), 0);
        app.settings.setValue(kMaintainerLoginKey, QString());
    }

    // The journal race in the editor, two logins on one server. Group A's maintainer publishes a
    // new design over companies 1, 12 and 40; company 12 refuses, so the publish stops there. In
    // between, another desk saves a new design of the same work type in company 12: a plain
    // clerk of company 12, a second desk of the same maintainer, or the maintainer of group B,
    // which shares company 12. The stopped publish is then finished by its Retry, by a later save
    // in the same window, or by the design reopened in edit mode: every company of the group holds
    // it once under the number the journal held, which no other design is offered or given; the
    // designer is told, when the save stops, which companies lack it and that saving again
    // finishes it.
    void stoppedPublishRace_data()
    {
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("finish");
        for (const char *other : {"plain clerk", "second maintainer desk", "another group"})
            for (const char *finish : {"retry", "later save", "edit mode"})
                QTest::addRow("%s, %s", other, finish) << QString::fromLatin1(other) << QString::fromLatin1(finish);
    }
    void stoppedPublishRace()
    {
        QFETCH(QString, other);
        QFETCH(QString, finish);
        if (!race_) {
            race_ = std::make_unique<test::TestDb>(true);
            raceCompanies_[QStringLiteral("1")] = race_->company();
            const QStringList numbers{QStringLiteral("00012"), QStringLiteral("00040"), QStringLiteral("00050")};
            const QStringList made = race_->addCompanies(numbers, true);
            for (qsizetype i = 0; i < numbers.size(); ++i) raceCompanies_[QString::number(numbers[i].toInt())] = made[i];
            const struct { const char *login, *group, *company; } rows[] = {
                {"mntA", "GA", "1"}, {"deskA12", "GA", "12"}, {"deskA40", "GA", "40"}, {"clerk12", "GA", "12"},
                {"mntB", "GB", "50"}, {"deskB12", "GB", "12"}};
            int n = 200;
            for (const auto &r : rows)
                Db::executeAccount(QStringLiteral("insert into db2go (d2_no,d2_musra,d2_oem,d2_db) values (?,?,?,?)"),
                                   {++n, QString::fromLatin1(r.login), QString::fromLatin1(r.group),
                                    raceCompanies_[QString::fromLatin1(r.company)]});
        }
        test::TestDb &db = *race_;
        const QString c1 = raceCompanies_[QStringLiteral("1")], c12 = raceCompanies_[QStringLiteral("12")],
                      c40 = raceCompanies_[QStringLiteral("40")], c50 = raceCompanies_[QStringLiteral("50")];
        const QStringList group{c1, c12, c40};
        // A desk: its login, its company, and whether its workstation names it the maintainer.
        const auto sitAt = [](const QString &loginName, const QString &oem, const QString &company, bool maintainer) {
            App &app = App::instance();
            app.login.LoginName = loginName;
            app.login.OemGroup = oem;
            app.login.DataDbName = company;
            app.login.LengthMultiplier = 1;
            app.login.LengthUnitLabel = QStringLiteral("ซม.");
            app.login.RightsDenyList.clear();
            app.settings.setValue(kMaintainerLoginKey, maintainer ? loginName : QString());
        };
        const auto asDesigner = [&] { sitAt(QStringLiteral("mntA"), QStringLiteral("GA"), c1, true); };
        QStringList otherCompanies;
        const auto asOther = [&] {
            if (other == QLatin1String("plain clerk")) {
                sitAt(QStringLiteral("clerk12"), QStringLiteral("GA"), c12, false);
                otherCompanies = {c12};
            } else if (other == QLatin1String("second maintainer desk")) {
                asDesigner();
                otherCompanies = group;
            } else {
                sitAt(QStringLiteral("mntB"), QStringLiteral("GB"), c50, true);
                otherCompanies = {c12, c50};
            }
        };
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        const QString mineCode = QStringLiteral("R%1").arg(qHash(tag) % 100000), mineName = QStringLiteral("ของเรา ") + tag;
        const QString otherCode = mineCode + QStringLiteral("-O");
        const QStringList pricing{QStringLiteral("250"), QStringLiteral("150"), QStringLiteral("3"), QStringLiteral("10"), QStringLiteral("25")};

        // The prompt of the designer's desk: the other desk saves while the Retry box is up.
        class Desk : public test::ScriptedPrompt {
        public:
            std::function<void()> between;
            bool retryCancel(const QString &text, const QString &title) override
            {
                if (between) std::exchange(between, nullptr)();
                return test::ScriptedPrompt::retryCancel(text, title);
            }
        } prompt;
        QString otherShown, otherId;
        const auto otherSaves = [&] {
            db.runSql(c12, QStringLiteral("RENAME TABLE maker_away TO maker;"));
            asOther();
            frmJobProfile w;
            composeNewDesign(w, otherCode, QStringLiteral("โต๊ะอื่น ") + tag, pricing);
            otherShown = child<QLabel>(w, QStringLiteral("lblJobID"))->text();
            clickSave(w);
            QCOMPARE(prompt.lastText(), errorText(err::Saved).message);
            otherId = w.designId();
            asDesigner();
        };

        asDesigner();
        auto mine = std::make_unique<frmJobProfile>();
        composeNewDesign(*mine, mineCode, mineName, pricing);
        db.runSql(c12, QStringLiteral("RENAME TABLE maker TO maker_away;"));
        const bool retry = finish == QLatin1String("retry");
        if (retry) prompt.between = otherSaves;
        prompt.answers.enqueue(retry);
        clickSave(*mine);
        const QString held = child<QLabel>(*mine, QStringLiteral("lblJobID"))->text();
        if (retry) {
            QCOMPARE(prompt.lastText(), errorText(err::Saved).message);
        } else {
            QVERIFY(mine->addMode());
            // Told which companies lack the design and that saving again finishes it.
            QCOMPARE(prompt.lastText(), designs::StoppedPublishText(held, {c12, c40}));
            QVERIFY2(prompt.lastText().contains(QStringLiteral("บริษัท ") + CompanyGroup::named({c12, c40}, group)),
                     qPrintable(prompt.lastText()));
            otherSaves();
            if (finish == QLatin1String("later save")) {
                clickSave(*mine);
                QCOMPARE(mine->designId(), held);
            } else {
                mine.reset();
                frmJobProfile reopened;
                openByName(reopened, mineName);
                QCOMPARE(reopened.designId(), held);
                clickSave(reopened);
            }
            QCOMPARE(prompt.lastText(), errorText(err::Saved).message);
        }
        // The other desk was never offered the held number, nor given it.
        QVERIFY2(otherShown != held, qPrintable(otherShown));
        QCOMPARE(otherId, otherShown);
        const ErrorText taken = errorText(err::DuplicateKey);
        for (const auto &m : prompt.shown) QVERIFY2(!m.text.startsWith(taken.message), qPrintable(m.text));
        for (const QString &c : group) {
            QCOMPARE(Db::scalar(c, QStringLiteral("select group_concat(ji_jobid) from jobitem where ji_jobcode=?"), {mineCode}).toString(), held);
            QCOMPARE(pricingOf(c, mineCode), QStringLiteral("250/150/3/10/25"));
        }
        for (const QString &c : otherCompanies)
            QCOMPARE(Db::scalar(c, QStringLiteral("select group_concat(ji_jobid) from jobitem where ji_jobcode=?"), {otherCode}).toString(), otherId);
        QCOMPARE(journal(), QString());
        App::instance().settings.setValue(kMaintainerLoginKey, QString());
        // The first Retry box said what each answer does: Retry goes on into the companies not
        // reached, Cancel leaves the design in those reached and a later save in the window
        // finishes it.
        const auto box = std::find_if(prompt.shown.cbegin(), prompt.shown.cend(),
                                      [](const auto &m) { return m.kind == QLatin1String("retry"); });
        QVERIFY(box != prompt.shown.cend());
        for (const QString &said : {QStringLiteral("ลองใหม่: บันทึกแบบงาน %1 ต่อให้ครบที่บริษัท %2")
                                        .arg(held, CompanyGroup::named({c12, c40}, group)),
                                    QStringLiteral("ยกเลิก: แบบงาน %1 จะมีเฉพาะที่บริษัท %2 ที่บันทึกแล้ว")
                                        .arg(held, CompanyGroup::named(c1, group)),
                                    QStringLiteral("กดบันทึกอีกครั้งในหน้าต่างนี้")})
            QVERIFY2(box->text.contains(said), qPrintable(box->text));
    }

    // A work type whose last number a stopped publish holds in one company: the editor's save names
    // that company as full, and stores nothing.
    void fullWorkTypeNamesTheHoldingCompany()
    {
        test::TestDb &db = publishedGroup();
        const QString c12 = publishedCompanies_[1], c40 = publishedCompanies_[2];
        int n = 300;
        for (const QString &c : {db.company(), c12, c40})
            Db::executeAccount(QStringLiteral("insert into db2go (d2_no,d2_musra,d2_oem,d2_db) values (?,?,?,?)"),
                               {++n, QStringLiteral("full%1").arg(n), QStringLiteral("GF"), c});
        Db::executeAccount(QStringLiteral("insert into designpub (dj_jobid,dj_db,dj_list,dj_jobtype,dj_jobcode,dj_mk3,dj_mk4,dj_mk5,"
                                          "dj_mk6,dj_mk7,dj_done) values ('sl2s0199',?,'another list','sl2s01','HELD',0,0,0,0,0,0)"),
                           {c40});
        App &app = App::instance();
        login(1);
        app.login.DataDbName = db.company();
        app.login.LoginName = QStringLiteral("full301");
        app.login.OemGroup = QStringLiteral("GF");
        app.settings.setValue(kMaintainerLoginKey, app.login.LoginName);
        test::ScriptedPrompt prompt;
        frmJobProfile w;
        w.load({QStringLiteral("A"), QStringLiteral("sl2s01"), {}});
        QVERIFY2(prompt.lastText().contains(QStringLiteral("แบบงานของประเภท sl2s01 ในบริษัท %1 เต็มแล้ว")
                                                .arg(CompanyGroup::named(c40, {db.company(), c12, c40}))),
                 qPrintable(prompt.lastText()));
        for (const QString &c : {db.company(), c12, c40})
            QCOMPARE(Db::scalar(c, QStringLiteral("select count(*) from jobitem where ji_jobtype='sl2s01'")).toInt(), 1);
        app.settings.setValue(kMaintainerLoginKey, QString());
    }

    // Two groups and a company of its own on one server; new companies start with the same work
    // types and first numbers, so their designs have the same ids. One group's publish stops at
    // its last company (Cancel). A desk outside that group then saves a new design of the same
    // code, or its own design of the same id (an ordinary edit save). The outsider's save keeps
    // its own defaults and leaves the stopped publish as it was; the group then finishes its
    // publish with its own defaults in each of its companies.
    void publishBelongsToItsCompanies_data()
    {
        QTest::addColumn<QString>("stopper");
        QTest::addColumn<QString>("outsider");
        QTest::addColumn<QString>("how");
        const std::pair<const char *, const char *> pairs[] = {{"A", "P"}, {"A", "B"}, {"B", "A"}, {"B", "P"}};
        for (const auto &[stopper, outsider] : pairs)
            for (const char *how : {"add", "edit"})
                QTest::addRow("%s stopped, %s saves (%s)", stopper, outsider, how)
                    << QString::fromLatin1(stopper) << QString::fromLatin1(outsider) << QString::fromLatin1(how);
    }
    void publishBelongsToItsCompanies()
    {
        QFETCH(QString, stopper);
        QFETCH(QString, outsider);
        QFETCH(QString, how);
        test::TestDb &db = groupsServer();
        const QMap<QString, QStringList> &companies = groupCompanies_;
        const QStringList group = companies[stopper], others = companies[outsider];
        const QStringList groupPricing{QStringLiteral("250"), QStringLiteral("150"), QStringLiteral("3"), QStringLiteral("10"), QStringLiteral("25")};
        const QStringList ownPricing{QStringLiteral("111"), QStringLiteral("111"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")};
        const QString ownCode = how == QLatin1String("add") ? QStringLiteral("PUB-4") : QStringLiteral("OWN-1");
        test::ScriptedPrompt prompt;
        QString ownId;
        if (how == QLatin1String("edit")) {
            // The outsider's own design, stored before the group's publish.
            signIn(outsider, others.first());
            frmJobProfile w;
            composeNewDesign(w, ownCode, QStringLiteral("ของตัวเอง"), ownPricing);
            clickSave(w);
            QCOMPARE(prompt.lastText(), errorText(err::Saved).message);
            ownId = w.designId();
        }

        signIn(stopper, group.first());
        QString id;
        {
            frmJobProfile w;
            composeNewDesign(w, QStringLiteral("PUB-4"), QStringLiteral("เผยแพร่"), groupPricing);
            db.runSql(group.last(), QStringLiteral("RENAME TABLE maker TO maker_away;"));
            prompt.answers.enqueue(false);  // Cancel at the group's last company
            clickSave(w);
            db.runSql(group.last(), QStringLiteral("RENAME TABLE maker_away TO maker;"));
            const auto &box = prompt.shown[prompt.shown.size() - 2];  // the last one names what is missing
            QCOMPARE(box.kind, QStringLiteral("retry"));
            QVERIFY(box.title.endsWith(QLatin1Char(' ') + CompanyNumberText(group.last())));
            QVERIFY2(prompt.lastText().contains(QStringLiteral("บริษัท ") + CompanyGroup::named(group.last(), group)),
                     qPrintable(prompt.lastText()));
            QVERIFY(w.addMode());
            id = child<QLabel>(w, QStringLiteral("lblJobID"))->text();
        }
        if (!ownId.isEmpty()) QCOMPARE(id, ownId);  // the ids coincide
        const QString stopped = journal();
        QCOMPARE(stopped.count(QStringLiteral(":PUB-4:250:25:")), group.size());

        signIn(outsider, others.first());
        const int shownBefore = int(prompt.shown.size());
        {
            frmJobProfile w;
            if (how == QLatin1String("add")) {
                composeNewDesign(w, ownCode, QStringLiteral("ของตัวเอง"), ownPricing);
            } else {
                openByName(w, QStringLiteral("ของตัวเอง"));
                QCOMPARE(w.designId(), id);
            }
            clickSave(w);
            QVERIFY(!w.addMode());
        }
        QCOMPARE(prompt.shown.size(), shownBefore + 1);
        QCOMPARE(prompt.lastText(), errorText(err::Saved).message);
        QCOMPARE(journal(), stopped);
        for (const QString &c : others) {
            QCOMPARE(pricingOf(c, ownCode), QStringLiteral("111/111/1/1/1"));
            QCOMPARE(Db::scalar(c, QStringLiteral("select count(*) from jobitem where ji_jobcode=?"), {ownCode}).toInt(), 1);
        }
        for (const QString &c : group) {
            QCOMPARE(pricingOf(c, QStringLiteral("PUB-4")), c == group.last() ? QString() : QStringLiteral("250/150/3/10/25"));
            if (how == QLatin1String("edit")) QCOMPARE(pricingOf(c, ownCode), QString());
        }

        // The group finishes its publish: a new window opens the design and saves it.
        signIn(stopper, group.first());
        {
            frmJobProfile w;
            openByName(w, QStringLiteral("เผยแพร่"));
            QCOMPARE(w.designId(), id);
            clickSave(w);
        }
        QCOMPARE(prompt.lastText(), errorText(err::Saved).message);
        for (const QString &c : group) {
            QCOMPARE(pricingOf(c, QStringLiteral("PUB-4")), QStringLiteral("250/150/3/10/25"));
            QCOMPARE(Db::scalar(c, QStringLiteral("select ji_jobid from jobitem where ji_jobcode='PUB-4'")).toString(), id);
        }
        for (const QString &c : others) QCOMPARE(pricingOf(c, ownCode), QStringLiteral("111/111/1/1/1"));
        QCOMPARE(journal(), QString());
        App::instance().settings.setValue(kMaintainerLoginKey, QString());
    }

    // A company of the group that lacks a design (it joined the group later) is passed over by
    // the maintainer's edit save wherever it stands in the company order: the companies after it
    // are written, no Retry box stops the save, and the saved message names the company.
    void editSavePassesOverACompanyLackingTheDesign_data()
    {
        QTest::addColumn<int>("lacking");
        QTest::newRow("first company") << 0;
        QTest::newRow("middle company") << 1;
        QTest::newRow("last company") << 2;
    }
    void editSavePassesOverACompanyLackingTheDesign()
    {
        QFETCH(int, lacking);
        groupsServer();
        const QStringList group = groupCompanies_[QStringLiteral("A")];
        for (const char *sql : {"delete from jobitem where ji_jobid='sl2s0101'", "delete from maker where mk_cod='sl2s0101'"})
            Db::execute(group[lacking], QLatin1String(sql));
        // The maintainer works in a company that holds the design.
        signIn(QStringLiteral("A"), group[lacking == 0 ? 2 : 0]);
        test::ScriptedPrompt prompt;
        {
            frmJobProfile w;
            openByName(w, QStringLiteral("หน้าต่างบานเลื่อน 2 บาน"));
            typeInto(child<QLineEdit>(w, QStringLiteral("txtCode")), QStringLiteral("SW-2X"));
            clickSave(w);
        }
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(prompt.shown.first().kind, QStringLiteral("message"));
        QCOMPARE(prompt.lastTitle(), errorText(err::Saved).title);
        QVERIFY(prompt.lastText().startsWith(errorText(err::Saved).message));
        QVERIFY2(prompt.lastText().contains(QStringLiteral("บริษัท ") + CompanyGroup::named(group[lacking], group) + QLatin1Char(' ')),
                 qPrintable(prompt.lastText()));
        for (int i = 0; i < group.size(); ++i) {
            QCOMPARE(Db::scalar(group[i], QStringLiteral("select count(*) from jobitem where ji_jobid='sl2s0101' and ji_jobcode='SW-2X'")).toInt(),
                     i == lacking ? 0 : 1);
            QCOMPARE(Db::scalar(group[i], QStringLiteral("select count(*) from maker where mk_cod='sl2s0101' and mk_jobcode='SW-2X'")).toInt(),
                     i == lacking ? 0 : 1);
            QCOMPARE(Db::scalar(group[i], QStringLiteral("select count(*) from jobitem where ji_jobid='sl2s0101'")).toInt(),
                     i == lacking ? 0 : 1);
        }
        App::instance().settings.setValue(kMaintainerLoginKey, QString());
    }

    // A design deleted at another desk while the window holds it open: the save names it and
    // stores it nowhere, neither in the company it was read from nor in the group's others; then
    // asks (No preset) whether to keep the designer's work as a new design. Yes stores it once in
    // every company the save reaches, as a new design of the same work type under a new id, with
    // the typed code, the rows and the picture on screen, and shows it open; No stores nothing.
    void editSaveOfADesignDeletedMeanwhile_data()
    {
        QTest::addColumn<QString>("who");
        QTest::addColumn<bool>("keep");
        QTest::newRow("company without a group, kept as new") << "P" << true;
        QTest::newRow("company without a group, not kept") << "P" << false;
        QTest::newRow("maintainer of a group, kept as new") << "A" << true;
        QTest::newRow("maintainer of a group, not kept") << "A" << false;
    }
    void editSaveOfADesignDeletedMeanwhile()
    {
        QFETCH(QString, who);
        QFETCH(bool, keep);
        groupsServer();
        const QStringList companies = groupCompanies_[who];
        const QString own = companies.first();
        // The company of its own is the fixture's pristine copy: kept aside and put back.
        Db::execute(own, QStringLiteral("create table kept_ji as select * from jobitem where ji_jobid='sl2s0101'"));
        Db::execute(own, QStringLiteral("create table kept_mk as select * from maker where mk_cod='sl2s0101'"));
        const QByteArray picture("the design's picture");
        Db::execute(own, QStringLiteral("update jobitem set ji_image=? where ji_jobid='sl2s0101'"), {picture});
        const size_t rows = designs::OpenDesign(own, QStringLiteral("sl2s0101")).records.size();
        QVERIFY(rows > 0);
        const auto putBack = qScopeGuard([&] {
            for (const QString &c : companies)
                for (const char *sql : {"delete from jobitem where ji_jobcode='SW-2X'", "delete from maker where mk_jobcode='SW-2X'"})
                    Db::execute(c, QLatin1String(sql));
            for (const char *sql : {"delete from jobitem where ji_jobid='sl2s0101'", "delete from maker where mk_cod='sl2s0101'",
                                    "insert into jobitem select * from kept_ji", "insert into maker select * from kept_mk",
                                    "drop table kept_ji, kept_mk"})
                Db::execute(own, QLatin1String(sql));
            App::instance().settings.setValue(kMaintainerLoginKey, QString());
        });
        signIn(who, own);
        test::ScriptedPrompt prompt;
        prompt.answers.enqueue(keep);
        QString shownId;
        {
            frmJobProfile w;
            openByName(w, QStringLiteral("หน้าต่างบานเลื่อน 2 บาน"));
            typeInto(child<QLineEdit>(w, QStringLiteral("txtCode")), QStringLiteral("SW-2X"));
            for (const char *sql : {"delete from jobitem where ji_jobid='sl2s0101'", "delete from maker where mk_cod='sl2s0101'"})
                Db::execute(own, QLatin1String(sql));
            clickSave(w);
            shownId = child<QLabel>(w, QStringLiteral("lblJobID"))->text();
            QCOMPARE(child<QLineEdit>(w, QStringLiteral("txtCode"))->text(), QStringLiteral("SW-2X"));
        }
        const auto gone = std::find_if(prompt.shown.cbegin(), prompt.shown.cend(),
                                       [](const test::ScriptedPrompt::Shown &b) { return b.kind == QLatin1String("message"); });
        QVERIFY(gone != prompt.shown.cend());
        QCOMPARE(gone->text,
                 NamedErrorText(err::RecordNotFound,
                                QStringLiteral("แบบงาน SW-2P : หน้าต่างบานเลื่อน 2 บาน ถูกลบไปแล้ว ข้อมูลที่แก้ไขยังไม่ได้บันทึก"))
                     .message);
        QVERIFY2(std::next(gone) != prompt.shown.cend(), "no question followed the message");
        QCOMPARE(std::next(gone)->kind, QStringLiteral("question"));
        QCOMPARE(std::next(gone)->preset, Prompt::Answer::No);
        QCOMPARE(Db::scalar(own, QStringLiteral("select count(*) from jobitem where ji_jobid='sl2s0101'")).toInt(), 0);
        for (const QString &c : companies) {
            QCOMPARE(Db::scalar(c, QStringLiteral("select count(*) from jobitem where ji_jobcode='SW-2X'")).toInt(), keep ? 1 : 0);
            QCOMPARE(Db::scalar(c, QStringLiteral("select count(*) from maker where mk_jobcode='SW-2X'")).toInt(), keep ? 1 : 0);
            if (!keep) continue;
            QCOMPARE(Db::scalar(c, QStringLiteral("select concat(ji_jobid,'|',ji_name,'|',ji_image=?) from jobitem "
                                                  "where ji_jobcode='SW-2X'"),
                                {picture})
                         .toString(),
                     shownId + QStringLiteral("|หน้าต่างบานเลื่อน 2 บาน|1"));
            QCOMPARE(designs::OpenDesign(c, shownId).records.size(), rows);
        }
        if (keep) {
            QVERIFY(shownId != QLatin1String("sl2s0101"));
            QVERIFY(shownId.startsWith(QLatin1String("sl2s")));
            QCOMPARE(prompt.lastText(), errorText(err::Saved).message);
        }
    }

    // The detail picture is drawn at its natural size, centred in the 600 x 400 box: a small one
    // leaves white around it, a large one is cut equally on every side.
    void detailPictureAtNaturalSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("smaller than the box") << QSize(200, 100);
        QTest::newRow("larger than the box") << QSize(800, 600);
    }
    void detailPictureAtNaturalSize()
    {
        QFETCH(QSize, size);
        login(1);
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::blue);
        for (int x = 0; x < size.width(); ++x) img.setPixel(x, size.height() / 2, qRgb(255, 0, 0));  // a red middle line
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "PNG");
        Db::execute(db_->company(), QStringLiteral("update jobitem set ji_bigimg=? where ji_jobid='sl2s0101'"), {png});
        QImage shown;
        const auto previous = SetModalRunner([&](QDialog *d) {
            shown = child<QLabel>(*d, QStringLiteral("picDetail"))->pixmap().toImage();
            return int(QDialog::Rejected);
        });
        frmComment::showForDesign(nullptr, QStringLiteral("sl2s0101"));
        SetModalRunner(previous);
        Db::execute(db_->company(), QStringLiteral("update jobitem set ji_bigimg=NULL where ji_jobid='sl2s0101'"));
        QCOMPARE(shown.size(), QSize(600, 400));
        const int left = (600 - size.width()) / 2, top = (400 - size.height()) / 2;
        // The red line lies where the picture's middle row falls at its own size.
        QCOMPARE(QColor(shown.pixel(300, top + size.height() / 2)), QColor(Qt::red));
        QCOMPARE(QColor(shown.pixel(300, top + size.height() / 2 + 1)), QColor(Qt::blue));
        if (left > 0) QCOMPARE(QColor(shown.pixel(left - 1, 200)), QColor(Qt::white));
        else QCOMPARE(QColor(shown.pixel(0, 0)), QColor(Qt::blue));
    }

    // The item dialog's read-only view of a design's description.
    void commentForItemDialog()
    {
        login(1);
        Db::execute(db_->company(), QStringLiteral("update jobitem set ji_comment=? where ji_jobid='sl2s0101'"), {QStringLiteral("อ่านอย่างเดียว")});
        QString text;
        bool readOnly = false, okEnabled = true;
        const auto previous = SetModalRunner([&](QDialog *d) {
            text = child<QPlainTextEdit>(*d, QStringLiteral("txtComment"))->toPlainText();
            readOnly = child<QPlainTextEdit>(*d, QStringLiteral("txtComment"))->isReadOnly();
            okEnabled = child<QPushButton>(*d, QStringLiteral("OKButton"))->isEnabled();
            return int(QDialog::Rejected);
        });
        frmComment::showForDesign(nullptr, QStringLiteral("sl2s0101"));
        SetModalRunner(previous);
        QCOMPARE(text, QStringLiteral("อ่านอย่างเดียว"));
        QVERIFY(readOnly);
        QVERIFY(!okEnabled);
    }
};

QTEST_MAIN(TstFrmJobProfile)
#include "tst_frmJobProfile.moc"
