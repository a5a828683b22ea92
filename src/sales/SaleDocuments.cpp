#include "sales/SaleDocuments.h"

#include "base/Database.h"
#include <cmath>
#include "base/Numeric.h"
#include "printing/ReportRun.h"
#include "sales/SaleBill.h"

namespace qv::sales {

QString QuoteButtonTemplate(int companyVatRate) { return CounterTemplate(kProdQuote, companyVatRate); }

const QMap<QString, QString> &NoVatTwins()
{
    static const QMap<QString, QString> twins{{kPosInv, kPosInvN}, {kProdQuote, kProdQuoteN}};
    return twins;
}

QString CounterTemplate(const QString &templateName, int companyVatRate)
{
    return companyVatRate == 0 ? NoVatTwins().value(templateName, templateName) : templateName;
}

QStringList SaleReportParameters(int docType, const SaleDocumentValues &v)
{
    if (docType == 4)
        return {QString(), QString(), v.customer.name, v.customer.address + QLatin1Char(' ') + v.customer.phone,
                v.number, QString(), v.accountName};
    QStringList p{v.customer.name,    v.number,        v.accountName,
                  v.customer.phone,   v.customer.address, v.customer.code,
                  v.dateText + QStringLiteral("  ") + v.timeText};
    // Both tax-invoice commands number from one series: their papers are one document and both
    // name the buyer's tax number.
    if (docType == 3 || docType == 5) p << v.customer.taxNo;
    return p;
}

QMap<QString, QString> SaleReportFormulas(const BillTotals &totals, int vatRate)
{
    CheckVatRate(vatRate);
    const auto text = [](Fixed v) {
        const QString plain = formatPlain(std::abs(v.toDouble()), 2);
        return v < Fixed() ? QStringLiteral("0 - ") + plain : plain;
    };
    return {{QStringLiteral("grand"), text(totals.total)},
            {QStringLiteral("vat"), text(totals.vat)},
            {QStringLiteral("vatadded"), text(totals.addedVat)},
            {QStringLiteral("vatrate"), QString::number(vatRate)}};
}

PaperFigures PaperFiguresOf(const BillLine &line)
{
    // A cut of a bar, an off-cut or a part's unit is priced as the piece it is (its length in its
    // description) and carries no discount: printed as its length at the piece's price, or with the
    // bill's discount beside it, it would not read as what it costs.
    if (line.source != StockSource::Whole && line.table != QLatin1String("glsprice"))
        return {Fixed::fromInt(1), QStringLiteral("ชิ้น"), Fixed()};
    return {line.qty, line.unit, line.discount};
}

void StageSaleDocument(const QString &programDir, const QString &companyDb, const SaleBill &bill)
{
    // The paper is the bill in hand and one company row: a read of one row waits as long as any
    // desk's statement, so a server gone still after the bill was stored ends the print at once.
    std::vector<QVariantList> rows;
    for (int r = 1; r <= BillLineCount(bill); ++r) {
        const BillLine &l = bill.line(r);
        const PaperFigures f = PaperFiguresOf(l);
        rows.push_back({double(r), l.code, l.desc, f.quantity.toDouble(), l.price.toDouble(), f.discount.toDouble(),
                        l.amount.toDouble(), l.vat.toDouble(), l.vatFlag, f.unit, l.weight.toDouble()});
    }

    Recordset rs;
    OpenRecordset(companyDb, rs,
                  QStringLiteral("select cp_id,cp_comp,cp_add,cp_tell,cp_bank,cp_logo from company where cp_no=1"));
    printing::Staging staging(programDir);
    if (!rs.eof()) {
        staging.updateRow(QStringLiteral("logocmp"), 1,
                          {{QStringLiteral("company"), rs.textOr(QStringLiteral("cp_comp"))},
                           {QStringLiteral("address"), rs.textOr(QStringLiteral("cp_add"))},
                           {QStringLiteral("tell"), rs.textOr(QStringLiteral("cp_tell"))},
                           {QStringLiteral("tax"), rs.textOr(QStringLiteral("cp_id"))},
                           {QStringLiteral("bank"), rs.textOr(QStringLiteral("cp_bank"))}});
        QByteArray logo = rs.bytes(QStringLiteral("cp_logo"));
        if (logo.isEmpty()) logo = printing::ReportFolderPicture(programDir, QStringLiteral("Company.jpg"));
        staging.storePicture(QStringLiteral("logocmp"), QStringLiteral("logo"), 1, logo);
    }
    staging.clear(QStringLiteral("pos"));
    for (const QVariantList &row : rows) staging.insert(QStringLiteral("pos"), row);
}

}  // namespace qv::sales
