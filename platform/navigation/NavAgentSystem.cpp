/*
 * Walks agents along corner paths found on a navigation mesh, and names each by a slot index and a
 * generation, so that an old id does not match a reused slot. Setting a destination only queues a
 * request; Step serves the queue, gives every slot a role, has avoidance planned from the
 * positions before any move, then moves the walkers and lastly the standing agents. The arrays
 * indexed by slot carry state between these passes, so they grow together. An agent's position,
 * next corner and length after that corner determine its remaining distance, which decides when it
 * stops.
 */
#include "platform/navigation/NavAgentSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/Log.h"

namespace engine {
namespace {

bool IsFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string Describe(Vec3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", double(v.x), double(v.y), double(v.z));
    return text;
}

}  // namespace

// At least one request per step, since a budget of zero would leave the queue waiting forever.
NavAgentSystem::NavAgentSystem(const NavMesh& mesh, int pathRequestsPerStep)
    : mesh_(mesh), pathRequestsPerStep_(std::max(1, pathRequestsPerStep)) {}

// Reuses the slot freed last, otherwise grows every per-slot array by one entry. A reused slot
// keeps its generation, which Remove has already raised.
NavAgentId NavAgentSystem::Add(Vec3 position, const NavAgentParams& params) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = std::uint32_t(agents_.size());
        agents_.emplace_back();
        agents_.back().corners.resize(NavMesh::kMaxCorners);
        roles_.push_back(kNone);
        disturbed_.push_back(0);
        cells_.emplace_back();
        moves_.emplace_back();
        paces_.push_back(1);
        sideways_.push_back(0);
        wallSides_.push_back(0);
        wallTimes_.push_back(0);
        lastVelocities_.emplace_back();
        heldUp_.push_back(0);
        releases_.push_back(0);
        blocked_.push_back(0);
        stepStarts_.emplace_back();
        nearWalkers_.emplace_back();
        nearWalkerCounts_.push_back(0);
        gridItems_.emplace_back();
        gridSlots_.push_back(0);
        nearCells_.emplace_back();
        walkers_.reserve(agents_.size());
        standing_.reserve(agents_.size());
        planned_.reserve(agents_.size());
        cellTable_.resize(CellSlotsFor(agents_.size()));
    }
    // The set of live agents changed, so the next grid must be sorted anew.
    gridSorted_ = false;
    Agent& agent = agents_[index];
    agent.live = true;
    disturbed_[index] = 0;
    heldUp_[index] = 0;
    releases_[index] = 0;
    wallTimes_[index] = 0;
    blocked_[index] = 0;
    agent.params = params;
    agent.velocity = {};
    agent.remaining = 0;
    // Both flags must be cleared before the Warp below, which would otherwise queue a path for the
    // slot's previous walk.
    agent.pathPending = false;
    agent.hasPath = false;
    agent.cornerCount = 0;
    ++liveCount_;
    const NavAgentId id{index, agent.generation};
    Warp(id, position);
    // Set after Warp, so that a new agent's destination is the snapped place where it stands.
    agent.destination = agent.position;
    return id;
}

void NavAgentSystem::Remove(NavAgentId id) {
    Agent* agent = Find(id);
    if (!agent) return;
    // The slot stays in the arrays, so the indices of the other agents do not shift.
    agent->live = false;
    ++agent->generation;  // queued requests and stale ids no longer match
    freeSlots_.push_back(id.index);
    --liveCount_;
    gridSorted_ = false;
}

// An agent already walking keeps following its old path until the request is served; only the
// stored destination changes at once.
bool NavAgentSystem::SetDestination(NavAgentId id, Vec3 destination) {
    Agent* agent = Find(id);
    if (!agent) return false;
    if (!IsFinite(destination)) {
        Log::Warning("navigation: ignored a destination that is not a finite point");
        return false;
    }
    agent->destination = destination;
    Request(id, *agent);
    return true;
}

void NavAgentSystem::Request(NavAgentId id, Agent& agent) {
    if (agent.pathPending) return;  // already queued: it will use the latest destination
    agent.pathPending = true;
    requests_.push_back(id);
}

void NavAgentSystem::ResetPath(NavAgentId id) {
    Agent* agent = Find(id);
    if (!agent) return;
    agent->pathPending = false;  // its queue entry is skipped when served
    agent->hasPath = false;
    agent->remaining = 0;
    agent->velocity = {};
}

