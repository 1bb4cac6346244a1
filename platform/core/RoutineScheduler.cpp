/*
 * Keeps each started coroutine in a slot, in start order, and on each pass resumes those whose
 * wait is over. Start takes the coroutine over and runs it to its first wait; Resume then copies
 * that wait out of the promise into arrays parallel to the entries, where Check finds it on later
 * passes. Routines that fail the same shared condition are parked behind a single test and merged
 * back by slot. An ended routine leaves its slot in place, so slots hold still during a pass until
 * Compact renumbers them at its end.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/core/Engine.h"

namespace engine {

namespace detail {
// Waits are armed from these clocks and checked against the values given to Run, so both must come
// from the same time source.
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

namespace {
constexpr std::size_t kNone = std::size_t(-1);
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) return 0;
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->root = routine.Release();
    entry->leaf = entry->root;
    // A routine awaited later writes itself through this pointer, so the entry knows which one to
    // resume. Entries live on the heap because this address must survive growth of the list.
    entry->root.promise().leaf = &entry->leaf;
    entry->slot = entries_.size();
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    waits_.push_back({});
    tests_.push_back({&owner});
    if (awake_.size() * 64 < entries_.size()) awake_.push_back(0);
    SetAwake(e.slot, true);
    ++owner.runningRoutines_;
    Resume(e);
    return e.id;
}

void RoutineScheduler::SetAwake(std::size_t slot, bool awake) {
    const std::uint64_t bit = std::uint64_t(1) << (slot % 64);
    if (awake)
        awake_[slot / 64] |= bit;
    else
        awake_[slot / 64] &= ~bit;
}

// Runs the innermost routine until the chain suspends or ends, then records the new wait. While
// resuming is set, Stop and StopAll merely flag the routine, because a coroutine may be destroyed
// only while suspended; the Finish here completes such a stop.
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
    t.conditionShared = p.conditionShared;
    if (p.conditionKept) std::memcpy(t.keptCondition, p.keptCondition, sizeof t.keptCondition);
}

// Inline: the pass calls these for every routine it visits.
inline RoutineScheduler::Verdict RoutineScheduler::Check(std::size_t slot, double gameTime, double realTime,
                                                         std::uint64_t frame) const {
    const Wait& w = waits_[slot];
    auto over = [](bool due) { return due ? Verdict::Due : Verdict::NotYet; };
    switch (w.wait) {
        case Routine::Wait::None:
            return Verdict::Due;
        case Routine::Wait::Seconds:
            return over(gameTime >= w.resumeAt);
        case Routine::Wait::RealSeconds:
            return over(realTime >= w.resumeAt);
        case Routine::Wait::Frames:
            return over(frame >= w.resumeFrame);
        case Routine::Wait::Until: {
            // A condition armed in frame 10 has resumeFrame 11 and is not tested earlier. Failed
            // is kept apart from NotYet because a routine may be parked only after its condition
            // was really tested.
            if (frame < w.resumeFrame) return Verdict::NotYet;
            const Test& t = tests_[slot];
            const bool holds = t.condition(t.conditionKept ? t.keptCondition : t.conditionState);
            return holds ? Verdict::Due : Verdict::Failed;
        }
    }
    return Verdict::NotYet;
}

// Takes a routine out of the pass after its shared condition failed. Conditions match when the
// function and all 16 kept bytes are equal; Arm zeroes the bytes a smaller capture leaves unused.
void RoutineScheduler::Park(Entry& e) {
    const Test& t = tests_[e.slot];
    auto same = [&t](const SharedTest& s) {
        return s.condition == t.condition &&
               std::memcmp(s.keptCondition, t.keptCondition, sizeof t.keptCondition) == 0;
    };
    auto found = std::find_if(shared_.begin(), shared_.end(), same);
    if (found == shared_.end()) {
        found = shared_.emplace(shared_.end());
        found->condition = t.condition;
        std::memcpy(found->keptCondition, t.keptCondition, sizeof t.keptCondition);
    }
    auto& parked = found->parked;
    // The binary searches in Unpark and FirstSharedDue need this list ascending.
    parked.insert(std::upper_bound(parked.begin(), parked.end(), e.slot), e.slot);
    e.parkedIn = int(found - shared_.begin());
    SetAwake(e.slot, false);
}

// The routine must be parked. A group left empty stays until Compact, since erasing it here would
// shift the indices other entries hold in parkedIn.
void RoutineScheduler::Unpark(Entry& e) {
    auto& parked = shared_[std::size_t(e.parkedIn)].parked;
    parked.erase(std::lower_bound(parked.begin(), parked.end(), e.slot));
    e.parkedIn = -1;
    SetAwake(e.slot, true);
}

std::size_t RoutineScheduler::FirstSharedDue(std::size_t from) const {
    std::size_t first = kNone;
    for (const SharedTest& s : shared_) {
        // A group whose last slot lies before from has nobody left for this pass, so its condition
        // is not run. With 3, 9 and 12 parked and from at 5, a condition that holds offers 9.
        if (s.parked.empty() || s.parked.back() < from || !s.condition(s.keptCondition)) continue;
        first = std::min(first, *std::lower_bound(s.parked.begin(), s.parked.end(), from));
    }
    return first;
}

inline std::size_t RoutineScheduler::NextAwake(std::size_t from, std::size_t end) const {
    if (from >= end) return end;
    std::size_t word = from / 64;
    std::uint64_t bits = awake_[word] & (~std::uint64_t(0) << (from % 64));
    while (bits == 0) {
        if (++word * 64 >= end) return end;
        bits = awake_[word];
    }
    // The word can also hold bits at or past end, such as routines started during this pass; the
    // min keeps them out.
    return std::min(end, word * 64 + std::size_t(std::countr_zero(bits)));
}

void RoutineScheduler::Finish(Entry& e) {
    if (e.root) e.root.destroy();  // destroys any awaited child with it
    e.root = {};
    e.leaf = {};
    e.stopped = true;
    if (e.parkedIn >= 0) Unpark(e);
    // Has to come after Unpark, which marks the slot awake again.
    SetAwake(e.slot, false);
    waits_[e.slot].stopped = true;
    ++stoppedCount_;
    --tests_[e.slot].owner->runningRoutines_;
}

// An unknown or ended id matches nothing. A routine that stops itself runs on to its next
// suspension before its frame is destroyed.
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
    awake_.clear();
    shared_.clear();
    stoppedCount_ = 0;
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [id](auto& e) { return e->id == id && !e->stopped; });
}

std::size_t RoutineScheduler::RunningCount() const {
    return std::size_t(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->stopped; }));
}

// Merges two ascending sequences, the awake slots and the parked slots whose condition holds,
// lower slot first, to keep start order. If 2 and 8 are awake and due and 5 is parked and due,
// they resume as 2, 5, 8. Since next moves past each handled slot, none is resumed twice in a
// pass.
void RoutineScheduler::Run(double gameTime, double realTime, std::uint64_t frame) {
    // Routines started during this pass wait for the next frame.
    const std::size_t count = entries_.size();
    // The game may have changed since the last pass; during this one only the routines resumed change
    // it, so a shared condition is tested again after each of them.
    std::size_t sharedDue = FirstSharedDue(0);
    for (std::size_t next = 0;;) {
        const std::size_t slot = NextAwake(next, count);
        if (sharedDue < slot) {
            Entry& e = *entries_[sharedDue];
            next = sharedDue + 1;
            Unpark(e);
            Resume(e);
            sharedDue = FirstSharedDue(next);
            continue;
        }
        if (slot == count) break;
        next = slot + 1;
        switch (Check(slot, gameTime, realTime, frame)) {
            case Verdict::Due:
                Resume(*entries_[slot]);
                sharedDue = FirstSharedDue(next);
                break;
            case Verdict::Failed:
                // sharedDue needs no new search here: nothing was resumed, and this condition has
                // just failed.
                if (tests_[slot].conditionShared) Park(*entries_[slot]);
                break;
            case Verdict::NotYet:
                break;
        }
    }
    // Ended routines are skipped by the pass; the list is closed up once an eighth of it has ended.
    if (stoppedCount_ > 0 && stoppedCount_ * 8 >= entries_.size()) Compact();
}

// Moves the surviving entries down in their old order, so the parked lists come out ascending by
// plain appending. Only the pointers move, not the Entry objects, so each promise still points at
// the right leaf.
void RoutineScheduler::Compact() {
    std::size_t kept = 0;
    for (auto& s : shared_) s.parked.clear();
    std::fill(awake_.begin(), awake_.end(), 0);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (waits_[i].stopped) continue;
        entries_[kept] = std::move(entries_[i]);
        waits_[kept] = waits_[i];
        tests_[kept] = tests_[i];
        Entry& e = *entries_[kept];
        e.slot = kept;
        if (e.parkedIn >= 0)
            shared_[std::size_t(e.parkedIn)].parked.push_back(kept);
        else
            SetAwake(kept, true);
        ++kept;
    }
    entries_.resize(kept);
    waits_.resize(kept);
    tests_.resize(kept);
    awake_.resize((kept + 63) / 64);
    stoppedCount_ = 0;
    // Conditions nobody waits on any more go too.
    std::size_t keptTests = 0;
    for (auto& s : shared_) {
        if (s.parked.empty()) continue;
        // Groups move down over empty ones and their members must follow: if group 0 is empty and
        // group 1 holds slots 4 and 7, both entries get parkedIn 0.
        for (std::size_t slot : s.parked) entries_[slot]->parkedIn = int(keptTests);
        std::swap(shared_[keptTests++], s);
    }
    shared_.resize(keptTests);
}

}  // namespace engine
