#pragma once
// A demo company with what the job documents read beyond the catalogue: the job's customer, a
// saved job's history row and company profiles 1 and 3; and item grids built the way pricing
// leaves them (display texts, totals row last).
#include <QString>
#include "base/GridModel.h"
#include "base/Numeric.h"
#include "engine/Engine.h"
#include "engine/ItemInput.h"
#include "printing/JobDocuments.h"
#include "support/GridShows.h"
#include "support/TestDb.h"

namespace qv::test {

// The customer of the job, a saved job's history row and company profiles 1 and 3 with known
// texts (no pictures), beside the demo's rows.
inline void addJobTables(const TestDb &db)
{
    db.runSql(db.company(), QStringLiteral(
        "INSERT INTO customer (cs_no, cs_id, cs_comp, cs_name, cs_add, cs_tell) VALUES"
        " (901, 'QV001', 'บ้านสวน', 'คุณสมชาย ใจดี', '12 ถนนสุขุมวิท', '081-111-2222'),"
        " (902, 'QV002', '', 'คุณวิไล', NULL, '');"
        "INSERT INTO jobhist (jh_no, jh_running, jh_user, jh_profile) VALUES (907, 'QT-69-0907', 'นายช่าง ผู้บันทึก', '');"
        "REPLACE INTO company (cp_no, cp_id, cp_comp, cp_name, cp_add, cp_tell, cp_tax, cp_fee, cp_bank) VALUES"
        " (1, '', 'ร้านกระจกอลูมิเนียมตัวอย่าง', 'นายผู้จัดการ', '99 หมู่ 1 ต.ในเมือง', '02-000-0000', 7, 5.5,"
        "  'ธนาคารตัวอย่าง 123-4-56789-0'),"
        " (3, '', 'บริษัทที่สาม จำกัด', 'นายสาม', 'ที่อยู่สาม', '03-333-3333', 0, 0, NULL);"
        "DELETE FROM company WHERE cp_no NOT IN (1, 3);"));
}

// An item code of the given kind's length, with texts at 1-based positions.
inline QString itemCode(const QString &start, const QList<std::pair<int, QString>> &at, int length = 300)
{
    QString c = start + QString(length - start.size(), QLatin1Char('0'));
    for (const auto &[pos, text] : at) c.replace(pos - 1, text.size(), text);
    return c;
}

// Design item sl2s0101 in colour 01, thickness 02, clear glass 01/01.
inline QString designCode(const QString &glassType = QStringLiteral("01"), const QString &glassItem = QStringLiteral("01"))
{
    return itemCode(QStringLiteral("sl2s0101"), {{273, QStringLiteral("01")}, {277, QStringLiteral("02")},
                                                  {281, glassType}, {283, glassItem}});
}

struct PriceRow {
    QString code, name, width, height, qty, cost, profit, price, discount, amount, prodLabour, instLabour, operating;
};

// mfgPrice with the header row, the rows and the totals row (grand total in column 11).
inline void fillPriceGrid(GridModel &g, const QList<PriceRow> &rows, const QString &grandTotal)
{
    using namespace engine::PriceCol;
    g.setCols(Count);
    g.setRows(rows.size() + 2);
    for (int i = 0; i < rows.size(); ++i) {
        const PriceRow &r = rows[i];
        const int row = i + 1;
        const QStringList cells = {QString::number(row), QStringLiteral("W%1").arg(row), r.name, r.width, r.height, r.qty,
                                   r.cost, QString(), r.profit, r.price, r.discount, r.amount, QString(),
                                   r.prodLabour, r.instLabour, r.operating, QString(), QString(), r.code};
        for (int c = 0; c < cells.size(); ++c) g.setText(row, c, cells[c]);
    }
    g.setText(rows.size() + 1, Amount, grandTotal);
}

// The item rows of such a grid as the job keeps them: each row's inputs and figures (a money
// cell that reads as no number is no figure).
inline printing::JobRows rowsOf(const GridModel &g)
{
    printing::JobRows rows;
    for (int r = 1; r <= g.rows() - 2; ++r) {
        job::ItemRow row{engine::ItemInputOfRow(g, r), {}};
        // The papers' sums are checked over a row of 2.5 sets, which no count box takes: the
        // fixture hands it on as a figure.
        if (!row.input.quantity.value)
            row.input.quantity.value = parseRequiredNumber(row.input.quantity.text);
        for (int col : job::ItemFigureColumns)
            *row.figures.field(col) = parseRequiredNumber(g.text(r, col));
        rows.push_back(row);
    }
    return rows;
}

inline printing::JobHeader savedJob()
{
    printing::JobHeader h;
    h.caption = QStringLiteral("Quorvane - งานบ้านสวน");
    h.appTitle = QStringLiteral("Quorvane");
    h.jobMode = QStringLiteral("O00907QT-69-0907");
    h.jobName = QStringLiteral("บ้านคุณสมชาย");
    h.jobDocNo = QStringLiteral("QT-69-0907");
    h.customerCode = QStringLiteral("QV001");
    h.lengthUnitLabel = QStringLiteral("ซม.");
    h.areaUnitFactor = 100;
    h.accountName = QStringLiteral("ผู้ใช้ปัจจุบัน");
    return h;
}

}  // namespace qv::test
