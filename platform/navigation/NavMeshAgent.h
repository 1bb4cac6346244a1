#pragma once
// A scene object's path-finding agent. It walks its object over the scene's navigation mesh and turns
// it toward where it is going (about the vertical axis). Setting the object's position places the
// agent there. While the component is disabled (or its object inactive) the agent keeps its place
// and is not steered. Its settings can be given before the scene is live (on templates); they are
// copied with the object.

#include "platform/core/Component.h"
#include "platform/navigation/NavAgentSystem.h"

namespace engine {

class NavigationSystem;

class NavMeshAgent : public Behaviour<NavMeshAgent> {
public:
    NavMeshAgent() = default;
    // Copies the settings, never the live agent: the copy gets its own when it wakes.
    NavMeshAgent(const NavMeshAgent& other);

    float Speed() const { return Settings().speed; }
    void SetSpeed(float metresPerSecond) { Settings().speed = metresPerSecond; }
    float StoppingDistance() const { return Settings().stoppingDistance; }
    void SetStoppingDistance(float metres) { Settings().stoppingDistance = metres; }
    float Radius() const { return Settings().radius; }
    void SetRadius(float metres) { Settings().radius = metres; }
    // How fast the object turns toward its direction of travel, degrees per second.
    float AngularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }

    // A cosmetic agent (eye candy) walks among the other cosmetic agents only: the others never see
    // it, so it cannot change how they walk. Set it before the agent wakes (on templates).
    bool IsCosmetic() const { return cosmetic_; }
    void SetCosmetic(bool cosmetic);

    // Asks for a path; the agent reads as path-pending until the navigation step finds it.
    // False (logged) when the agent is not live in a scene with navigation.
    bool SetDestination(Vec3 destination);
    // Read by their owners on every frame: inline.
    Vec3 Destination() const { return agents_ ? agents_->Destination(id_) : Vec3{}; }
    // Along the agent's path; 0 for an agent never sent anywhere.
    float RemainingDistance() const { return agents_ ? agents_->RemainingDistance(id_) : 0.0f; }
    bool PathPending() const { return agents_ && agents_->PathPending(id_); }
    bool HasPath() const { return agents_ && agents_->HasPath(id_); }
    Vec3 Velocity() const { return agents_ ? agents_->Velocity(id_) : Vec3{}; }
    void ResetPath();
    // Places the object and its agent at once.
    void Warp(Vec3 position);
    // The live agent in NavigationSystem::Agents(); invalid until the object wakes in a scene.
    NavAgentId AgentId() const { return id_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavigationSystem;

    NavAgentSystem& Agents() const { return *agents_; }
    NavAgentParams& Settings();
    const NavAgentParams& Settings() const;
    // Before the step: a position set on the object since the last step places the agent.
    void TakePlacement();
    // After the step: the object follows its agent.
    void FollowAgent(float deltaTime);
    void TurnToward(Vec3 direction, float deltaTime);

    NavAgentParams params_;  // used until the agent is live, then the live agent's settings rule
    float angularSpeed_ = 360.0f;
    bool cosmetic_ = false;
    NavigationSystem* system_ = nullptr;
    NavAgentSystem* agents_ = nullptr;  // the system's agents or its cosmetic ones, from waking on
    NavAgentId id_;
    Vec3 lastPosition_;  // where the object stood after the last step
    Quat lastRotation_;  // the rotation it was last given, its yaw in degrees and where it faces
    float yaw_ = 0;
    Vec3 facing_ = Vec3::Forward();
};

}  // namespace engine
