#pragma once
// A project's payment-term schedule: each term's amount from its percent (typed, or given by an
// amount typed for it, of which only the percent is kept), withholding tax, value-added tax,
// retention, net received and the budget still to claim, each rounded once to the satang.
#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>
#include "base/GridModel.h"
#include "base/Numeric.h"
#include "base/WriteToken.h"

namespace qv::accounts {

// The rates of the three boxes as fractions: 0.03, the company's VAT rate (0.07 at 7 %, 0.10 at
// 10 %, 0 for a company without VAT), 0.05 when ticked; 0 when not.
struct TermRates {
    ExactDecimal withholding, vat, retention;
};
// The budget a schedule shares out, in satang as read; nullopt for none (a job waiting for a price run).
using TermBudget = std::optional<int64_t>;

// ---- The project overview ------------------------------------------------------------------

// A project of the tree: its running number (the key a node carries) and its name.
struct ProjectNode {
    QString running, name;
};
// The projects of each status "1" to "4" (index 0 to 3), in the database's order.
std::array<std::vector<ProjectNode>, 4> LoadProjects(const QString &db);
// The name of company profile 1 (empty when there is none).
QString ProjectCompanyName(const QString &db);
// The status list's position of a jh_status: "1".."4" give 1..4, anything else 0.
int StatusPosition(const QString &status);

struct Project {
    QString customerId, customerName, customerAddress, customerPhone;
    bool customerFound = false;
    QString running, name;
    TermBudget budget;   // jh_jobamt as read; nullopt for a job waiting for a price run
    bool waitsForRun = false;
    QDate quoted;        // jh_jobdate
    int status = 0;      // the status list's position
    int terms = 0;       // jh_payterm
    bool withholding = false, vat = false, retention = false;   // jh_tax3, jh_tax7, jh_warr
};
// The project whose running number is given; nullopt when there is none.
std::optional<Project> LoadProject(const QString &db, const QString &running);

// ---- The term schedule ---------------------------------------------------------------------

// Grid mfgPayTerm's columns.
namespace payterm {
constexpr int Term = 0, Date = 1, Plan = 2, Extra = 3, Detail = 4, Invoice = 5, Percent = 6, Amount = 7,
              Withholding = 8, Vat = 9, Retention = 10, Net = 11, Balance = 12;
}
// A rate in percent as the fraction its box multiplies by: 7 gives 0.07.
inline ExactDecimal VatFraction(int percent) { return ExactDecimal{Int128(percent), 2}; }
// The VAT box's caption and the VAT column's header name the company's rate.
QString VatBoxCaption(int percent);
// Head_PayTerm's layout; the VAT column's header names vatRate.
void LayoutPayTermGrid(GridModel &grid, int vatRate);
// One term as the save writes it, kept beside the grid row that shows it (index 0: row 1): its
// numbers and date as read once (stored, made by CreateSchedule, or what the column's kind read of
// what the clerk typed), never a text of the grid read again.
struct TermLine {
    int term = 0;
    QDate date;
    QString plan, extra, detail;
    ExactDecimal invoice, percent;
};
using TermLines = std::vector<TermLine>;

// Works every term's amount out from the terms' percents as read (lines, index 0: row 1), by the
// one split of a budget into terms (BudgetTerms.h: the last term takes what the others leave when
// the percents make 100), with its taxes, net and the balance chain. The percents are shown as
// they are. Without a budget, or a budget of 0, nothing is computed. Returns each term's amount
// in satang (nullopt where none was worked out).
std::vector<std::optional<int64_t>> RecomputeSchedule(GridModel &grid, const TermLines &lines, TermBudget budget,
                                                      const TermRates &rates);
// The percent (two decimals) an amount typed for a term gives it of the budget; nullopt when the
// term's percent already gives that amount, or there is no budget.
std::optional<ExactDecimal> PercentOfAmount(int64_t amount, TermBudget budget, ExactDecimal percent);
// Creates a schedule of n terms in the grid and its lines (rows beyond n go, kept rows keep date,
// extra work and detail), shades it and recomputes every row. n = 0 keeps the rows and recomputes them.
void CreateSchedule(GridModel &grid, TermLines &lines, int n, const QString &plan, TermBudget budget,
                    const TermRates &rates);

// What a save writes besides the terms: the project's status and flags as the window shows them.
struct ScheduleHeader {
    QString running;     // lblJobDetail_0
    QString name;        // lblJobDetail_1: with the running number, names a job gone since it was read
    QString plan;        // cboOption
    int status = 0;      // the status list's position, also each term's pt_status
    int terms = 0;       // txtPayTerm
    bool withholding = false, vat = false, retention = false;
    // The schedule's version as the window read it (ReadRecordVersion of "pay schedule"), and the
    // login whose save it is.
    qint64 readVersion = 0;
    QString login;
};
// The first term whose invoice or percent needs more than the four places their columns keep;
// 0 when all are fine.
int BadScheduleRow(const TermLines &lines);
// The terms share out the whole budget, as the contract requires: "" when the percents add up to
// 100, else the detail of message 100 naming the terms and their sum
// (" (ชำระ % งวดที่ 1, 2 รวม 80 % ต้องรวมได้ 100 %)").
QString PercentsNotWhole(const TermLines &lines);
// Shows the project's stored schedule in the grid (terms in order, dates in the calendar of
// `buddhist`, each row worked out from its stored percent); false, and the grid emptied to its
// header and one blank row, when the project has none.
bool LoadStoredSchedule(const QString &db, const QString &running, GridModel &grid, TermLines &lines,
                        TermBudget budget, const TermRates &rates, bool buddhist);
// Saves the schedule's lines in one transaction (term dates stored "yyyy-mm-dd" in the Christian
// era): the project's stored terms are replaced by them in one statement (pt_no the largest plus
// one under lock), the plan is stored once per project, and jobhist takes the status, the number
// of terms and the three flags. A term of more places than its column keeps is QvError(100);
// a project without its jobhist row QvError(3021); a schedule saved at another desk since the
// window read it RecordChanged (140); nothing is stored then. Returns the version the save left,
// which the window reads the schedule at from then on.
// With the press's token, kept by the window until the outcome is known (base/WriteToken.h).
qint64 SaveSchedule(const QString &db, const TermLines &lines, const ScheduleHeader &header, WriteToken &token);

}  // namespace qv::accounts
