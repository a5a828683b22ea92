#pragma once
// The catalogue's price windows as a clerk uses them, offscreen by their control names: each
// opened on one cell of the demo company (a part's sub-unit stock, a glass item's price, a colour's
// kilogram price, a profile's price, a profile's weight), the clerk's keys on a cell, and the
// statement that reads that cell's stored column back.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include "base/forms/GridView.h"
#include "catalogue/forms/frmAluColor.h"
#include "catalogue/forms/frmAluWeight.h"
#include "catalogue/forms/frmAluminium.h"
#include "catalogue/forms/frmGlass.h"
#include "catalogue/forms/frmPart.h"
#include "support/Controls.h"

namespace qv::test {

inline int RowOfKey(const GridModel &g, int keyCol, const QString &key)
{
    for (int r = 1; r < g.rows(); ++r)
        if (g.text(r, keyCol) == key)
            return r;
    return -1;
}

// The clerk's keys on a cell: the first starts its editor, Enter leaves it for the next cell.
inline void TypeIntoCell(GridView *view, int row, int col, const QString &typed)
{
    view->setFocus();
    view->setCurrentCell(row, col);
    auto *ed = qobject_cast<QLineEdit *>(view->activeEditor());
    QVERIFY(ed);
    ed->selectAll();
    QTest::keyClicks(ed, typed);
    QTest::keyClick(ed, Qt::Key_Return);
}

// The stored column behind each window's cell.
struct CatalogueColumn {
    QString table, column, where;
    QString read() const { return QStringLiteral("select %1 from %2 where %3").arg(column, table, where); }
};

inline CatalogueColumn CatalogueColumnOf(const QString &window)
{
    if (window == QLatin1String("part stock"))
        return {QStringLiteral("partprice"), QStringLiteral("pts03"), QStringLiteral("pt_field='0012'")};
    if (window == QLatin1String("glass price"))
        return {QStringLiteral("glsprice"), QStringLiteral("gp_price"), QStringLiteral("gp_id='01' and gp_msktype='01'")};
    if (window == QLatin1String("kilogram price"))
        return {QStringLiteral("alucolor"), QStringLiteral("ac_solid"), QStringLiteral("ac_id='01'")};
    if (window == QLatin1String("profile price"))
        return {QStringLiteral("aluinfo"), QStringLiteral("p0105"), QStringLiteral("al_field='00001'")};
    return {QStringLiteral("aluinfo"), QStringLiteral("wxx05"), QStringLiteral("al_field='00004'")};
}

// One catalogue window opened on a cell, with the statement that reads that cell's column back
// and the button that saves it.
struct CatalogueCell {
    std::unique_ptr<QWidget> window;
    GridView *view = nullptr;
    int row = -1, col = -1;
    QString read;
    QString save;
};

inline CatalogueCell OpenCatalogueCell(const QString &window)
{
    using namespace qv::catalogue;
    CatalogueCell c;
    c.read = CatalogueColumnOf(window).read();
    if (window == QLatin1String("part stock")) {
        auto *w = new frmPart(QStringLiteral("A"));
        c.window.reset(w);
        w->load();
        w->show();
        for (const auto &[box, text] : {std::pair{"cboPartType_0", "อุปกรณ์บานเปิด"}, std::pair{"cboPartColor_0", "สีดำ"}}) {
            auto *combo = child<QComboBox>(*w, box);
            combo->setCurrentIndex(combo->findText(QString::fromUtf8(text)));
        }
        QTest::mouseClick(child<QPushButton>(*w, "cmdSearch"), Qt::LeftButton);
        c.view = child<GridView>(*w, "mfgParts");
        c.row = RowOfKey(w->mfgParts, 0, QStringLiteral("0012"));
        c.col = 7;
        c.save = QStringLiteral("OKButton");
    } else if (window == QLatin1String("glass price")) {
        auto *w = new frmGlass;
        c.window.reset(w);
        w->load();
        w->show();
        c.view = w->grid(0);
        c.row = 1;  // กระจกใส 5 มม.
        c.col = 5;
        c.save = QStringLiteral("OKButton");
    } else if (window == QLatin1String("kilogram price")) {
        auto *w = new frmAluColor;
        c.window.reset(w);
        w->show();
        c.view = child<GridView>(*w, "mfgAluColor");
        c.row = RowOfKey(w->grid(), 0, QStringLiteral("01"));
        c.col = 4;
        c.save = QStringLiteral("cmdAdd");
    } else if (window == QLatin1String("profile price")) {
        auto *w = new frmAluminium(QStringLiteral("A"));
        c.window.reset(w);
        w->show();
        chooseText(child<QComboBox>(*w, "cboAluGroup_0"), QStringLiteral("หน้าต่างบานเลื่อน (Sliding)"));
        chooseText(child<QComboBox>(*w, "cboAluColor_0"), QStringLiteral("สีอลูมิเนียมธรรมชาติ (อะโนไดซ์)"));
        chooseText(child<QComboBox>(*w, "cboAluThick_0"), QStringLiteral("1.2"));
        QTest::mouseClick(child<QPushButton>(*w, "cmdSearch"), Qt::LeftButton);
        c.view = child<GridView>(*w, "mfgAluPrice");
        c.row = RowOfKey(w->priceGrid(), 0, QStringLiteral("00001"));
        c.col = 7;
        c.save = QStringLiteral("cmdAdd");
    } else {
        auto *w = new frmAluWeight;
        c.window.reset(w);
        w->show();
        chooseText(child<QComboBox>(*w, "cboGroup_0"), QStringLiteral("สีขาว"));
        chooseText(child<QComboBox>(*w, "cboGroup_2"), QStringLiteral("หน้าต่างบานเลื่อน (Sliding)"));
        QTest::mouseClick(child<QPushButton>(*w, "cmdSearch"), Qt::LeftButton);
        c.view = child<GridView>(*w, "mfgAluWeight");
        c.row = RowOfKey(w->grid(), 0, QStringLiteral("00004"));
        c.col = 6;  // หนา 1.2
        c.save = QStringLiteral("OKButton");
    }
    return c;
}

}  // namespace qv::test
