#include "sales/SaleMonth.h"

#include <QDateTime>
#include "base/Database.h"
#include "base/Grid.h"
#include "base/ServerWaits.h"
#include "base/ThaiDate.h"

namespace qv::sales {

QString SaleYearText(const QDate &today, bool buddhist)
{
    return QString::number(DisplayYear(today, buddhist));
}

QStringList SaleMonthNames(const QString &yearText)
{
    QStringList out;
    for (int month = 1; month <= 12; ++month) out << ThaiMonthName(month) + QLatin1Char(' ') + yearText;
    return out;
}

MonthBills LoadMonthBills(const QString &db, int year, int month, const QString &yearText)
{
    const LongReads bigList;  // the whole history: a list may read longer than a desk's statement may wait
    const QString key = QStringLiteral("%1-%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
    // A tax invoice is listed in the month it was issued: below its bill when the bill is of the
    // same month, else on a row of its own at its issue, its bill counted in the bill's own month.
    const QString customer = QStringLiteral("(select c.cs_name from customer c where c.cs_id=s.js_cs_id order by c.cs_no limit 1)");
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select 0 as qv_later,s.js_saledate as qv_at,s.js_no,s.js_running2,s.js_saleamt,s.js_cs_id,%1 as cs_name,"
                                 "t.jt_running,t.jt_date from jobsale s left join jobsaletax t on t.jt_js_no=s.js_no and t.jt_date like ? "
                                 "where s.js_saledate like ? "
                                 "union all select 1,t.jt_date,s.js_no,t.jt_running,s.js_saleamt,s.js_cs_id,%1,null,null "
                                 "from jobsaletax t join jobsale s on s.js_no=t.jt_js_no "
                                 "where t.jt_date like ? and s.js_saledate not like ? and t.jt_running<>s.js_running2 "
                                 "order by qv_at desc, js_no desc")
                      .arg(customer),
                  {key + QLatin1Char('%'), key + QLatin1Char('%'), key + QLatin1Char('%'), key + QLatin1Char('%')});
    MonthBills out;
    const auto shownAt = [&](const QString &stamp) {
        const QDateTime t = QDateTime::fromString(stamp.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return t.isValid() ? t.toString(QStringLiteral("dd/MM/")) + yearText + QLatin1Char(' ') + t.toString(QStringLiteral("H:mm:ss"))
                           : stamp;
    };
    for (int i = 1; !rs.eof(); rs.moveNext(), ++i) {
        const Fixed amount = Fixed::fromDouble(rs.numberOr(QStringLiteral("js_saleamt")));
        const bool later = rs.numberOr(QStringLiteral("qv_later")) != 0;
        if (!later)
            out.total += amount;
        const QString number = rs.textOr(QStringLiteral("js_running2"));
        QStringList row{QString::number(i), shownAt(rs.textOr(QStringLiteral("qv_at"))), number,
                        formatMoney(amount.toDouble()), rs.textOr(QStringLiteral("js_cs_id")),
                        rs.textOr(QStringLiteral("cs_name"))};
        out.rows.push_back(row);
        // A tax invoice issued later in the bill's month is listed under its own number below the
        // bill, at the bill's position, dated when it was issued.
        const QString invoice = rs.textOr(QStringLiteral("jt_running"));
        if (!invoice.isEmpty() && invoice != number) {
            row[2] = invoice;
            const QString issued = rs.textOr(QStringLiteral("jt_date"));
            if (!issued.isEmpty()) row[1] = shownAt(issued);
            out.rows.push_back(row);
        }
    }
    return out;
}

void LayoutMonthGrid(GridModel &grid, const MonthBills &bills)
{
    constexpr Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignVCenter;
    constexpr Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    LayoutGrid(grid, {{QStringLiteral("ลำดับ"), 800, centre},
                      {QStringLiteral("วันที่"), 2000, left},
                      {QStringLiteral("รหัสบิลขาย"), 2000, centre},
                      {QStringLiteral("ยอดซื้อ"), 1600, Qt::AlignRight | Qt::AlignVCenter},
                      {QStringLiteral("รหัสลูกค้า"), 1000, centre},
                      {QStringLiteral("ชื่อลูกค้า"), 3500, left}});
    grid.setRows(1 + std::max<int>(1, int(bills.rows.size())));
    for (int c = 0; c < 6; ++c) grid.setText(1, c, QString());
    for (size_t r = 0; r < bills.rows.size(); ++r)
        for (int c = 0; c < 6; ++c) grid.setText(int(r) + 1, c, bills.rows[r].value(c));
    ShadeGridRows(grid, 130, 160, 245);
}

}  // namespace qv::sales
