// Cosmetic agents (eye candy) walk where the others walk without changing a step of theirs: the same
// walkers take the same positions, frame by frame, with a crowd of cosmetic agents crossing them.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshShapes.h"
#include "platform/navigation/NavigationSystem.h"
#include "tests/platform_navigation/NavTestWorld.h"

namespace engine {
namespace {

using namespace engine::test;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kWalkers = 6;
constexpr int kFrames = 600;

// The walkers' positions over ten seconds; `crowd` cosmetic agents walk through them the other way.
std::vector<Vec3> WalkersTrack(int crowd) {
    Engine engine;
    // A small request budget, so that cosmetic requests would delay the walkers' if they shared it.
    NavigationSystem& navigation = engine.AddSystem<NavigationSystem>(NavMeshBuildSettings{}, 2);
    std::vector<NavMeshAgent*> walkers, others;
    engine.RegisterScene("Field", [&](Scene& scene) {
        auto& ground = scene.CreateObject("Ground").AddComponent<NavMeshGround>();
        ground.size = {40, 0.2f, 40};
        ground.transform().SetPosition({0, -0.1f, 0});
        // Cosmetic agents first, so that they would hold the walkers' slots if they shared them.
        for (int i = 0; i < crowd; ++i) {
            GameObject& object = scene.CreateObject("Figure");
            object.transform().SetPosition({float(i % 5) - 2, 0, 8 + float(i / 5)});
            auto& agent = object.AddComponent<NavMeshAgent>();
            agent.SetCosmetic(true);
            agent.SetRadius(0.5f);
            others.push_back(&agent);
        }
        for (int i = 0; i < kWalkers; ++i) {
            GameObject& object = scene.CreateObject("Cow");
            object.transform().SetPosition({float(i) - 3, 0, -8});
            walkers.push_back(&object.AddComponent<NavMeshAgent>());
        }
    });
    engine.LoadScene("Field");
    for (int i = 0; i < kWalkers; ++i)
        walkers[std::size_t(i)]->SetDestination({float(kWalkers - i) - 3, 0, 8});
    for (std::size_t i = 0; i < others.size(); ++i) others[i]->SetDestination({float(i % 7) - 3, 0, -9});
    std::vector<Vec3> track;
    for (int frame = 0; frame < kFrames; ++frame) {
        engine.Step(kDt);
        for (NavMeshAgent* walker : walkers) track.push_back(walker->transform().Position());
    }
    EXPECT_EQ(navigation.Agents().Count(), kWalkers);
    EXPECT_EQ(navigation.CosmeticAgents().Count(), crowd);
    return track;
}

TEST(CosmeticAgentTest, WalkersTakeTheSameStepsWithCosmeticAgentsAmongThem) {
    const std::vector<Vec3> alone = WalkersTrack(0);
    const std::vector<Vec3> withCrowd = WalkersTrack(20);
    ASSERT_EQ(alone.size(), withCrowd.size());
    for (std::size_t i = 0; i < alone.size(); ++i)
        ASSERT_TRUE(alone[i] == withCrowd[i]) << "frame " << i / kWalkers << ", walker " << i % kWalkers;
    // They did walk, and through where the crowd was.
    EXPECT_GT(alone.back().z, 6.0f);
}

TEST(CosmeticAgentTest, TheChoiceIsMadeBeforeTheAgentWakes) {
    Engine engine;
    NavigationSystem& navigation = engine.AddSystem<NavigationSystem>();
    NavMeshAgent* agent = nullptr;
    engine.RegisterScene("Field", [&](Scene& scene) {
        auto& ground = scene.CreateObject("Ground").AddComponent<NavMeshGround>();
        ground.size = {40, 0.2f, 40};
        agent = &scene.CreateObject("Cow").AddComponent<NavMeshAgent>();
    });
    engine.LoadScene("Field");
    agent->SetCosmetic(true);
    EXPECT_FALSE(agent->IsCosmetic());
    EXPECT_EQ(navigation.Agents().Count(), 1);
    EXPECT_EQ(navigation.CosmeticAgents().Count(), 0);
}

}  // namespace
}  // namespace engine
