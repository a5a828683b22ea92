// Every window that holds the clerk's work of one stored record, the record deleted at another
// desk while it is open (support/GoneRecords.h): the save names the record gone (3001), then asks
// one question, No preset, whether to keep the work as a new record. Yes stores the typed change
// once as a new record and never brings the gone one back; No stores nothing and the change stays
// on screen.
#include <QtTest>
#include "base/NamedMessage.h"
#include "base/RecordVersion.h"
#include <QAction>
#include <QTreeWidgetItemIterator>
#include "base/forms/ShowModal.h"
#include "parties/forms/frmCustomer.h"
#include "parties/forms/frmSupplier.h"
#include "support/GoneRecords.h"
#include "support/ListClicks.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "support/OwnPress.h"

using namespace qv;

class TestRecordGoneWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db;
    QString co;

    // The windows listed by a register of their own, by code and name.
    static void registerWindows()
    {
        QTest::addColumn<QString>("window");
        for (const char *window : {"customer", "supplier", "employee"}) QTest::newRow(window) << QString::fromLatin1(window);
    }

    // The register of customers or suppliers read and shown, every command on, the row of `code`
    // clicked; no window when it could not be read.
    struct Register {
        std::unique_ptr<QDialog> window;
        GridView *list = nullptr;
        QAction *edit = nullptr;
        QAction *del = nullptr;
    };
    static Register openRegister(bool customer, const QString &code)
    {
        Register reg;
        if (customer) {
            auto *r = new frmCustomer;
            reg.window.reset(r);
            if (!r->load()) return {};
            r->setCommands(false, true, true, true, true);
            reg.edit = r->action(QStringLiteral("mnuPopEdit"));
            reg.del = r->action(QStringLiteral("mnuPopDelete"));
        } else {
            auto *r = new frmSupplier;
            reg.window.reset(r);
            if (!r->load()) return {};
            reg.edit = r->findChild<QAction *>(QStringLiteral("mnuPopupEdit"));
            reg.del = r->findChild<QAction *>(QStringLiteral("mnuPopupDel"));
        }
        reg.window->show();
        reg.list = test::child<GridView>(*reg.window, customer ? QStringLiteral("mfgCust") : QStringLiteral("mfgSupplier"));
        test::clickRow(reg.list, test::rowOf(reg.list, 1, code));
        return reg;
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<test::TestDb>(true);
        co = db->company();
        App::instance().login.DataDbName = co;
        App::instance().login.LanguageCode = QStringLiteral("1");
    }

    void savedAfterItsRecordWasDeleted_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("keep");
        for (const QString &window : test::GoneRecordWindows()) {
            QTest::addRow("%s, kept as new", qPrintable(window)) << window << true;
            QTest::addRow("%s, not kept", qPrintable(window)) << window << false;
        }
    }
    void savedAfterItsRecordWasDeleted()
    {
        QFETCH(QString, window);
        QFETCH(bool, keep);
        test::ScriptedPrompt prompt;
        const test::GoneDesk d = test::GoneWhileTyped(window, co, *db);
        prompt.shown.clear();
        prompt.answers.enqueue(keep);
        d.save();
        const ErrorText gone = NamedErrorText(err::RecordNotFound, d.gone + QStringLiteral(" ถูกลบไปแล้ว ข้อมูลที่แก้ไขยังไม่ได้บันทึก"));
        const auto told = std::find_if(prompt.shown.cbegin(), prompt.shown.cend(),
                                       [&](const test::ScriptedPrompt::Shown &b) { return b.text == gone.message; });
        QVERIFY2(told != prompt.shown.cend(), qPrintable(prompt.shown.value(0).text));
        QVERIFY2(std::next(told) != prompt.shown.cend(), "no question followed the message");
        QCOMPARE(std::next(told)->kind, QStringLiteral("question"));
        QCOMPARE(std::next(told)->preset, Prompt::Answer::No);
        const int questions = int(std::count_if(prompt.shown.cbegin(), prompt.shown.cend(),
                                                [](const test::ScriptedPrompt::Shown &b) { return b.kind == QLatin1String("question"); }));
        QCOMPARE(questions, 1);
        QStringList boxes;
        for (const test::ScriptedPrompt::Shown &b : prompt.shown) boxes << b.text;
        QVERIFY2(Db::scalar(d.db, d.keptAsNew).toInt() == (keep ? 1 : 0), qPrintable(boxes.join(QStringLiteral(" | "))));
        QCOMPARE(Db::scalar(d.db, d.standing).toInt(), keep ? 1 : 0);
        if (keep) {
            if (d.tellsSaved) QCOMPARE(prompt.lastText(), errorText(err::Saved).message);
        } else {
            QCOMPARE(prompt.lastText(), std::next(told)->text);
            QCOMPARE(d.onScreen(), d.typed);
            // The employee tree no longer offers the employee gone.
            if (window == QLatin1String("employee"))
                QVERIFY(!test::nodeOf(test::child<QTreeWidget>(*std::static_pointer_cast<frmEmp>(d.keep), QStringLiteral("trvEmp")),
                                      d.gone.section(QLatin1Char(' '), 1, 1)));
        }
    }

    // The record is named as the register listed it, not by the name the clerk typed over it
    // (which no list ever showed), and by its code, never its running number.
    void namedAsListedNotAsTyped_data() { registerWindows(); }
    void namedAsListedNotAsTyped()
    {
        QFETCH(QString, window);
        test::ScriptedPrompt prompt;
        const test::GoneDesk d = test::OpenGoneDesk(window, co);
        test::TypeOver(d.nameBox, QStringLiteral("Wichai M"));
        d.type();
        db->runSql(d.db, d.deleteSql);
        prompt.answers.enqueue(false);
        d.save();
        QCOMPARE(prompt.shown.value(0).text,
                 NamedErrorText(err::RecordNotFound, d.gone + QStringLiteral(" ถูกลบไปแล้ว ข้อมูลที่แก้ไขยังไม่ได้บันทึก")).message);
    }

    // Kept as new from the window its register opened, Yes answered: the clerk is shown what was
    // stored. The register lists the stored record and no longer the deleted one (the employee
    // register, whose codes are never given twice, under the stored one's code), and the employee
    // register shows the employee stored, not a blank new one.
    void keptAsNewIsShownAsStored_data() { registerWindows(); }
    void keptAsNewIsShownAsStored()
    {
        QFETCH(QString, window);
        test::ScriptedPrompt prompt;
        prompt.answers.enqueue(true);
        const QString phone = QStringLiteral("089-333-4444");
        QStringList listed;  // the register's entries of the record, as shown after the save
        QString stored;      // the record as MariaDB holds it, as the register would show it
        if (window == QLatin1String("employee")) {
            const test::GoneDesk d = test::GoneWhileTyped(window, co, *db);
            const auto w = std::static_pointer_cast<frmEmp>(d.keep);
            d.save();
            const QString name = QStringLiteral("สมศรี ลบแล้ว");
            const QString id = Db::scalar(co, QStringLiteral("select group_concat(ep_id) from employee where ep_name=?"), {name}).toString();
            stored = id + QLatin1Char(' ') + name;
            auto *tree = test::child<QTreeWidget>(*w, QStringLiteral("trvEmp"));
            tree->expandAll();
            for (QTreeWidgetItemIterator it(tree); *it; ++it)
                if ((*it)->text(0).contains(name)) listed << (*it)->text(0).simplified();
            QCOMPARE(test::child<QLineEdit>(*w, QStringLiteral("txtDetail_0"))->text(), id);
            QCOMPARE(test::child<QLineEdit>(*w, QStringLiteral("txtDetail_8"))->text(), d.typed);
            QCOMPARE(w->mode(), QString());  // shown as stored, not open as a new employee
        } else {
            const bool customer = window == QLatin1String("customer");
            const QString table = customer ? QStringLiteral("customer") : QStringLiteral("supplier");
            const QString p = customer ? QStringLiteral("cs") : QStringLiteral("sp");
            const QString code = QStringLiteral("KEEP8");
            db->runSql(co, QStringLiteral("delete from %1 where %2_id='%3';").arg(table, p, code));
            int number = 0;
            if (customer) {
                parties::Customer c;
                c.code = code;
                c.name = QStringLiteral("สมหญิง");
                number = parties::AddCustomer(co, c);
            } else {
                number = parties::AddSupplier(co, {0, code, QStringLiteral("ร้านสมหญิง"), QString(), QString(), QStringLiteral("1234567890123"), 0});
            }
            const Register reg = openRegister(customer, code);
            QVERIFY(reg.window);
            GridView *list = reg.list;
            const ModalRunner previous = SetModalRunner([&](QDialog *entry) {
                entry->show();
                test::TypeOver(test::child<QLineEdit>(*entry, customer ? QStringLiteral("txtCustomer_4") : QStringLiteral("txtSupplier_3")), phone);
                db->runSql(co, QStringLiteral("delete from %1 where %2_no=%3;").arg(table, p).arg(number));
                test::Click(*entry, "OKButton");
                return entry->result();
            });
            reg.edit->trigger();
            SetModalRunner(previous);
            const int phoneColumn = customer ? 7 : 4;
            for (int r = 1; r < list->grid()->rows(); ++r)
                if (list->grid()->text(r, 1) == code) listed << code + QLatin1Char(' ') + list->grid()->text(r, phoneColumn);
            stored = Db::scalar(co, QStringLiteral("select group_concat(concat(%2_id,' ',%2_tell)) from %1 where %2_id=?").arg(table, p), {code})
                         .toString();
        }
        QCOMPARE(prompt.lastText(), errorText(err::Saved).message);
        QVERIFY2(!stored.isEmpty() && !stored.contains(QLatin1Char(',')), qPrintable(stored));
        QCOMPARE(listed, QStringList{stored});
    }

    // A register's delete, confirmed on a row read before another desk changed its record: it acts
    // on the record the row lists, never on whatever record carries the row's code now. Gone since
    // (and the code given to a new record there, with a job of its own): 3001 naming it as listed,
    // nothing deleted. Saved since: 140, nothing deleted. Unchanged: it goes, a customer with its jobs.
    void registerDeletesTheListedRecord_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("meanwhile");
        for (const char *window : {"customer", "supplier"})
            for (const char *meanwhile : {"nothing", "deleted, code given again", "saved"})
                QTest::addRow("%s, %s", window, meanwhile) << QString::fromLatin1(window) << QString::fromLatin1(meanwhile);
    }
    void registerDeletesTheListedRecord()
    {
        QFETCH(QString, window);
        QFETCH(QString, meanwhile);
        const bool customer = window == QLatin1String("customer");
        const QString table = customer ? QStringLiteral("customer") : QStringLiteral("supplier");
        const QString p = customer ? QStringLiteral("cs") : QStringLiteral("sp");
        const QString code = QStringLiteral("DEL8");
        const QString name = QStringLiteral("ร้านลบซ้ำ");
        db->runSql(co, QStringLiteral("delete from %1 where %2_id='%3'; delete from jobhist where jh_cs_id='%3';").arg(table, p, code));
        const auto add = [&] {
            const auto job = [&] {
                Db::execute(co, QStringLiteral("insert into jobhist (jh_no, jh_cs_id, jh_profile) "
                                               "select coalesce(max(jh_no), 0) + 1, ?, '' from jobhist"), {code});
            };
            if (!customer)
                return parties::AddSupplier(co, {0, code, name, QString(), QString(), QStringLiteral("1234567890123"), 0});
            parties::Customer c;
            c.code = code;
            c.name = name;
            const int number = parties::AddCustomer(co, c);
            job();
            return number;
        };
        const int listed = add();
        test::ScriptedPrompt prompt;
        const Register reg = openRegister(customer, code);
        QVERIFY(reg.window);
        GridView *list = reg.list;
        // The other desk, by its own connection.
        int other = 0;
        if (meanwhile == QLatin1String("saved"))
            db->runSql(co, QStringLiteral("update %1 set %2_tell='02-555-0001', %2_version=%2_version+1 where %2_no=%3;")
                               .arg(table, p).arg(listed));
        else if (meanwhile != QLatin1String("nothing")) {
            db->runSql(co, QStringLiteral("delete from %1 where %2_no=%3; delete from jobhist where jh_cs_id='%4';")
                               .arg(table, p).arg(listed).arg(code));
            other = add();
        }
        prompt.answers.enqueue(true);  // the delete confirmed
        reg.del->trigger();
        const auto count = [&](const QString &sql) { return Db::scalar(co, sql.arg(table, p, code)).toInt(); };
        const int records = count(QStringLiteral("select count(*) from %1 where %2_id='%3'"));
        const int jobs = Db::scalar(co, QStringLiteral("select count(*) from jobhist where jh_cs_id=?"), {code}).toInt();
        QStringList boxes;
        for (const test::ScriptedPrompt::Shown &b : prompt.shown) boxes << b.text;
        if (meanwhile == QLatin1String("nothing")) {
            QCOMPARE(records, 0);
            QCOMPARE(jobs, 0);
            QCOMPARE(test::rowOf(list, 1, code), -1);
            return;
        }
        QCOMPARE(records, 1);
        QCOMPARE(jobs, customer ? 1 : 0);
        const QString told = meanwhile == QLatin1String("saved")
            ? errorText(err::RecordChangedElsewhere).message
            : NamedErrorText(err::RecordNotFound, RecordKindText(window) + QLatin1Char(' ') + code + QLatin1Char(' ') + name
                                                      + QStringLiteral(" ถูกลบไปแล้ว")).message;
        QVERIFY2(std::any_of(boxes.cbegin(), boxes.cend(), [&](const QString &b) { return b.contains(told); }),
                 qPrintable(boxes.join(QStringLiteral(" | "))));
        // The list is read again: it shows the record stored now, once.
        const int row = test::rowOf(list, 1, code);
        QVERIFY(row > 0);
        QCOMPARE(count(QStringLiteral("select %2_no from %1 where %2_id='%3'")), other ? other : listed);
        if (meanwhile == QLatin1String("saved"))
            QCOMPARE(list->grid()->text(row, customer ? 7 : 4), QStringLiteral("02-555-0001"));
    }
};

QTEST_MAIN(TestRecordGoneWindows)
#include "tst_recordgonewindows.moc"
