// A record picked from a list or a picker that was filled before another desk deleted the record:
// the window that opens it says which record is gone (message 3001 naming it, never the "not found,
// or a wrong material spec" of a missing row), opens nothing of it, stores and changes nothing,
// and goes on working, its list read again where it has one.
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>
#include <functional>
#include <map>
#include "accounts/forms/frmPayTerm.h"
#include "base/NamedMessage.h"
#include "base/RecordVersion.h"
#include "designs/forms/CatalogueDialogs.h"
#include "designs/forms/frmJobProfile.h"
#include "parties/forms/frmCredit.h"
#include "people/forms/frmEmp.h"
#include "people/Stamps.h"
#include "people/forms/frmStamp.h"
#include "parties/forms/frmSupplier.h"
#include "accounts/PayTerm.h"
#include "sales/SaleBill.h"
#include "sales/forms/frmSale.h"
#include "sales/forms/frmSale2.h"
#include "support/DesignCopies.h"
#include "support/ItemRows.h"
#include "support/JobWindowTest.h"
#include "support/ListClicks.h"
#include "support/TableLocks.h"
#include "support/PictureChoice.h"

using namespace qv;
using qv::test::child;
using qv::test::Clerk;
using qv::test::ScriptedPrompt;
using qv::test::clickNode;
using qv::test::clickRow;
using qv::test::nodeOf;
using qv::test::rowOf;

namespace {

// The clerk's prompt, whose next question first lets another desk act: the box is up at this desk.
class StepAtQuestion : public ScriptedPrompt {
public:
    std::function<void()> atQuestion;
    bool ask(const QString &text, const QString &title, Answer preset) override
    {
        if (atQuestion) std::exchange(atQuestion, nullptr)();
        return ScriptedPrompt::ask(text, title, preset);
    }
};

QListWidgetItem *itemOf(QListWidget *list, const QString &id)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toString() == id) return list->item(i);
    return nullptr;
}
void clickItem(QListWidget *list, QListWidgetItem *item)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

}  // namespace

class TestOpenedGone : public test::JobWindowTest {
    Q_OBJECT
    QString co;
    StepAtQuestion *prompt_ = nullptr;
    QString gone_;                  // the record as the message must name it
    QHash<QString, QString> sums_;  // every table's checksum right after the delete
    qsizetype shownBefore_ = 0;
    bool told_ = false;

    // Every table an opening could write: the books' records and the account's debtor entries.
    QHash<QString, QString> checksums() const
    {
        QHash<QString, QString> out;
        for (const char *table : {"jobhist", "jobitem", "maker", "customer", "employee", "stamp", "aluinfo", "alustockm",
                                  "images", "imggroup", "jobsale", "supplier", "payterm"})
            out.insert(QLatin1String(table), test::checksumOf(co, QLatin1String(table)));
        out.insert(QStringLiteral("db2credit"), test::checksumOf(db->account(), QStringLiteral("db2credit")));
        return out;
    }
    // Another desk deletes the record on its own connection, after this desk's window listed it.
    void deleteMeanwhile(const QString &database, const QString &sql, const QString &named)
    {
        db->runSql(database, sql);
        gone_ = named;
        shownBefore_ = prompt_->shown.size();
        sums_ = checksums();
    }
    // What the clerk met opening it: the first box names it gone, none blames a material code, and
    // nothing is stored or changed.
    void toldGone()
    {
        QStringList messages;
        for (qsizetype i = shownBefore_; i < prompt_->shown.size(); ++i)
            if (prompt_->shown.at(i).kind == QLatin1String("message")) messages << prompt_->shown.at(i).text;
        QVERIFY2(!messages.isEmpty(), "no message came");
        QCOMPARE(messages.first(), NamedErrorText(err::RecordNotFound, gone_ + QStringLiteral(" ถูกลบไปแล้ว")).message);
        for (const QString &m : messages)
            QVERIFY2(!m.contains(errorText(err::NoCurrentRow).message), qPrintable(m));
        QCOMPARE(checksums(), sums_);
        told_ = true;
    }

