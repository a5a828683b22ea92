#pragma once
// The job picker: the customer register's history of one customer, in which a double-click picks
// a stored job. The opening carries its target with it: the job window, which reopens the job,
// or one of the document dialogs that take the job's values ("C" the print reference, "G" the
// glass production sheet's reference, "P" the work contract, "V" the billing window). A pick
// reads the job and its customer once and hands that one value to the target; an opening that
// ends without a pick hands nothing to anyone.
#include <QString>
#include <functional>
#include <optional>
#include <vector>
#include "parties/JobHistory.h"

namespace qv::parties {

// What a pick hands on, from the chosen list row, the customer row and the job's snapshot.
struct PickedJob {
    int jobNo = 0;
    QString customerCode;     // the customer whose history was open
    bool customerFound = false;
    QString customerName, address, phone, taxId;  // cs_name, cs_add, cs_tell, cs_tax
    QString quotationNo;      // list column 2
    QString jobDate;          // list column 3, as shown
    QString jobName;          // list column 4
    // The job's budget (jh_jobamt, two decimals with grouping) as the pick reads it; empty for a
    // job stored with rows waiting for a price run (waitsForRun): such a job has no budget to take.
    QString total;
    bool waitsForRun = false;
    QString user;             // list column 6
    QString upCost;           // list column 7
    // The first item's aluminium colour name ("สีอลูมิเนียมไม่ระบุ" for "AN"); nullopt when no
    // colour row matches or the job has no item: the dialog's box keeps its text.
    std::optional<QString> colour;
};

// Reads the pick: RecordGone (3001) naming the job when another desk deleted it since the list was filled. The colour is read only when asked for
// (the two reference dialogs), so a snapshot that does not read fails only where it is used.
PickedJob ReadPickedJob(const QString &db, const QString &customerCode, const StoredJob &row, bool withColour);

// One opening of the picker with its target.
class JobPicker {
public:
    using Target = std::function<void(const PickedJob &)>;
    JobPicker(QString context, Target target) : context_(std::move(context)), target_(std::move(target)) {}
    const QString &context() const { return context_; }
    // Reads the job and hands it to the target, once; a failure (a job gone) hands nothing.
    void pick(const QString &db, const QString &customerCode, const StoredJob &row);
    bool picked() const { return picked_; }

private:
    QString context_;
    Target target_;
    bool picked_ = false;
};

}  // namespace qv::parties
