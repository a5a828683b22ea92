// A paper printed again after its record was stored, when the server stops answering: the paper is
// the record in hand and one company row, so the print ends within the desk's wait with the
// connection's message, as any read of one row does, never holding the desk for a report's wait;
// once the server answers the same paper prints, the record stored once. The counter's bill and
// the billing window's document. A server of its own, paused with SIGSTOP and let go later than
// the desk's wait but within the report's.
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QtTest>
#include <functional>
#include "accounts/AccountsFixture.h"
#include "accounts/forms/frmInvoice.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "printing/PrintFixture.h"
#include "sales/SaleBill.h"
#include "sales/forms/frmSale.h"
#include "support/CounterPick.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "support/TestServer.h"

using namespace qv;
using namespace qv::test;

namespace {
constexpr int WaitSeconds = LockWaitSeconds + 1;
constexpr int ReportWaitSeconds = WaitSeconds + 9;
}  // namespace

class TestPaperPaused : public QObject {
    Q_OBJECT
    std::unique_ptr<TestServer> server_;
    std::unique_ptr<TestDb> db_;
    std::unique_ptr<ProgramFolder> folder_;

    // The stored record's paper pressed again while the server is still, then once it answers.
    void pressPausedThenAnswering(ScriptedPrompt &prompt, PdfViewer &viewer, const std::function<void()> &press,
                                  const QString &table)
    {
        const int papers = int(viewer.pdfs.size());
        const qint64 stored = Db::scalar(db_->company(), QStringLiteral("select count(*) from ") + table).toLongLong();
        prompt.shown.clear();
        server_->pause();
        QThread *resumer = QThread::create([this] {
            QThread::msleep((WaitSeconds + 4) * 1000);
            server_->resume();
        });
        resumer->start();
        press();
        resumer->wait();
        delete resumer;
        QTest::qWait(2500);  // past the moment of its silence the program asks it again
        QCOMPARE(prompt.lastText(), errorText(err::ConnectionFailed).message);
        QCOMPARE(int(viewer.pdfs.size()), papers);
        press();
        QCOMPARE(int(viewer.pdfs.size()), papers + 1);
        QCOMPARE(Db::scalar(db_->company(), QStringLiteral("select count(*) from ") + table).toLongLong(), stored);
    }

private slots:
    void initTestCase()
    {
        server_ = std::make_unique<TestServer>();
        db_ = std::make_unique<TestDb>(server_->settings(), true);
        Settings s = Db::settings();
        s.setValue(QStringLiteral("DbWaitSeconds"), QString::number(WaitSeconds));
        s.setValue(QStringLiteral("DbReportWaitSeconds"), QString::number(ReportWaitSeconds));
        Db::configure(s);
        folder_ = std::make_unique<ProgramFolder>();
        App::instance().login.DataDbName = db_->company();
        App::instance().login.UserCode = QStringLiteral("U01");
        App::instance().login.LanguageCode = QStringLiteral("1");
        App::instance().login.LengthUnitLabel = QStringLiteral("ซม.");
        App::instance().programDir = folder_->path();
    }

    // F12 stores the bill and prints it; the clerk prints the stored bill again.
    void counterBill()
    {
        ScriptedPrompt prompt;
        PdfViewer viewer(folder_->path());
        frmSale w;
        QVERIFY(w.load());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        TypeCounterPick(w, QStringLiteral("1"), QStringLiteral("0105+วงกบ"), QStringLiteral("1+2"));
        auto *supply = w.findChild<QLineEdit *>(QStringLiteral("txtSupply"));
        QVERIFY(sales::BillHasLines(w.bill()));
        QTest::keyClick(supply, Qt::Key_F12);
        QVERIFY(w.billSaved());
        pressPausedThenAnswering(prompt, viewer, [&] { QTest::keyClick(supply, Qt::Key_F12); }, QStringLiteral("jobsale"));
    }

    // พิมพ์ issues the tax invoice and prints it; pressed again it previews the issued document.
    void billingDocument()
    {
        ScriptedPrompt prompt;
        PdfViewer viewer(folder_->path());
        frmInvoice w;
        QVERIFY(w.load(QStringLiteral("IN")));
        auto *print = w.findChild<QPushButton *>(QStringLiteral("OKButton"));
        auto *view = w.findChild<GridView *>(QStringLiteral("mfgInstall"));
        emit view->cellClicked(1, 1);
        w.lines().setText(1, 1, QStringLiteral("ค่าติดตั้งกระจก"));
        typeInto(view, 1, 2, QStringLiteral("1000"));
        print->click();
        QVERIFY(!w.issuedNumber().isEmpty());
        pressPausedThenAnswering(prompt, viewer, [&] { print->click(); }, QStringLiteral("jobsale"));
    }

    void cleanupTestCase()
    {
        db_.reset();
        server_.reset();
    }
};

QTEST_MAIN(TestPaperPaused)
#include "tst_paperpaused.moc"
