/*
 * Prepares the papers of a job: quotation, bill of quantities, job cost and calculation detail,
 * with the option and reference values they need. The Stage functions read from the company
 * database, write rows to the staging tables, and return a ReportRequest naming the template and
 * its parameters. Parameters are matched by position, so their order is part of the contract with
 * the template. GlassNames and DesignPictures gather lookups for one print, so rows sharing a
 * glass or design cause no further queries. Sums run in Fixed to keep binary rounding errors from
 * piling up. When a row fails in a staging loop, the rows before it are committed and the error is
 * passed on.
 */
#include "printing/JobDocuments.h"

#include <QDate>
#include <QHash>
#include <limits>
#include "base/CompanyProfile.h"
#include "base/Database.h"
#include "base/Repeatable.h"
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/Numeric.h"
#include "base/ServerWaits.h"
#include "engine/Engine.h"
#include "engine/ItemCode.h"
#include "engine/Pricing.h"
#include "engine/RowSize.h"

namespace qv::printing {

using engine::PriceCol::Amount;
using engine::PriceCol::Cost;
using engine::PriceCol::Discount;
using engine::PriceCol::InstallLabour;
using engine::PriceCol::OperatingCost;
using engine::PriceCol::Price;
using engine::PriceCol::ProductionLabour;
using engine::PriceCol::Profit;

namespace {

// A figure of an item row the paper prints: a row no run or value reached has none (13).
double figure(const job::ItemRow &row, int col)
{
    // field gives a pointer to an optional, so there are two ways to have no figure: a null
    // pointer for the column, or an optional without a value. Both throw, which keeps a missing
    // figure from being printed as 0.
    const std::optional<double> *v = row.figures.field(col);
    if (!v || !*v)
        throw QvError(err::TypeMismatch, QStringLiteral("item %1 has no figure in column %2").arg(row.input.number).arg(col));
    return **v;
}

// A figure of the detail that may be empty (printed empty).
QVariant optionalFigure(const std::optional<double> &v) { return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Double)); }

// A quantity of the calculation detail: a count, or for ceiling and cladding materials the figure
// with its units as the detail writes it ("15000 ซม.", "0 ม้วน และ 3925 ซม."), printed as written.
QVariant detailQuantity(const engine::CalcDetailLine &line)
{
    // A count wins over the text. With neither a count nor a non-blank text, the result is a null
    // typed as double.
    if (line.quantity || line.quantityText.trimmed().isEmpty()) return optionalFigure(line.quantity);
    return line.quantityText;
}

// The trip through Fixed cuts off the stray binary digits a sum of two doubles can carry, before
// the value is written to a staging table.
double round4(double v) { return Fixed::fromDouble(v).toDouble(); }

// Extra charges are printed by their description alone, without size or glass, and on the
// quotation they take the default picture.
bool isExtra(const QString &code) { return engine::itemKindOf(code) == engine::ItemKind::ExtraCharge; }

