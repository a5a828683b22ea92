// The demo company as a newcomer first sees it: About names the Thai workshop of profile 1, and
// the profiles window shows its logo and signature and the branch profile 3 after the gap.
#include <QComboBox>
#include <QLabel>
#include <QtTest>
#include "base/CompanyProfile.h"
#include "base/PictureHelpers.h"
#include "base/SharedState.h"
#include "base/forms/frmAbout.h"
#include "base/forms/frmShop.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;

// Opens the two windows and the profile loader against one seeded database and compares what they
// give back. initTestCase makes the database and puts its name in the login's DataDbName before
// the first test, because the forms are constructed without a database name. LoadProfile is handed
// the name directly. Each test builds its own window, so none relies on a selection left by
// another.
class TestDemoProfile : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db;

private slots:
    void initTestCase()
    {
        db = std::make_unique<test::TestDb>(true);
        App::instance().login.DataDbName = db->company();
    }

    void aboutNamesTheWorkshop()
    {
        test::ScriptedPrompt prompt;
        frmAbout w;
        w.load();
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("lblLicensed"))->text(),
                 QStringLiteral("นายสมชาย ใจดี\nห้างหุ้นส่วนจำกัด ศรีสยาม อลูมิเนียม แอนด์ กลาส\n"
                                "99/12 หมู่ 4 ถนนพหลโยธิน ตำบลคลองหนึ่ง อำเภอคลองหลวง จังหวัดปทุมธานี 12120 "
                                "โทร. 02-123-4567, 081-234-5678"));
        QVERIFY(prompt.shown.isEmpty());
    }

    void profileOneCarriesPicturesOfTheBoxesSize()
    {
        const std::optional<CompanyProfile> p = LoadProfile(db->company(), 1);
        // Testing p first stops the && before an empty optional is dereferenced; the later lines
        // rely on this check.
        QVERIFY(p && p->hasLogo && p->hasSign);
        QCOMPARE(p->taxId.size(), 13);
        QCOMPARE(p->taxBase, 7);
        QVERIFY(p->bank.contains(QStringLiteral("เลขที่")));
        QCOMPARE(DecodePicture(p->logo).size(), QSize(200, 110));
        QCOMPARE(DecodePicture(p->sign).size(), QSize(200, 43));
    }

    void shopListsProfilesByNumberAcrossTheGap()
    {
        test::ScriptedPrompt prompt;
        frmShop w;
        QVERIFY(w.load());
        QCOMPARE(w.profiles()->count(), 2);
        QVERIFY(!w.logo()->pixmap().isNull());
        QVERIFY(!w.sign()->pixmap().isNull());
        // Position 1 in the list is company number 3, because number 2 does not exist. A list
        // position plus one would give 2, so the number has to come from currentNumber.
        w.profiles()->setCurrentIndex(1);
        QCOMPARE(w.profiles()->currentText(), QStringLiteral("บริษัทที่ 3"));
        QCOMPARE(w.currentNumber(), 3);
        QCOMPARE(w.text(0), QStringLiteral("บริษัท ศรีสยาม กระจกนิรภัย จำกัด (สาขารังสิต)"));
        QVERIFY(w.logo()->pixmap().isNull());  // the branch has no pictures
    }
};

// QTEST_MAIN creates a QApplication here, which widgets need.
QTEST_MAIN(TestDemoProfile)
#include "tst_demoprofile.moc"
