// What the design editor tells the maintainer of a group of three companies whose clerks know them
// by three names (A, B, C): every company a message of a design's save names is named as its clerks
// know it, never by the number its database ends in. The maintainer works in A; C is the company
// each case puts out of step.
#include <QtTest>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "base/Database.h"
#include "base/Maintainer.h"
#include "base/SharedState.h"
#include "base/StandardDialogs.h"
#include "designs/forms/frmJobProfile.h"
#include "support/CompanyGroup.h"
#include "support/Controls.h"
#include "support/DesignCopies.h"
#include "support/DesignEditor.h"
#include "support/ScriptedPrompt.h"

using namespace qv;
using qv::test::child;
using qv::test::CompanyGroup;

class TstCompaniesNamed : public QObject {
    Q_OBJECT
    CompanyGroup group_;

    // The design of this name, stored in A and B alike, opened in A and saved under a new code.
    static void editShared(const QString &name, const QString &code)
    {
        frmJobProfile w;
        QVERIFY(test::openDesignNamed(w, name));
        test::typeInto(child<QLineEdit>(w, QStringLiteral("txtCode")), code);
        test::clickSave(w);
    }

    // A button as the program's Retry/Cancel box shows it to a Thai clerk.
    static QString buttonText(QMessageBox::StandardButton button)
    {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
        return box.button(button)->text();
    }

private slots:
    void initTestCase()
    {
        // The test programs are built beside the program, so its translations folder is theirs.
        QVERIFY2(InstallQtThai(QCoreApplication::applicationDirPath()), "translations/qv_th.qm is missing");
        test::TestDb::requireServer();
        group_ = CompanyGroup::make();
    }
    void cleanupTestCase() { group_.end(); }

    // Each case, and what its boxes say ({A}, {B}, {C}: the companies; {id}: the design's id).
    void everyCompanyByItsName_data()
    {
        QTest::addColumn<QString>("done");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("edit saved, C without the design")
            << QStringLiteral("lacking") << QStringList{QStringLiteral("ไม่มีแบบงานนี้ในบริษัท {C} จึงข้ามไป ไม่ได้บันทึกที่บริษัทนั้น")};
        QTest::newRow("edit saved, C holding another design under the id")
            << QStringLiteral("foreign")
            << QStringList{QStringLiteral("รหัส {id} ในบริษัท {C} เป็นแบบงานอื่น จึงข้ามไป ไม่ได้บันทึกที่บริษัทนั้น")};
        // The Retry/Cancel box of the turn that failed in C says what each answer does, naming each
        // button as it reads on the box ({Retry}, {Cancel}: read from a box the program shows); Cancel
        // chosen, the editor says where the new design is missing.
        QTest::newRow("publish stopped in C, cancelled")
            << QStringLiteral("stopped")
            << QStringList{QStringLiteral("{Retry}: บันทึกแบบงาน {id} ต่อให้ครบที่บริษัท {C}\n"
                                          "{Cancel}: แบบงาน {id} จะมีเฉพาะที่บริษัท {A}, {B} ที่บันทึกแล้ว"),
                           QStringLiteral("แบบงาน {id} ยังไม่ได้บันทึกที่บริษัท {C}\nกดบันทึกอีกครั้งเพื่อบันทึกให้ครบทุกบริษัทด้วยรหัสเดิม")};
        QTest::newRow("new design, the work type full in C")
            << QStringLiteral("full") << QStringList{QStringLiteral("แบบงานของประเภท sl2s01 ในบริษัท {C} เต็มแล้ว")};
    }
    void everyCompanyByItsName()
    {
        QFETCH(QString, done);
        QFETCH(QStringList, told);
        const CompanyGroup &g = group_;
        test::ScriptedPrompt prompt;  // a Retry/Cancel box: Cancel
        CompanyGroup::signIn(QStringLiteral("mnt"), g.a);
        App::instance().login.UserCode = QStringLiteral("mnt");
        QString id;
        if (done == QLatin1String("lacking") || done == QLatin1String("foreign")) {
            const bool lacking = done == QLatin1String("lacking");
            id = lacking ? QStringLiteral("sl2s0103") : QStringLiteral("sl2s0104");
            const QString name = lacking ? QStringLiteral("บานขาดที่หนึ่ง") : QStringLiteral("บานซ้ำรหัสสอง");
            for (const QString &db : {g.a, g.b}) test::StoreDesignCopy(db, id, QStringLiteral("SHARED"), name);
            if (!lacking) test::StoreDesignCopy(g.c, id, QStringLiteral("C-OWN"), QStringLiteral("บานของที่สาม"));
            editShared(name, QStringLiteral("NEW-") + id.right(2));
        } else if (done == QLatin1String("stopped")) {
            frmJobProfile w;
            QVERIFY(test::composeCopiedDesign(w, QStringLiteral("STOP-C"), QStringLiteral("บานหยุดที่สาม")));
            g.db->runSql(g.c, QStringLiteral("RENAME TABLE maker TO maker_away;"));
            test::clickSave(w);
            g.db->runSql(g.c, QStringLiteral("RENAME TABLE maker_away TO maker;"));
            id = child<QLabel>(w, QStringLiteral("lblJobID"))->text();
        } else {
            const QString running = QStringLiteral("select jr_running from jobrunning where jr_type='sl2s01'");
            const int before = Db::scalar(g.c, running).toInt();
            Db::execute(g.c, QStringLiteral("update jobrunning set jr_running=99 where jr_type='sl2s01'"));
            frmJobProfile w;
            w.load({QStringLiteral("A"), QStringLiteral("sl2s01"), {}});
            Db::execute(g.c, QStringLiteral("update jobrunning set jr_running=? where jr_type='sl2s01'"), {before});
        }
        QStringList shown;
        for (const test::ScriptedPrompt::Shown &s : prompt.shown) shown << s.kind + QStringLiteral(": ") + s.text;
        for (QString text : told) {
            text.replace(QStringLiteral("{A}"), CompanyGroup::named(g.a))
                .replace(QStringLiteral("{B}"), CompanyGroup::named(g.b))
                .replace(QStringLiteral("{C}"), CompanyGroup::named(g.c))
                .replace(QStringLiteral("{id}"), id)
                .replace(QStringLiteral("{Retry}"), buttonText(QMessageBox::Retry))
                .replace(QStringLiteral("{Cancel}"), buttonText(QMessageBox::Cancel));
            QVERIFY2(prompt.told(text), qPrintable(text + QStringLiteral("\n--- shown:\n") + shown.join(QLatin1Char('\n'))));
        }
    }
};

QTEST_MAIN(TstCompaniesNamed)
#include "tst_companiesnamed.moc"
