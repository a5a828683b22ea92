// The small windows of the job workspace: the job name dialog's hand-over, the hand-over sheet's
// picture and the building pictures, driven by object names.
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include "base/Database.h"
#include "base/SharedState.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "job/forms/frmBuilding.h"
#include "parties/forms/frmFileName.h"
#include "job/forms/frmHandOver.h"

using namespace qv;
using qv::test::child;
using qv::test::ScriptedPrompt;

// Each test builds its own window, drives it by its named controls or its slots, and reads the
// result from the window's accessors or from the shared App state. The temporary directory is one
// for the whole run: it holds the generated pictures and later serves as the program directory.
// What a test sets in App::instance() outlives it, so a test that depends on such a value sets it
// first.
class TestWorkspaceDialogs : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // The file is named by its size alone, so a second picture of the same size replaces the first
    // whatever its colour.
    QString picture(int w, int h, const QColor &c) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(c);
        const QString path = dir.filePath(QStringLiteral("%1x%2.png").arg(w).arg(h));
        img.save(path);
        return path;
    }

private slots:
    void jobNameHandsOverWhatWasTyped_data() {
        QTest::addColumn<bool>("produce");
        QTest::addColumn<QString>("flag");
        QTest::newRow("production job") << true << "1";
        QTest::newRow("quotation only") << false << "0";
    }
    void jobNameHandsOverWhatWasTyped() {
        QFETCH(bool, produce);
        QFETCH(QString, flag);
        frmFileName w;
        w.setCustomerId(QStringLiteral("C0002"));
        child<QLineEdit>(w, QStringLiteral("txtFileName"))->setText(QString());  // an empty name is accepted
        // The semicolon and the line break must come back exactly as typed.
        child<QPlainTextEdit>(w, QStringLiteral("txtComment"))->setPlainText(QStringLiteral("ติดตั้ง;ชั้น 2\nโทรก่อน"));
        child<QCheckBox>(w, QStringLiteral("chkProduce"))->setChecked(produce);
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
        QVERIFY(w.confirmed());
        // The name is handed over through the shared job state, while comment, flag and customer
        // are read from the window itself.
        QCOMPARE(App::instance().job.JobName, QString());
        QCOMPARE(w.comment(), QStringLiteral("ติดตั้ง;ชั้น 2\nโทรก่อน"));
        QCOMPARE(w.produceFlag(), flag);
        QCOMPARE(w.customerId(), QStringLiteral("C0002"));
    }

    void closingTheJobNameHandsNothing() {
        frmFileName w;
        w.setCustomerId(QStringLiteral("C0002"));
        child<QPlainTextEdit>(w, QStringLiteral("txtComment"))->setPlainText(QStringLiteral("โทรก่อน"));
        // Leaving without OK empties even the customer id that was set before.
        w.reject();
        QVERIFY(!w.confirmed());
        QCOMPARE(w.customerId(), QString());
        QCOMPARE(w.comment(), QString());
    }

    // A picture fills the width of the area, or its height when it is relatively taller; a second
    // one is drawn over the first.
    void handOverPictureFitsTheArea() {
        ScriptedPrompt prompt;
        frmHandOver w;
        w.setTexts(QStringLiteral("QT-68-0001"), QStringLiteral("หน้าต่าง"), QStringLiteral("ขาว หนา 1.2 มม."));
        QCOMPARE(child<QLabel>(w, QStringLiteral("lblRefer"))->text(), QStringLiteral("QT-68-0001"));
        const QSize area = w.canvas().size();
        // Each click on the picture takes one queued file name, so the answer is queued before the
        // click.
        prompt.fileAnswers.enqueue(picture(4000, 2000, Qt::red));
        w.picItem_Click();
        QImage shown = w.canvas().toImage();
        QCOMPARE(QColor(shown.pixel(area.width() - 1, 0)), QColor(Qt::red));
        // A 2:1 picture drawn to the full width is half that width high: in an area 400 wide it
        // covers rows 0 to 199, so row 198 is red and row 202 still white. The two pixels either
        // side leave room for rounding.
        QCOMPARE(QColor(shown.pixel(0, area.width() / 2 - 2)), QColor(Qt::red));
        QCOMPARE(QColor(shown.pixel(0, area.width() / 2 + 2)), QColor(Qt::white));
        prompt.fileAnswers.enqueue(picture(1000, 2000, Qt::blue));
        w.picItem_Click();
        shown = w.canvas().toImage();
        // At 1:2 the height is the limit: an area 300 high gives a picture 150 wide, reaching the
        // bottom row.
        QCOMPARE(QColor(shown.pixel(0, area.height() - 1)), QColor(Qt::blue));
        QCOMPARE(QColor(shown.pixel(area.height() / 2 + 2, 0)), QColor(Qt::red));  // the first stays beside it
        // Cancelling changes nothing; a file that is no picture gives 481.
        w.picItem_Click();
        // Both queued names are used up, so this click gets no file.
        QCOMPARE(w.canvas().toImage(), shown);
        QFile bad(dir.filePath(QStringLiteral("bad.jpg")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a picture");
        // Closing writes the buffered bytes out before the window reads the file.
        bad.close();
        prompt.fileAnswers.enqueue(bad.fileName());
        w.picItem_Click();
        QCOMPARE(prompt.lastTitle(), QStringLiteral("รูปภาพไม่ถูกต้อง"));
        QCOMPARE(w.canvas().toImage(), shown);
    }

    void buildingPicturesLoadWithoutFiles() {
        test::TestDb::requireServer();
        test::TestDb db(true);
        // The window is given neither database nor directory, so both are set in the shared state
        // before it loads.
        App::instance().login.DataDbName = db.company();
        App::instance().programDir = dir.path();
        ScriptedPrompt prompt;
        {
            frmBuilding w;
            w.load();
            // The expected count comes from the table, not from a fixed number, so the demo
            // pictures may change.
            QCOMPARE(int(w.pictures().size()),
                     Db::scalar(db.company(), QStringLiteral("select count(*) from buildimg")).toInt());
        }
        Db::execute(db.company(), QStringLiteral("delete from buildimg"));
        frmBuilding w;
        w.load();
        QVERIFY(w.pictures().empty());
        QVERIFY(prompt.shown.isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());  // no file written
    }
};

// Widgets need a full QApplication, which the GUI-less main does not create.
QTEST_MAIN(TestWorkspaceDialogs)
#include "tst_jobdialogs.moc"
