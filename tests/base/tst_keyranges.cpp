// Every list whose key has a fixed width, filled up to its last number: an add takes a free number
// below the top that nothing refers to, or, with none left, says which list is full and its limit
// (never a message that sends the clerk to retype a good entry). Driven through the window where
// the clerk adds, on the demo company; what the database holds afterwards is read back.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/NumberKind.h"
#include "base/Maintainer.h"
#include "base/SharedState.h"
#include "catalogue/forms/frmAddPart.h"
#include "catalogue/forms/frmAddProfile.h"
#include "catalogue/forms/frmAluColor.h"
#include "catalogue/forms/frmGlassAdd.h"
#include "catalogue/forms/frmGlassType.h"
#include "parties/forms/frmAddCustomer.h"
#include "parties/forms/frmAddSupplier.h"
#include "people/forms/frmDept.h"
#include "people/forms/frmEmp.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::child;
using qv::test::ScriptedPrompt;
using qv::test::TestDb;

namespace {

// 0 to 99999 from five digit columns; `where` bounds it.
const QString kDigit = QStringLiteral(
    "(select 0 d union all select 1 union all select 2 union all select 3 union all select 4 union all select 5 "
    "union all select 6 union all select 7 union all select 8 union all select 9)");
// Cross-joins the digit column with itself five times, which gives one row for each n from 0 to
// 99999: 32767 is a=7, b=6, c=7, e=2, f=3. A single arg() fills all five %1 places, since they
// share a number. The alias q is required, as MySQL and MariaDB refuse a derived table without a
// name.
const QString kNumbers =
    QStringLiteral("(select a.d+10*b.d+100*c.d+1000*e.d+10000*f.d as n from %1 a, %1 b, %1 c, %1 e, %1 f) q").arg(kDigit);

// Second line of the expected box. Its words must match the program's character for character,
// because the test looks for the whole box text and not for a part of it.
QString fullNote(const QString &list, int top)
{
    return QStringLiteral("%1 เต็มแล้ว: มีได้สูงสุด %2 รายการ").arg(list).arg(top);
}

// One list: how to fill it (every number 1..top but `holes`), which hole a referring row keeps,
// and the clerk's add through the window; the add returns the key stored for the new row, or
// empty when none was stored.
struct RangeList {
    // %1 takes kNumbers and %2 the comma-separated holes. Filled rows carry the description 'เติม'
    // or record numbers that init() can delete again, unless init() empties the whole table.
    QString fill;        // insert ... select ... from kNumbers where n<=top and n not in (%holes)
    // Run after the fill, with %1 as the bare hole number; where the column is text of fixed
    // width, the statement pads it itself with lpad.
    QString refer;       // a row elsewhere that keeps hole %1 (empty: the list has no referrers)
    QString list;        // the name the message gives
    // Last number of the list. The test also works out both holes from it and puts it in the
    // expected message, so it must agree with the upper bound written in fill.
    int top = 0;
    int message = err::ListFull;
    // False where a number is never given twice. The run with a gap then expects the same refusal
    // as the full one.
    bool reuse = true;
    // An empty result also comes back when the window's load() fails, so the test never takes an
    // empty key alone as proof of a refusal: it wants the message too.
    std::function<QString(const QString &co, ScriptedPrompt &prompt)> add;
    // When set, this replaces the whole expected text, both the error's own line and the
    // fullNote() line; message is then not used.
    QString fullText;    // the full list's message when it is named in its own way (ThrowListFull)
};

}  // namespace

// Runs one test body over the table of lists: init() clears what the previous row left, the body
// fills the list and adds through the window, and the stored key and the boxes shown decide the
// result. A new list needs an entry in initTestCase(), its name in the data function and its
// clean-up in init().
class TestKeyRanges : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    QString co;
    // Keyed by the names the data function uses. Looking up a name that is not there would insert
    // an empty entry, whose add cannot be called.
    QMap<QString, RangeList> lists;

    QString scalar(const QString &sql, const QVariantList &binds = {}) { return Db::scalar(co, sql, binds).toString(); }

