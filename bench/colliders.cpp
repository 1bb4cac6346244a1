// Colliders and the UI ray cast at farm scale: 300 cows with a solid box each and 40 trucks with a
// front and a back trigger driving along four roads; one collision step (trigger contacts), one world
// ray cast (a tap), and one UI ray cast over a HUD and 300 world-space fill bars (taking rays or not).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/collision/CollisionSystem.h"
#include "platform/collision/Rigidbody.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr int kCows = 300;
constexpr int kTrucks = 40;
constexpr float kDt = 1.0f / 60.0f;

// The scene shared by the first four benchmarks, built whole in the constructor. The engine must
// be declared before the scene reference, which is initialised from it, and a Farm has to outlive
// every pointer taken from its scene.
struct Farm {
    engine::Engine engine;
    engine::Scene& scene = engine.CurrentScene();
    // Pointers into the scene, which owns the trucks. DriveTrucks goes through them without a
    // check, so a truck must not be destroyed while the farm is in use.
    std::vector<GameObject*> trucks;

    Farm() {
        engine::InstallRuntimeSystems(engine);
        // The fixed seed gives every run the same cow positions. The coordinates are drawn inside
        // braces, which C++ evaluates left to right, so x always comes before z.
        engine::Random random(3);
        GameObject& cam = scene.CreateObject("Main Camera");
        cam.SetTag(engine::Camera::kMainCameraTag);
        cam.transform().SetPosition({0, 65, 0});
        cam.transform().SetEulerAngles({90, 0, 0});
        cam.AddComponent<engine::Camera>().orthographicSize = 60;
        for (int i = 0; i < kCows; ++i) AddCow(random);
        for (int i = 0; i < kTrucks; ++i) AddTruck(i);
        AddHud();
    }

    void AddCow(engine::Random& random) {
        GameObject& cow = scene.CreateObject("Cow");
        cow.SetTag("Player");
        cow.transform().SetPosition({random.Range(-90.0f, 90.0f), 0, random.Range(-90.0f, 90.0f)});
        cow.AddComponent<engine::BoxCollider>(Vec3{1, 1.5f, 2});
        GameObject& canvas = engine::CreateUIObject(scene, "Canvas", &cow);
        canvas.transform().SetLocalPosition({0, 2, 0});
        canvas.transform().SetLocalEulerAngles({90, 0, 0});
        // At this scale the 200 x 40 canvas is a bar 2 m long and 0.4 m wide. It is pitched 90
        // degrees like the camera, so it lies flat under the view from above.
        canvas.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
        canvas.AddComponent<engine::Canvas>().renderMode = engine::RenderMode::WorldSpace;
        canvas.GetComponent<engine::RectTransform>()->sizeDelta = {200, 40};
        GameObject& fill = engine::CreateUIObject(scene, "FillImage", &canvas);
        fill.GetComponent<engine::RectTransform>()->StretchToParent();
        fill.AddComponent<engine::Image>();
    }

    void AddTruck(int index) {
        GameObject& truck = scene.CreateObject("Truck");
        // The remainder picks one of four roads at x = -80, -30, 20 and 70, and the integer
        // division picks the place along it, 9 m apart from z = -45 to 36. Truck 39 gets 39 % 4 =
        // 3 and 39 / 4 = 9, so it stands at (70, 36).
        truck.transform().SetPosition({-80.0f + float(index % 4) * 50, 0, float(index / 4) * 9.0f - 45});
        truck.AddComponent<engine::Rigidbody>();
        for (float z : {2.0f, -2.0f}) {
            GameObject& trigger = truck.CreateChild(z > 0 ? "Front" : "Back");
            trigger.SetTag(z > 0 ? "truckFrontCollider" : "truckBackCollider");
            trigger.transform().SetLocalPosition({0, 0, z});
            trigger.AddComponent<engine::BoxCollider>(Vec3{2, 2, 1}, Vec3{}, true);
        }
        trucks.push_back(&truck);
    }

    void AddHud() {
        GameObject& hud = engine::CreateUIObject(scene, "HUD", nullptr);
        hud.AddComponent<engine::Canvas>();
        for (int i = 0; i < 30; ++i) {
            GameObject& button = engine::CreateUIObject(scene, "Button", &hud);
            auto* rect = button.GetComponent<engine::RectTransform>();
            // Both anchors sit on the same corner, so the positions below are plain offsets from
            // it: five columns from 140 to 940 and six rows from 100 to 850.
            rect->anchorMin = rect->anchorMax = {0, 0};
            rect->anchoredPosition = {float(i % 5) * 200 + 140, float(i / 5) * 150 + 100};
            button.AddComponent<engine::Image>();
        }
    }

