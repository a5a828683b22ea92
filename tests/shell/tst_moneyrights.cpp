// What shows or changes costs, labour, profit, margins or pricing defaults is a right of its own: a
// login made by scripts/db newlogin, and the demo's plain clerk, are refused every such command of
// the job window (message 111, nothing opened, nothing stored) until an administrator grants it,
// and are refused nothing else; the administrator is refused nothing. A new login is refused too
// every window that changes what every paper prints, until an administrator grants it. The rights
// table names each such command once; a month another login closed is closed again only by an
// administrator.
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>
#include "support/ItemRows.h"
#include "accounts/CashBook.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Memory.h"
#include "base/Rights.h"
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "accounts/forms/frmCashBook.h"
#include "designs/forms/frmJobProfile.h"
#include "engine/Pricing.h"
#include "support/DemoItems.h"
#include "support/JobWindowTest.h"
#include "job/JobRights.h"
#include "shell/forms/JobCommands.h"
#include "shell/forms/frmMain.h"
#include "support/ScriptedPrompt.h"
#include "support/ScriptsDb.h"
#include "support/TestDb.h"

using namespace qv;
using namespace qv::job;

namespace {

// The controls a money right governs, as the rights table declares them.
QSet<QString> moneyControls()
{
    QSet<QString> out;
    for (const RightCode &r : JobRightsTable())
        if (r.money)
            for (const QString &c : r.denyTags)
                out.insert(c);
    return out;
}

// The prints of the job window, as the command table declares them: the commands whose window
// is a report, and the calculation detail, which prints from its own window.
bool isPrint(const JobCommand &c)
{
    return QByteArray(c.window).startsWith("rpt") || QByteArray(c.window) == "frmCalcDetail";
}

// The prints that show neither cost, labour, profit nor margins: the quotation (the customer's
// prices) and the production sheets (sizes and counts). Every other print is a money right's.
const QSet<QString> kPrintsWithoutMoney{QStringLiteral("cmdPricePrint"), QStringLiteral("cmdPrintDetail"),
                                        QStringLiteral("cmdGlsTemper")};

// The windows that change what every paper prints: the company profile (VAT rate, taxpayer number,
// bank account), the logins and their rights, the rounding step of prices, the document-number
// formats, the unit of length of every login, the glass sheets' templates, the parts' VAT systems
// (the bulk part editor, whose right the bulk profile editor shares).
const QSet<QString> kPaperWindows{QStringLiteral("frmShop"),     QStringLiteral("frmListUser"),  QStringLiteral("frmCurrency"),
                                  QStringLiteral("frmDigit"),    QStringLiteral("frmMetre"),     QStringLiteral("frmReportLink"),
                                  QStringLiteral("frmPartsUnit"), QStringLiteral("frmAluLong")};

// The words of a caption that names a cost, labour, a profit or a pricing default.
const QStringList kMoneyWords{QStringLiteral("ทุน"), QStringLiteral("กำไร"), QStringLiteral("ค่าแรง"),
                              QStringLiteral("ค่าดำเนินการ")};
// The cash book's profit or loss is the takings less the spending of the month, no cost or margin
// of a job or a material: its right (41) is not a money right.
const QSet<QString> kWindowsWithoutMoney{QStringLiteral("frmCashBook")};

// Shown in its window once the window shows: neither it nor a container of it is hidden (a page
// of a tab or a stack shows when it is chosen).
bool shownIn(const QWidget *w, const QWidget *top)
{
    for (; w && w != top; w = w->parentWidget())
        if (w->isHidden() && !qobject_cast<const QStackedWidget *>(w->parentWidget())) return false;
    return w == top;
}

// The captions of a window that show a cost, labour, a profit or a pricing default: its title,
// labels, buttons, frames, tabs and the headers of the grid columns that have a width.
QStringList moneyCaptions(QWidget *top)
{
    QStringList out;
    const auto add = [&](const QObject *o, const QString &text) {
        for (const QString &word : kMoneyWords)
            if (text.contains(word)) {
                out << o->objectName() + QStringLiteral(": ") + text;
                return;
            }
    };
    if (kWindowsWithoutMoney.contains(top->objectName())) return out;
    add(top, top->windowTitle());
    for (QWidget *w : top->findChildren<QWidget *>()) {
        if (!shownIn(w, top)) continue;
        if (auto *l = qobject_cast<QLabel *>(w)) add(l, l->text());
        else if (auto *b = qobject_cast<QAbstractButton *>(w)) add(b, b->text());
        else if (auto *g = qobject_cast<QGroupBox *>(w)) add(g, g->title());
        else if (auto *t = qobject_cast<QTabWidget *>(w)) {
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i)) add(t, t->tabText(i));
        } else if (auto *v = qobject_cast<QTableView *>(w); v && v->model()) {
            for (int c = 0; c < v->model()->columnCount(); ++c)
                if (!v->isColumnHidden(c) && v->columnWidth(c) > 0)
                    add(v, v->model()->headerData(c, Qt::Horizontal).toString());
        }
    }
    return out;
}

