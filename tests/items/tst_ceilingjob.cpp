// Ceiling and cladding items as a clerk makes them in the job window of the demo company: a
// double-click on the work type, two work sets typed into the designer, OK. The job's area (the
// totals row, and the quotation's area text) counts every work set as the price does; the item is
// described by its work type's name on the quotation and the bill of quantities, without the
// catalogue's count of designs.
//
// Work sets typed: 300 x 250 and 200 x 250 cm, one set each. The price takes each set's
// W/100 x L/100 m2: 7.5 + 5 = 12.5 m2 (the last set alone, as the item's row shows it, is 5).
#include <QtTest>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "engine/Engine.h"
#include "engine/Pricing.h"
#include "items/forms/frmJobGypsum.h"
#include "parties/forms/frmCustomer.h"
#include "parties/forms/frmFileName.h"
#include "printing/PrintFixture.h"
#include "shell/forms/frmMain.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::child;
namespace PriceCol = qv::engine::PriceCol;

namespace {

void noQuit() {}

// Types a work set into the designer's nine boxes (txtArea order) and adds it.
void typeWorkSet(QDialog &d, const QStringList &boxes)
{
    for (int i = 0; i < 9; ++i) {
        auto *box = child<QLineEdit>(d, QStringLiteral("txtArea_%1").arg(i));
        if (!box->isEnabled())
            continue;
        box->selectAll();
        QTest::keyClicks(box, boxes[i]);
    }
    QTest::mouseClick(child<QPushButton>(d, QStringLiteral("cmdAdd")), Qt::LeftButton);
}

// The clerk's side of the modal windows: the designer gets two work sets, the save the first
// customer and a job name, the print options and reference dialogs their OK.
struct Clerk {
    QStringList opened;
    ModalRunner previous;
    Clerk()
    {
        previous = SetModalRunner([this](QDialog *d) {
            opened << d->objectName();
            if (d->objectName() == QLatin1String("frmJobGypsum")) {
                typeWorkSet(*d, {"300", "250", "50", "1", "60", "40", "0", "2", "2"});
                typeWorkSet(*d, {"200", "250", "50", "1", "60", "40", "0", "2", "2"});
                QTest::mouseClick(child<QPushButton>(*d, QStringLiteral("OKButton")), Qt::LeftButton);
            } else if (auto *customers = qobject_cast<frmCustomer *>(d)) {
                customers->chooseRow(1);
                customers->mnuPopSave_Click();
            } else if (auto *name = qobject_cast<frmFileName *>(d)) {
                child<QLineEdit>(*name, QStringLiteral("txtFileName"))->setText(QStringLiteral("ฝ้าห้องโถง"));
                QTest::mouseClick(child<QPushButton>(*name, QStringLiteral("OKButton")), Qt::LeftButton);
            } else if (d->objectName() == QLatin1String("frmSelectReport") || d->objectName() == QLatin1String("frmRefer")) {
                d->show();
                QTest::mouseClick(child<QPushButton>(*d, QStringLiteral("OKButton")), Qt::LeftButton);
            } else {
                d->reject();
            }
            return d->result();
        });
    }
    ~Clerk() { SetModalRunner(previous); }
};

}  // namespace

