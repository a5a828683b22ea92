// What a person sees of the base windows before any data: fixed dialog frames without minimise
// and maximise boxes, passwords shown as "*", a login window as wide as its caption, and the tab
// order the design gives (laid down in the windows' .ui files).
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLayout>
#include <QLineEdit>
#include <QTemporaryDir>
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
        QTest::newRow("frmLanguage") << Maker([] { return new frmLanguage; });
        QTest::newRow("frmProfileName") << Maker([] { return new catalogue::frmProfileName; });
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
        frmUser user;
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
