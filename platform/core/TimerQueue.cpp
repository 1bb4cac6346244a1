/*
 * Keeps delayed and repeating calls in one vector and fires the due ones when Run is called.
 * Cancelling only marks an entry, and marked entries are erased at the end of Run, so the indexes
 * Run has gathered stay valid while the fired operations schedule or cancel timers.
 */
#include "platform/core/TimerQueue.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace engine {

void TimerQueue::Schedule(Component& owner, const Operation& op, double due, double interval) {
    timers_.push_back({&owner, &op, due, interval, nextSequence_++, false});
}

void TimerQueue::Cancel(const Component& owner, std::string_view operation) {
    for (auto& t : timers_)
        if (!t.cancelled && t.owner == &owner && t.op->name == operation) t.cancelled = hasCancelled_ = true;
}

void TimerQueue::CancelAll(const Component& owner) {
    for (auto& t : timers_)
        if (!t.cancelled && t.owner == &owner) t.cancelled = hasCancelled_ = true;
}

bool TimerQueue::IsPending(const Component& owner, std::string_view operation) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) {
        return !t.cancelled && t.owner == &owner && t.op->name == operation;
    });
}

std::size_t TimerQueue::PendingCount() const {
    return std::size_t(
        std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.cancelled; }));
}

void TimerQueue::Run(double now) {
    dueScratch_.clear();
    // Gathered before the first call, so a timer scheduled by an operation waits for the next Run,
    // even if it is already due.
    for (std::size_t i = 0; i < timers_.size(); ++i)
        if (!timers_[i].cancelled && timers_[i].due <= now) dueScratch_.push_back(i);
    std::sort(dueScratch_.begin(), dueScratch_.end(), [this](std::size_t a, std::size_t b) {
        const Timer& x = timers_[a];
        const Timer& y = timers_[b];
        return x.due != y.due ? x.due < y.due : x.sequence < y.sequence;
    });
    // Firing may schedule new timers (the vector grows) or cancel others: re-read by index each time.
    for (std::size_t index : dueScratch_) {
        Timer& t = timers_[index];
        if (t.cancelled) continue;
        Component* owner = t.owner;
        const Operation* op = t.op;
        if (t.interval > 0) {
            t.due += t.interval;
            // With interval 1, due 5 and now 7.5, the step gives 6, still past, so the next call
            // is set to 8.5.
            if (t.due <= now) t.due = now + t.interval;  // a long frame does not queue up calls
        } else {
            // Marked before the call, so this entry no longer counts as pending while its
            // operation runs.
            t.cancelled = hasCancelled_ = true;
        }
        op->invoke(*owner, 0);
    }
    if (hasCancelled_) Compact();
}

void TimerQueue::Compact() {
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
    hasCancelled_ = false;
}

}  // namespace engine
