#pragma once
// The engine's navigation: builds the navigation mesh from the scene's NavMeshGround and
// NavMeshObstacle components when a scene loads, and steps every NavMeshAgent once per frame
// (after the components' updates, so destinations set this frame are queued the same frame).

#include <vector>

#include "platform/core/Engine.h"
#include "platform/navigation/NavAgentSystem.h"
#include "platform/navigation/NavMesh.h"

namespace engine {

class NavMeshAgent;

class NavigationSystem : public EngineSystem {
public:
    explicit NavigationSystem(const NavMeshBuildSettings& settings = {},
                              int pathRequestsPerStep = NavAgentSystem::kDefaultPathRequestsPerStep);

    // The system of the current engine, or null when there is none.
    static NavigationSystem* Current();

    const NavMesh& Mesh() const { return mesh_; }
    NavAgentSystem& Agents() { return agents_; }
    // Cosmetic agents walk in a system of their own, on the same mesh, stepped after the others.
    NavAgentSystem& CosmeticAgents() { return cosmeticAgents_; }
    NavAgentSystem& AgentsOf(const NavMeshAgent& agent);

    // Builds the mesh again from the scene's ground and obstacles (as at load).
    bool Rebuild(Scene& scene);

    void OnSceneLoaded(Scene& scene) override { Rebuild(scene); }
    void OnSceneUnloading(Scene&) override { mesh_.Clear(); }
    void Update(const FrameTime& time) override;

private:
    friend class NavMeshAgent;
    void Bind(NavMeshAgent& agent);
    void Unbind(NavMeshAgent& agent);

    NavMeshBuildSettings settings_;
    NavMesh mesh_;
    NavAgentSystem agents_;
    NavAgentSystem cosmeticAgents_;
    std::vector<NavMeshAgent*> bound_;  // in the order they woke
};

}  // namespace engine