    // A tree window loaded, the node of record `id` clicked after another desk deleted it: the tree
    // for what follows, none when the window did not load or list it.
    template <typename Window>
    QTreeWidget *clickGoneNode(Window &w, const char *treeName, const QString &id, const QString &deleteSql, const QString &named)
    {
        if (!w.load()) return nullptr;
        w.show();
        auto *tree = child<QTreeWidget>(w, QLatin1String(treeName));
        QTreeWidgetItem *node = nodeOf(tree, id);
        if (!node) return nullptr;
        deleteMeanwhile(co, deleteSql, named);
        clickNode(tree, node);
        toldGone();
        return tree;
    }

    // The job window's File Open: the customer's job list, a job deleted since it was listed.
    void jobInTheJobList()
    {
        login();
        frmMain w;
        w.show();
        Clerk clerk(*prompt_);
        clerk.customerRow = 2;  // C0002: QT-68-0001 and QT-68-0002
        bool stayed = false, listedAgain = false;
        clerk.also = [&](QDialog &d) {
            if (d.objectName() != QLatin1String("frmJobHistory")) return false;
            d.show();
            auto *list = child<GridView>(d, QStringLiteral("mfgJobHistory"));
            const int row = rowOf(list, 2, QStringLiteral("QT-68-0001"));
            deleteMeanwhile(co, QStringLiteral("delete from jobhist where jh_no=1;"),
                            QStringLiteral("งาน QT-68-0001 บ้านคุณประสิทธิ์ ชั้นล่าง"));
            clickRow(list, row, true);
            toldGone();
            stayed = d.result() != QDialog::Accepted;
            listedAgain = rowOf(list, 2, QStringLiteral("QT-68-0001")) < 0;
            clickRow(list, rowOf(list, 2, QStringLiteral("QT-68-0002")), true);
            return true;
        };
        test::RunCommand(w, QStringLiteral("mnuFileOpen"));
        QVERIFY2(stayed, "the job list closed");
        QVERIFY2(listedAgain, "the job list still lists the deleted job");
        QVERIFY2(w.windowTitle().contains(QStringLiteral("QT-68-0002")), qPrintable(w.windowTitle()));
    }

    // The job picked while the job on screen waits unsaved: the job is deleted while the question
    // whether to drop the unsaved job is up; the job on screen stays.
    void jobReopenedAfterTheQuestion()
    {
        db->runSql(co, QStringLiteral("insert into jobhist (jh_no, jh_cs_id, jh_running, jh_jobname, jh_jobdate, jh_profile) "
                                      "values (7, 'C0002', 'QT-68-0007', 'โรงรถคุณประสิทธิ์', curdate(), '');"));
        login();
        frmMain w;
        w.show();
        job::JobWorkspace &ws = w.workspace();
        test::AddItemRow(ws, QString(), QStringLiteral("งานบนหน้าจอ"), QStringLiteral("160"), QStringLiteral("110"),
                         QStringLiteral("1"), QStringLiteral("sl2s0101"));
        QVERIFY(ws.hasUnsavedChanges());
        const QString title = w.windowTitle();
        Clerk clerk(*prompt_);
        clerk.customerRow = 2;
        clerk.also = [&](QDialog &d) {
            if (d.objectName() != QLatin1String("frmJobHistory")) return false;
            d.show();
            prompt_->atQuestion = [&] {
                deleteMeanwhile(co, QStringLiteral("delete from jobhist where jh_no=7;"),
                                QStringLiteral("งาน QT-68-0007 โรงรถคุณประสิทธิ์"));
            };
            prompt_->answers.enqueue(true);  // drop the job on screen
            auto *list = child<GridView>(d, QStringLiteral("mfgJobHistory"));
            clickRow(list, rowOf(list, 2, QStringLiteral("QT-68-0007")), true);
            return true;
        };
        test::RunCommand(w, QStringLiteral("mnuFileOpen"));
        toldGone();
        QCOMPARE(w.windowTitle(), title);
        QCOMPARE(ws.mfgPrice.text(1, engine::PriceCol::Desc), QStringLiteral("งานบนหน้าจอ"));
    }

