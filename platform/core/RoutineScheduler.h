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
    struct Entry {
        RoutineId id;
        Component* owner;
        Routine::Handle root;
        Routine::Handle leaf;
        bool stopped = false;
        bool resuming = false;
    };
    void Resume(Entry& e);
    void Finish(Entry& e);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    RoutineId nextId_ = 1;
    bool hasStopped_ = false;
    bool running_ = false;
};

}  // namespace engine
