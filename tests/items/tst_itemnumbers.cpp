// Numbers typed into the job's item dialogs as a clerk types them, key by key: what a box's kind
// does not take (a quantity of 2.5 sets, a comma that is no thousands grouping, a minus, a size
// past a length's range) is refused at that box with a message naming it, and nothing reaches the
// item grid; what it takes reaches the grid and the item code exactly, in the login's unit.
#include <QtTest>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "base/Errors.h"
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "engine/Engine.h"
#include "engine/ItemCode.h"
#include "items/forms/frmJobDetail.h"
#include "items/forms/frmJobGlsProcess.h"
#include "items/forms/frmJobGypsum.h"
#include "items/forms/frmJobTemper.h"
#include "job/JobWorkspace.h"
#include "SpecialFixture.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using namespace qv::items;
using qv::test::child;
using qv::test::dialogFailures;
namespace PriceCol = qv::engine::PriceCol;

namespace {

// Replaces a box's text the way a clerk does: select all, type.
void typeInto(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

void choose(QDialog &d, const QString &name, int pos)
{
    auto *b = child<QComboBox>(d, name);
    b->setCurrentIndex(pos);
    emit b->activated(pos);
}

// The refusal of a box: message 100 headed by the box's name.
bool refusedNaming(const test::ScriptedPrompt &prompt, const QString &box)
{
    const QString text = prompt.lastText();
    return text.startsWith(QLatin1Char('(') + box) && text.endsWith(errorText(err::InvalidValue).message);
}

QStringList gridTexts(const GridLook &g)
{
    QStringList all;
    for (int r = 0; r < g.rows(); ++r)
        all << g.rowTexts(r);
    return all;
}

}  // namespace

class TestItemNumbers : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;
    LoginValues login_;

    void millimetreLogin()
    {
        App::instance().login.LengthUnitLabel = QStringLiteral("มม.");
        App::instance().login.LengthMultiplier = 10;
        App::instance().login.LengthMultiplierX = 1;
    }

    // The sliding window of the demo, one panel set, with one box typed key by key; the dialog's
    // add button pressed. Returns whether the dialog wrote a row.
    bool addSliding(job::JobWorkspace &ws, const QString &box, const QString &typed)
    {
        SetModalRunner([&](QDialog *d) {
            d->show();
            d->activateWindow();
            CHECK_IN_DIALOG(QTest::qWaitForWindowActive(d), true);
            typeInto(child<QLineEdit>(*d, "txtInput_0"), "160");
            typeInto(child<QLineEdit>(*d, "txtInput_1"), "110");
            typeInto(child<QLineEdit>(*d, "txtInput_2"), "2");
            choose(*d, "cboWinNum", 1);
            typeInto(child<QLineEdit>(*d, "txtInput_7"), "160");
            typeInto(child<QLineEdit>(*d, "txtInput_8"), "110");
            QTest::mouseClick(child<QPushButton>(*d, "cmdWinNum"), Qt::LeftButton);
            choose(*d, "cboSpec_0", 1);
            choose(*d, "cboSpec_1", 1);
            choose(*d, "cboSpec_3", 1);
            typeInto(child<QLineEdit>(*d, box), typed);
            QTest::mouseClick(child<QPushButton>(*d, "cmdAdd"), Qt::LeftButton);
            const int result = d->result();
            if (result != QDialog::Accepted) {
                CHECK_IN_DIALOG(QApplication::focusWidget(), static_cast<QWidget *>(child<QLineEdit>(*d, box)));
                d->reject();
            }
            return result;
        });
        const bool added = frmJobDetail::openNew(ws, "sl2s01", "หน้าต่างบานเลื่อน");
        SetModalRunner({});
        return added;
    }

private slots:
    void initTestCase()
    {
        db_ = test::demoCompany();
        login_ = App::instance().login;
    }
    void cleanupTestCase() { db_.reset(); }
    void init()
    {
        App::instance().login = login_;
        dialogFailures.clear();
    }

