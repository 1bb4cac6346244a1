// Navigation on a 200 x 200 m ground with 20 obstacles: building the mesh, one path request, and one
// step of 300 agents that walk to random targets and pick a new one on arrival, raw and as scene
// components stepped by the engine.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/NavField.h"

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavAgentSystem.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshShapes.h"
#include "platform/navigation/NavigationSystem.h"

namespace {

using engine::NavBox;
using engine::Vec3;

constexpr int kAgents = 300;
constexpr float kDt = 1.0f / 60.0f;

using bench_field::Barns;
using bench_field::kGround;
using bench_field::RandomPoint;

bool Standing(const engine::NavAgentSystem& agents, engine::NavAgentId id) {
    return !agents.PathPending(id) && agents.Velocity(id).SqrLength() == 0;
}

void BM_NavMeshBuild(benchmark::State& state) {
    const std::vector<NavBox> obstacles = Barns();
    engine::NavMesh mesh;
    for (auto _ : state) benchmark::DoNotOptimize(mesh.Build(kGround, obstacles));
    state.counters["polygons"] = double(mesh.PolygonCount());
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

void BM_PathRequest(benchmark::State& state) {
    engine::NavMesh mesh;
    mesh.Build(kGround, Barns());
    engine::Random random(11);
    std::vector<std::pair<Vec3, Vec3>> trips;
    for (int i = 0; i < 1024; ++i) trips.emplace_back(RandomPoint(random), RandomPoint(random));
    std::vector<Vec3> corners(engine::NavMesh::kMaxCorners);
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& [from, to] = trips[next++ % trips.size()];
        benchmark::DoNotOptimize(mesh.FindPath(from, to, corners));
    }
}
BENCHMARK(BM_PathRequest)->Unit(benchmark::kMicrosecond);

// The agents' step alone; arrivals are re-sent between steps, so new paths are served inside it.
void BM_AgentStep(benchmark::State& state) {
    engine::NavMesh mesh;
    mesh.Build(kGround, Barns());
    engine::NavAgentSystem agents(mesh);
    engine::Random random(3);
    std::vector<engine::NavAgentId> ids;
    for (int i = 0; i < kAgents; ++i)
        ids.push_back(agents.Add(RandomPoint(random), {.stoppingDistance = 0.5f}));
    auto retarget = [&] {
        for (engine::NavAgentId id : ids)
            if (Standing(agents, id)) agents.SetDestination(id, RandomPoint(random));
    };
    for (int i = 0; i < 120; ++i) {  // every agent on its way
        retarget();
        agents.Step(kDt);
    }
    for (auto _ : state) {
        state.PauseTiming();
        retarget();
        state.ResumeTiming();
        agents.Step(kDt);
    }
    state.counters["ns_per_agent"] = benchmark::Counter(
        double(kAgents), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AgentStep)->Unit(benchmark::kMicrosecond);

// Sends its agent to a new random point whenever it stands, as the farm's walkers do.
class Wanderer : public engine::Behaviour<Wanderer> {
public:
    engine::NavMeshAgent* agent = nullptr;
    void Start() override { agent = GetComponent<engine::NavMeshAgent>(); }
    void Update() override {
        if (!agent->PathPending() && agent->Velocity().SqrLength() == 0)
            agent->SetDestination(RandomPoint(engine::Engine::Current().Rand()));
    }
};

// The whole frame of 300 walking scene objects: their updates, the navigation step and the
// objects following their agents.
void BM_EngineFrameWithAgents(benchmark::State& state) {
    engine::Engine engine(5);
    engine.AddSystem<engine::NavigationSystem>();
    engine.RegisterScene("Field", [](engine::Scene& scene) {
        auto& ground = scene.CreateObject("Ground").AddComponent<engine::NavMeshGround>();
        ground.center = kGround[0].center;
        ground.size = kGround[0].size;
        for (const NavBox& box : Barns()) {
            engine::GameObject& barn = scene.CreateObject("Barn");
            barn.transform().SetPosition(box.center);
            barn.transform().SetEulerAngles({0, box.yawDegrees, 0});
            barn.AddComponent<engine::NavMeshObstacle>().size = box.size;
        }
        engine::Random random(3);
        for (int i = 0; i < kAgents; ++i) {
            engine::GameObject& cow = scene.CreateObject("Cow");
            cow.transform().SetPosition(RandomPoint(random));
            cow.AddComponent<engine::NavMeshAgent>().SetStoppingDistance(0.5f);
            cow.AddComponent<Wanderer>();
        }
    });
    engine.LoadScene("Field");
    for (int i = 0; i < 120; ++i) engine.Step(kDt);
    for (auto _ : state) engine.Step(kDt);
    state.counters["ns_per_agent"] = benchmark::Counter(
        double(kAgents), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineFrameWithAgents)->Unit(benchmark::kMicrosecond);

}  // namespace
