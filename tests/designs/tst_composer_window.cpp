// The piece composer in the design editor as a clerk uses it on the demo company (work type
// sl2s01, centimetres): the choice chain of the material kinds, groups, items, options and piece
// kinds with the lists, captions and enabled states it leaves, and the small dialogs the add
// command asks (height, option effect, insert line, a new option), found by their control names.
#include <QtTest>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include "base/Errors.h"
#include "base/Database.h"
#include "base/NextKey.h"
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "catalogue/TargetDatabases.h"
#include "designs/ComposerDialogs.h"
#include "designs/DesignGrid.h"
#include "designs/forms/frmJobProfile.h"
#include "engine/PieceRecord.h"
#include "support/Controls.h"
#include "support/DesignEditor.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::child;
using qv::test::choose;
using qv::test::chooseText;
namespace C = qv::engine::DesignCol;

namespace {

QStringList entries(const QComboBox *c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
}


// Answers each modal dialog by its name with the given action (none: the close box).
struct DialogScript {
    QHash<QString, std::function<void(QDialog *)>> actions;
    QStringList opened;
    ModalRunner runner()
    {
        return [this](QDialog *d) {
            opened << d->objectName();
            if (auto a = actions.value(d->objectName())) a(d);
            return d->result();
        };
    }
};

template <typename T>
T *in(QDialog *d, const char *name)
{
    T *w = d->findChild<T *>(QLatin1String(name));
    if (!w) qFatal("no control %s", name);
    return w;
}

}  // namespace

class TstComposerWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;
    DialogScript script_;

    std::unique_ptr<frmJobProfile> editor() { return test::newSlidingDesign(db_->company(), QStringLiteral("SW-2C")); }
    QComboBox *section(frmJobProfile &w, int i) { return child<QComboBox>(w, QStringLiteral("cboSection_%1").arg(i)); }
    QComboBox *combo(frmJobProfile &w, const QString &name) { return child<QComboBox>(w, name); }
    QWidget *widget(frmJobProfile &w, const QString &name) { return child<QWidget>(w, name); }
    QString caption(frmJobProfile &w, int label) { return child<QLabel>(w, QStringLiteral("Label1_%1").arg(label))->text(); }

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        db_ = std::make_unique<test::TestDb>(true);
        SetModalRunner(script_.runner());
    }
    void cleanupTestCase() { SetModalRunner({}); db_.reset(); }
    void init()
    {
        script_.actions.clear();
        script_.opened.clear();
    }

    void aluminiumSetUp()
    {
        test::ScriptedPrompt prompt;
        auto w = editor();
        QCOMPARE(entries(section(*w, 0)), (QStringList{QStringLiteral("เส้นอลูมิเนียม"), QStringLiteral("วัสดุอุปกรณ์"),
                                                       QStringLiteral("กระจก"), QStringLiteral("งานแปรรูปกระจก")}));
        QCOMPARE(w->materialKindTag(), QStringLiteral("A"));
        QCOMPARE(entries(section(*w, 6)),
                 (QStringList{QStringLiteral("อลูมิเนียมทั่วไป (ไม่ระบุกลุ่ม)"), QStringLiteral("หน้าต่างบานเลื่อน (Sliding)"),
                              QStringLiteral("หน้าต่าง/ประตูบานเปิด (Casement)")}));
        QCOMPARE(caption(*w, 2), QStringLiteral("เผื่อระยะ(ซม.)"));
        QCOMPARE(caption(*w, 17), QStringLiteral("ตัวเลือกบานสูง :"));
        QCOMPARE(w->handoff().optionLabelTag, QStringLiteral("H"));
        // Options of "all" and the group, then the add entry; thicknesses but the last.
        QCOMPARE(entries(combo(*w, QStringLiteral("cboOption_0"))),
                 (QStringList{QStringLiteral("ไม่ระบุ"), QStringLiteral("เพิ่มกุญแจล็อค 1 จุด"),
                              QStringLiteral("-------------- เพิ่มรายการตัวเลือก --------------")}));
        QCOMPARE(entries(combo(*w, QStringLiteral("cboOption_1"))), (QStringList{"0", "21", "xx"}));
        QCOMPARE(combo(*w, QStringLiteral("cboFixThick_0"))->count(), 18);
        QCOMPARE(combo(*w, QStringLiteral("cboFixThick_1"))->itemText(0), QStringLiteral("00"));
        QCOMPARE(combo(*w, QStringLiteral("cboFixThick_0"))->itemText(17), QStringLiteral("หนาพิเศษ"));
        // A key not ending in "xx" gets the full reference list.
        QCOMPARE(combo(*w, QStringLiteral("cboQuatity"))->count(), 47);
        QCOMPARE(combo(*w, QStringLiteral("cboQuatity"))->currentText(), QStringLiteral("00G- ระบุขนาด/ระบุจำนวน"));
        QVERIFY(!widget(*w, QStringLiteral("txtGlsExtend"))->isHidden());

        // The sliding group: its profiles with their codes, the replacement sections, and the
        // cut angle, position and kind enabled (it is not the first group).
        chooseText(section(*w, 6), QStringLiteral("หน้าต่างบานเลื่อน (Sliding)"));
        QCOMPARE(section(*w, 1)->count(), 7);
        QCOMPARE(section(*w, 1)->itemText(0), QStringLiteral("SL-101 วงกบบน บานเลื่อน"));
        QCOMPARE(section(*w, 4)->currentText(), QStringLiteral("00001"));
        QCOMPARE(section(*w, 5)->currentText(), QStringLiteral("1"));
        QCOMPARE(section(*w, 7)->currentText(), QStringLiteral("3"));
        QCOMPARE(section(*w, 9)->itemText(0), QStringLiteral("ไม่ระบุ Section ทดแทน"));
        QCOMPARE(section(*w, 10)->itemText(0), QStringLiteral("xxxxx"));
        QCOMPARE(section(*w, 9)->count(), 8);
        for (int i : {2, 3, 8}) QVERIFY(section(*w, i)->isEnabled());
        QVERIFY(combo(*w, QStringLiteral("cboItemCutGlass_0"))->isEnabled());
        QCOMPARE(entries(section(*w, 3)).first(), QStringLiteral("แนวตั้ง"));
        // No distance reference is chosen for the clerk: a piece without one is refused.
        QCOMPARE(combo(*w, QStringLiteral("cboItemCutGlass_0"))->currentText(), QString());
        QVERIFY(!w->addPiece());
        QCOMPARE(prompt.lastTitle(), QStringLiteral("ระบุค่าไม่ถูกต้อง"));
        prompt.shown.clear();

        // Choosing an item keeps its key and number on the same index.
        choose(section(*w, 1), 4);
        QCOMPARE(section(*w, 4)->currentText(), QStringLiteral("00005"));
        QCOMPARE(section(*w, 5)->currentText(), QStringLiteral("5"));

        // The first group (here without profiles) empties the lists and says nothing.
        choose(section(*w, 6), 0);
        QCOMPARE(section(*w, 1)->count(), 0);
        QCOMPARE(entries(section(*w, 9)), QStringList{QStringLiteral("ไม่ระบุ Section ทดแทน")});
        QVERIFY(prompt.shown.isEmpty());
    }

    // The composer opens on the first group that has pieces (the demo's group 0 has none) with
    // that group's profiles offered; the part kind likewise opens on a group with parts.
    void opensOnTheFirstGroupWithPieces()
    {
        test::ScriptedPrompt prompt;
        auto w = editor();
        QCOMPARE(section(*w, 6)->currentText(), QStringLiteral("หน้าต่างบานเลื่อน (Sliding)"));
        QCOMPARE(section(*w, 7)->currentText(), QStringLiteral("3"));
        QCOMPARE(section(*w, 1)->count(), 7);
        QCOMPARE(section(*w, 1)->currentText(), QStringLiteral("SL-101 วงกบบน บานเลื่อน"));
        for (int i : {2, 3, 8}) QVERIFY(section(*w, i)->isEnabled());
        // Parts: with the first part group emptied, the next group with parts is offered.
        choose(section(*w, 0), 1);
        const QString first = section(*w, 7)->currentText();
        QCOMPARE(section(*w, 7)->currentIndex(), 0);
        Db::execute(db_->company(), QStringLiteral("update partprice set pt_group=99 where pt_group=?"), {first});
        choose(section(*w, 0), 0);
        choose(section(*w, 0), 1);
        Db::execute(db_->company(), QStringLiteral("update partprice set pt_group=? where pt_group=99"), {first});
        QVERIFY(section(*w, 7)->currentIndex() > 0);
        QVERIFY(section(*w, 1)->count() > 0);
        QVERIFY(prompt.shown.isEmpty());
    }

    void firstGroupDisablesPositionAndKind()
    {
        test::ScriptedPrompt prompt;
        // A first group that holds profiles: cut angle, position and kind are not offered.
        Db::execute(db_->company(), QStringLiteral("update aluinfo set al_group=0 where al_no=11"));
        auto w = editor();
        Db::execute(db_->company(), QStringLiteral("update aluinfo set al_group=4 where al_no=11"));
        QCOMPARE(section(*w, 1)->itemText(0), QStringLiteral("คิ้วกระจก บานเปิด"));  // the set-up shows names alone
        for (int i : {2, 3, 8}) QVERIFY(!section(*w, i)->isEnabled());
        for (int l : {3, 6, 13}) QVERIFY(!widget(*w, QStringLiteral("Label1_%1").arg(l))->isEnabled());
        chooseText(section(*w, 6), QStringLiteral("หน้าต่าง/ประตูบานเปิด (Casement)"));
        for (int i : {2, 3, 8}) QVERIFY(section(*w, i)->isEnabled());
        // A profile code beginning with "0" is a code, not a part's measure flag.
        Db::execute(db_->company(), QStringLiteral("update aluinfo set al_code='0CM-101' where al_no=8"));
        chooseText(section(*w, 6), QStringLiteral("หน้าต่าง/ประตูบานเปิด (Casement)"));
        Db::execute(db_->company(), QStringLiteral("update aluinfo set al_code='CM-101' where al_no=8"));
        QCOMPARE(section(*w, 1)->itemText(0), QStringLiteral("0CM-101 วงกบ บานเปิด"));
        QVERIFY(combo(*w, QStringLiteral("cboItemCutGlass_0"))->isEnabled());
    }

    void partsByMeasureFlag()
    {
        test::ScriptedPrompt prompt;
        auto w = editor();
        choose(section(*w, 0), 1);
        QCOMPARE(w->materialKindTag(), QStringLiteral("P"));
        QCOMPARE(entries(section(*w, 6)), (QStringList{QStringLiteral("อุปกรณ์ทั่วไป"), QStringLiteral("กลุ่มตัวเลือกอุปกรณ์"),
                                                       QStringLiteral("อุปกรณ์บานเลื่อน"), QStringLiteral("อุปกรณ์บานเปิด")}));
        QCOMPARE(caption(*w, 17), QStringLiteral("ตัวเลือกอุปกรณ์ :"));
        QVERIFY(widget(*w, QStringLiteral("txtGlsExtend"))->isHidden());
        QVERIFY(!combo(*w, QStringLiteral("cboFixThick_0"))->isEnabled());
        QCOMPARE(entries(section(*w, 1)), (QStringList{QStringLiteral("0-SC-712 สกรูเกลียวปล่อย 7 x 1/2\""),
                                                       QStringLiteral("1-RB-01 ยางอัดกระจก (ยางลูกปลา)")}));
        // A counted part: no allowance, no step, no distance reference.
        QVERIFY(!combo(*w, QStringLiteral("cboItemCutGlass_0"))->isEnabled());
        QVERIFY(!widget(*w, QStringLiteral("txtCut_0"))->isEnabled());
        QVERIFY(!widget(*w, QStringLiteral("txtCut_1"))->isEnabled());
        // A part measured by length: allowance, step and distance reference.
        choose(section(*w, 1), 1);
        QCOMPARE(section(*w, 4)->currentText(), QStringLiteral("0002"));
        QVERIFY(combo(*w, QStringLiteral("cboItemCutGlass_0"))->isEnabled());
        QVERIFY(widget(*w, QStringLiteral("txtCut_0"))->isEnabled());
        QVERIFY(widget(*w, QStringLiteral("txtCut_1"))->isEnabled());
        QVERIFY(!widget(*w, QStringLiteral("Label1_11"))->isEnabled());
        QCOMPARE(combo(*w, QStringLiteral("cboItemCutGlass_0"))->count(), 47);
        QCOMPARE(combo(*w, QStringLiteral("cboQuatity"))->currentIndex(), 6);
    }

    void glassAndProcesses()
    {
        test::ScriptedPrompt prompt;
        auto w = editor();
        child<QLineEdit>(*w, QStringLiteral("txtCut_0"))->setText(QStringLiteral("+15"));
        child<QLineEdit>(*w, QStringLiteral("txtDesc"))->setText(QStringLiteral("x"));
        child<QLineEdit>(*w, QStringLiteral("txtGlsExtend"))->setText(QStringLiteral("/2"));
        choose(section(*w, 0), 2);
        QCOMPARE(w->materialKindTag(), QStringLiteral("A"));  // glass keeps the last kind's tag
        QCOMPARE(caption(*w, 2), QStringLiteral("แนวนอน(ซม.)"));
        QCOMPARE(caption(*w, 4), QStringLiteral("แนวตั้ง(ซม.)"));
        QCOMPARE(caption(*w, 6), QStringLiteral("ชนิด :"));
        QCOMPARE(entries(section(*w, 3)), (QStringList{QStringLiteral("แผ่นตรง"), QStringLiteral("ดัดโค้ง")}));
        QCOMPARE(child<QLineEdit>(*w, QStringLiteral("txtCut_0"))->text(), QStringLiteral("-0"));
        QCOMPARE(child<QLineEdit>(*w, QStringLiteral("txtDesc"))->text(), QString());
        QCOMPARE(child<QLineEdit>(*w, QStringLiteral("txtGlsExtend"))->text(), QStringLiteral("/2"));
        // sl2s01 gets the short glass lists, nothing chosen in them.
        QCOMPARE(entries(combo(*w, QStringLiteral("cboItemCutGlass_0"))),
                 (QStringList{QStringLiteral("00A- ความกว้างแบบงาน(W)"), QStringLiteral("00E- ความกว้างช่องซ้าย"),
                              QStringLiteral("00F-ความกว้างช่องขวา"), QStringLiteral("01A- ความกว้างบาน")}));
        QCOMPARE(combo(*w, QStringLiteral("cboItemCutGlass_1"))->count(), 4);
        QCOMPARE(combo(*w, QStringLiteral("cboItemCutGlass_0"))->currentText(), QString());
        for (const char *off : {"cboSection_6", "cboSection_8", "cboSection_9", "cboFixThick_0", "cboOption_0", "txtCut_3"})
            QVERIFY2(!widget(*w, QLatin1String(off))->isEnabled(), off);
        QCOMPARE(combo(*w, QStringLiteral("cboQuatity"))->currentText(), QStringLiteral("00G- ระบุขนาด/ระบุจำนวน"));

        choose(section(*w, 0), 3);
        QCOMPARE(w->materialKindTag(), QStringLiteral("J"));
        QCOMPARE(caption(*w, 0), QStringLiteral("แปรรูป :"));
        QCOMPARE(entries(section(*w, 1)), (QStringList{QStringLiteral("1-เจียรปรับขอบ"), QStringLiteral("0-เจาะรู"),
                                                       QStringLiteral("2-พ่นทรายฝ้า")}));
        QCOMPARE(entries(section(*w, 4)), (QStringList{"01", "02", "03"}));
        // Per metre: the four sides, "ด้าน A" chosen; per point: none.
        QCOMPARE(combo(*w, QStringLiteral("cboItemCutGlass_1"))->count(), 4);
        QCOMPARE(combo(*w, QStringLiteral("cboItemCutGlass_1"))->currentText(), QStringLiteral("ด้าน A"));
        QVERIFY(combo(*w, QStringLiteral("cboItemCutGlass_1"))->isEnabled());
        choose(section(*w, 1), 1);
        QCOMPARE(combo(*w, QStringLiteral("cboItemCutGlass_1"))->count(), 0);
        QVERIFY(!combo(*w, QStringLiteral("cboItemCutGlass_1"))->isEnabled());

        // Back to aluminium: the position list and captions return.
        choose(section(*w, 0), 0);
        QCOMPARE(caption(*w, 6), QStringLiteral("ตำแหน่ง :"));
        QCOMPARE(section(*w, 3)->count(), 5);
        QCOMPARE(caption(*w, 4), QStringLiteral("แบ่ง/เพิ่ม/ลด"));
        QVERIFY(!widget(*w, QStringLiteral("txtGlsExtend"))->isHidden());
        QVERIFY(prompt.shown.isEmpty());
    }

    void optionsKindsAndClosingStep()
    {
        test::ScriptedPrompt prompt;
        auto w = editor();
        QComboBox *option = combo(*w, QStringLiteral("cboOption_0"));
        choose(option, 1);
        QCOMPARE(combo(*w, QStringLiteral("cboOption_1"))->currentText(), QStringLiteral("21"));
        QCOMPARE(caption(*w, 17), QStringLiteral("เลือกใช้ :"));
        QCOMPARE(w->handoff().optionLabelTag, QStringLiteral("F"));
        // The add entry closed without saving: it stays chosen, no option counts.
        choose(option, 2);
        QCOMPARE(script_.opened, QStringList{QStringLiteral("frmAddOption")});
        QCOMPARE(option->currentIndex(), 2);
        QCOMPARE(caption(*w, 17), QStringLiteral("ตัวเลือกบานสูง :"));
        QCOMPARE(w->handoff().optionLabelTag, QStringLiteral("H"));

        choose(section(*w, 8), 2);
        QCOMPARE(w->pieceKindTag(), QStringLiteral("N"));
        choose(section(*w, 8), 0);
        QCOMPARE(w->pieceKindTag(), QStringLiteral("F"));
        // Every section choice brings the quantity reference back to "00G".
        combo(*w, QStringLiteral("cboQuatity"))->setCurrentIndex(2);
        choose(section(*w, 2), 1);
        QCOMPARE(combo(*w, QStringLiteral("cboQuatity"))->currentIndex(), 6);
    }

    void ruleBoxKeys_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("allowance") << "txtCut_0" << "-a2 5.5=" << "-25.5";
        QTest::newRow("step") << "txtCut_1" << "* 3" << "*3";
        QTest::newRow("count takes =") << "txtCut_2" << "=4x" << "=4";
        QTest::newRow("second count: no + - = .") << "txtCut_3" << "+-=*2.5" << "*25";
        QTest::newRow("divisor: no 0") << "txtGlsExtend" << "/10." << "/1";
        QTest::newRow("weight count: a number, judged by its reader") << "txtWinCalc" << "2.5" << "2.5";
    }
    void ruleBoxKeys()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        test::ScriptedPrompt prompt;
        auto w = editor();
        auto *edit = child<QLineEdit>(*w, box);
        edit->clear();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), kept);
    }
    void ruleBoxEnterAndHighlight()
    {
        test::ScriptedPrompt prompt;
        auto w = editor();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        auto *cut0 = child<QLineEdit>(*w, QStringLiteral("txtCut_0"));
        auto *cut1 = child<QLineEdit>(*w, QStringLiteral("txtCut_1"));
        cut0->setFocus();
        QTRY_VERIFY(cut0->hasFocus());
        QVERIFY(cut0->styleSheet().contains(QStringLiteral("255, 192, 192")));
        // Tabbing on leaves only the new box highlighted; Enter moves on and types nothing.
        cut1->setFocus();
        QTRY_VERIFY(cut1->hasFocus());
        QVERIFY(cut0->styleSheet().isEmpty());
        QVERIFY(cut1->styleSheet().contains(QStringLiteral("255, 192, 192")));
        QTest::keyClick(cut1, Qt::Key_Return);
        QVERIFY(!cut1->hasFocus());
        QCOMPARE(cut1->text(), QStringLiteral("/1"));
        auto *weight = child<QLineEdit>(*w, QStringLiteral("txtWinCalc"));
        weight->setFocus();
        QTest::keyClick(weight, Qt::Key_Return);
        QVERIFY(weight->hasFocus());
    }

    // The sliding group's first profile, horizontal, from the item's width, ready to add.
    void slidingProfile(frmJobProfile &w, int item)
    {
        chooseText(section(w, 6), QStringLiteral("หน้าต่างบานเลื่อน (Sliding)"));
        choose(section(w, 1), item);
        choose(section(w, 3), 1);
        combo(w, QStringLiteral("cboItemCutGlass_0"))->setCurrentIndex(0);
    }
    QString cell(frmJobProfile &w, int row, int col) { return w.grid().text(row, col); }

    void heightAskedForReplacementSection()
    {
        test::ScriptedPrompt prompt;
        auto w = editor();
        slidingProfile(*w, 3);
        choose(section(*w, 9), 2);  // replaced by SL-102 above a height
        // Closed without a height: 124 and nothing added.
        QVERIFY(!w->addPiece());
        QCOMPARE(script_.opened, QStringList{QStringLiteral("frmAddHeight")});
        QCOMPARE(prompt.lastTitle(), QStringLiteral("กำหนดระยะความสูง"));
        QCOMPARE(designs::DesignRowCount(w->grid()), 0);
        // A height not above the unit's multiplier would read back as a code: refused, then 1200.
        script_.actions[QStringLiteral("frmAddHeight")] = [&](QDialog *d) {
            in<QLineEdit>(d, "txtHeight")->setText(QStringLiteral("1"));
            in<QPushButton>(d, "OKButton")->click();
            QCOMPARE(prompt.lastTitle(), QStringLiteral("กำหนดระยะความสูง"));
            QCOMPARE(d->result(), int(QDialog::Rejected));
            // The refused height is selected: typing replaces it. Nothing typed is dropped: a letter
            // or a decimal point is refused at the box, naming it, and nothing is taken.
            QTest::keyClicks(in<QLineEdit>(d, "txtHeight"), QStringLiteral("12a00"));
            QCOMPARE(in<QLineEdit>(d, "txtHeight")->text(), QStringLiteral("12a00"));
            in<QPushButton>(d, "OKButton")->click();
            QCOMPARE(prompt.lastText(), QStringLiteral("(ความสูง: จำนวนเต็ม 0 ถึง 2,147,483,647) กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !"));
            QCOMPARE(d->result(), int(QDialog::Rejected));
            in<QLineEdit>(d, "txtHeight")->selectAll();
            QTest::keyClicks(in<QLineEdit>(d, "txtHeight"), QStringLiteral("1200"));
            in<QPushButton>(d, "OKButton")->click();
        };
        QVERIFY(w->addPiece());
        QCOMPARE(cell(*w, 1, C::TallSashHeight), QStringLiteral("1200"));
        QCOMPARE(cell(*w, 1, C::MaterialNo2), QStringLiteral("2"));
        QCOMPARE(cell(*w, 1, C::MaterialCode), QStringLiteral("00004"));
        QCOMPARE(cell(*w, 1, C::XY), QStringLiteral("X"));
        // The add resets the hand-off and the replacement section.
        QVERIFY(!w->handoff().tallSashHeight);
        QCOMPARE(section(*w, 9)->currentIndex(), 0);
        QCOMPARE(section(*w, 10)->currentText(), QStringLiteral("xxxxx"));
    }

    void optionEffectOnAnotherRow()
    {
        test::ScriptedPrompt prompt;
        auto w = editor();
        slidingProfile(*w, 0);
        QVERIFY(w->addPiece());
        slidingProfile(*w, 1);
        QVERIFY(w->addPiece());
        // A lock under option 21 adds 15 to row 2's length.
        choose(section(*w, 0), 1);
        chooseText(section(*w, 6), QStringLiteral("อุปกรณ์บานเลื่อน"));
        chooseText(combo(*w, QStringLiteral("cboOption_0")), QStringLiteral("เพิ่มกุญแจล็อค 1 จุด"));
        QStringList offered;
        script_.actions[QStringLiteral("frmTagOption")] = [&](QDialog *d) {
            auto *target = in<QComboBox>(d, "cboTagOption");
            for (int i = 0; i < target->count(); ++i) offered << target->itemText(i);
            QCOMPARE(target->currentText(), QString());
            QCOMPARE(in<QLineEdit>(d, "txtTagOption")->text(), QStringLiteral("-0"));
            // A sign alone is refused, the dialog stays.
            in<QLineEdit>(d, "txtTagOption")->setText(QStringLiteral("+"));
            in<QPushButton>(d, "OKButton")->click();
            QCOMPARE(prompt.lastTitle(), QStringLiteral("ระบุค่าไม่ถูกต้อง"));
            QCOMPARE(d->result(), int(QDialog::Rejected));
            target->setCurrentIndex(1);
            in<QLineEdit>(d, "txtTagOption")->setText(QStringLiteral("+15"));
            in<QLineEdit>(d, "txtTagQty")->setText(QStringLiteral("=2"));
            in<QPushButton>(d, "OKButton")->click();
        };
        QVERIFY(w->addPiece());
        QCOMPARE(offered, (QStringList{QStringLiteral("001- ( SL-101 วงกบบน บานเลื่อน )"),
                                       QStringLiteral("002- ( SL-102 วงกบล่าง (รางเลื่อน) บานเลื่อน )")}));
        QCOMPARE(cell(*w, 3, C::OptionCode), QStringLiteral("21"));
        QCOMPARE(cell(*w, 3, C::OpRef), QStringLiteral("2"));
        QCOMPARE(cell(*w, 3, C::OpOperator), QStringLiteral("+"));
        QCOMPARE(cell(*w, 3, C::OpValue), QStringLiteral("15"));
        QCOMPARE(cell(*w, 3, C::OpQty), QStringLiteral("0"));
        QCOMPARE(cell(*w, 2, C::OpRef), QStringLiteral("2"));
        QCOMPARE(cell(*w, 2, C::OpOperatorName), QStringLiteral("บวก"));
        QCOMPARE(cell(*w, 3, C::TallSashHeight), QStringLiteral("0"));
        // The option list returns to "no option" after the add.
        QCOMPARE(combo(*w, QStringLiteral("cboOption_0"))->currentIndex(), 0);
        QCOMPARE(w->handoff().optionLabelTag, QStringLiteral("H"));

        // The formula tab: the piece's own amounts while the option is chosen.
        chooseText(combo(*w, QStringLiteral("cboOption_0")), QStringLiteral("เพิ่มกุญแจล็อค 1 จุด"));
        script_.actions[QStringLiteral("frmTagOption")] = [&](QDialog *d) {
            in<QLineEdit>(d, "txtNew")->setText(QString());
            in<QLineEdit>(d, "txtDiv2")->setText(QStringLiteral("2.5"));
            in<QPushButton>(d, "cmdAddNew")->click();
        };
        QVERIFY(w->addPiece());
        QCOMPARE(cell(*w, 4, C::Logic1OptValue), QStringLiteral("0.00"));
        QCOMPARE(cell(*w, 4, C::Logic2OptValue), QStringLiteral("2.50"));
        QCOMPARE(cell(*w, 4, C::OpRef), QStringLiteral("0"));
    }

    // The figures the add command asks for, typed key by key into the dialogs: the formula tab's
    // amounts and the height by their boxes' kinds, the option tab's length change and quantity by
    // its one reader. What a box takes is what the piece keeps, a grouped figure included; what it
    // refuses is named and keeps the dialog open, and closing it then keeps nothing of it.
    void typedFiguresReachThePiece_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");   // the dialog takes it and closes
        QTest::addColumn<QString>("kept");  // the piece's cell (the dialog closed unanswered when refused)
        QTest::newRow("amount grouped") << "txtNew" << "1,200" << true << "1,200.00";
        QTest::newRow("amount with a point") << "txtDiv2" << "2.5" << true << "2.50";
        QTest::newRow("amount with a minus") << "txtNew" << "-5" << false << "0.00";
        QTest::newRow("amount largest") << "txtNew" << "99,999.99" << true << "99,999.99";
        QTest::newRow("amount one past") << "txtDiv2" << "100000" << false << "0.00";
        QTest::newRow("change grouped") << "txtTagOption" << "+1,200" << true << "1200";
        QTest::newRow("change finer than the unit") << "txtTagOption" << "+12.345" << false << "0";
        QTest::newRow("change largest") << "txtTagOption" << "-99999.99" << true << "99999.99";
        QTest::newRow("change one past") << "txtTagOption" << "+100000" << false << "0";
        QTest::newRow("quantity grouped") << "txtTagQty" << "=1,200" << true << "1200";
        QTest::newRow("quantity with a point") << "txtTagQty" << "=2.5" << false << "0";
        QTest::newRow("quantity with a minus") << "txtTagQty" << "=-1" << false << "0";
        QTest::newRow("quantity largest") << "txtTagQty" << "=2147483647" << true << "2147483647";
        QTest::newRow("quantity one past") << "txtTagQty" << "=2147483648" << false << "0";
        QTest::newRow("height grouped") << "txtHeight" << "1,200" << true << "1200";
        QTest::newRow("height with a point") << "txtHeight" << "1200.5" << false << "";
        QTest::newRow("height with a minus") << "txtHeight" << "-1200" << false << "";
        QTest::newRow("height largest") << "txtHeight" << "2147483647" << true << "2147483647";
        QTest::newRow("height one past") << "txtHeight" << "2147483648" << false << "";
    }
    void typedFiguresReachThePiece()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        QFETCH(QString, kept);
        test::ScriptedPrompt prompt;
        auto w = editor();
        const bool height = box == QLatin1String("txtHeight");
        const bool formula = box == QLatin1String("txtNew") || box == QLatin1String("txtDiv2");
        slidingProfile(*w, height ? 3 : 0);
        if (height)
            choose(section(*w, 9), 2);  // replaced above a height
        else
            chooseText(combo(*w, QStringLiteral("cboOption_0")), QStringLiteral("เพิ่มกุญแจล็อค 1 จุด"));
        bool accepted = false;
        QString refusal;
        script_.actions[height ? QStringLiteral("frmAddHeight") : QStringLiteral("frmTagOption")] = [&](QDialog *d) {
            auto *edit = in<QLineEdit>(d, qPrintable(box));
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, typed);
            in<QPushButton>(d, formula ? "cmdAddNew" : "OKButton")->click();
            accepted = d->result() == QDialog::Accepted;
            if (!prompt.shown.isEmpty()) refusal = prompt.lastText();
        };
        const bool added = w->addPiece();
        QCOMPARE(accepted, taken);
        // A refusal names the box and what it takes.
        if (!taken) QVERIFY2(refusal.startsWith(QLatin1Char('(')) && refusal.endsWith(QStringLiteral("กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !")), qPrintable(refusal));
        if (height) {
            // Closed without a height: message 124 and no piece.
            QCOMPARE(added, taken);
            QCOMPARE(designs::DesignRowCount(w->grid()), taken ? 1 : 0);
            if (taken) QCOMPARE(cell(*w, 1, C::TallSashHeight), kept);
            return;
        }
        QVERIFY(added);
        const int col = box == QLatin1String("txtNew")         ? C::Logic1OptValue
                        : box == QLatin1String("txtDiv2")      ? C::Logic2OptValue
                        : box == QLatin1String("txtTagOption") ? C::OpValue
                                                               : C::OpQty;
        QCOMPARE(cell(*w, 1, col), kept);
    }

    // A rule's figure is read once, by the reader the entry check reads it with: what it takes is
    // what the piece keeps; a figure past what the formulas read is refused with message 100 and
    // its box has the focus again, never kept as another figure (a 0) nor as a text no formula reads.
    void ruleFiguresReachThePiece_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("kept");   // empty: refused
        QTest::newRow("allowance") << "txtCut_0" << "+15.5" << int(C::Logic1Value) << "15.50";
        QTest::newRow("allowance past the formulas") << "txtCut_0" << "+1000000000000000" << int(C::Logic1Value) << "";
        QTest::newRow("count") << "txtCut_2" << "=4" << int(C::Logic3Value) << "4";
        QTest::newRow("count past the formulas") << "txtCut_2" << "=1000000000000000" << int(C::Logic3Value) << "";
    }
    void ruleFiguresReachThePiece()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(int, col);
        QFETCH(QString, kept);
        test::ScriptedPrompt prompt;
        auto w = editor();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        slidingProfile(*w, 0);
        auto *edit = child<QLineEdit>(*w, box);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), typed);
        const bool added = w->addPiece();
        QCOMPARE(added, !kept.isEmpty());
        if (!added) {
            QCOMPARE(prompt.lastText(), errorText(err::InvalidValue).message);
            QCOMPARE(designs::DesignRowCount(w->grid()), 0);
            QTRY_VERIFY(edit->hasFocus());
            return;
        }
        QCOMPARE(cell(*w, 1, col), kept);
    }

    void insertLine()
    {
        test::ScriptedPrompt prompt;
        auto w = editor();
        auto *insert = child<QCheckBox>(*w, QStringLiteral("chkInsert"));
        slidingProfile(*w, 0);
        // Nothing to insert before in an empty design.
        insert->setChecked(true);
        QVERIFY(!w->addPiece());
        QVERIFY(script_.opened.isEmpty());
        insert->setChecked(false);
        QVERIFY(w->addPiece());
        slidingProfile(*w, 1);
        QVERIFY(w->addPiece());
        // An empty line is refused with 13; line 1 puts the piece first.
        slidingProfile(*w, 2);
        insert->setChecked(true);
        script_.actions[QStringLiteral("frmInsertRow")] = [&](QDialog *d) {
            in<QPushButton>(d, "OKButton")->click();
            QCOMPARE(prompt.lastText(), QStringLiteral("(แทรกแถวที่: จำนวนเต็ม 1 ถึง 32,767) กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !"));
            // A letter is not dropped: the line is refused whole, then typed again.
            QTest::keyClicks(in<QLineEdit>(d, "txtInsertRow"), QStringLiteral("x1"));
            QTest::keyClick(in<QLineEdit>(d, "txtInsertRow"), Qt::Key_Return);
            QCOMPARE(in<QLineEdit>(d, "txtInsertRow")->text(), QStringLiteral("x1"));
            QCOMPARE(d->result(), int(QDialog::Rejected));
            in<QLineEdit>(d, "txtInsertRow")->clear();
            QTest::keyClicks(in<QLineEdit>(d, "txtInsertRow"), QStringLiteral("1"));
            QTest::keyClick(in<QLineEdit>(d, "txtInsertRow"), Qt::Key_Return);
        };
        QVERIFY(w->addPiece());
        QCOMPARE(cell(*w, 1, C::MaterialCode), QStringLiteral("00003"));
        QCOMPARE(cell(*w, 2, C::MaterialCode), QStringLiteral("00001"));
        QCOMPARE(cell(*w, 3, C::RowNo), QStringLiteral("3"));
        QVERIFY(!insert->isChecked());
        // A line past the new last row is refused with 13 and nothing moves.
        slidingProfile(*w, 3);
        insert->setChecked(true);
        script_.actions[QStringLiteral("frmInsertRow")] = [&](QDialog *d) {
            in<QLineEdit>(d, "txtInsertRow")->setText(QStringLiteral("9"));
            in<QPushButton>(d, "OKButton")->click();
        };
        QVERIFY(!w->addPiece());
        QCOMPARE(designs::DesignRowCount(w->grid()), 3);
        // Closed without a line: added at the end.
        script_.actions.remove(QStringLiteral("frmInsertRow"));
        QVERIFY(w->addPiece());
        QCOMPARE(cell(*w, 4, C::MaterialCode), QStringLiteral("00004"));
    }

    void addOptionFromTheList()
    {
        test::ScriptedPrompt prompt;
        auto w = editor();
        QComboBox *option = combo(*w, QStringLiteral("cboOption_0"));
        script_.actions[QStringLiteral("frmAddOption")] = [&](QDialog *d) {
            QVERIFY(in<QRadioButton>(d, "optKey_0")->isChecked());
            in<QLineEdit>(d, "txtAddOption")->setText(QStringLiteral("มุ้งลวด 'บานเลื่อน'"));
            in<QPushButton>(d, "OKButton")->click();
        };
        choose(option, option->count() - 1);
        QCOMPARE(Db::scalar(db_->company(), QStringLiteral("select concat(xp_desc,'|',xp_key) from xoption where xp_no=22")).toString(),
                 QStringLiteral("มุ้งลวด 'บานเลื่อน'|sl2"));
        QCOMPARE(prompt.lastTitle(), QStringLiteral("บันทึกข้อมูล"));
        QCOMPARE(entries(option).mid(1, 2), (QStringList{QStringLiteral("เพิ่มกุญแจล็อค 1 จุด"), QStringLiteral("มุ้งลวด 'บานเลื่อน'")}));
        QCOMPARE(option->currentIndex(), 0);
        QCOMPARE(combo(*w, QStringLiteral("cboOption_1"))->currentText(), QStringLiteral("0"));
        // ";" would split the stored option list: refused, nothing written.
        script_.actions[QStringLiteral("frmAddOption")] = [&](QDialog *d) {
            in<QRadioButton>(d, "optKey_1")->setChecked(true);
            in<QLineEdit>(d, "txtAddOption")->setText(QStringLiteral("a;b"));
            in<QPushButton>(d, "OKButton")->click();
            QCOMPARE(d->result(), int(QDialog::Rejected));
        };
        choose(option, option->count() - 1);
        QCOMPARE(Db::scalar(db_->company(), QStringLiteral("select count(*) from xoption where xp_no>22")).toInt(), 0);
        Db::execute(db_->company(), QStringLiteral("delete from xoption where xp_no=22"));
    }

    // An option number once given is never given to another option while a design's piece or a
    // stored job names it: its row deleted at the top, below the top, in a full list, or in a
    // company that kept no largest number yet. The option is added where the designer adds one.
    void anOptionNumberNamedElsewhereIsNotGivenAgain_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("reader");  // what names the number: a design's pieces, a stored job
        QTest::newRow("given by the window, deleted") << "given" << QString();
        for (const char *where : {"top", "below", "full", "upgraded"})
            for (const char *reader : {"piece options", "job keys"})
                QTest::addRow("%s, %s", where, reader) << QString::fromLatin1(where) << QString::fromLatin1(reader);
    }
    void anOptionNumberNamedElsewhereIsNotGivenAgain()
    {
        QFETCH(QString, where);
        QFETCH(QString, reader);
        test::ScriptedPrompt prompt;
        const QString co = db_->company();
        const int last = Db::scalar(co, QStringLiteral("select max(xp_no) from xoption")).toInt();
        auto cleanUp = [&] {
            Db::execute(co, QStringLiteral("delete from xoption where xp_no>? or xp_key='zzz' or xp_desc in ('Screen','Lock 2')"), {last});
            Db::execute(co, QStringLiteral("delete from keymark where km_list='xoption.xp_no'"));
            Db::execute(co, QStringLiteral("delete from jobitem where ji_jobid='optk0101'"));
            Db::execute(co, QStringLiteral("delete from jobhist where jh_no=99001"));
        };
        cleanUp();
        auto options = [&](int from, int to, const QList<int> &except = {}) {
            QStringList skip{QStringLiteral("0")};
            for (int n : except) skip << QString::number(n);
            // The server's sequence tables: seq_22_to_32767 holds the numbers 22 to 32767.
            Db::execute(co, QStringLiteral("insert ignore into xoption (xp_no,xp_desc,xp_key) select seq,'เดิม','zzz' from seq_%1_to_%2 "
                                           "where seq not in (%3)")
                                .arg(from).arg(to).arg(skip.join(QLatin1Char(','))));
        };
        auto named = [&](int n) {
            const QString text = (*FindKeySample(reader))(QStringLiteral("xoption.xp_no"), QString::number(n));
            QVERIFY(!text.isEmpty());
            if (reader == QLatin1String("piece options"))
                Db::execute(co, QStringLiteral("insert into jobitem (ji_no,ji_jobtype,ji_jobid,ji_jobcode,ji_name,ji_option,ji_source) "
                                               "values (99001,'sl2s01','optk0101','OPT-1','แบบทดสอบ',?,?)"),
                            {QStringLiteral("0,%1").arg(n), text});
            else
                Db::execute(co, QStringLiteral("insert into jobhist (jh_no,jh_profile) values (99001,?)"), {text});
        };
        auto add = [&](const QString &desc) {
            auto w = editor();
            QComboBox *option = combo(*w, QStringLiteral("cboOption_0"));
            script_.actions[QStringLiteral("frmAddOption")] = [&](QDialog *d) {
                QTest::keyClicks(in<QLineEdit>(d, "txtAddOption"), desc);
                in<QPushButton>(d, "OKButton")->click();
            };
            choose(option, option->count() - 1);
            return Db::scalar(co, QStringLiteral("select coalesce(max(xp_no),0) from xoption where xp_desc=?"), {desc}).toInt();
        };
        int expected = 0;
        if (where == QLatin1String("given")) {
            const int first = add(QStringLiteral("Screen"));
            QCOMPARE(first, last + 1);
            Db::execute(co, QStringLiteral("delete from xoption where xp_no=?"), {first});
            expected = first + 1;
        } else if (where == QLatin1String("top")) {
            options(last + 1, last + 3);
            named(last + 3);
            Db::execute(co, QStringLiteral("delete from xoption where xp_no=?"), {last + 3});
            expected = last + 4;
        } else if (where == QLatin1String("below")) {
            options(last + 1, last + 5);
            named(last + 2);
            Db::execute(co, QStringLiteral("delete from xoption where xp_no=?"), {last + 2});
            expected = last + 6;
        } else if (where == QLatin1String("upgraded")) {
            options(last + 1, last + 5);
            named(last + 9);
            expected = last + 10;
        } else {
            // Full but for a number a design or a job names and one nothing names.
            const int held = last + 12, free = last + 29;
            options(1, 32767, {held, free});
            named(held);
            expected = free;
        }
        const int given = add(QStringLiteral("Lock 2"));
        cleanUp();
        QCOMPARE(given, expected);
    }

    void optionNumbersOverAllTargets()
    {
        test::ScriptedPrompt prompt;
        const QString second = db_->addCompany(QStringLiteral("00002"));
        Db::execute(second, QStringLiteral("insert into xoption (xp_no,xp_desc,xp_key) values (30,'x','all')"));
        catalogue::ReplayOptions options;
        options.showSavedMessage = false;
        // Numbered after the largest of every target; the same number in each.
        QCOMPARE(designs::AddDesignOption({db_->company(), second}, QStringLiteral("ใหม่"), true, QStringLiteral("sl2s01"), options), 31);
        for (const QString &db : {db_->company(), second})
            QCOMPARE(Db::scalar(db, QStringLiteral("select xp_key from xoption where xp_no=31")).toString(), QStringLiteral("all"));
        // The largest number may sit in any target, not the first.
        Db::execute(second, QStringLiteral("insert into xoption (xp_no,xp_desc,xp_key) values (33,'late','all')"));
        QCOMPARE(designs::AddDesignOption({db_->company(), second}, QStringLiteral("b"), false, QStringLiteral("sl2s01"), options), 34);
        QCOMPARE(Db::scalar(second, QStringLiteral("select xp_key from xoption where xp_no=34")).toString(), QStringLiteral("sl2"));
    }
};

QTEST_MAIN(TstComposerWindow)
#include "tst_composer_window.moc"
