#pragma once
// Runs routines: each frame, every routine whose wait is over is resumed once, in start order.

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
    // What the innermost routine waits for, copied from its promise when it suspends: the pass over
    // hundreds of waiting routines then reads the entries alone.
    struct Waiting {
        Routine::Wait wait = Routine::Wait::None;
        double resumeAt = 0;
        std::uint64_t resumeFrame = 0;
        bool (*condition)(const void*) = nullptr;
        const void* conditionState = nullptr;
    };
    struct Entry {
        RoutineId id;
        Component* owner;
        Routine::Handle root;
        Routine::Handle leaf;
        Waiting waiting;
        bool stopped = false;
        bool resuming = false;
    };
    static bool Due(const Waiting& w, double gameTime, double realTime, std::uint64_t frame);
    void Resume(Entry& e);
    void Finish(Entry& e);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    RoutineId nextId_ = 1;
    bool hasStopped_ = false;
    bool running_ = false;
};

}  // namespace engine
