// A save of the maintainer's catalogue windows over a group of three companies stopped part way:
// by another program holding a table of the last company (the clerk cancels, or the window stops
// without retry), or by the server paused at the second company's commit past the wait. The clerk
// is told where the save stands, the companies holding it named, in every window that saves over
// the group; a window holding a press whose outcome the server cannot yet give refuses its close
// box, and once the server answers, its close asks to finish what some companies miss.
#include <QtTest>
#include <QCryptographicHash>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include "base/GroupPress.h"
#include "base/Login.h"
#include "base/Maintainer.h"
#include "catalogue/TargetDatabases.h"
#include "catalogue/forms/frmAddPart.h"
#include "catalogue/forms/frmAddProfile.h"
#include "catalogue/forms/frmEditGroup.h"
#include "catalogue/forms/frmProfileName.h"
#include "designs/forms/CatalogueDialogs.h"
#include <QImage>
#include <QTemporaryDir>
#include "support/CatalogueWindows.h"
#include "support/CompanyGroup.h"
#include "support/LostCommits.h"
#include "support/PartWay.h"
#include "support/TableLocks.h"
#include "support/PictureChoice.h"

using namespace qv;
using qv::test::child;
using qv::test::Fault;

namespace {

// The message of `number` naming where a save stands; an edit's (147, 148, 150) names group 3, the
// record the rename edits, by its name in the window's company (`name`) and its number.
QString standing(int number, const QStringList &holding, const QStringList &missing, const QString &name = {})
{
    return test::StandsText(number, holding, missing, QStringLiteral("%1 (3)").arg(name));
}

}  // namespace

class TestLostCommitsPartWay : public test::LostCommits {
    Q_OBJECT

    QStringList group;  // the maintainer's targets, in the order his saves take them