void NavAgentSystem::Warp(NavAgentId id, Vec3 position) {
    Agent* agent = Find(id);
    if (!agent) return;
    if (!IsFinite(position)) {
        Log::Warning("navigation: ignored a placement that is not a finite point");
        return;
    }
    agent->position = mesh_.SamplePosition(position, kPlacementSnapDistance).value_or(position);
    // The kept polygon belongs to the old place, so the next surface move must not start from it.
    agent->place = {};
    agent->velocity = {};
    // The queued request plans from wherever the agent stands when it is served, so it needs no
    // second entry.
    if (agent->pathPending) return;
    if (agent->hasPath && !Arrived(*agent)) {
        Request(id, *agent);
    } else {
        agent->hasPath = false;
        agent->remaining = 0;
    }
}

// Takes requests from the front until the budget is spent; skipped entries cost nothing. With a
// budget of 16 and 20 entries, 3 of them stale among the first 19, it takes 19, plans 16 and
// leaves 1.
void NavAgentSystem::ServeRequests() {
    int served = 0;
    std::size_t taken = 0;
    while (taken < requests_.size() && served < pathRequestsPerStep_) {
        const NavAgentId id = requests_[taken++];
        Agent* agent = Find(id);
        // A reset followed by a new destination leaves two entries for one agent: the first plans
        // the path and clears the flag, the second is skipped here.
        if (!agent || !agent->pathPending) continue;  // removed, or its path was reset
        PlanPath(*agent);
        ++served;
    }
    requests_.erase(requests_.begin(), requests_.begin() + std::ptrdiff_t(taken));
}

void NavAgentSystem::PlanPath(Agent& agent) {
    agent.pathPending = false;
    const NavPathResult path = mesh_.FindPath(agent.position, agent.destination, agent.corners);
    if (path.status == NavPathStatus::Failed) {
        Log::Warning("navigation: no path from " + Describe(agent.position) + " to " +
                     Describe(agent.destination));
        agent.hasPath = false;
        agent.remaining = 0;
        return;
    }
    const auto& c = agent.corners;
    agent.cornerCount = path.cornerCount;
    agent.position = c[0];  // the mesh point nearest to where the agent stood
    // With legs of 3, 4 and 5, the next corner is 1, the length after it is 9 and the remaining
    // distance is 12. A path of one corner has length 0, so the agent counts as arrived.
    agent.next = path.cornerCount > 1 ? 1 : 0;
    float length = 0;
    for (int i = agent.next; i + 1 < path.cornerCount; ++i)
        length += Distance(c[std::size_t(i)], c[std::size_t(i) + 1]);
    agent.lengthAfterNext = length;
    Remeasure(agent);
    agent.hasPath = true;
    agent.offLine = false;
}

// The first test is needed for a stopping distance of 0, which no remaining distance is below.
bool NavAgentSystem::Arrived(const Agent& agent) {
    return agent.remaining <= 0 || agent.remaining < agent.params.stoppingDistance;
}

// Spends the distance leg by leg. On legs of 3, 4 and 5, a walk of 5 reaches the first corner with
// 2 left, lowers the length after the next corner from 9 to 5, and ends with 2 + 5 = 7 remaining.
void NavAgentSystem::Advance(Agent& agent, float distance) {
    const auto& c = agent.corners;
    while (distance > 0) {
        const Vec3 corner = c[std::size_t(agent.next)];
        const float toCorner = Distance(agent.position, corner);
        // Being strict, this also keeps the division sound: toCorner is above zero here, and a
        // repeated corner is passed without dividing.
        if (distance < toCorner) {
            agent.position += (corner - agent.position) * (distance / toCorner);
            break;
        }
        agent.position = corner;
        distance -= toCorner;
        // What is left of the distance is dropped at the last corner, so the agent never
        // overshoots.
        if (agent.next + 1 >= agent.cornerCount) break;
        ++agent.next;
        // Exactly zero at the last corner, whatever rounding the subtractions gathered.
        agent.lengthAfterNext =
            agent.next + 1 >= agent.cornerCount
                ? 0.0f
                : std::max(0.0f, agent.lengthAfterNext - Distance(corner, c[std::size_t(agent.next)]));
    }
    Remeasure(agent);
}

// Must follow each change of the position or next corner, because Arrived reads only the stored
// value.
void NavAgentSystem::Remeasure(Agent& agent) {
    agent.remaining =
        Distance(agent.position, agent.corners[std::size_t(agent.next)]) + agent.lengthAfterNext;
}

void NavAgentSystem::Walk(Agent& agent, float distance) const {
    const Vec3 from = agent.position;
    const int nextBefore = agent.next;
    Advance(agent, distance);
    if (!agent.offLine) return;
    const Vec3 target = agent.position;
    const Vec3 reached = mesh_.MoveAlongSurface(agent.place, from, target);
    // Only the ground plane is compared, so a difference in height is no obstacle; a miss under a
    // millimetre counts as reaching the target.
    const float missX = reached.x - target.x, missZ = reached.z - target.z;
    if (missX * missX + missZ * missZ < 1e-6f) {
        // Nothing in the way: the walk is Advance's, exactly; past a corner it is back on its line.
        agent.offLine = agent.next == nextBefore;
        return;
    }
    agent.position = reached;
    Remeasure(agent);
}

