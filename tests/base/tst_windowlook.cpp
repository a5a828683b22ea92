// What a person sees of the base windows before any data: fixed dialog frames without minimise
// and maximise boxes, passwords shown as "*", a login window as wide as its caption, and the tab
// order the design gives (laid down in the windows' .ui files).
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>
#include <memory>
#include "base/SharedState.h"
#include "base/forms/frmAbout.h"
#include "base/forms/frmCurrency.h"
#include "base/forms/frmDigit.h"
#include "base/forms/frmLanguage.h"
#include "base/forms/frmLogin.h"
#include "base/forms/frmUpdate.h"
#include "base/forms/frmUser.h"
#include "base/forms/ShowModal.h"
#include "accounts/forms/frmCashBook.h"
#include "accounts/forms/frmInvoice.h"
#include "accounts/forms/frmPayTerm.h"
#include "accounts/forms/frmPromise.h"
#include "sales/forms/frmJobSale.h"
#include "sales/forms/frmSale.h"
#include "designs/forms/frmJobProfile.h"
#include <QComboBox>
#include "catalogue/forms/frmProfileName.h"
#include "support/ScriptedPrompt.h"

using namespace qv;
using Maker = std::function<QDialog *()>;
Q_DECLARE_METATYPE(Maker)

namespace {
// The object names of the controls Tab walks through, from `first` round to it again.
QStringList tabOrder(QWidget *first)
{
    QStringList names;
    QWidget *w = first;
    do {
        if (w->focusPolicy() & Qt::TabFocus)
            names << w->objectName();
        w = w->nextInFocusChain();
    } while (w && w != first);
    return names;
}
// A control that would like more room than the screen has but can do with little.
class Roomy : public QWidget {
public:
    Roomy(QSize hint, QWidget *parent) : QWidget(parent), hint_(hint) {}
    QSize sizeHint() const override { return hint_; }
    QSize minimumSizeHint() const override { return {100, 100}; }

private:
    QSize hint_;
};
}  // namespace

class TestWindowLook : public QObject {
    Q_OBJECT
    QTemporaryDir programDir;
    std::unique_ptr<test::ScriptedPrompt> prompt;

private slots:
    void initTestCase()
    {
        App::instance().programDir = programDir.path();
        App::setQuitAction([] {});
        prompt = std::make_unique<test::ScriptedPrompt>();
    }

