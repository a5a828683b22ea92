// A window's state follows what the store answered (base/PendingPress.h): a press meets message 138
// and the server then keeps it; the clerk closes the window, begins a new record, opens another, or
// changes the record and presses again (141). Every window that stores through a press then knows
// the record stored: it asks no question to drop it, shows it stored (or tells the clerk it is
// saved as it moves on), and a press again stores nothing twice.
// A window's press waits one wait as a whole: the server paused at its commit past the wait, the
// clerk hears 138 after about the wait; answering again within it, the press is saved.
// Each row waits out a paused commit, some fifteen seconds: the windows go in groups, a program
// each (QV_WINDOWS names the group; CMakeLists.txt builds the programs), so that none runs for
// minutes.
#include <QtTest>
#include <QColor>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QElapsedTimer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include "accounts/AccountsFixture.h"
#include "accounts/forms/frmCashBook.h"
#include "accounts/forms/frmInvoice.h"
#include "accounts/PayTerm.h"
#include "accounts/forms/frmPayTerm.h"
#include "base/GroupPress.h"
#include "base/forms/frmCurrency.h"
#include "base/forms/frmDigit.h"
#include "base/forms/frmShop.h"
#include "base/forms/frmUser.h"
#include "base/Password.h"
#include "catalogue/forms/frmAluColor.h"
#include "catalogue/forms/frmAluPlus.h"
#include "catalogue/forms/frmAluminium.h"
#include "catalogue/forms/frmGlassAdd.h"
#include "catalogue/forms/frmMetre.h"
#include "catalogue/forms/frmGlassType.h"
#include "catalogue/forms/frmGlsProcess.h"
#include "designs/forms/frmMaker.h"
#include "parties/forms/frmAddCredit.h"
#include "parties/forms/frmAddSupplier.h"
#include "people/forms/frmDept.h"
#include "people/forms/frmEmp.h"
#include "people/forms/frmOtSetting.h"
#include "people/forms/frmTermsalary.h"
#include "catalogue/forms/frmAddPart.h"
#include "catalogue/forms/frmAddProfile.h"
#include "catalogue/forms/frmAddUnit.h"
#include "catalogue/forms/frmProfileName.h"
#include "designs/forms/CatalogueDialogs.h"
#include "designs/forms/frmAddOption.h"
#include "items/forms/frmPartGypsum.h"
#include "parties/Customers.h"
#include "parties/forms/frmAddCustomer.h"
#include "people/Stamps.h"
#include "people/forms/frmStamp.h"
#include "shell/forms/JobPickers.h"
#include "support/DemoItems.h"
#include "support/HeldPressWindows.h"
#include "support/CatalogueWindows.h"
#include "support/CompanyGroup.h"
#include "support/DesignEditor.h"
#include "support/ItemRows.h"
#include "support/JobWindowHand.h"
#include "support/ListClicks.h"
#include "support/LostCommits.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::Fault;
using qv::test::child;

namespace {
// The window's record as the clerk drives it.
struct Desk {
    std::shared_ptr<void> keep;                        // the window and what it needs alive
    QWidget *window = nullptr;
    std::function<void()> press;                       // the save, as the clerk presses it
    std::function<void()> change;                      // a change on screen before pressing again
    std::map<QString, std::function<void()>> giveUp;   // "close", "new", "open": the record given up; "again": pressed again unchanged
    std::function<QString()> shown;                    // what the window shows stored (empty: nothing)
    QString stored;                                    // the stored record as the window shows it
    QString count;                                     // how many records of its kind are stored
    QString in;                                        // the database `count` reads (empty: the company)
    int saved = err::Saved;                            // the message telling the clerk it is saved
    bool paper = false;                                // its save goes on to show the record's paper
};
}  // namespace

class TestLostCommitsWindowState : public test::LostCommits {
    Q_OBJECT

    // A dialog pressed by its OK button and closed by its close box; `stored` reads its last record.
    static Desk okDesk(const std::shared_ptr<QDialog> &w, const QString &stored, const QString &count,
                       const QString &button = QStringLiteral("OKButton"))
    {
        Desk d{w, w.get()};
        d.press = [w = w.get(), button] { child<QPushButton>(*w, button)->click(); };
        d.giveUp[QStringLiteral("close")] = [w = w.get()] { w->close(); };
        d.giveUp[QStringLiteral("again")] = d.press;  // pressed again unchanged
        d.stored = stored;
        d.count = count;
        return d;
    }

    // The job window with one priced item, not saved yet; for "open" a job saved before it.
    Desk jobDesk(const QString &then)
    {
        Db::execute(co, QStringLiteral("delete from jobhist"));
        test::LoginAsAdmin(co);
        auto answers = std::make_shared<test::Clerk>();
        auto w = std::make_shared<frmMain>();
        w->show();
        const auto item = [w] { pricedItem(*w); };
        int other = 0;
        if (then == QLatin1String("open")) {
            item();
            test::RunCommand(*w, QStringLiteral("mnuFileJob"));
            other = App::instance().job.JobNo;
            test::RunCommand(*w, QStringLiteral("mnuFileNew"));
        }
        item();
        Desk d;
        d.keep = std::make_shared<std::pair<decltype(answers), decltype(w)>>(answers, w);
        d.window = w.get();
        d.press = [w] { test::RunCommand(*w, QStringLiteral("mnuFileJob")); };
        d.giveUp[QStringLiteral("close")] = [w] { test::RunCommand(*w, QStringLiteral("mnuFileExit")); };
        d.giveUp[QStringLiteral("new")] = [w] { test::RunCommand(*w, QStringLiteral("mnuFileNew")); };
        d.giveUp[QStringLiteral("open")] = [w, other] {
            parties::PickedJob job;
            job.jobNo = other;
            ReopenInJobWindow(*w)(job);
        };
        // Another job opened from the folder: the customer register, then a job of its history.
        d.giveUp[QStringLiteral("folder")] = [w] { test::RunCommand(*w, QStringLiteral("mnuFileOpen")); };
        d.shown = [w] {
            const QString number = App::instance().job.JobDocNo;
            return w->windowTitle().contains(number) ? number : QString();
        };
        d.stored = QStringLiteral("select jh_running from jobhist order by jh_no desc limit 1");
        d.count = QStringLiteral("select count(*) from jobhist");
        return d;
    }

    // The job window's catalogue: a group renamed in place (its label confirmed with Enter); `count`
    // is one once the server holds the name.
    Desk catalogueNameDesk()
    {
        test::LoginAsAdmin(co);
        auto w = std::make_shared<frmMain>();
        w->show();
        const QString name = QStringLiteral("กลุ่มบานเปิด %1").arg(++marks);
        Desk d;
        d.keep = w;
        d.window = w.get();
        d.press = [w, name] {
            auto *groups = child<QListWidget>(*w, QStringLiteral("lvGroup"));
            QListWidgetItem *item = nullptr;
            for (int i = 0; i < groups->count(); ++i)
                if (groups->item(i)->data(Qt::UserRole).toString() == QLatin1String("opn")) item = groups->item(i);
            if (!item) return;
            QTest::mouseClick(groups->viewport(), Qt::LeftButton, {}, groups->visualItemRect(item).center());
            groups->setCurrentItem(item);
            test::RunCommand(*w, QStringLiteral("mnuGroupRename"));
            for (QLineEdit *e : groups->findChildren<QLineEdit *>())
                if (e->isVisible()) {
                    e->setText(name);
                    QTest::keyClick(e, Qt::Key_Return);
                    QCoreApplication::processEvents();  // the list takes the confirmed label when its events run
                }
        };
        d.giveUp[QStringLiteral("close")] = [w] { test::RunCommand(*w, QStringLiteral("mnuFileExit")); };
        d.giveUp[QStringLiteral("new")] = [w] { test::RunCommand(*w, QStringLiteral("mnuFileNew")); };
        d.stored = QStringLiteral("select ig_desc from imggroup where ig_key='opn'");
        d.count = QStringLiteral("select count(*) from imggroup where ig_desc='%1'").arg(name);
        return d;
    }

    // The job of jobDesk saved once (answered), then its item's quantity changed: its press is the
    // stored job's save, which writes over it; `count` is one once the server holds the change.
    Desk storedJobDesk(const QString &then)
    {
        Desk d = jobDesk(then);
        if (QTest::currentTestFailed()) return d;
        auto *w = static_cast<frmMain *>(d.window);
        d.press();
        const int no = App::instance().job.JobNo;
        [&] { QVERIFY(no > 0); }();
        const QString read = value(co, QStringLiteral("select jh_version from jobhist where jh_no=%1").arg(no));
        w->workspace().writeItemRow(0, test::RowInput(QString(), QStringLiteral("หน้าต่าง"), QStringLiteral("160"), QStringLiteral("110"),
                                                QStringLiteral("3"), test::demoDesignCode(QStringLiteral("sl2s0101")),
                                                QStringLiteral("010000010001"), QStringLiteral("010105050101")));
        test::RunCommand(*w, QStringLiteral("cmdPrice"));
        d.count = QStringLiteral("select count(*) from jobhist where jh_no=%1 and jh_version<>%2").arg(no).arg(read);
        return d;
    }

