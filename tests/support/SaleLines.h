#pragma once
// A counter-bill line written the short way the fixtures write it, as the 16 texts the bill grid
// would show (column 0 left for the bill to number), read once into the line's record: numbers
// with digit grouping allowed, the stock code's letter and rest, a glass line's sheets.
#include <QStringList>
#include <cmath>
#include "base/Errors.h"
#include "base/Numeric.h"
#include "sales/SaleBill.h"

namespace qv::sales {

inline BillLine BillLineOf(QStringList t)
{
    while (t.size() < BillColumns) t << QString();
    const auto number = [&](const QString &text) {
        const auto v = parseRequiredNumber(text);
        if (!v) throw QvError(err::TypeMismatch, QStringLiteral("not a number: ") + text);
        return Fixed::fromDouble(*v);
    };
    BillLine l;
    l.table = t[colTable];
    l.field = t[colField];
    l.code = t[colCode];
    l.desc = t[colDesc];
    l.unit = t[colUnit];
    l.qty = number(t[colQty]);
    l.weight = number(t[colWeight]);
    l.price = number(t[colPrice]);
    l.discount = number(t[colDiscount]);
    l.amount = number(t[colAmount]);
    l.vat = number(t[colVat]);
    l.vatFlag = t[colVatFlag];
    l.group = t[colGroup];
    const bool glass = l.table == QLatin1String("glsprice");
    const QString stock = t[colStock];
    if (stock.startsWith(QLatin1Char('M'))) l.source = StockSource::Cut;
    else if (stock.startsWith(QLatin1Char('C'))) l.source = StockSource::Remainder;
    if (l.source != StockSource::Whole) {
        if (glass) l.restSize = stock.mid(1);
        else l.rest = number(stock.mid(1));
    }
    if (glass) l.sheets = qint64(std::floor(number(t[colSpec]).toDouble()));
    else l.spec = t[colSpec];
    return l;
}

// The 16 texts of a line as the grid shows it, column 0 left empty for the bill to number.
inline QStringList BillLineTexts(const BillLine &line)
{
    QStringList texts{QString()};
    for (int c = 1; c < BillColumns; ++c) texts << line.text(c);
    return texts;
}

inline int AppendBillLine(SaleBill &bill, const QStringList &texts) { return bill.append(BillLineOf(texts)); }

}  // namespace qv::sales