    // Moves each truck 0.1 m along z per call, whatever the frame time, and sends it back to -50
    // once it has passed 50. Called before each step, so that the collision system has new truck
    // positions to work on.
    void DriveTrucks() {
        for (GameObject* t : trucks) {
            Vec3 p = t->transform().Position();
            p.z = p.z > 50 ? -50 : p.z + 0.1f;
            t->transform().SetPosition(p);
        }
    }
};

void BM_CollisionStep(benchmark::State& state) {
    Farm farm;
    auto& collisions = engine::CollisionSystem::Get();
    const engine::FrameTime time{};
    for (auto _ : state) {
        farm.DriveTrucks();
        collisions.Update(time);
    }
    // The farm adds 380 colliders: 300 cow boxes and two triggers on each of the 40 trucks.
    state.counters["colliders"] = double(collisions.ColliderCount());
}
BENCHMARK(BM_CollisionStep);

void BM_WorldTapRaycast(benchmark::State& state) {
    Farm farm;
    const engine::Camera* cam = engine::Camera::Main();
    auto& collisions = engine::CollisionSystem::Get();
    float x = 0;
    for (auto _ : state) {
        // Sweeps the tap across the screen so that successive rays differ: 37, 74 and so on up to
        // 1110, then 0 and round again, 31 positions in all.
        x = x > 1080 ? 0 : x + 37;
        benchmark::DoNotOptimize(collisions.Raycast(cam->ScreenPointToRay({x, 900}), 1000));
    }
}
BENCHMARK(BM_WorldTapRaycast);

// With the bars taking rays (1), or not, as the game's bars over cows and trucks (0).
void BM_PointerOverUI(benchmark::State& state) {
    Farm farm;
    if (state.range(0) == 0)
        for (engine::Canvas* canvas : farm.scene.FindObjectsOfType<engine::Canvas>())
            if (canvas->IsWorldSpace()) canvas->receivesRaycasts = false;
    auto& events = engine::EventSystem::Get();
    float x = 0;
    for (auto _ : state) {
        x = x > 1080 ? 0 : x + 37;
        benchmark::DoNotOptimize(events.IsPointerOverUI({x, 900}));
    }
}
BENCHMARK(BM_PointerOverUI)->Arg(1)->Arg(0);

// The whole engine step with the trucks moving, where BM_CollisionStep times the collision
// system's update alone.
void BM_FarmFrame(benchmark::State& state) {
    Farm farm;
    for (auto _ : state) {
        farm.DriveTrucks();
        farm.engine.Step(kDt);
    }
}
BENCHMARK(BM_FarmFrame);

// A pen packed with solid cows (a square metre and a half each) and the pen's one trigger, as cows
// standing at feeding are: what the contact search costs per cow as the herd grows.
void BM_PackedPen(benchmark::State& state) {
    engine::Engine engine;
    engine::InstallRuntimeSystems(engine);
    engine::Scene& scene = engine.CurrentScene();
    engine::Random random(5);
    const int cows = int(state.range(0));
    // The pen's area grows with the herd, so the crowding stays the same: 50 cows get a side of
    // about 8.7 m, 1000 about 38.7 m. A cow's box covers 2 square metres but has only 1.5 to
    // itself, so boxes overlap at every size.
    const float side = std::sqrt(float(cows) * 1.5f);
    std::vector<GameObject*> herd;
    for (int i = 0; i < cows; ++i) {
        GameObject& cow = scene.CreateObject("Cow");
        cow.transform().SetPosition({random.Range(0.0f, side), 0, random.Range(0.0f, side)});
        cow.AddComponent<engine::BoxCollider>(Vec3{1, 1.5f, 2});
        herd.push_back(&cow);
    }
    GameObject& pen = scene.CreateObject("Pen");
    // Centred on the square the cows were placed in and just as wide, so every cow starts with its
    // centre inside the trigger.
    pen.transform().SetPosition({side / 2, 0, side / 2});
    pen.AddComponent<engine::BoxCollider>(Vec3{side, 2, side}, Vec3{}, true);
    auto& collisions = engine::CollisionSystem::Get();
    const engine::FrameTime time{};
    int frame = 0;
    for (auto _ : state) {
        // The cows shuffle a little, as idling cows do.
        GameObject* cow = herd[std::size_t(frame++ % cows)];
        // One cow moves per step, in turn, so with 1000 cows each moves once in 1000 steps and the
        // rest of the herd stands still.
        cow->transform().Translate({random.Range(-0.1f, 0.1f), 0, random.Range(-0.1f, 0.1f)});
        collisions.Update(time);
    }
    // The rate is cows times iterations over the elapsed time, and inverting it gives time per
    // cow: 200 cows at 50 microseconds a step come to 250 ns each. A figure that stays level from
    // 50 to 1000 cows means the step's cost grows in proportion to the herd.
    state.counters["ns_per_cow"] = benchmark::Counter(
        double(cows), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PackedPen)->Arg(50)->Arg(200)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