    // The design editor's list of the work type's designs.
    void designInTheEditor()
    {
        test::StoreDesignCopy(co, QStringLiteral("sl2s0102"), QStringLiteral("SL-02"), QStringLiteral("บานเลื่อนลบแล้ว"));
        login();
        App::instance().login.LoginName = QStringLiteral("admin");
        frmJobProfile w;
        QVERIFY(w.load({QStringLiteral("E"), QStringLiteral("sl2s01"), {}}));
        w.show();
        auto *names = child<QComboBox>(w, QStringLiteral("cboJobName"));
        const int at = names->findText(QStringLiteral("บานเลื่อนลบแล้ว"));
        QVERIFY(at >= 0);
        // Named as the list and the code box show it, never by its id.
        deleteMeanwhile(co, QStringLiteral("delete from jobitem where ji_jobid='sl2s0102';"),
                        QStringLiteral("แบบงาน SL-02 : บานเลื่อนลบแล้ว"));
        test::choose(names, at);
        toldGone();
        auto *id = child<QLabel>(w, QStringLiteral("lblJobID"));
        QCOMPARE(id->text(), QString());
        QCOMPARE(names->findText(QStringLiteral("บานเลื่อนลบแล้ว")), -1);  // the list read again
        const QString kept = Db::scalar(co, QStringLiteral("select ji_name from jobitem where ji_jobid='sl2s0101'")).toString();
        test::choose(names, names->findText(kept));
        QCOMPARE(id->text(), QStringLiteral("sl2s0101"));
    }

    // The item window's list of the work type's designs, opened from the picture catalogue.
    void designInTheItemWindow()
    {
        test::StoreDesignCopy(co, QStringLiteral("sl2s0103"), QStringLiteral("SL-03"), QStringLiteral("บานเลื่อนอีกแบบ"));
        login();
        frmMain w;
        w.show();
        Clerk clerk(*prompt_);
        QString shown, clicked;
        bool stillListed = true;
        clerk.also = [&](QDialog &d) {
            if (d.objectName() != QLatin1String("frmJobDetail")) return false;
            d.show();
            auto *list = child<QListWidget>(d, QStringLiteral("lvDetail"));
            auto *id = child<QLabel>(d, QStringLiteral("lblJobId"));
            QListWidgetItem *goneItem = itemOf(list, QStringLiteral("sl2s0103"));
            if (!goneItem) return true;
            deleteMeanwhile(co, QStringLiteral("delete from jobitem where ji_jobid='sl2s0103';"),
                            QStringLiteral("แบบงาน SL-03 : บานเลื่อนอีกแบบ"));
            clickItem(list, goneItem);
            clicked = prompt_->shown.isEmpty() ? QString() : prompt_->shown.last().text;
            shown = id->text();
            stillListed = itemOf(list, QStringLiteral("sl2s0103")) != nullptr;
            // The design on screen deleted too: adding an item of it names it as the list shows it,
            // adds nothing, and the list no longer offers it.
            const QString shownAs = child<QLineEdit>(d, QStringLiteral("txtJobName"))->text();
            deleteMeanwhile(co, QStringLiteral("delete from jobitem where ji_jobid='sl2s0101';"), QStringLiteral("แบบงาน ") + shownAs);
            QTest::mouseClick(child<QPushButton>(d, QStringLiteral("cmdAdd")), Qt::LeftButton);
            stillListed = stillListed || itemOf(list, QStringLiteral("sl2s0101")) != nullptr;
            d.reject();
            return true;
        };
        doubleClickWorkType(w, QStringLiteral("sl2s01"));
        toldGone();
        QCOMPARE(clicked, NamedErrorText(err::RecordNotFound, QStringLiteral("แบบงาน SL-03 : บานเลื่อนอีกแบบ ถูกลบไปแล้ว")).message);
        QCOMPARE(shown, QStringLiteral("sl2s0101"));  // the design shown before stays
        QVERIFY(!stillListed);                        // and the list no longer offers the ones gone
    }

