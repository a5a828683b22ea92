#include "printing/JobDocuments.h"

#include <QDate>
#include <QHash>
#include <limits>
#include "base/CompanyProfile.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/Numeric.h"
#include "base/ServerWaits.h"
#include "engine/Engine.h"
#include "engine/ItemCode.h"
#include "engine/Pricing.h"
#include "engine/RowSize.h"
#include "job/JobWorkspace.h"

namespace qv::printing {

using engine::PriceCol::Amount;
using engine::PriceCol::Code;
using engine::PriceCol::Cost;
using engine::PriceCol::Desc;
using engine::PriceCol::Discount;
using engine::PriceCol::InstallLabour;
using engine::PriceCol::ItemCode;
using engine::PriceCol::No;
using engine::PriceCol::OperatingCost;
using engine::PriceCol::Price;
using engine::PriceCol::ProductionLabour;
using engine::PriceCol::Profit;
using engine::PriceCol::Qty;

namespace {

// A cell that may be empty (printed empty): NULL for empty, else a number or 13.
QVariant optionalCellNumber(const GridModel &g, int row, int col)
{
    if (g.text(row, col).trimmed().isEmpty()) return QVariant(QMetaType(QMetaType::Double));
    return RequiredCellNumber(g, row, col);
}

// A quantity of the calculation detail: a number, or for ceiling and cladding materials the
// figure with its units as the detail writes it ("15000 ซม.", "0 ม้วน และ 3925 ซม."), printed as
// written. A cell that does not start with a figure is no quantity (13).
QVariant detailQuantity(const GridModel &g, int row, int col)
{
    const QString t = g.text(row, col).trimmed();
    if (!t.isEmpty() && t.front().isDigit() && !parseRequiredNumber(t)) return t;
    return optionalCellNumber(g, row, col);
}

double round4(double v) { return Fixed::fromDouble(v).toDouble(); }

bool isExtra(const QString &code) { return engine::itemKindOf(code) == engine::ItemKind::ExtraCharge; }

// The item's design picture (ji_image of the design id), fetched once per design per print.
class DesignPictures {
public:
    DesignPictures(const QString &companyDb, const QString &programDir) : db_(companyDb), dir_(programDir) {}
    QByteArray of(const QString &designId)
    {
        const auto it = cache_.constFind(designId);
        if (it != cache_.constEnd()) return *it;
        Recordset rs;
        OpenRecordset(db_, rs, QStringLiteral("select ji_image from jobitem where ji_jobid=?"), {designId});
        QByteArray bytes = rs.eof() ? QByteArray() : rs.bytes(QStringLiteral("ji_image"));
        if (bytes.isEmpty()) bytes = fallback();
        cache_.insert(designId, bytes);
        return bytes;
    }
    QByteArray fallback()
    {
        if (!fallbackRead_) {
            fallback_ = ReportFolderPicture(dir_, QStringLiteral("default.jpg"));
            fallbackRead_ = true;
        }
        return fallback_;
    }

private:
    QString db_, dir_;
    QHash<QString, QByteArray> cache_;
    QByteArray fallback_;
    bool fallbackRead_ = false;
};

QVariant blob(const QByteArray &b) { return b.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(b); }

// Positions (1-based) of an item's glass type and glass item ids, by kind.
std::optional<std::pair<int, int>> glassPositions(const QString &code)
{
    switch (engine::itemKindOf(code)) {
    case engine::ItemKind::Design: return std::pair{281, 283};
    case engine::ItemKind::GlassProcess: return std::pair{9, 11};
    case engine::ItemKind::TemperedGlass: return code.size() == 293 ? std::pair{281, 283} : std::pair{279, 281};
    default: return std::nullopt;
    }
}

// The description of an item row as the quotation and the job-cost prints write it: the size as
// entered (a ceiling's every work set), in the login's unit.
QString sizeText(const GridModel &g, int r, const JobHeader &job)
{
    return g.text(r, Desc) + QStringLiteral(" ขนาด ") + engine::RowSizeText(g, r, job.lengthUnitLabel, job.lengthMultiplier) +
           QLatin1Char(' ');
}

}  // namespace

int JobPrintRefusal(bool rightDenied, const JobHeader &job, const GridModel &price)
{
    if (rightDenied) return err::NoRights;
    if (!job.saved()) return 102;
    if (price.rows() < 3) return 103;
    // The figures printed are the rows' own; the totals row only shows their sum.
    for (int r = 1; r <= price.rows() - 2; ++r)
        for (int c : {int(Amount), int(ProductionLabour), int(InstallLabour), int(OperatingCost)})
            if (!parseRequiredNumber(price.text(r, c))) return 103;
    return 0;
}

// ---- Quotation options

QuoteOptionsDefaults LoadQuoteOptions(const QString &companyDb, const QString &customerCode,
                                      const QString &jobDocNo, const QString &project, const QString &material)
{
    QuoteOptionsDefaults d;
    Recordset rs;
    OpenRecordset(companyDb, rs, QStringLiteral("select cp_no,cp_comp,cp_tax from company order by cp_no"));
    if (rs.eof()) throw QvError(err::NoCurrentRow, QStringLiteral("no company profile"));
    d.firstCompanyTax = VatRateOf(rs.value(QStringLiteral("cp_tax")));
    for (; !rs.eof(); rs.moveNext())
        d.companies.append({int(rs.integer(QStringLiteral("cp_no"))), rs.textOr(QStringLiteral("cp_comp"))});

    QuoteOptions &o = d.options;
    o.printTarget = QStringLiteral("N");
    o.companyNo = d.companies.first().no;
    o.vat = d.firstCompanyTax > 0;
    OpenRecordset(companyDb, rs, QStringLiteral("select cs_comp,cs_name,cs_add,cs_tell from customer where cs_id=?"),
                  {customerCode});
    if (rs.eof()) throw QvError(err::NoCurrentRow, QStringLiteral("no customer %1").arg(customerCode));
    o.customerName = rs.textOr(QStringLiteral("cs_name"));
    o.customerAddress = rs.textOr(QStringLiteral("cs_comp")) + QLatin1Char(' ') + rs.textOr(QStringLiteral("cs_add")) +
                        QStringLiteral(" โทร. ") + rs.textOr(QStringLiteral("cs_tell"));
    o.quotationNo = jobDocNo;
    o.project = project;
    o.material = material;
    OpenRecordset(companyDb, rs, QStringLiteral("select pd_desc from printd order by pd_no"));
    if (rs.recordCount() < 2) throw QvError(err::NoCurrentRow, QStringLiteral("printd needs two rows"));
    o.payTerms = rs.textOr(QStringLiteral("pd_desc"));
    rs.moveNext();
    o.validity = rs.textOr(QStringLiteral("pd_desc"));
    return d;
}

void SavePrintTexts(const QString &companyDb, const QuoteOptions &loaded, const QuoteOptions &chosen)
{
    auto store = [&](const QString &key, const QString &text) {
        if (Db::execute(companyDb, QStringLiteral("update printd set pd_desc=? where pd_no=?"), {text, key}) < 1)
            throw QvError(err::NoCurrentRow, QStringLiteral("printd has no row %1").arg(key));
    };
    // Both texts or neither.
    RunTransaction(companyDb, [&] {
        if (chosen.payTerms != loaded.payTerms) store(QStringLiteral("1"), chosen.payTerms);
        if (chosen.validity != loaded.validity) store(QStringLiteral("2"), chosen.validity);
    });
}

QString QuoteMaterialText(const QString &companyDb, const QString &firstItemCode)
{
    const QString colour = firstItemCode.mid(272, 2);
    if (colour.isEmpty() || colour == QLatin1String("AN")) return QStringLiteral("-");
    Recordset rs;
    OpenRecordset(companyDb, rs, QStringLiteral("select ac_desc from alucolor where ac_id=?"), {colour});
    if (rs.eof()) return QString();
    const QString colourName = rs.textOr(QStringLiteral("ac_desc"));
    OpenRecordset(companyDb, rs, QStringLiteral("select at_desc from aluthick where at_id=?"), {firstItemCode.mid(276, 2)});
    if (rs.eof()) return QString();
    return colourName + QStringLiteral(" หนา ") + rs.textOr(QStringLiteral("at_desc"));
}

QString QuoteAreaText(double area)
{
    return QStringLiteral("พื้นที่รวม ") + formatPlain(area) + QStringLiteral(" ตรม.");
}

std::optional<QString> GlassNameOf(const QString &companyDb, const QString &itemCode)
{
    const auto pos = glassPositions(itemCode);
    if (!pos) return std::nullopt;
    const QString type = itemCode.mid(pos->first - 1, 2);
    if (type.isEmpty() || type == QLatin1String("GN")) return std::nullopt;
    Recordset rs;
    OpenRecordset(companyDb, rs, QStringLiteral("select gp_desc from glsprice where gp_id=? and gp_msktype=?"),
                  {type, itemCode.mid(pos->second - 1, 2)});
    return rs.eof() ? QString() : rs.textOr(QStringLiteral("gp_desc"));
}

ReportRequest StageQuotation(const QString &programDir, const QString &companyDb, const JobHeader &job,
                             const GridModel &price, const QuoteOptions &o)
{
    const LongReads reportReads;  // a report reads longer than a desk's statement may wait
    const std::optional<CompanyProfile> company = LoadProfile(companyDb, o.companyNo);
    if (!company) throw QvError(err::NoCurrentRow, QStringLiteral("no company profile %1").arg(o.companyNo));

    QString quoter = job.accountName;
    if (job.jobMode.startsWith(QLatin1Char('O'))) {
        Recordset rs;
        OpenRecordset(companyDb, rs, QStringLiteral("select jh_user from jobhist where jh_running=?"), {job.jobMode.mid(6)});
        quoter = rs.text(QStringLiteral("jh_user"));  // no row: 3021
    }

    Staging staging(programDir);
    const QByteArray companyPicture = ReportFolderPicture(programDir, QStringLiteral("Company.jpg"));
    staging.updateRow(QStringLiteral("logocmp"), 1,
                      {{QStringLiteral("logo"), blob(company->logo.isEmpty() ? companyPicture : company->logo)},
                       {QStringLiteral("bank"), company->bank},
                       {QStringLiteral("sign"), blob(company->sign.isEmpty() ? companyPicture : company->sign)}});

    staging.clear(QStringLiteral("price"));
    DesignPictures pictures(companyDb, programDir);
    QSqlDatabase db = staging.db();
    db.transaction();  // one write for the whole table; rows written before a fault are kept
    try {
        for (int r = 1; r <= price.rows() - 2; ++r) {
            const QString code = price.text(r, ItemCode);
            QString item;
            QByteArray picture;
            if (isExtra(code)) {
                item = price.text(r, Desc);
                picture = pictures.fallback();
            } else {
                const std::optional<QString> glass = GlassNameOf(companyDb, code);
                if (glass && glass->isEmpty())
                    throw QvError(err::NoCurrentRow, QStringLiteral("no glsprice row for item %1").arg(r));
                item = price.text(r, Code) + QLatin1Char(' ') + sizeText(price, r, job) + glass.value_or(QString());
                picture = pictures.of(code.left(8));
            }
            staging.insert(QStringLiteral("price"),
                           {RequiredCellNumber(price, r, No), item, RequiredCellNumber(price, r, Qty),
                            round4(RequiredCellNumber(price, r, Cost) + RequiredCellNumber(price, r, Profit)),
                            round4(RequiredCellNumber(price, r, ProductionLabour) + RequiredCellNumber(price, r, InstallLabour)),
                            RequiredCellNumber(price, r, Price), RequiredCellNumber(price, r, Discount), RequiredCellNumber(price, r, Amount),
                            QString(), QString(), blob(picture)});
        }
    } catch (...) {
        db.commit();
        throw;
    }
    db.commit();

    ReportRequest req;
    req.templatePath = ReportTemplatePath(programDir, o.printTarget == QLatin1String("I") ? QStringLiteral("rptQuoteImg")
                                                                                          : QStringLiteral("rptQuote"));
    req.parameters = {company->company, company->address + QLatin1Char(' ') + company->phone, o.customerName,
                      o.customerAddress, o.quotationNo, company->manager, quoter, job.accountName, o.project,
                      o.material, o.payTerms, o.validity, QuoteAreaText(JobTotalArea(price, job.areaUnitFactor))};
    req.formulas.insert(QStringLiteral("xTax"), o.vat ? QString::number(company->taxBase) : QStringLiteral("0"));
    return req;
}

// ---- Bill of quantities and job-cost report

BoqTotals ComputeBoqTotals(const GridModel &price, double areaUnitFactor)
{
    Fixed profit, operating;
    for (int r = 1; r <= price.rows() - 2; ++r) {
        const Fixed qty = Fixed::fromDouble(RequiredCellNumber(price, r, Qty));
        profit += Fixed::fromDouble(RequiredCellNumber(price, r, Profit)) * qty;
        operating += Fixed::fromDouble(RequiredCellNumber(price, r, OperatingCost)) * qty;
    }
    // The area the quotation and the totals row show: a ceiling's or cladding's every work set.
    const double area = JobTotalArea(price, areaUnitFactor);
    const double grand = job::JobAmount(price);
    if (grand == 0) throw QvError(err::DivisionByZero, QStringLiteral("grand total 0"));
    BoqTotals t;
    t.profit = profit.toDouble();
    t.operating = operating.toDouble();
    t.area = area;
    t.profitPercent = int(roundHalfEven(roundHalfEven(100 * t.profit / grand, 2), 0));
    t.operatingPercent = roundHalfEven(100 * t.operating / grand, 2);
    return t;
}

namespace {
void stageCostRows(Staging &staging, const QString &companyDb, const JobHeader &job, const GridModel &price, bool boq)
{
    QSqlDatabase db = staging.db();
    db.transaction();
    try {
        for (int r = 1; r <= price.rows() - 2; ++r) {
            const QString code = price.text(r, ItemCode);
            const QString item = isExtra(code)
                ? price.text(r, Desc)
                : sizeText(price, r, job) + [&] {
                      const std::optional<QString> g = GlassNameOf(companyDb, code);
                      return g && !g->isEmpty() ? *g + QLatin1Char(',') : QString();
                  }();
            const double unitCost = boq ? round4(RequiredCellNumber(price, r, Cost) - RequiredCellNumber(price, r, OperatingCost))
                                        : RequiredCellNumber(price, r, Cost);
            staging.insert(QStringLiteral("cost"),
                           {RequiredCellNumber(price, r, No), item, RequiredCellNumber(price, r, Qty), unitCost,
                            RequiredCellNumber(price, r, ProductionLabour), RequiredCellNumber(price, r, InstallLabour),
                            RequiredCellNumber(price, r, Price), RequiredCellNumber(price, r, Discount), RequiredCellNumber(price, r, Amount)});
        }
    } catch (...) {
        db.commit();
        throw;
    }
    db.commit();
}

QStringList referParameters(const ReferValues &refer, const JobHeader &job)
{
    return {refer.head2, refer.head1, refer.head4, job.accountName, refer.head3};
}
}  // namespace

ReportRequest StageBoq(const QString &programDir, const QString &companyDb, const JobHeader &job,
                       const GridModel &price, const ReferValues &refer)
{
    const LongReads reportReads;  // a report reads longer than a desk's statement may wait
    const BoqTotals t = ComputeBoqTotals(price, job.areaUnitFactor);
    const QVariant tax = Db::scalar(companyDb, QStringLiteral("select cp_tax from company where cp_no=1"));
    if (!tax.isValid()) throw QvError(err::NoCurrentRow, QStringLiteral("no company profile 1"));
    const int vatRate = VatRateOf(tax);
    xCmp2Mdb(programDir, companyDb);
    Staging staging(programDir);
    stageCostRows(staging, companyDb, job, price, true);
    ReportRequest req;
    req.templatePath = ReportTemplatePath(programDir, QStringLiteral("rptQuoteBoq"));
    req.parameters = referParameters(refer, job);
    req.parameters << QString::number(t.profitPercent) << formatPlain(t.operatingPercent, 2)
                   << QString::number(vatRate) << formatPlain(t.operating) << formatPlain(t.profit)
                   << formatPlain(t.area);
    return req;
}

ReportRequest StageJobCost(const QString &programDir, const QString &companyDb, const JobHeader &job,
                           const GridModel &price, const ReferValues &refer)
{
    const LongReads reportReads;  // a report reads longer than a desk's statement may wait
    Staging staging(programDir);
    staging.clear(QStringLiteral("cost"));
    stageCostRows(staging, companyDb, job, price, false);
    ReportRequest req;
    req.templatePath = ReportTemplatePath(programDir, QStringLiteral("rptCostDetail"));
    req.parameters = referParameters(refer, job);
    return req;
}

// ---- Print reference dialog

ReferResult ConfirmRefer(const ReferInput &in)
{
    auto orDash = [](const QString &s) { return s.isEmpty() ? QStringLiteral("-") : s; };
    ReferResult r;
    r.values.head1 = orDash(in.texts[0]);
    r.values.head2 = orDash(in.texts[1]);
    r.values.head3 = orDash(in.texts[2]);
    r.values.head4 = in.savedBy;
    r.pickedDate = in.pickedDate;
    if (!in.fee.isEmpty()) {
        // Fraction dropped; a fee that is no number or does not fit 16 bits leaves the percent as it was.
        const auto n = parseNumber(in.fee);
        if (n && std::trunc(*n) >= std::numeric_limits<qint16>::min() && std::trunc(*n) <= std::numeric_limits<qint16>::max())
            r.feePercent = qint16(std::trunc(*n));
    }
    return r;
}

double JobTotalArea(const GridModel &price, double areaUnitFactor)
{
    Fixed area;
    for (int r = 1; r <= price.rows() - 2; ++r)
        area += engine::RowArea(price, r, areaUnitFactor, RequiredCellNumber);
    return area.toDouble();
}

// ---- Calculation detail

ReportRequest StageCalcDetail(const QString &programDir, const QString &companyDb, const QString &caption,
                              const GridModel &detail, const QString &accountName)
{
    const LongReads reportReads;  // a report reads longer than a desk's statement may wait
    // A design item's heading is "<design id> - <name> ขนาด ..."; gypsum and composite headings
    // start with the item's name and have no design picture.
    const bool designHeading = caption.mid(8, 3) == QLatin1String(" - ");
    const QString itemText = designHeading ? caption.mid(11) : caption;
    Staging staging(programDir);
    staging.clear(QStringLiteral("detail"));
    staging.clear(QStringLiteral("job"));
    DesignPictures pictures(companyDb, programDir);
    const QByteArray picture = designHeading ? pictures.of(caption.left(8)) : pictures.fallback();
    staging.insert(QStringLiteral("job"), {1, itemText, blob(picture), QVariant(QMetaType(QMetaType::QByteArray)),
                                           QVariant(QMetaType(QMetaType::QByteArray)), QString()});
    QSqlDatabase db = staging.db();
    db.transaction();
    try {
        for (int r = 1; r < detail.rows(); ++r)
            staging.insert(QStringLiteral("detail"),
                           {RequiredCellNumber(detail, r, 0), detail.text(r, 1), detail.text(r, 2), detail.text(r, 3),
                            detail.text(r, 4), detailQuantity(detail, r, 5), optionalCellNumber(detail, r, 6)});
    } catch (...) {
        db.commit();
        throw;
    }
    db.commit();
    ReportRequest req;
    req.templatePath = ReportTemplatePath(programDir, QStringLiteral("rptCalcDetail"));
    req.parameters = {accountName};
    req.zoom100 = false;
    return req;
}

}  // namespace qv::printing
