// A stored catalogue length (centimetres in every company) as each aluminium window shows it to a
// centimetre and to a millimetre login, offscreen by the windows' control names: the price window,
// the profile editor and the bulk editor show a bar length in the login's unit, so do the off-cut
// list and the allowance; the weight window shows the bar length its weights are priced over as
// stored, in centimetres, whatever the login's unit.
#include <QtTest>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "catalogue/forms/frmAddProfile.h"
#include "catalogue/forms/frmAluLong.h"
#include "catalogue/forms/frmAluPlus.h"
#include "support/CatalogueWindows.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using namespace qv::catalogue;
using qv::test::child;
using qv::test::chooseText;
using qv::test::RowOfKey;

namespace {
const QString kSliding = QStringLiteral("หน้าต่างบานเลื่อน (Sliding)");
// The profile every row reads: SL-201, a bar of 600 cm in the demo.
const QString kProfile = QStringLiteral("00004");

// What a window shows of a length: the caption that names it and the figure.
struct Shown {
    QString caption, figure;
};
Shown cellOf(const GridModel &g, int row, int col) { return {g.text(0, col), g.text(row, col)}; }
}  // namespace

class TestLengthsShown : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db;

    // The window named, opened as the clerk opens it on the sliding group, and what it shows.
    Shown shownBy(const QString &window)
    {
        if (window == QLatin1String("weights")) {
            const test::CatalogueCell c = test::OpenCatalogueCell(QStringLiteral("profile weight"));
            GridModel &g = static_cast<frmAluWeight *>(c.window.get())->grid();
            return cellOf(g, RowOfKey(g, 0, kProfile), 3);
        }
        if (window == QLatin1String("price window")) {
            const test::CatalogueCell c = test::OpenCatalogueCell(QStringLiteral("profile price"));
            GridModel &g = static_cast<frmAluminium *>(c.window.get())->priceGrid();
            return cellOf(g, RowOfKey(g, 0, kProfile), 4);
        }
        if (window == QLatin1String("bulk editor")) {
            frmAluLong w;
            w.show();
            chooseText(child<QComboBox>(w, "cboGroup_0"), kSliding);
            return cellOf(w.grid(), RowOfKey(w.grid(), 0, kProfile), 6);
        }
        if (window == QLatin1String("profile editor")) {
            frmAddProfile w(QStringLiteral("A"));
            w.show();
            chooseText(child<QComboBox>(w, "cboProfile"), kSliding);
            return cellOf(w.grid(), RowOfKey(w.grid(), 0, kProfile), 7);
        }
        if (window == QLatin1String("allowance")) {
            frmAluPlus w;
            return {child<QLabel>(w, "Label1")->text(), child<QLineEdit>(w, "txtAluPlus")->text()};
        }
        // The demo's first off-cut of the natural colour in the group: 150 cm.
        frmAluminium w(QStringLiteral("A"));
        w.show();
        child<QTabWidget>(w, "sTabAlu")->setCurrentIndex(1);
        chooseText(child<QComboBox>(w, "cboAluNoFullColor_0"), QStringLiteral("สีอลูมิเนียมธรรมชาติ (อะโนไดซ์)"));
        chooseText(child<QComboBox>(w, "cboAluGroup_1"), kSliding);
        return cellOf(w.stockGrid(), 1, 6);
    }

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        db = std::make_unique<test::TestDb>(true);
    }

    void storedLengthAsEachWindowShowsIt_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("multiplier");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("figure");
        // The weights are priced over the bar as stored (600 cm = 6 m), for a millimetre login too.
        QTest::newRow("weights, cm") << "weights" << 1 << "ความยาว" << "600";
        QTest::newRow("weights, mm") << "weights" << 10 << "ความยาว" << "600";
        QTest::newRow("bulk editor, cm") << "bulk editor" << 1 << "ระยะคำนวณ" << "600";
        QTest::newRow("bulk editor, mm") << "bulk editor" << 10 << "ระยะคำนวณ" << "6000";
        QTest::newRow("profile editor, cm") << "profile editor" << 1 << "ยาว (ซม.)" << "600";
        QTest::newRow("profile editor, mm") << "profile editor" << 10 << "ยาว (มม.)" << "6000";
        QTest::newRow("price window, cm") << "price window" << 1 << "ยาว (ซม.)" << "600";
        QTest::newRow("price window, mm") << "price window" << 10 << "ยาว (มม.)" << "6000";
        QTest::newRow("off-cuts, cm") << "off-cuts" << 1 << "ความยาว ( ซม. )" << "150";
        QTest::newRow("off-cuts, mm") << "off-cuts" << 10 << "ความยาว ( มม. )" << "1500";
        // The allowance is 10 cm in the demo.
        QTest::newRow("allowance, cm") << "allowance" << 1 << "เผื่อระยะ ( ซม. )" << "10";
        QTest::newRow("allowance, mm") << "allowance" << 10 << "เผื่อระยะ ( มม. )" << "100";
    }
    void storedLengthAsEachWindowShowsIt()
    {
        QFETCH(QString, window);
        QFETCH(int, multiplier);
        QFETCH(QString, caption);
        QFETCH(QString, figure);
        LoginValues &login = App::instance().login;
        login = LoginValues();
        login.LoginName = QStringLiteral("clerk");
        login.DataDbName = db->company();
        login.LanguageCode = QStringLiteral("1");
        login.LengthMultiplier = qint16(multiplier);
        login.LengthUnitLabel = multiplier == 10 ? QStringLiteral("มม.") : QStringLiteral("ซม.");
        test::ScriptedPrompt prompt;
        const Shown shown = shownBy(window);
        QVERIFY2(prompt.shown.empty(), qPrintable(prompt.lastText()));
        QCOMPARE(shown.caption, caption);
        QCOMPARE(shown.figure, figure);
    }
};

QTEST_MAIN(TestLengthsShown)
#include "tst_lengths_shown.moc"