// What a material's price window stores, and what the labour-and-profit window stores.
QString moneyTables(const QString &db)
{
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("checksum table alucost, partprice, alucolor, glsprice, maker"));
    QStringList out;
    for (const QVariantList &row : rs.rows()) out << row.value(0).toString() + QLatin1Char('=') + row.value(1).toString();
    return out.join(QLatin1Char(' '));
}

}  // namespace

class TestMoneyRights : public test::JobWindowTest {
    Q_OBJECT
    QMap<QString, QString> denyLists_;  // login kind -> d2_alth

    QString makerRows() const
    {
        return Db::scalar(db->company(), QStringLiteral("select concat(count(*),':',coalesce(sum(crc32(concat_ws('|',mk_id,mk_cod,"
                                                         "mk_jobcode,mk_name,mk_3,mk_4,mk_5,mk_6,mk_7))),0)) from maker"))
            .toString();
    }

    void signIn(const QString &login)
    {
        test::LoginAsAdmin(db->company());
        LoginValues &v = App::instance().login;
        v.UserCode = login == QLatin1String("administrator") ? QStringLiteral("admin") : QStringLiteral("newclerk");
        v.UserAdminFlag = login == QLatin1String("administrator") ? QStringLiteral("Y") : QStringLiteral("N");
        v.RightsDenyList = denyLists_[login];
        v.AccountDisplayName = login;
    }

private slots:
    void initTestCase()
    {
        startJobWindowTests(Folder::Unchanged);
        const QString account = db->account();
        Db::executeAccount(QStringLiteral("update db2go set d2_db=?"), {db->company()});
        denyLists_[QStringLiteral("administrator")] = QString();
        denyLists_[QStringLiteral("plain clerk")] = LoadDenyList(QStringLiteral("somchai"));
        const test::ScriptRun made = test::scriptsDb({QStringLiteral("newlogin"), test::serverDir(), QStringLiteral("newclerk"),
                                                      db->company()},
                                                     "pw-new\n", {QStringLiteral("QV_ACCOUNT_DB=") + account});
        QVERIFY2(made.exitCode == 0, qPrintable(made.err));
        denyLists_[QStringLiteral("new login")] = LoadDenyList(QStringLiteral("newclerk"));
    }
    void cleanupTestCase() { endJobWindowTests(); }

    // The rights table names each money command once among its money rights (a material's price
    // window of a kind of work is its kind's right too), and a new login's list holds every money code.
    void eachMoneyCommandHasOneRight()
    {
        const QSet<QString> money = moneyControls();
        QVERIFY(money.contains(QStringLiteral("mnuSetMaker")));
        QVERIFY(money.contains(QStringLiteral("mnuExportBOQ")));
        for (const QString &control : money) {
            int codes = 0;
            for (const RightCode &r : JobRightsTable())
                codes += r.money && r.denyTags.contains(control) ? 1 : 0;
            QVERIFY2(codes == 1, qPrintable(control));
        }
        for (const QString &kind : {QStringLiteral("plain clerk"), QStringLiteral("new login")}) {
            const QSet<int> denied = DecodeDenyList(denyLists_[kind]);
            for (int code : DecodeDenyList(MoneyDenyList()))
                QVERIFY2(denied.contains(code), qPrintable(kind + QStringLiteral(" ") + QString::number(code)));
        }
    }