void NavAgentSystem::Step(float deltaTime) {
    // Runs even when no time passes, and comes before the roles are chosen so that a fresh path is
    // walked in this same step.
    ServeRequests();
    const bool moving = deltaTime > 0 && std::isfinite(deltaTime);
    // Who walks this step, and where each walker is headed, before anyone moves; the widest agent and the
    // fastest walker size the neighbour grid.
    float widest = 0, fastest = 0;
    walkers_.clear();
    standing_.clear();
    planned_.clear();
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        Agent& agent = agents_[i];
        lastVelocities_[i] = agent.velocity;
        agent.velocity = {};
        // Must be read before the role is overwritten just below.
        const bool wasWalking = roles_[i] == kWalker;
        roles_[i] = !agent.live ? kNone : agent.params.enabled ? kStanding : kFixed;
        if (roles_[i] != kNone) widest = std::max(widest, agent.params.radius);
        const float stride = agent.params.speed * deltaTime;
        // Written as a negation so that a stride that is not a number also leaves the agent
        // standing.
        if (!moving || roles_[i] != kStanding || !agent.hasPath || Arrived(agent) || !(stride > 0) ||
            !std::isfinite(stride)) {
            if (roles_[i] == kStanding) {
                standing_.push_back(std::uint32_t(i));
                if (disturbed_[i]) planned_.push_back(std::uint32_t(i));
            }
            continue;
        }
        // One that sets off walks at once at its pace: it slows down only for someone.
        if (!wasWalking) paces_[i] = 1, sideways_[i] = 0;
        roles_[i] = kWalker;
        walkers_.push_back(std::uint32_t(i));
        planned_.push_back(std::uint32_t(i));
        fastest = std::max(fastest, agent.params.speed);
        const Vec3 ahead = agent.corners[std::size_t(agent.next)] - agent.position;
        const float length = std::hypot(ahead.x, ahead.z);
        // Until the moves are done, velocity holds the wanted velocity for the planning: level and
        // at full speed. It stays zero when the corner is straight above or below.
        if (length > 0) agent.velocity = Vec3{ahead.x, 0, ahead.z} * (agent.params.speed / length);
    }
    if (!moving) return;
    PlanAvoidance(deltaTime, widest, fastest);
    for (const std::uint32_t i : walkers_) {
        Agent& agent = agents_[i];
        stepStarts_[i] = agent.position;
        const float remainingBefore = agent.remaining;
        // Backing off (a negative pace) is part of the sidestep, not of the walk along the path.
        const float stride = agent.params.speed * deltaTime * std::max(0.0f, paces_[i]);
        Walk(agent, stride);
        // The step that brings an agent to its place is never undone by a sidestep.
        if (Arrived(agent)) {
            roles_[i] = kArriving;
            disturbed_[i] = 1;  // once standing, it makes room for itself among whoever is there
        } else {
            Sidestep(i);
            // Progress is measured after the sidestep, against the stride along the path alone.
            KeepOnCourse(i, remainingBefore - agent.remaining, stride, deltaTime);
        }
    }
    SeparateWalkers();
    // Taken from the whole displacement, so it includes sidesteps and separation, and replaces the
    // wanted velocity.
    for (const std::uint32_t i : walkers_)  // arrived on this step or walking on
        agents_[i].velocity = (agents_[i].position - stepStarts_[i]) / deltaTime;
    ApplyGivingWay(deltaTime);
}

// At speed 4, full pace and steps of 0.125 s the stride is 0.5, so a gain of 0.05 or less counts
// as blocked, and the fourth such step in a row reaches the limit of 0.5 s. A step with no stride
// neither adds to the count nor clears it.
void NavAgentSystem::KeepOnCourse(std::uint32_t index, float gained, float stride, float deltaTime) {
    if (stride <= 0) return;  // stopped for someone: the held-up count looks after it
    if (gained > kLeastProgress * stride) {
        blocked_[index] = 0;
        return;
    }
    blocked_[index] += deltaTime;
    if (blocked_[index] < kBlockedLimit) return;
    // Starting again from zero leaves the new path a full limit's time to help before another is
    // requested.
    blocked_[index] = 0;
    ++blockedReplans_;
    Agent& agent = agents_[index];
    Request({index, agent.generation}, agent);
}

// The remaining distance is not updated here and is out of date until Remeasure runs.
void NavAgentSystem::Slide(Agent& agent, Vec3 move) {
    agent.position = mesh_.MoveAlongSurface(agent.place, agent.position, agent.position + move);
    agent.offLine = true;
}

}  // namespace engine