    // A window of the catalogue as the maintainer fills it, ready to save `name`; `held` reads how
    // many rows of it a company holds.
    struct Filled {
        std::unique_ptr<QDialog> window;
        QString held;
        bool edit = false;    // an edit of records every company holds (147, 148, 150), else a record added
        bool hasPress = true; // the window keeps a press over the companies (a close may be refused)
    };
    Filled fill(const QString &window, const QString &name)
    {
        Filled f;
        if (window == QLatin1String("rename group")) {
            auto *w = new catalogue::frmEditGroup;
            f.window.reset(w);
            w->show();
            const int row = test::RowOfKey(w->grid(), 0, QStringLiteral("3"));
            if (row <= 0) qFatal("group 3 is not listed");
            test::TypeIntoCell(child<GridView>(*w, "mfgEditGroup"), row, 1, name);
            f.held = QStringLiteral("select count(*) from alugroup where ag_no=3 and ag_desc=?");
            f.edit = true;
        } else if (window == QLatin1String("profile name")) {
            auto *w = new catalogue::frmProfileName(QStringLiteral("A"));
            f.window.reset(w);
            w->show();
            w->txtProfileName->setText(name);
            f.held = QStringLiteral("select count(*) from alugroup where ag_desc=?");
        } else if (window == QLatin1String("add part")) {
            auto *w = new catalogue::frmAddPart;
            f.window.reset(w);
            if (!w->load()) qFatal("the part window did not load");
            w->show();
            test::chooseText(child<QComboBox>(*w, "cboProfile"), QStringLiteral("อุปกรณ์ทั่วไป"));
            child<QLineEdit>(*w, "txtPart_0")->setText(name);
            child<QLineEdit>(*w, "txtPart_1")->setText(QStringLiteral("1"));
            child<QLineEdit>(*w, "txtPart_2")->setText(QStringLiteral("1"));
            QTest::mouseClick(child<QPushButton>(*w, "cmdAdd"), Qt::LeftButton);
            f.held = QStringLiteral("select count(*) from partprice where pt_desc=?");
        } else {
            auto *w = new catalogue::frmAddProfile(QStringLiteral("F"));
            f.window.reset(w);
            w->show();
            child<QLineEdit>(*w, "txtProfile")->setText(name);
            child<QLineEdit>(*w, "txtLong")->setText(QStringLiteral("300"));
            // A code of its own for each entry: a group's save is refused where a company holds its code.
            child<QLineEdit>(*w, "txtAlCode")
                ->setText(QStringLiteral("PW-") + QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5).toHex().left(8));
            QTest::mouseClick(child<QPushButton>(*w, "cmdAddAlu"), Qt::LeftButton);
            f.held = QStringLiteral("select count(*) from aluinfo where al_desc=?");
        }
        return f;
    }
    // How many rows of the save each company holds, in the targets' order.
    QList<int> heldIn(const Filled &f, const QString &name) const
    {
        QList<int> out;
        for (const QString &db : group) out << Db::scalar(db, f.held, {name}).toInt();
        return out;
    }
    static void save(QDialog &w) { QTest::mouseClick(child<QPushButton>(w, "OKButton"), Qt::LeftButton); }

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        setUp(true, true);
        test::CompanyGroup::enrol(co, groupMate, db->addCompany(QStringLiteral("00004"), true));
        test::CompanyGroup::signIn(QStringLiteral("mnt"), co);
        App::instance().login.UserCode = QStringLiteral("mnt");
        group = catalogue::TargetDatabases(App::instance().login, QStringLiteral("mnt"));
        QCOMPARE(group.size(), 3);
    }
    void cleanup() { endFault(); }

    void stoppedPartWay_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("stop");
        for (const char *window : {"rename group", "profile name", "add part", "add profile"})
            for (const char *stop : {"last company's table held, cancelled", "paused at the second company's commit, closed",
                                     "paused at the first company's commit, closed"})
                QTest::addRow("%s, %s", window, stop) << QString::fromLatin1(window) << QString::fromLatin1(stop);
    }
    void stoppedPartWay()
    {
        QFETCH(QString, window);
        QFETCH(QString, stop);
        const bool held = stop.startsWith(QLatin1String("last"));
        const QString name = QStringLiteral("partway %1 %2").arg(window).arg(held ? 1 : stop.contains(QLatin1String("first")) ? 3 : 2);
        test::ScriptedPrompt prompt;  // the Retry/Cancel box: Cancel; finish it now? No
        Filled f = fill(window, name);
        const int stands = f.edit ? err::EditStandsPartWay : err::StandsPartWay;
        if (held) {
            test::TableHolder holder(server->settings(), group[2], QStringLiteral("writetoken"));
            QVERIFY2(holder.locked(), qPrintable(holder.why()));
            save(*f.window);
            QVERIFY(f.window->isVisible());
            QCOMPARE(heldIn(f, name), QList<int>({1, 1, 0}));
            QVERIFY2(prompt.told(standing(stands, {group[0], group[1]}, {group[2]}, name)), qPrintable(prompt.lastText()));
            // Where the save stands comes before a plain box's "busy, try again": the clerk knows
            // which companies hold it before he is sent to press again. (A Retry/Cancel box asks
            // first: its Cancel is what stops the save.)
            qsizetype standsAt = -1, busyAt = -1;
            for (qsizetype i = 0; i < prompt.shown.size(); ++i) {
                if (standsAt < 0 && prompt.shown[i].text.startsWith(standing(stands, {group[0], group[1]}, {group[2]}, name))) standsAt = i;
                if (busyAt < 0 && prompt.shown[i].kind == QLatin1String("message")
                    && prompt.shown[i].text.contains(errorText(err::RecordBusy).message))
                    busyAt = i;
            }
            QVERIFY2(busyAt < 0 || standsAt < busyAt, qPrintable(prompt.shown.value(busyAt).text));
            return;
        }
        // The company whose commit is left unanswered; those before it hold the save.
        const int at = stop.contains(QLatin1String("first")) ? 0 : 1;
        arm(Fault::PausedPastTheWait, at);
        save(*f.window);
        QVERIFY2(prompt.told(errorText(err::StoreOutcomeUnknown).message), qPrintable(prompt.lastText()));
        if (at == 1) {
            // Held by the first company, not known at the second: both are named.
            QVERIFY2(prompt.told(standing(stands, {group[0]}, {group[2]}, name)), qPrintable(prompt.lastText()));
            QVERIFY2(prompt.told(NotKnownInText({group[1]})), qPrintable(prompt.lastText()));
        } else {
            // Held nowhere known: the first company may hold it, the others do not.
            const QString notKnown = (f.edit ? QStringLiteral("การแก้ไข %1 (3) ").arg(name) : QString())
                                     + NotKnownInText({group[0]}) + QStringLiteral(" ยังไม่ได้บันทึกในบริษัท ")
                                     + test::CompaniesNamed({group[1], group[2]});
            QVERIFY2(prompt.told(notKnown), qPrintable(prompt.lastText()));
        }
        if (f.hasPress) {
            // Closed while the server still cannot say: refused, with the word that it is not known.
            const qsizetype before = prompt.shown.size();
            f.window->close();
            QVERIFY(f.window->isVisible());
            QVERIFY2(prompt.told(errorText(err::StoreOutcomeUnknown).message, before), qPrintable(prompt.lastText()));
        }
        resumeAfterThePause();
        disarm();
        const QList<int> kept = at == 0 ? QList<int>({1, 0, 0}) : QList<int>({1, 1, 0});
        const QStringList holding = group.mid(0, at + 1), missing = group.mid(at + 1);
        QCOMPARE(heldIn(f, name), kept);
        if (!f.hasPress) return;
        const qsizetype before = prompt.shown.size();
        f.window->close();  // finish it now? No
        QVERIFY(!f.window->isVisible());
        const int asked = f.edit ? err::EditStoredPartWay : err::StoredPartWay;
        QVERIFY2(prompt.told(standing(asked, holding, missing, name), before), qPrintable(prompt.lastText()));
        // The window gone, an edit is finished by typing it again.
        const int left = f.edit ? err::EditLeftPartWay : err::StandsPartWay;
        QVERIFY2(prompt.lastText().startsWith(standing(left, holding, missing, name)), qPrintable(prompt.lastText()));
        QCOMPARE(heldIn(f, name), kept);
    }

    // A rename of group 3 stopped part way (the last company's table held, the plain box), then a
    // desk of a company the rename reached renames the group again. Pressed again, the rename
    // finishes the last company and passes over that one: the other desk's name stands, and is
    // named. Closed part
    // way instead, the window asks to finish it (147); Yes stores it where it is missing.
    void renamePressedAgain_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("pressed again over another desk's rename") << QStringLiteral("pressed again");
        QTest::newRow("closed, finished") << QStringLiteral("closed");
    }

    // A design group's picture replaced over the group, stopped part way the same way, then chosen
    // again at a desk of a company the replacement reached: pressed again, the picture window
    // finishes the last company and leaves that desk's picture.
    void pictureReplacedAgain()
    {
        const auto pictureIn = [](const QString &db) {
            return Db::scalar(db, QStringLiteral("select ig_img from imggroup where ig_key='sl2'")).toByteArray();
        };
        test::ScriptedPrompt prompt;
        QTemporaryDir dir;
        frmChgImage w;
        w.load(QStringLiteral("L"), QStringLiteral("sl2"));
        w.show();
        test::ChoosePicture(w, prompt, test::PictureFile(dir.path(), QStringLiteral("picture"), Qt::darkCyan));
        {
            test::TableHolder holder(server->settings(), group[2], QStringLiteral("writetoken"));
            QVERIFY2(holder.locked(), qPrintable(holder.why()));
            QTest::mouseClick(child<QPushButton>(w, "OKButton"), Qt::LeftButton);
        }
        QVERIFY(w.isVisible());
        const QByteArray ours = pictureIn(group[0]);
        QCOMPARE(pictureIn(group[1]), ours);
        QVERIFY(pictureIn(group[2]) != ours);
        const QByteArray theirs("\xFF\xD8 another desk's picture");
        Db::execute(group[1], QStringLiteral("update imggroup set ig_img=? where ig_key='sl2'"), {theirs});
        QTest::mouseClick(child<QPushButton>(w, "OKButton"), Qt::LeftButton);
        QVERIFY2(!w.isVisible(), qPrintable(prompt.lastText()));
        QCOMPARE(pictureIn(group[1]), theirs);
        QCOMPARE(pictureIn(group[2]), ours);
        // The picture that desk saved stands, and the clerk is told so.
        QVERIFY2(prompt.lastText().contains(QStringLiteral("รหัส sl2 ในบริษัท %1 ").arg(test::CompanyGroup::named(group[1]))),
                 qPrintable(prompt.lastText()));
    }
    void renamePressedAgain()
    {
        QFETCH(QString, ending);
        const QString name = QStringLiteral("partway again ") + ending;
        test::ScriptedPrompt prompt;
        Filled f = fill(QStringLiteral("rename group"), name);
        {
            test::TableHolder holder(server->settings(), group[2], QStringLiteral("writetoken"));
            QVERIFY2(holder.locked(), qPrintable(holder.why()));
            save(*f.window);
        }
        QVERIFY(f.window->isVisible());
        QCOMPARE(heldIn(f, name), QList<int>({1, 1, 0}));
        if (ending == QLatin1String("closed")) {
            prompt.answers << true;  // finish it in the others now? Yes
            const qsizetype before = prompt.shown.size();
            f.window->close();
            QVERIFY(!f.window->isVisible());
            QVERIFY2(prompt.told(standing(err::EditStoredPartWay, {group[0], group[1]}, {group[2]}, name), before),
                     qPrintable(prompt.lastText()));
            QCOMPARE(heldIn(f, name), QList<int>({1, 1, 1}));
            return;
        }
        const QString theirs = QStringLiteral("ชื่อจากอีกเครื่อง");
        Db::execute(group[1], QStringLiteral("update alugroup set ag_desc=? where ag_no=3 and ag_group='A'"), {theirs});
        save(*f.window);
        QVERIFY2(!f.window->isVisible(), qPrintable(prompt.lastText()));
        QVERIFY2(prompt.lastText().startsWith(errorText(err::Saved).message), qPrintable(prompt.lastText()));
        // That desk's later name is named with the saved message, never kept silently.
        QVERIFY2(prompt.lastText().contains(QStringLiteral("ในบริษัท %1 แก้ไขโดยรายการอื่น").arg(test::CompanyGroup::named(group[1]))),
                 qPrintable(prompt.lastText()));
        QCOMPARE(heldIn(f, name), QList<int>({1, 0, 1}));
        QCOMPARE(Db::scalar(group[1], QStringLiteral("select ag_desc from alugroup where ag_no=3 and ag_group='A'")).toString(), theirs);
    }
};

QTEST_MAIN(TestLostCommitsPartWay)
#include "tst_lostcommits_partway.moc"
