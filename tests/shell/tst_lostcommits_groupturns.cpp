// A part or a design saved over the companies of a group, a company's turn meeting a lost or paused
// commit (support/LostCommits.h); the maintainer's publish of a design from its editor stopped so
// and retried; a design option, design group or work type pressed again in its window after
// message 138; the maintainer's edits of the catalogue in its bulk windows, stopped so, saved again.
#include <QtTest>
#include "base/Maintainer.h"
#include "base/RecordVersion.h"
#include "base/SharedState.h"
#include "base/GroupPress.h"
#include "support/EntryWindows.h"
#include "catalogue/PartEntry.h"
#include "catalogue/SaveLedger.h"
#include "designs/DesignStore.h"
#include "designs/forms/frmJobProfile.h"
#include "catalogue/forms/frmAluLong.h"
#include "catalogue/forms/frmPartsUnit.h"
#include "support/CatalogueWindows.h"
#include "support/CompanyGroup.h"
#include "support/DesignCopies.h"
#include "support/DesignEditor.h"
#include "support/HeldPressWindows.h"
#include "support/LostCommits.h"
#include "support/PartWay.h"
#include "support/TableLocks.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::Fault;

class TestLostCommitsGroupTurns : public test::LostCommits {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        setUp(true, true);
    }

private:
    // The catalogue's bulk windows, as bulkEdit opens them.
    static constexpr const char *BulkWindows[] = {"bulk profile editor", "weight window", "bulk part editor"};
    QString third;  // the group's third company, made by the first test that needs it
    // A bulk window of the catalogue as the group's maintainer opens it, one cell typed over: a
    // profile's length (bulk profile editor), a weight (weight window) or a part's count (bulk part
    // editor), with the statement that reads that cell's column back.
    struct BulkEdit {
        std::unique_ptr<QWidget> window;
        QString typed, read;
        QString shown;           // the code the window shows the record by
        QString readVersion;     // the version of the record `read` reads
        QString savedElsewhere;  // another desk's save of the record: its version moved on
        // Another desk's save of the record that changes the cell's column, naming deskB, and the
        // figure `read` then gives.
        QString laterSave;
        double laterFigure = 0;
    };
    // The title of a bulk window's Retry/Cancel box for `company`'s failed turn: the bulk profile
    // editor puts the company's number first, the weight window and the bulk part editor after the
    // error's title, as the profile and part saves do.
    static QString failureTitle(const QString &window, const QString &company, const QString &title)
    {
        const QString number = CompanyNumberText(company);
        return window == QLatin1String("bulk profile editor") ? number + QLatin1Char(' ') + title : title + QLatin1Char(' ') + number;
    }
    BulkEdit bulkEdit(const QString &window, const QString &figure)
    {
        test::CompanyGroup::signIn(QStringLiteral("mnt"), co);
        App::instance().login.UserCode = QStringLiteral("mnt");
        BulkEdit out;
        out.typed = figure;
        GridView *view = nullptr;
        int row = -1, col = -1;
        if (window == QLatin1String("bulk profile editor")) {
            auto *editor = new catalogue::frmAluLong;
            out.window.reset(editor);
            editor->show();
            test::chooseText(test::child<QComboBox>(*editor, "cboGroup_0"), QStringLiteral("หน้าต่างบานเลื่อน (Sliding)"));
            view = test::child<GridView>(*editor, "mfgAluLong");
            row = test::RowOfKey(editor->grid(), 0, QStringLiteral("00001"));
            col = 6;
            out.read = QStringLiteral("select al_uncl+0 from aluinfo where al_field='00001'");
            out.readVersion = QStringLiteral("select al_version from aluinfo where al_field='00001'");
            out.savedElsewhere = QStringLiteral("update aluinfo set al_version=al_version+1 where al_field='00001'");
            out.laterSave = QStringLiteral("update aluinfo set al_uncl=777,al_savedby='deskB',al_savedat=now() where al_field='00001'");
            out.laterFigure = 777;
            out.shown = Db::scalar(co, QStringLiteral("select al_code from aluinfo where al_field='00001'")).toString();
        } else if (window == QLatin1String("weight window")) {
            test::CatalogueCell cell = test::OpenCatalogueCell(QStringLiteral("profile weight"));
            out.window = std::move(cell.window);
            view = cell.view;
            row = cell.row;
            col = cell.col;
            out.read = cell.read;
            out.readVersion = QStringLiteral("select al_version from aluinfo where al_field='00004'");
            out.typed = QStringLiteral("0.%1").arg(figure);
            out.savedElsewhere = QStringLiteral("update aluinfo set al_version=al_version+1 where al_field='00004'");
            out.laterSave = QStringLiteral("update aluinfo set wxx05=0.777,al_savedby='deskB',al_savedat=now() where al_field='00004'");
            out.laterFigure = 0.777;
            out.shown = Db::scalar(co, QStringLiteral("select al_code from aluinfo where al_field='00004'")).toString();
        } else {
            auto *editor = new catalogue::frmPartsUnit;
            out.window.reset(editor);
            if (!editor->load()) qFatal("the bulk part editor did not load");
            editor->show();
            view = test::child<GridView>(*editor, "mfgPartsUnit");
            row = test::RowOfKey(editor->mfgPartsUnit, 0, QStringLiteral("0001"));
            col = 4;
            out.read = QStringLiteral("select pt_uncl+0 from partprice where pt_field='0001'");
            out.readVersion = QStringLiteral("select pt_version from partprice where pt_field='0001'");
            out.savedElsewhere = QStringLiteral("update partprice set pt_version=pt_version+1 where pt_field='0001'");
            out.laterSave = QStringLiteral("update partprice set pt_uncl=777,pt_savedby='deskB',pt_savedat=now() where pt_field='0001'");
            out.laterFigure = 777;
            out.shown = Db::scalar(co, QStringLiteral("select pt_partno from partprice where pt_field='0001'")).toString();
        }
        if (row <= 0) qFatal("the edited row is not listed");
        test::TypeIntoCell(view, row, col, out.typed);
        return out;
    }
    QStringList groupOfThree()
    {
        if (third.isEmpty()) {
            third = db->addCompany(QStringLiteral("00004"), true);
            test::CompanyGroup::enrol(co, groupMate, third);
        }
        return {co, groupMate, third};
    }

