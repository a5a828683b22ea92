// The formats window: it loads the stored formats, refuses to save before a preview (128),
// previews, and saves what the preview built.
#include <QtTest>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "base/Database.h"
#include "base/DocumentNumber.h"
#include "base/Errors.h"
#include "base/SharedState.h"
#include "base/forms/frmDigit.h"
#include "support/ScriptedPrompt.h"
#include "support/Controls.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::child;

// Drives a frmDigit window through its own widgets and checks both ends: the controls after
// loadForm() and the runningid rows after a click on OK. One test database serves the whole class;
// initTestCase() points the global App at it before a window exists, and init() rewrites the six
// format rows ahead of every test. A test then loads a window, changes some controls, clicks
// cmdPreview or OKButton, and compares labels, messages and stored rows.
class TestDocNumberWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void loadsTheStoredFormats();
    void saveNeedsAPreview();
    void savesWhatThePreviewBuilt();
    void untickedPartsAreStoredEmpty();

private:
    // Owned by the class: created in initTestCase(), freed in cleanupTestCase(), shared by the
    // tests in between.
    test::TestDb *db_ = nullptr;
};

void TestDocNumberWindow::initTestCase()
{
    db_ = new test::TestDb;
    // frmDigit is given no database of its own, so the global login and settings must name the
    // test company before the first window loads.
    App::instance().login.DataDbName = db_->company();
    App::instance().settings = db_->settings();
}

void TestDocNumberWindow::cleanupTestCase()
{
    delete db_;
}

// Runs before every test, because a save changes these rows for good. Without the reset,
// savesWhatThePreviewBuilt() would leave "yy-" behind and untickedPartsAreStoredEmpty() would no
// longer find the four-digit year it expects.
void TestDocNumberWindow::init()
{
    // Row 1 with every part, row 2 a four-digit year without separator, row 3 without prefix;
    // the shared parts show the last row that has them: the month of row 5, year and counter of 6.
    db_->runSql(db_->company(),
                QStringLiteral(
                    "update runningid set rn_dig1='QT-', rn_digm='mm/', rn_dig2='yy-', rn_dig3='0000', "
                    "rn_running='QT-10/68-0041', rn_dig5='10', rn_dig4='68' where rn_id in (1,4,5);"
                    "update runningid set rn_dig1='DN', rn_digm='', rn_dig2='yyyy', rn_dig3='00000', "
                    "rn_running='DN256800012', rn_dig5='', rn_dig4='2568' where rn_id in (2,6);"
                    "update runningid set rn_dig1='', rn_digm='', rn_dig2='', rn_dig3='', "
                    "rn_running='', rn_dig5='', rn_dig4='' where rn_id=3;"));
}

void TestDocNumberWindow::loadsTheStoredFormats()
{
    // Collects the messages the window shows, so a test can count them and read the last one.
    test::ScriptedPrompt prompt;
    frmDigit w;
    QVERIFY(w.loadForm());
    QVERIFY(child<QCheckBox>(w, "chkText_0")->isChecked());
    // The stored prefix "QT-" is split on loading: the text goes to the box and the trailing
    // separator to the list. "DN" has no separator, so its list shows an empty choice.
    QCOMPARE(child<QLineEdit>(w, "txtText_0")->text(), QStringLiteral("QT"));
    QCOMPARE(child<QComboBox>(w, "cboText_0")->currentText(), QStringLiteral("-"));
    QCOMPARE(child<QLineEdit>(w, "txtText_1")->text(), QStringLiteral("DN"));
    QCOMPARE(child<QComboBox>(w, "cboText_1")->currentText(), QString());
    QCOMPARE(child<QLineEdit>(w, "txtText_2")->text(), QString());
    QVERIFY(child<QCheckBox>(w, "chkText_3")->isChecked());
    // The list gets the separator cut from row 5's "mm/".
    QCOMPARE(child<QComboBox>(w, "cboText_6")->currentText(), QStringLiteral("/"));
    // Row 6's four-digit year without separator, row 5's month separator.
    QVERIFY(child<QCheckBox>(w, "chkText_1")->isChecked());
    QCOMPARE(child<QComboBox>(w, "cboDigit_0")->currentText(), QStringLiteral("ปี 4 หลัก"));
    QCOMPARE(child<QComboBox>(w, "cboText_7")->currentText(), QString());
    QVERIFY(child<QCheckBox>(w, "chkText_2")->isChecked());
    // Row 6 stores the counter as "00000", five places; the four places of rows 1, 4 and 5 are not
    // what is shown.
    QCOMPARE(child<QComboBox>(w, "cboDigit_1")->currentText(), QStringLiteral("5 หลัก"));
    QVERIFY(child<QComboBox>(w, "cboDigit_1")->isEnabled());
    QCOMPARE(child<QComboBox>(w, "cboText_0")->count(), 5);
    QVERIFY(!child<QComboBox>(w, "cboText_0")->isEditable());
    // Unticking a part disables its lists and keeps their choices.
    child<QCheckBox>(w, "chkText_1")->setChecked(false);
    QVERIFY(!child<QComboBox>(w, "cboDigit_0")->isEnabled());
    QCOMPARE(child<QComboBox>(w, "cboDigit_0")->currentText(), QStringLiteral("ปี 4 หลัก"));
    QVERIFY(prompt.shown.isEmpty());
}

