#pragma once
// What a pick writes into the work contract's ("P") and the billing window's ("V") boxes, by the
// boxes' object names, as the tests compare it with what the windows show.
#include <vector>
#include "parties/JobPicker.h"

namespace qv::test {

// One value written into a dialog's control: its object name, the text or the tag.
struct PickWrite {
    QString control;
    bool tag = false;
    QString value;
};
// The work contract's ("P") and the billing window's ("V") writes, in their order; none for the
// other letters. No customer row: the customer's values are left out. A job waiting for a price
// run empties the contract's budget.
inline std::vector<PickWrite> PickWrites(const QString &c, const parties::PickedJob &j)
{
    std::vector<PickWrite> out;
    const auto customer = [&](std::initializer_list<PickWrite> writes) {
        if (j.customerFound)
            out.insert(out.end(), writes);
    };
    if (c == QLatin1String("P")) {
        out.push_back({QStringLiteral("txtPromise_1"), true, j.customerCode});
        customer({{QStringLiteral("txtPromise_1"), false, j.customerName}, {QStringLiteral("txtPromise_2"), false, j.address}});
        out.push_back({QStringLiteral("txtPromise_3"), false, j.jobName});
        customer({{QStringLiteral("txtPromise_4"), false, j.address}});
        out.push_back({QStringLiteral("txtPromise_5"), false, j.quotationNo});
        out.push_back({QStringLiteral("txtPromise_8"), false, j.total});
    } else if (c == QLatin1String("V")) {
        out.push_back({QStringLiteral("txtInvoice_1"), true, j.customerCode});
        customer({{QStringLiteral("txtInvoice_1"), false, j.customerName},
                  {QStringLiteral("txtInvoice_2"), false, j.address},
                  {QStringLiteral("txtInvoice_3"), false, j.phone},
                  {QStringLiteral("txtInvoice_4"), false, j.taxId}});
        out.push_back({QStringLiteral("txtInvoice_5"), false, j.quotationNo});
    }
    return out;
}

}  // namespace qv::test
