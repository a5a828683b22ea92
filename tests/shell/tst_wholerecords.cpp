// Records a window shows whole and saves whole, at two desks: desk B opens the record, desk A
// opens it after, changes one field and saves; desk B then changes another field and saves. B is
// refused with message 140 naming A's login, and what A saved is what the database holds: a phone
// number changed at B never puts back the amount, the VAT rate, the rights, a colour's name, the
// overtime rate, the rounding step, the off-cut allowance, a catalogue group's name or a design group's
// picture that B read before A's save. Driven through the windows by their controls' object names,
// read back from MariaDB.
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

#include "base/Database.h"
#include "base/Errors.h"
#include "base/Password.h"
#include "base/RecordVersion.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "base/forms/frmCurrency.h"
#include "catalogue/forms/frmMetre.h"
#include "base/forms/frmShop.h"
#include "base/forms/frmUser.h"
#include "catalogue/forms/frmAluColor.h"
#include "catalogue/forms/frmAluPlus.h"
#include "catalogue/forms/frmEditGroup.h"
#include "designs/forms/CatalogueDialogs.h"
#include "parties/Credit.h"
#include "parties/forms/frmAddCredit.h"
#include "people/forms/frmOtSetting.h"
#include "people/forms/frmTermsalary.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "support/PictureChoice.h"

using namespace qv;
using qv::test::child;
using qv::test::ScriptedPrompt;
using qv::test::TestDb;

namespace {

// One desk's window on the record: opened (read) at once; `edit` types its field, `save` presses
// its save button.
struct Desk {
    std::shared_ptr<QWidget> window;
    std::function<void()> edit, save;
};

void typeInto(QLineEdit *box, const QString &text)
{
    box->selectAll();
    QTest::keyClicks(box, text);
}

// A cell of a grid typed through its editor, then left.
void typeIntoCell(GridView *view, int row, int col, const QString &text)
{
    view->setCurrentCell(row, col);
    if (!view->activeEditor()) view->beginEdit();
    auto *editor = qobject_cast<QLineEdit *>(view->activeEditor());
    if (!editor) qFatal("no editor at the cell");
    editor->setText(text);
    view->commitEditor();
}

}  // namespace

