#pragma once
// The versions of a job's inputs: one counter of the job that only moves on, each item row's
// version of its inputs (and of those the material and cutting runs read), the price run's stamp
// on it, why it waits, and the job-wide changes the lists read (a row removed, another cost
// adjustment). An output is current when its stamp is the version of what it was made from.
// Also whether the job changed since it was started, opened or saved: every change of it moves a
// version here. No cell is read or written here; the workspace paints what these say.
#include <QtGlobal>
#include <algorithm>
#include <functional>
#include <vector>
#include "engine/ListRecords.h"
#include "job/RunNeed.h"

namespace qv::job {

class ItemRecords;

class JobVersions {
public:
    // items: the job's rows, which these follow (by row of mfgPrice).
    explicit JobVersions(const ItemRecords &items);

    // The version of the job's inputs (moves on with every change of them).
    quint64 current() const { return version_; }

    // Rows added, removed, or every row anew (all waiting for every run).
    void insertRows(int first, int count);
    void eraseRows(int first, int last);
    void resetRows();

    // A change of the row's inputs: a new version (and one of its material inputs). The first
    // reason since the row was last priced is kept.
    void rowChanged(int row, RunNeed need, bool materials);
    // The item's mark or description changed: only the cutting list's pieces carry them.
    void namesChanged(int row);
    // A change of the job as a whole; materials: the material and cutting lists are left behind.
    void jobChanged(bool materials, RunNeed need);
    // Every row waits for the price run for `need`; with RunNeed::Discount a row `keeps` names
    // (one no discount reaches) stays as it is, and no row's material inputs move. The job is not changed by it.
    void unpriceAll(RunNeed need, const std::function<bool(int row)> &keeps);

    // The price run's stamp: the row's current version.
    void stampPriced(int row);
    // The run priced the row but its figures are no price (`why`): the row waits, for that reason.
    void refusePrice(int row, RunNeed why);
    bool isPriced(int row) const;  // false outside the rows kept
    // Why a row that is not priced waits (Added for a row not kept yet).
    RunNeed need(int row) const;
    // The version of a row's inputs (a row not kept yet gets the current one).
    quint64 rowVersion(int row);

    // What a material or cutting run reads over items rows 1..n, and the first of them (or the
    // job) whose inputs moved since `read`.
    engine::RunStamp listStamp(JobOutput what, int n);
    PendingRun listPending(const engine::RunStamp &read, JobOutput what, int n) const;

    // True once the job changed since it was started, opened or saved.
    bool dirty() const { return dirty_; }
    void setDirty(bool dirty) { dirty_ = dirty; }

private:
    struct RowState {
        quint64 changed = 1;          // the row's version: the last change of its inputs
        quint64 materialChanged = 1;  // ... of those the material and cutting runs read
        quint64 priced = 0;           // the price run's stamp (0: never priced)
        RunNeed need = RunNeed::Added;
        // Why the material and cutting lists miss the row's last change: a price run clears
        // `need`, never this.
        RunNeed materialNeed = RunNeed::Added;
        // The last change of the item's mark or description: the prices and the material lists do
        // not read them, the cutting list's pieces carry them.
        quint64 namesChanged = 0;
    };
    RowState fresh(RunNeed need = RunNeed::Added) const { return RowState{version_, version_, 0, need, need}; }
    static bool pricedNow(const RowState &s) { return s.priced != 0 && s.priced == s.changed; }
    // The version of the row's inputs that the material (or the cutting) list reads.
    static quint64 listVersion(const RowState &s, JobOutput what)
    {
        return what == JobOutput::Cutting ? std::max(s.materialChanged, s.namesChanged) : s.materialChanged;
    }
    RowState &state(int row);

    const ItemRecords &items_;
    std::vector<RowState> rows_;  // by row of mfgPrice
    quint64 version_ = 1;
    quint64 materialJobChange_ = 1;  // a row removed, another cost adjustment
    RunNeed materialJobNeed_ = RunNeed::NeverRun;
    bool dirty_ = false;
};

}  // namespace qv::job
