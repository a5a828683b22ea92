#pragma once
// The work contract's figures: each payment term's amount from its percent of the budget, and
// each step's duration from its own start and finish.
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>
#include "accounts/BudgetTerms.h"

namespace qv::accounts {

// Days from start to the day after finish, so both end days count ("1 วัน" for one day); a finish
// before its start gives zero or less. Empty when either date is missing.
QString DurationText(const QDate &start, const QDate &finish);

// A filled date cell of the timeline (the short date the window shows) as a date; invalid when
// the cell holds none.
QDate TimelineDate(const QString &cell, bool buddhist);
// A step's duration from its own start and finish cells; empty while either is no date.
QString StepDurationText(const QString &startCell, const QString &finishCell, bool buddhist);

// One payment term of the contract: its figures as its cells' kinds read them, never its shown
// texts read again.
struct ContractTerm {
    int number = 0;                        // column 0
    QString description;                   // column 1
    std::optional<ExactDecimal> percent;   // column 2; nullopt while none is typed
    std::optional<int64_t> amount;         // column 3 in satang; nullopt while there is none
};

// What the contract window holds when พิมพ์สัญญา is pressed.
struct ContractDocument {
    std::vector<ContractTerm> terms;  // rows 1 .. second-to-last of mfgTerm
    std::vector<QStringList> steps;   // rows 1 .. second-to-last of mfgTimeline, columns 0..4
    QString customer, customerAddress, companyName, companyAddress, work, site, quotation, warranty,
        remarks;
    std::optional<int64_t> budget;     // txtPromise_8 as its kind read it, in satang
    QDate created, ends;
};

// The first fault of a contract, or message 0: a term without a percent or without an amount (100, " งวดที่ " and the term), a percent that the term-percent kind refuses (past 100
// or more than two decimals: the same, and " (ชำระ % 0 ถึง 100 ทศนิยมไม่เกิน 2 ตำแหน่ง)"), no first step (118,
// " (ระยะเวลาดำเนินงาน)"), no budget (100, " (งบประมาณ)"), percents that do not
// add up to 100 (100, " (ชำระ % งวดที่ 1, 2 รวม 70 % ต้องรวมได้ 100 %)": the terms and their
// sum), a term whose amount is not its percent of the budget (TermSatang; 100, " งวดที่ " and
// the term), amounts that do not add up to the budget (100, " (งบประมาณ)"). A contract never
// prints figures that contradict each other.
struct ContractCheck {
    int message = 0;
    QString suffix;
};
ContractCheck CheckContract(const ContractDocument &doc);

// Stages the terms into payterm and the steps into process of the report store (the view
// promise lists both) and returns rptPromise's fifteen parameters. Throws QvError(100) for a
// contract that fails CheckContract, before anything is staged.
QStringList StageContract(const QString &programDir, const ContractDocument &doc, bool buddhist);

}  // namespace qv::accounts
