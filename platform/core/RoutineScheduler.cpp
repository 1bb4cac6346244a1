#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Engine.h"

namespace engine {

namespace detail {
double CurrentGameTime() {
    return Engine::HasCurrent() ? Engine::Current().Time().time : 0.0;
}
double CurrentRealTime() {
    return Engine::HasCurrent() ? Engine::Current().Time().unscaledTime : 0.0;
}
std::uint64_t CurrentFrame() {
    return Engine::HasCurrent() ? Engine::Current().Time().frameCount : 0;
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) return 0;
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->root = routine.Release();
    entry->leaf = entry->root;
    entry->root.promise().leaf = &entry->leaf;
    entry->slot = entries_.size();
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    waits_.push_back({});
    tests_.push_back({&owner});
    ++owner.runningRoutines_;
    Resume(e);
    return e.id;
}

void RoutineScheduler::Resume(Entry& e) {
    e.resuming = true;
    e.leaf.promise().wait = Routine::Wait::None;
    e.leaf.resume();
    e.resuming = false;
    if (e.stopped || e.root.promise().finished) {
        Finish(e);
        return;
    }
    // By its slot: routines started meanwhile may have moved the list.
    const auto& p = e.leaf.promise();
    Wait& w = waits_[e.slot];
    w.wait = p.wait;
    if (p.wait == Routine::Wait::Seconds || p.wait == Routine::Wait::RealSeconds)
        w.resumeAt = p.resumeAt;
    else
        w.resumeFrame = p.resumeFrame;
    if (p.wait != Routine::Wait::Until) return;
    Test& t = tests_[e.slot];
    t.condition = p.condition, t.conditionState = p.conditionState;
    t.conditionKept = p.conditionKept;
    if (p.conditionKept) std::memcpy(t.keptCondition, p.keptCondition, sizeof t.keptCondition);
}

bool RoutineScheduler::Due(std::size_t slot, double gameTime, double realTime, std::uint64_t frame) const {
    const Wait& w = waits_[slot];
    switch (w.wait) {
        case Routine::Wait::None:
            return true;
        case Routine::Wait::Seconds:
            return gameTime >= w.resumeAt;
        case Routine::Wait::RealSeconds:
            return realTime >= w.resumeAt;
        case Routine::Wait::Frames:
            return frame >= w.resumeFrame;
        case Routine::Wait::Until: {
            if (frame < w.resumeFrame) return false;
            const Test& t = tests_[slot];
            return t.condition(t.conditionKept ? t.keptCondition : t.conditionState);
        }
    }
    return false;
}

void RoutineScheduler::Finish(Entry& e) {
    if (e.root) e.root.destroy();  // destroys any awaited child with it
    e.root = {};
    e.leaf = {};
    e.stopped = true;
    waits_[e.slot].stopped = true;
    ++stoppedCount_;
    --tests_[e.slot].owner->runningRoutines_;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_)
        if (e->id == id && !e->stopped) {
            e->stopped = true;
            waits_[e->slot].stopped = true;
            if (!e->resuming) Finish(*e);
        }
}

void RoutineScheduler::StopAll(const Component& owner) {
    // Most components that go away or are deactivated run no routine: no need to look.
    if (owner.runningRoutines_ == 0) return;
    for (std::size_t i = 0; i < waits_.size(); ++i)
        if (tests_[i].owner == &owner && !waits_[i].stopped) {
            Entry& e = *entries_[i];
            e.stopped = true;
            waits_[i].stopped = true;
            if (!e.resuming) Finish(e);
        }
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_)
        if (e->root) e->root.destroy();
    // The owners' counts are left: they may be gone already, and so are the routines of those left.
    entries_.clear();
    waits_.clear();
    tests_.clear();
    stoppedCount_ = 0;
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [id](auto& e) { return e->id == id && !e->stopped; });
}

std::size_t RoutineScheduler::RunningCount() const {
    return std::size_t(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->stopped; }));
}

void RoutineScheduler::Run(double gameTime, double realTime, std::uint64_t frame) {
    // Routines started during this pass wait for the next frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (!waits_[i].stopped && Due(i, gameTime, realTime, frame)) Resume(*entries_[i]);
    // Ended routines are skipped by the pass; the list is closed up once an eighth of it has ended.
    if (stoppedCount_ > 0 && stoppedCount_ * 8 >= entries_.size()) Compact();
}

void RoutineScheduler::Compact() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (waits_[i].stopped) continue;
        entries_[kept] = std::move(entries_[i]);
        waits_[kept] = waits_[i];
        tests_[kept] = tests_[i];
        entries_[kept]->slot = kept;
        ++kept;
    }
    entries_.resize(kept);
    waits_.resize(kept);
    tests_.resize(kept);
    stoppedCount_ = 0;
}

}  // namespace engine
