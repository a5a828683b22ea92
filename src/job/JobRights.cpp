#include "job/JobRights.h"
#include "base/Errors.h"
#include "base/Prompt.h"
#include "engine/Engine.h"

namespace qv::job {

namespace {

RightCode row(const char *code, QStringList deny, QStringList hide, int column = -1)
{
    return RightCode{QString::fromLatin1(code), std::move(deny), column, std::move(hide), false};
}

// Codes whose hide column hides exactly the controls they deny.
RightCode same(const char *code, QStringList controls)
{
    return row(code, controls, controls);
}

std::vector<RightCode> buildTable()
{
    const auto L = [](std::initializer_list<const char *> names) {
        QStringList out;
        for (const char *n : names)
            out << QString::fromLatin1(n);
        return out;
    };
    std::vector<RightCode> t;
    t.push_back(same("1", L({"mnuFileOpen"})));
    t.push_back(same("2", L({"mnuFileJob", "mnuFileJobAs"})));
    t.push_back(same("3", L({"mnuFileSale"})));
    t.push_back(row("4", L({"mnuSettingProfile", "mnuGroupNameAddGroup", "mnuJobNameAddDetail"}), {}));
    t.push_back(same("5", L({"mnuSettingLength", "mnuSettingPart"})));
    // A part's VAT system decides what every counter bill and tax invoice of it prints.
    t.back().papers = true;
    t.push_back(same("6", L({"mnuSetMaker"})));
    t.back().money = true;
    // Every window that shows or changes a material's purchase cost or margin is the material-prices
    // right's: the ceiling and composite lists (also their kinds' codes 34 and 35), the colours'
    // prices per kilogram (also code 36) and the bar costs derived from the weights (also code 33).
    // Its hidden list hides only its own three.
    t.push_back(row("7", L({"mnuAluPrice", "mnuSupplyGlass", "mnuSupplyParts", "mnuSupplyLineWall", "mnuSupplyLineGypsum",
                            "mnuSupplyComposite", "mnuSupplyPartComposite", "mnuSettingAluColor", "mnuSettingAluWeight"}),
                    L({"mnuAluPrice", "mnuSupplyGlass", "mnuSupplyParts"})));
    t.back().money = true;
    t.push_back(same("8", L({"mnuDataShop"})));
    t.back().papers = true;
    t.push_back(same("9", L({"mnuDataCust"})));
    t.push_back(same("10", L({"mnuDataUse"})));
    t.back().papers = true;
    t.push_back(same("11", L({"mnuDataCurrency"})));
    t.back().papers = true;
    t.push_back(same("12", L({"mnuDataDigit"})));
    t.back().papers = true;
    t.push_back(same("13", L({"mnuExportCost"})));
    t.back().money = true;
    t.push_back(same("14", L({"cmdPrice"})));
    t.push_back(same("15", L({"cmdSupply"})));
    t.push_back(same("16", L({"cmdCut"})));
    t.push_back(same("17", L({"cmdPricePrint"})));
    // The material lists and their purchase orders print the materials' prices and amounts.
    t.push_back(same("18", L({"cmdAluPrint"})));
    t.back().money = true;
    t.push_back(same("19", L({"cmdPartPrint"})));
    t.back().money = true;
    t.push_back(same("20", L({"cmdGlsPrint"})));
    t.back().money = true;
    t.push_back(same("21", L({"cmdPrintDetail"})));
    // The cost right governs the item's calculation detail too, which prints each material's cost.
    t.push_back(row("22", L({"mnuPopCalcDetail"}), {}, engine::PriceCol::Cost));
    t.push_back(row("23", {}, {}, engine::PriceCol::Labour));
    t.push_back(row("24", {}, {}, engine::PriceCol::Profit));
    for (size_t i = t.size() - 3; i < t.size(); ++i) t[i].money = true;
    t.push_back(same("25", L({"mnuSettingMetre"})));
    t.back().papers = true;
    t.push_back(same("26", L({"mnuDataEmpStamp", "mnuDataEmpOt"})));
    t.push_back(same("27", L({"mnuDataEmpAddEmp"})));
    t.push_back(same("28", L({"mnuDataEmpDept"})));
    t.push_back(same("29", L({"mnuJobNameProfile"})));
    t.push_back(same("30", L({"mnuJobNameEditProfile"})));
    t.push_back(same("31", L({"mnuJobNameEdit"})));
    t.push_back(same("32", L({"mnuSettingEditProfile"})));
    t.push_back(same("33", L({"mnuSettingAluWeight"})));
    t.push_back(row("34", L({"mnuSettingAddLineWall", "mnuSettingGypsum", "mnuSupplyLineGypsum", "mnuSupplyLineWall"}),
                    L({"mnuSettingAddLineWall", "mnuSettingGypsum", "mnuSupplyLineGypsum", "mnuSupplyLineWall",
                       "mnuSettingSp1", "mnuSupply2"})));
    t.push_back(row("35", L({"mnuSettingAddComposite", "mnuSettingComposite", "mnuSupplyComposite", "mnuSupplyPartComposite"}),
                    L({"mnuSettingAddComposite", "mnuSettingComposite", "mnuSupplyComposite", "mnuSupplyPartComposite",
                       "mnuSettingSp2", "mnuSupply3"})));
    t.push_back(same("36", L({"mnuSettingAluColor"})));
    t.push_back(same("37", L({"mnuSettingAddPart"})));
    t.push_back(same("38", L({"mnuSettingGlass"})));
    t.push_back(row("39", {}, {}));
    RightCode sale = row("40", L({"mnuFileSale"}), {});
    sale.hideTagsSale = true;
    t.push_back(sale);
    t.push_back(row("41", L({"mnuDataCashBook"}), {}));
    t.push_back(row("42", L({"mnuExportBOQ"}), {}));
    t.back().money = true;
    t.push_back(row("43", L({"mnuWorkAgreement"}), {}));
    t.push_back(row("44", L({"mnuQuarantee"}), {}));
    t.push_back(row("45", L({"mnuBillingNote"}), {}));
    t.push_back(row("46", L({"mnuInvoice"}), {}));
    t.push_back(row("47", L({"mnuReportSale"}), {}));
    t.push_back(row("48", L({"mnuCredit"}), {}));
    t.push_back(row("49", L({"mnuExportAddRpt"}), {}));
    t.back().papers = true;
    return t;
}

const RightCode *find(const QString &piece)
{
    for (const RightCode &r : JobRightsTable())
        if (r.code == piece)  // exact text: "05", " 5" and "5 " match nothing
            return &r;
    return nullptr;
}

// Pieces after the first "." (the piece before it is never examined).
QStringList codePieces(const QString &list)
{
    QStringList pieces = list.split(QLatin1Char('.'));
    if (!pieces.isEmpty())
        pieces.removeFirst();
    return pieces;
}

}  // namespace

const std::vector<RightCode> &JobRightsTable()
{
    static const std::vector<RightCode> table = buildTable();
    return table;
}

QString MoneyDenyList()
{
    QString list;
    for (const RightCode &r : JobRightsTable())
        if (r.money) list += QLatin1Char('.') + r.code;
    return list;
}

QString NewLoginDenyList()
{
    QString list;
    for (const RightCode &r : JobRightsTable())
        if (r.money || r.papers) list += QLatin1Char('.') + r.code;
    return list;
}

JobRights JobRights::apply(const QString &denyList, const QString &hideList)
{
    JobRights r;
    for (const QString &piece : codePieces(denyList)) {
        const RightCode *code = find(piece);
        if (!code)
            continue;
        for (const QString &control : code->denyTags)
            r.tags.insert(control, piece);
        if (code->hiddenPriceColumn >= 0 && !r.hiddenPriceColumns.contains(code->hiddenPriceColumn))
            r.hiddenPriceColumns.append(code->hiddenPriceColumn);
    }
    for (const QString &piece : codePieces(hideList)) {
        const RightCode *code = find(piece);
        if (!code)
            continue;
        if (code->hideTagsSale)
            r.tags.insert(QStringLiteral("mnuFileSale"), piece);
        for (const QString &control : code->hideControls)
            r.hidden.insert(control);
    }
    return r;
}

QString TestedTagOf(const QString &command)
{
    static const QHash<QString, QString> others = {
        {QStringLiteral("mnuFileJobAs"), QStringLiteral("mnuFileJob")},
        {QStringLiteral("mnuExportCost"), QStringLiteral("cmdPricePrint")},
        {QStringLiteral("cmdPO"), QStringLiteral("cmdAluPrint")},
        {QStringLiteral("cmdPrPreorder"), QStringLiteral("cmdPartPrint")},
        {QStringLiteral("cmdGlPreorder"), QStringLiteral("cmdGlsPrint")},
        {QStringLiteral("cmdGlsTemper"), QStringLiteral("cmdPrintDetail")},
        {QStringLiteral("cmdAddCustomer"), QStringLiteral("mnuDataCust")},
    };
    return others.value(command, command);
}

bool JobRights::denies(const QString &command) const
{
    // The settings windows of codes 4 and 37 open read-only for new rows instead of refusing.
    if (command == QLatin1String("mnuSettingProfile") || command == QLatin1String("mnuSettingAddPart"))
        return false;
    // The bill of quantities and the job-cost report print costs and profit: each has its right of
    // its own, and the quotation print's governs them too.
    if ((command == QLatin1String("mnuExportBOQ") || command == QLatin1String("mnuExportCost"))
        && (!tag(command).isEmpty() || !tag(QStringLiteral("cmdPricePrint")).isEmpty()))
        return true;
    return !tag(TestedTagOf(command)).isEmpty();
}

bool RefuseIfDenied(const JobRights &rights, const QString &command)
{
    if (!rights.denies(command))
        return false;
    ShowError(err::NoRights);
    return true;
}

int AllowedPriceColumnWidth(const JobRights &rights, int col, int requestedWidth)
{
    return rights.isPriceColumnHidden(col) ? 0 : requestedWidth;
}

}  // namespace qv::job