class TestWholeRecords : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    QString co, acc;
    int credit = 0;  // the debtor entry both desks open
    QTemporaryDir pictures;  // the picture files the desks choose

    static void logIn(const QString &login)
    {
        LoginValues &l = App::instance().login;
        l.LoginName = login;
        l.UserCode = login;
    }
    QString value(const QString &dbName, const QString &sql) const { return Db::scalar(dbName, sql).toString(); }

    // The window of `kind` at one desk, logged in as `login`; `field` is what its edit changes.
    Desk deskOf(const QString &kind, const QString &login, const QString &field)
    {
        logIn(login);
        Desk d;
        if (kind == QLatin1String("debtor")) {
            auto w = std::make_shared<frmAddCredit>();
            if (!w->load(credit)) qFatal("the debtor entry did not open");
            d.window = w;
            const QString box = field == QLatin1String("amount") ? QStringLiteral("txtAddCredit_5") : QStringLiteral("txtAddCredit_3");
            const QString text = field == QLatin1String("amount") ? QStringLiteral("20,000.00") : QStringLiteral("089-222-3333");
            d.edit = [w, box, text] { typeInto(child<QLineEdit>(*w, box), text); };
            d.save = [w] { QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("cmdSave")), Qt::LeftButton); };
        } else if (kind == QLatin1String("company profile")) {
            auto w = std::make_shared<frmShop>();
            if (!w->load()) qFatal("the company profile did not open");
            d.window = w;
            const QString box = field == QLatin1String("vat") ? QStringLiteral("txtShop_5") : QStringLiteral("txtShop_3");
            const QString text = field == QLatin1String("vat") ? QStringLiteral("10") : QStringLiteral("02-111-2222");
            d.edit = [w, box, text] { typeInto(child<QLineEdit>(*w, box), text); };
            d.save = [w] { QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("OKButton")), Qt::LeftButton); };
        } else if (kind == QLatin1String("rights")) {
            auto w = std::make_shared<frmUser>(QStringLiteral("clerk"));
            if (!w->load()) qFatal("the rights did not open");
            w->setMode(QStringLiteral("P"));
            w->txtUser(0)->setText(QStringLiteral("คุณ clerk"));
            w->txtUser(1)->setText(QStringLiteral("clerk"));
            w->show();
            d.window = w;
            // A denies right 3, B right 14, each through the grid's own editor.
            const int right = field == QLatin1String("right 3") ? 3 : 14;
            d.edit = [w, right] {
                auto *view = child<GridView>(*w, QStringLiteral("mfgPermission"));
                view->setCurrentCell(right, 3);
                child<QComboBox>(*w, QStringLiteral("cboPermis"))->setCurrentIndex(1);
                view->commitEditor();
            };
            d.save = [w] { QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("cmdSave")), Qt::LeftButton); };
        } else if (kind == QLatin1String("colour")) {
            auto w = std::make_shared<catalogue::frmAluColor>();
            w->show();
            d.window = w;
            // A renames the first colour (stored as its cell is left), B types its selling price
            // for solid profiles and presses the button that stores the prices.
            if (field == QLatin1String("name")) {
                d.edit = [w] { typeIntoCell(child<GridView>(*w, QStringLiteral("mfgAluColor")), 1, 1, QStringLiteral("สีเงินใหม่")); };
                d.save = [] {};
            } else {
                d.edit = [w] { typeIntoCell(child<GridView>(*w, QStringLiteral("mfgAluColor")), 1, 4, QStringLiteral("155")); };
                d.save = [w] { QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("cmdAdd")), Qt::LeftButton); };
            }
        } else if (kind == QLatin1String("catalogue group")) {
            auto w = std::make_shared<catalogue::frmEditGroup>();
            if (!w->loaded()) qFatal("the group names did not open");
            w->show();
            d.window = w;
            // A renames the sliding windows' group, B makes the same group a System group.
            d.edit = [w, field] {
                auto *view = child<GridView>(*w, QStringLiteral("mfgEditGroup"));
                int row = 1;
                while (row < w->grid().rows() && w->grid().text(row, 0) != QLatin1String("3")) ++row;
                if (field == QLatin1String("name")) {
                    typeIntoCell(view, row, 1, QStringLiteral("บานเลื่อนสลับ"));
                } else {
                    view->setCurrentCell(row, 2);
                    child<QComboBox>(*w, QStringLiteral("cboSystem"))->setCurrentIndex(1);
                    view->commitEditor();
                }
            };
            d.save = [w] { QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("OKButton")), Qt::LeftButton); };
        } else if (kind == QLatin1String("catalogue picture")) {
            auto w = std::make_shared<frmChgImage>();
            w->load(QStringLiteral("L"), QStringLiteral("opn"));
            w->show();
            d.window = w;
            // Each desk chooses a picture file of its own and presses OK.
            const QString file = test::PictureFile(pictures.path(), field, field == QLatin1String("first") ? Qt::darkGreen : Qt::darkRed);
            d.edit = [w, file] { test::ChoosePicture(*w, dynamic_cast<ScriptedPrompt &>(Prompt::current()), file); };
            d.save = [w] { QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("OKButton")), Qt::LeftButton); };
        } else if (kind == QLatin1String("rounding step")) {
            auto w = std::make_shared<frmCurrency>();
            if (!w->load()) qFatal("the rounding step did not open");
            w->show();
            d.window = w;
            const QString option = field == QLatin1String("hundreds") ? QStringLiteral("optCurrency_2") : QStringLiteral("optCurrency_1");
            d.edit = [w, option] { QTest::mouseClick(child<QRadioButton>(*w, option), Qt::LeftButton); };
            d.save = [w] { QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("OKButton")), Qt::LeftButton); };
        } else if (kind == QLatin1String("off-cut allowance")) {
            auto w = std::make_shared<catalogue::frmAluPlus>();
            if (!w->loaded()) qFatal("the off-cut allowance did not open");
            d.window = w;
            d.edit = [w, field] { typeInto(child<QLineEdit>(*w, QStringLiteral("txtAluPlus")), field); };
            d.save = [w] { QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("OKButton")), Qt::LeftButton); };
        } else if (kind == QLatin1String("length unit")) {
            auto w = std::make_shared<catalogue::frmMetre>();
            w->show();
            d.window = w;
            const int index = field == QLatin1String("mm") ? 1 : 0;
            d.edit = [w, index] { child<QComboBox>(*w, QStringLiteral("cboMetre"))->setCurrentIndex(index); };
            d.save = [w] { QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("OKButton")), Qt::LeftButton); };
        } else if (field == QLatin1String("overtime rate")) {
            auto w = std::make_shared<frmOtSetting>();
            if (!w->load()) qFatal("the overtime rate did not open");
            d.window = w;
            d.edit = [w] { typeInto(child<QLineEdit>(*w, QStringLiteral("txtOt")), QStringLiteral("80")); };
            d.save = [w] { QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("cmdSave")), Qt::LeftButton); };
        } else {
            auto w = std::make_shared<frmTermsalary>();
            if (!w->load()) qFatal("the pay day did not open");
            d.window = w;
            d.edit = [w] { child<QComboBox>(*w, QStringLiteral("cboTerm"))->setCurrentText(QStringLiteral("20")); };
            d.save = [w] { QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("OKButton")), Qt::LeftButton); };
        }
        return d;
    }