void TestDocNumberWindow::saveNeedsAPreview()
{
    test::ScriptedPrompt prompt;
    frmDigit w;
    QVERIFY(w.loadForm());
    child<QLineEdit>(w, "txtText_0")->setText(QStringLiteral("NEW"));
    QTest::mouseClick(child<QPushButton>(w, "OKButton"), Qt::LeftButton);
    QCOMPARE(prompt.shown.size(), 1);
    QCOMPARE(prompt.lastText(), errorText(128).message);
    QCOMPARE(prompt.lastText(),
             QStringLiteral("กรุณาตรวจสอบรูปแบบเลขที่เอกสาร ก่อนทำการบันทึก โดยการคลิก ดูตัวอย่าง"));
    // A QDialog starts out as Rejected, so this value means OK did not accept the window. The next
    // check shows that the edited prefix "NEW" did not reach the table either.
    QCOMPARE(w.result(), int(QDialog::Rejected));
    QCOMPARE(ReadRunningRow(db_->company(), 1).dig1, QStringLiteral("QT-"));
}

void TestDocNumberWindow::savesWhatThePreviewBuilt()
{
    test::ScriptedPrompt prompt;
    frmDigit w;
    // A fixed date keeps the expected numbers stable. October gives month 10, and 2025 + 543 =
    // 2568 in the Buddhist calendar gives the year 68 or 2568.
    w.setToday(QDate(2025, 10, 9));
    QVERIFY(w.loadForm());
    child<QComboBox>(w, "cboDigit_0")->setCurrentIndex(0);  // two-digit year
    child<QComboBox>(w, "cboText_7")->setCurrentIndex(2);   // "-"
    QTest::mouseClick(child<QPushButton>(w, "cmdPreview"), Qt::LeftButton);
    // Put together as prefix "QT" and "-", month "10" and "/", year "68" and "-", then five zeros.
    // The next two kinds differ in the prefix alone, since month, year and counter are shared.
    QCOMPARE(child<QLabel>(w, "lblPreview_0")->text(), QStringLiteral("QT-10/68-00000"));
    QCOMPARE(child<QLabel>(w, "lblPreview_1")->text(), QStringLiteral("DN10/68-00000"));
    QCOMPARE(child<QLabel>(w, "lblPreview_2")->text(), QStringLiteral("10/68-00000"));
    // A choice changed after the preview is not stored.
    child<QComboBox>(w, "cboDigit_1")->setCurrentIndex(0);
    QTest::mouseClick(child<QPushButton>(w, "OKButton"), Qt::LeftButton);
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(prompt.shown.size(), 1);
    QCOMPARE(prompt.lastText(), errorText(err::Saved).message);

    const RunningRow r1 = ReadRunningRow(db_->company(), 1);
    QCOMPARE(r1.dig1, QStringLiteral("QT-"));
    QCOMPARE(r1.digm, QStringLiteral("mm/"));
    QCOMPARE(r1.dig2, QStringLiteral("yy-"));
    // Row 1 held "0000" before the test. The save gives it the shared five-place counter, and the
    // list changed after the preview has no effect on it.
    QCOMPARE(r1.dig3, QStringLiteral("00000"));
    // The sample number is stored as the last one used, with counter 0, so that drawing starts at
    // 1.
    QCOMPARE(r1.running, QStringLiteral("QT-10/68-00000"));
    // The month and year of the running number are kept beside it, in dig5 and dig4.
    QCOMPARE(r1.dig5, QStringLiteral("10"));
    QCOMPARE(r1.dig4, QStringLiteral("68"));
    QCOMPARE(ReadRunningRow(db_->company(), 2).dig1, QStringLiteral("DN"));
    // Kind 3 had an empty prefix box: its row is kept.
    const RunningRow r3 = ReadRunningRow(db_->company(), 3);
    QCOMPARE(r3.dig3, QString());
    QCOMPARE(r3.running, QString());

    // After the save the first number drawn has counter 1; the quotation's own number carries no
    // month, as the job save gives it.
    QString n;
    QVERIFY(NextDocumentNumber(db_->company(), 2, n, QDate(2025, 10, 9), true));
    QCOMPARE(n, QStringLiteral("DN10/68-00001"));
    QVERIFY(NextDocumentNumber(db_->company(), QuotationSeries, n, QDate(2025, 10, 9), true));
    // Row 1 still has the month part "mm/", yet this series skips it: "QT-", then "68-", then
    // 00001.
    QCOMPARE(n, QStringLiteral("QT-68-00001"));
}

void TestDocNumberWindow::untickedPartsAreStoredEmpty()
{
    test::ScriptedPrompt prompt;
    frmDigit w;
    w.setToday(QDate(2025, 10, 9));
    QVERIFY(w.loadForm());
    child<QCheckBox>(w, "chkText_3")->setChecked(false);
    QTest::mouseClick(child<QPushButton>(w, "cmdPreview"), Qt::LeftButton);
    // Without the month, the prefix "QT-" is followed directly by row 6's year 2568, which has no
    // separator, and by the counter 00000.
    QCOMPARE(child<QLabel>(w, "lblPreview_0")->text(), QStringLiteral("QT-256800000"));
    QTest::mouseClick(child<QPushButton>(w, "OKButton"), Qt::LeftButton);
    QCOMPARE(w.result(), int(QDialog::Accepted));
    // Both the month pattern and the stored month must be cleared, in row 1, which had them, as
    // well as in row 2, which had none. The year pattern stays, as its box was left ticked.
    for (int id : {1, 2}) {
        const RunningRow r = ReadRunningRow(db_->company(), id);
        QCOMPARE(r.digm, QString());
        QCOMPARE(r.dig5, QString());
        QCOMPARE(r.dig2, QStringLiteral("yyyy"));
    }
}

// The window is made of widgets, so the test needs the full application object that this macro
// creates.
QTEST_MAIN(TestDocNumberWindow)
#include "tst_docnumber_window.moc"
