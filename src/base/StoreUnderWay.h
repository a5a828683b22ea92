#pragma once
// Whether a store is under way on this thread: the data layer tells a read that waited out
// another's lock as the store's failure then (base/Database.h).
namespace qv {

// While one lives on a thread, a store is under way there (a window's press, base/Press.h, or a
// save over the companies of a group): a read it makes outside a transaction that waits out another's
// lock in vain stops that store, and fails with 131 (not saved) rather than a read's 135.
class StoreUnderWay {
public:
    StoreUnderWay() { ++depth_; }
    ~StoreUnderWay() { --depth_; }
    StoreUnderWay(const StoreUnderWay &) = delete;
    StoreUnderWay &operator=(const StoreUnderWay &) = delete;
    static bool active() { return depth_ > 0; }

private:
    static inline thread_local int depth_ = 0;
};

}  // namespace qv