    // The counter window with one line picked at a typed discount; the change picks another at
    // another discount. Shown stored, the bill shows the discount it was pressed with.
    Desk saleDesk()
    {
        counterDesk();
        auto w = std::make_shared<frmSale>();
        [&] { QVERIFY(w->load()); }();
        w->show();
        auto *discount = child<QLineEdit>(*w, QStringLiteral("txtDiscount"));
        discount->setText(QStringLiteral("3"));
        pickCounterLine(*w);
        auto *entry = child<QLineEdit>(*w, QStringLiteral("txtSupply"));
        Desk d;
        d.keep = w;
        d.window = w.get();
        d.press = [entry] { QTest::keyClick(entry, Qt::Key_F12); };
        d.change = [w, discount] {
            discount->setText(QStringLiteral("7"));
            pickCounterLine(*w);
        };
        d.giveUp[QStringLiteral("close")] = [w] { w->close(); };
        d.giveUp[QStringLiteral("new")] = [entry] { QTest::keyClick(entry, Qt::Key_F2); };
        d.shown = [w, discount] {
            if (!w->billSaved()) return QString();
            return discount->text() == QLatin1String("3") ? child<QLabel>(*w, QStringLiteral("Label3_1"))->text()
                                                          : QStringLiteral("discount shown: ") + discount->text();
        };
        d.stored = QStringLiteral("select js_running2 from jobsale order by js_no desc limit 1");
        d.count = QStringLiteral("select count(*) from jobsale");
        d.paper = true;
        return d;
    }

    // The billing window's tax invoice with one line.
    Desk invoiceDesk()
    {
        counterDesk();
        auto w = std::make_shared<frmInvoice>();
        [&] { QVERIFY(w->load(QStringLiteral("IN"))); }();
        w->show();
        auto *view = child<GridView>(*w, QStringLiteral("mfgInstall"));
        emit view->cellClicked(1, 1);
        w->lines().setText(1, 1, QStringLiteral("ค่าติดตั้งกระจก"));
        test::typeInto(view, 1, 2, QStringLiteral("1000"));
        Desk d = okDesk(w, QStringLiteral("select js_running2 from jobsale order by js_no desc limit 1"),
                        QStringLiteral("select count(*) from jobsale"));
        d.change = [view] { test::typeInto(view, 1, 2, QStringLiteral("2000")); };
        d.paper = true;
        d.shown = [w] {
            const QString number = w->issuedNumber();
            return child<QLabel>(*w, QStringLiteral("lblDocNo"))->text().contains(number) ? number : QString();
        };
        return d;
    }

    // The cash book of this month with one entry typed; "open" is another company's sheet.
    Desk cashBookDesk()
    {
        counterDesk();
        App::instance().login.UserAdminFlag = QStringLiteral("Y");
        db->runSql(co, QStringLiteral("DELETE FROM cashbook; DELETE FROM cashbalance;"));
        auto w = std::make_shared<frmCashBook>();
        [&] { QVERIFY(w->load()); }();
        w->show();
        auto *view = child<GridView>(*w, QStringLiteral("mfgCashbook"));
        const int row = 2 + w->storedRows();
        const auto type = [view, row](int col, const QString &text) {
            emit view->cellClicked(row, col);
            test::typeInto(view, row, col, text);
        };
        emit view->cellClicked(row, 0);
        test::pickInto(view, row, 0, QDate::currentDate());
        type(1, QStringLiteral("รับมัดจำ"));
        type(2, QStringLiteral("1500"));
        Desk d = okDesk(w, QStringLiteral("select cb_desc from cashbook order by cb_no desc limit 1"),
                        QStringLiteral("select count(*) from cashbook"));
        d.change = [type] { type(1, QStringLiteral("รับมัดจำงวดแรก")); };
        d.giveUp[QStringLiteral("open")] = [w] { child<QComboBox>(*w, QStringLiteral("cboShop_0"))->setCurrentIndex(1); };
        d.shown = [w, row] { return w->storedRows() >= row - 1 ? w->sheet().text(row, 1) : QString(); };
        return d;
    }

    // The customer entry in add mode, the register's list taking each customer stored.
    Desk customerDesk()
    {
        counterDesk();
        auto listed = std::make_shared<QStringList>();
        auto w = std::make_shared<frmAddCustomer>();
        w->setAddMode([listed](const parties::Customer &c) { *listed << c.code; });
        w->show();
        w->setFieldText(0, QStringLiteral("WS%1").arg(QDateTime::currentMSecsSinceEpoch() % 100000));
        w->setFieldText(1, QStringLiteral("คุณสมหญิง"));
        Desk d = okDesk(w, QStringLiteral("select cs_id from customer order by cs_no desc limit 1"),
                        QStringLiteral("select count(*) from customer"));
        d.keep = std::make_shared<std::pair<decltype(listed), decltype(w)>>(listed, w);
        d.change = [w] { w->setFieldText(1, QStringLiteral("คุณสมหญิง ใจดี")); };
        d.shown = [listed] { return listed->value(listed->size() - 1); };
        return d;
    }

    // A stored customer opened in the customer entry (its version read) and its name changed: the
    // save claims the version the window read.
    Desk customerEditDesk()
    {
        counterDesk();
        parties::Customer c;
        c.code = QStringLiteral("WE%1").arg(QDateTime::currentMSecsSinceEpoch() % 100000);
        c.name = QStringLiteral("คุณสมศักดิ์");
        const QString renamed = c.name + QStringLiteral(" %1").arg(c.code);
        auto w = std::make_shared<frmAddCustomer>();
        [&] {
            const std::optional<parties::Customer> stored = parties::ReadCustomer(co, parties::AddCustomer(co, c));
            QVERIFY(stored && w->setEditMode(*stored));
        }();
        w->show();
        w->setFieldText(1, renamed);
        return okDesk(w, QStringLiteral("select cs_name from customer order by cs_no desc limit 1"),
                      QStringLiteral("select count(*) from customer where cs_name='%1'").arg(renamed));
    }

    // A unit of the part editor, typed in its dialog.
    Desk unitDesk()
    {
        counterDesk();
        auto w = std::make_shared<catalogue::frmAddUnit>();
        w->show();
        child<QLineEdit>(*w, QStringLiteral("txtUnit"))->setText(QStringLiteral("ม้วน"));
        Desk d = okDesk(w, QStringLiteral("select un_desc from unit order by un_no desc limit 1"),
                        QStringLiteral("select count(*) from unit"));
        d.change = [w] { child<QLineEdit>(*w, QStringLiteral("txtUnit"))->setText(QStringLiteral("ม้วนใหญ่")); };
        // Stored, the dialog closes as after a save: no unit is left in it to type in again.
        d.shown = [w] { return w->isVisible() ? QString() : QStringLiteral("ม้วน"); };
        return d;
    }

    // A new company profile, added in the profiles window and typed.
    Desk profileDesk()
    {
        counterDesk();
        auto w = std::make_shared<frmShop>();
        [&] { QVERIFY(w->load()); }();
        w->show();
        child<QPushButton>(*w, QStringLiteral("cmdAddComp"))->click();
        w->setText(0, QStringLiteral("ห้างหุ้นส่วน กระจกทอง"));
        Desk d = okDesk(w, QStringLiteral("select cp_comp from company order by cp_no desc limit 1"),
                        QStringLiteral("select count(*) from company"));
        d.change = [w] { w->setText(0, QStringLiteral("ห้างหุ้นส่วน กระจกทอง จำกัด")); };
        d.giveUp[QStringLiteral("new")] = [w] { child<QPushButton>(*w, QStringLiteral("cmdAddComp"))->click(); };
        d.giveUp[QStringLiteral("open")] = [w] { child<QComboBox>(*w, QStringLiteral("cboComNo"))->setCurrentIndex(0); };
        // Stored, the window closes as after a save.
        d.shown = [w] { return w->isVisible() ? QString() : QStringLiteral("ห้างหุ้นส่วน กระจกทอง"); };
        return d;
    }

    // The company's unit of length turned to the other one, kept in its logins' rows of the
    // account's books; its save tells the clerk to start the program again (117).
    Desk lengthUnitDesk()
    {
        counterDesk();
        const QString acc = db->account();
        Db::executeAccount(QStringLiteral("insert into db2go (d2_musra,d2_db) select 'metre',? from dual "
                                          "where not exists (select 1 from db2go where d2_db=?)"),
                           {co, co});
        auto w = std::make_shared<catalogue::frmMetre>();
        w->show();
        auto *unit = child<QComboBox>(*w, QStringLiteral("cboMetre"));
        const bool millimetres = unit->currentIndex() != 1;
        unit->setCurrentIndex(millimetres ? 1 : 0);
        // Told apart by the multiplier of a length typed: 10 in millimetres, 1 in centimetres.
        const QString multiplier = millimetres ? QStringLiteral("10") : QStringLiteral("1");
        const QString logins = QStringLiteral("`%1`.db2go where d2_db='%2'").arg(acc, co);
        Desk d = okDesk(w, QStringLiteral("select d2_metremulti from %1 limit 1").arg(logins),
                        QStringLiteral("select count(distinct d2_metremulti) from %1 and d2_metremulti=%2").arg(logins, multiplier));
        d.saved = 117;
        d.shown = [w, multiplier] { return w->isVisible() ? QString() : multiplier; };
        return d;
    }

