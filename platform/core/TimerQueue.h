#pragma once
// Delayed and repeating calls of named operations. Due timers fire in order of due time, then of
// creation; a repeating timer fires at most once per frame.

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Component;
struct Operation;

class TimerQueue {
public:
    void Schedule(Component& owner, const Operation& op, double due, double interval);
    void Cancel(const Component& owner, std::string_view operation);
    void CancelAll(const Component& owner);
    bool IsPending(const Component& owner, std::string_view operation) const;
    // Fires every timer due at `now`.
    void Run(double now);
    std::size_t PendingCount() const;
    void Clear() { timers_.clear(); }

private:
    struct Timer {
        Component* owner;
        const Operation* op;
        double due;
        double interval;  // <= 0: once
        std::uint64_t sequence;
        bool cancelled;
    };
    void Compact();

    std::vector<Timer> timers_;
    std::vector<std::size_t> dueScratch_;
    std::uint64_t nextSequence_ = 0;
    bool hasCancelled_ = false;
    bool running_ = false;
};

}  // namespace engine