    // The debtor register's list, an entry double-clicked.
    void debtorEntry()
    {
        login();
        App::instance().login.LoginName = QStringLiteral("admin");
        db->runSql(db->account(), QStringLiteral("insert into db2credit (cd_no, cd_name, cd_login, cd_money) values (90, 'นายลบ แล้ว', 'admin', 100);"));
        frmCredit w;
        QVERIFY(w.load());
        w.show();
        Clerk clerk(*prompt_);
        auto *list = child<GridView>(w, QStringLiteral("mfgCredit"));
        const int row = rowOf(list, 0, QStringLiteral("90"));
        QVERIFY(row > 0);
        deleteMeanwhile(db->account(), QStringLiteral("delete from db2credit where cd_no=90;"), QStringLiteral("ประวัติผู้ว่าจ้าง 90"));
        clickRow(list, row, true);
        toldGone();
        QVERIFY(!clerk.opened.contains(QStringLiteral("frmAddCredit")));
        QCOMPARE(rowOf(list, 0, QStringLiteral("90")), -1);
        clickRow(list, rowOf(list, 0, QStringLiteral("1")), true);
        QVERIFY(clerk.opened.contains(QStringLiteral("frmAddCredit")));
    }

    // A register's Edit command on the row of a record another desk deleted since the list was
    // read: no entry window opens, and the list is read again without it; another row still opens.
    void editGoneRow(QDialog &w, const char *listName, QAction *edit, const QString &gone, const QString &deleteSql,
                     const QString &named, const QString &kept, const QString &entry)
    {
        QVERIFY(edit);
        w.show();
        Clerk clerk(*prompt_);
        auto *list = child<GridView>(w, QLatin1String(listName));
        clickRow(list, rowOf(list, 1, gone));
        deleteMeanwhile(co, deleteSql, named);
        edit->trigger();
        toldGone();
        QVERIFY(!clerk.opened.contains(entry));
        QVERIFY2(rowOf(list, 1, gone) < 0, "the register still lists the deleted record");
        clickRow(list, rowOf(list, 1, kept));
        edit->trigger();
        QVERIFY(clerk.opened.contains(entry));
    }

    // The customer register's Edit command.
    void customerEntry()
    {
        login();
        db->runSql(co, QStringLiteral("insert into customer (cs_no, cs_id, cs_name) values (90, 'C0090', 'ลูกค้าลบแล้ว');"));
        frmCustomer w;
        QVERIFY(w.load());
        editGoneRow(w, "mfgCust", w.action(QStringLiteral("mnuPopEdit")), QStringLiteral("C0090"),
                    QStringLiteral("delete from customer where cs_id='C0090';"), QStringLiteral("ลูกค้า C0090 ลูกค้าลบแล้ว"),
                    QStringLiteral("C0002"), QStringLiteral("frmAddCustomer"));
    }

    // The supplier register's Edit command.
    void supplierEntry()
    {
        login();
        db->runSql(co, QStringLiteral("insert into supplier (sp_no, sp_id, sp_comp, sp_tax) values (90, 'S-090', 'ร้านลบแล้ว', '1'), "
                                      "(91, 'S-091', 'ร้านที่ยังอยู่', '1');"));
        frmSupplier w;
        QVERIFY(w.load());
        editGoneRow(w, "mfgSupplier", w.findChild<QAction *>(QStringLiteral("mnuPopupEdit")), QStringLiteral("S-090"),
                    QStringLiteral("delete from supplier where sp_no=90;"), QStringLiteral("ผู้จำหน่าย S-090 ร้านลบแล้ว"),
                    QStringLiteral("S-091"), QStringLiteral("frmAddSupplier"));
    }

