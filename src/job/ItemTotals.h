#pragma once
// The totals row of the item grid mfgPrice: what the item rows add up to (quantity, amount and
// area), also while rows wait for a run. Worked out from the records; the item grid shows it.
#include <QString>
#include <optional>
#include <vector>
#include "base/Numeric.h"

namespace qv::job {

class ItemRecords;

class ItemTotals {
public:
    explicit ItemTotals(const ItemRecords &records) : records_(records) {}
    // The totals from the item rows: total quantity (the whole part of each), amount and area.
    // areaUnitFactor: the login's, for the area. A job without items keeps what the row shows.
    void refresh(double areaUnitFactor);
    // The totals a job was stored with (a stored job without items shows them).
    void showStored(qint64 quantity, double amount);
    void clear() { shown_.reset(); }
    // Whether the row shows totals (grey with white text), and the text of column `col`.
    bool shown() const { return shown_.has_value(); }
    QString text(int col) const;

private:
    struct Shown {
        QString description, quantity, amount;
    };
    const ItemRecords &records_;
    std::optional<Shown> shown_;
    // What each item row adds, kept with the serial of the row it was worked out of, and the sums
    // of them: a write to one row moves the sums by that row's difference instead of adding up
    // (and working out the area of) every row again, which made typing a long job slow.
    struct Term {
        quint64 serial = 0;  // 0: not counted
        Fixed amount, area;
        qint64 quantity = 0;
    };
    std::vector<Term> terms_;
    Fixed amount_, area_;
    qint64 quantity_ = 0;
    double termsFactor_ = 0;
};

}  // namespace qv::job
