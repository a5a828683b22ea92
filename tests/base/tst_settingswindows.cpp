// The company's settings windows against the real company database: the rounding step, the
// label editor, company profiles and the About box.
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include "base/CompanyProfile.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/LabelText.h"
#include "base/Rounding.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/PictureBox.h"
#include "base/forms/frmAbout.h"
#include "base/forms/frmCurrency.h"
#include "base/forms/frmLanguage.h"
#include "base/forms/frmShop.h"
#include "support/ErrorOf.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"
#include "support/OwnPress.h"

using namespace qv;
using qv::test::errorOf;
using qv::test::ScriptedPrompt;
using qv::test::TestDb;

namespace {
// The text the windows show after a save. The label editor shows it even when nothing was written,
// so the tests read the database as well and don't rely on this message alone.
const QString Saved = QStringLiteral("บันทึกข้อมูลเสร็จสมบูรณ์");

// Encodes a one-colour picture in memory. The same colour and size give the same bytes within a
// run, so a test can store pngBytes(Qt::blue) and later compare the column with a second call.
QByteArray pngBytes(const QColor &c, QSize size = QSize(8, 4))
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(c);
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return out;
}
}  // namespace

// The slots run in the order they are declared, on one database that keeps its rows between them.
// Later tests build on earlier ones: newProfileTakesTheNextFreeNumber expects profiles 1 to 3 as
// shopShowsChoosesAndSavesProfiles left them, and the picture test changes profile 1. A slot that
// is moved, or run alone, can therefore fail for lack of rows.
class TestSettingsWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    // Name of the company database that each test reads and writes.
    QString co;

    // Reads one value straight from the database, past the windows, so a check sees what was
    // stored and not what a window still holds.
    QVariant value(const QString &sql, const QVariantList &binds = {}) { return Db::scalar(co, sql, binds); }