private slots:

    // A part or a design saved over the companies of a group: a company's turn whose commit's
    // answer is lost is asked after by the press's token and counts as done; a server paused at the
    // turn's commit past the wait shows message 138 in the Retry/Cancel box, and the clerk who
    // cancels and saves again, once the server answers, gets the turn found stored, not written
    // twice. Each company ends with the record once; "cannot connect" is never shown.
    void groupSaveTurns_data()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("passOver");  // commits before the one the fault meets
        for (const char *store : {"part", "design"})
            for (const auto &[fault, name] : {std::pair{Fault::ReplyLost, "answer lost"},
                                              std::pair{Fault::LostOnTheWay, "commit lost on its way"},
                                              std::pair{Fault::PausedPastTheWait, "paused past the wait, saved again"}})
                QTest::addRow("%s, %s", store, name) << QString::fromLatin1(store) << int(fault) << (store[0] == 'd' ? 1 : 0);
        QTest::addRow("design, paused at the second company's commit, saved again") << QStringLiteral("design")
                                                                                   << int(Fault::PausedPastTheWait) << 2;
        // The publish journal's own commit, its answer or itself lost: learned by its token.
        QTest::addRow("design, the journal's answer lost") << QStringLiteral("design") << int(Fault::ReplyLost) << 0;
        QTest::addRow("design, the journal's commit lost on its way") << QStringLiteral("design") << int(Fault::LostOnTheWay) << 0;
    }
    void groupSaveTurns()
    {
        QFETCH(QString, store);
        QFETCH(int, fault);
        QFETCH(int, passOver);
        test::ScriptedPrompt prompt;  // Retry/Cancel answered Cancel
        const QStringList group{co, groupMate};
        // Known by name before the server pauses, as the targets of a window's save are.
        LearnCompanyNames(group);
        const QString name = QStringLiteral("รอคำตอบ %1 %2 %3").arg(store).arg(fault).arg(passOver);
        catalogue::ReplayOptions options;
        options.showSavedMessage = false;
        bool completed = false;
        QString counted;
        if (store == QLatin1String("part")) {
            catalogue::PartSave save;
            catalogue::PartRow row;
            row.group = 1;
            row.desc = name;
            row.mainUnit = row.subUnit = QStringLiteral("ตัว");
            row.unitCount = row.subCount = 1;
            save.rows.push_back(row);
            catalogue::AssignPartKeys(group, save.rows);
            GroupPress press;
            arm(Fault(fault));
            completed = catalogue::SaveParts(group, save, press, options) == catalogue::ReplayResult::Completed;
            if (Fault(fault) == Fault::PausedPastTheWait) {
                QVERIFY(!completed);
                resumeAfterThePause();
                disarm();
                completed = catalogue::SaveParts(group, save, press, options) == catalogue::ReplayResult::Completed;
            }
            counted = QStringLiteral("select count(*) from partprice where pt_desc=?");
        } else {
            GridModel grid;
            test::OpenDesignGrid(grid, co, QStringLiteral("sl2s0101"));
            designs::DesignSave save = test::NewDesignSave(QStringLiteral("sl2s01"), QStringLiteral("SW-L%1%2").arg(fault).arg(passOver), name);
            GroupPress press;  // the editor's
            save.press = &press;
            // The publish journal's own commit comes first.
            arm(Fault(fault), passOver);
            designs::SaveOutcome out = designs::SaveDesign(group, save, grid, options);
            if (Fault(fault) == Fault::PausedPastTheWait) {
                QVERIFY(!out.completed);
                resumeAfterThePause();
                disarm();
                out = designs::SaveDesign(group, save, grid, options);
            }
            completed = out.completed;
            counted = QStringLiteral("select count(*) from jobitem where ji_name=?");
        }
        disarm();
        QVERIFY(completed);
        for (const QString &company : group)
            QCOMPARE(Db::scalar(company, counted, {name}).toInt(), 1);
        bool toldUnknown = false;
        for (const test::ScriptedPrompt::Shown &s : prompt.shown) {
            QVERIFY2(!s.text.contains(errorText(err::ConnectionFailed).message), "told it could not connect");
            toldUnknown = toldUnknown || s.text.contains(errorText(err::StoreOutcomeUnknown).message);
        }
        QCOMPARE(toldUnknown, Fault(fault) == Fault::PausedPastTheWait);
        if (store == QLatin1String("design") && Fault(fault) == Fault::PausedPastTheWait) {
            // The new design's box says the paused company's turn is not known (it is stored once
            // the server goes on), never that the design is only where the publish was before it.
            const QString paused = test::CompanyGroup::named(group[passOver - 1], group);
            const auto box = std::find_if(prompt.shown.cbegin(), prompt.shown.cend(),
                                          [](const auto &m) { return m.kind == QLatin1String("retry"); });
            QVERIFY(box != prompt.shown.cend());
            QVERIFY2(box->text.contains(QStringLiteral("ไม่ทราบว่าบันทึกแล้วหรือไม่ที่บริษัท %1").arg(paused)), qPrintable(box->text));
            QVERIFY2(!box->text.contains(QStringLiteral("จะมีเฉพาะที่บริษัท")) && !box->text.contains(QStringLiteral("ที่บริษัทใด")),
                     qPrintable(box->text));
        }
    }

    // The maintainer's publish of a design the group's three companies share, saved in the design
    // editor, meets the server paused at a company's commit past the wait: at the first company's
    // commit, or after the first company. Message 138 comes in the Retry/Cancel box, and the
    // designer presses Retry once the server answers. The Retry claims the versions the publish's
    // own writes left (the turn left unknown asked after by its token), never those found now: no
    // 140 names the designer's own save, every company holds the design once as published, and the
    // window's next save goes over the group as well.
    void publishStoppedPartWayThenRetried_data()
    {
        QTest::addColumn<int>("passOver");  // the companies whose commits come before the pause
        QTest::newRow("paused at the first company's commit") << 0;
        QTest::newRow("paused after the first company") << 1;
    }
    void publishStoppedPartWayThenRetried()
    {
        QFETCH(int, passOver);
        const QStringList group = groupOfThree();
        const QString id = designs::DesignId(QStringLiteral("sl2s01"), 60 + passOver);
        const QString name = QStringLiteral("บานกลุ่ม %1").arg(passOver);
        for (const QString &company : group) test::StoreDesignCopy(company, id, QStringLiteral("GRP-%1").arg(passOver), name);
        const auto version = [&](const QString &company) { return ReadRecordVersion(company, QStringLiteral("jobitem"), id); };
        std::map<QString, qint64> before;
        for (const QString &company : group) before[company] = version(company);
        test::CompanyGroup::signIn(QStringLiteral("mnt"), co);
        test::RetryStepPrompt prompt;
        prompt.answers << true;  // Retry, once the server answers
        prompt.atRetry = [this] {
            resumeAfterThePause();
            disarm();
        };
        frmJobProfile w;
        QVERIFY(test::openDesignNamed(w, name));
        const auto publish = [&](const QString &code) {
            test::typeInto(test::child<QLineEdit>(w, QStringLiteral("txtCode")), code);
            test::clickSave(w);
            for (const QString &company : group)
                QCOMPARE(Db::scalar(company, QStringLiteral("select group_concat(ji_jobcode) from jobitem where ji_jobid=?"), {id}).toString(),
                         code);
        };
        arm(Fault::PausedPastTheWait, passOver);
        publish(QStringLiteral("PUB-%1").arg(passOver));
        disarm();
        QCOMPARE(prompt.retries, 1);
        for (const QString &company : group)
            QVERIFY(version(company) > before[company]);
        publish(QStringLiteral("PUB2-%1").arg(passOver));
        bool toldUnknown = false;
        for (const test::ScriptedPrompt::Shown &s : prompt.shown) {
            QVERIFY2(!s.text.contains(errorText(err::RecordChangedElsewhere).message), qPrintable(s.text));
            toldUnknown = toldUnknown || s.text.contains(errorText(err::StoreOutcomeUnknown).message);
        }
        QVERIFY(toldUnknown);
    }

    // The maintainer's edit of a design the group's three companies share meets the server paused
    // at a company's commit past the wait, the first company's or the second's: message 138, the
    // designer cancels. He is told where the edit stands (the paused company not known, those after
    // it without it), the editor's close box is refused while the server cannot say, and once it
    // answers, the close asks to finish the edit where it is missing; No tells where it stands.
    void designEditStoppedPartWay_data()
    {
        QTest::addColumn<int>("passOver");  // the companies whose commits come before the pause
        QTest::newRow("paused at the first company's commit") << 0;
        QTest::newRow("paused at the second company's commit") << 1;
    }
    void designEditStoppedPartWay()
    {
        QFETCH(int, passOver);
        const QStringList group = groupOfThree();
        const QString id = designs::DesignId(QStringLiteral("sl2s01"), 70 + passOver);
        const QString name = QStringLiteral("บานแก้ไข %1").arg(passOver);
        const QString before = QStringLiteral("EDT-%1").arg(passOver), code = QStringLiteral("EDN-%1").arg(passOver);
        for (const QString &company : group) test::StoreDesignCopy(company, id, before, name);
        test::CompanyGroup::signIn(QStringLiteral("mnt"), co);
        test::ScriptedPrompt prompt;  // 138: Cancel; finish the edit in the others now? No
        frmJobProfile w;
        QVERIFY(test::openDesignNamed(w, name));
        w.show();
        test::typeInto(test::child<QLineEdit>(w, QStringLiteral("txtCode")), code);
        arm(Fault::PausedPastTheWait, passOver);
        test::clickSave(w);
        QVERIFY2(told(prompt, errorText(err::StoreOutcomeUnknown).message), qPrintable(prompt.lastText()));
        const QString told148 = passOver == 0
                                    ? QStringLiteral("การแก้ไข %1 ").arg(code) + NotKnownInText({group[0]})
                                          + QStringLiteral(" ยังไม่ได้บันทึกในบริษัท ") + test::CompaniesNamed({group[1], group[2]})
                                    : test::StandsText(err::EditStandsPartWay, {group[0]}, {group[2]}, code) + QLatin1Char('\n')
                                          + NotKnownInText({group[1]});
        QVERIFY2(told(prompt, told148), qPrintable(prompt.lastText()));
        qsizetype from = prompt.shown.size();
        w.close();  // the server still cannot say
        QVERIFY(w.isVisible());
        QVERIFY2(prompt.told(errorText(err::StoreOutcomeUnknown).message, from), qPrintable(prompt.lastText()));
        resumeAfterThePause();
        disarm();
        const QStringList holding = group.mid(0, passOver + 1), missing = group.mid(passOver + 1);
        const auto codeIn = [&](const QString &company) {
            return Db::scalar(company, QStringLiteral("select ji_jobcode from jobitem where ji_jobid=?"), {id}).toString();
        };
        for (const QString &company : group) QCOMPARE(codeIn(company), holding.contains(company) ? code : before);
        from = prompt.shown.size();
        w.close();
        QVERIFY(!w.isVisible());
        QVERIFY2(prompt.told(test::StandsText(err::EditStoredPartWay, holding, missing, code), from), qPrintable(prompt.lastText()));
        QVERIFY2(prompt.lastText().startsWith(test::StandsText(err::EditLeftPartWay, holding, missing, code)),
                 qPrintable(prompt.lastText()));
        for (const QString &company : group) QCOMPARE(codeIn(company), holding.contains(company) ? code : before);
    }

    // The maintainer's edit of a profile's length (bulk profile editor), a profile's weight (weight
    // window) or a part's count (bulk part editor), saved over the group of three, meets the server
    // paused past the wait at the first or the second company's commit: message 138 in the
    // Retry/Cancel box, titled by the company's number as each bulk window titles it; its progress
    // shown under the grid moves nothing of the window. The clerk cancels and, once the server
    // answers, saves again in the same window. The turn left unanswered is the save's own: no 140
    // names the maintainer's own save, and every company holds the edit.
    void groupEditSavedAgainAfterUnknownOutcome_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("passOver");
        for (const char *window : BulkWindows)
            for (const int passOver : {0, 1})
                QTest::addRow("%s, paused at the %s company's commit", window, passOver ? "second" : "first")
                    << QString::fromLatin1(window) << passOver;
    }
    void groupEditSavedAgainAfterUnknownOutcome()
    {
        QFETCH(QString, window);
        QFETCH(int, passOver);
        const QStringList group = groupOfThree();
        test::ScriptedPrompt prompt;  // the box of message 138: Cancel
        BulkEdit edit = bulkEdit(window, QString::number(601 + passOver));
        auto *save = test::child<QPushButton>(*edit.window, "OKButton");
        const auto placed = [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            return QRect(save->mapTo(edit.window.get(), QPoint(0, 0)), save->size());
        };
        const QRect before = placed();
        arm(Fault::PausedPastTheWait, passOver);
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY2(told(prompt, errorText(err::StoreOutcomeUnknown).message), qPrintable(prompt.lastText()));
        const auto box = std::find_if(prompt.shown.cbegin(), prompt.shown.cend(), [](const test::ScriptedPrompt::Shown &b) {
            return b.text.startsWith(errorText(err::StoreOutcomeUnknown).message);
        });
        QCOMPARE(box->kind, QStringLiteral("retry"));
        QCOMPARE(box->title, failureTitle(window, group[passOver], errorText(err::StoreOutcomeUnknown).title));
        QCOMPARE(placed(), before);
        // Cancelled, where the edit stands is told, the company paused at not known.
        const QString stands = passOver == 0 ? NotKnownInText({group[0]}) + QStringLiteral(" ยังไม่ได้บันทึกในบริษัท ")
                                                   + test::CompaniesNamed({group[1], group[2]})
                                             : NotKnownInText({group[1]});
        QVERIFY2(told(prompt, stands), qPrintable(prompt.lastText()));
        resumeAfterThePause();
        disarm();
        // The companies the first save reached hold the edit: the second passes over them, and a
        // desk there that read it since is not refused for nothing.
        const QString &versionOf = edit.readVersion;
        QStringList reached;
        for (int i = 0; i <= passOver; ++i) reached << Db::scalar(group[i], versionOf).toString();
        QTest::mouseClick(test::child<QPushButton>(*edit.window, "OKButton"), Qt::LeftButton);
        for (int i = 0; i <= passOver; ++i) QCOMPARE(Db::scalar(group[i], versionOf).toString(), reached[i]);
        QVERIFY2(!told(prompt, errorText(err::RecordChangedElsewhere).message), qPrintable(prompt.lastText()));
        QVERIFY2(!told(prompt, errorText(err::ConnectionFailed).message), qPrintable(prompt.lastText()));
        QVERIFY2(prompt.lastText().startsWith(errorText(err::Saved).message), qPrintable(prompt.lastText()));
        for (const QString &company : group)
            QCOMPARE(Db::scalar(company, edit.read).toDouble(), edit.typed.toDouble());
    }

    // The same edits, the group's last company out of reach at the save (its server does not
    // answer): the box says it cannot connect, titled by that company's number, with
    // Retry/Cancel, in every bulk window alike; Retry once it answers again finishes the save there.
    void groupEditMeetsACompanyOutOfReach_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *window : BulkWindows)
            QTest::newRow(window) << QString::fromLatin1(window);
    }
    void groupEditMeetsACompanyOutOfReach()
    {
        QFETCH(QString, window);
        const QStringList group = groupOfThree();
        test::RetryStepPrompt prompt;
        BulkEdit edit = bulkEdit(window, QStringLiteral("631"));
        test::CompanyGroup::Unreachable away(*db, group.last());
        prompt.atRetry = [&] { away.giveBack(); };
        prompt.answers << true;  // Retry, the company answering again
        QTest::mouseClick(test::child<QPushButton>(*edit.window, "OKButton"), Qt::LeftButton);
        const ErrorText cannot = errorText(err::ConnectionFailed);
        const auto box = std::find_if(prompt.shown.cbegin(), prompt.shown.cend(),
                                      [&](const test::ScriptedPrompt::Shown &b) { return b.text.contains(cannot.message); });
        QVERIFY2(box != prompt.shown.cend(), qPrintable(prompt.lastText()));
        // The company out of reach is named before the message (by its number: its name was never read).
        QVERIFY2(box->text.startsWith(QStringLiteral("(บริษัท ")), qPrintable(box->text));
        QCOMPARE(box->kind, QStringLiteral("retry"));
        QCOMPARE(box->title, failureTitle(window, group.last(), cannot.title));
        QVERIFY2(prompt.lastText().startsWith(errorText(err::Saved).message), qPrintable(prompt.lastText()));
        for (const QString &company : group)
            QCOMPARE(Db::scalar(company, edit.read).toDouble(), edit.typed.toDouble());
    }

    // The same edits, the server paused at the second company's commit: message 138, cancelled.
    // The weight window's price run then claims the version its own save left in the window's
    // company (it was refused with 140 naming that save). The clerk closes the window: he is asked
    // (147) to finish the save in the company it did not reach, says Yes, and every company holds
    // the edit; never a window closed on a group left out of step without a word. Or a desk of the
    // third company saves its copy first: the save pressed again is refused (140), and the clerk
    // who drops his edits to read the records again is told (150) where they stand.
    void groupEditClosedPartWay_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("ending");
        for (const char *window : BulkWindows)
            for (const char *ending : {"closed, finished", "closed, left, typed again", "closed, refused while finishing",
                                       "refused, read again"})
                QTest::addRow("%s, %s", window, ending) << QString::fromLatin1(window) << QString::fromLatin1(ending);
    }
    void groupEditClosedPartWay()
    {
        QFETCH(QString, window);
        QFETCH(QString, ending);
        const bool savedElsewhere = ending.startsWith(QLatin1String("refused"));
        const bool left = ending.contains(QLatin1String("left"));
        const bool refusedFinishing = ending.contains(QLatin1String("while finishing"));
        const QStringList group = groupOfThree();
        test::ScriptedPrompt prompt;
        prompt.answers << false;  // the Retry/Cancel box of message 138: Cancel
        // Finish the edit in the other companies now? / Read the records again?
        prompt.answers << !left;
        BulkEdit edit = bulkEdit(window, savedElsewhere ? QStringLiteral("621") : left ? QStringLiteral("631") : QStringLiteral("611"));
        arm(Fault::PausedPastTheWait, 1);
        QTest::mouseClick(test::child<QPushButton>(*edit.window, "OKButton"), Qt::LeftButton);
        QVERIFY2(told(prompt, errorText(err::StoreOutcomeUnknown).message), qPrintable(prompt.lastText()));
        resumeAfterThePause();
        disarm();
        QCOMPARE(Db::scalar(group.last(), edit.read).toDouble() == edit.typed.toDouble(), false);
        // Told once the edit is gone from the window: dropped to read again, or left as it closes.
        const auto standsText = [&](const QStringList &holding, const QStringList &missing, int number = err::EditLeftPartWay) {
            return errorText(number).message.arg(test::CompaniesNamed(holding), test::CompaniesNamed(missing), edit.shown);
        };
        const QString askedToFinish = standsText({group[0], group[1]}, {group[2]}, err::EditStoredPartWay);
        if (savedElsewhere) {
            // A member saves over its copy in the company the edit did not reach: the edit is not
            // written over it, and the companies it reached hold it still.
            Db::execute(group[2], edit.savedElsewhere);
            QTest::mouseClick(test::child<QPushButton>(*edit.window, "OKButton"), Qt::LeftButton);
            QVERIFY2(told(prompt, errorText(err::RecordChangedElsewhere).message), qPrintable(prompt.lastText()));
            QCOMPARE(prompt.lastText(), standsText({group[0], group[1]}, {group[2]}));
            const qsizetype shown = prompt.shown.size();
            edit.window->close();
            QCOMPARE(prompt.shown.size(), shown);  // its edits dropped, nothing is left to tell
            return;
        }
        if (window == QLatin1String("weight window")) {
            QTest::mouseClick(test::child<QPushButton>(*edit.window, "cmdPriceKg"), Qt::LeftButton);
            QVERIFY2(prompt.lastText().startsWith(errorText(err::Saved).message), qPrintable(prompt.lastText()));
        }
        if (refusedFinishing)
            Db::execute(group[2], edit.savedElsewhere);  // a member saves its copy the edit did not reach
        edit.window->close();
        QVERIFY2(told(prompt, askedToFinish), qPrintable(prompt.lastText()));
        if (refusedFinishing) {
            // Refused, the clerk is told where the edit stands; the window is gone, so he is neither
            // asked to read it again nor asked to finish again.
            QVERIFY2(told(prompt, errorText(err::RecordChangedElsewhere).message), qPrintable(prompt.lastText()));
            QCOMPARE(prompt.lastText(), standsText({group[0], group[1]}, {group[2]}));
            QCOMPARE(std::count_if(prompt.shown.cbegin(), prompt.shown.cend(),
                                   [&](const test::ScriptedPrompt::Shown &b) { return b.text == askedToFinish; }),
                     1);
            QCOMPARE(Db::scalar(group[2], edit.read).toDouble() == edit.typed.toDouble(), false);
            return;
        }
        if (left) {
            QCOMPARE(prompt.lastText(), standsText({group[0], group[1]}, {group[2]}));
            // As the message says: the same figure typed again in the window opened again.
            const BulkEdit again = bulkEdit(window, edit.typed.section(QLatin1Char('.'), -1));
            QTest::mouseClick(test::child<QPushButton>(*again.window, "OKButton"), Qt::LeftButton);
        }
        QVERIFY2(!told(prompt, errorText(err::RecordChangedElsewhere).message), qPrintable(prompt.lastText()));
        for (const QString &company : group)
            QCOMPARE(Db::scalar(company, edit.read).toDouble(), edit.typed.toDouble());
    }

    // The same edits stopped part way by another program holding a table of the group's last
    // company (Cancel); then a desk of a company the save reached saves the record again. Pressed
    // again, the save finishes the last company and passes over that one: the other desk's save
    // stands, and is named with the saved message; never 140 against the save's own first turns.
    void groupEditPressedAgainOverALaterSave_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("savedIn");  // the company of the group whose desk saves again
        for (const char *window : BulkWindows)
            for (const int savedIn : {0, 1})
                QTest::addRow("%s, saved again in the %s company", window, savedIn ? "second" : "window's own")
                    << QString::fromLatin1(window) << savedIn;
    }
    void groupEditPressedAgainOverALaterSave()
    {
        QFETCH(QString, window);
        QFETCH(int, savedIn);
        const QStringList group = groupOfThree();
        test::ScriptedPrompt prompt;  // the Retry/Cancel box: Cancel
        BulkEdit edit = bulkEdit(window, QString::number(641 + savedIn));
        auto *save = test::child<QPushButton>(*edit.window, "OKButton");
        {
            test::TableHolder holder(server->settings(), group[2], QStringLiteral("writetoken"));
            QVERIFY2(holder.locked(), qPrintable(holder.why()));
            QTest::mouseClick(save, Qt::LeftButton);
        }
        QCOMPARE(Db::scalar(group[0], edit.read).toDouble(), edit.typed.toDouble());
        QCOMPARE(Db::scalar(group[1], edit.read).toDouble(), edit.typed.toDouble());
        QVERIFY(Db::scalar(group[2], edit.read).toDouble() != edit.typed.toDouble());
        Db::execute(group[savedIn], edit.laterSave);
        const QString theirs = Db::scalar(group[savedIn], edit.readVersion).toString();

        const qsizetype from = prompt.shown.size();
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY2(!prompt.told(errorText(err::RecordChangedElsewhere).message, from), qPrintable(prompt.lastText()));
        QVERIFY2(prompt.lastText().startsWith(errorText(err::Saved).message), qPrintable(prompt.lastText()));
        // The company the other desk saved in is named with that save.
        QVERIFY2(prompt.lastText().contains(QStringLiteral("ในบริษัท %1 บันทึกโดย deskB").arg(test::CompanyGroup::named(group[savedIn]))),
                 qPrintable(prompt.lastText()));
        QCOMPARE(Db::scalar(group[savedIn], edit.read).toDouble(), edit.laterFigure);
        QCOMPARE(Db::scalar(group[savedIn], edit.readVersion).toString(), theirs);
        for (int i = 0; i < group.size(); ++i)
            if (i != savedIn) QCOMPARE(Db::scalar(group[i], edit.read).toDouble(), edit.typed.toDouble());
    }

    // An edit of a whole group of profiles stopped part way and left so: the clerk is told every
    // record he must type again, however many, and each of them names its code.
    void partWayEditNamesEveryRecord()
    {
        const QStringList group = groupOfThree();
        test::ScriptedPrompt prompt;
        prompt.answers << false << false;  // Cancel at 138; finish now? No
        test::CompanyGroup::signIn(QStringLiteral("mnt"), co);
        App::instance().login.UserCode = QStringLiteral("mnt");
        catalogue::frmAluLong editor;
        editor.show();
        test::chooseText(test::child<QComboBox>(editor, "cboGroup_0"), QStringLiteral("หน้าต่างบานเลื่อน (Sliding)"));
        auto *view = test::child<GridView>(editor, "mfgAluLong");
        QStringList codes;
        for (int r = 1; r < editor.grid().rows(); ++r) {
            codes << editor.grid().text(r, 1);
            test::TypeIntoCell(view, r, 6, QString::number(640 + r));
        }
        QVERIFY(codes.size() > 5);
        arm(Fault::PausedPastTheWait, 1);
        QTest::mouseClick(test::child<QPushButton>(editor, "OKButton"), Qt::LeftButton);
        resumeAfterThePause();
        disarm();
        // Cancelled at 138, the clerk is told where the edit stands at once, every record by its code.
        const QString standsFrom = errorText(err::EditStandsPartWay).message.section(QLatin1Char('%'), 0, 0);
        const auto stands = std::find_if(prompt.shown.cbegin(), prompt.shown.cend(),
                                         [&](const test::ScriptedPrompt::Shown &s) { return s.text.startsWith(standsFrom); });
        QVERIFY2(stands != prompt.shown.cend(), qPrintable(prompt.lastText()));
        for (const QString &code : codes)
            QVERIFY2(stands->text.contains(code), qPrintable(code));
        editor.close();
        QVERIFY2(prompt.lastText().startsWith(errorText(err::EditLeftPartWay).message.section(QLatin1Char('%'), 0, 0)),
                 qPrintable(prompt.lastText()));
        for (const QString &code : codes)
            QVERIFY2(prompt.lastText().contains(code), qPrintable(code));
    }

    // A new design option, design group or work type added in its window in a company without a
    // group, the server paused at its commit past the wait: message 138, the clerk cancels and,
    // once the server answers, presses OK again in the same window. The entry is stored once.
    void entryPressedAgainAfterUnknownOutcome_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("counted");
        QTest::newRow("option") << QStringLiteral("option") << QStringLiteral("select count(*) from xoption where xp_desc=?");
        QTest::newRow("design group") << QStringLiteral("g") << QStringLiteral("select count(*) from imggroup where ig_desc=?");
        QTest::newRow("work type") << QStringLiteral("dsl2") << QStringLiteral("select count(*) from images where im_desc=?");
    }
    void entryPressedAgainAfterUnknownOutcome()
    {
        QFETCH(QString, kind);
        QFETCH(QString, counted);
        App &app = App::instance();
        app.settings.setValue(kMaintainerLoginKey, QString());
        app.login.LoginName = QStringLiteral("clerk");
        app.login.OemGroup = QStringLiteral("0");
        app.login.DataDbName = co;
        test::ScriptedPrompt prompt;  // the box of message 138: Cancel
        const QString name = QStringLiteral("again ") + QLatin1String(QTest::currentDataTag());
        const std::unique_ptr<QDialog> window = test::filledEntryWindow(kind, name);
        arm(Fault::PausedPastTheWait);
        test::pressOk(*window);
        resumeAfterThePause();
        disarm();
        QVERIFY(prompt.lastText().contains(errorText(err::StoreOutcomeUnknown).message));
        test::pressOk(*window);
        QCOMPARE(Db::scalar(co, counted, {name}).toInt(), 1);
        for (const test::ScriptedPrompt::Shown &s : prompt.shown)
            QVERIFY2(!s.text.contains(errorText(err::ConnectionFailed).message), "told it could not connect");
    }

    // A new design in a company without a group meets the server paused at its commit past the
    // wait: message 138 in the Retry/Cancel box. While the box is up another desk opens the stored
    // design and saves it; Retry is refused with 140, the designer declines to take up the stored
    // design and saves again. The press is the design stored: refused again, never a second design.
    void newDesignSavedAtAnotherDeskWhileTheBoxWaits()
    {
        App &app = App::instance();
        app.settings.setValue(kMaintainerLoginKey, QString());
        const QString code = QStringLiteral("SW-138-140");
        const auto ofCode = [&](const char *what) {
            return Db::scalar(co, QStringLiteral("select %1 from jobitem where ji_jobcode=?").arg(QLatin1String(what)), {code});
        };
        test::RetryStepPrompt prompt;
        prompt.answers << true << false << false;  // Retry; take up the stored design? No, twice
        prompt.atRetry = [&] {
            resumeAfterThePause();
            disarm();
            Db::execute(co, QStringLiteral("update jobitem set ji_name=?, ji_version=ji_version+1 where ji_jobcode=?"),
                        {QStringLiteral("บานของอีกโต๊ะ"), code});
        };
        const auto w = test::newSlidingDesign(co, code);
        app.login.OemGroup = QStringLiteral("0");
        w->copyDesign(QStringLiteral("sl2s0101"));
        test::typeInto(test::child<QLineEdit>(*w, QStringLiteral("txtCode")), code);
        test::child<QLineEdit>(*w, QStringLiteral("txtName"))->setText(QStringLiteral("บานกดซ้ำ"));
        arm(Fault::PausedPastTheWait);
        test::clickSave(*w);
        disarm();
        const auto refusals = [&] {
            return std::count_if(prompt.shown.begin(), prompt.shown.end(), [](const test::ScriptedPrompt::Shown &s) {
                return s.text.contains(errorText(err::RecordChangedElsewhere).message);
            });
        };
        QCOMPARE(prompt.retries, 1);
        QCOMPARE(refusals(), 1);
        test::clickSave(*w);
        QCOMPARE(ofCode("count(*)").toInt(), 1);
        QCOMPARE(ofCode("ji_name").toString(), QStringLiteral("บานของอีกโต๊ะ"));
        QCOMPARE(refusals(), 2);
    }
    // Every bulk window of the group's catalogue, left every way while the server is still silent
    // after message 138 at the first company's commit (the box cancelled) and again once it
    // answers (support/HeldPressWindows.h): the window stays with its edit until its press is
    // learned; then the clerk finishes it in the companies it did not reach (147, Yes) and is told
    // it is saved, and every company holds the figure typed.
    void bulkWindowLeftWhileSilent_data() { test::HeldPressRows("groupturns"); }
    void bulkWindowLeftWhileSilent()
    {
        QFETCH(QString, window);
        QFETCH(QString, way);
        const QStringList group = groupOfThree();
        test::ScriptedPrompt prompt;
        BulkEdit edit = bulkEdit(window, QString::number(651 + ++made % 40));
        QWidget *w = edit.window.get();
        leftWhileSilent(
            prompt, w, way, [w] { QTest::mouseClick(test::child<QPushButton>(*w, "OKButton"), Qt::LeftButton); },
            [w, way] {
                if (way == QLatin1String("Esc"))
                    QTest::keyClick(w, Qt::Key_Escape);
                else
                    w->close();
            });
        if (QTest::currentTestFailed()) return;
        for (const QString &company : group)
            QCOMPARE(Db::scalar(company, edit.read).toDouble(), edit.typed.toDouble());
    }

};

QTEST_MAIN(TestLostCommitsGroupTurns)
#include "tst_lostcommits_groupturns.moc"
