// The group dialog, driven by its control names: the maintainer's new frame group reaches every
// company of its group with its columns; an ordinary login writes its own company only; a failure
// keeps the dialog open.
#include <QtTest>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "base/Database.h"
#include "base/GroupPress.h"
#include "base/SharedState.h"
#include "catalogue/CatalogueGroups.h"
#include "catalogue/TargetDatabases.h"
#include "catalogue/WideColumns.h"
#include "catalogue/forms/frmProfileName.h"
#include "support/PartWay.h"
#include "support/ScriptedPrompt.h"
#include "support/TableLocks.h"
#include "support/TestDb.h"

using namespace qv;
using namespace qv::catalogue;
using qv::test::ScriptedPrompt;
using qv::test::TestDb;

class TestFrmProfileName : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    QString c1, c2;
    QString kind;  // the kind the dialogs are opened for

    void setLogin(const QString &name, const QString &kind)
    {
        App &app = App::instance();
        app.settings.setValue(kMaintainerLoginKey, QStringLiteral("Maint"));
        app.login.LoginName = name;
        app.login.OemGroup = QStringLiteral("G1");
        app.login.DataDbName = c1;
        this->kind = kind;
    }

    bool saveThroughDialog(const QString &name, bool enableSystem, bool tick)
    {
        frmProfileName dlg(kind);
        dlg.chkSystem->setEnabled(enableSystem);
        dlg.show();
        auto *txt = dlg.findChild<QLineEdit *>(QStringLiteral("txtProfileName"));
        auto *chk = dlg.findChild<QCheckBox *>(QStringLiteral("chkSystem"));
        auto *ok = dlg.findChild<QPushButton *>(QStringLiteral("OKButton"));
        if (!txt || !chk || !ok)
            return false;
        txt->setText(name);
        if (tick)
            QTest::mouseClick(chk, Qt::LeftButton);
        QTest::mouseClick(ok, Qt::LeftButton);
        return dlg.result() == QDialog::Accepted && !dlg.isVisible();
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<TestDb>();
        c1 = db->company();
        c2 = db->addCompany(QStringLiteral("00002"));
        for (const QVariantList &r : {QVariantList{1, "Maint", "G1", c1}, QVariantList{2, "clerk", "G1", c2}})
            Db::executeAccount(QStringLiteral("insert into db2go (d2_no,d2_musra,d2_oem,d2_db) values (?,?,?,?)"), r);
    }

    void captionAndControls()
    {
        setLogin(QStringLiteral("Maint"), QStringLiteral("A"));
        ScriptedPrompt prompt;
        frmProfileName dlg(kind);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("เพิ่มโปรไฟล์"));
        QCOMPARE(dlg.OKButton->text(), QStringLiteral("บันทึก"));
        QVERIFY(!dlg.chkSystem->isEnabled());
        QVERIFY(!dlg.chkSystem->isChecked());
    }

    void maintainerFrameGroupReachesTheWholeGroup()
    {
        setLogin(QStringLiteral("Maint"), QStringLiteral("F"));
        ScriptedPrompt prompt;
        const QString name = QStringLiteral("ฝ้า 'ทีบาร์' \\ 1");
        QVERIFY(saveThroughDialog(name, false, false));
        for (const QString &c : {c1, c2}) {
            const auto groups = ReadGroups(c, QStringLiteral("F"));
            QCOMPARE(int(groups.size()), 1);
            QCOMPARE(groups[0].no, 3);
            QCOMPARE(groups[0].desc, name);
            for (const char *col : {"disf3", "pf3"})
                QVERIFY(ColumnExists(c, QStringLiteral("aluinfo"), QLatin1String(col)));
            QVERIFY(ColumnExists(c, QStringLiteral("alustockm"), QStringLiteral("sf3")));
            QVERIFY(ColumnExists(c, QStringLiteral("alucost"), QStringLiteral("cf3")));
        }
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
    }

    void ordinaryLoginWritesItsOwnCompany()
    {
        setLogin(QStringLiteral("maint"), QStringLiteral("A"));  // differs in case only
        ScriptedPrompt prompt;
        QVERIFY(saveThroughDialog(QStringLiteral("ระบบ Series"), true, true));
        QCOMPARE(ReadGroups(c1, QStringLiteral("A")).back().system, QStringLiteral("1"));
        QVERIFY(ReadGroups(c2, QStringLiteral("A")).empty());
    }

    void failureKeepsTheDialogOpen()
    {
        setLogin(QStringLiteral("Maint"), QStringLiteral("C"));
        const qint64 next = std::max(NextGroupNumber(c1), NextGroupNumber(c2));
        // A column of the group's name but another type, made by hand: the second company refuses.
        Db::execute(c2, QStringLiteral("alter table alustockm add column sc%1 decimal(4,1) null default 0").arg(next));
        ScriptedPrompt prompt;
        frmProfileName dlg(kind);
        dlg.show();
        dlg.txtProfileName->setText(QStringLiteral("Composite"));
        QTest::mouseClick(dlg.OKButton, Qt::LeftButton);
        QVERIFY(dlg.isVisible());
        // First where the group stands (in the first company only), then the refusal itself.
        QCOMPARE(prompt.shown.value(0).text, test::StandsText(err::StandsPartWay, {c1}, {c2}));
        QCOMPARE(prompt.shown.last().title, QStringLiteral("รหัสข้อมูลผิดพลาด"));
        QCOMPARE(ReadGroups(c1, QStringLiteral("C")).size(), size_t(1));  // the first company keeps it
        QVERIFY(ReadGroups(c2, QStringLiteral("C")).empty());
        QVERIFY(!ColumnExists(c2, QStringLiteral("aluinfo"), QStringLiteral("pc%1").arg(next)));

        // The cause removed, the same dialog saves again: company 1 keeps its one group, company
        // 2 gets it under the same number.
        Db::execute(c2, QStringLiteral("alter table alustockm drop column sc%1").arg(next));
        QTest::mouseClick(dlg.OKButton, Qt::LeftButton);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.savedGroupNumber(), next);
        for (const QString &c : {c1, c2}) {
            const auto groups = ReadGroups(c, QStringLiteral("C"));
            QCOMPARE(int(groups.size()), 1);
            QCOMPARE(groups[0].no, next);
            QVERIFY(ColumnExists(c, QStringLiteral("alustockm"), QStringLiteral("sc%1").arg(next)));
        }
        QCOMPARE(prompt.lastText(), QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์"));
    }

    // Another program holds a table of the second company (`lock tables ... write`) while the
    // group is saved; the save gives up after the lock wait. Held where the group's number is drawn
    // (over both companies), nothing is stored; held where the second company's turn widens its
    // tables, the first company holds the group. Either way the clerk is told the save did not go
    // on (131), never "nothing was read" (a read's 135); stopped part way, he is first told where the
    // group stands, and then not told "not saved" of a group the first company holds.
    void lockedTableStopsTheSave_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("partWay");
        QTest::addColumn<QString>("why");
        QTest::newRow("where the number is drawn") << "alugroup" << false
            << "มีผู้ใช้งานเครื่องอื่นกำลังทำรายการข้อมูลเดียวกันนี้อยู่ ข้อมูลยังไม่ได้ถูกบันทึก กรุณาลองบันทึกอีกครั้ง";
        QTest::newRow("where the second company widens") << "alustockm" << true
            << "มีผู้ใช้งานเครื่องอื่นกำลังทำรายการข้อมูลเดียวกันนี้อยู่ กรุณาลองบันทึกอีกครั้ง";
    }
    void lockedTableStopsTheSave()
    {
        QFETCH(QString, table);
        QFETCH(bool, partWay);
        QFETCH(QString, why);
        setLogin(QStringLiteral("Maint"), QStringLiteral("C"));
        const QString name = QStringLiteral("Composite ") + table;
        ScriptedPrompt prompt;
        frmProfileName dlg(kind);
        dlg.show();
        dlg.txtProfileName->setText(name);
        {
            test::TableHolder holder(db->settings(), c2, table);
            QVERIFY2(holder.locked(), qPrintable(holder.why()));
            QTest::mouseClick(dlg.OKButton, Qt::LeftButton);
        }
        QVERIFY(dlg.isVisible());
        QStringList told;
        for (const ScriptedPrompt::Shown &b : prompt.shown) told << b.title + QStringLiteral(": ") + b.text;
        QVERIFY2(prompt.shown.size() == (partWay ? 2 : 1), qPrintable(told.join(QLatin1Char('\n'))));
        const QString one = CompanyNumberText(c1), two = CompanyNumberText(c2);
        if (partWay)
            QCOMPARE(prompt.shown[0].text, QStringLiteral("รายการนี้มีอยู่เฉพาะในบริษัท %1 เท่านั้น ยังไม่ได้บันทึกในบริษัท %2 "
                                                          "กรุณาอย่าเพิ่มรายการเดิมซ้ำ (รายการนั้นมีอยู่แล้วในบริษัท %1)").arg(one, two));
        // Held in the second company: the box names it.
        QCOMPARE(prompt.shown.last().text, QStringLiteral("(บริษัท %1) ").arg(two) + why);
        QCOMPARE(prompt.shown.last().title, QStringLiteral("ข้อมูลกำลังถูกใช้งาน"));
        const auto named = [&](const QString &c) {
            const auto groups = ReadGroups(c, QStringLiteral("C"));
            return std::count_if(groups.begin(), groups.end(), [&](const CatalogueGroup &g) { return g.desc == name; });
        };
        QCOMPARE(named(c1), partWay ? 1 : 0);
        QCOMPARE(named(c2), 0);
        // Let go, the same dialog stores it once in each company.
        QTest::mouseClick(dlg.OKButton, Qt::LeftButton);
        QVERIFY2(!dlg.isVisible(), qPrintable(prompt.lastText()));
        QCOMPARE(named(c1), 1);
        QCOMPARE(named(c2), 1);
    }

    // A save refused in the first company stored the group nowhere, and another desk stores its
    // own group under the number it drew. Saved again, the dialog's group takes a number of its
    // own: the number it drew is no group of its press.
    void numberStoredNowhereIsDrawnAgain()
    {
        setLogin(QStringLiteral("Maint"), QStringLiteral("C"));
        const qint64 next = std::max(NextGroupNumber(c1), NextGroupNumber(c2));
        Db::execute(c1, QStringLiteral("alter table alustockm add column sc%1 decimal(4,1) null default 0").arg(next));
        ScriptedPrompt prompt;
        frmProfileName dlg(kind);
        dlg.show();
        const QString mine = QStringLiteral("โต๊ะนี้"), theirs = QStringLiteral("อีกโต๊ะ");
        dlg.txtProfileName->setText(mine);
        QTest::mouseClick(dlg.OKButton, Qt::LeftButton);
        QVERIFY(dlg.isVisible());
        Db::execute(c1, QStringLiteral("alter table alustockm drop column sc%1").arg(next));
        ReplayOptions quiet;
        quiet.withRetry = false;
        quiet.showSavedMessage = false;
        qint64 other = 0;
        QCOMPARE(SaveNewGroup({c1, c2}, QStringLiteral("C"), theirs, false, quiet, &other), ReplayResult::Completed);
        QCOMPARE(other, next);

        QTest::mouseClick(dlg.OKButton, Qt::LeftButton);
        QVERIFY2(!dlg.isVisible(), qPrintable(prompt.lastText()));
        QCOMPARE(dlg.savedGroupNumber(), next + 1);
        for (const QString &c : {c1, c2}) {
            QMap<QString, qint64> numbers;
            for (const CatalogueGroup &g : ReadGroups(c, QStringLiteral("C")))
                if (g.desc == mine || g.desc == theirs) numbers.insert(g.desc, numbers.contains(g.desc) ? -1 : g.no);
            QCOMPARE(numbers, (QMap<QString, qint64>{{theirs, next}, {mine, next + 1}}));
        }
    }

    // A save that reached the first company and crashed in the second (its columns left behind,
    // no row), cancelled, then started afresh in a new dialog: the group gets the number it has in
    // the first company, so the columns left in the second are its own and none is orphaned.
    void freshSaveAfterACrashLeavesNoOrphanColumns()
    {
        setLogin(QStringLiteral("Maint"), QStringLiteral("C"));
        const qint64 n = std::max(NextGroupNumber(c1), NextGroupNumber(c2));
        const QString name = QStringLiteral("Composite ชุดใหม่");
        Db::execute(c1, QStringLiteral("insert into alugroup (ag_no,ag_group,ag_desc,ag_flag,ag_system) values (?,'C',?,'1','0')"),
                    {n, name});
        for (const WideColumn &col : names::groupColumns(QStringLiteral("C"), n))
            Db::execute(c1, QStringLiteral("alter table %1 add column %2 %3 null default 0").arg(col.table, col.name, col.type));
        for (const WideColumn &col : names::groupColumns(QStringLiteral("C"), n))
            Db::execute(c2, QStringLiteral("alter table %1 add column %2 %3 null default 0").arg(col.table, col.name, col.type));
        ScriptedPrompt prompt;
        QVERIFY(saveThroughDialog(name, false, false));
        for (const QString &c : {c1, c2}) {
            const auto groups = ReadGroups(c, QStringLiteral("C"));
            QCOMPARE(std::count_if(groups.begin(), groups.end(), [&](const CatalogueGroup &g) { return g.desc == name; }), 1);
            // Every group column of the kind belongs to a stored group.
            for (qint64 k = 1; k <= n + 1; ++k) {
                const bool stored = std::any_of(groups.begin(), groups.end(), [&](const CatalogueGroup &g) { return g.no == k; });
                QCOMPARE(ColumnExists(c, QStringLiteral("aluinfo"), QStringLiteral("pc%1").arg(k)), stored);
            }
        }
    }
};

QTEST_MAIN(TestFrmProfileName)
#include "tst_frmProfileName.moc"