    // The employee register's tree.
    void employeeInTheRegister()
    {
        db->runSql(co, QStringLiteral("insert into employee (ep_id, ep_name, ep_dp_id, ep_sex, ep_status) values ('0090', 'สมัย ลาออกแล้ว', '01', 'M', '0');"));
        frmEmp w;
        QTreeWidget *tree = clickGoneNode(w, "trvEmp", QStringLiteral("0090"), QStringLiteral("delete from employee where ep_id='0090';"),
                                          QStringLiteral("พนักงาน 0090 สมัย ลาออกแล้ว"));
        QVERIFY(tree);
        QVERIFY2(!nodeOf(tree, QStringLiteral("0090")), "the tree still shows the deleted employee");
        clickNode(tree, nodeOf(tree, QStringLiteral("0004")));
        QCOMPARE(child<QLineEdit>(w, QStringLiteral("txtDetail_0"))->text(), QStringLiteral("0004"));
    }

    // The time sheet's employee box, filled with the day's sheet.
    void employeeInTheTimeSheet()
    {
        frmStamp w;
        QVERIFY(w.load());
        w.show();
        auto *names = child<QComboBox>(w, QStringLiteral("cboName"));
        const int at = names->findText(QStringLiteral("0002 "), Qt::MatchStartsWith);
        QVERIFY(at >= 0);
        deleteMeanwhile(co, QStringLiteral("delete from employee where ep_id='0002';"),
                        QStringLiteral("พนักงาน ") + names->itemText(at).simplified());
        test::choose(names, at);
        toldGone();
        // Neither the box nor the day's sheet offers the employee again, to pick or to save.
        QCOMPARE(names->findText(QStringLiteral("0002 "), Qt::MatchStartsWith), -1);
        QCOMPARE(rowOf(child<GridView>(w, QStringLiteral("mfgDetail")), people::col::Id, QStringLiteral("0002")), -1);
        test::choose(names, names->findText(QStringLiteral("0001"), Qt::MatchStartsWith));
        QVERIFY2(child<QLabel>(w, QStringLiteral("lblTitle"))->text().contains(QStringLiteral("0001")),
                 qPrintable(child<QLabel>(w, QStringLiteral("lblTitle"))->text()));
    }

    // The counter's search window, a profile picked by its row.
    void profileInTheCounterSearch()
    {
        login();
        frmSale w;
        QVERIFY(w.load());
        w.show();
        child<QLineEdit>(w, QStringLiteral("txtCode"))->setText(QStringLiteral("1"));
        auto *supply = child<QLineEdit>(w, QStringLiteral("txtSupply"));
        supply->setText(QStringLiteral("0105+วงกบ"));
        bool stayed = false;
        const ModalRunner previous = SetModalRunner([&](QDialog *d) {
            auto *search = qobject_cast<frmSale2 *>(d);
            if (!search) return int(QDialog::Rejected);
            auto *list = child<GridView>(*search, QStringLiteral("mfgSearch"));
            if (list->grid()->rows() < 3) return int(QDialog::Rejected);
            const auto *g = list->grid();
            deleteMeanwhile(co, QStringLiteral("delete from aluinfo where al_field='%1';").arg(g->text(1, 1)),
                            QStringLiteral("อลูมิเนียม %1 %2").arg(g->text(1, 2), g->text(1, 3)).simplified());
            auto *select = child<QLineEdit>(*search, QStringLiteral("txtSelect"));
            QTest::keyClicks(select, QStringLiteral("1+2"));
            QTest::keyClick(select, Qt::Key_Return);
            stayed = search->result() != QDialog::Accepted;
            select->clear();
            QTest::keyClicks(select, QStringLiteral("2+1"));
            QTest::keyClick(select, Qt::Key_Return);
            return search->result();
        });
        QTest::keyClick(supply, Qt::Key_Return);
        SetModalRunner(previous);
        toldGone();
        QVERIFY2(stayed, "the search window closed");
        QVERIFY(sales::BillHasLines(w.bill()));
    }