    void fixedFramesHaveNoMinimiseOrMaximise_data()
    {
        QTest::addColumn<Maker>("make");
        QTest::newRow("frmLogin") << Maker([] { return new frmLogin; });
        QTest::newRow("frmUpdate") << Maker([] { return new frmUpdate(QStringLiteral(" V9.9"), QString(), QString()); });
        QTest::newRow("frmAbout") << Maker([] { return new frmAbout; });
        QTest::newRow("frmCurrency") << Maker([] { return new frmCurrency; });
        QTest::newRow("frmDigit") << Maker([] { return new frmDigit; });
        QTest::newRow("frmLanguage") << Maker([] { return new frmLanguage(QStringLiteral("lgu")); });
        QTest::newRow("frmProfileName") << Maker([] { return new catalogue::frmProfileName(QStringLiteral("A")); });
    }
    void fixedFramesHaveNoMinimiseOrMaximise()
    {
        QFETCH(Maker, make);
        std::unique_ptr<QDialog> w(make());
        const Qt::WindowFlags flags = w->windowFlags();
        QVERIFY(flags & Qt::CustomizeWindowHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint)));
        QCOMPARE(w->layout()->sizeConstraint(), QLayout::SetFixedSize);
        w->adjustSize();
        QCOMPARE(w->minimumSize(), w->maximumSize());
    }

    void passwordsShowStars()
    {
        frmLogin login;
        QCOMPARE(login.findChild<QLineEdit *>(QStringLiteral("txtPassword"))->echoMode(), QLineEdit::Password);
        QCOMPARE(login.findChild<QLineEdit *>(QStringLiteral("txtUserName"))->echoMode(), QLineEdit::Normal);
        frmUser user(QStringLiteral("clerk"));
        QCOMPARE(user.txtUser(2)->echoMode(), QLineEdit::Password);
        QCOMPARE(user.txtUser(3)->echoMode(), QLineEdit::Password);
        QCOMPARE(user.txtUser(0)->echoMode(), QLineEdit::Normal);
    }

    void loginIsAsWideAsItsCaption()
    {
        frmLogin login;
        login.adjustSize();
        QVERIFY(login.windowTitle().startsWith(QStringLiteral("ลงชื่อเข้าใช้งาน V")));
        const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
        QVERIFY2(login.width() > title.horizontalAdvance(login.windowTitle()) + 2 * title.height(),
                 qPrintable(QStringLiteral("width %1").arg(login.width())));
    }

    // A window whose natural size is beyond the screen opens within it, frame and all (its buttons reachable),
    // never smaller than its layout needs.
    void aWindowLargerThanTheScreenOpensWithinIt_data()
    {
        QTest::addColumn<bool>("fixedFrame");
        QTest::newRow("sizeable") << false;
        QTest::newRow("fixed frame") << true;
    }
    void aWindowLargerThanTheScreenOpensWithinIt()
    {
        QFETCH(bool, fixedFrame);
        const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
        QDialog d;
        auto *layout = new QVBoxLayout(&d);
        // A natural size beyond the screen, a minimum well within it.
        auto *roomy = new Roomy(room + QSize(300, 200), &d);
        layout->addWidget(roomy);
        if (fixedFrame)
            layout->setSizeConstraint(QLayout::SetFixedSize);
        else
            d.resize(room + QSize(300, 200));  // as its design gave it
        QSize shown;
        const ModalRunner previous = SetModalRunner([&](QDialog *w) {
            if (w->layout()) w->layout()->activate();
            shown = w->size();
            return int(QDialog::Rejected);
        });
        ShowModal(&d);
        // with the window manager's frame around it: a title bar of 30 px and borders of 4 px at least
        shown += QSize(2 * 4, 30 + 4);
        QVERIFY2(shown.width() <= room.width() && shown.height() <= room.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height())));
        QVERIFY(shown.width() >= 100 && shown.height() >= 100);
        if (fixedFrame) QCOMPARE(d.minimumSize(), d.maximumSize());
        // one that fits keeps its size
        QDialog small;
        small.resize(200, 150);
        ShowModal(&small);
        QCOMPARE(shown, QSize(200, 150));
        SetModalRunner(previous);
    }

    // The counter sale and the accounts windows, in the program's font, fit the 1366 x 768 screen
    // the program is made for: none needs more room than that.
    void windowsFitTheScreen_data()
    {
        QTest::addColumn<Maker>("make");
        QTest::newRow("frmSale") << Maker([] { return new frmSale; });
        QTest::newRow("frmJobSale") << Maker([] { return new frmJobSale; });
        // each mode of the billing window shows one of its two grids
        QTest::newRow("frmInvoice") << Maker([] {
            auto *w = new frmInvoice;
            w->findChild<QWidget *>(QStringLiteral("mfgInstall"))->hide();
            return w;
        });
        QTest::newRow("frmPromise") << Maker([] { return new frmPromise; });
        QTest::newRow("frmPayTerm") << Maker([] { return new frmPayTerm; });
        QTest::newRow("frmCashBook") << Maker([] { return new frmCashBook; });
        // the design editor with the long entries its lists take from the catalogue
        QTest::newRow("frmJobProfile") << Maker([] {
            auto *w = new frmJobProfile;
            for (QComboBox *c : w->findChildren<QComboBox *>())
                c->addItem(QStringLiteral("00G- ระบุขนาด/ระบุจำนวน อลูมิเนียมทั่วไป (ไม่ระบุกลุ่ม) ยาวมาก"));
            return w;
        });
    }
    void windowsFitTheScreen()
    {
        QFETCH(Maker, make);
        const QFont before = QApplication::font();
        QFont font(QStringLiteral("Loma"));
        font.setPointSize(10);
        QApplication::setFont(font);
        std::unique_ptr<QDialog> w(make());
        const QSize need = w->minimumSizeHint();
        QApplication::setFont(before);
        QVERIFY2(need.width() <= 1366 && need.height() <= 768 - 30,
                 qPrintable(QStringLiteral("%1x%2").arg(need.width()).arg(need.height())));
    }

    void tabOrderFollowsTheDesign_data()
    {
        QTest::addColumn<Maker>("make");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QStringList>("order");
        QStringList digit{QStringLiteral("chkText_0")};
        for (int k = 0; k < 6; ++k)
            digit << QStringLiteral("txtText_%1").arg(k) << QStringLiteral("cboText_%1").arg(k);
        digit << QStringLiteral("chkText_3") << QStringLiteral("cboText_6") << QStringLiteral("chkText_1")
              << QStringLiteral("cboDigit_0") << QStringLiteral("cboText_7") << QStringLiteral("chkText_2")
              << QStringLiteral("cboDigit_1") << QStringLiteral("cmdPreview") << QStringLiteral("OKButton");
        QTest::newRow("frmDigit: each prefix in its kind's line") << Maker([] { return new frmDigit; })
                                                                 << QStringLiteral("chkText_0") << digit;
        QTest::newRow("frmLogin") << Maker([] { return new frmLogin; }) << QStringLiteral("txtUserName")
                                  << QStringList{QStringLiteral("txtUserName"), QStringLiteral("txtPassword"),
                                                 QStringLiteral("cmdOK"), QStringLiteral("cmdCancel")};
    }
    void tabOrderFollowsTheDesign()
    {
        QFETCH(Maker, make);
        QFETCH(QString, first);
        QFETCH(QStringList, order);
        std::unique_ptr<QDialog> w(make());
        QCOMPARE(tabOrder(w->findChild<QWidget *>(first)), order);
    }
};

QTEST_MAIN(TestWindowLook)
#include "tst_windowlook.moc"
