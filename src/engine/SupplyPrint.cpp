#include "engine/SupplyPrint.h"
#include <QSqlError>
#include <QSqlQuery>
#include "base/Database.h"
#include "base/DocumentNumber.h"
#include "base/Errors.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/ThaiBahtText.h"
#include "engine/MaterialLists.h"

namespace qv::engine {

namespace {

// Purchase orders are series 4 of runningid.
constexpr int PurchaseOrderSeries = 4;

// A money figure as the list shows it (two decimals): what the list prints is what the clerk saw.
double shown(double money) { return parseOptionalNumber(formatMoney(money)).value_or(0); }

// A parts-list quantity carries its unit ("45 ตัว", "0.785 ม้วน"): the order prints the figure in
// its quantity column and the unit in its unit column, so that the figure times the price is
// the amount. A text that does not start with a figure stays whole, with no unit.
std::pair<QString, QString> quantityAndUnit(const QString &text)
{
    const QString t = text.trimmed();
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    if (blank > 0 && parseRequiredNumber(t.left(blank)))
        return {t.left(blank), t.mid(blank + 1).trimmed()};
    return {t, QString()};
}

void exec(QSqlQuery &q)
{
    if (!q.exec())
        throw QvError(err::StatementFailed, q.lastError().text());
}

}  // namespace

bool SupplyTargetFromText(const QString &t, SupplyTarget &out)
{
    static const std::pair<const char *, SupplyTarget> map[] = {{"A", SupplyTarget::A},     {"P", SupplyTarget::P},
                                                                {"G", SupplyTarget::G},     {"APO", SupplyTarget::APO},
                                                                {"PPO", SupplyTarget::PPO}, {"GPO", SupplyTarget::GPO}};
    for (const auto &[text, target] : map)
        if (t == QLatin1String(text)) {
            out = target;
            return true;
        }
    return false;
}

bool IsPurchaseOrder(SupplyTarget t) { return t == SupplyTarget::APO || t == SupplyTarget::PPO || t == SupplyTarget::GPO; }

int SupplyPrintCheck(SupplyTarget t, const std::vector<MaterialLine> &lines, const QString &supplierText, bool rightDenied)
{
    // Every list and order looks at its own list: a parts order of a job without aluminium prints.
    if (lines.empty())
        return 103;
    if (t == SupplyTarget::APO && supplierText.isEmpty())
        return 130;
    if (rightDenied)
        return 111;
    return 0;
}

QString SupplyAmountWords(const std::vector<MaterialLine> &lines)
{
    // The lines the list prints: an unticked line is left out.
    Fixed total;
    for (const MaterialLine &line : lines)
        if (line.ticked)
            total += Fixed::fromDouble(shown(line.amount));
    return QStringLiteral("( ") + ThaiBahtText(total.toDouble()) + QStringLiteral(" )");
}

int StageSupply(QSqlDatabase db, const std::vector<MaterialLine> &lines, SupplyTarget target)
{
    QSqlQuery del(db);
    del.prepare(QStringLiteral("delete from supply"));
    exec(del);
    const bool parts = target == SupplyTarget::P || target == SupplyTarget::PPO;
    const bool glass = target == SupplyTarget::G || target == SupplyTarget::GPO;
    QSqlQuery ins(db);
    ins.prepare(QStringLiteral("insert into supply (num,item,unitname,instock,quantity,unitprice,discount,amount) "
                               "values (?,?,?,?,?,?,?,?)"));
    int n = 0;
    for (const MaterialLine &line : lines) {
        if (!line.ticked)
            continue;
        QVariantList v;
        if (parts) {
            const auto [quantity, unit] = quantityAndUnit(line.quantity);
            v = {n + 1, line.item, unit.isEmpty() ? QStringLiteral("0") : unit, line.stock, quantity, shown(line.price), 0.0,
                 shown(line.amount)};
        } else {
            v = {n + 1, line.item, line.unit, line.stock, line.quantity, shown(line.price),
                 glass ? 0.0 : shown(line.discount), shown(line.amount)};
        }
        for (int i = 0; i < v.size(); ++i)
            ins.bindValue(i, v[i]);
        exec(ins);
        ++n;
    }
    return n;
}

bool SupplyPrintReport(QSqlDatabase reportDb, const std::vector<MaterialLine> &lines, const SupplyPrintInput &in,
                       SupplyPreview &out)
{
    if (lines.empty()) {
        Prompt::current().message(QStringLiteral("กรุณาคำนวณวัสดุก่อนทำรายการพิมพ์"), QStringLiteral("ข้อมูลไม่ถูกต้อง"),
                                  Prompt::Icon::Information);
        return false;
    }
    try {
        out.stagedRows = StageSupply(reportDb, lines, in.target);
        if (!IsPurchaseOrder(in.target)) {
            out.templateName = QStringLiteral("rptSupply");
            out.parameters = {in.PrintHead1, in.PrintHead2, in.PrintHead3, in.accountName, in.SupplyAmountWords,
                              in.target == SupplyTarget::A ? in.AluWeightText : QString()};
            return true;
        }
        QVariant comp, add, tax, tell;  // without a supplier: no value
        if (!in.supplierNo.isEmpty()) {
            Recordset rs;
            OpenRecordset(in.companyDb, rs, QStringLiteral("select sp_comp,sp_add,sp_tell,sp_tax from supplier where sp_no=?"),
                          {in.supplierNo});
            if (rs.eof())
                throw QvError(err::NoCurrentRow, QStringLiteral("supplier ") + in.supplierNo);
            comp = rs.textOr(QStringLiteral("sp_comp"));
            add = rs.textOr(QStringLiteral("sp_add"));
            tax = rs.textOr(QStringLiteral("sp_tax"));
            tell = rs.textOr(QStringLiteral("sp_tell"));
        }
        // Each order draws and stores its own number; a series without a prefix shows 115 and
        // the order prints without a number.
        QString number;
        NextDocumentNumber(in.companyDb, PurchaseOrderSeries, number);
        out.templateName = QStringLiteral("rptPO");
        out.parameters = {number, in.PrintHead2, comp, in.accountName, add, tax, tell};
        return true;
    } catch (const QvError &e) {
        ShowError(e);
        return false;
    }
}

}  // namespace qv::engine
