#include "engine/WorkState.h"

namespace qv::engine {

void ThrowSubscript(qint64 index, qint64 size)
{
    throw QvError(err::Subscript, QStringLiteral("index %1 outside 0..%2").arg(index).arg(size - 1));
}

void xSumeryReset(WorkState &s)
{
    // The decoded fields and the run control stay; everything the previous item computed goes.
    static_cast<ItemWork &>(s) = ItemWork();
}

namespace {

bool isEmpty(const QString &s) { return s.isNull(); }
bool isEmpty(const Fixed &f) { return f == Fixed(); }

// sizeFromOne with empty elements, writing only those a run filled: the lists are as long as the
// catalogue's largest numbers, and are emptied before and after every run while a run fills few.
template <class T>
void emptyFromOne(std::vector<T> &v, int n)
{
    if (v.size() != size_t(n < 0 ? 1 : n + 1)) {
        sizeFromOne(v, n);
        return;
    }
    for (T &e : v)
        if (!isEmpty(e))
            e = T();
}

}  // namespace

void JobMaterialLists::reset(int profileCount, int partCount)
{
    emptyFromOne(ProfileLength, profileCount);
    emptyFromOne(ProfileBars, profileCount);
    emptyFromOne(ProfileKind, profileCount);
    emptyFromOne(ProfileThickId, profileCount);
    emptyFromOne(ProfileThickName, profileCount);
    emptyFromOne(ProfileColourName, profileCount);
    emptyFromOne(ProfileColour2, profileCount);
    emptyFromOne(ProfileCuts, profileCount);
    emptyFromOne(PartQty, partCount);
    sizeFromOne(GlassList, 1);
    ProfileUses.clear();
    PartUses.clear();
    FixedItems.clear();
}

}  // namespace qv::engine
