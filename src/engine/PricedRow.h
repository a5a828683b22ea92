#pragma once
// What the price run worked out for one item row, per set, as the item grid shows it: cost,
// labour and profit unrounded; price, discount and the hidden labour and operating columns by the
// company's rounding step; the amount is quantity x (price - discount) of the two-decimal figures.
// The run returns these; whoever holds the job's rows shows them and stamps the row with the
// version of its inputs the run read.
#include <QtGlobal>

namespace qv::engine {

struct PricedRow {
    int row = 0;
    quint64 version = 0;  // the version of the row's inputs the run read (0: not stamped)
    double cost = 0, labour = 0, profit = 0, price = 0, discount = 0, amount = 0;
    double productionLabour = 0, installLabour = 0, operatingCost = 0;  // the hidden columns
};

}  // namespace qv::engine
