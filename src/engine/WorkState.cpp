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

void JobMaterialLists::reset(int profileCount, int partCount)
{
    sizeFromOne(ProfileLength, profileCount);
    sizeFromOne(ProfileBars, profileCount);
    sizeFromOne(ProfileKind, profileCount);
    sizeFromOne(ProfileThickId, profileCount);
    sizeFromOne(ProfileThickName, profileCount);
    sizeFromOne(ProfileColourName, profileCount);
    sizeFromOne(ProfileColour2, profileCount);
    sizeFromOne(ProfileCuts, profileCount);
    sizeFromOne(PartQty, partCount);
    sizeFromOne(GlassList, 1);
    ProfileUses.clear();
    PartUses.clear();
    FixedItems.clear();
}

}  // namespace qv::engine
