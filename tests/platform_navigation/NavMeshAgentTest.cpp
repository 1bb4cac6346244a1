/*
 * Checks that an agent component walks and turns its scene object, and that placing, reparenting,
 * disabling or copying the object reaches the navigation system's agent. The fixture adds the
 * system, then loads a scene whose ground and wall supply the mesh, so its tests start with one
 * idle cow. A destination only queues a request; an engine step later plans the path, walks along
 * it and moves the object, so results are read after stepping. The last two tests do without the
 * fixture.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshShapes.h"
#include "platform/navigation/NavigationSystem.h"
#include "tests/platform_navigation/NavTestWorld.h"

namespace engine {
namespace {

using namespace engine::test;

constexpr float kDt = 1.0f / 60.0f;

// The test field built from scene objects: a ground object and a wall object scaled from a unit box.
class NavMeshAgentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The system is added before the scene loads, because an agent without one refuses
        // destinations. The 2 is how many path requests one step serves.
        navigation = &engine.AddSystem<NavigationSystem>(NavMeshBuildSettings{}, 2);
        // This function runs again on a reload and points the cow and the pens at the new objects.
        engine.RegisterScene("Field", [this](Scene& scene) {
            auto& ground = scene.CreateObject("Ground").AddComponent<NavMeshGround>();
            ground.size = {40, 0.2f, 40};
            ground.transform().SetPosition({0, -0.1f, 0});
            GameObject& wall = scene.CreateObject("Wall");
            wall.AddComponent<NavMeshObstacle>();
            wall.transform().SetPosition({-4, 1, 0});
            // Centred on x = -4 and 32 m long, the wall covers x from -20 to 12. The ground ends
            // at 20, so the only way round is the 8 m at the east end.
            wall.transform().SetLocalScale({32, 2, 1});
            parentA = &scene.CreateObject("PenA");
            parentB = &scene.CreateObject("PenB");
            parentB->transform().SetPosition({3, 0, -2});
            cow = &scene.CreateObject("Cow", parentA).AddComponent<NavMeshAgent>();
            cow->transform().SetPosition(kSouthOfWall);
            cow->SetSpeed(4);
            cow->SetStoppingDistance(1);
        });
        engine.LoadScene("Field");
    }

    void StepFor(float seconds) {
        // The division is cut to a whole number, and kDt as a float lies just above 1/60, so 0.5 s
        // runs 29 steps and 1 s runs 59.
        for (int i = 0; i < int(seconds / kDt); ++i) engine.Step(kDt);
    }

    // The engine's scene owns the objects behind the pointers below, so they hold only until that
    // scene is unloaded.
    Engine engine;
    NavigationSystem* navigation = nullptr;
    GameObject* parentA = nullptr;
    GameObject* parentB = nullptr;
    NavMeshAgent* cow = nullptr;
};

TEST_F(NavMeshAgentTest, WalksItsObjectRoundTheWallFacingWhereItGoes) {
    ASSERT_TRUE(navigation->Mesh().IsBuilt());
    EXPECT_EQ(cow->RemainingDistance(), 0.0f);
    ASSERT_TRUE(cow->SetDestination(kNorthOfWall));
    EXPECT_TRUE(cow->PathPending());
    engine.Step(kDt);
    EXPECT_FALSE(cow->PathPending());
    EXPECT_GT(cow->RemainingDistance(), 44.0f);

    StepFor(1);
    // Heading east along the wall toward its gap, and turned that way.
    EXPECT_GT(cow->transform().Position().x, kSouthOfWall.x + 3);
    EXPECT_GT(cow->transform().Forward().x, 0.8f);
    EXPECT_EQ(cow->transform().Position(), navigation->Agents().Position(cow->AgentId()));

    StepFor(15);
    // About 16 s at 4 m/s is enough for some 64 m, well over the detour. The cow halts inside its
    // stopping distance of 1 m, so the remaining distance need not reach zero.
    EXPECT_LT(cow->RemainingDistance(), cow->StoppingDistance());
    EXPECT_NEAR(Distance(cow->transform().Position(), kNorthOfWall), cow->RemainingDistance(), 0.2f);
    EXPECT_EQ(cow->Velocity(), Vec3{});
}

TEST_F(NavMeshAgentTest, TurnsAtItsAngularSpeedFromWhereverTheGameTurnedIt) {
    // 90 degrees a second is 1.5 a step: 29 steps turn it 43.5 degrees, within the 2 allowed
    // around 45. After the game sets 180, the same turn back toward 90 gives 136.5.
    cow->SetAngularSpeed(90);
    cow->transform().SetPosition({0, 0, 10});
    cow->SetDestination({15, 0, 10});  // due east, a quarter turn from its start facing +Z
    StepFor(0.5f);
    EXPECT_NEAR(cow->transform().EulerAngles().y, 45, 2);
    cow->transform().SetEulerAngles(
        {0, 180, 0});  // the game turns it round: now a quarter turn the other way
    StepFor(0.5f);
    EXPECT_NEAR(cow->transform().EulerAngles().y, 135, 2);
}

TEST_F(NavMeshAgentTest, SettingThePositionPlacesTheAgent) {
    cow->transform().SetPosition({5, 0, 10});
    cow->SetDestination({5, 0, 14});
    engine.Step(kDt);
    // One step both plans the 4 m path and walks 4/60 = 0.067 m of it. The tolerance of 0.05 is
    // smaller than that step, so an agent that only planned would fail.
    EXPECT_NEAR(cow->RemainingDistance(), 4 - 4 * kDt, 0.05f);
    EXPECT_NEAR(cow->transform().Position().z, 10 + 4 * kDt, 0.05f);
}

TEST_F(NavMeshAgentTest, ReparentingKeepsTheAgentOnItsWay) {
    cow->SetDestination(kNorthOfWall);
    StepFor(0.5f);
    const float before = cow->RemainingDistance();
    // PenB stands 3 m east of PenA, so a world position that shifted with the new parent would
    // change the remaining distance by metres instead of one step's 0.067.
    cow->gameObject().SetParent(parentB, true);
    engine.Step(kDt);
    EXPECT_FALSE(cow->PathPending());
    EXPECT_NEAR(cow->RemainingDistance(), before - 4 * kDt, 1e-3f);
}

TEST_F(NavMeshAgentTest, DisabledOrInactiveAgentStaysWhereItIs) {
    cow->SetDestination(kNorthOfWall);
    StepFor(0.5f);
    const Vec3 held = cow->transform().Position();
    cow->SetEnabled(false);
    StepFor(0.5f);
    EXPECT_EQ(cow->transform().Position(), held);

    cow->SetEnabled(true);
    // The component itself is enabled again here, so only the inactive parent holds the cow.
    parentA->SetActive(false);
    StepFor(0.5f);
    EXPECT_EQ(cow->transform().Position(), held);

    parentA->SetActive(true);
    StepFor(0.5f);
    // No new destination is given: the old path is resumed, and 29 steps at 4 m/s cover about 1.9
    // m.
    EXPECT_GT(Distance(cow->transform().Position(), held), 1.5f);
}

TEST_F(NavMeshAgentTest, CopiesOfATemplateGetTheirOwnAgentWithItsSettings) {
    GameObject truckTemplate("Truck");
    auto& templateAgent = truckTemplate.AddComponent<NavMeshAgent>();
    templateAgent.SetSpeed(2);
    templateAgent.SetStoppingDistance(0.005f);
    EXPECT_FALSE(templateAgent.SetDestination({1, 0, 1}));  // a template walks nowhere

    Scene& scene = engine.CurrentScene();
    auto* first = scene.Instantiate(truckTemplate, {5, 0, 5}, Quat::Identity()).GetComponent<NavMeshAgent>();
    auto* second = scene.Instantiate(truckTemplate, {8, 0, 5}, Quat::Identity()).GetComponent<NavMeshAgent>();
    // The cow and the two copies make three; the template, which is in no scene, has no agent in
    // the system.
    EXPECT_EQ(navigation->Agents().Count(), 3);
    EXPECT_EQ(second->Speed(), 2);
    EXPECT_EQ(second->StoppingDistance(), 0.005f);
    first->SetDestination({5, 0, 9});
    second->SetDestination({8, 0, 9});
    // 4 m at 2 m/s takes 2 s, which leaves a second to spare.
    StepFor(3);
    EXPECT_LT(first->RemainingDistance(), 0.005f);
    EXPECT_LT(second->RemainingDistance(), 0.005f);

    scene.Destroy(first->gameObject());
    engine.Step(kDt);
    // Releasing the first copy's agent must leave the second's id valid, which the next check
    // reads through.
    EXPECT_EQ(navigation->Agents().Count(), 2);
    EXPECT_EQ(second->transform().Position(), navigation->Agents().Position(second->AgentId()));
}

TEST_F(NavMeshAgentTest, ABudgetOfTwoRequestsLeavesTheThirdPendingForAFrame) {
    Scene& scene = engine.CurrentScene();
    NavMeshAgent* agents[3];
    for (int i = 0; i < 3; ++i) {
        GameObject& object = scene.CreateObject("Walker");
        object.transform().SetPosition({float(i), 0, 5});
        agents[i] = &object.AddComponent<NavMeshAgent>();
        agents[i]->SetDestination({float(i), 0, 10});
    }
    // The idle cow has asked for nothing, so the whole budget goes to the walkers, in the order
    // they asked.
    engine.Step(kDt);
    EXPECT_FALSE(agents[0]->PathPending());
    EXPECT_FALSE(agents[1]->PathPending());
    EXPECT_TRUE(agents[2]->PathPending());
    engine.Step(kDt);
    EXPECT_FALSE(agents[2]->PathPending());
}

TEST_F(NavMeshAgentTest, SceneReloadRebuildsTheMeshAndReleasesTheAgents) {
    engine.LoadScene("Field");
    engine.Step(kDt);
    EXPECT_TRUE(navigation->Mesh().IsBuilt());
    // A count of 2 would mean the old scene's cow had left its agent behind.
    EXPECT_EQ(navigation->Agents().Count(), 1);
}

TEST(NavMeshAgentWithoutNavigation, ReadsStandingAndSaysWhy) {
    Engine engine;
    Log::SetEchoToStderr(false);
    // Capture starts before the component is added, so the message is caught whether it comes then
    // or with the destination.
    Log::StartCapture();
    auto& agent = engine.CurrentScene().CreateObject("Stray").AddComponent<NavMeshAgent>();
    EXPECT_FALSE(agent.SetDestination({1, 0, 1}));
    EXPECT_TRUE(Log::Captured("no navigation"));
    Log::StopCapture();
    engine.Step(kDt);
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    EXPECT_FALSE(agent.PathPending());
}

TEST(WorldNavBox, FollowsPositionTurnAndScale) {
    GameObject object("Barn");
    object.transform().SetPosition({10, 0, 5});
    object.transform().SetEulerAngles({0, 90, 0});
    object.transform().SetLocalScale({2, 3, 4});
    // The offset (1, 0.5, 0) scales to (2, 1.5, 0), turns to (0, 1.5, -2) and lands at (10, 1.5,
    // 3). The size stays in the box's own axes, so x and z are not swapped; the yaw carries the
    // turn.
    const NavBox box = WorldNavBox(object.transform(), {1, 0.5f, 0}, {1, 1, 1});
    // The local +X offset of 1, scaled by 2 and turned 90 degrees, points along world -Z.
    EXPECT_NEAR(box.center.x, 10, 1e-4f);
    EXPECT_NEAR(box.center.y, 1.5f, 1e-4f);
    EXPECT_NEAR(box.center.z, 3, 1e-4f);
    EXPECT_NEAR(box.size.x, 2, 1e-5f);
    EXPECT_NEAR(box.size.y, 3, 1e-5f);
    EXPECT_NEAR(box.size.z, 4, 1e-5f);
    EXPECT_NEAR(box.yawDegrees, 90, 1e-3f);
}

}  // namespace
}  // namespace engine
