/*
 * Gathers enabled ground and obstacle boxes from a scene, builds one mesh from them and moves two
 * groups of agents over it. An agent enters one group in Bind, where it gets its id, and leaves it
 * in Unbind. Between the two, Update visits the agent before and after both groups step.
 */
#include "platform/navigation/NavigationSystem.h"

#include <algorithm>

#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshShapes.h"

namespace engine {
namespace {

// Shapes under an inactive root are skipped with it, and so are disabled shapes.
template <class Shape>
std::vector<NavBox> CollectBoxes(const Scene& scene) {
    std::vector<Shape*> shapes;
    for (int i = 0; i < scene.RootCount(); ++i)
        if (scene.Root(i).ActiveSelf()) scene.Root(i).GetComponentsInChildren(shapes);
    std::vector<NavBox> boxes;
    for (const Shape* shape : shapes)
        if (shape->Enabled()) boxes.push_back(shape->WorldBox());
    return boxes;
}

}  // namespace

NavigationSystem::NavigationSystem(const NavMeshBuildSettings& settings, int pathRequestsPerStep)
    : settings_(settings), agents_(mesh_, pathRequestsPerStep), cosmeticAgents_(mesh_, pathRequestsPerStep) {}

NavigationSystem* NavigationSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<NavigationSystem>() : nullptr;
}

bool NavigationSystem::Rebuild(Scene& scene) {
    auto ground = CollectBoxes<NavMeshGround>(scene);
    if (ground.empty()) {
        // A scene without walkable ground (a loading screen) simply has no navigation.
        mesh_.Clear();
        return false;
    }
    return mesh_.Build(ground, CollectBoxes<NavMeshObstacle>(scene), settings_);
}

// The answer must stay the same from Bind to Unbind, because agent.id_ counts only in the system
// that issued it.
NavAgentSystem& NavigationSystem::AgentsOf(const NavMeshAgent& agent) {
    return agent.IsCosmetic() ? cosmeticAgents_ : agents_;
}

void NavigationSystem::Bind(NavMeshAgent& agent) {
    NavAgentParams params = agent.params_;
    params.enabled = false;  // OnEnable switches it on
    agent.id_ = AgentsOf(agent).Add(agent.transform().Position(), params);
    bound_.push_back(&agent);
}

void NavigationSystem::Unbind(NavMeshAgent& agent) {
    AgentsOf(agent).Remove(agent.id_);
    bound_.erase(std::remove(bound_.begin(), bound_.end(), &agent), bound_.end());
}

void NavigationSystem::Update(const FrameTime& time) {
    // Placements go in before the steps and results come out after them, so no agent follows a
    // half-finished step.
    for (NavMeshAgent* agent : bound_) agent->TakePlacement();
    agents_.Step(time.deltaTime);
    cosmeticAgents_.Step(time.deltaTime);
    for (NavMeshAgent* agent : bound_) agent->FollowAgent(time.deltaTime);
}

}  // namespace engine
