#pragma once
// Every window that holds the clerk's work of one stored record, open on a record of its own: the
// clerk types a change and presses save while another desk (a connection of its own) deletes the
// record. What the window then shows and what MariaDB holds is read through the desk's statements.
#include <QtTest>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include "base/Database.h"
#include "base/SharedState.h"
#include "base/Maintainer.h"
#include "designs/DesignStore.h"
#include "job/JobWorkspace.h"
#include "parties/Credit.h"
#include "parties/Customers.h"
#include "parties/Suppliers.h"
#include "parties/forms/frmAddCredit.h"
#include "parties/forms/frmAddCustomer.h"
#include "parties/forms/frmAddSupplier.h"
#include "people/Employees.h"
#include "people/forms/frmEmp.h"
#include "support/DemoItems.h"
#include "support/DesignCopies.h"
#include "support/DesignEditor.h"
#include "support/ItemRows.h"
#include "support/JobWindowHand.h"
#include "support/TestDb.h"
#include "support/OwnPress.h"

namespace qv::test {

// The change every desk types: a phone number, or for a design its code, for a job a quantity.
struct GoneDesk {
    std::shared_ptr<void> keep;  // the window and what it needs alive
    QString db;                  // where the record lives
    QString gone;                // the record as message 3001 names it
    QString deleteSql;           // the other desk's delete
    std::function<void()> type;  // the clerk's change, typed
    std::function<void()> save;  // the save, pressed
    QString typed;               // the change as typed
    std::function<QString()> onScreen;  // the changed box as the window shows it
    QString keptAsNew;  // how many records hold the change (under another key, where a key is never given again)
    QString standing;   // how many records of the desk's code or name stand: the gone one is never written back
    bool tellsSaved = true;  // a save ends with message "saved" (the job window shows it in its title)
    QLineEdit *nameBox = nullptr;  // the box of the name the record is listed by, where the window has one
};

// The windows in the order of the tables' rows.
inline QStringList GoneRecordWindows(bool withJob = true)
{
    QStringList windows{QStringLiteral("customer"), QStringLiteral("supplier"), QStringLiteral("debtor entry"),
                        QStringLiteral("employee"), QStringLiteral("design")};
    if (withJob) windows << QStringLiteral("job");
    return windows;
}

inline void TypeOver(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}
inline void Click(QWidget &w, const char *button) { QTest::mouseClick(child<QPushButton>(w, QLatin1String(button)), Qt::LeftButton); }

// `window` open on a record just stored in company `co` (the debtor entry: the account database),
// nothing typed yet. The records a desk made before under its code go first.
inline GoneDesk OpenGoneDesk(const QString &window, const QString &co)
{
    GoneDesk d;
    d.db = co;
    App::instance().login.DataDbName = co;
    const QString phone = QStringLiteral("089-111-2222");
    d.typed = phone;
    const auto lineDesk = [&d](const std::shared_ptr<QWidget> &w, const char *box, const char *button) {
        d.keep = w;
        QLineEdit *b = child<QLineEdit>(*w, QLatin1String(box));
        d.type = [b, typed = d.typed] { TypeOver(b, typed); };
        d.save = [w = w.get(), button] { Click(*w, button); };
        d.onScreen = [b] { return b->text(); };
        w->show();
    };
    if (window == QLatin1String("customer") || window == QLatin1String("supplier")) {
        const bool customer = window == QLatin1String("customer");
        const QString table = customer ? QStringLiteral("customer") : QStringLiteral("supplier");
        const QString p = customer ? QStringLiteral("cs") : QStringLiteral("sp");
        Db::execute(co, QStringLiteral("delete from %1 where %2_id='GONE9'").arg(table, p));
        int number = 0;
        if (customer) {
            parties::Customer c;
            c.code = QStringLiteral("GONE9");
            c.name = QStringLiteral("สมชาย");
            const auto stored = parties::ReadCustomer(co, parties::AddCustomer(co, c));
            auto w = std::make_shared<frmAddCustomer>();
            if (!stored || !w->setEditMode(*stored)) qFatal("the customer did not open");
            number = stored->number;
            lineDesk(w, "txtCustomer_4", "OKButton");
            d.nameBox = child<QLineEdit>(*w, QStringLiteral("txtCustomer_1"));
            d.gone = QStringLiteral("ลูกค้า GONE9 สมชาย");  // as the register shows it, not its running number
        } else {
            const parties::Supplier s{0, QStringLiteral("GONE9"), QStringLiteral("บริษัท สมชาย"), QStringLiteral("กรุงเทพ"),
                                      QStringLiteral("02-000-0000"), QStringLiteral("1234567890123"), 0};
            const auto stored = parties::ReadSupplier(co, parties::AddSupplier(co, s));
            if (!stored) qFatal("the supplier was not stored");
            auto w = std::make_shared<frmAddSupplier>();
            w->setEditMode(*stored);
            number = stored->number;
            lineDesk(w, "txtSupplier_3", "OKButton");
            d.nameBox = child<QLineEdit>(*w, QStringLiteral("txtSupplier_1"));
            d.gone = QStringLiteral("ผู้จำหน่าย GONE9 บริษัท สมชาย");
        }
        d.deleteSql = QStringLiteral("delete from %1 where %2_no=%3;").arg(table, p).arg(number);
        d.keptAsNew = QStringLiteral("select count(*) from %1 where %2_id='GONE9' and %2_tell='%3' and %2_no<>%4")
                          .arg(table, p, phone).arg(number);
        d.standing = QStringLiteral("select count(*) from %1 where %2_id='GONE9'").arg(table, p);
    } else if (window == QLatin1String("debtor entry")) {
        d.db = Db::accountDbName();
        const QString name = QStringLiteral("นายเอ ลบแล้ว");
        Db::execute(d.db, QStringLiteral("delete from db2credit where cd_name=?"), {name});
        App::instance().login.LoginName = QStringLiteral("admin");
        parties::CreditEntry e;
        e.name = name;
        e.phone = QStringLiteral("081-000-0000");
        e.amount = QStringLiteral("100");
        const int number = parties::SaveCredit(d.db, e, QStringLiteral("admin"), QStringLiteral("ผู้ดูแลระบบ"));
        auto w = std::make_shared<frmAddCredit>();
        if (!w->load(number)) qFatal("the debtor entry did not open");
        lineDesk(w, "txtAddCredit_3", "cmdSave");
        d.gone = QStringLiteral("ประวัติผู้ว่าจ้าง %1 %2").arg(number).arg(name);
        d.deleteSql = QStringLiteral("delete from db2credit where cd_no=%1;").arg(number);
        // A number is never given twice: the entry kept as new has a number of its own.
        d.keptAsNew = QStringLiteral("select count(*) from db2credit where cd_name='%1' and cd_tell='%2'").arg(name, phone);
        d.standing = QStringLiteral("select count(*) from db2credit where cd_name='%1'").arg(name);
    } else if (window == QLatin1String("employee")) {
        const QString name = QStringLiteral("สมศรี ลบแล้ว");
        Db::execute(co, QStringLiteral("delete from employee where ep_name=?"), {name});
        Db::execute(co, QStringLiteral("insert ignore into depart (dp_id, dp_desc) values ('01','ฝ่ายผลิต')"));
        people::Employee e;
        e.name = name;
        e.departId = QStringLiteral("01");
        e.sex = QStringLiteral("F");
        e.payType = QStringLiteral("D");
        e.status = QStringLiteral("0");
        e.salary = 400;
        const QString id = people::InsertEmployee(co, e);
        auto w = std::make_shared<frmEmp>();
        if (!w->load()) qFatal("the employee register did not load");
        w->pick(id + QLatin1Char(' ') + name);
        Click(*w, "cmdEdit");
        lineDesk(w, "txtDetail_8", "cmdSave");
        d.nameBox = child<QLineEdit>(*w, QStringLiteral("txtDetail_1"));
        d.gone = QStringLiteral("พนักงาน %1 %2").arg(id, name);
        d.deleteSql = QStringLiteral("delete from employee where ep_id='%1';").arg(id);
        d.keptAsNew = QStringLiteral("select count(*) from employee where ep_name='%1' and ep_tell='%2' and ep_id<>'%3'")
                          .arg(name, phone, id);
        d.standing = QStringLiteral("select count(*) from employee where ep_name='%1'").arg(name);
    } else if (window == QLatin1String("design")) {
        // A design of the sliding work type of its own, in a company without a group.
        const QString name = QStringLiteral("บานเลื่อนลบแล้ว");
        d.typed = QStringLiteral("GONE-SW");
        for (const char *sql : {"delete from jobitem where ji_jobcode in ('GONE-SW','GONE-OLD')",
                                "delete from maker where mk_jobcode in ('GONE-SW','GONE-OLD')"})
            Db::execute(co, QLatin1String(sql));
        const int no = Db::scalar(co, QStringLiteral("select coalesce(max(cast(substr(ji_jobid,7) as unsigned)),0)+1 "
                                                     "from jobitem where ji_jobid like 'sl2s01%'"))
                           .toInt();
        const QString id = designs::DesignId(QStringLiteral("sl2s01"), no);
        StoreDesignCopy(co, id, QStringLiteral("GONE-OLD"), name);
        SignInAsDesigner(co, QStringLiteral("solo"), QStringLiteral("0"));
        App::instance().login.RightsDenyList.clear();
        App::instance().settings.setValue(kMaintainerLoginKey, QString());
        auto w = std::make_shared<frmJobProfile>();
        if (!openDesignNamed(*w, name)) qFatal("the design did not open");
        d.keep = w;
        auto *code = child<QLineEdit>(*w, QStringLiteral("txtCode"));
        d.type = [code, typed = d.typed] { TypeOver(code, typed); };
        d.save = [w = w.get()] { clickSave(*w); };
        d.onScreen = [code] { return code->text(); };
        w->show();
        d.gone = QStringLiteral("แบบงาน GONE-OLD : %1").arg(name);  // as the design list shows it, not by its id
        d.deleteSql = QStringLiteral("delete from jobitem where ji_jobid='%1'; delete from maker where mk_cod='%1';").arg(id);
        d.keptAsNew = QStringLiteral("select count(*) from jobitem where ji_jobcode='GONE-SW' and ji_jobid<>'%1'").arg(id);
        d.standing = QStringLiteral("select count(*) from jobitem where ji_jobcode in ('GONE-SW','GONE-OLD')");
    } else if (window == QLatin1String("job")) {
        // A job of one priced item saved to the register's first customer; the change: its quantity.
        const QString name = QStringLiteral("บ้านคุณวิภา ลบแล้ว");
        Db::execute(co, QStringLiteral("delete from jobhist where jh_jobname=?"), {name});
        LoginAsAdmin(co);
        auto clerk = std::make_shared<Clerk>(name);
        auto w = std::make_shared<frmMain>();
        d.keep = std::make_shared<std::pair<decltype(clerk), decltype(w)>>(clerk, w);
        w->show();
        w->workspace().writeItemRow(0, RowInput(QString(), QStringLiteral("หน้าต่าง"), QStringLiteral("160"), QStringLiteral("110"),
                                                QStringLiteral("2"), demoDesignCode(QStringLiteral("sl2s0101")),
                                                QStringLiteral("010000010001"), QStringLiteral("010105050101")));
        RunCommand(*w, QStringLiteral("cmdPrice"));
        RunCommand(*w, QStringLiteral("mnuFileJob"));
        const JobState &job = App::instance().job;
        if (job.JobNo <= 0) qFatal("the job was not saved");
        const QString amount = Db::scalar(co, QStringLiteral("select jh_jobamt from jobhist where jh_no=?"), {job.JobNo}).toString();
        d.typed = QStringLiteral("3");
        d.type = [w = w.get(), typed = d.typed] {
            TypeIntoItemCell(*w, 1, job::PriceCol::Qty, typed);
            RunCommand(*w, QStringLiteral("cmdPrice"));
        };
        d.save = [w = w.get()] { RunCommand(*w, QStringLiteral("mnuFileJob")); };
        d.tellsSaved = false;
        d.onScreen = [w = w.get()] { return w->workspace().mfgPrice.text(1, job::PriceCol::Qty).trimmed(); };
        d.gone = QStringLiteral("งาน %1 %2").arg(job.JobDocNo, name);
        d.deleteSql = QStringLiteral("delete from jobhist where jh_no=%1;").arg(job.JobNo);
        // A number is never given twice: the job kept as new has a number of its own.
        d.keptAsNew = QStringLiteral("select count(*) from jobhist where jh_jobname='%1' and jh_jobamt>%2").arg(name, amount);
        d.standing = QStringLiteral("select count(*) from jobhist where jh_jobname='%1'").arg(name);
    } else {
        qFatal("no such window");
    }
    return d;
}

// `window` open on its record, the clerk's change typed, and the record deleted at another desk
// (a connection of its own) before the save is pressed.
inline GoneDesk GoneWhileTyped(const QString &window, const QString &co, const TestDb &db)
{
    GoneDesk d = OpenGoneDesk(window, co);
    d.type();
    db.runSql(d.db, d.deleteSql);
    return d;
}

}  // namespace qv::test