private slots:
    void initTestCase()
    {
        TestDb::requireServer();
        db = std::make_unique<TestDb>(true);
        co = db->company();
        acc = db->account();
        LoginValues &l = App::instance().login;
        l.DataDbName = co;
        l.UserAdminFlag = QStringLiteral("Y");
        l.OemGroup = QStringLiteral("Verelund");
    }
    void init()
    {
        Db::executeAccount(QStringLiteral("delete from db2go"));
        for (const QString &login : {QStringLiteral("deskA"), QStringLiteral("deskB"), QStringLiteral("clerk")})
            Db::executeAccount(QStringLiteral("insert into db2go (d2_musra,d2_passw,d2_name,d2_admin,d2_oem,d2_db,d2_alth) "
                                              "values (?,?,?,?,'Verelund',?,'.5')"),
                               {login, HashPassword(QStringLiteral("x")), login,
                                login == QLatin1String("clerk") ? QStringLiteral("N") : QStringLiteral("Y"), co});
        Db::execute(co, QStringLiteral("update company set cp_tax=7, cp_tell='02-000-0000' where cp_no=1"));
        Db::execute(co, QStringLiteral("update payset set ps_ot=50, ps_term=2 where ps_no='1'"));
        Db::execute(co, QStringLiteral("update curadjust set cd_type=0"));
        Db::execute(co, QStringLiteral("update aluplus set al_plus=10"));
        // The debtor entry, added by the login that works it at both desks.
        Db::execute(acc, QStringLiteral("delete from db2credit"));
        parties::CreditEntry e;
        e.name = QStringLiteral("ร้านค้างจ่าย");
        e.phone = QStringLiteral("081-000-0000");
        e.amount = QStringLiteral("12,500");
        credit = parties::SaveCredit(acc, e, QStringLiteral("somchai"), QStringLiteral("สมชาย"));
    }
    void cleanup() { SetModalRunner({}); }

    // Every record kind a window saves whole, by the version its window read.
    void secondDeskOpenedBeforeIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("loginA");
        QTest::addColumn<QString>("loginB");
        QTest::addColumn<QString>("fieldA");
        QTest::addColumn<QString>("fieldB");
        QTest::addColumn<QString>("db");
        QTest::addColumn<QString>("stored");  // what A saved and B changed, as the database holds them
        QTest::addColumn<QString>("afterA");
        // Only the login that added a debtor entry may change it: one login at two desks.
        QTest::newRow("debtor") << "debtor" << "somchai" << "somchai" << "amount" << "phone" << "account"
                                << "select concat(cd_money,'|',cd_tell) from db2credit" << "20000.00|081-000-0000";
        QTest::newRow("company profile") << "company profile" << "deskA" << "deskB" << "vat" << "phone" << "company"
                                         << "select concat(cp_tax,'|',cp_tell) from company where cp_no=1" << "10|02-000-0000";
        QTest::newRow("rights") << "rights" << "deskA" << "deskB" << "right 3" << "right 14" << "account"
                                << "select d2_alth from db2go where d2_musra='clerk'" << ".3.5";
        QTest::newRow("colour") << "colour" << "deskA" << "deskB" << "name" << "price" << "company"
                                << "select concat(ac_desc,'|',ac_solid) from alucolor where ac_id='01'" << "สีเงินใหม่|150.00";
        QTest::newRow("pay settings") << "pay settings" << "deskA" << "deskB" << "overtime rate" << "pay day" << "company"
                                      << "select concat(ps_ot,'|',ps_term) from payset" << "80.00|2";
        // One figure each: A sets it, B (opened before) sets another.
        QTest::newRow("rounding step") << "rounding step" << "deskA" << "deskB" << "hundreds" << "tens" << "company"
                                       << "select cd_type from curadjust" << "100";
        QTest::newRow("off-cut allowance") << "off-cut allowance" << "deskA" << "deskB" << "30" << "25" << "company"
                                           << "select cast(al_plus as char) from aluplus" << "30.0000";
        // A catalogue group in the group names editor: A its name, B its system type.
        QTest::newRow("catalogue group") << "catalogue group" << "deskA" << "deskB" << "name" << "system" << "company"
                                         << "select concat(ag_desc,'|',ag_system) from alugroup where ag_no=3"
                                         << "บานเลื่อนสลับ|0";
        // A design group's picture, replaced in the picture window: A's, then B's.
        QTest::newRow("catalogue picture") << "catalogue picture" << "deskA" << "deskB" << "first" << "second" << "company"
                                           << "select ig_savedby from imggroup where ig_key='opn'" << "deskA";
        // The company's unit of length, in its logins' rows: A millimetres, B centimetres.
        QTest::newRow("length unit") << "length unit" << "deskA" << "deskB" << "mm" << "cm" << "account"
                                     << "select group_concat(distinct concat(d2_metremulti,'/',d2_metremultix)) from db2go" << "10/1";
    }
    void secondDeskOpenedBeforeIsRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, loginA);
        QFETCH(QString, loginB);
        QFETCH(QString, fieldA);
        QFETCH(QString, fieldB);
        QFETCH(QString, db);
        QFETCH(QString, stored);
        QFETCH(QString, afterA);
        const QString at = db == QLatin1String("account") ? acc : co;
        ScriptedPrompt prompt;
        const Desk b = deskOf(kind, loginB, fieldB);  // desk B opens the record first
        const Desk a = deskOf(kind, loginA, fieldA);
        const bool asks = kind == QLatin1String("rights");  // the rights window asks before it saves
        a.edit();
        if (asks) prompt.answers.enqueue(true);
        a.save();
        // The unit of length tells the logins to start again to take it (117).
        const QString saved = errorText(kind == QLatin1String("length unit") ? 117 : err::Saved).message;
        if (kind != QLatin1String("colour")) QCOMPARE(prompt.lastText(), saved);  // a name is stored as typed
        QCOMPARE(value(at, stored), afterA);

        logIn(loginB);
        b.edit();
        const qsizetype from = prompt.shown.size();
        if (asks) prompt.answers.enqueue(true);
        b.save();  // asked after 140 whether to read the record again: No (the queue's end)
        QVERIFY2(prompt.told(errorText(err::RecordChangedElsewhere).message, from), qPrintable(prompt.lastText()));
        QVERIFY2(prompt.told(QStringLiteral("บันทึกโดย %1 เมื่อ ").arg(loginA), from), qPrintable(prompt.lastText()));
        QVERIFY(!prompt.told(saved, from));
        QCOMPARE(value(at, stored), afterA);
    }

    // A colour renamed at one desk after another desk renamed it since the list was read: refused
    // (140). The clerk keeping his screen keeps the name he typed in its cell; reading again shows
    // the other desk's name. MariaDB keeps the other desk's name either way.
    void nameTypedOverAnotherDesksRename_data()
    {
        QTest::addColumn<bool>("readAgain");
        QTest::newRow("keeps his screen") << false;
        QTest::newRow("reads again") << true;
    }
    void nameTypedOverAnotherDesksRename()
    {
        QFETCH(bool, readAgain);
        const QString stored = QStringLiteral("select ac_desc from alucolor where ac_id='01'");
        Db::execute(co, QStringLiteral("update alucolor set ac_desc='สีเงิน' where ac_id='01'"));
        ScriptedPrompt prompt;
        const Desk b = deskOf(QStringLiteral("colour"), QStringLiteral("deskB"), QStringLiteral("name"));
        logIn(QStringLiteral("deskA"));
        {
            auto a = std::make_shared<catalogue::frmAluColor>();
            a->show();
            typeIntoCell(child<GridView>(*a, QStringLiteral("mfgAluColor")), 1, 1, QStringLiteral("สีเงินจากเครื่องหนึ่ง"));
        }
        QCOMPARE(value(co, stored), QStringLiteral("สีเงินจากเครื่องหนึ่ง"));
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));

        logIn(QStringLiteral("deskB"));
        if (readAgain) prompt.answers.enqueue(true);
        auto *view = child<GridView>(*b.window, QStringLiteral("mfgAluColor"));
        typeIntoCell(view, 1, 1, QStringLiteral("สีเงินของเครื่องสอง"));
        QVERIFY2(prompt.told(errorText(err::RecordChangedElsewhere).message), qPrintable(prompt.lastText()));
        QVERIFY2(prompt.told(QStringLiteral("บันทึกโดย deskA เมื่อ ")), qPrintable(prompt.lastText()));
        QCOMPARE(value(co, stored), QStringLiteral("สีเงินจากเครื่องหนึ่ง"));
        QCOMPARE(view->grid()->text(1, 1), readAgain ? QStringLiteral("สีเงินจากเครื่องหนึ่ง") : QStringLiteral("สีเงินของเครื่องสอง"));
    }
};

QTEST_MAIN(TestWholeRecords)
#include "tst_wholerecords.moc"
