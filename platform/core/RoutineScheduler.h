#pragma once
// Runs routines: each frame, every routine whose wait is over is resumed once, in start order.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Routine.h"

namespace engine {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait.
    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineId id) const;
    // Ends every routine at once (the scene goes away).
    void Clear();
    void Run(double gameTime, double realTime, std::uint64_t frame);
    std::size_t RunningCount() const;

private:
    // A running routine: its handles, kept at one address (its promise points at `leaf`).
    struct Entry {
        RoutineId id;
        Routine::Handle root;
        Routine::Handle leaf;
        std::size_t slot;   // its place in entries_ and waits_
        int parkedIn = -1;  // the shared test it is parked behind (shared_), or none
        bool stopped = false;
        bool resuming = false;
    };
    // What the innermost routine waits for, copied from its promise when it suspends, and whether it
    // stopped: the pass over hundreds of waiting routines reads this packed list (16 bytes a routine)
    // and, for a routine waiting on a condition, its test.
    struct Wait {
        union {
            double resumeAt = 0;  // game or real time
            std::uint64_t resumeFrame;
        };
        Routine::Wait wait = Routine::Wait::None;
        bool stopped = false;
    };
    struct Test {
        Component* owner = nullptr;
        bool (*condition)(const void*) = nullptr;
        const void* conditionState = nullptr;
        bool conditionKept = false;
        bool conditionShared = false;
        alignas(void*) unsigned char keptCondition[Routine::kKeptConditionSize] = {};
    };
    // The routines parked behind one failed shared condition (AsSoonAsShared), by slot: out of the
    // pass until a routine has been resumed since the condition was last tested.
    struct SharedTest {
        bool (*condition)(const void*) = nullptr;
        alignas(void*) unsigned char keptCondition[Routine::kKeptConditionSize] = {};
        std::vector<std::size_t> parked;  // ascending
    };
    enum class Verdict : std::uint8_t { NotYet, Failed, Due };
    Verdict Check(std::size_t slot, double gameTime, double realTime, std::uint64_t frame) const;
    void Resume(Entry& e);
    void Finish(Entry& e);
    void Compact();
    void Park(Entry& e);
    void Unpark(Entry& e);
    // The first parked slot from `from` on whose shared condition holds now, or npos.
    std::size_t FirstSharedDue(std::size_t from) const;
    // The first slot in [from, end) the pass visits (not parked, not ended), or end.
    std::size_t NextAwake(std::size_t from, std::size_t end) const;
    void SetAwake(std::size_t slot, bool awake);

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<Wait> waits_;           // one per entry, in the same order
    std::vector<Test> tests_;           // the same
    std::vector<std::uint64_t> awake_;  // a bit per slot: visited by the pass
    std::vector<SharedTest> shared_;
    RoutineId nextId_ = 1;
    std::size_t stoppedCount_ = 0;  // ended and not yet closed up
    bool running_ = false;
};

}  // namespace engine