    // The pay schedule window's tree of projects.
    void projectInThePaySchedule()
    {
        login();
        db->runSql(co, QStringLiteral("insert into jobhist (jh_no, jh_cs_id, jh_running, jh_jobname, jh_status, jh_profile) values "
                                      "(8, 'C0002', 'QT-68-0008', 'โครงการลบแล้ว', '1', ''), "
                                      "(9, 'C0002', 'QT-68-0009', 'โครงการที่ยังอยู่', '1', ''), "
                                      "(10, 'C0002', 'QT-68-0010', 'โครงการที่แสดง', '1', '');"));
        frmPayTerm w;
        QVERIFY(w.load());
        w.show();
        auto *tree = child<QTreeWidget>(w, QStringLiteral("trvJob"));
        auto *shown = child<QLabel>(w, QStringLiteral("lblJobDetail_0"));
        clickNode(tree, nodeOf(tree, QStringLiteral("QT-68-0010")));
        QCOMPARE(shown->text(), QStringLiteral("QT-68-0010"));
        deleteMeanwhile(co, QStringLiteral("delete from jobhist where jh_no=8;"), QStringLiteral("งาน QT-68-0008 โครงการลบแล้ว"));
        // Clicked with the mouse: as the tree is read again, 0009 moves up under the pointer.
        clickNode(tree, nodeOf(tree, QStringLiteral("QT-68-0008")));
        QCoreApplication::processEvents();
        toldGone();
        // The project shown is the one highlighted, and it alone, so that a schedule saved next
        // goes to the project in sight, and the tree no longer offers the one gone.
        QCOMPARE(shown->text(), QStringLiteral("QT-68-0010"));
        QVERIFY(tree->currentItem());
        QCOMPARE(tree->currentItem(), nodeOf(tree, QStringLiteral("QT-68-0010")));
        QCOMPARE(tree->selectedItems(), QList<QTreeWidgetItem *>{nodeOf(tree, QStringLiteral("QT-68-0010"))});
        QVERIFY(!nodeOf(tree, QStringLiteral("QT-68-0008")));
        // The highlight moved by the arrow keys brings its project into sight as a click does: a
        // project with a project below it clicked, then the down arrow.
        const auto runningOf = [](QTreeWidgetItem *n) { return n ? n->text(0).section(QLatin1Char(' '), 0, 0) : QString(); };
        QTreeWidgetItem *from = nullptr;
        for (QTreeWidgetItemIterator it(tree); *it && !from; ++it)
            if (runningOf(*it).startsWith(QLatin1String("QT-")) && runningOf(tree->itemBelow(*it)).startsWith(QLatin1String("QT-")))
                from = *it;
        QVERIFY(from);
        clickNode(tree, from);
        QCOMPARE(shown->text(), runningOf(from));
        QTest::keyClick(tree, Qt::Key_Down);
        QCOMPARE(shown->text(), runningOf(tree->itemBelow(from)));
    }

