#pragma once
// The glass tables: glass types (glstype), glass items with their prices per square foot
// (glsprice), sheet and off-cut stock (glsstock), the preset thicknesses (glsthick) with one
// processing-price column per glass process, and the processes themselves (glsprocess).
// Every running number is the largest existing + 1, read inside the writing transaction.
#include <QString>
#include "base/NextKey.h"
#include "base/WriteToken.h"
#include <optional>
#include <vector>

namespace qv::catalogue {

struct GlassType {
    qint64 no = 0;
    QString id;    // gt_id: "01" ... "99", "100" ...
    QString desc;
};

struct GlassItem {
    qint64 no = 0;          // gp_no
    QString typeId;         // gp_id
    QString itemNo;         // gp_msktype, "01" ... "99" within the type
    QString thicknessCode;  // gp_gt_code
    QString desc;           // gp_desc
    double costPrice = 0;   // gp_pricei, per square foot
    double price = 0;       // gp_price
    double curvePrice = 0;  // gp_curve
    double discount = 0;    // gp_discount, percent
    double weight = 0;      // gp_weight, per square foot
    qint64 version = 0;     // the version read (base/RecordVersion)
};

struct GlassStockRow {
    qint64 no = 0;          // gs_no
    QString typeId;         // gs_id
    QString itemNo;         // gs_gp_mark
    QString thicknessCode;  // gs_gt_code
    int fullSize = 1;       // gs_fullsize: 1 full sheet, 0 off-cut
    QString size;           // gs_size, as typed
    double amount = 0;      // gs_amount, sheets
};

struct GlassThickness {
    qint64 no = 0;
    QString code;
    QString desc;
};

struct GlassProcess {
    qint64 no = 0;
    QString code;  // gc_code
    QString desc;
    int byPrice = 0;  // gc_bypr: 0 per point, 1 per metre, 2 per square foot
};

std::vector<GlassType> ReadGlassTypes(const QString &db);
// A new type: gt_no and gt_id follow the last row in gt_no order.
// Each store of a new row here takes the press's token, kept by the window until the outcome is
// known (base/WriteToken.h): a press found stored returns the row that press stored.
GlassType AddGlassType(const QString &db, const QString &desc, WriteToken &token);

std::vector<GlassThickness> ReadGlassThicknesses(const QString &db);

// A new item of a type: next gp_no over the table, next item number within the type (the last
// item's in gp_no order + 1, "01" for the first). Type and thickness must exist (message 100);
// a type that already holds item "99" is refused (100). Cost, bending price and discount start at 0.
GlassItem AddGlassItem(const QString &db, const QString &typeId, const QString &thicknessCode, const QString &desc,
                       double price, double weight, WriteToken &token);
std::vector<GlassItem> ReadGlassItems(const QString &db, const QString &typeId);
std::optional<GlassItem> ReadGlassItem(const QString &db, const QString &typeId, const QString &itemNo);

// A stock row of an existing item (its three ids are copied from the item). Returns gs_no.
// Glass stock rows are a key list: a counter line keeps the number of the sheet or rest row it
// cut (jp_field of a "glsprice" line), and a sale deletes a rest row it used up, so a number once
// given is never given to another row while a counter line names it.
KeyColumn GlassSheetColumn(bool lock = false);
const KeyRange &GlassSheetRange();
// The first number for new glass stock rows inside the saving transaction: above every number
// ever given and every number a counter line names.
qint64 DrawGlassSheetNumber(const QString &db);
qint64 AddGlassStock(const QString &db, const QString &typeId, const QString &itemNo, int fullSize,
                     const QString &size, double amount, WriteToken &token);
std::vector<GlassStockRow> ReadGlassStock(const QString &db, const QString &typeId, const QString &itemNo, int fullSize);

std::vector<GlassProcess> ReadGlassProcesses(const QString &db);
// A new process with the next number and code, and its price column gt_<code> in glsthick (empty
// in every thickness row). byPrice must be 0, 1 or 2 (message 100). The column is added first;
// when the row cannot be written the column is dropped again. The code is drawn under the draw
// lock (WideColumns.h): two desks adding at once get two codes. ownColumn: a gt_ column of the
// drawn code there already is refused (message 100) instead of adopted.
GlassProcess AddGlassProcess(const QString &db, const QString &desc, int byPrice, WriteToken &token,
                             bool ownColumn = false);
// The price of a process for a thickness; 0 when no price was set.
double ProcessPrice(const QString &db, const QString &thicknessCode, const QString &processCode);

// The lists of glass process numbers, glass types, glass items and glass sheets, in the key-list table
// (DeclareKeyList); shell/KeyLists.h calls it at each start.
void DeclareGlassKeyLists();

}  // namespace qv::catalogue
