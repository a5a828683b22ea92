#pragma once
// What the billing window reads from the company database: the issuing companies (by their own
// cp_no, which may have gaps) and the customer and job a picked stored job brings.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace qv {
class Recordset;
}

namespace qv::accounts {

// A money column read exactly to the satang (halves away from zero); 0 for NULL. The driver hands
// DECIMAL columns over as doubles, whose shortest text may be "1e+05": never parse that text.
int64_t SatangOf(const Recordset &rs, const QString &field);

struct CompanyEntry {
    int cpNo = 0;
    QString name;     // cp_comp
    int vatRate = 0;  // cp_tax: the VAT rate in percent its documents charge; 0 charges none
};

// All company profiles in cp_no order, each with its VAT rate read by VatRateOf (a rate no
// document may be worked out at is refused: base/CompanyProfile.h).
std::vector<CompanyEntry> LoadCompanies(const QString &db);
// The address of profile cpNo; nullopt when there is no such row.
std::optional<QString> CompanyAddress(const QString &db, int cpNo);

// A stored job with its customer, as the job picker hands it to a billing window.
struct PickedJob {
    QString customerId;  // cs_id
    QString name, address, phone, taxNo;
    QString running;     // jh_running
    QString jobName;     // jh_jobname
    QString jobAmount;   // jh_jobamt, "#,##0.00"
    bool waitsForRun = false;  // stored with rows waiting for a price run: jobAmount is no budget
};

}  // namespace qv::accounts
