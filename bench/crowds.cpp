// Our agents' avoidance beside Detour's crowd with obstacle avoidance and separation, on the same mesh
// (the 200 x 200 m field of the navigation benchmark with its 20 barns) and the same scenes:
//   - BM_Walkers: N agents walking to random points, each sent on anew when it arrives, on the standard
//     field or on one grown with N (the same density as 300 on the standard one): the step's cost,
//     and (counters) how often two walkers come closer than 0.9 x the sum of their radii, and how many
//     trips end in the first twenty seconds;
//   - BM_ThroughStandingGroup: one walker aimed through a standing group of 15: the closest it comes;
//   - BM_ToOnePoint: 30 agents sent to one point: how many arrive, and the closest two end up.
// The last argument picks the crowd: 0 ours, 1 Detour's. An agent counts as walking while it moves faster
// than 0.1 m/s, for both.

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/NavField.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavAgentSystem.h"
#include "platform/navigation/NavMesh.h"

namespace {

using engine::Vec3;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kRadius = 0.5f;
constexpr float kSpeed = 3.5f;
constexpr float kClose = 0.9f * 2 * kRadius;

using bench_field::Barns;
using bench_field::kGround;
using bench_field::RandomPoint;

// The same few operations over either crowd.
class Crowd {
public:
    virtual ~Crowd() = default;
    virtual int Add(Vec3 position) = 0;
    virtual void Send(int agent, Vec3 target) = 0;
    virtual void Step() = 0;
    virtual Vec3 Position(int agent) const = 0;
    virtual bool Walking(int agent) const = 0;
    // Within half a metre of its target and standing.
    virtual bool Arrived(int agent) const = 0;
    // Walkers let through after being held up too long, and new paths asked for by walkers that made no
    // headway (ours only: Detour's crowd has neither).
    virtual double LetThrough() const { return 0; }
    virtual double Replans() const { return 0; }
};

class OurCrowd : public Crowd {
public:
    explicit OurCrowd(const engine::NavMesh& mesh) : agents_(mesh) {}
    int Add(Vec3 position) override {
        ids_.push_back(agents_.Add(position, {.speed = kSpeed, .stoppingDistance = 0.5f, .radius = kRadius}));
        targets_.push_back(position);
        return int(ids_.size()) - 1;
    }
    void Send(int agent, Vec3 target) override {
        agents_.SetDestination(ids_[std::size_t(agent)], target);
        targets_[std::size_t(agent)] = target;
    }
    void Step() override { agents_.Step(kDt); }
    Vec3 Position(int agent) const override { return agents_.Position(ids_[std::size_t(agent)]); }
    bool Walking(int agent) const override {
        const Vec3 v = agents_.Velocity(ids_[std::size_t(agent)]);
        return v.x * v.x + v.z * v.z > 0.01f;  // as for Detour's agents below
    }
    bool Arrived(int agent) const override {
        const auto id = ids_[std::size_t(agent)];
        return !agents_.PathPending(id) && !Walking(agent) && agents_.RemainingDistance(id) < 0.5f;
    }
    double LetThrough() const override { return double(agents_.HeldUpReleases()); }
    double Replans() const override { return double(agents_.BlockedReplans()); }

private:
    engine::NavAgentSystem agents_;
    std::vector<engine::NavAgentId> ids_;
    std::vector<Vec3> targets_;
};

class DetourCrowd : public Crowd {
public:
    DetourCrowd(const engine::NavMesh& mesh, int capacity) : crowd_(dtAllocCrowd(), dtFreeCrowd) {
        crowd_->init(capacity, kRadius, const_cast<dtNavMesh*>(mesh.DetourMesh()));
        dtObstacleAvoidanceParams quality = *crowd_->getObstacleAvoidanceParams(3);
        crowd_->setObstacleAvoidanceParams(0, &quality);
    }
    int Add(Vec3 position) override {
        dtCrowdAgentParams params{};
        params.radius = kRadius;
        params.height = 2;
        params.maxAcceleration = 8;
        params.maxSpeed = kSpeed;
        params.collisionQueryRange = kRadius * 12;
        params.pathOptimizationRange = kRadius * 30;
        params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                             DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        params.obstacleAvoidanceType = 0;
        params.separationWeight = 2;
        const float p[3] = {position.x, position.y, position.z};
        const int index = crowd_->addAgent(p, &params);
        targets_.resize(std::max<std::size_t>(targets_.size(), std::size_t(index) + 1));
        targets_[std::size_t(index)] = position;
        return index;
    }
    void Send(int agent, Vec3 target) override {
        const float p[3] = {target.x, target.y, target.z}, extents[3] = {2, 4, 2};
        dtPolyRef ref = 0;
        float nearest[3];
        crowd_->getNavMeshQuery()->findNearestPoly(p, extents, crowd_->getFilter(0), &ref, nearest);
        if (ref) crowd_->requestMoveTarget(agent, ref, nearest);
        targets_[std::size_t(agent)] = {nearest[0], nearest[1], nearest[2]};
    }
    void Step() override { crowd_->update(kDt, nullptr); }
    Vec3 Position(int agent) const override {
        const float* p = crowd_->getAgent(agent)->npos;
        return {p[0], p[1], p[2]};
    }
    bool Walking(int agent) const override {
        const float* v = crowd_->getAgent(agent)->vel;
        return v[0] * v[0] + v[2] * v[2] > 0.01f;
    }
    bool Arrived(int agent) const override {
        return Distance(Position(agent), targets_[std::size_t(agent)]) < 0.5f && !Walking(agent);
    }

private:
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd_;
    std::vector<Vec3> targets_;
};

std::unique_ptr<Crowd> MakeCrowd(const engine::NavMesh& mesh, bool detour, int capacity) {
    if (detour) return std::make_unique<DetourCrowd>(mesh, capacity);
    return std::make_unique<OurCrowd>(mesh);
}

float FlatDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Pairs of walking agents closer than kClose, by brute force (only for the counters, outside timing).
int ClosePairs(const Crowd& crowd, int count) {
    int close = 0;
    for (int a = 0; a < count; ++a) {
        if (!crowd.Walking(a)) continue;
        for (int b = a + 1; b < count; ++b)
            if (crowd.Walking(b) && FlatDistance(crowd.Position(a), crowd.Position(b)) < kClose) ++close;
    }
    return close;
}

void BM_Walkers(benchmark::State& state) {
    const int count = int(state.range(0));
    const bool detour = state.range(1) != 0;
    // 0: all on the standard field, denser with more agents; 1: a field grown with the herd, so that
    // agents and barns stand as dense as 300 on the standard field.
    const float scale = state.range(2) != 0 ? std::sqrt(float(count) / 300) : 1.0f;
    engine::NavMesh mesh;
    mesh.Build(bench_field::Ground(scale), Barns(scale));
    auto crowd = MakeCrowd(mesh, detour, count);
    engine::Random random(3);
    for (int i = 0; i < count; ++i)
        crowd->Send(crowd->Add(RandomPoint(random, scale)), RandomPoint(random, scale));
    long trips = 0;  // ended: the same field and trips for both, so fewer means slowed or stuck
    auto retarget = [&] {
        for (int i = 0; i < count; ++i) {
            if (!crowd->Arrived(i)) continue;
            crowd->Send(i, RandomPoint(random, scale));
            ++trips;
        }
    };
    // Quality first, over twenty seconds of walking: close pairs per frame, trips, let-throughs and replans.
    long close = 0;
    constexpr int kQualityFrames = 1200;
    for (int frame = 0; frame < kQualityFrames; ++frame) {
        retarget();
        crowd->Step();
        if (count <= 1000) close += ClosePairs(*crowd, count);
    }
    const double agentMinutes = double(count) * kQualityFrames * kDt / 60;
    state.counters["trips_per_agent_minute"] = double(trips) / agentMinutes;
    state.counters["let_through_per_agent_minute"] = crowd->LetThrough() / agentMinutes;
    state.counters["replans_per_agent_minute"] = crowd->Replans() / agentMinutes;
    for (auto _ : state) {
        state.PauseTiming();
        retarget();
        state.ResumeTiming();
        crowd->Step();
    }
    state.counters["close_pairs_per_frame"] = count <= 1000 ? double(close) / kQualityFrames : -1;
    state.counters["ns_per_agent"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Walkers)
    ->Args({300, 0, 0})
    ->Args({300, 1, 0})
    ->Args({1000, 0, 0})
    ->Args({1000, 1, 0})
    ->Args({3000, 0, 0})
    ->Args({1000, 0, 1})
    ->Args({1000, 1, 1})
    ->Args({3000, 0, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_ThroughStandingGroup(benchmark::State& state) {
    const bool detour = state.range(0) != 0;
    engine::NavMesh mesh;
    mesh.Build(kGround, {});
    float closest = 100;
    bool arrived = false;
    for (auto _ : state) {
        auto crowd = MakeCrowd(mesh, detour, 16);
        std::vector<int> group;
        for (int i = 0; i < 15; ++i)
            group.push_back(crowd->Add({float(i % 5) * 1.2f - 2.4f, 0, float(i / 5) * 1.2f - 1.2f}));
        const int walker = crowd->Add({-15, 0, 0});
        crowd->Send(walker, {15, 0, 0});
        for (int frame = 0; frame < 900; ++frame) {
            crowd->Step();
            for (int other : group)
                closest = std::min(closest, FlatDistance(crowd->Position(other), crowd->Position(walker)));
        }
        arrived = crowd->Arrived(walker);
    }
    state.counters["closest_to_group"] = closest;
    state.counters["walker_arrived"] = arrived;
}
BENCHMARK(BM_ThroughStandingGroup)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ToOnePoint(benchmark::State& state) {
    const bool detour = state.range(0) != 0;
    engine::NavMesh mesh;
    mesh.Build(kGround, {});
    int arrived = 0;
    float closest = 100;
    for (auto _ : state) {
        auto crowd = MakeCrowd(mesh, detour, 30);
        for (int i = 0; i < 30; ++i) {
            const float angle = float(i) * 0.2094f;
            crowd->Send(crowd->Add({20 * std::cos(angle), 0, 20 * std::sin(angle)}), {0, 0, 0});
        }
        for (int frame = 0; frame < 1800; ++frame) crowd->Step();
        arrived = 0;
        closest = 100;
        for (int a = 0; a < 30; ++a) {
            arrived += FlatDistance(crowd->Position(a), {}) < 5 && !crowd->Walking(a);
            for (int b = a + 1; b < 30; ++b)
                closest = std::min(closest, FlatDistance(crowd->Position(a), crowd->Position(b)));
        }
    }
    state.counters["settled_near_the_point"] = arrived;
    state.counters["closest_pair"] = closest;
}
BENCHMARK(BM_ToOnePoint)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
