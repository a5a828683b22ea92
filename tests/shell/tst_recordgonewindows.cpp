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
            std::unique_ptr<QDialog> reg;
            QAction *edit = nullptr;
            if (customer) {
                parties::Customer c;
                c.code = code;
                c.name = QStringLiteral("สมหญิง");
                number = parties::AddCustomer(co, c);
                auto *r = new frmCustomer;
                reg.reset(r);
                QVERIFY(r->load());
                r->setCommands(false, true, true, true, true);
                edit = r->action(QStringLiteral("mnuPopEdit"));
            } else {
                number = parties::AddSupplier(co, {0, code, QStringLiteral("ร้านสมหญิง"), QString(), QString(), QStringLiteral("1234567890123"), 0});
                auto *r = new frmSupplier;
                reg.reset(r);
                QVERIFY(r->load());
                edit = r->findChild<QAction *>(QStringLiteral("mnuPopupEdit"));
            }
            reg->show();
            auto *list = test::child<GridView>(*reg, customer ? QStringLiteral("mfgCust") : QStringLiteral("mfgSupplier"));
            test::clickRow(list, test::rowOf(list, 1, code));
            const ModalRunner previous = SetModalRunner([&](QDialog *entry) {
                entry->show();
                test::TypeOver(test::child<QLineEdit>(*entry, customer ? QStringLiteral("txtCustomer_4") : QStringLiteral("txtSupplier_3")), phone);
                db->runSql(co, QStringLiteral("delete from %1 where %2_no=%3;").arg(table, p).arg(number));
                test::Click(*entry, "OKButton");
                return entry->result();
            });
            edit->trigger();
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
};

QTEST_MAIN(TestRecordGoneWindows)
#include "tst_recordgonewindows.moc"
