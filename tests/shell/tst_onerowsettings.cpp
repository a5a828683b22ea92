// A company's one-row settings, each saved whole by its window: the rounding step of prices per set
// (frmCurrency) and the off-cut allowance (frmAluPlus). Another writer sets the figure between the
// window's read and the clerk's save (another program's statement, or a second desk's save): the
// clerk's save is refused with 140 naming that writer, and what it set stays stored. Kept as typed,
// the window is refused again; read again on the clerk's Yes, it shows the other figure and the
// clerk's figure chosen again is stored.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <functional>
#include <memory>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/RecordVersion.h"
#include "base/Rounding.h"
#include "base/SharedState.h"
#include "base/forms/frmCurrency.h"
#include "catalogue/AluPrices.h"
#include "catalogue/forms/frmAluPlus.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::child;

namespace {

// One setting's window as the clerk uses it.
struct SettingWindow {
    std::unique_ptr<QDialog> window;
    std::function<void()> chooseClerksFigure;  // the clerk's figure, typed or chosen
    std::function<QString()> shown;            // the figure the window shows
};

SettingWindow openWindow(const QString &setting)
{
    SettingWindow s;
    if (setting == QLatin1String("rounding step")) {
        auto *w = new frmCurrency;
        s.window.reset(w);
        w->load();
        w->show();
        s.chooseClerksFigure = [w] { QTest::mouseClick(child<QRadioButton>(*w, "optCurrency_1"), Qt::LeftButton); };  // tens
        s.shown = [w] {
            for (int i = 0; i < 3; ++i)
                if (w->option(i)->isChecked()) return QString::number(i == 0 ? 0 : i == 1 ? 10 : 100);
            return QString();
        };
    } else {
        auto *w = new catalogue::frmAluPlus;
        s.window.reset(w);
        w->show();
        auto *box = child<QLineEdit>(*w, "txtAluPlus");
        s.chooseClerksFigure = [box] {
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("25"));
        };
        s.shown = [box] { return box->text(); };
    }
    return s;
}

}  // namespace

class TestOneRowSettings : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db;
    QString co;

    // The stored figure, as the window shows it.
    QString stored(const QString &setting) const
    {
        if (setting == QLatin1String("rounding step"))
            return Db::scalar(co, QStringLiteral("select cd_type from curadjust")).toString();
        return QString::number(Db::scalar(co, QStringLiteral("select al_plus from aluplus")).toDouble());
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<test::TestDb>(true);
        co = db->company();
        App &app = App::instance();
        app.login = LoginValues();
        app.login.LoginName = app.login.UserCode = QStringLiteral("clerk");
        app.login.DataDbName = co;
        app.login.LengthMultiplier = 1;
        app.login.LengthUnitLabel = QStringLiteral("ซม.");
        app.login.LanguageCode = QStringLiteral("1");
    }

    void savedOverAnothersChangeIsRefused_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("theirs");  // the figure the other writer sets
        QTest::addColumn<QString>("ours");    // the clerk's
        QTest::addColumn<QString>("named");   // how 140 names the other writer
        for (const char *writer : {"another program", "second desk"}) {
            const QString named = qstrcmp(writer, "second desk") == 0 ? QStringLiteral("บันทึกโดย deskb") : QStringLiteral("แก้ไขโดยรายการอื่น");
            QTest::addRow("rounding step, %s", writer) << "rounding step" << writer << "100" << "10" << named;
            QTest::addRow("off-cut allowance, %s", writer) << "off-cut allowance" << writer << "7" << "25" << named;
        }
    }
    void savedOverAnothersChangeIsRefused()
    {
        QFETCH(QString, setting);
        QFETCH(QString, writer);
        QFETCH(QString, theirs);
        QFETCH(QString, ours);
        QFETCH(QString, named);
        Db::execute(co, QStringLiteral("update curadjust set cd_type=0"));
        Db::execute(co, QStringLiteral("update aluplus set al_plus=10"));
        test::ScriptedPrompt prompt;
        SettingWindow w = openWindow(setting);

        // The other writer, after the window read the figure.
        if (writer == QLatin1String("another program")) {
            Db::execute(co, setting == QLatin1String("rounding step") ? QStringLiteral("update curadjust set cd_type=?")
                                                                       : QStringLiteral("update aluplus set al_plus=?"),
                        {theirs});
        } else {
            WriteToken press;
            if (setting == QLatin1String("rounding step")) {
                SaveRoundingStep(co, theirs.toInt(), ReadRoundingStep(co), QStringLiteral("deskb"), press);
            } else {
                qint64 version = 0;
                catalogue::ReadAllowance(co, &version);
                catalogue::SaveAllowance(co, theirs, 1, version, QStringLiteral("deskb"), press);
            }
        }
        QCOMPARE(stored(setting), theirs);

        // Kept as typed (No to reading it again): refused, theirs stays.
        w.chooseClerksFigure();
        QTest::mouseClick(child<QPushButton>(*w.window, "OKButton"), Qt::LeftButton);
        QVERIFY2(!prompt.shown.isEmpty(), "saved over the other writer's figure without a word");
        const QString said = prompt.shown.front().text;
        QVERIFY2(said.contains(errorText(err::RecordChangedElsewhere).message), qPrintable(said));
        QVERIFY2(said.contains(named), qPrintable(said));
        QCOMPARE(stored(setting), theirs);
        QTest::mouseClick(child<QPushButton>(*w.window, "OKButton"), Qt::LeftButton);
        QVERIFY(prompt.told(errorText(err::RecordChangedElsewhere).message, 2));
        QCOMPARE(stored(setting), theirs);

        // Read again on Yes: the window shows theirs; the clerk's figure chosen again is stored.
        prompt.answers.enqueue(true);
        QTest::mouseClick(child<QPushButton>(*w.window, "OKButton"), Qt::LeftButton);
        QCOMPARE(w.shown(), theirs);
        w.chooseClerksFigure();
        QTest::mouseClick(child<QPushButton>(*w.window, "OKButton"), Qt::LeftButton);
        QCOMPARE(prompt.lastText(), errorText(err::Saved).message);
        QCOMPARE(stored(setting), ours);
    }
};

QTEST_MAIN(TestOneRowSettings)
#include "tst_onerowsettings.moc"
