/*
 * Decides whether a job's prices, material lists and cutting list still match its inputs, by
 * comparing version numbers instead of contents. Each change takes the next value of one counter
 * and writes it on the row or the job it touches. A price run copies the row's version into its
 * stamp, while a list run takes a stamp over rows 1..n and the job. Later comparison with those
 * stamps tells what waits and why.
 */
#include "job/JobVersions.h"
#include "job/ItemRecords.h"

namespace qv::job {

JobVersions::JobVersions(const ItemRecords &items) : items_(items)
{
    rows_.assign(size_t(std::max(items.rows(), 0)), RowState());
}

JobVersions::RowState &JobVersions::state(int row)
{
    // Rows may be added to items_ first; the missing states are made here, unpriced and at the
    // current version.
    if (rows_.size() < size_t(items_.rows()))
        rows_.resize(size_t(items_.rows()), fresh());
    return rows_[size_t(row)];
}

void JobVersions::insertRows(int first, int count)
{
    ++version_;
    rows_.insert(rows_.begin() + std::min<size_t>(size_t(first), rows_.size()), size_t(count), fresh());
    dirty_ = true;
}

void JobVersions::eraseRows(int first, int last)
{
    // last is inclusive: 3 and 3 give the range 3 to 4, one row. No version moves here, so
    // JobWorkspace::removeItemRow calls jobChanged afterwards.
    const size_t a = std::min<size_t>(size_t(first), rows_.size());
    const size_t b = std::min<size_t>(size_t(last) + 1, rows_.size());
    rows_.erase(rows_.begin() + a, rows_.begin() + b);
}

void JobVersions::resetRows()
{
    rows_.assign(size_t(items_.rows()), fresh());
}

void JobVersions::rowChanged(int row, RunNeed need, bool materials)
{
    ++version_;
    RowState &s = state(row);
    // Must come before the new version is set, after which the row no longer counts as priced. A
    // row waiting for Size whose quantity then changes keeps Size, while materialNeed takes the
    // latest reason.
    if (pricedNow(s) || s.need == RunNeed::None)
        s.need = need;
    s.changed = version_;
    if (materials) {
        s.materialChanged = version_;
        s.materialNeed = need;
    }
    dirty_ = true;
}

void JobVersions::namesChanged(int row)
{
    state(row).namesChanged = ++version_;
    dirty_ = true;
}

void JobVersions::jobChanged(bool materials, RunNeed need)
{
    ++version_;
    if (materials) {
        materialJobChange_ = version_;
        materialJobNeed_ = need;
    }
    dirty_ = true;
}

void JobVersions::unpriceAll(RunNeed need, const std::function<bool(int row)> &keeps)
{
    // Rows waiting for a run are no change of what the job is made of: a job just saved stays
    // unchanged when another discount makes its rows wait (what the run then gives is a change).
    const bool wasDirty = dirty_;
    jobChanged(need != RunNeed::Discount, need == RunNeed::Added ? RunNeed::NeverRun : need);
    dirty_ = wasDirty;
    // Built after jobChanged, so these rows carry the new version and a price result made from an
    // older one no longer matches.
    std::vector<RowState> rows(size_t(items_.rows()), fresh(need));
    for (size_t r = 0; need == RunNeed::Discount && r < rows.size() && r < rows_.size(); ++r) {
        // A row no customer discount reaches (a typed price, a fixed charge): another one
        // leaves it as it is.
        if (keeps && keeps(int(r)))
            rows[r] = rows_[r];
        // Nor does a discount reach what the material and cutting runs read.
        rows[r].materialChanged = rows_[r].materialChanged;
        rows[r].materialNeed = rows_[r].materialNeed;
        rows[r].namesChanged = rows_[r].namesChanged;
    }
    rows_ = std::move(rows);
}

void JobVersions::refusePrice(int row, RunNeed why)
{
    RowState &s = state(row);
    // The row's version stays, so the lists' stamps still match.
    s.priced = 0;
    s.need = why;
}

void JobVersions::stampPriced(int row)
{
    RowState &s = state(row);
    s.priced = s.changed;
    s.need = RunNeed::None;
}

bool JobVersions::isPriced(int row) const
{
    return row >= 0 && row < int(rows_.size()) && pricedNow(rows_[size_t(row)]);
}

RunNeed JobVersions::need(int row) const
{
    if (row < 0 || row >= int(rows_.size()))
        return RunNeed::Added;
    return rows_[size_t(row)].need == RunNeed::None ? RunNeed::Added : rows_[size_t(row)].need;
}

quint64 JobVersions::rowVersion(int row)
{
    return state(row).changed;
}

engine::RunStamp JobVersions::listStamp(JobOutput what, int n)
{
    engine::RunStamp read;
    read.made = true;
    read.job = materialJobChange_;
    read.rows.assign(size_t(n) + 1, 0);
    for (int r = 1; r <= n; ++r)
        read.rows[size_t(r)] = listVersion(state(r), what);
    return read;
}

PendingRun JobVersions::listPending(const engine::RunStamp &read, JobOutput what, int n) const
{
    if (!read.made)
        return {0, RunNeed::NeverRun, what};
    for (int r = 1; r <= n && r < int(rows_.size()); ++r) {
        const RowState &s = rows_[size_t(r)];
        // With materialChanged 5 and namesChanged 7, the cutting version is 7 and the material
        // version 5: a stamp of 5 leaves only the cutting list waiting, for Names.
        const bool same = size_t(r) < read.rows.size() && read.rows[size_t(r)] == listVersion(s, what);
        if (!same) {
            if (what == JobOutput::Cutting && s.namesChanged > s.materialChanged)
                return {r, RunNeed::Names, what};
            const RunNeed need = s.materialNeed;
            return {r, need == RunNeed::None || need == RunNeed::Failed ? RunNeed::Material : need, what};
        }
    }
    // Reached when the rows agree: dropping the last of three leaves rows 1 and 2 equal, but the
    // stamp holds 4 entries against 3.
    if (read.job != materialJobChange_ || read.rows.size() != size_t(n) + 1)
        return {0, materialJobNeed_ == RunNeed::None ? RunNeed::Removed : materialJobNeed_, what};
    return {};
}

}  // namespace qv::job
