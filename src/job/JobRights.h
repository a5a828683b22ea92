#pragma once
// The rights of a login applied to the job window: the denied list (d2_alth) marks commands that
// refuse with message 111, the hidden list (d2_menuhide) hides commands, and the deny codes 22,
// 23 and 24 hide the cost, labour and profit columns of the item grid.
//
// Both lists are "." followed by a code, once per code. A list is split at every "." and every
// piece after the first is compared with the codes as exact text: "05", " 5" or "50" match
// nothing, and a list that does not begin with "." loses its first code. The mark of a denied
// command is the code's text kept as the command's tag (the control's Tag in the design): a
// command refuses when the tag it tests is not empty. Everything here is data; frmMain maps the
// control names onto its widgets.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

namespace qv::job {

// One row of the code table.
struct RightCode {
    QString code;            // "1" .. "49"
    QStringList denyTags;    // controls whose tag receives the code when it is denied
    int hiddenPriceColumn;   // cost, labour or profit column for the deny codes 22 to 24; -1 otherwise
    QStringList hideControls;  // controls hidden when the code is in the hidden list
    bool hideTagsSale;       // code 40 in the hidden list: tags mnuFileSale "40" instead of hiding
    // The code governs what shows or changes costs, labour, profit, margins or pricing defaults:
    // a new login is denied it until an administrator grants it.
    bool money = false;
    // The code governs what every paper prints or who may change it: the company profile (its
    // VAT rate, taxpayer number, bank account), the rounding step of prices, the unit of length,
    // the document-number formats, the glass sheets' templates, the logins and their rights. A new
    // login is denied it until an administrator grants it.
    bool papers = false;
};

// The whole table in code order (codes 1 to 49; 39 governs nothing).
const std::vector<RightCode> &JobRightsTable();
// The codes of the table's money rights, as a deny list (".6.7..."): what a new login is denied.
QString MoneyDenyList();
// What a login made by the administration tool is denied: the money rights and the rights over
// every paper, as a deny list.
QString NewLoginDenyList();

struct JobRights {
    QHash<QString, QString> tags;   // control name -> tag text (denied)
    QSet<QString> hidden;           // control names hidden
    QList<int> hiddenPriceColumns;  // columns of mfgPrice held at width 0

    // The deny list first, then the hidden list, in the order the job window applies them when it opens.
    static JobRights apply(const QString &denyList, const QString &hideList);

    QString tag(const QString &control) const { return tags.value(control); }
    bool isHidden(const QString &control) const { return hidden.contains(control); }
    bool isPriceColumnHidden(int col) const { return hiddenPriceColumns.contains(col); }
    // True when the command refuses: the tag it tests (TestedTagOf) is not empty.
    bool denies(const QString &command) const;
};

// The control whose tag a command tests: its own, except mnuFileJobAs (mnuFileJob's),
// mnuExportCost (cmdPricePrint's), the purchase orders their own list's (cmdPO cmdAluPrint's,
// cmdPrPreorder cmdPartPrint's, cmdGlPreorder cmdGlsPrint's),
// cmdGlsTemper (cmdPrintDetail's) and the counter sale's add-customer (mnuDataCust's).
// mnuExportBOQ and mnuExportCost test their own and cmdPricePrint's: see denies.
QString TestedTagOf(const QString &command);

// The refusal of a denied command: message 111 in an information box; returns true when it
// refused (the caller then opens nothing).
bool RefuseIfDenied(const JobRights &rights, const QString &command);

// A column of mfgPrice that the rights hide keeps width 0: the width a user drags it to is
// replaced by 0 (the view asks this before it applies a resize).
int AllowedPriceColumnWidth(const JobRights &rights, int col, int requestedWidth);

}  // namespace qv::job
