#include "platform/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/navigation/NavigationSystem.h"

namespace engine {
namespace {

// A move of the object beyond rounding (re-parenting keeps the world position only to float
// precision) is a placement by the game.
constexpr float kPlacementTolerance = 1e-4f;

// Facing a direction this close (the square of the tangent of 0.05 degrees) needs no turn.
constexpr float kSameFacingSquared = 7.6e-7f;

float YawOf(Vec3 direction) {
    return std::atan2(direction.x, direction.z) * kRad2Deg;
}

}  // namespace

NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Behaviour(other),
      params_(other.Settings()),
      angularSpeed_(other.angularSpeed_),
      cosmetic_(other.cosmetic_) {}

NavAgentParams& NavMeshAgent::Settings() {
    if (system_)
        if (NavAgentParams* live = Agents().Params(id_)) return *live;
    return params_;
}

const NavAgentParams& NavMeshAgent::Settings() const {
    return const_cast<NavMeshAgent*>(this)->Settings();
}

void NavMeshAgent::SetCosmetic(bool cosmetic) {
    if (system_) {
        Log::Warning("navigation: \"" + gameObject().Name() +
                     "\" became cosmetic after it woke; it stays as it was");
        return;
    }
    cosmetic_ = cosmetic;
}

void NavMeshAgent::Awake() {
    system_ = NavigationSystem::Current();
    if (!system_) {
        Log::Warning("navigation: the agent of \"" + gameObject().Name() + "\" has no navigation to walk in");
        return;
    }
    lastPosition_ = transform().Position();
    agents_ = &system_->AgentsOf(*this);
    system_->Bind(*this);
}

void NavMeshAgent::OnEnable() {
    if (system_) Settings().enabled = true;
}

void NavMeshAgent::OnDisable() {
    if (system_) Settings().enabled = false;
}

void NavMeshAgent::OnDestroy() {
    if (!system_) return;
    params_ = Settings();
    system_->Unbind(*this);
    system_ = nullptr;
    agents_ = nullptr;
    id_ = {};
}

bool NavMeshAgent::SetDestination(Vec3 destination) {
    if (!system_) {
        Log::Warning("navigation: \"" + gameObject().Name() + "\" was sent somewhere without a live agent");
        return false;
    }
    return Agents().SetDestination(id_, destination);
}

void NavMeshAgent::ResetPath() {
    if (system_) Agents().ResetPath(id_);
}

void NavMeshAgent::Warp(Vec3 position) {
    transform().SetPosition(position);
    if (!system_) return;
    Agents().Warp(id_, position);
    lastPosition_ = transform().Position();
}

void NavMeshAgent::TakePlacement() {
    const Vec3 position = transform().Position();
    if ((position - lastPosition_).SqrLength() <= kPlacementTolerance * kPlacementTolerance) return;
    Agents().Warp(id_, position);
    lastPosition_ = position;
}

void NavMeshAgent::FollowAgent(float deltaTime) {
    const Vec3 velocity = Velocity();
    if (velocity.SqrLength() == 0 || !Settings().enabled) return;  // most stand: no settings looked up
    const Vec3 position = Agents().Position(id_);
    transform().SetPosition(position);
    lastPosition_ = position;  // the world position read back differs by rounding only
    if (velocity.x != 0 || velocity.z != 0) TurnToward(velocity, deltaTime);
}

void NavMeshAgent::TurnToward(Vec3 direction, float deltaTime) {
    // Reading the yaw back from the rotation costs more than the rest of the step: do it only when
    // something else turned the object.
    if (!(transform().Rotation() == lastRotation_)) {
        facing_ = transform().Forward();
        yaw_ = YawOf(facing_);
    }
    // A walker on a straight line faces where it goes already: no angle is worked out at all.
    const float ahead = facing_.x * direction.x + facing_.z * direction.z;
    const float across = facing_.x * direction.z - facing_.z * direction.x;
    if (ahead > 0 && across * across <= kSameFacingSquared * ahead * ahead) return;
    const float wanted = Repeat(YawOf(direction) - yaw_ + 180.0f, 360.0f) - 180.0f;
    if (wanted == 0) return;
    const float maxTurn = std::max(0.0f, angularSpeed_ * deltaTime);
    yaw_ += std::clamp(wanted, -maxTurn, maxTurn);
    transform().SetRotation(Quat::AngleAxis(yaw_, Vec3::Up()));
    lastRotation_ = transform().Rotation();
    facing_ = lastRotation_ * Vec3::Forward();
}

}  // namespace engine