    // A gypsum board typed into the board list; a second board typed is the change.
    Desk gypsumDesk()
    {
        counterDesk();
        auto w = std::make_shared<items::frmPartGypsum>(co, QStringLiteral("F"));
        [&] { QVERIFY(w->load()); }();
        w->show();
        const auto board = [w](const QString &desc) {
            child<QLineEdit>(*w, QStringLiteral("txtGypsum"))->setText(desc);
            child<QLineEdit>(*w, QStringLiteral("txtSize_0"))->setText(QStringLiteral("120"));
            child<QLineEdit>(*w, QStringLiteral("txtSize_1"))->setText(QStringLiteral("240"));
            child<QPushButton>(*w, QStringLiteral("cmdAdd"))->click();
        };
        board(QStringLiteral("ยิปซัมบอร์ด 9 มม."));
        Desk d = okDesk(w, QStringLiteral("select pt_desc from partprice where pt_partno like 'GF%' order by pt_no desc limit 1"),
                        QStringLiteral("select count(*) from partprice where pt_partno like 'GF%'"));
        d.change = [board] { board(QStringLiteral("ยิปซัมบอร์ดกันชื้น")); };
        d.shown = [w] { return w->isVisible() ? QString() : QStringLiteral("ยิปซัมบอร์ด 9 มม."); };
        return d;
    }

    // A design option typed in its dialog; a group of the design catalogue typed in the catalogue's
    // dialog. Each press goes over the companies of a group (here a group of one); the press's
    // Retry/Cancel box of message 138 is cancelled.
    Desk optionDesk()
    {
        counterDesk();
        auto w = std::make_shared<frmAddOption>(nullptr, QStringLiteral("sl2s01"));
        w->show();
        const QString name = QStringLiteral("มุ้งลวดจีบ") + entryMark;
        child<QLineEdit>(*w, QStringLiteral("txtAddOption"))->setText(name);
        Desk d = okDesk(w, QStringLiteral("select xp_desc from xoption order by xp_no desc limit 1"),
                        QStringLiteral("select count(*) from xoption"));
        d.shown = [w, name] { return w->saved() ? name : QString(); };
        return d;
    }
    // The catalogue's dialog in `mode`: "g" a group, "d" + a group's key a work type (of job type s).
    Desk catalogueEntryDesk(const QString &mode, const QString &typed)
    {
        counterDesk();
        const QString name = typed + entryMark;
        auto w = std::make_shared<frmAddBrand>();
        w->load(mode);
        w->show();
        child<QLineEdit>(*w, QStringLiteral("txtBrandName"))->setText(name);
        const bool group = mode == QLatin1String("g");
        if (!group) {
            auto *codes = child<QComboBox>(*w, QStringLiteral("cboJobType_1"));
            child<QComboBox>(*w, QStringLiteral("cboJobType_0"))->setCurrentIndex(codes->findText(QStringLiteral("s")));
        }
        Desk d = okDesk(w, group ? QStringLiteral("select ig_desc from imggroup order by ig_no desc limit 1")
                                 : QStringLiteral("select im_desc from images order by im_no desc limit 1"),
                        group ? QStringLiteral("select count(*) from imggroup") : QStringLiteral("select count(*) from images"));
        d.saved = 125;  // the catalogue's own message
        d.shown = [w, name] { return w->isVisible() ? QString() : name; };
        return d;
    }

    // A group of the catalogue (profiles) typed in its dialog.
    Desk catalogueGroupDesk()
    {
        counterDesk();
        auto w = std::make_shared<catalogue::frmProfileName>(QStringLiteral("P"));
        w->show();
        child<QLineEdit>(*w, QStringLiteral("txtProfileName"))->setText(QStringLiteral("เสาบานเฟี้ยม"));
        Desk d = okDesk(w, QStringLiteral("select ag_desc from alugroup order by ag_no desc limit 1"),
                        QStringLiteral("select count(*) from alugroup"));
        d.shown = [w] { return w->savedGroupNumber() > 0 ? QStringLiteral("เสาบานเฟี้ยม") : QString(); };
        return d;
    }