    // The command table names each command's right once: the control whose tag a command (or a
    // print) tests is named by exactly one code of the rights table. The exceptions are the Parts'
    // own: the counter sale is denied by code 3 and by code 40 (which keeps it visible), and no
    // code sets the tags of the pay terms and the suppliers. The ceiling and composite price
    // windows belong to their kinds of work (codes 34 and 35), the colours to code 36 and the
    // weights to code 33, and, as they show or change material costs, to the material prices' (7).
    void eachCommandNamesItsRightOnce()
    {
        QMap<QString, int> exceptions{{QStringLiteral("mnuFileSale"), 2}, {QStringLiteral("mnuDataPayTerm"), 0},
                                      {QStringLiteral("mnuDataSupplier"), 0}};
        const QMap<QString, QString> alsoMaterialPrices{
            {QStringLiteral("mnuSupplyLineWall"), QStringLiteral("34")}, {QStringLiteral("mnuSupplyLineGypsum"), QStringLiteral("34")},
            {QStringLiteral("mnuSupplyComposite"), QStringLiteral("35")}, {QStringLiteral("mnuSupplyPartComposite"), QStringLiteral("35")},
            {QStringLiteral("mnuSettingAluColor"), QStringLiteral("36")}, {QStringLiteral("mnuSettingAluWeight"), QStringLiteral("33")}};
        for (auto it = alsoMaterialPrices.cbegin(); it != alsoMaterialPrices.cend(); ++it) exceptions.insert(it.key(), 2);
        for (const JobCommand *c = JobCommandsBegin(); c != JobCommandsEnd(); ++c) {
            if (!c->right && !isPrint(*c)) continue;
            const QString tested = TestedTagOf(QString::fromLatin1(c->item));
            int codes = 0;
            for (const RightCode &r : JobRightsTable())
                codes += r.denyTags.contains(tested) ? 1 : 0;
            QVERIFY2(codes == exceptions.value(tested, 1), qPrintable(QStringLiteral("%1: %2 codes").arg(tested).arg(codes)));
        }
        const auto codesOf = [](const QString &control) {
            QStringList codes;
            for (const RightCode &r : JobRightsTable())
                if (r.denyTags.contains(control)) codes << r.code;
            return codes;
        };
        for (auto it = alsoMaterialPrices.cbegin(); it != alsoMaterialPrices.cend(); ++it)
            QCOMPARE(codesOf(it.key()), QStringList({QStringLiteral("7"), it.value()}));
    }

