#pragma once
// A mark a thread carries while one of these lives on it: code far down the calls (the data layer,
// a group's turns) asks whether it runs within such a scope. Scopes nest; each Tag is a mark of its own.
namespace qv {

template <class Tag>
class ThreadScope {
public:
    ThreadScope() { ++depth_; }
    ~ThreadScope() { --depth_; }
    ThreadScope(const ThreadScope &) = delete;
    ThreadScope &operator=(const ThreadScope &) = delete;
    static bool active() { return depth_ > 0; }

private:
    static inline thread_local int depth_ = 0;
};

}  // namespace qv