private slots:
    // Runs once, before the first data row. The entries are filled by position, so their values
    // must follow the order of the fields in RangeList.
    void initTestCase()
    {
        db = std::make_unique<TestDb>(true);
        co = db->company();
        // No login window runs in this test, so the sign-in values are put in the shared state by
        // hand before any window is built.
        App &app = App::instance();
        app.login.DataDbName = co;
        app.login.LoginName = QStringLiteral("clerk");
        app.login.OemGroup = QStringLiteral("G1");
        app.login.LanguageCode = QStringLiteral("1");
        app.login.LengthMultiplier = 1;
        app.settings.setValue(kMaintainerLoginKey, QStringLiteral("Maint"));

        // Numbers the demo company already uses are skipped by the subselect, so the holes are
        // free only as long as the demo parts do not use 3333 and 4999. Record numbers start at
        // 200001, which lets init() tell the filled rows from the company's own.
        lists[QStringLiteral("parts")] = {
            QStringLiteral("insert into partprice (pt_no,pt_field,pt_group,pt_desc) select 200000+n,lpad(n,4,'0'),1,'เติม' "
                           "from %1 where n between 1 and 9999 and lpad(n,4,'0') not in (select pt_field from partprice) "
                           "and n not in (%2)"),
            QStringLiteral("insert into partstock (ps_no,ps_pt_field,ps_quatity) values (900001,lpad(%1,4,'0'),1)"),
            QStringLiteral("รหัสอุปกรณ์"), 9999, err::ListFull, true,
            [](const QString &db, ScriptedPrompt &) {
                catalogue::frmAddPart w;
                if (!w.load())
                    return QString();
                w.show();
                auto *group = child<QComboBox>(w, QStringLiteral("cboProfile"));
                test::chooseText(group, QStringLiteral("อุปกรณ์บานเลื่อน"));
                child<QLineEdit>(w, QStringLiteral("txtPart_0"))->setText(QStringLiteral("ชิ้นใหม่"));
                child<QLineEdit>(w, QStringLiteral("txtPart_1"))->setText(QStringLiteral("1"));
                child<QLineEdit>(w, QStringLiteral("txtPart_2"))->setText(QStringLiteral("1"));
                QTest::mouseClick(child<QPushButton>(w, QStringLiteral("cmdAdd")), Qt::LeftButton);
                QTest::mouseClick(child<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
                // The new row is found by its description, which no filled row shares. Whatever
                // number comes back is therefore the one the window gave, and no row gives an
                // empty string.
                return Db::scalar(db, QStringLiteral("select pt_field from partprice where pt_desc='ชิ้นใหม่'")).toString();
            }};
        // Needs no subselect for numbers in use, because init() has emptied the table. The keys
        // are two-digit texts: n=7 is stored as '07'.
        lists[QStringLiteral("departments")] = {
            QStringLiteral("insert into depart (dp_id,dp_desc) select lpad(n,2,'0'),'เติม' from %1 where n between 1 and 99 "
                           "and n not in (%2)"),
            QStringLiteral("insert into employee (ep_id,ep_name,ep_dp_id) values ('9990','อ้างอิง',lpad(%1,2,'0'))"),
            QStringLiteral("แผนกงาน"), 99, err::ListFull, true,
            [](const QString &db, ScriptedPrompt &prompt) {
                frmDept w;
                if (!w.load())
                    return QString();
                child<QLineEdit>(w, "txtDeptName")->setText(QStringLiteral("แผนกใหม่"));
                // The answer has to wait in the queue before the click, since the window asks its
                // question while the click is still being handled.
                prompt.answers.enqueue(true);
                child<QPushButton>(w, "OKButton")->click();
                return Db::scalar(db, QStringLiteral("select dp_id from depart where dp_desc='แผนกใหม่'")).toString();
            },
            // said before the window asks to save, naming the list and its limit
            QStringLiteral("(แผนกงาน: สูงสุด 99 รายการ) ") + errorText(err::ListFull).message};
        // Two statements in one text: the department comes first because each filled employee
        // belongs to '01'.
        lists[QStringLiteral("employees")] = {
            QStringLiteral("insert into depart (dp_id,dp_desc) values ('01','ช่าง'); "
                           "insert into employee (ep_id,ep_name,ep_dp_id) select lpad(n,4,'0'),'เติม','01' from %1 "
                           "where n between 1 and 9999 and n not in (%2)"),
            QStringLiteral("insert into stamp (st_no,st_ep_id,st_date) values (1,lpad(%1,4,'0'),'2026-01-05')"),
            QStringLiteral("รหัสพนักงาน"), 9999, err::ListFull, true,
            [](const QString &db, ScriptedPrompt &) {
                frmEmp w;
                if (!w.load())
                    return QString();
                child<QPushButton>(w, "cmdNewEmp")->click();
                child<QLineEdit>(w, "txtDetail_1")->setText(QStringLiteral("พนักงานใหม่"));
                child<QLineEdit>(w, "txtDetail_5")->setText(QStringLiteral("500"));
                child<QPushButton>(w, "cmdSave")->click();
                return Db::scalar(db, QStringLiteral("select ep_id from employee where ep_name='พนักงานใหม่'")).toString();
            }};
        // With no referring row there is no hole in the full run, so all 32767 numbers are taken.
        // The filled ids F1 to F32767 cannot collide with the NEW1 typed below.
        lists[QStringLiteral("customers")] = {
            QStringLiteral("insert into customer (cs_no,cs_id,cs_name) select n,concat('F',n),'เติม' from %1 "
                           "where n between 1 and 32767 and n not in (%2)"),
            QString(), QStringLiteral("ลูกค้า"), 32767, err::ListFull, true,
            [](const QString &db, ScriptedPrompt &) {
                frmAddCustomer add;
                // The callback does nothing, as the outcome is read from the database and not from
                // what the window hands back.
                add.setAddMode([](const parties::Customer &) {});
                add.setFieldText(0, QStringLiteral("NEW1"));
                add.setFieldText(1, QStringLiteral("ลูกค้าใหม่"));
                add.setFieldText(5, QStringLiteral("5"));
                add.setFieldText(7, QStringLiteral("0105555000000"));
                child<QPushButton>(add, "OKButton")->click();
                return Db::scalar(db, QStringLiteral("select cs_no from customer where cs_id='NEW1'")).toString();
            }};
        lists[QStringLiteral("suppliers")] = {
            QStringLiteral("insert into supplier (sp_no,sp_id,sp_comp) select n,concat('F',n),'เติม' from %1 "
                           "where n between 1 and 32767 and n not in (%2)"),
            QString(), QStringLiteral("ผู้จำหน่าย"), 32767, err::ListFull, true,
            [](const QString &db, ScriptedPrompt &) {
                frmAddSupplier add;
                add.setAddMode([](const parties::Supplier &) {});
                add.setFieldText(0, QStringLiteral("NEW1"));
                add.setFieldText(1, QStringLiteral("ร้านใหม่"));
                // The field indexes belong to this window: the same digits go into field 7 of the
                // customer window and field 4 here.
                add.setFieldText(4, QStringLiteral("0105555000000"));
                child<QPushButton>(add, "OKButton")->click();
                return Db::scalar(db, QStringLiteral("select sp_no from supplier where sp_id='NEW1'")).toString();
            }};
        // gt_id is text, so gt_id+0 turns it into a number to compare with n, while the if()
        // writes it back with two digits: 7 becomes '07' and 42 stays '42'. The referring row can
        // use the hole unpadded because 33 has two digits already.
        lists[QStringLiteral("glass types")] = {
            // The last type (by its running number) keeps the top id, as the list's order does.
            QStringLiteral("insert into glstype (gt_no,gt_id,gt_desc) select 1000+n,if(n<10,concat('0',n),concat(n,'')),'เติม' "
                           "from %1 where n between 1 and 99 and n not in (select gt_id+0 from glstype) and n not in (%2)"),
            QStringLiteral("insert into glsprice (gp_no,gp_id,gp_msktype) values (900001,'%1','01')"),
            QStringLiteral("ประเภทกระจก"), 99, err::ListFull, true,
            [](const QString &db, ScriptedPrompt &) {
                catalogue::frmGlassType w;
                if (!w.load())
                    return QString();
                child<QLineEdit>(w, "txtGlassType")->setText(QStringLiteral("กระจกใหม่"));
                child<QPushButton>(w, "cmdAdd")->click();
                child<QPushButton>(w, "cmdSave")->click();
                return Db::scalar(db, QStringLiteral("select gt_id from glstype where gt_desc='กระจกใหม่'")).toString();
            }};
        // Designs and jobs keep a profile's record number (1 to 32767): none is given twice.
        lists[QStringLiteral("profiles")] = {
            QStringLiteral("insert into aluinfo (al_no,al_field,al_group,al_desc) select n,lpad(50000+n,5,'0'),0,'เติม' "
                           "from %1 where n between 1 and 32767 and n not in (select al_no from aluinfo) and n not in (%2)"),
            QString(), QStringLiteral("รายการอลูมิเนียม"), 32767, err::ListFull, false,
            [](const QString &db, ScriptedPrompt &) {
                catalogue::frmAddProfile w(QStringLiteral("F"));
                w.show();
                child<QLineEdit>(w, "txtProfile")->setText(QStringLiteral("โปรไฟล์ใหม่"));
                child<QLineEdit>(w, "txtLong")->setText(QStringLiteral("300"));
                child<QLineEdit>(w, "txtAlCode")->setText(QStringLiteral("NEW-1"));
                QTest::mouseClick(child<QPushButton>(w, "cmdAddAlu"), Qt::LeftButton);
                QTest::mouseClick(child<QPushButton>(w, "OKButton"), Qt::LeftButton);
                // Asks for al_field although al_no is the number that runs out. That is enough
                // here: with reuse false the test only needs to know whether a row was stored at
                // all.
                return Db::scalar(db, QStringLiteral("select al_field from aluinfo where al_desc='โปรไฟล์ใหม่'")).toString();
            }};
        // Only the marks of type 02 are used up, so both the subselect and the referring stock row
        // are bound to that type; items of other types do not count towards the 99.
        lists[QStringLiteral("glass items")] = {
            QStringLiteral("insert into glsprice (gp_no,gp_id,gp_msktype,gp_desc) select 100000+n,'02',lpad(n,2,'0'),'เติม' "
                           "from %1 where n between 1 and 99 and lpad(n,2,'0') not in (select gp_msktype from glsprice "
                           "where gp_id='02') and n not in (%2)"),
            QStringLiteral("insert into glsstock (gs_no,gs_id,gs_gp_mark,gs_size) values (900001,'02',lpad(%1,2,'0'),'')"),
            QStringLiteral("รายการกระจกของประเภท 02"), 99, err::ListFull, true,
            [](const QString &db, ScriptedPrompt &) {
                catalogue::frmGlassAdd item;
                // setUp() comes before load() and passes 02, the type whose marks the fill has
                // used up.
                item.setUp(QStringLiteral("2"), QStringLiteral("02"), QString(), QString(), QString());
                if (!item.load())
                    return QString();
                item.show();
                child<QLineEdit>(item, QStringLiteral("txtGlassAdd_0"))->setText(QStringLiteral("กระจกใหม่"));
                child<QComboBox>(item, QStringLiteral("cboThick_0"))->setCurrentIndex(1);
                child<QLineEdit>(item, QStringLiteral("txtGlassAdd_1"))->setText(QStringLiteral("100"));
                child<QLineEdit>(item, QStringLiteral("txtGlassAdd_2"))->setText(QStringLiteral("1"));
                QTest::mouseClick(child<QPushButton>(item, QStringLiteral("OKButton")), Qt::LeftButton);
                return Db::scalar(db, QStringLiteral("select gp_msktype from glsprice where gp_desc='กระจกใหม่'")).toString();
            }};
        // Each colour has price columns named after its id: a gap is never filled.
        lists[QStringLiteral("colours")] = {
            QStringLiteral("insert into alucolor (ac_no,ac_id,ac_desc) select n,lpad(n,2,'0'),'เติม' from %1 "
                           "where n between 1 and 99 and n not in (select ac_no from alucolor) and n not in (%2)"),
            QString(), QStringLiteral("สีอลูมิเนียม"), 99, err::ListFull, false,
            [](const QString &db, ScriptedPrompt &) {
                catalogue::frmAluColor w;
                w.show();
                child<QLineEdit>(w, "txtAluColor")->setText(QStringLiteral("สีใหม่"));
                child<QLineEdit>(w, "txtPriceKg")->setText(QStringLiteral("180"));
                QTest::mouseClick(child<QPushButton>(w, "cmdAdd"), Qt::LeftButton);
                // With the gap run, number 49 is free and must still be left alone, so a key
                // coming back from here fails the test.
                return Db::scalar(db, QStringLiteral("select ac_no from alucolor where ac_desc='สีใหม่'")).toString();
            }};
    }

    // Runs before each data row. Without it, the rows of the previous run would still hold the
    // numbers and the next fill would meet its own keys.
    void init()
    {
        // The company's own parts, profiles, glass and colours stay, since those rows are picked
        // by description or by high record number; departments, employees, customers, suppliers
        // and stamps are emptied whole. The bound gp_no>=100000 covers the filled items (100001 to
        // 100099) and also the referring row 900001 of the glass types. Rows added through a
        // window get a number of the program's choosing, so they are removed by description.
        db->runSql(co, QStringLiteral("delete from aluinfo where al_desc in ('เติม','โปรไฟล์ใหม่'); "
                                      "delete from partprice where pt_no>=200000; delete from partprice where pt_desc='ชิ้นใหม่'; "
                                      "delete from partstock where ps_no=900001; delete from stamp; delete from employee; "
                                      "delete from depart; delete from customer; delete from supplier; "
                                      "delete from glsprice where gp_no>=100000 or gp_desc='กระจกใหม่'; "
                                      "delete from glsstock where gs_no=900001; delete from glstype where gt_no>1000 "
                                      "or gt_desc='กระจกใหม่'; delete from alucolor where ac_desc in ('เติม','สีใหม่');"));
    }

    // full: every number but one that a row elsewhere refers to (lists without referrers: every
    // number); gap: besides it, a number nothing refers to, which the add takes unless the list
    // never gives a number twice.
    void lastNumberTakesAFreeOneOrNamesTheList_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("gap");
        for (const QString &name : {QStringLiteral("parts"), QStringLiteral("profiles"), QStringLiteral("departments"), QStringLiteral("employees"),
                                    QStringLiteral("customers"), QStringLiteral("suppliers"), QStringLiteral("glass types"),
                                    QStringLiteral("glass items"), QStringLiteral("colours")}) {
            // Nine lists with two runs each give 18 data rows, named for example "parts full" and
            // "parts with a gap".
            QTest::addRow("%s full", qPrintable(name)) << name << false;
            QTest::addRow("%s with a gap", qPrintable(name)) << name << true;
        }
    }
    void lastNumberTakesAFreeOneOrNamesTheList()
    {
        QFETCH(QString, list);
        QFETCH(bool, gap);
        const RangeList &k = lists[list];
        // For a top of 99 these give 33 and 49, for 9999 they give 3333 and 4999, for 32767 they
        // give 10922 and 16383. The two always differ and lie below the top, so an add that simply
        // takes the next number after the last cannot pass.
        const int referred = k.top / 3;
        const int free = k.top / 2;
        QStringList holes;
        if (!k.refer.isEmpty())
            holes << QString::number(referred);
        if (gap)
            holes << QString::number(free);
        // Without holes the list becomes 0, because "not in ()" is not valid SQL and 0 lies
        // outside each fill's range of 1 to top. Both places are filled by one arg() call.
        db->runSql(co, k.fill.arg(kNumbers, holes.isEmpty() ? QStringLiteral("0") : holes.join(QLatin1Char(','))) + QLatin1Char(';'));
        if (!k.refer.isEmpty())
            db->runSql(co, k.refer.arg(referred) + QLatin1Char(';'));

        ScriptedPrompt prompt;
        const QString stored = k.add(co, prompt);
        QStringList texts;
        for (const auto &m : prompt.shown)
            texts << m.text;
        // Compared as a complete box text. For customers it is the ListFull message, a line break,
        // and the note with ลูกค้า and 32767.
        const QString full = !k.fullText.isEmpty() ? k.fullText
                                                   : errorText(k.message).message + QLatin1Char('\n') + fullNote(k.list, k.top);
        // The key must be exactly the free hole: taking the referred one (3333 instead of 4999 for
        // parts) fails. toInt() allows for keys stored as padded text.
        if (gap && k.reuse) {
            QVERIFY2(!stored.isEmpty(), qPrintable(texts.join(QLatin1Char('|'))));
            QCOMPARE(stored.toInt(), free);
            QVERIFY(!texts.contains(full));
        } else {
            // Covers the full runs and both runs of the lists that never reuse a number. Nothing
            // may be stored, and the list must be named among the boxes shown.
            QVERIFY2(stored.isEmpty(), qPrintable(stored));
            QVERIFY2(texts.contains(full), qPrintable(texts.join(QLatin1Char('|'))));
        }
    }
};

QTEST_MAIN(TestKeyRanges)
#include "tst_keyranges.moc"
