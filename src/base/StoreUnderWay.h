#pragma once
// Whether a store is under way on this thread: the data layer tells a read that waited out
// another's lock as the store's failure then (base/Database.h).
#include "base/ThreadScope.h"

namespace qv {

// While one lives on a thread, a store is under way there (a window's press, base/Press.h, or a
// save over the companies of a group): a read it makes outside a transaction that waits out another's
// lock in vain stops that store, and fails with 131 (not saved) rather than a read's 135.
using StoreUnderWay = ThreadScope<struct StoreUnderWayMark>;

}  // namespace qv