    // The pay schedule window, the project on screen deleted at another desk and then clicked: its
    // details and schedule leave the window, so nothing is shown of a project that is gone, and a
    // save is refused for want of a project.
    void projectShownInThePaySchedule()
    {
        login();
        db->runSql(co, QStringLiteral("insert into jobhist (jh_no, jh_cs_id, jh_running, jh_jobname, jh_status, jh_jobamt, jh_profile) "
                                      "values (8, 'C0002', 'QT-68-0008', 'โครงการลบแล้ว', '1', 40000, '');"));
        frmPayTerm w;
        QVERIFY(w.load());
        w.show();
        auto *tree = child<QTreeWidget>(w, QStringLiteral("trvJob"));
        clickNode(tree, nodeOf(tree, QStringLiteral("QT-68-0008")));
        QCOMPARE(child<QLabel>(w, QStringLiteral("lblJobDetail_0"))->text(), QStringLiteral("QT-68-0008"));
        child<QLineEdit>(w, QStringLiteral("txtPayTerm"))->setText(QStringLiteral("2"));
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("cmdCreate")), Qt::LeftButton);
        QVERIFY(!w.schedule().text(1, accounts::payterm::Term).isEmpty());
        deleteMeanwhile(co, QStringLiteral("delete from jobhist where jh_no=8;"), QStringLiteral("งาน QT-68-0008 โครงการลบแล้ว"));
        clickNode(tree, nodeOf(tree, QStringLiteral("QT-68-0008")));
        toldGone();
        QVERIFY(!nodeOf(tree, QStringLiteral("QT-68-0008")));
        QStringList shown;
        for (const char *label : {"lblCustDetail_0", "lblCustDetail_1", "lblJobDetail_0", "lblJobDetail_1", "lblJobDetail_2"})
            shown << child<QLabel>(w, QLatin1String(label))->text();
        QCOMPARE(shown.join(QString()), QString());
        QCOMPARE(w.schedule().text(1, accounts::payterm::Term), QString());
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("cmdSave")), Qt::LeftButton);
        QCOMPARE(prompt_->lastText(), errorText(118).message);
        QCOMPARE(checksums(), sums_);
    }

    // A work type's picture replaced from the picture catalogue.
    void workTypePicture()
    {
        login();
        QTemporaryDir dir;
        frmChgImage w;
        w.load(QStringLiteral("R"), QStringLiteral("fixf01"));
        w.show();
        test::ChoosePicture(w, *prompt_, test::PictureFile(dir.path(), QStringLiteral("picture"), Qt::darkCyan));
        deleteMeanwhile(co, QStringLiteral("delete from images where im_key='fixf01';"), QStringLiteral("ประเภทงาน fixf01"));
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
        toldGone();
        // The window keeps its picture for another work type.
        w.load(QStringLiteral("R"), QStringLiteral("opno01"));
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
        QCOMPARE(prompt_->lastText(), errorText(err::Saved).message);
    }

    using Opening = void (TestOpenedGone::*)();
    static const std::map<QString, Opening> &openings()
    {
        static const std::map<QString, Opening> all{
            {QStringLiteral("job in the job list"), &TestOpenedGone::jobInTheJobList},
            {QStringLiteral("job reopened after the drop question"), &TestOpenedGone::jobReopenedAfterTheQuestion},
            {QStringLiteral("design in the editor"), &TestOpenedGone::designInTheEditor},
            {QStringLiteral("design in the item window"), &TestOpenedGone::designInTheItemWindow},
            {QStringLiteral("debtor entry"), &TestOpenedGone::debtorEntry},
            {QStringLiteral("customer entry"), &TestOpenedGone::customerEntry},
            {QStringLiteral("employee in the register"), &TestOpenedGone::employeeInTheRegister},
            {QStringLiteral("employee in the time sheet"), &TestOpenedGone::employeeInTheTimeSheet},
            {QStringLiteral("profile in the counter search"), &TestOpenedGone::profileInTheCounterSearch},
            {QStringLiteral("project in the pay schedule"), &TestOpenedGone::projectInThePaySchedule},
            {QStringLiteral("project shown in the pay schedule"), &TestOpenedGone::projectShownInThePaySchedule},
            {QStringLiteral("supplier entry"), &TestOpenedGone::supplierEntry},
            {QStringLiteral("work type picture"), &TestOpenedGone::workTypePicture},
        };
        return all;
    }

private slots:
    void initTestCase()
    {
        startJobWindowTests(Folder::Checkout);
        co = db->company();
    }
    void cleanupTestCase() { endJobWindowTests(); }

    void openedAfterAnotherDeskDeletedIt_data()
    {
        QTest::addColumn<QString>("opening");
        for (const auto &[name, run] : openings())
            QTest::newRow(qPrintable(name)) << name;
    }
    void openedAfterAnotherDeskDeletedIt()
    {
        QFETCH(QString, opening);
        StepAtQuestion prompt;
        prompt_ = &prompt;
        told_ = false;
        (this->*openings().at(opening))();
        if (QTest::currentTestFailed()) return;
        QVERIFY2(told_, "the opening was never checked");
    }
};

QTEST_MAIN(TestOpenedGone)
#include "tst_openedgone.moc"