    // A catalogue group's picture replaced in its window, a picture of its own each row.
    Desk pictureDesk()
    {
        counterDesk();
        const QString key = value(co, QStringLiteral("select ig_key from imggroup order by ig_no limit 1"));
        [&] { QVERIFY(!key.isEmpty()); }();
        QImage image(12, 9, QImage::Format_RGB32);
        image.fill(QColor::fromHsv((++marks * 37) % 360, 200, 200));
        const QString file = QDir(folder->path()).filePath(QStringLiteral("picture%1.bmp").arg(marks));
        [&] { QVERIFY(image.save(file)); }();
        QFile read(file);
        [&] { QVERIFY(read.open(QIODevice::ReadOnly)); }();
        const QByteArray md5 = QCryptographicHash::hash(read.readAll(), QCryptographicHash::Md5).toHex();
        auto w = std::make_shared<frmChgImage>();
        w->load(QStringLiteral("L"), key);
        w->show();
        static_cast<test::ScriptedPrompt &>(Prompt::current()).fileAnswers.enqueue(file);
        QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("cmdImgSelect")), Qt::LeftButton);
        return okDesk(w, {}, QStringLiteral("select count(*) from imggroup where ig_key='%1' and md5(ig_img)='%2'")
                                 .arg(key, QString::fromLatin1(md5)));
    }

    // A new part of the general hardware group or a new profile, added to its window's grid; the
    // window's rows go over the companies of a group in one press.
    Desk catalogueRowDesk(const QString &window)
    {
        counterDesk();
        const bool part = window == QLatin1String("parts");
        const QString desc = (part ? QStringLiteral("บานพับสแตนเลส") : QStringLiteral("เสากลางบานเลื่อน")) + entryMark;
        Desk d;
        if (part) {
            auto w = std::make_shared<catalogue::frmAddPart>();
            [&] { QVERIFY(w->load()); }();
            w->show();
            test::chooseText(child<QComboBox>(*w, QStringLiteral("cboProfile")), QStringLiteral("อุปกรณ์ทั่วไป"));
            child<QLineEdit>(*w, QStringLiteral("txtPart_0"))->setText(desc);
            child<QLineEdit>(*w, QStringLiteral("txtPart_1"))->setText(QStringLiteral("1"));
            child<QLineEdit>(*w, QStringLiteral("txtPart_2"))->setText(QStringLiteral("1"));
            child<QPushButton>(*w, QStringLiteral("cmdAdd"))->click();
            d = okDesk(w, QStringLiteral("select pt_desc from partprice order by pt_no desc limit 1"),
                       QStringLiteral("select count(*) from partprice"));
            d.shown = [w, desc] { return w->addedPartCount() == 0 ? desc : QString(); };
        } else {
            auto w = std::make_shared<catalogue::frmAddProfile>(QStringLiteral("A"));
            w->show();
            child<QLineEdit>(*w, QStringLiteral("txtProfile"))->setText(desc);
            child<QLineEdit>(*w, QStringLiteral("txtLong"))->setText(QStringLiteral("600"));
            // A code of its own for each entry: a group's save is refused where a company holds its code.
            child<QLineEdit>(*w, QStringLiteral("txtAlCode"))
                ->setText(QStringLiteral("WS-") + QCryptographicHash::hash(desc.toUtf8(), QCryptographicHash::Md5).toHex().left(8));
            child<QPushButton>(*w, QStringLiteral("cmdAddAlu"))->click();
            d = okDesk(w, QStringLiteral("select al_desc from aluinfo order by al_no desc limit 1"),
                       QStringLiteral("select count(*) from aluinfo"));
            d.shown = [w, desc] { return w->newKeys().isEmpty() ? desc : QString(); };
        }
        d.giveUp[QStringLiteral("open")] = [w = d.window] { chooseAnotherGroup(*w); };
        return d;
    }

    // Another group of the catalogue chosen in a window adding parts or profiles: its rows go.
    static void chooseAnotherGroup(QWidget &window)
    {
        auto *groups = child<QComboBox>(window, QStringLiteral("cboProfile"));
        int other = 0;
        while (other < groups->count()
               && (other == groups->currentIndex() || !groups->itemData(other).isValid()
                   || groups->itemData(other).toString().isEmpty()))
            ++other;
        QVERIFY(other < groups->count());
        groups->setCurrentIndex(other);
        emit groups->activated(other);
    }

    // A new design of the sliding work type, copied from a stored one, in the design editor.
    Desk designDesk()
    {
        counterDesk();
        const QString code = QStringLiteral("SW-WS%1").arg(QDateTime::currentMSecsSinceEpoch() % 100000);
        const QString name = QStringLiteral("บานเลื่อนปิดก่อนรู้ผล");
        std::shared_ptr<frmJobProfile> w = test::newSlidingDesign(co, code);
        App::instance().login.OemGroup = QStringLiteral("0");
        w->copyDesign(QStringLiteral("sl2s0101"));
        test::typeInto(child<QLineEdit>(*w, QStringLiteral("txtCode")), code);
        child<QLineEdit>(*w, QStringLiteral("txtName"))->setText(name);
        w->show();
        Desk d{w, w.get()};
        d.press = [w = w.get()] { test::clickSave(*w); };
        d.giveUp[QStringLiteral("close")] = [w = w.get()] { w->close(); };
        d.giveUp[QStringLiteral("again")] = d.press;
        d.stored = QStringLiteral("select ji_name from jobitem order by ji_no desc limit 1");
        d.count = QStringLiteral("select count(*) from jobitem");
        // Stored, the editor goes on with the design open (its name in the list of designs).
        d.shown = [w, name] {
            const auto *names = child<QComboBox>(*w, QStringLiteral("cboJobName"));
            return !w->isVisible() ? name : names->isHidden() ? QString() : names->currentText();
        };
        return d;
    }

    // The day's time sheet of one employee, the month's rows made, a comment typed on the day's
    // row; "open" is the next day's sheet.
    Desk stampDesk()
    {
        counterDesk();
        db->runSql(co, QStringLiteral("DELETE FROM stamp; DELETE FROM employee;"
                                      "INSERT INTO employee (ep_id, ep_name, ep_salary, ep_typ_salary) VALUES ('0001','สมศรี',400,'D');"));
        auto w = std::make_shared<frmStamp>();
        [&] { QVERIFY(w->load()); }();
        w->show();
        child<QPushButton>(*w, QStringLiteral("cmdGenDate"))->click();
        const QString comment = QStringLiteral("ทำงานล่วงเวลา %1").arg(++marks);
        test::typeInto(child<GridView>(*w, QStringLiteral("mfgDetail")), 1, people::col::Comment, comment);
        Desk d{w, w.get()};
        d.press = [w = w.get()] { child<QPushButton>(*w, QStringLiteral("cmdSave"))->click(); };
        d.giveUp[QStringLiteral("close")] = [w = w.get()] { w->close(); };
        d.giveUp[QStringLiteral("open")] = [w = w.get()] {
            auto *day = child<QDateEdit>(*w, QStringLiteral("dtDate"));
            day->setDate(day->date().addDays(1));
        };
        d.stored = QStringLiteral("select st_comment from stamp where st_comment<>'' order by st_no desc limit 1");
        d.count = QStringLiteral("select count(*) from stamp where st_comment='%1'").arg(comment);
        return d;
    }


    // A window that asks to save the record it names before it presses: the clerk says Yes.
    static Desk askedFirst(Desk d)
    {
        d.press = [press = d.press] {
            static_cast<test::ScriptedPrompt &>(Prompt::current()).answers.prepend(true);
            press();
        };
        return d;
    }

    // A record typed or changed in one of the dialogs of a company's lists and settings, pressed by
    // its save button; `count` counts the records holding what was typed (one once it is stored).
    // Each row types a value of its own (`marks`), so that a row before holds none of it.
    Desk listEntryDesk(const QString &window)
    {
        counterDesk();
        const int mark = ++marks;
        const QString typed = QStringLiteral(" %1").arg(mark);
        const auto countOf = [](const char *table, const char *column, const QString &value) {
            return QStringLiteral("select count(*) from %1 where %2='%3'").arg(QLatin1String(table), QLatin1String(column), value);
        };
        if (window == QLatin1String("supplier")) {
            auto w = std::make_shared<frmAddSupplier>();
            w->setAddMode([](const parties::Supplier &) {});
            w->show();
            const QString name = QStringLiteral("ร้านกระจกไทย") + typed;
            w->setFieldText(0, QStringLiteral("SW%1").arg(mark));
            w->setFieldText(1, name);
            w->setFieldText(4, QStringLiteral("0105555000000"));
            return okDesk(w, {}, countOf("supplier", "sp_comp", name));
        }
        if (window == QLatin1String("debtor")) {
            auto w = std::make_shared<frmAddCredit>();
            [&] { QVERIFY(w->load(0)); }();
            w->show();
            const QString name = QStringLiteral("ร้านค้างจ่าย") + typed;
            w->setFieldText(0, name);
            w->setFieldText(3, QStringLiteral("081-000-0000"));
            w->setFieldText(5, QStringLiteral("12,500.00"));
            Desk d = okDesk(w, {}, countOf("db2credit", "cd_name", name), QStringLiteral("cmdSave"));
            d.in = db->account();
            return d;
        }
        if (window == QLatin1String("number formats")) {
            auto w = std::make_shared<frmDigit>();
            [&] { QVERIFY(w->loadForm()); }();
            w->show();
            const QString prefix = QStringLiteral("Q%1").arg(QChar(u'A' + mark % 26));
            child<QLineEdit>(*w, QStringLiteral("txtText_0"))->setText(prefix);
            child<QPushButton>(*w, QStringLiteral("cmdPreview"))->click();
            return okDesk(w, {}, QStringLiteral("select count(*) from runningid where rn_id=1 and rn_dig1 like '%1%'").arg(prefix));
        }
        if (window == QLatin1String("glass item")) {
            auto w = std::make_shared<catalogue::frmGlassAdd>();
            w->setUp(QStringLiteral("2"), QStringLiteral("02"), QString(), QString(), QString());
            [&] { QVERIFY(w->load()); }();
            w->show();
            const QString name = QStringLiteral("กระจกสีชา 8 มม.") + typed;
            child<QLineEdit>(*w, QStringLiteral("txtGlassAdd_0"))->setText(name);
            child<QComboBox>(*w, QStringLiteral("cboThick_0"))->setCurrentIndex(4);
            child<QLineEdit>(*w, QStringLiteral("txtGlassAdd_1"))->setText(QStringLiteral("1,250.00"));
            child<QLineEdit>(*w, QStringLiteral("txtGlassAdd_2"))->setText(QStringLiteral("1.86"));
            return okDesk(w, {}, countOf("glsprice", "gp_desc", name));
        }
        if (window == QLatin1String("glass type")) {
            auto w = std::make_shared<catalogue::frmGlassType>();
            [&] { QVERIFY(w->load()); }();
            w->show();
            const QString name = QStringLiteral("กระจกฝ้า") + typed;
            child<QLineEdit>(*w, QStringLiteral("txtGlassType"))->setText(name);
            child<QPushButton>(*w, QStringLiteral("cmdAdd"))->click();
            return okDesk(w, {}, countOf("glstype", "gt_desc", name), QStringLiteral("cmdSave"));
        }
        if (window == QLatin1String("glass process")) {
            auto w = std::make_shared<catalogue::frmGlsProcess>();
            w->show();
            const QString name = QStringLiteral("เจาะรู") + typed;
            child<QLineEdit>(*w, QStringLiteral("txtGlsProcess"))->setText(name);
            return okDesk(w, {}, countOf("glsprocess", "gc_desc", name));
        }
        if (window == QLatin1String("colour")) {
            auto w = std::make_shared<catalogue::frmAluColor>();
            w->show();
            const QString name = QStringLiteral("สีโอ๊ค") + typed;
            child<QLineEdit>(*w, QStringLiteral("txtAluColor"))->setText(name);
            child<QLineEdit>(*w, QStringLiteral("txtPriceKg"))->setText(QStringLiteral("150"));
            return okDesk(w, {}, countOf("alucolor", "ac_desc", name), QStringLiteral("cmdAdd"));
        }
        if (window == QLatin1String("off-cut allowance")) {
            auto w = std::make_shared<catalogue::frmAluPlus>();
            [&] { QVERIFY(w->loaded()); }();
            w->show();
            const QString plus = QString::number(20 + mark);
            child<QLineEdit>(*w, QStringLiteral("txtAluPlus"))->setText(plus);
            return okDesk(w, {}, countOf("aluplus", "al_plus", plus));
        }
        if (window == QLatin1String("department")) {
            auto w = std::make_shared<frmDept>();
            [&] { QVERIFY(w->load()); }();
            w->show();
            const QString name = QStringLiteral("ฝ่ายติดตั้ง") + typed;
            child<QLineEdit>(*w, QStringLiteral("txtDeptName"))->setText(name);
            return askedFirst(okDesk(w, {}, countOf("depart", "dp_desc", name)));
        }
        if (window == QLatin1String("overtime rate")) {
            auto w = std::make_shared<frmOtSetting>();
            [&] { QVERIFY(w->load()); }();
            w->show();
            const QString rate = QString::number(60 + mark);
            child<QLineEdit>(*w, QStringLiteral("txtOt"))->setText(rate);
            return okDesk(w, {}, countOf("payset", "ps_ot", rate), QStringLiteral("cmdSave"));
        }
        if (window == QLatin1String("pay day")) {
            auto w = std::make_shared<frmTermsalary>();
            [&] { QVERIFY(w->load()); }();
            w->show();
            auto *term = child<QComboBox>(*w, QStringLiteral("cboTerm"));
            // A pay day other than the stored one.
            int other = mark % term->count();
            while (value(co, countOf("payset", "ps_term", term->itemText(other))) != QLatin1String("0"))
                other = (other + 1) % term->count();
            term->setCurrentIndex(other);
            return okDesk(w, {}, countOf("payset", "ps_term", term->currentText()));
        }
        // The rounding step: hundreds, from none.
        Db::execute(co, QStringLiteral("update curadjust set cd_type=0"));
        auto w = std::make_shared<frmCurrency>();
        [&] { QVERIFY(w->load()); }();
        w->show();
        child<QRadioButton>(*w, QStringLiteral("optCurrency_2"))->click();
        return okDesk(w, {}, countOf("curadjust", "cd_type", QStringLiteral("100")));
    }

    // A stored employee opened in the register and renamed; "new" begins another employee, "open"
    // picks the second one of the list.
    Desk employeeDesk()
    {
        counterDesk();
        const int mark = ++marks;
        db->runSql(co, QStringLiteral("insert ignore into depart (dp_id, dp_desc) values ('91','ฝ่ายทดสอบ');"
                                      "delete from employee where ep_id in ('0901','0902');"
                                      "insert into employee (ep_id, ep_name, ep_dp_id, ep_salary, ep_typ_salary) "
                                      "values ('0901','สมศรี มีสุข','91',400,'D'),('0902','สมหมาย ใจดี','91',450,'D');"));
        auto w = std::make_shared<frmEmp>();
        [&] { QVERIFY(w->load()); }();
        w->show();
        w->pick(QStringLiteral("0901 สมศรี มีสุข"));
        child<QPushButton>(*w, QStringLiteral("cmdEdit"))->click();
        const QString renamed = QStringLiteral("สมชาย มีสุข %1").arg(mark);
        child<QLineEdit>(*w, QStringLiteral("txtDetail_1"))->setText(renamed);
        Desk d = okDesk(w, {}, QStringLiteral("select count(*) from employee where ep_name='%1'").arg(renamed),
                        QStringLiteral("cmdSave"));
        d.giveUp[QStringLiteral("new")] = [w = w.get()] { child<QPushButton>(*w, QStringLiteral("cmdNewEmp"))->click(); };
        d.giveUp[QStringLiteral("open")] = [w = w.get()] { w->pick(QStringLiteral("0902 สมหมาย ใจดี")); };
        return d;
    }

    // A new employee typed in the register: its own press, apart from an edit's; "open" picks a
    // stored employee.
    Desk newEmployeeDesk()
    {
        Desk d = employeeDesk();
        if (QTest::currentTestFailed()) return d;
        auto *w = static_cast<frmEmp *>(d.window);
        child<QPushButton>(*w, QStringLiteral("cmdNewEmp"))->click();
        const QString name = QStringLiteral("สมใจ เข้าใหม่ %1").arg(marks);
        child<QLineEdit>(*w, QStringLiteral("txtDetail_1"))->setText(name);
        child<QLineEdit>(*w, QStringLiteral("txtDetail_5"))->setText(QStringLiteral("420"));
        d.count = QStringLiteral("select count(*) from employee where ep_name='%1'").arg(name);
        return d;
    }

    // A project's pay schedule of two terms made in the pay schedule window; "open" shows the
    // other project of the tree.
    Desk payTermDesk()
    {
        counterDesk();
        db->runSql(co, QStringLiteral("delete from payterm where pt_jh_running like 'QT-68-91%';"
                                      "delete from jobhist where jh_no in (9101, 9102);"
                                      "insert into jobhist (jh_no, jh_cs_id, jh_running, jh_jobname, jh_status, jh_jobamt, jh_profile) "
                                      "values (9101, 'C0002', 'QT-68-9101', 'อาคารสำนักงาน', '1', 100000, ''),"
                                      "(9102, 'C0002', 'QT-68-9102', 'บ้านพักคนงาน', '1', 50000, '');"));
        auto w = std::make_shared<frmPayTerm>();
        [&] { QVERIFY(w->load()); }();
        w->show();
        auto *tree = child<QTreeWidget>(*w, QStringLiteral("trvJob"));
        test::clickNode(tree, test::nodeOf(tree, QStringLiteral("QT-68-9101")));
        child<QLineEdit>(*w, QStringLiteral("txtPayTerm"))->setText(QStringLiteral("2"));
        child<QPushButton>(*w, QStringLiteral("cmdCreate"))->click();
        auto *view = child<GridView>(*w, QStringLiteral("mfgPayTerm"));
        test::typeInto(view, 1, accounts::payterm::Percent, QStringLiteral("40"));
        test::typeInto(view, 2, accounts::payterm::Percent, QStringLiteral("60"));
        Desk d = okDesk(w, {}, QStringLiteral("select count(distinct pt_jh_running) from payterm where pt_jh_running='QT-68-9101'"),
                        QStringLiteral("cmdSave"));
        d.giveUp[QStringLiteral("open")] = [tree] { test::clickNode(tree, test::nodeOf(tree, QStringLiteral("QT-68-9102"))); };
        return d;
    }

    // The order of the design catalogue's groups, the first one's typed; "open" reads the list again.
    Desk catalogueOrderDesk()
    {
        counterDesk();
        auto w = std::make_shared<frmGroupSort>();
        w->load(QStringLiteral("L"));
        w->show();
        const QString no = w->grid().text(1, 2);
        const QString order = QString::number(500 + ++marks);
        auto *view = child<GridView>(*w, QStringLiteral("mfgSort"));
        auto *input = child<QLineEdit>(*w, QStringLiteral("txtSort"));
        view->setCurrentCell(1, 0);
        if (!view->activeEditor()) view->beginEdit();
        QTest::keyClick(input, Qt::Key_Backspace);
        QTest::keyClicks(input, order);
        QTest::keyClick(input, Qt::Key_Return);
        Desk d = okDesk(w, {}, QStringLiteral("select count(*) from imggroup where ig_no='%1' and ig_sort=%2").arg(no, order));
        d.giveUp[QStringLiteral("open")] = [w = w.get()] { w->load(QStringLiteral("L")); };
        return d;
    }

    // An off-cut added to the profiles window's list of off-cuts (its second tab), saved with the
    // window's save; "open" lists another group's off-cuts.
    Desk offcutDesk()
    {
        counterDesk();
        auto w = std::make_shared<catalogue::frmAluminium>(QStringLiteral("A"));
        w->show();
        child<QTabWidget>(*w, QStringLiteral("sTabAlu"))->setCurrentIndex(1);
        test::chooseText(child<QComboBox>(*w, QStringLiteral("cboAluNoFullColor_0")), QStringLiteral("สีอลูมิเนียมธรรมชาติ (อะโนไดซ์)"));
        test::chooseText(child<QComboBox>(*w, QStringLiteral("cboAluGroup_1")), QStringLiteral("หน้าต่างบานเลื่อน (Sliding)"));
        const QString place = QStringLiteral("ชั้น %1").arg(++marks);
        const ModalRunner previous = SetModalRunner([place](QDialog *d) {
            test::chooseText(child<QComboBox>(*d, QStringLiteral("cboAluSpec_0")), QStringLiteral("SL-103 วงกบข้าง บานเลื่อน"));
            test::chooseText(child<QComboBox>(*d, QStringLiteral("cboAluSpec_2")), QStringLiteral("1.2"));
            QTest::keyClicks(child<QLineEdit>(*d, QStringLiteral("txtLong_0")), QStringLiteral("160"));
            QTest::keyClicks(child<QLineEdit>(*d, QStringLiteral("txtLong_1")), QStringLiteral("2"));
            child<QLineEdit>(*d, QStringLiteral("txtStore"))->setText(place);
            QTest::mouseClick(child<QPushButton>(*d, QStringLiteral("OKButton")), Qt::LeftButton);
            return 0;
        });
        QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("cmdAddStock")), Qt::LeftButton);
        SetModalRunner(previous);
        Desk d{w, w.get()};
        d.press = [w = w.get()] { QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("cmdAdd")), Qt::LeftButton); };
        d.giveUp[QStringLiteral("close")] = [w = w.get()] { w->close(); };
        d.giveUp[QStringLiteral("open")] = [w = w.get()] {
            auto *groups = child<QComboBox>(*w, QStringLiteral("cboAluGroup_1"));
            const int other = groups->currentIndex() == 0 ? 1 : 0;
            groups->setCurrentIndex(other);
            emit groups->activated(other);
        };
        d.count = QStringLiteral("select count(*) from alustock where as_stock='%1'").arg(place);
        return d;
    }

    // A login's rights, right 3 denied through the grid's own editor; `count` reads the account's
    // login denying it.
    Desk rightsDesk()
    {
        counterDesk();
        App::instance().login.UserAdminFlag = QStringLiteral("Y");  // an administrator changes them
        App::instance().login.LoginName = QStringLiteral("admin");
        Db::executeAccount(QStringLiteral("delete from db2go where d2_musra='clerk'"));
        Db::executeAccount(QStringLiteral("insert into db2go (d2_musra,d2_passw,d2_name,d2_admin,d2_oem,d2_db,d2_alth) "
                                          "values ('clerk',?,'clerk','N','',?,'.5')"),
                           {HashPassword(QStringLiteral("x")), co});
        auto w = std::make_shared<frmUser>(QStringLiteral("clerk"));
        [&] { QVERIFY(w->load()); }();
        w->setMode(QStringLiteral("P"));
        w->txtUser(0)->setText(QStringLiteral("คุณ clerk"));
        w->txtUser(1)->setText(QStringLiteral("clerk"));
        w->show();
        auto *view = child<GridView>(*w, QStringLiteral("mfgPermission"));
        view->setCurrentCell(3, 3);
        child<QComboBox>(*w, QStringLiteral("cboPermis"))->setCurrentIndex(1);
        view->commitEditor();
        Desk d = askedFirst(okDesk(w, {}, QStringLiteral("select count(*) from db2go where d2_musra='clerk' and d2_alth<>'.5'"),
                                   QStringLiteral("cmdSave")));
        d.in = db->account();
        return d;
    }

    // The first colour of the colour list: its solid profiles' selling price per kilogram typed and
    // saved with the list's button ("colour prices"), or its name typed, stored as its cell is
    // left ("colour name").
    Desk colourListDesk(const QString &window)
    {
        counterDesk();
        auto w = std::make_shared<catalogue::frmAluColor>();
        w->show();
        auto *view = child<GridView>(*w, QStringLiteral("mfgAluColor"));
        const QString id = value(co, QStringLiteral("select ac_id from alucolor order by ac_no limit 1"));
        const int mark = ++marks;
        Desk d{w, w.get()};
        d.giveUp[QStringLiteral("close")] = [w = w.get()] { w->close(); };
        if (window == QLatin1String("colour prices")) {
            const QString price = QString::number(150 + mark);
            test::typeInto(view, 1, 4, price);
            d.press = [w = w.get()] { QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("cmdAdd")), Qt::LeftButton); };
            d.count = QStringLiteral("select count(*) from alucolor where ac_id='%1' and ac_solid=%2").arg(id, price);
        } else {
            const QString name = QStringLiteral("สีเงินใหม่ %1").arg(mark);
            d.press = [view, name] { test::typeInto(view, 1, 1, name); };
            d.count = QStringLiteral("select count(*) from alucolor where ac_id='%1' and ac_desc='%2'").arg(id, name);
        }
        return d;
    }

    // The maker's figures of the first design of the first work type, its install charge typed;
    // "open" chooses the group's next work type, "group" the next group.
    Desk makerDesk()
    {
        counterDesk();
        auto w = std::make_shared<frmMaker>();
        [&] { QVERIFY(w->load()); }();
        w->show();
        const QString design = w->grid().text(1, 0);
        const QString charge = QString::number(300 + ++marks);
        test::typeInto(child<GridView>(*w, QStringLiteral("mfgMaker")), 1, 4, charge);
        Desk d = okDesk(w, {}, QStringLiteral("select count(*) from maker where mk_cod='%1' and mk_4=%2").arg(design, charge));
        const auto choose = [w = w.get()](const char *list) {
            auto *box = child<QComboBox>(*w, QLatin1String(list));
            const int other = (box->currentIndex() + 1) % box->count();
            box->setCurrentIndex(other);
            emit box->activated(other);
        };
        d.giveUp[QStringLiteral("open")] = [choose] { choose("cboWorkGroup_0"); };
        d.giveUp[QStringLiteral("group")] = [choose] { choose("cboJob_1"); };
        return d;
    }

    Desk deskOf(const QString &window, const QString &then)
    {
        for (const char *entry : {"supplier", "debtor", "number formats", "glass item", "glass type", "glass process", "colour",
                                  "off-cut allowance", "department", "overtime rate", "pay day", "rounding step"})
            if (window == QLatin1String(entry)) return listEntryDesk(window);
        if (window == QLatin1String("employee")) return employeeDesk();
        if (window == QLatin1String("new employee")) return newEmployeeDesk();
        if (window == QLatin1String("pay schedule")) return payTermDesk();
        if (window == QLatin1String("catalogue order")) return catalogueOrderDesk();
        if (window == QLatin1String("maker")) return makerDesk();
        if (window.startsWith(QLatin1String("colour "))) return colourListDesk(window);
        if (window == QLatin1String("rights")) return rightsDesk();
        if (window == QLatin1String("off-cuts")) return offcutDesk();
        if (window == QLatin1String("stamps")) return stampDesk();
        if (window == QLatin1String("parts") || window == QLatin1String("profiles")) return catalogueRowDesk(window);
        if (window == QLatin1String("design editor")) return designDesk();
        if (window == QLatin1String("design option")) return optionDesk();
        if (window == QLatin1String("design group")) return catalogueEntryDesk(QStringLiteral("g"), QStringLiteral("ประตูบานเฟี้ยม"));
        if (window == QLatin1String("catalogue group")) return catalogueGroupDesk();
        if (window == QLatin1String("catalogue picture")) return pictureDesk();
        if (window == QLatin1String("work type")) return catalogueEntryDesk(QStringLiteral("dsl2"), QStringLiteral("บานเลื่อนสี่บาน"));
        if (window == QLatin1String("company profile")) return profileDesk();
        if (window == QLatin1String("length unit")) return lengthUnitDesk();
        if (window == QLatin1String("gypsum boards")) return gypsumDesk();
        if (window == QLatin1String("job")) return jobDesk(then);
        if (window == QLatin1String("job saved again")) return storedJobDesk(then);
        if (window == QLatin1String("catalogue name")) return catalogueNameDesk();
        if (window == QLatin1String("counter")) return saleDesk();
        if (window == QLatin1String("invoice")) return invoiceDesk();
        if (window == QLatin1String("cash book")) return cashBookDesk();
        if (window == QLatin1String("customer")) return customerDesk();
        if (window == QLatin1String("customer edit")) return customerEditDesk();
        return unitDesk();
    }

    // The group of three the group's windows save over, made by the first test that needs it.
    QStringList group()
    {
        if (groupMate.isEmpty()) {
            groupMate = db->addCompany(QStringLiteral("00003"), true);
            third = db->addCompany(QStringLiteral("00004"), true);
            test::CompanyGroup::enrol(co, groupMate, third);
        }
        return {co, groupMate, third};
    }
    QList<qint64> counts(const Desk &d)
    {
        QList<qint64> n;
        for (const QString &company : group()) n << value(company, d.count).toLongLong();
        return n;
    }
    // The messages name the companies: told by their words before the first name.
    static bool toldOf(const test::ScriptedPrompt &prompt, int number)
    {
        return told(prompt, errorText(number).message.section(QStringLiteral("%1"), 0, 0));
    }
    static QString boxes(const test::ScriptedPrompt &prompt)
    {
        QStringList shown;
        for (const test::ScriptedPrompt::Shown &s : prompt.shown) shown << s.title + QLatin1Char(':') + s.text.left(60);
        return shown.join(u'|');
    }
    // A window of the group's catalogue (the maintainer's, over the group of three) whose press is
    // paused at a company's commit: 138, Cancel; the server answers again and the press stands in
    // some companies only.
    struct PartWay {
        Desk desk;
        QList<qint64> once, partWay;  // each company's count with the record once, and as it stands
    };
    // `resume` false: the server stays paused once the 138 is cancelled.
    PartWay standPartWay(const QString &window, int passOver, test::ScriptedPrompt &prompt, bool resume = true)
    {
        group();
        // A record of its own: one a row before left part way is not this row's.
        entryMark = QStringLiteral(" %1").arg(++marks);
        PartWay p{deskOf(window, QStringLiteral("close")), {}, {}};
        if (QTest::currentTestFailed()) return p;
        test::CompanyGroup::signIn(QStringLiteral("mnt"), co);
        // Named apart from the catalogue group a row before stored (a name stored is refused, 132).
        if (auto *name = p.desk.window->findChild<QLineEdit *>(QStringLiteral("txtProfileName")))
            name->setText(name->text() + QStringLiteral(" กลุ่ม") + entryMark);
        for (qint64 n : counts(p.desk)) p.once << n + 1;
        arm(Fault::PausedPastTheWait, passOver);
        p.desk.press();
        [&] { QVERIFY2(told(prompt, errorText(err::StoreOutcomeUnknown).message), qPrintable(prompt.lastText())); }();  // Cancel
        if (!resume) return p;
        resumeAfterThePause();
        disarm();
        p.partWay = counts(p.desk);
        int holding = 0;
        for (qsizetype i = 0; i < p.once.size(); ++i) holding += p.partWay[i] == p.once[i] ? 1 : 0;
        [&] { QVERIFY2(holding > 0 && holding < p.once.size(), "the press should stand in some companies only"); }();
        prompt.shown.clear();
        return p;
    }