    // The item dialog: a count of sets is whole, a length has its kind's range, a comma only
    // groups thousands. A refusal names the box, keeps the focus there and writes nothing: the
    // quotation can never print a quantity other than the one priced.
    void itemDialogRefusesAtTheBox_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("caption");
        QTest::newRow("2.5 sets") << "txtInput_2" << "2.5" << "จำนวน";
        QTest::newRow("1,5 sets") << "txtInput_2" << "1,5" << "จำนวน";
        QTest::newRow("1,2,3 sets") << "txtInput_2" << "1,2,3" << "จำนวน";
        QTest::newRow("-3 sets") << "txtInput_2" << "-3" << "จำนวน";
        QTest::newRow("0 sets") << "txtInput_2" << "0" << "จำนวน";
        QTest::newRow("width past a length") << "txtInput_0" << "1234567" << "กว้าง [W]";
        QTest::newRow("width 1e3") << "txtInput_0" << "1e3" << "กว้าง [W]";
        QTest::newRow("upper part 1,5") << "txtInput_3" << "1,5" << "ช่องบน [H1]";
        QTest::newRow("replace row 1.5") << "cboReplace" << "1.5" << "แทนที่รายการ";
    }
    void itemDialogRefusesAtTheBox()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, caption);
        test::ScriptedPrompt prompt;
        JobState job;
        job::JobWorkspace ws(job);
        ws.layoutGrids(QStringLiteral("ซม."));
        ws.SpecIndexString = QStringLiteral("020000010002");
        ws.GroupThickSet = QStringLiteral("0");
        const QStringList before = gridTexts(ws.mfgPrice);
        if (box == QLatin1String("cboReplace")) {
            SetModalRunner([&](QDialog *d) {
                d->show();
                d->activateWindow();
                CHECK_IN_DIALOG(QTest::qWaitForWindowActive(d), true);
                typeInto(child<QLineEdit>(*d, "txtInput_0"), "160");
                typeInto(child<QLineEdit>(*d, "txtInput_1"), "110");
                typeInto(child<QLineEdit>(*d, "txtInput_2"), "2");
                auto *replace = child<QComboBox>(*d, "cboReplace");
                replace->setFocus();
                replace->lineEdit()->selectAll();
                QTest::keyClicks(replace->lineEdit(), typed);
                QTest::mouseClick(child<QPushButton>(*d, "cmdAdd"), Qt::LeftButton);
                const int result = d->result();
                d->reject();
                return result;
            });
            QVERIFY(!frmJobDetail::openNew(ws, "sl2s01", "หน้าต่างบานเลื่อน"));
            SetModalRunner({});
        } else {
            QVERIFY(!addSliding(ws, box, typed));
        }
        QVERIFY2(refusedNaming(prompt, caption), qPrintable(prompt.lastText()));
        QVERIFY2(dialogFailures.isEmpty(), qPrintable(dialogFailures.join(", ")));
        QCOMPARE(gridTexts(ws.mfgPrice), before);
    }

    // What the boxes take reaches the row as read, once: thousands grouping read, the decimals
    // kept, in the row's cells and in the item code the add step packs.
    void itemDialogKeepsWhatItReads_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("col");        // the item grid's column that shows it, -1 the code
        QTest::addColumn<QString>("shown");  // the cell, or the code's six digits of the fixed part
        QTest::newRow("width 1,600.5") << "txtInput_0" << "1,600.5" << int(PriceCol::Width) << "1600.5";
        QTest::newRow("1,000 sets") << "txtInput_2" << "1,000" << int(PriceCol::Qty) << "1000";
        QTest::newRow("upper part 1,200.5") << "txtInput_3" << "1,200.5" << -1 << "012005";
    }
    void itemDialogKeepsWhatItReads()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(int, col);
        QFETCH(QString, shown);
        test::ScriptedPrompt prompt;
        JobState job;
        job::JobWorkspace ws(job);
        ws.layoutGrids(QStringLiteral("ซม."));
        ws.SpecIndexString = QStringLiteral("020000010002");
        ws.GroupThickSet = QStringLiteral("0");
        QVERIFY(addSliding(ws, box, typed));
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        if (col >= 0)
            QCOMPARE(ws.mfgPrice.text(1, col), shown);
        else
            QCOMPARE(ws.itemInput(1).itemCode.mid(8, 6), shown);
        // The panel set as the boxes read it: 160 x 110 cm packed in millimetres.
        QCOMPARE(ws.itemInput(1).itemCode.mid(32, 12), QStringLiteral("001600001100"));
    }

    // The ceiling designer: a width past a length's range (which the price run met as a 16-bit
    // overflow, error 6, leaving a 0.00 line) and a count of 2.5 are refused at their boxes;
    // no work set is added, so no item can be written.
    void ceilingRefusesAtTheBox_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("caption");
        QTest::newRow("width 1234567") << 0 << "1234567" << "ความกว้าง";
        QTest::newRow("count 2.5") << 3 << "2.5" << "จำนวน";
        QTest::newRow("length 1,5") << 1 << "1,5" << "ความยาว";
    }
    void ceilingRefusesAtTheBox()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, caption);
        test::ScriptedPrompt prompt;
        const items::JobRows rows;
        frmJobGypsum w(db_->company(), "etcgyp", rows);
        QVERIFY(w.load());
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QStringList typical{"600", "400", "50", "1", "60", "40", "0"};
        for (int i = 0; i < 7; ++i)
            typeInto(child<QLineEdit>(w, QStringLiteral("txtArea_%1").arg(i)), i == box ? typed : typical[i]);
        QTest::mouseClick(child<QPushButton>(w, "cmdAdd"), Qt::LeftButton);
        QVERIFY2(refusedNaming(prompt, caption), qPrintable(prompt.lastText()));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(child<QLineEdit>(w, QStringLiteral("txtArea_%1").arg(box))));
        QTest::mouseClick(child<QPushButton>(w, "OKButton"), Qt::LeftButton);
        QVERIFY(!w.rowWrite());
    }

    // The glass-processing designer in a millimetre login: the sizes are typed and shown in
    // millimetres under the login's label, kept in centimetres in the code; the same piece as the
    // centimetre login's 120 x 80 cm.
    void glassProcessingInMillimetres()
    {
        millimetreLogin();
        test::ScriptedPrompt prompt;
        const items::JobRows rows;
        frmJobGlsProcess w(db_->company(), QStringLiteral(QV_SOURCE_DIR), "etcgpj", rows);
        QVERIFY(w.load());
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(child<QLabel>(w, "Label1_10")->text(), QStringLiteral("มม."));
        typeInto(child<QLineEdit>(w, "txtSize_0"), "1,200");
        typeInto(child<QLineEdit>(w, "txtSize_1"), "800");
        QTest::keyClick(child<QLineEdit>(w, "txtSize_1"), Qt::Key_Tab);
        QCOMPARE(child<QLineEdit>(w, "txtSize_0")->text(), QStringLiteral("1200"));
        QTest::mouseClick(child<QPushButton>(w, "cmdAdd"), Qt::LeftButton);
        typeInto(child<QLineEdit>(w, "txtAmount"), "2");
        QTest::mouseClick(child<QPushButton>(w, "OKButton"), Qt::LeftButton);
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QVERIFY(w.rowWrite());
        const QString itemCode = w.rowWrite()->input.itemCode;
        const auto code = engine::GlassProcessItemCode::unpack(itemCode);
        QCOMPARE(code.sizes[0], 120.0);
        QCOMPARE(code.sizes[1], 80.0);

        // Opened again on its row, the sizes show in millimetres.
        JobState job;
        job::JobWorkspace ws(job);
        ws.layoutGrids(QStringLiteral("มม."));
        test::addJobRow(ws, QString(), "g", "0", "0", "2", itemCode);
        SetModalRunner([&](QDialog *d) -> int {
            CHECK_IN_DIALOG(child<QLineEdit>(*d, "txtSize_0")->text(), QStringLiteral("1200"));
            CHECK_IN_DIALOG(child<QLineEdit>(*d, "txtSize_1")->text(), QStringLiteral("800"));
            return QDialog::Rejected;
        });
        frmJobGlsProcess::openEdit(ws, 1, "กระจกแปรรูป");
        SetModalRunner({});
        QVERIFY2(dialogFailures.isEmpty(), qPrintable(dialogFailures.join(", ")));
    }

    // A size the millimetre login types with a centimetre's decimals is refused, not read as
    // centimetres: "120.55" mm is no size of the login's unit (one decimal of a millimetre).
    void glassProcessingRefusesAtTheBox()
    {
        millimetreLogin();
        test::ScriptedPrompt prompt;
        const items::JobRows rows;
        frmJobGlsProcess w(db_->company(), QStringLiteral(QV_SOURCE_DIR), "etcgpj", rows);
        QVERIFY(w.load());
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        typeInto(child<QLineEdit>(w, "txtSize_0"), "120.55");
        typeInto(child<QLineEdit>(w, "txtSize_1"), "800");
        QTest::mouseClick(child<QPushButton>(w, "cmdAdd"), Qt::LeftButton);
        QVERIFY2(refusedNaming(prompt, QStringLiteral("ความยาว A")), qPrintable(prompt.lastText()));
        QVERIFY(!w.rowWrite());
    }

    // A size finer than its item keeps is refused at its box by the box's kind, never rounded
    // to what the item keeps: the glass-processing piece and the tempered pane keep whole
    // millimetres, the ceiling's work sets whole centimetres. In each login unit, the finest
    // size its item keeps is taken exactly (the value the item's code holds, in the code's
    // unit), and one a tenth finer is refused naming the box.
    void finerThanItsItemKeepsIsRefused_data()
    {
        QTest::addColumn<QString>("designer");
        QTest::addColumn<int>("multiplier");   // the login's: 1 centimetres, 10 millimetres
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("kept");      // in the code's unit; -1 refused
        QTest::newRow("glass processing, 905.5 mm") << "glass" << 10 << "905.5" << -1.0;
        QTest::newRow("glass processing, 905 mm") << "glass" << 10 << "905" << 90.5;
        QTest::newRow("glass processing, 90.55 cm") << "glass" << 1 << "90.55" << -1.0;
        QTest::newRow("glass processing, 90.5 cm") << "glass" << 1 << "90.5" << 90.5;
        QTest::newRow("ceiling, 3505 mm") << "ceiling" << 10 << "3505" << -1.0;
        QTest::newRow("ceiling, 3505.5 mm") << "ceiling" << 10 << "3505.5" << -1.0;
        QTest::newRow("ceiling, 3510 mm") << "ceiling" << 10 << "3510" << 351.0;
        QTest::newRow("ceiling, 350.5 cm") << "ceiling" << 1 << "350.5" << -1.0;
        QTest::newRow("ceiling, 351 cm") << "ceiling" << 1 << "351" << 351.0;
        QTest::newRow("tempered pane, 905.5 mm") << "temper" << 10 << "905.5" << -1.0;
        QTest::newRow("tempered pane, 905 mm") << "temper" << 10 << "905" << 905.0;
        QTest::newRow("tempered pane, 90.55 cm") << "temper" << 1 << "90.55" << -1.0;
        QTest::newRow("tempered pane, 90.5 cm") << "temper" << 1 << "90.5" << 905.0;
    }
    void finerThanItsItemKeepsIsRefused()
    {
        QFETCH(QString, designer);
        QFETCH(int, multiplier);
        QFETCH(QString, typed);
        QFETCH(double, kept);
        if (multiplier == 10) millimetreLogin();
        const QString unit = App::instance().login.LengthUnitLabel;
        test::ScriptedPrompt prompt;
        const items::JobRows rows;
        std::unique_ptr<SpecialDesigner> owner;
        // The code of the row the designer gave ("" for none).
        const auto given = [&] { return owner->rowWrite() ? owner->rowWrite()->input.itemCode : QString(); };
        QLineEdit *box = nullptr;
        QString caption;
        double read = -1;
        if (designer == QLatin1String("glass")) {
            auto *w = new frmJobGlsProcess(db_->company(), QStringLiteral(QV_SOURCE_DIR), "etcgpj", rows);
            owner.reset(w);
            QVERIFY(w->load());
            w->show();
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            box = child<QLineEdit>(*w, "txtSize_0");
            caption = QStringLiteral("ความยาว A");
            typeInto(box, typed);
            typeInto(child<QLineEdit>(*w, "txtSize_1"), multiplier == 10 ? "800" : "80");
            QTest::mouseClick(child<QPushButton>(*w, "cmdAdd"), Qt::LeftButton);
            if (prompt.shown.isEmpty()) {
                // What the box shows once left is what the piece keeps.
                QCOMPARE(box->text(), typed);
                typeInto(child<QLineEdit>(*w, "txtAmount"), "2");
                QTest::mouseClick(child<QPushButton>(*w, "OKButton"), Qt::LeftButton);
                read = engine::GlassProcessItemCode::unpack(given()).sizes[0];
            }
        } else if (designer == QLatin1String("ceiling")) {
            auto *w = new frmJobGypsum(db_->company(), "etcgyp", rows);
            owner.reset(w);
            QVERIFY(w->load());
            w->show();
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            box = child<QLineEdit>(*w, "txtArea_0");
            caption = QStringLiteral("ความกว้าง");
            const QStringList typical = multiplier == 10 ? QStringList{"", "4000", "500", "1", "600", "400", "0"}
                                                         : QStringList{"", "400", "50", "1", "60", "40", "0"};
            for (int i = 0; i < 7; ++i)
                typeInto(child<QLineEdit>(*w, QStringLiteral("txtArea_%1").arg(i)), i == 0 ? typed : typical[i]);
            QTest::mouseClick(child<QPushButton>(*w, "cmdAdd"), Qt::LeftButton);
            if (prompt.shown.isEmpty()) {
                QTest::mouseClick(child<QPushButton>(*w, "OKButton"), Qt::LeftButton);
                read = engine::GypsumItemCode::unpack(given()).sets.at(0).numbers[0];
            }
        } else {
            auto *w = new frmJobTemper({db_->company(), "etctmp", unit, App::instance().login.LengthMultiplierX}, rows);
            owner.reset(w);
            QVERIFY(w->load());
            w->show();
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            box = child<QLineEdit>(*w, "txtScale_0");
            caption = w->findChild<QLabel *>("Label1_3")->text().section(QLatin1Char(' '), 0, 1);
            child<QComboBox>(*w, "cboJobTemper_1")->setCurrentIndex(1);
            child<QComboBox>(*w, "cboJobTemper_2")->setCurrentIndex(1);
            typeInto(box, typed);
            typeInto(child<QLineEdit>(*w, "txtScale_1"), multiplier == 10 ? "2000" : "200");
            typeInto(child<QLineEdit>(*w, "txtScale_4"), "2");
            QTest::mouseClick(child<QPushButton>(*w, "OKButton"), Qt::LeftButton);
            if (prompt.shown.isEmpty())
                read = double(engine::TemperedGlassCode::unpack(given()).sizes[0]);
        }
        if (kept < 0) {
            QVERIFY2(!prompt.shown.isEmpty() && prompt.lastText().contains(caption)
                         && prompt.lastText().endsWith(errorText(err::InvalidValue).message),
                     qPrintable(caption + QStringLiteral(": ") + prompt.lastText()));
            QCOMPARE(given(), QString());
            return;
        }
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QCOMPARE(read, kept);
    }
};

QTEST_MAIN(TestItemNumbers)
#include "tst_itemnumbers.moc"