    // Every print of the job window on a job whose material lists are calculated: the
    // administrator is refused none; the plain clerk and a new login are refused (message 111,
    // nothing opened) every print that shows cost, labour, profit or margins, and only those.
    void everyPrintShownOrRefused_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("command");
        for (const char *login : {"administrator", "plain clerk", "new login"})
            for (const JobCommand *c = JobCommandsBegin(); c != JobCommandsEnd(); ++c)
                if (isPrint(*c))
                    QTest::addRow("%s, %s", login, c->item) << QString::fromLatin1(login) << QString::fromLatin1(c->item);
    }
    void everyPrintShownOrRefused()
    {
        QFETCH(QString, login);
        QFETCH(QString, command);
        signIn(login);
        test::ScriptedPrompt prompt;
        QStringList opened;
        const ModalRunner previous = SetModalRunner([&](QDialog *d) {
            opened << d->objectName();
            return int(QDialog::Rejected);
        });
        {
            frmMain w;
            auto &g = w.workspace().mfgPrice;
            test::AddItemRow(g, QString(), QStringLiteral("หน้าต่างบานเลื่อน"), QStringLiteral("160"), QStringLiteral("110"),
                                QStringLiteral("2"), test::demoDesignCode(QStringLiteral("sl2s0101")));
            w.supplyRun();
            // The aluminium order asks for its supplier first.
            w.findChild<QTabWidget *>(QStringLiteral("stabMain"))->setCurrentIndex(1);
            auto *suppliers = w.findChild<QComboBox *>(QStringLiteral("cboPartner_0"));
            if (suppliers && suppliers->count() > 0) {
                suppliers->setCurrentIndex(0);
                emit suppliers->activated(0);
            }
            w.workspace().PopupRow = 1;
            prompt.shown.clear();
            opened.clear();
            RunJobCommand(w, command);
        }
        SetModalRunner(previous);
        const bool expectRefused = login != QLatin1String("administrator") && !kPrintsWithoutMoney.contains(command);
        const QString refusal = errorText(err::NoRights).message;
        bool refused = false;
        for (const auto &m : prompt.shown)
            refused = refused || m.text == refusal;
        QVERIFY2(refused == expectRefused, qPrintable(prompt.lastText() + QLatin1Char(' ') + opened.join(QLatin1Char(','))));
        if (expectRefused) QVERIFY2(opened.isEmpty(), qPrintable(opened.join(QLatin1Char(','))));
        // A print the table governs by a money right is what a new login is denied.
        if (!kPrintsWithoutMoney.contains(command))
            QVERIFY(moneyControls().contains(command) || moneyControls().contains(TestedTagOf(command)));
    }

    // Every command of the job window that tests a right, run by each login: refused (message 111,
    // nothing opened, nothing stored) when it shows or changes money to a login denied it, or when
    // it changes what every paper prints to a new login; every window that does is a command's.
    void everyCommandShownOrRefused_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("command");
        QSet<QString> windows;
        for (const JobCommand *c = JobCommandsBegin(); c != JobCommandsEnd(); ++c) windows.insert(QString::fromLatin1(c->window));
        QVERIFY(windows.contains(kPaperWindows));
        for (const char *login : {"administrator", "plain clerk", "new login"})
            for (const JobCommand *c = JobCommandsBegin(); c != JobCommandsEnd(); ++c)
                if (c->right && QByteArray(c->item) != "mnuFileExit")
                    QTest::addRow("%s, %s", login, c->item) << QString::fromLatin1(login) << QString::fromLatin1(c->item);
    }
    void everyCommandShownOrRefused()
    {
        QFETCH(QString, login);
        QFETCH(QString, command);
        signIn(login);
        test::ScriptedPrompt prompt;
        QStringList opened;
        int pricingBoxes = -1;  // the design editor's pricing defaults: 1 enabled, 0 not
        QStringList money;      // the money captions of the windows opened
        const ModalRunner previous = SetModalRunner([&](QDialog *d) {
            opened << (d->objectName().isEmpty() ? QString::fromLatin1(d->metaObject()->className()) : d->objectName());
            money << moneyCaptions(d);
            if (auto *box = d->findChild<QLineEdit *>(QStringLiteral("txtProfit")); box && d->objectName() == QLatin1String("frmJobProfile"))
                pricingBoxes = box->isEnabled() ? 1 : 0;
            return int(QDialog::Rejected);
        });
        const QString before = makerRows();
        const QString stored = moneyTables(db->company());
        {
            frmMain w;
            // A window that runs its own event loop rather than the modal runner: closed as it shows.
            QTimer closer;
            QObject::connect(&closer, &QTimer::timeout, [&] {
                if (QWidget *m = QApplication::activeModalWidget()) {
                    opened << m->objectName();
                    money << moneyCaptions(m);
                    if (auto *d = qobject_cast<QDialog *>(m))
                        d->reject();
                    else
                        m->close();
                }
            });
            closer.start(20);
            RunJobCommand(w, command);
        }
        SetModalRunner(previous);
        const bool paper = kPaperWindows.contains(QString::fromLatin1(FindJobCommand(command)->window));
        const bool expectRefused = login != QLatin1String("administrator")
                                   && (moneyControls().contains(command) || moneyControls().contains(TestedTagOf(command))
                                       || (paper && login == QLatin1String("new login")));
        const QString refusal = errorText(err::NoRights).message;
        bool refused = false;
        for (const auto &m : prompt.shown)
            refused = refused || m.text == refusal;
        QVERIFY2(refused == expectRefused, qPrintable(opened.join(QLatin1Char(','))));
        if (expectRefused)
            QVERIFY2(opened.isEmpty(), qPrintable(opened.join(QLatin1Char(','))));
        if (command == QLatin1String("mnuSetMaker") && !expectRefused)
            QVERIFY2(opened.contains(QStringLiteral("frmMaker")), qPrintable(opened.join(QLatin1Char(','))));
        if (pricingBoxes >= 0)
            QCOMPARE(pricingBoxes, login == QLatin1String("administrator") ? 1 : 0);
        // A window a login denied the money rights opens shows no cost, labour, profit or pricing default.
        if (login != QLatin1String("administrator"))
            QVERIFY2(money.isEmpty(), qPrintable(money.join(QStringLiteral(", "))));
        QCOMPARE(makerRows(), before);
        QCOMPARE(moneyTables(db->company()), stored);
    }

    // The job window itself: a login denied the cost column is not shown the cost adjustment
    // either, nor any other cost, labour or profit caption; the administrator sees them.
    void jobWindowShowsNoMoneyToADeniedLogin_data()
    {
        QTest::addColumn<QString>("login");
        for (const char *login : {"administrator", "plain clerk", "new login"})
            QTest::newRow(login) << QString::fromLatin1(login);
    }
    void jobWindowShowsNoMoneyToADeniedLogin()
    {
        QFETCH(QString, login);
        signIn(login);
        test::ScriptedPrompt prompt;
        frmMain w;
        auto *upCost = w.findChild<QLineEdit *>(QStringLiteral("txtUpCost"));
        const bool admin = login == QLatin1String("administrator");
        QCOMPARE(shownIn(upCost, &w), admin);
        QCOMPARE(upCost->isEnabled(), admin);
        const QStringList money = moneyCaptions(&w);
        if (admin)
            QVERIFY(!money.isEmpty());
        else
            QVERIFY2(money.isEmpty(), qPrintable(money.join(QStringLiteral(", "))));
    }

    // The commands that test no right, run on a job with one item by a login denied the money
    // rights: what they open shows no cost, labour, profit or pricing default.
    void commandsWithoutARightShowNoMoney_data()
    {
        QTest::addColumn<QString>("command");
        for (const JobCommand *c = JobCommandsBegin(); c != JobCommandsEnd(); ++c)
            if (!c->right && !isPrint(*c) && QByteArray(c->item) != "mnuFileExit")
                QTest::newRow(c->item) << QString::fromLatin1(c->item);
    }
    void commandsWithoutARightShowNoMoney()
    {
        QFETCH(QString, command);
        // Nor does a command without a right open a window that changes every paper.
        QVERIFY(!kPaperWindows.contains(QString::fromLatin1(FindJobCommand(command)->window)));
        signIn(QStringLiteral("new login"));
        test::ScriptedPrompt prompt;
        QStringList opened, money;
        const ModalRunner previous = SetModalRunner([&](QDialog *d) {
            opened << d->objectName();
            money << moneyCaptions(d);
            return int(QDialog::Rejected);
        });
        const QString stored = moneyTables(db->company());
        {
            frmMain w;
            test::AddItemRow(w.workspace().mfgPrice, QString(), QStringLiteral("หน้าต่างบานเลื่อน"), QStringLiteral("160"),
                                QStringLiteral("110"), QStringLiteral("2"), test::demoDesignCode(QStringLiteral("sl2s0101")));
            w.workspace().PopupRow = 1;
            QTimer closer;
            QObject::connect(&closer, &QTimer::timeout, [&] {
                if (QWidget *m = QApplication::activeModalWidget()) {
                    opened << m->objectName();
                    money << moneyCaptions(m);
                    if (auto *d = qobject_cast<QDialog *>(m))
                        d->reject();
                    else
                        m->close();
                }
            });
            closer.start(20);
            RunJobCommand(w, command);
        }
        SetModalRunner(previous);
        QVERIFY2(money.isEmpty(), qPrintable(opened.join(QLatin1Char(',')) + QStringLiteral(": ") + money.join(QStringLiteral(", "))));
        QCOMPARE(moneyTables(db->company()), stored);
    }

    // The design editor's pricing defaults are the labour-and-profit right's: shown, and changed
    // only by a login granted it; a new design of a login denied it takes the defaults.
    void designEditorPricingDefaults_data()
    {
        QTest::addColumn<QString>("login");
        for (const char *login : {"administrator", "plain clerk", "new login"})
            QTest::newRow(login) << QString::fromLatin1(login);
    }
    void designEditorPricingDefaults()
    {
        QFETCH(QString, login);
        LoginValues &v = App::instance().login;
        v.DataDbName = db->company();
        v.RightsDenyList = denyLists_[login];
        test::ScriptedPrompt prompt;
        frmJobProfile w;
        QVERIFY(w.load({QStringLiteral("A"), QStringLiteral("fixf01"), QString()}));
        for (const char *box : {"txtProcess", "txtInstall", "txtOther", "txtFee", "txtProfit"}) {
            auto *edit = w.findChild<QLineEdit *>(QString::fromLatin1(box));
            QCOMPARE(edit->isEnabled(), login == QLatin1String("administrator"));
            QCOMPARE(shownIn(edit, &w), login == QLatin1String("administrator"));
        }
        const QStringList money = moneyCaptions(&w);
        QVERIFY2(money.isEmpty() != (login == QLatin1String("administrator")), qPrintable(money.join(QStringLiteral(", "))));
    }

    // A month another login closed: the clerk is refused and nothing changes; its own closing it
    // replaces; an administrator replaces anyone's.
    void monthClosedByAnotherLogin()
    {
        const QString co = db->company();
        const QString month = QStringLiteral("2026-03");
        accounts::CloseMonth(co, 1, month, QStringLiteral("ผู้ดูแลระบบ"), {}, true);
        const QString stored = Db::scalar(co, QStringLiteral("select group_concat(concat_ws('|',cb_no,cb_date,cb_balance,cb_user)) "
                                                             "from cashbalance")).toString();
        int refused = 0;
        try {
            accounts::CloseMonth(co, 1, month, QStringLiteral("newclerk"), {}, false);
        } catch (const QvError &e) {
            refused = e.number();
        }
        QCOMPARE(refused, int(err::NoRights));
        QCOMPARE(Db::scalar(co, QStringLiteral("select group_concat(concat_ws('|',cb_no,cb_date,cb_balance,cb_user)) from cashbalance"))
                     .toString(),
                 stored);
        QVERIFY(!accounts::MayCloseMonth(co, 1, month, QStringLiteral("newclerk"), false));
        QVERIFY(accounts::MayCloseMonth(co, 1, QStringLiteral("2026-04"), QStringLiteral("newclerk"), false));
        accounts::CloseMonth(co, 1, QStringLiteral("2026-04"), QStringLiteral("newclerk"), {}, false);
        accounts::CloseMonth(co, 1, QStringLiteral("2026-04"), QStringLiteral("newclerk"), {}, false);
        accounts::CloseMonth(co, 1, QStringLiteral("2026-04"), QStringLiteral("ผู้ดูแลระบบ"), {}, true);

        // In the window: the administrator closes the month the window shows; the clerk's close of
        // it is refused before any question, and the closing stays.
        LoginValues &v = App::instance().login;
        v.DataDbName = co;
        v.UserAdminFlag = QStringLiteral("Y");
        v.AccountDisplayName = QStringLiteral("ผู้ดูแลระบบ");
        test::ScriptedPrompt prompt;
        {
            frmCashBook admin;
            QVERIFY(admin.load());
            admin.show();
            QTest::mouseClick(admin.findChild<QPushButton *>(QStringLiteral("cmdSaveBalance")), Qt::LeftButton);
            QCOMPARE(prompt.lastText(), errorText(err::Saved).message);
        }
        const QString closings = Db::scalar(co, QStringLiteral("select group_concat(concat_ws('|',cb_no,cb_date,cb_balance,cb_user) "
                                                               "order by cb_no) from cashbalance")).toString();
        v.UserAdminFlag = QStringLiteral("N");
        v.AccountDisplayName = QStringLiteral("newclerk");
        prompt.answers.enqueue(true);
        frmCashBook w;
        QVERIFY(w.load());
        w.show();
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdSaveBalance")), Qt::LeftButton);
        QCOMPARE(prompt.lastText(), errorText(err::NoRights).message);
        QCOMPARE(Db::scalar(co, QStringLiteral("select group_concat(concat_ws('|',cb_no,cb_date,cb_balance,cb_user) order by cb_no) "
                                               "from cashbalance")).toString(),
                 closings);
    }
};

QTEST_MAIN(TestMoneyRights)
#include "tst_moneyrights.moc"