private slots:
    void storedRecordAfter138_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("then");
        struct Row {
            const char *group;
            const char *window;
            std::vector<const char *> thens;
        };
        const Row rows[] = {
            {"sales", "job", {"close", "new", "open"}},  // a job's save writes over: no 141
            {"sales", "counter", {"close", "new", "141"}},
            {"accounts", "invoice", {"close", "141"}},
            {"accounts", "cash book", {"open", "141"}},
            {"accounts", "customer", {"close", "141"}},
            {"entries", "unit", {"close", "again", "141"}},
            {"entries", "company profile", {"close", "again", "141", "open"}},
            {"entries", "length unit", {"close"}},
            {"entries", "gypsum boards", {"close", "141"}},
            {"designs", "design option", {"close", "again"}},
            {"designs", "design group", {"close", "again"}},
            {"designs", "work type", {"close", "again"}},
            {"designs", "catalogue group", {"close", "again"}},
            {"catalogue", "parts", {"close", "again"}},
            {"catalogue", "profiles", {"close", "again"}},
            {"catalogue", "design editor", {"close", "again"}},
        };
        for (const Row &row : rows)
            if (qstrcmp(row.group, QV_WINDOWS) == 0)
                for (const char *then : row.thens)
                    QTest::addRow("%s, %s", row.window, then) << QString::fromLatin1(row.window) << QString::fromLatin1(then);
    }
    void storedRecordAfter138()
    {
        if (!QTest::currentDataTag()) QSKIP("none of its windows is in this program");
        QFETCH(QString, window);
        QFETCH(QString, then);
        test::ScriptedPrompt prompt;
        test::PdfViewer viewer(folder->path());
        Desk d = deskOf(window, then);
        if (QTest::currentTestFailed()) return;
        const qint64 before = value(co, d.count).toLongLong();

        arm(Fault::PausedPastTheWait);
        d.press();
        QCOMPARE(prompt.lastText(), errorText(err::StoreOutcomeUnknown).message);
        resumeAfterThePause();
        disarm();
        QCOMPARE(value(co, d.count).toLongLong(), before + 1);  // the server kept the press
        const QString stored = value(co, d.stored);

        prompt.shown.clear();
        const qsizetype papers = viewer.requests.size();
        if (then == QLatin1String("141")) {
            d.change();
            d.press();
            QVERIFY2(told(prompt, errorText(err::StoredAsFirstPressed).message), qPrintable(prompt.lastText()));
        } else {
            d.giveUp.at(then)();
            QVERIFY2(told(prompt, errorText(d.saved).message), qPrintable(prompt.lastText()));
        }
        // Learned stored, the record goes on as after a save that was answered: its paper is shown,
        // once, under its stored number.
        if (d.paper) {
            QCOMPARE(viewer.requests.size(), papers + 1);
            const QString printed = viewer.requests.last().parameters.join(u'|');
            QVERIFY2(printed.contains(stored), qPrintable(stored + QStringLiteral(" not in ") + printed));
        }
        for (const test::ScriptedPrompt::Shown &s : prompt.shown)
            QVERIFY2(s.kind != QLatin1String("question") || s.preset != Prompt::Answer::No,
                     qPrintable(QStringLiteral("asked to drop a stored record: ") + s.text));
        if (then != QLatin1String("new") && then != QLatin1String("open")) QCOMPARE(d.shown(), stored);
        // Moved on to another record, the window shows it: never closed as after a save.
        if (then == QLatin1String("new") || then == QLatin1String("open")) QVERIFY(d.window->isVisible());

        // A window still open is pressed again: nothing is stored twice.
        if (d.window->isVisible()) d.press();
        QCOMPARE(value(co, d.count).toLongLong(), before + 1);
    }

    // Every store of the registry that a window here presses (the programs "waits", a company's own
    // stores, and "waitsgroup", the stores by turns over a group): the server paused at the
    // press's commit past the wait tells the clerk 138 after about the wait as a whole, the
    // commit kept once the server answers; paused and answering again within the wait, the press
    // is saved, no 138.
    void pressWaitsOneWait_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("past");
        const std::map<StoreKind, const char *> windows{
            {StoreKind::CounterSale, "counter"},        {StoreKind::BillingDocument, "invoice"},
            {StoreKind::JobCreate, "job"},              {StoreKind::Customer, "customer"},
            {StoreKind::CustomerUpdate, "customer edit"}, {StoreKind::CashEntries, "cash book"},
            {StoreKind::Unit, "unit"},                  {StoreKind::CompanyProfile, "company profile"},
            {StoreKind::GypsumBoards, "gypsum boards"}, {StoreKind::Part, "parts"},
            {StoreKind::Profile, "profiles"},           {StoreKind::CatalogueGroup, "catalogue group"},
            {StoreKind::DesignOption, "design option"}, {StoreKind::DesignGroup, "design group"},
            {StoreKind::WorkType, "work type"},         {StoreKind::DesignCreate, "design editor"},
        };
        const bool groups = qstrcmp(QV_WINDOWS, "waitsgroup") == 0;
        if (!groups && qstrcmp(QV_WINDOWS, "waits") != 0) return;
        for (const StoreKindInfo &k : StoreKinds()) {
            const auto w = windows.find(k.kind);
            if (w == windows.end() || k.groupTurns != groups) continue;
            QTest::addRow("%s (%s), paused past the wait", w->second, qPrintable(k.name)) << QString::fromLatin1(w->second) << true;
            QTest::addRow("%s (%s), answering within the wait", w->second, qPrintable(k.name)) << QString::fromLatin1(w->second) << false;
        }
    }
    void pressWaitsOneWait()
    {
        if (!QTest::currentDataTag()) QSKIP("none of its windows is in this program");
        QFETCH(QString, window);
        QFETCH(bool, past);
        test::ScriptedPrompt prompt;
        test::PdfViewer viewer(folder->path());
        Desk d = deskOf(window, QStringLiteral("close"));
        if (QTest::currentTestFailed()) return;
        const qint64 before = value(co, d.count).toLongLong();
        arm(past ? Fault::PausedPastTheWait : Fault::PausedAnsweringWithinTheWait);
        QElapsedTimer pressed;
        pressed.start();
        d.press();
        const qint64 took = pressed.elapsed();
        const bool unknown = told(prompt, errorText(err::StoreOutcomeUnknown).message);
        if (past) {
            QVERIFY2(unknown, qPrintable(prompt.lastText()));
            resumeAfterThePause();
        } else {
            QVERIFY2(!unknown, qPrintable(QStringLiteral("138 after %1 ms").arg(took)));
            QVERIFY2(took >= test::AnswersAgainAfterMs, "the press did not meet the paused server");
        }
        disarm();
        QCOMPARE(value(co, d.count).toLongLong(), before + 1);
    }

    // A window of the group's catalogue (the maintainer's, over a group of three) whose press is
    // paused at a company's commit: 138, Cancel, the server answers again and the press stands in
    // some companies only; the clerk closes the window. He is told which companies hold it and
    // asked to finish it in the others: Yes finishes it under the same key, each company then
    // holding it once; No tells him it stands in those companies only, and nothing more is written.
    void partlyStoredWhenClosed_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("passOver");  // commits before the company's turn the pause meets
        QTest::addColumn<bool>("finish");
        struct Row {
            const char *group, *window;
            int passOver;
            std::vector<bool> answers;
        };
        const Row rows[] = {
            {"designs", "design option", 0, {true, false}}, {"designs", "design group", 0, {true}},
            {"designs", "work type", 0, {true}},            {"designs", "catalogue group", 0, {true}},
            {"catalogue", "parts", 0, {true, false}},       {"catalogue", "profiles", 0, {true}},
            {"catalogue", "design editor", 1, {true}},
        };
        for (const Row &row : rows)
            if (qstrcmp(row.group, QV_WINDOWS) == 0)
                for (bool finish : row.answers)
                    QTest::addRow("%s, %s", row.window, finish ? "finished" : "left") << QString::fromLatin1(row.window)
                                                                                     << row.passOver << finish;
    }
    void partlyStoredWhenClosed()
    {
        if (!QTest::currentDataTag()) QSKIP("none of its windows is in this program");
        QFETCH(QString, window);
        QFETCH(int, passOver);
        QFETCH(bool, finish);
        test::ScriptedPrompt prompt;
        PartWay p = standPartWay(window, passOver, prompt);
        if (QTest::currentTestFailed()) return;
        const Desk &d = p.desk;
        prompt.answers.enqueue(finish);
        d.giveUp.at(QStringLiteral("close"))();
        QVERIFY2(toldOf(prompt, err::StoredPartWay), qPrintable(prompt.lastText()));
        QVERIFY(prompt.shownUnderLock().isEmpty());  // no desk of the group waits on the clerk's answer
        if (finish) {
            QVERIFY2(counts(d) == p.once, qPrintable(boxes(prompt)));
            for (const QString &company : group()) QCOMPARE(value(company, d.stored), value(co, d.stored));
        } else {
            QVERIFY2(toldOf(prompt, err::StandsPartWay), qPrintable(prompt.lastText()));
            QCOMPARE(counts(d), p.partWay);
        }
    }

    // A record left part way is told wherever the clerk meets it again, and never stored twice:
    // "added again", the window closed and the clerk told (No, 145), the same record typed again
    // in a new window is found and offered to finish under its key (Yes: each company holds it
    // once; No: 145 again, nothing added); "group changed", the window drops its rows for another
    // group and tells first (144, No: 145); "finish meets 138", the finishing save at the close
    // (Yes) meets the server paused again and its 138 is cancelled: the close tells where the
    // record stands then, as the first time.
    void partWayToldAgain_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("then");
        QTest::addColumn<int>("passOver");
        QTest::addColumn<bool>("finish");
        struct Row {
            const char *group, *window, *then;
            int passOver;
            bool finish;
        };
        const Row rows[] = {
            {"partway", "parts", "added again", 0, true},        {"partway", "parts", "added again", 0, false},
            {"partway", "profiles", "added again", 0, true},     {"partway", "profiles", "added again", 0, false},
            {"partway", "parts", "group changed", 0, false},     {"partway", "profiles", "group changed", 0, false},
            {"partwayfinish", "parts", "finish meets 138", 0, true},
            {"partwayfinish", "profiles", "finish meets 138", 0, true},
            {"partwayfinish", "design editor", "finish meets 138", 1, true},
            {"partwayentries", "design option", "finish meets 138", 0, true},
            {"partwayentries", "design group", "finish meets 138", 0, true},
            {"partwayentries", "work type", "finish meets 138", 0, true},
            {"partwayentries", "catalogue group", "finish meets 138", 0, true},
            {"partwayagain", "design option", "added again", 0, true},
            {"partwayagain", "design option", "added again", 0, false},
            {"partwayagain", "design group", "added again", 0, true},
            {"partwayagain", "work type", "added again", 0, true},
        };
        for (const Row &row : rows)
            if (qstrcmp(row.group, QV_WINDOWS) == 0)
                QTest::addRow("%s, %s%s", row.window, row.then, row.finish ? "" : ", left")
                    << QString::fromLatin1(row.window) << QString::fromLatin1(row.then) << row.passOver << row.finish;
    }
    void partWayToldAgain()
    {
        if (!QTest::currentDataTag()) QSKIP("none of its windows is in this program");
        QFETCH(QString, window);
        QFETCH(QString, then);
        QFETCH(int, passOver);
        QFETCH(bool, finish);
        test::RetryStepPrompt prompt;
        PartWay p = standPartWay(window, passOver, prompt);
        if (QTest::currentTestFailed()) return;
        const Desk &d = p.desk;
        if (then == QLatin1String("added again")) {
            prompt.answers.enqueue(false);
            d.giveUp.at(QStringLiteral("close"))();
            QVERIFY2(toldOf(prompt, err::StandsPartWay), qPrintable(prompt.lastText()));
            prompt.shown.clear();
            prompt.answers.enqueue(finish);
            // Typed again in a new window: found as the row is added, or as the entry is pressed.
            const Desk again = deskOf(window, QStringLiteral("close"));
            again.press();
            QVERIFY2(toldOf(prompt, err::StoredPartWay), qPrintable(boxes(prompt)));
            QVERIFY2(counts(d) == (finish ? p.once : p.partWay), qPrintable(boxes(prompt)));
            if (!finish) QVERIFY2(toldOf(prompt, err::StandsPartWay), qPrintable(boxes(prompt)));
        } else if (then == QLatin1String("group changed")) {
            prompt.answers.enqueue(false);
            chooseAnotherGroup(*d.window);
            if (QTest::currentTestFailed()) return;
            QVERIFY2(toldOf(prompt, err::StoredPartWay), qPrintable(boxes(prompt)));
            QVERIFY2(toldOf(prompt, err::StandsPartWay), qPrintable(boxes(prompt)));
            QCOMPARE(counts(d), p.partWay);
        } else {
            prompt.atQuestion = [this, passOver] { arm(Fault::PausedPastTheWait, passOver); };
            // The commit goes through as the box of 138 is up (a Retry/Cancel box, or a message
            // where the window offers no Retry).
            prompt.atRetry = prompt.atMessage = [this] {
                if (paused) resumeAfterThePause();
            };
            prompt.answers << true << false;  // finish now: Yes; its 138: Cancel; asked again: No
            d.giveUp.at(QStringLiteral("close"))();
            disarm();
            qsizetype at = prompt.shown.size() - 1;
            while (at >= 0 && !prompt.shown[at].text.contains(errorText(err::StoreOutcomeUnknown).message)) --at;
            QVERIFY2(at >= 0, qPrintable(boxes(prompt)));
            QVERIFY2(at + 1 < prompt.shown.size(), qPrintable(QStringLiteral("silent after the finish's 138: ") + boxes(prompt)));
            const QString next = prompt.shown[at + 1].text;
            QVERIFY2(next.startsWith(errorText(err::StoredPartWay).message.section(QStringLiteral("%1"), 0, 0))
                         || next == errorText(d.saved).message || next.startsWith(errorText(err::Saved).message),
                     qPrintable(boxes(prompt)));
            const QList<qint64> now = counts(d);
            for (qsizetype i = 0; i < now.size(); ++i) QVERIFY2(now[i] <= p.once[i], qPrintable(boxes(prompt)));
        }
    }

    // A window of the group's catalogue closed while the server is still paused under its press
    // (138, Cancel): the close cannot learn what the press stored, and says so with 138, never
    // "cannot connect"; answering again, the server holds the record once wherever it stands.
    void closedWhileStillPaused_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("passOver");
        struct Row {
            const char *group, *window;
            int passOver;
        };
        const Row rows[] = {{"pausedclose", "parts", 0},          {"pausedclose", "profiles", 0},
                            {"pausedclose", "design editor", 1},  {"pausedcloseentries", "design option", 0},
                            {"pausedcloseentries", "design group", 0}, {"pausedcloseentries", "work type", 0},
                            {"pausedcloseentries", "catalogue group", 0}};
        for (const Row &row : rows)
            if (qstrcmp(row.group, QV_WINDOWS) == 0) QTest::newRow(row.window) << QString::fromLatin1(row.window) << row.passOver;
    }
    void closedWhileStillPaused()
    {
        if (!QTest::currentDataTag()) QSKIP("none of its windows is in this program");
        QFETCH(QString, window);
        QFETCH(int, passOver);
        test::ScriptedPrompt prompt;
        PartWay p = standPartWay(window, passOver, prompt, false);
        if (QTest::currentTestFailed()) return;
        prompt.shown.clear();
        p.desk.giveUp.at(QStringLiteral("close"))();
        QVERIFY2(told(prompt, errorText(err::StoreOutcomeUnknown).message), qPrintable(boxes(prompt)));
        QVERIFY2(!told(prompt, errorText(err::ConnectionFailed).message), qPrintable(boxes(prompt)));
        resumeAfterThePause();
        disarm();
        const QList<qint64> now = counts(p.desk);
        for (qsizetype i = 0; i < now.size(); ++i) QVERIFY2(now[i] <= p.once[i], qPrintable(boxes(prompt)));
    }

    // Every window of these holding a press, left every way while the server is still silent after
    // message 138 and again once it answers (support/HeldPressWindows.h): the record is kept until
    // its press is learned, then the clerk is told it is saved; MariaDB holds it once.
    void leftWhileSilent_data()
    {
        test::HeldPressRows(QV_WINDOWS);
    }
    void leftWhileSilent()
    {
        if (!QTest::currentDataTag()) QSKIP("none of its windows is in this program");
        QFETCH(QString, window);
        QFETCH(QString, way);
        test::ScriptedPrompt prompt;
        test::PdfViewer viewer(folder->path());
        Desk d = deskOf(window, way);
        if (QTest::currentTestFailed()) return;
        d.giveUp[QStringLiteral("Esc")] = [w = d.window] { QTest::keyClick(w, Qt::Key_Escape); };
        const QString in = d.in.isEmpty() ? co : d.in;
        const qint64 before = value(in, d.count).toLongLong();
        LostCommits::leftWhileSilent(prompt, d.window, way, d.press, d.giveUp.at(way), d.saved);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(value(in, d.count).toLongLong(), before + 1);
        // A window still open on the record pressed, pressed again, stores nothing twice (after
        // "new" it shows a new record, whose save is another record's).
        if (d.window->isVisible() && way != QLatin1String("new")) d.press();
        QCOMPARE(value(in, d.count).toLongLong(), before + 1);
    }

    // A name typed in a list's cell (stored as its cell is left, by the clerk's Enter) meets 138:
    // the editor stays on its cell with the name. The window then left, the rename is learned as
    // this desk's own, told saved, never met as another desk's save (140); MariaDB holds it once.
    void nameLeftInItsEditorAfter138_data()
    {
        QTest::addColumn<QString>("way");
        if (qstrcmp(QV_WINDOWS, "doorscolours") != 0) return;
        for (const char *way : {"close", "Esc"}) QTest::newRow(way) << QString::fromLatin1(way);
    }
    void nameLeftInItsEditorAfter138()
    {
        if (!QTest::currentDataTag()) QSKIP("none of its windows is in this program");
        QFETCH(QString, way);
        test::ScriptedPrompt prompt;
        counterDesk();
        auto w = std::make_shared<catalogue::frmAluColor>();
        w->show();
        auto *view = child<GridView>(*w, QStringLiteral("mfgAluColor"));
        const QString id = value(co, QStringLiteral("select ac_id from alucolor order by ac_no limit 1"));
        // (Typed in ASCII: the test library types no Thai keys.)
        const QString name = QStringLiteral("Copper %1").arg(++marks);
        arm(Fault::PausedPastTheWait);
        test::TypeIntoCell(view, 1, 1, name);
        QVERIFY2(told(prompt, errorText(err::StoreOutcomeUnknown).message), qPrintable(boxes(prompt)));
        resumeAfterThePause();
        disarm();
        prompt.shown.clear();
        if (way == QLatin1String("close"))
            w->close();
        else
            QTest::keyClick(w.get(), Qt::Key_Escape);
        QVERIFY2(told(prompt, errorText(err::Saved).message), qPrintable(boxes(prompt)));
        QVERIFY2(!told(prompt, errorText(err::RecordChangedElsewhere).message), qPrintable(boxes(prompt)));
        QVERIFY(!w->isVisible());
        QCOMPARE(value(co, QStringLiteral("select ac_desc from alucolor where ac_id='%1'").arg(id)), name);
    }

private:
    QString third;  // the group's third company, made by the first test that needs it
    QString entryMark;  // after the description of a part or profile typed, and a catalogue group's name
    int marks = 0;
};

QTEST_MAIN(TestLostCommitsWindowState)
#include "lostcommits_windowstate.moc"
