#include "accounts/BillingIssue.h"

#include <QDateTime>
#include "accounts/CashBook.h"
#include "base/CompanyProfile.h"
#include "base/Database.h"
#include "base/DocumentNumber.h"
#include "base/Errors.h"
#include "base/Numeric.h"
#include "base/Statements.h"
#include "base/ThaiDate.h"
#include "base/WriteToken.h"
#include "printing/ReportTemplate.h"

namespace qv::accounts {

const QString kWithholdingNotApplied =
    QStringLiteral("หมายเหตุ: ใบวางบิลนี้คิดภาษีมูลค่าเพิ่ม จึงไม่ได้หักภาษี ณ ที่จ่าย 3% ที่เลือกไว้");

namespace {
struct Columns {
    int amount, tax, total;
};
Columns columnsOf(BillingMode mode)
{
    return mode == BillingMode::Note ? Columns{3, 4, 5} : Columns{2, 3, 4};
}
QString cell(const QStringList &line, int col) { return col < line.size() ? line[col] : QString(); }
bool blank(const QStringList &line)
{
    for (int c = 1; c < line.size(); ++c)
        if (!line[c].trimmed().isEmpty()) return false;
    return true;
}
std::optional<int64_t> satang(const QString &text)
{
    const auto v = parseExactDecimal(text);
    if (!v) return std::nullopt;
    return toSatang(*v);
}
// A line's figures: as its box read them, or for a document of shown texts alone, its cells.
std::optional<TaxLine> figuresOf(const BillingDocument &doc, size_t i)
{
    if (i < doc.figures.size()) return doc.figures[i];
    const Columns c = columnsOf(doc.mode);
    const QStringList &line = doc.lines[i];
    const auto amount = satang(cell(line, c.amount)), tax = satang(cell(line, c.tax));
    const auto total = doc.mode == BillingMode::Note ? satang(cell(line, c.total)) : amount;
    if (!amount || !tax || !total) return std::nullopt;
    return TaxLine{*amount, *tax, *total};
}
QString plain(int64_t satang) { return formatSatang(satang).remove(QLatin1Char(',')); }
double money(int64_t satang) { return double(satang) / 100.0; }

// The line whose cells fail, 0 when all are numbers.
int firstBadLine(const BillingDocument &doc)
{
    for (size_t i = 0; i < doc.lines.size(); ++i) {
        const QStringList &line = doc.lines[i];
        if (blank(line)) continue;
        bool ok = false;
        const int num = cell(line, 0).toInt(&ok);
        if (!ok) return 0;   // never started: cannot happen in the window
        const std::optional<TaxLine> f = figuresOf(doc, i);
        if (!f) return num;
        // A cash bill (no ใบกำกับภาษี) carries no VAT on any line: it is stored and printed as
        // exempt, so a line's VAT would be money nobody owes.
        if (doc.mode == BillingMode::Install && !doc.vat && f->tax != 0)
            return num;
    }
    return 0;
}
}  // namespace

IssueCheck CheckBillingDocument(const BillingDocument &doc)
{
    bool any = false;
    for (const QStringList &line : doc.lines) any = any || !blank(line);
    if (!any) return {118, 0};
    if (const int bad = firstBadLine(doc)) return {err::InvalidValue, bad};
    return {};
}

QString IssueCheckText(const IssueCheck &check)
{
    QString text = errorText(check.message).message;
    if (check.message == err::InvalidValue && check.line > 0)
        text += QStringLiteral(" ลำดับที่ ") + QString::number(check.line);
    return text;
}

BillingPlan PlanBillingIssue(const BillingDocument &doc, const QDateTime &now, bool buddhist)
{
    const IssueCheck check = CheckBillingDocument(doc);
    if (check.message != 0)
        throw QvError(check.message, QStringLiteral("line %1").arg(check.line));
    BillingPlan p;
    // A billing note asks for payment and is numbered in its own series; the tax invoices and
    // receipts it is followed by keep theirs without a gap. A tax invoice shares the series of the
    // counter's tax invoices: a company hands out one run of tax-invoice numbers. A company
    // without VAT hands out no tax invoice, whatever the box says: its document is a receipt.
    const int paidSeries = PaidPaperSeries(doc.vat, doc.companyVatRate);
    p.counterRow = doc.mode == BillingMode::Note ? kBillingNoteSeries : paidSeries;
    p.title = paidSeries == TaxInvoiceSeries ? QStringLiteral("ใบกำกับภาษี / ใบเสร็จรับเงิน") : QStringLiteral("บิลเงินสด");
    p.recordsSale = doc.mode == BillingMode::Install;
    p.templateName = !p.recordsSale      ? QStringLiteral("rptInvoice")
                     : doc.vatRate == 0 ? QStringLiteral("rptInstallNv")
                                        : QStringLiteral("rptInstallInv");
    // A paper writes every date in the era of the desk that issues it, as its printed dates
    // (thaidate) take it.
    p.longDate = QStringLiteral("%1 %2 %3")
                     .arg(doc.date.day(), 2, 10, QLatin1Char('0'))
                     .arg(ThaiMonthName(doc.date.month()))
                     .arg(DisplayYear(doc.date, buddhist));
    p.saleTime = now.time().toString(QStringLiteral("HH:mm:ss"));
    p.saleStamp = doc.date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + p.saleTime;
    p.customerCode = doc.customerId.isEmpty() ? QStringLiteral("WM01") : doc.customerId;
    p.vatFlag = doc.vat ? QStringLiteral("I") : QStringLiteral("E");
    for (size_t i = 0; i < doc.lines.size(); ++i) {
        const QStringList &line = doc.lines[i];
        if (blank(line)) continue;
        const TaxLine f = *figuresOf(doc, i);
        BillingLine l;
        l.num = cell(line, 0).toInt();
        l.item = cell(line, 1);
        l.amount = f.amount;
        l.tax = f.tax;
        if (doc.mode == BillingMode::Note) {
            // The due date as the desk showed it, staged as a date ("yyyy-mm-dd") that the note
            // prints as it prints its own; a text that is no date of the desk's is printed as typed.
            const QDate due = ParseDisplayDate(cell(line, 2), buddhist);
            l.dueDate = due.isValid() ? due.toString(QStringLiteral("yyyy-MM-dd")) : cell(line, 2);
            l.total = f.total;
        } else {
            // The line total of a tax invoice is not staged: the amount stands in its place.
            l.total = l.amount;
        }
        p.saleAmount += l.amount;
        p.saleTax += l.tax;
        p.lines.push_back(l);
    }
    return p;
}

QList<QVariantList> BillingPlan::invoiceRows() const
{
    QList<QVariantList> rows;
    for (const BillingLine &l : lines)
        rows.append({l.num, l.item, recordsSale ? QStringLiteral("1") : l.dueDate, money(l.amount), money(l.tax),
                     money(l.total), QStringLiteral("1")});
    return rows;
}

QStringList BillingPlan::parameters(const BillingDocument &doc, const QString &number) const
{
    if (!recordsSale)
        return {doc.customerName, doc.customerAddress, doc.accountName, doc.accountName, doc.companyName,
                doc.companyAddress, number, doc.phone, doc.taxNo, doc.taxNo,
                doc.date.toString(QStringLiteral("yyyy-MM-dd"))};  // 11: the note's own date
    return {doc.customerName, number, doc.accountName, doc.phone, doc.customerAddress, longDate, doc.taxNo,
            QStringLiteral("ใบกำกับภาษี"), title};
}

QMap<QString, QString> BillingPlan::formulas(const BillingDocument &doc) const
{
    // A bill that carries no VAT (a cash bill) names no VAT rate: its VAT line is not printed,
    // rather than "ภาษีมูลค่าเพิ่ม 7 % 0.00".
    QMap<QString, QString> f{{QStringLiteral("vatrate"), QString::number(doc.vat ? doc.companyVatRate : 0)}};
    // The tax computation charges VAT and leaves the withholding out when both are ticked: the
    // note's reader is told, so that a withholding nobody deducted is not taken for a mistake.
    if (!recordsSale && doc.vat && doc.withholding && doc.companyVatRate > 0)
        f.insert(QStringLiteral("whtnote"), QStringLiteral("'") + kWithholdingNotApplied + QStringLiteral("'"));
    return f;
}

void StageBillingDocument(const QString &companyDb, const QString &programDir, const BillingDocument &doc,
                          const BillingPlan &plan)
{
    // The document in hand and one company row: no report's wait for a read of one row.
    const std::optional<CompanyProfile> company = LoadProfile(companyDb, doc.companyNo);
    if (!company) throw QvError(err::NoCurrentRow, QStringLiteral("no company profile %1").arg(doc.companyNo));
    const QByteArray fallback = printing::ReportFolderPicture(programDir, QStringLiteral("Company.jpg"));
    auto picture = [&](const QByteArray &b) {
        const QByteArray &bytes = b.isEmpty() ? fallback : b;
        return bytes.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(bytes);
    };
    printing::Staging staging(programDir);
    QSqlDatabase report = staging.db();
    report.transaction();
    try {
        staging.clear(QStringLiteral("invoice"));
        staging.updateRow(QStringLiteral("logocmp"), 1,
                          {{QStringLiteral("company"), company->company},
                           {QStringLiteral("address"), company->address},
                           {QStringLiteral("tell"), company->phone},
                           {QStringLiteral("tax"), company->taxId},
                           {QStringLiteral("logo"), picture(company->logo)},
                           {QStringLiteral("sign"), picture(company->sign)}});
        for (const QVariantList &row : plan.invoiceRows())
            staging.insert(QStringLiteral("invoice"), row);
    } catch (...) {
        report.rollback();
        throw;
    }
    report.commit();
}

IssuedDocument IssueBillingDocument(const QString &companyDb, const QString &programDir,
                                    const BillingDocument &doc, const QDateTime &now, bool buddhist,
                                    WriteToken &token)
{
    IssuedDocument out;
    out.plan = PlanBillingIssue(doc, now, buddhist);
    const BillingPlan &plan = out.plan;
    if (!LoadProfile(companyDb, doc.companyNo))
        throw QvError(err::NoCurrentRow, QStringLiteral("no company profile %1").arg(doc.companyNo));
    out.request.templatePath = printing::ReportTemplatePath(programDir, plan.templateName);
    // A missing or broken template is found before a number is used up.
    printing::LoadReportTemplate(out.request.templatePath);

    // Number, bill and lines under the locks every numbering store takes in the same order and
    // with the same statement (base/DocumentNumber.h): the counter rows of the sale kinds, then
    // the ledger's last bill and line.
    DrawnNumber drawn;
    StoreContent content;
    content << qint64(doc.mode) << qint64(doc.companyNo) << doc.companyName << doc.companyAddress << doc.customerName
            << doc.customerAddress << doc.phone << doc.taxNo << doc.customerId << doc.date.toString(Qt::ISODate)
            << qint64(doc.vat) << qint64(doc.withholding) << qint64(doc.vatRate) << qint64(doc.companyVatRate) << doc.userCode;
    for (const QStringList &line : doc.lines)
        for (const QString &cell : line) content << cell;
    const StoreOutcome stored = RunStore(token, companyDb, StoreKind::BillingDocument, content, [&] {
        NumberLocks locks(plan.counterRow, plan.recordsSale);
        locks.lock(companyDb);
        if (ComputeNextDocumentNumber(locks.running(), now.date(), buddhist, drawn) != DrawOutcome::Drawn)
            throw QvError(err::DocumentNumber, QStringLiteral("runningid %1 has no format").arg(plan.counterRow));
        out.billNo = 0;
        if (plan.recordsSale) {
            const qint64 billNo = locks.nextBill();
            qint64 lineNo = locks.nextLine();
            if (billNo > 2147483647 || lineNo + qint64(plan.lines.size()) > 2147483648LL)
                throw QvError(err::Overflow, QStringLiteral("sale numbers exhausted"));
            // The bill and all its lines go to the server together: one statement for the lines,
            // whatever their number.
            std::vector<Statement> writes{{QStringLiteral("insert into jobsale values(?,?,?,?,?,?,?,?,?)"),
                                           {billNo, plan.customerCode, drawn.number, plan.saleTime, plain(plan.saleAmount),
                                            plan.saleStamp, doc.userCode, QStringLiteral("0"), plain(plan.saleTax)}}};
            if (!plan.lines.empty()) {
                Statement lines{QStringLiteral("insert into jobpos values"), {}};
                for (const BillingLine &l : plan.lines) {
                    lines.sql += (lines.binds.isEmpty() ? QStringLiteral("(") : QStringLiteral(",(")) + Db::placeholders(13)
                                 + QLatin1Char(')');
                    lines.binds << lineNo++ << billNo << drawn.number << QStringLiteral("Bill") << QStringLiteral("00000")
                                << l.item << 1 << plain(l.amount) << 99 << plain(l.amount) << plain(l.tax) << plan.vatFlag
                                << plan.customerCode;
                }
                writes.push_back(std::move(lines));
            }
            ExecuteAll(companyDb, writes);
            out.billNo = int(billNo);
        }
        try {
            StoreRunningNumber(companyDb, plan.counterRow, drawn);
        } catch (const QvError &e) {
            if (e.number() != err::InvalidValue) throw;
            throw QvError(err::DocumentNumber, QStringLiteral("the number does not fit its column"));
        }
        // Staged before the commit: a report store that cannot be written keeps the number unused.
        // Staging empties the tables first, so a store run again stages the same rows once.
        StageBillingDocument(companyDb, programDir, doc, plan);
        return StoredRecord{QString::number(out.billNo), drawn.number};
    });
    return StoredBillingDocument(programDir, doc, now, buddhist, stored.record);
}

IssuedDocument StoredBillingDocument(const QString &programDir, const BillingDocument &doc, const QDateTime &now,
                                     bool buddhist, const StoredRecord &record)
{
    IssuedDocument out;
    out.plan = PlanBillingIssue(doc, now, buddhist);
    out.request.templatePath = printing::ReportTemplatePath(programDir, out.plan.templateName);
    out.number = record.number;
    out.billNo = record.key.toInt();
    out.request.parameters = out.plan.parameters(doc, out.number);
    out.request.formulas = out.plan.formulas(doc);
    return out;
}

}  // namespace qv::accounts