class TestCeilingJob : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;
    std::unique_ptr<test::ProgramFolder> folder_;

    void login()
    {
        LoginValues &v = App::instance().login;
        v.DataDbName = db_->company();
        v.UserCode = QStringLiteral("admin");
        v.RightsDenyList.clear();
        v.MenuHideFlags.clear();
        v.LengthUnitLabel = QStringLiteral("ซม.");
        v.PosFlag = QStringLiteral("0");
        v.OemGroup = QStringLiteral("Verelund");
        v.LengthMultiplier = 1;
        v.LengthMultiplierX = 10;
        v.AreaUnitFactor = 100;
        v.AppTitleText = QStringLiteral("Quorvane");
        v.AccountDisplayName = QStringLiteral("ผู้ดูแลระบบ");
        App::instance().job = JobState();
    }
    static void doubleClickWorkType(frmMain &w, const QString &key)
    {
        auto *lvMain = child<QListWidget>(w, QStringLiteral("lvMain"));
        for (int g = 0; g < int(w.catalogue().size()); ++g) {
            w.showGroup(g);
            for (int i = 0; i < lvMain->count(); ++i) {
                if (lvMain->item(i)->data(Qt::UserRole).toString() != key)
                    continue;
                const QPoint at = lvMain->visualItemRect(lvMain->item(i)).center();
                QTest::mouseClick(lvMain->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(lvMain->viewport(), Qt::LeftButton, {}, at);
                return;
            }
        }
        QFAIL("work type not in the catalogue");
    }
    static void run(frmMain &w, const QString &command)
    {
        if (QAction *a = w.action(command))
            a->trigger();
        else
            QTest::mouseClick(child<QPushButton>(w, command), Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        db_ = std::make_unique<test::TestDb>(true);
        folder_ = std::make_unique<test::ProgramFolder>();
        App::instance().programDir = folder_->path();
        App::setQuitAction(noQuit);
    }
    void cleanupTestCase()
    {
        folder_.reset();
        db_.reset();
    }

    // The job's area is the area the items are priced at: both work sets, 12.5 m2, in the totals
    // row before and after the price run and on the quotation; the quotation and the bill of
    // quantities describe the item by its work type's name.
    void areaAndDescriptionOfATwoSetItem_data()
    {
        QTest::addColumn<QString>("workType");
        QTest::addColumn<QString>("name");
        QTest::newRow("gypsum ceiling") << "etcgyp" << "งานฝ้าเพดานยิปซั่ม";
        QTest::newRow("composite cladding") << "etccmp" << "งานแผ่น Composite";
    }
    void areaAndDescriptionOfATwoSetItem()
    {
        QFETCH(QString, workType);
        QFETCH(QString, name);
        Db::execute(db_->company(), QStringLiteral("delete from jobhist"));
        login();
        test::ScriptedPrompt prompt;
        Clerk clerk;
        test::PdfViewer viewer(folder_->path());
        frmMain w;
        w.show();
        doubleClickWorkType(w, workType);
        QCOMPARE(clerk.opened, QStringList{QStringLiteral("frmJobGypsum")});
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        const GridModel &g = w.workspace().mfgPrice;
        QCOMPARE(g.rows(), 3);
        QCOMPARE(g.text(1, PriceCol::Desc), name);
        const QString footer = QStringLiteral("รวมเงินทั้งหมด (พื้นที่ 12.5 ตรม.)");
        QCOMPARE(g.text(2, PriceCol::Desc), footer);

        run(w, QStringLiteral("cmdPrice"));
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QVERIFY(g.text(1, PriceCol::Amount) != QStringLiteral("0.00"));
        QCOMPARE(g.text(2, PriceCol::Desc), footer);
        run(w, QStringLiteral("mnuFileJob"));
        QVERIFY2(App::instance().job.JobMode.startsWith(QLatin1Char('O')), qPrintable(prompt.lastText()));
        run(w, QStringLiteral("cmdPricePrint"));
        run(w, QStringLiteral("mnuExportBOQ"));
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QCOMPARE(viewer.pdfs.size(), 2);
        const QString quotation = test::pdfPages(viewer.pdfs[0]).join(QLatin1Char('\n'));
        QVERIFY2(quotation.contains(QStringLiteral("พื้นที่รวม 12.5 ตรม.")), qPrintable(quotation));
        for (const QString &pdf : viewer.pdfs) {
            const QString page = test::pdfPages(pdf).join(QLatin1Char('\n'));
            QVERIFY2(page.contains(name), qPrintable(page));
            QVERIFY2(!page.contains(name + QStringLiteral(" [")), qPrintable(page));
        }
    }
};

QTEST_MAIN(TestCeilingJob)
#include "tst_ceilingjob.moc"