private slots:
    void initTestCase()
    {
        // The database has to exist before its name can be taken. The member keeps the object
        // alive until the test object itself goes.
        db = std::make_unique<TestDb>();
        co = db->company();
        // The windows below are built without a database name, so the login state must be filled
        // before the first of them is made.
        App::instance().login.DataDbName = co;
        App::instance().login.LanguageCode = QStringLiteral("1");
    }

    // ---- rounding step ----------------------------------------------------------------------

    void roundUpByStep_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("step");
        QTest::addColumn<double>("result");
        QTest::newRow("no rounding") << 5678.69 << 0 << 5678.69;
        // The result is the next multiple above the value: 5678.69 lies between 5670 and 5680 and
        // gives 5680. With step 100 it lies between 5600 and 5700 and gives 5700.
        QTest::newRow("tens") << 5678.69 << 10 << 5680.0;
        QTest::newRow("hundreds") << 5678.69 << 100 << 5700.0;
        // This is no plain ceiling: a value already on a multiple moves up a whole step, 5700 to
        // 5800. Zero is the exception and stays 0.
        QTest::newRow("exact multiple rises") << 5700.0 << 100 << 5800.0;
        QTest::newRow("zero stays") << 0.0 << 100 << 0.0;
        // A negative value moves up too, towards zero: -15 lies between -20 and -10 and gives -10.
        QTest::newRow("negative") << -15.0 << 10 << -10.0;
    }
    void roundUpByStep()
    {
        QFETCH(double, value);
        QFETCH(int, step);
        QFETCH(double, result);
        // QCOMPARE allows doubles a tiny relative difference, so a value such as 5678.69 may pass
        // through Fixed and back without failing on its last binary digits.
        QCOMPARE(RoundUpByStep(Fixed::fromDouble(value), step).toDouble(), result);
    }

    void currencyWindowShowsAndSavesTheStep()
    {
        ScriptedPrompt prompt;
        WriteToken press;
        // Puts the table in a known state before any window opens. The call takes the step as it
        // stands now beside the new one, so it is read in the same expression.
        SaveRoundingStep(co, 10, ReadRoundingStep(co), QStringLiteral("admin"), press);
        {
            // Each window lives in its own block and loads afresh, so what it shows comes from the
            // table and not from the window before it.
            frmCurrency w;
            QVERIFY(w.load());
            QVERIFY(w.findChild<QRadioButton *>(QStringLiteral("optCurrency_1"))->isChecked());
            // The click also tests that the button is wired to the save; the next block calls
            // save() directly. The step was already 10, so saving an unchanged choice must keep it
            // and still report success.
            QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
            QCOMPARE(value(QStringLiteral("select cd_type from curadjust")).toInt(), 10);
            QCOMPARE(prompt.lastText(), Saved);
        }
        {
            frmCurrency w;
            QVERIFY(w.load());
            w.findChild<QRadioButton *>(QStringLiteral("optCurrency_2"))->setChecked(true);
            w.save();
            QCOMPARE(value(QStringLiteral("select cd_type from curadjust")).toInt(), 100);
            // Saving a new step must change the one row in place. A second row would leave the
            // scalar reads above depending on which row comes first.
            QCOMPARE(value(QStringLiteral("select count(*) from curadjust")).toInt(), 1);
        }
        // A value that is no step selects nothing; saving without a choice stores 0.
        Db::execute(co, QStringLiteral("update curadjust set cd_type=7"));
        frmCurrency w;
        QVERIFY(w.load());
        // A stored 7 must not fall back to a default button, or the window would show a step that
        // the table does not hold.
        for (int i = 0; i < 3; ++i)
            QVERIFY(!w.option(i)->isChecked());
        w.save();
        QCOMPARE(value(QStringLiteral("select cd_type from curadjust")).toInt(), 0);
        WriteToken refused;
        // 50 is not one of the steps, so the store itself refuses it, whatever a window offers.
        // The call gets a token of its own, apart from the one used for the first save.
        QVERIFY_THROWS_EXCEPTION(QvError, SaveRoundingStep(co, 50, ReadRoundingStep(co), QStringLiteral("admin"), refused));
    }

    // ---- label texts ------------------------------------------------------------------------

    void labelEditorEditsAndSavesOneUpdatePerCell()
    {
        // The three active rows fill grid rows 1 to 3 in number order, and columns 1 to 3 hold
        // lg_1 to lg_3. Cell (3, 2) is therefore lg_2 of row 503, which the edits below rely on.
        // Row 504 is inactive and stays out.
        db->runSql(co, QStringLiteral("insert into language (lg_no,lg_key,lg_active,lg_1,lg_2,lg_3) values "
                                      "(501,'tst','1','a1','a2','a3'),(502,'tst','1','b1','b2','b3'),"
                                      "(503,'tst','1','c1','c2','c3'),(504,'tst','0','gone','gone','gone')"));
        ScriptedPrompt prompt;
        frmLanguage w(QStringLiteral("tst"));
        w.load();
        // A child widget counts as visible only once its window is shown, so the isVisible()
        // checks below need this call.
        w.show();
        GridModel *g = w.labels();
        QCOMPARE(g->rows(), 4);  // header + three active labels
        QCOMPARE(g->text(0, 1), QStringLiteral("ภาษาไทย"));
        QCOMPARE(g->text(0, 3), QStringLiteral("ภาษาที่ 3"));
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("ภาษาปัจจุบัน :"));
        QCOMPARE(g->data(g->index(1, 1), Qt::BackgroundRole).value<QColor>(), QColor(183, 229, 161));

        auto *view = w.findChild<GridView *>(QStringLiteral("mfgLanguage"));
        auto *txt = w.findChild<QLineEdit *>(QStringLiteral("txtLanguage"));
        // Making a cell current brings up the edit box for it; the test then types into that box
        // and not into the grid.
        view->setCurrentCell(1, 1);
        QVERIFY(txt->isVisible());
        QTest::keyClick(txt, Qt::Key_Right);  // left without a change: nothing recorded
        QVERIFY(w.changes().isEmpty());
        // The same cell is edited twice before saving. The first text is finished with Return,
        // then the cell is chosen again and overwritten, so only the last text may reach the
        // table.
        view->setCurrentCell(3, 2);
        txt->selectAll();
        QTest::keyClicks(txt, QStringLiteral("first"));
        QTest::keyClick(txt, Qt::Key_Return);
        view->setCurrentCell(3, 2);
        txt->selectAll();
        // The apostrophe checks that the text reaches the database unharmed by quoting. No key
        // finishes this edit: the grid must already hold the text while the box is still open.
        QTest::keyClicks(txt, QStringLiteral("it's new"));
        QCOMPARE(g->text(3, 2), QStringLiteral("it's new"));
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
        QCOMPARE(prompt.lastText(), Saved);
        QCOMPARE(value(QStringLiteral("select lg_2 from language where lg_no=503")).toString(), QStringLiteral("it's new"));
        // A cell nobody edited keeps its stored text.
        QCOMPARE(value(QStringLiteral("select lg_1 from language where lg_no=501")).toString(), QStringLiteral("a1"));
        QVERIFY(w.isVisible());  // the editor stays open
        QVERIFY(w.changes().isEmpty());

        // Nothing recorded: nothing written, message 0 all the same.
        Db::execute(co, QStringLiteral("update language set lg_2='outside' where lg_no=503"));
        w.save();
        QCOMPARE(value(QStringLiteral("select lg_2 from language where lg_no=503")).toString(), QStringLiteral("outside"));
        QCOMPARE(prompt.lastText(), Saved);
    }

    void labelListsBySection()
    {
        db->runSql(co, QStringLiteral("insert into language (lg_no,lg_key,lg_active,lg_1) values "
                                      "(601,'mdi','1','m'),(602,'mnu','1','n'),(603,'mnu','0','off')"));
        // The section "lgu" also takes in rows whose key is "mdi" or "mnu", so 601 and 602 are
        // expected under a name neither of them carries. Row 2 is not inserted here; it comes with
        // the test database.
        const std::vector<LabelRow> lgu = LoadLabels(co, QStringLiteral("lgu"));
        QList<int> nos;
        for (const LabelRow &r : lgu)
            nos << r.no;
        QVERIFY(nos.contains(601) && nos.contains(602) && nos.contains(2));
        QVERIFY(!nos.contains(603));
        QVERIFY(!nos.contains(101));  // another window's labels

        // A key with no rows still gives a usable grid with its heading row, so the window opens
        // empty instead of failing.
        frmLanguage w(QStringLiteral("zzz"));
        w.load();
        QCOMPARE(w.labels()->rows(), 1);  // headings only
        QCOMPARE(w.labels()->text(0, 2), QStringLiteral("ภาษาอังกฤษ"));
        // A code that matches no language column gives an empty name, and loading texts by such a
        // code gives an empty result; neither call throws.
        QCOMPARE(LanguageColumn(QStringLiteral("4")), QString());
        QVERIFY(LoadSharedLabelTexts(co, QStringLiteral("1;drop")).isEmpty());
    }

    // ---- company profiles ---------------------------------------------------------------------

    void shopShowsChoosesAndSavesProfiles()
    {
        Db::execute(co, QStringLiteral("delete from company"));
        // The three placeholders are filled in order: the signature of profile 1 (blue), then the
        // logo (red) and signature (green) of profile 2. Profile 1 so has a signature but no logo,
        // and profile 3 has no picture at all.
        Db::execute(co, QStringLiteral("insert into company (cp_no,cp_id,cp_comp,cp_name,cp_add,cp_tell,cp_tax,cp_fee,"
                                       "cp_logo,cp_sign,cp_bank) values (1,'111','ร้าน หนึ่ง','ก','ที่อยู่ 1','02',7,5,NULL,?,"
                                       "'บัญชี 1'),(2,'222','ร้าน สอง','ข','ที่อยู่ 2','',0,0,?,?,NULL),"
                                       "(3,'333','ร้าน สาม','ค','ที่อยู่ 3','',7,0,NULL,NULL,'บัญชี 3')"),
                    {pngBytes(Qt::blue), pngBytes(Qt::red), pngBytes(Qt::green)});
        ScriptedPrompt prompt;
        frmShop w;
        QVERIFY(w.load());
        QCOMPARE(w.profiles()->count(), 3);
        // List positions count from 0 and profile numbers from 1, so position 2 is profile 3.
        QCOMPARE(w.profiles()->itemText(2), QStringLiteral("บริษัทที่ 3"));
        QCOMPARE(w.text(0), QStringLiteral("ร้าน หนึ่ง"));
        QCOMPARE(w.text(6), QStringLiteral("บัญชี 1"));
        QVERIFY(w.logo()->pixmap().isNull());
        QVERIFY(w.sign()->pixmap().isNull());  // no logo: no signature either

        // Choosing an entry loads that profile into all the boxes. Its bank text is NULL, which
        // must clear the text left by profile 1 and show as empty.
        w.profiles()->setCurrentIndex(1);
        QCOMPARE(w.currentNumber(), 2);
        QCOMPARE(w.text(0), QStringLiteral("ร้าน สอง"));
        QCOMPARE(w.text(6), QString());
        QVERIFY(!w.logo()->pixmap().isNull());
        QVERIFY(!w.sign()->pixmap().isNull());
        w.profiles()->setCurrentIndex(0);
        QCOMPARE(w.text(4), QStringLiteral("111"));

        // Typed letters never reach the taxpayer number.
        auto *taxId = w.findChild<QLineEdit *>(QStringLiteral("txtShop_4"));
        // The box is emptied first, so the result holds only the typed keys: "12ab3" leaves "123".
        taxId->clear();
        QTest::keyClicks(taxId, QStringLiteral("12ab3"));
        QCOMPARE(taxId->text(), QStringLiteral("123"));
        w.setText(5, QStringLiteral("0"));  // no VAT is a rate of 0 typed, never a box left empty
        w.setText(1, QStringLiteral("ผู้จัดการ 'ใหม่'"));
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
        QCOMPARE(prompt.lastText(), Saved);
        QCOMPARE(value(QStringLiteral("select cp_id from company where cp_no=1")).toString(), QStringLiteral("123"));
        QCOMPARE(value(QStringLiteral("select cp_tax from company where cp_no=1")).toInt(), 0);
        QCOMPARE(value(QStringLiteral("select cp_name from company where cp_no=1")).toString(), QStringLiteral("ผู้จัดการ 'ใหม่'"));
        // This signature was never shown, because the profile has no logo. Saving the other fields
        // must still leave its bytes as they were.
        QCOMPARE(value(QStringLiteral("select cp_sign from company where cp_no=1")).toByteArray(), pngBytes(Qt::blue));
    }

    void newProfileTakesTheNextFreeNumber()
    {
        // Clears anything above the three profiles of the test before, so that the next free
        // number is 4.
        Db::execute(co, QStringLiteral("delete from company where cp_no>3"));
        ScriptedPrompt prompt;
        QTemporaryDir dir;
        const QString logoPath = dir.filePath(QStringLiteral("logo.jpg"));
        QImage(20, 11, QImage::Format_RGB32).save(logoPath, "JPG");
        QFile f(logoPath);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file's raw bytes are kept for the comparison after the save: the logo must be stored
        // as the file holds it, not decoded and encoded again.
        const QByteArray logo = f.readAll();

        frmShop w;
        QVERIFY(w.load());
        // Profile 3 is chosen first because its bank text is what the new profile is expected to
        // carry over, while the company name is cleared and the rate starts at "0".
        w.profiles()->setCurrentIndex(2);
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdAddComp")), Qt::LeftButton);
        QCOMPARE(w.profiles()->currentText(), QStringLiteral("บริษัทที่ 4"));
        QVERIFY(w.isNewProfile());
        QCOMPARE(w.text(5), QStringLiteral("0"));
        QCOMPARE(w.text(0), QString());
        QCOMPARE(w.text(6), QStringLiteral("บัญชี 3"));  // the bank text stays
        w.setText(0, QStringLiteral("ร้าน ใหม่"));
        // The answer has to be queued before the click, since the window asks for the file while
        // the click is being handled.
        prompt.fileAnswers.enqueue(logoPath);
        QTest::mouseClick(w.logo(), Qt::LeftButton);
        QCOMPARE(prompt.shown.last().text, QStringLiteral("เลือกรูปภาพ (200x110 Pixcel)"));
        QVERIFY(!w.logo()->pixmap().isNull());

        // Meanwhile another window saved profile 4: the new one must not overwrite it.
        Db::execute(co, QStringLiteral("insert into company (cp_no,cp_comp,cp_add) values (4,'elsewhere','')"));
        w.save();
        QCOMPARE(value(QStringLiteral("select cp_comp from company where cp_no=4")).toString(), QStringLiteral("elsewhere"));
        // The number shown for a new profile is provisional. The window said 4, but that number
        // was taken by the time of the save, so the record went in as 5.
        QCOMPARE(value(QStringLiteral("select cp_comp from company where cp_no=5")).toString(), QStringLiteral("ร้าน ใหม่"));
        QCOMPARE(value(QStringLiteral("select cp_fee from company where cp_no=5")).toDouble(), 0.0);
        QCOMPARE(value(QStringLiteral("select cp_logo from company where cp_no=5")).toByteArray(), logo);
        // The length of a NULL is NULL, which toInt() turns into 0, so this holds for an empty
        // signature and for a NULL one alike.
        QCOMPARE(value(QStringLiteral("select length(cp_sign) from company where cp_no=5")).toInt(), 0);
        QCOMPARE(value(QStringLiteral("select cp_bank from company where cp_no=5")).toString(), QStringLiteral("บัญชี 3"));
    }

    // A picture above 2 MB is refused before anything is sent (the server would drop the
    // connection for a packet beyond its limit); 2 MB exactly is taken.
    void profilePicturesAbove2MbAreRefused_data()
    {
        QTest::addColumn<bool>("logoOrSign");
        // Each row must supply exactly the column's type, as Qt Test checks it at run time. That
        // is why the 20 MB figure, 20971520, is cast to qsizetype.
        QTest::addColumn<qsizetype>("bytes");
        QTest::addColumn<int>("error");
        // Error 0 means the save is accepted. This row and the next sit on either side of the
        // limit, one byte apart.
        QTest::newRow("logo 2 MB") << true << MaxProfilePictureBytes << 0;
        QTest::newRow("logo 2 MB + 1") << true << MaxProfilePictureBytes + 1 << err::ValueDoesNotFit;
        QTest::newRow("signature 20 MB") << false << qsizetype(20 * 1024 * 1024) << err::ValueDoesNotFit;
    }
    void profilePicturesAbove2MbAreRefused()
    {
        QFETCH(bool, logoOrSign);
        QFETCH(qsizetype, bytes);
        QFETCH(int, error);
        const std::optional<CompanyProfile> before = LoadProfile(co, 1);
        QVERIFY(before);
        CompanyProfile p = *before;
        p.company = QStringLiteral("ชื่อใหม่");
        // Plain filler, not an image: the store judges the size of the bytes and does not need a
        // picture it can decode.
        const QByteArray picture(bytes, 'x');
        // Stays 0 when nothing is thrown, which matches the error column of the accepted row.
        int got = 0;
        try {
            SaveProfile(co, p, false, logoOrSign ? std::optional(picture) : std::nullopt,
                        logoOrSign ? std::nullopt : std::optional(picture));
        } catch (const QvError &e) {
            got = e.number();
        }
        QCOMPARE(got, error);
        const QString column = logoOrSign ? QStringLiteral("cp_logo") : QStringLiteral("cp_sign");
        const qint64 kept = logoOrSign ? before->logo.size() : before->sign.size();
        // A refusal must leave the whole record alone. The new company name was sent in the same
        // call, so both the picture's length and the name are checked against what was there
        // before.
        QCOMPARE(value(QStringLiteral("select length(%1) from company where cp_no=1").arg(column)).toLongLong(),
                 error ? kept : qint64(bytes));
        QCOMPARE(value(QStringLiteral("select cp_comp from company where cp_no=1")).toString(),
                 error ? before->company : p.company);
        CompanyProfile back = *before;
        // An accepted save may have moved the record's version, so the one read at the start could
        // be out of date by now. Writing the first state back also gives the next data row the
        // same starting point.
        back.version = LoadProfile(co, 1)->version;  // as a window reads it again
        SaveProfile(co, back, false, before->logo, before->sign);  // the connection still serves
    }

    void profileNumberAtItsLimit()
    {
        Db::execute(co, QStringLiteral("delete from company where cp_no>3"));
        // 2147483647 is the largest 32-bit signed number, so the number after it cannot be held.
        // Both asking for it and saving a new profile must fail with Overflow.
        Db::execute(co, QStringLiteral("insert into company (cp_no,cp_comp,cp_add) values (2147483647,'last','')"));
        QCOMPARE(errorOf([&] { NextProfileNumber(co); }), err::Overflow);
        CompanyProfile p;
        p.company = QStringLiteral("one too many");
        QCOMPARE(errorOf([&] { SaveProfile(co, p, true, std::nullopt, std::nullopt); }), err::Overflow);
        // A sum that wrapped round would have stored a number at or below zero; the name catches
        // the record under any other number.
        QCOMPARE(value(QStringLiteral("select count(*) from company where cp_no<=0 or cp_comp=?"), {p.company}).toInt(), 0);
        // The row at the limit must not stay behind, as the next test asks for the next number and
        // needs a real one.
        Db::execute(co, QStringLiteral("delete from company where cp_no>3"));
    }

    void shopRefusesAnEmptyCompanyTable()
    {
        // The number a new profile would take: deleting every profile gives none of theirs again.
        const int next = NextProfileNumber(co);
        Db::execute(co, QStringLiteral("delete from company"));
        ScriptedPrompt prompt;
        frmShop w;
        QVERIFY(!w.load());
        // load() tells the user itself, exactly once, and returns false, so a caller has only to
        // give up opening the window.
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(LicensedText(co), QString());
        QCOMPARE(NextProfileNumber(co), next);
        // Text with anything after the digits is refused as a whole; "7a" is not read as 7.
        QCOMPARE(errorOf([] { VatRateOf(QStringLiteral("7a"), QString()); }), err::InvalidValue);
    }

    void pictureBoxShowsAStoredPicture()
    {
        Db::execute(co, QStringLiteral("delete from company"));
        // Profile 1 gets a picture of 30 by 20 and profile 2 a NULL. The box below is 60 by 40,
        // the same shape at twice the size.
        Db::execute(co, QStringLiteral("insert into company (cp_no,cp_add,cp_logo) values (1,'',?),(2,'',NULL)"),
                    {pngBytes(Qt::yellow, QSize(30, 20))});
        QLabel box;
        box.resize(60, 40);
        // The NULL row is read first, into a fresh label, so the empty pixmap shows that nothing
        // was set. The call reports this by returning false.
        QVERIFY(!LoadImageFromTable(co, QStringLiteral("cp_logo"), QStringLiteral("company"), QStringLiteral("cp_no"),
                                    QStringLiteral("2"), &box));
        QVERIFY(box.pixmap().isNull());
        QVERIFY(LoadImageFromTable(co, QStringLiteral("cp_logo"), QStringLiteral("company"), QStringLiteral("cp_no"),
                                   QStringLiteral("1"), &box));
        // A stored picture is scaled to the box, here up from 30 by 20. The shapes are equal, so
        // it fills the box exactly.
        QCOMPARE(box.pixmap().size(), QSize(60, 40));
    }

    // ---- About box --------------------------------------------------------------------------

    void aboutShowsProfileOne()
    {
        Db::execute(co, QStringLiteral("delete from company"));
        // The second profile has other values in each field, so text taken from the wrong row
        // would show. Profile 1 has an empty telephone, which leaves the trailing space in the
        // licensed text expected below.
        Db::execute(co, QStringLiteral("insert into company (cp_no,cp_comp,cp_name,cp_add,cp_tell) values "
                                       "(1,'ร้าน ก','นาย ก','ถนน 1',''),(2,'ร้าน ข','นาย ข','ถนน 2','099')"));
        frmAbout w;
        w.load();
        QCOMPARE(w.windowTitle(), QStringLiteral("About Quorvane"));
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("lblTitle"))->text(), QStringLiteral("Quorvane"));
        // The build number is taken from the checkout, so the expected text follows the package
        // version and needs no edit when it changes.
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Version V5.6 Build ") + test::TestDb::checkoutPackageVersion());
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("lblLicensed"))->text(),
                 QStringLiteral("นาย ก\nร้าน ก\nถนน 1 "));
        QVERIFY(w.findChild<QLabel *>(QStringLiteral("lblwww"))->text().startsWith(QStringLiteral("https://")));
    }
    // The company's VAT rate is a whole percent, 0 to 100, typed or stored: the shop window refuses
    // anything else at its box (nothing stored), and a rate stored past it is refused by every
    // reader, never used by a bill or a print.
    void shopVatRateIsAWholePercent_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");  // -1: refused, the stored 7 stays
        QTest::newRow("150") << QStringLiteral("150") << -1;
        // 101 and 100 mark the upper end of the range: the first is refused and the second stored.
        QTest::newRow("101") << QStringLiteral("101") << -1;
        QTest::newRow("7.5") << QStringLiteral("7.5") << -1;
        QTest::newRow("-7") << QStringLiteral("-7") << -1;
        QTest::newRow("1,5") << QStringLiteral("1,5") << -1;
        QTest::newRow("100") << QStringLiteral("100") << 100;
        QTest::newRow("10") << QStringLiteral("10") << 10;
        // A cleared box is no rate: the company's VAT is never turned off by an empty box.
        QTest::newRow("blank") << QString() << -1;
    }
    void shopVatRateIsAWholePercent()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        Db::execute(co, QStringLiteral("delete from company"));
        // The starting rate is 7, not 0, so a refused entry can be told from one that was quietly
        // stored as 0.
        Db::execute(co, QStringLiteral("insert into company (cp_no,cp_comp,cp_add,cp_tax) values (1,'ร้าน','',7)"));
        ScriptedPrompt prompt;
        frmShop w;
        QVERIFY(w.load());
        w.show();
        auto *rate = w.findChild<QLineEdit *>(QStringLiteral("txtShop_5"));
        rate->setFocus();
        // With the old rate selected, the first key replaces it. An empty text types no key at
        // all, so the blank row needs the Backspace below to delete the selection.
        rate->selectAll();
        QTest::keyClicks(rate, typed);
        if (typed.isEmpty()) QTest::keyClick(rate, Qt::Key_Backspace);  // the clerk clears the box
        QCOMPARE(rate->text(), typed);  // nothing typed is dropped: the reader judges it
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
        if (stored < 0) {
            // The message must name the box and state the range, so two parts of the text are
            // looked for and its full wording is left free.
            QVERIFY2(prompt.lastText().contains(QStringLiteral("ฐานภาษี")), qPrintable(prompt.lastText()));
            QVERIFY2(prompt.lastText().contains(QStringLiteral("0 ถึง 100")), qPrintable(prompt.lastText()));
            QCOMPARE(value(QStringLiteral("select cp_tax from company where cp_no=1")).toInt(), 7);
        } else {
            QCOMPARE(prompt.lastText(), Saved);
            QCOMPARE(value(QStringLiteral("select cp_tax from company where cp_no=1")).toInt(), stored);
            QCOMPARE(CompanyVatRate(co), stored);
        }
    }
    void storedVatRateOutsideItsRangeIsRefused()
    {
        Db::execute(co, QStringLiteral("delete from company"));
        // One rate lies above the range and one below it. CompanyVatRate reads profile 1 when no
        // number is given, so the two calls below cover both ends.
        Db::execute(co, QStringLiteral("insert into company (cp_no,cp_comp,cp_add,cp_tax) values (1,'ร้าน','',150),(2,'สอง','',-1)"));
        QCOMPARE(errorOf([&] { CompanyVatRate(co); }), err::InvalidValue);
        QCOMPARE(errorOf([&] { CompanyVatRate(co, 2); }), err::InvalidValue);
        QCOMPARE(errorOf([&] { LoadProfile(co, 1); }), err::InvalidValue);
        QCOMPARE(CompanyVatRate(co, 3), 0);  // no such profile
        // The store checks the rate on its own, so a caller that goes round the window's box is
        // refused as well.
        CompanyProfile p;
        p.no = 2;
        p.company = QStringLiteral("สอง");
        p.taxBase = 150;
        QCOMPARE(errorOf([&] { SaveProfile(co, p, false, std::nullopt, std::nullopt); }), err::InvalidValue);
        QCOMPARE(value(QStringLiteral("select cp_comp from company where cp_no=2")).toString(), QStringLiteral("สอง"));
    }
};

// Creates the application object before the tests run; the widgets and pixmaps used here cannot be
// made without one.
QTEST_MAIN(TestSettingsWindows)
#include "tst_settingswindows.moc"