// The item's design picture (ji_image of the design id), fetched once per design per print.
class DesignPictures {
public:
    DesignPictures(const QString &companyDb, const QString &programDir) : db_(companyDb), dir_(programDir) {}
    QByteArray of(const QString &designId)
    {
        // The iterator is checked before any query, so a design used by ten rows is read once.
        const auto it = cache_.constFind(designId);
        if (it != cache_.constEnd()) return *it;
        Recordset rs;
        OpenRecordset(db_, rs, QStringLiteral("select ji_image from jobitem where ji_jobid=?"), {designId});
        QByteArray bytes = rs.eof() ? QByteArray() : rs.bytes(QStringLiteral("ji_image"));
        // The default picture is cached under the design id too, so a design without a picture of
        // its own isn't queried again for its next row.
        if (bytes.isEmpty()) bytes = fallback();
        cache_.insert(designId, bytes);
        return bytes;
    }
    QByteArray fallback()
    {
        // A flag records the read, not the bytes being non-empty: if the default picture comes
        // back empty, it isn't looked for again with every row.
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

// Turns empty bytes into a null typed as bytes, so a picture column is never handed a zero-length
// image.
QVariant blob(const QByteArray &b) { return b.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(b); }

// Positions (1-based) of an item's glass type and glass item ids, by kind.
std::optional<std::pair<int, int>> glassPositions(const QString &code)
{
    // Where the glass type and item sit depends on the kind, and for tempered glass also on the
    // code's length: at 293 characters they start at 281 and 283, otherwise two places earlier at
    // 279 and 281. Kinds not listed have no glass.
    switch (engine::itemKindOf(code)) {
    case engine::ItemKind::Design: return std::pair{281, 283};
    case engine::ItemKind::GlassProcess: return std::pair{9, 11};
    case engine::ItemKind::TemperedGlass: return code.size() == 293 ? std::pair{281, 283} : std::pair{279, 281};
    default: return std::nullopt;
    }
}

// The description of an item row as the quotation and the job-cost prints write it: the size as
// entered (a ceiling's every work set), in the login's unit.
QString sizeText(const engine::ItemInput &in, const JobHeader &job)
{
    // The trailing space is there for the glass name the callers append.
    return in.description + QStringLiteral(" ขนาด ") + engine::RowSizeText(in, job.lengthUnitLabel, job.lengthMultiplier) +
           QLatin1Char(' ');
}

}  // namespace

// The checks run from right to saved job to rows, and the first that fails decides the number. A
// missing amount, production labour, install labour or operating cost counts as not calculated
// (103). Cost, profit, price and discount are not tested here; where a paper needs one that is
// missing, figure throws during the print.
int JobPrintRefusal(bool rightDenied, const JobHeader &job, const JobRows &rows)
{
    if (rightDenied) return err::NoRights;
    if (!job.saved()) return 102;
    if (rows.empty()) return 103;
    // The figures printed are the rows' own; the totals row only shows their sum.
    for (const job::ItemRow &row : rows)
        for (int c : {int(Amount), int(ProductionLabour), int(InstallLabour), int(OperatingCost)})
            if (!*row.figures.field(c)) return 103;
    return 0;
}

// A row without an amount adds 0 here, whereas figure would throw for it.
double JobAmountOf(const JobRows &rows)
{
    Fixed amount;
    for (const job::ItemRow &row : rows)
        amount += Fixed::fromDouble(row.figures.amount.value_or(0));
    return amount.toDouble();
}

// ---- Quotation options

QuoteOptionsDefaults LoadQuoteOptions(const QString &companyDb, const QString &customerCode,
                                      const QString &jobDocNo, const QString &project, const QString &material)
{
    QuoteOptionsDefaults d;
    Recordset rs;
    OpenRecordset(companyDb, rs, QStringLiteral("select cp_no,cp_comp,cp_tax from company order by cp_no"));
    if (rs.eof()) throw QvError(err::NoCurrentRow, QStringLiteral("no company profile"));
    // Read while the recordset still stands on its first row, the company with the lowest cp_no;
    // the loop below moves past it.
    d.firstCompanyTax = VatRateOf(rs.value(QStringLiteral("cp_tax")));
    for (; !rs.eof(); rs.moveNext())
        d.companies.append({int(rs.integer(QStringLiteral("cp_no"))), rs.textOr(QStringLiteral("cp_comp"))});

    QuoteOptions &o = d.options;
    o.printTarget = QStringLiteral("N");
    // The list has at least one entry here, since an empty company table has already thrown.
    o.companyNo = d.companies.first().no;
    // VAT is preset to on exactly when the first company has a rate above 0, matching the company
    // preselected above.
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
    // The two texts are told apart by their order: the lowest pd_no gives the payment terms, the
    // next one the validity. Further rows are ignored, and fewer than two would leave a text
    // without a source.
    if (rs.recordCount() < 2) throw QvError(err::NoCurrentRow, QStringLiteral("printd needs two rows"));
    o.payTerms = rs.textOr(QStringLiteral("pd_desc"));
    rs.moveNext();
    o.validity = rs.textOr(QStringLiteral("pd_desc"));
    return d;
}

// loaded is what LoadQuoteOptions returned and chosen what the user left; a text is written when
// the two differ.
void SavePrintTexts(const QString &companyDb, const QuoteOptions &loaded, const QuoteOptions &chosen)
{
    // The rows are addressed here by pd_no 1 and 2, while LoadQuoteOptions takes the first two in
    // pd_no order. The two agree as long as 1 and 2 are the lowest numbers in printd. An update
    // that touches no row throws, so a lost text doesn't go unnoticed.
    auto store = [&](const QString &key, const QString &text) {
        if (Db::execute(companyDb, QStringLiteral("update printd set pd_desc=? where pd_no=?"), {text, key}) < 1)
            throw QvError(err::NoCurrentRow, QStringLiteral("printd has no row %1").arg(key));
    };
    const bool payTerms = chosen.payTerms != loaded.payTerms, validity = chosen.validity != loaded.validity;
    // Nothing changed: not even an empty transaction goes to the server.
    if (!payTerms && !validity) return;
    // Both texts or neither.
    RunRepeatable(companyDb, [&] {
        if (payTerms) store(QStringLiteral("1"), chosen.payTerms);
        if (validity) store(QStringLiteral("2"), chosen.validity);
    });
}

QString QuoteMaterialText(const QString &companyDb, const QString &firstItemCode)
{
    // mid counts from 0, so this is the 273rd and 274th character of the code. A code too short to
    // reach them gives an empty colour and, like "AN", prints "-".
    const QString colour = firstItemCode.mid(272, 2);
    if (colour.isEmpty() || colour == QLatin1String("AN")) return QStringLiteral("-");
    Recordset rs;
    OpenRecordset(companyDb, rs, QStringLiteral("select ac_desc from alucolor where ac_id=?"), {colour});
    // An unknown colour or thickness gives an empty text, not the "-" that stands for an item
    // without a colour.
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

namespace {
// The glsprice key (type and item) of an item's glass; nullopt for an item without glass.
std::optional<std::pair<QString, QString>> glassKeyOf(const QString &itemCode)
{
    // The positions count from 1 and mid from 0, hence the - 1 below: for a design item the type
    // is mid(280, 2) and the item mid(282, 2). A type that is empty or "GN" means no glass, so no
    // lookup is made for it.
    const auto pos = glassPositions(itemCode);
    if (!pos) return std::nullopt;
    const QString type = itemCode.mid(pos->first - 1, 2);
    if (type.isEmpty() || type == QLatin1String("GN")) return std::nullopt;
    return std::pair{type, itemCode.mid(pos->second - 1, 2)};
}
// The line break keeps the two parts apart: without it "A" with "BC" and "AB" with "C" would be
// the same key.
QString keyText(const std::pair<QString, QString> &key) { return key.first + QLatin1Char('\n') + key.second; }
}  // namespace

// Collects the item codes in a lambda called on the spot and hands them to the constructor below,
// which does the reading.
GlassNames::GlassNames(const QString &companyDb, const JobRows &rows)
    : GlassNames(companyDb, [&] {
          QStringList codes;
          for (const job::ItemRow &row : rows) codes << row.input.itemCode;
          return codes;
      }())
{
}

// Reads the names of all distinct glass keys in one query. Each key gets a number n that travels
// to the server and back with the row found, so the answer is tied to the key by number and not by
// comparing texts again.
GlassNames::GlassNames(const QString &companyDb, const QStringList &itemCodes)
{
    QStringList wanted;
    QVariantList binds;
    for (const QString &code : itemCodes) {
        const auto key = glassKeyOf(code);
        if (!key || keys_.contains(keyText(*key))) continue;
        // Numbers run from 0 in order of first appearance; a repeated key was skipped above. Four
        // codes with three different keys give 0, 1 and 2.
        const int n = int(keys_.size());
        keys_.insert(keyText(*key), n);
        // One select with three placeholders per key, and three binds in the same n, t, m order.
        // Three keys make three selects joined by union all and nine binds; the two lists must
        // grow together.
        wanted << QStringLiteral("select ? n,? t,? m");
        binds << n << key->first << key->second;
    }
    // Without a key the joined text would be empty and the query would have nothing between its
    // brackets.
    if (wanted.isEmpty()) return;
    // The server matches the keys as its own comparison does (the column's collation), the same
    // rows a read per key would find; a key without a row is left out.
    Recordset rs;
    OpenRecordset(companyDb, rs,
                  QStringLiteral("select w.n,g.gp_desc from (%1) w join glsprice g on g.gp_id=w.t and g.gp_msktype=w.m "
                                 "order by w.n,g.gp_no")
                      .arg(wanted.join(QStringLiteral(" union all "))),
                  binds);
    for (; !rs.eof(); rs.moveNext()) {
        const int n = int(rs.integer(QStringLiteral("n")));
        // Several glsprice rows can match one key. They arrive ordered by gp_no, so the first one
        // kept is the one with the lowest gp_no.
        if (!names_.contains(n)) names_.insert(n, rs.textOr(QStringLiteral("gp_desc")));
    }
}

// Three answers to keep apart: no value when the code names no glass, an empty string when the
// glass has no name on record, otherwise the name. StageQuotation throws on the empty string,
// stageCostRows prints nothing for it.
std::optional<QString> GlassNames::of(const QString &itemCode) const
{
    const auto key = glassKeyOf(itemCode);
    if (!key) return std::nullopt;
    const auto n = keys_.constFind(keyText(*key));
    // A code the paper was not made with is no glass it read: the same as no glsprice row.
    if (n == keys_.constEnd()) return QString();
    // A key the server found no row for is missing from names_, and value then yields the empty
    // string.
    return names_.value(*n);
}

std::optional<QString> GlassNameOf(const QString &companyDb, const QString &itemCode)
{
    // Runs a whole query for a single code; for many rows, build one GlassNames and ask it
    // repeatedly.
    return GlassNames(companyDb, QStringList{itemCode}).of(itemCode);
}

ReportRequest StageQuotation(const QString &programDir, const QString &companyDb, const JobHeader &job,
                             const JobRows &rows, const QuoteOptions &o)
{
    const LongReads reportReads;  // a report reads longer than a desk's statement may wait
    const std::optional<CompanyProfile> company = LoadProfile(companyDb, o.companyNo);
    if (!company) throw QvError(err::NoCurrentRow, QStringLiteral("no company profile %1").arg(o.companyNo));

    // The current account is the quoter unless the job mode starts with 'O'. Then the text after
    // its first six characters is the jh_running key of the history row whose user is printed; a
    // nine-character mode looks up its last three.
    QString quoter = job.accountName;
    if (job.jobMode.startsWith(QLatin1Char('O'))) {
        Recordset rs;
        OpenRecordset(companyDb, rs, QStringLiteral("select jh_user from jobhist where jh_running=?"), {job.jobMode.mid(6)});
        quoter = rs.text(QStringLiteral("jh_user"));  // no row: 3021
    }

    Staging staging(programDir);
    const QByteArray companyPicture = ReportFolderPicture(programDir, QStringLiteral("Company.jpg"));
    // Logo and signature fall back to the company picture separately, so a profile with a logo but
    // no signature keeps its logo. The report's logocmp row is updated in place, not cleared and
    // inserted.
    staging.updateRow(QStringLiteral("logocmp"), 1,
                      {{QStringLiteral("logo"), blob(company->logo.isEmpty() ? companyPicture : company->logo)},
                       {QStringLiteral("bank"), company->bank},
                       {QStringLiteral("sign"), blob(company->sign.isEmpty() ? companyPicture : company->sign)}});

    staging.clear(QStringLiteral("price"));
    DesignPictures pictures(companyDb, programDir);
    const GlassNames glassNames(companyDb, rows);
    QSqlDatabase db = staging.db();
    db.transaction();  // one write for the whole table; rows written before a fault are kept
    try {
        for (const job::ItemRow &row : rows) {
            const engine::ItemInput &in = row.input;
            QString item;
            QByteArray picture;
            if (isExtra(in.itemCode)) {
                item = in.description;
                picture = pictures.fallback();
            } else {
                const std::optional<QString> glass = glassNames.of(in.itemCode);
                // An empty name means the item has glass but no name was found, which stops the
                // quotation. An item without glass has no value here, passes, and adds nothing to
                // its text.
                if (glass && glass->isEmpty())
                    throw QvError(err::NoCurrentRow, QStringLiteral("no glsprice row for item %1").arg(in.number));
                item = in.userCode + QLatin1Char(' ') + sizeText(in, job) + glass.value_or(QString());
                // The first eight characters of the code are the design id that the picture is
                // stored and cached under.
                picture = pictures.of(in.itemCode.left(8));
            }
            // The paper shows combined figures: with cost 900, profit 100, production labour 50
            // and install labour 30, the row gets 1000 and 80. The values follow the column order
            // of the price table.
            staging.insert(QStringLiteral("price"),
                           {double(in.number), item, in.quantity.required(),
                            round4(figure(row, Cost) + figure(row, Profit)),
                            round4(figure(row, ProductionLabour) + figure(row, InstallLabour)),
                            figure(row, Price), figure(row, Discount), figure(row, Amount),
                            QString(), QString(), blob(picture)});
        }
    } catch (...) {
        db.commit();
        throw;
    }
    db.commit();

    ReportRequest req;
    // "I" picks the template with pictures; any other target, including the preset "N", gets the
    // plain one.
    req.templatePath = ReportTemplatePath(programDir, o.printTarget == QLatin1String("I") ? QStringLiteral("rptQuoteImg")
                                                                                          : QStringLiteral("rptQuote"));
    req.parameters = {company->company, company->address + QLatin1Char(' ') + company->phone, o.customerName,
                      o.customerAddress, o.quotationNo, company->manager, quoter, job.accountName, o.project,
                      o.material, o.payTerms, o.validity, QuoteAreaText(JobTotalArea(rows, job.areaUnitFactor))};
    // With VAT switched off the formula gets "0", whatever tax base the profile holds.
    req.formulas.insert(QStringLiteral("xTax"), o.vat ? QString::number(company->taxBase) : QStringLiteral("0"));
    return req;
}

// ---- Bill of quantities and job-cost report

BoqTotals ComputeBoqTotals(const JobRows &rows, double areaUnitFactor)
{
    Fixed profit, operating;
    for (const job::ItemRow &row : rows) {
        // Profit and operating cost are per unit, so they are multiplied by the quantity: a profit
        // of 50 on 3 pieces adds 150. The amounts summed by JobAmountOf are added without this
        // step.
        const Fixed qty = Fixed::fromDouble(row.input.quantity.required());
        profit += Fixed::fromDouble(figure(row, Profit)) * qty;
        operating += Fixed::fromDouble(figure(row, OperatingCost)) * qty;
    }
    // The area the quotation and the totals row show: a ceiling's or cladding's every work set.
    const double area = JobTotalArea(rows, areaUnitFactor);
    const double grand = JobAmountOf(rows);
    // Both percentages divide by this total, so zero is refused before the division instead of
    // yielding infinity or NaN.
    if (grand == 0) throw QvError(err::DivisionByZero, QStringLiteral("grand total 0"));
    BoqTotals t;
    t.profit = profit.toDouble();
    t.operating = operating.toDouble();
    t.area = area;
    // Rounded twice on purpose of the whole-number result: first to two decimals, then to none,
    // halves going to the even neighbour. A profit of 134.96 on 1000 is 13.496, becomes 13.5 and
    // then 14, where a single rounding would give 13. The operating percentage keeps its two
    // decimals.
    t.profitPercent = int(roundHalfEven(roundHalfEven(100 * t.profit / grand, 2), 0));
    t.operatingPercent = roundHalfEven(100 * t.operating / grand, 2);
    return t;
}

namespace {
// Shared by the bill of quantities and the job-cost report. It appends to the cost table without
// clearing it, so the rows of an earlier print have to be gone before the call. boq decides which
// unit cost is written.
void stageCostRows(Staging &staging, const QString &companyDb, const JobHeader &job, const JobRows &rows, bool boq)
{
    const GlassNames glassNames(companyDb, rows);
    QSqlDatabase db = staging.db();
    db.transaction();
    try {
        for (const job::ItemRow &row : rows) {
            const engine::ItemInput &in = row.input;
            const QString item = isExtra(in.itemCode)
                ? in.description
                : sizeText(in, job) + [&] {
                      // A glass without a name is left out here and doesn't stop the paper as it
                      // does for the quotation. A name found is followed by a comma.
                      const std::optional<QString> g = glassNames.of(in.itemCode);
                      return g && !g->isEmpty() ? *g + QLatin1Char(',') : QString();
                  }();
            // The bill of quantities takes the operating cost out of the unit cost and reports its
            // total as a parameter instead: cost 120 with operating cost 20 is staged as 100. The
            // job-cost report writes the full 120.
            const double unitCost = boq ? round4(figure(row, Cost) - figure(row, OperatingCost)) : figure(row, Cost);
            staging.insert(QStringLiteral("cost"),
                           {double(in.number), item, in.quantity.required(), unitCost,
                            figure(row, ProductionLabour), figure(row, InstallLabour),
                            figure(row, Price), figure(row, Discount), figure(row, Amount)});
        }
    } catch (...) {
        db.commit();
        throw;
    }
    db.commit();
}

QStringList referParameters(const ReferValues &refer, const JobHeader &job)
{
    // The order is the templates' and not that of the dialog: head2 comes before head1, and head3
    // goes last, after the account name.
    return {refer.head2, refer.head1, refer.head4, job.accountName, refer.head3};
}
}  // namespace

ReportRequest StageBoq(const QString &programDir, const QString &companyDb, const JobHeader &job,
                       const JobRows &rows, const ReferValues &refer)
{
    const LongReads reportReads;  // a report reads longer than a desk's statement may wait
    // The totals come first: a missing figure or a grand total of 0 throws here, before the
    // staging tables are touched. The tax check below is placed ahead of the staging for the same
    // reason.
    const BoqTotals t = ComputeBoqTotals(rows, job.areaUnitFactor);
    // The rate is that of company 1, whichever company a quotation of the job was printed for. An
    // invalid value means there is no such row.
    const QVariant tax = Db::scalar(companyDb, QStringLiteral("select cp_tax from company where cp_no=1"));
    if (!tax.isValid()) throw QvError(err::NoCurrentRow, QStringLiteral("no company profile 1"));
    const int vatRate = VatRateOf(tax);
    xCmp2Mdb(programDir, companyDb);
    Staging staging(programDir);
    stageCostRows(staging, companyDb, job, rows, true);
    ReportRequest req;
    req.templatePath = ReportTemplatePath(programDir, QStringLiteral("rptQuoteBoq"));
    req.parameters = referParameters(refer, job);
    // Six more after the five reference values, eleven in all. The operating percentage is
    // formatted with two decimals, while the profit percentage is already a whole number.
    req.parameters << QString::number(t.profitPercent) << formatPlain(t.operatingPercent, 2)
                   << QString::number(vatRate) << formatPlain(t.operating) << formatPlain(t.profit)
                   << formatPlain(t.area);
    return req;
}

ReportRequest StageJobCost(const QString &programDir, const QString &companyDb, const JobHeader &job,
                           const JobRows &rows, const ReferValues &refer)
{
    const LongReads reportReads;  // a report reads longer than a desk's statement may wait
    Staging staging(programDir);
    // stageCostRows just appends, so without this the previous print's items would show up in the
    // report.
    staging.clear(QStringLiteral("cost"));
    stageCostRows(staging, companyDb, job, rows, false);
    ReportRequest req;
    req.templatePath = ReportTemplatePath(programDir, QStringLiteral("rptCostDetail"));
    req.parameters = referParameters(refer, job);
    return req;
}

// ---- Print reference dialog

ReferResult ConfirmRefer(const ReferInput &in)
{
    // Applied to the three typed texts, of which in.texts must hold at least three; savedBy goes
    // into head4 unchanged, even when empty.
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
        // The range is tested before the cast, since converting a double that doesn't fit is
        // undefined. "7.9" gives 7, "-3.5" gives -3, and "40000" is above 32767 and is ignored.
        if (n && std::trunc(*n) >= std::numeric_limits<qint16>::min() && std::trunc(*n) <= std::numeric_limits<qint16>::max())
            r.feePercent = qint16(std::trunc(*n));
    }
    return r;
}

// The quotation and ComputeBoqTotals both take their area from here, so the two papers show the
// same figure for the same rows and unit factor.
double JobTotalArea(const JobRows &rows, double areaUnitFactor)
{
    Fixed area;
    for (const job::ItemRow &row : rows)
        area += engine::RowArea(row.input, areaUnitFactor);
    return area.toDouble();
}

// ---- Calculation detail

ReportRequest StageCalcDetail(const QString &programDir, const QString &companyDb, const QString &caption,
                              const engine::CalcDetailLines &detail, const QString &accountName)
{
    const LongReads reportReads;  // a report reads longer than a desk's statement may wait
    // A design item's heading is "<design id> - <name> ขนาด ..."; gypsum and composite headings
    // start with the item's name and have no design picture.
    const bool designHeading = caption.mid(8, 3) == QLatin1String(" - ");
    // The id takes characters 0 to 7 and " - " takes 8 to 10, so the name starts at 11: "ABC00012
    // - Door" prints as "Door". Any other heading is printed whole.
    const QString itemText = designHeading ? caption.mid(11) : caption;
    Staging staging(programDir);
    staging.clear(QStringLiteral("detail"));
    staging.clear(QStringLiteral("job"));
    DesignPictures pictures(companyDb, programDir);
    const QByteArray picture = designHeading ? pictures.of(caption.left(8)) : pictures.fallback();
    // The single heading row goes in before the transaction for the detail lines begins, so it
    // isn't part of that transaction.
    staging.insert(QStringLiteral("job"), {1, itemText, blob(picture), QVariant(QMetaType(QMetaType::QByteArray)),
                                           QVariant(QMetaType(QMetaType::QByteArray)), QString(), QVariant()});
    QSqlDatabase db = staging.db();
    db.transaction();
    try {
        for (const engine::CalcDetailLine &line : detail)
            staging.insert(QStringLiteral("detail"), {line.no, line.item, line.code, line.unitCost, line.sizeUsed,
                                                      detailQuantity(line), optionalFigure(line.amount)});
    } catch (...) {
        // Keeps the lines written before the fault, as the other staging loops here do; the caller
        // still gets the error and no request to show.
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
