// Avoidance among the agents, worked out each step from the positions before anyone moves:
//   - a walker steers sideways ahead of time around everyone it would meet within a short horizon
//     (walkers share the dodge, standing agents are dodged around), and slows down for a walker with
//     the right of way that it is about to run into (the earlier slot goes first);
//   - overlaps are pushed apart: walkers share them, a standing agent gives way a little, and fully to a
//     walker that must reach a place among them; a disabled agent never moves;
//   - a standing agent that was pushed (or has just arrived) pushes the standing agents it overlaps on
//     the next steps, so a crowd gathered at one point spreads out instead of stacking up.
// Walkers only ever sidestep sideways to their path, by at most half of their step, and a walker slowed
// for too long is let through at full pace, so every walker arrives; the step on which an agent arrives
// is never undone. Moves are applied in slot order, so the result depends on nothing but the agents'
// state. A uniform grid, and a cap on the neighbours looked at (the nearest few of the first met), keep
// the cost per agent flat however many agents there are and however packed they stand.

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/navigation/NavAgentSystem.h"

namespace engine {
namespace {

constexpr int kBuckets = 4096;  // a power of two
// The own cell, then the eight around it.
constexpr std::pair<int, int> kCellsNearestFirst[] = {{0, 0},   {-1, 0}, {1, 0},  {0, -1}, {0, 1},
                                                      {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
// A sidestep is at most this share of the step's walk: enough to slip past, too little to look pushed.
constexpr float kMaxSidestepShare = 0.5f;
// How far ahead, in seconds, a walker looks for someone to dodge.
constexpr float kHorizon = 1.5f;
// Room kept between two agents beyond their radii when dodging.
constexpr float kMargin = 0.4f;
// How fast a standing agent gives way, in metres per second.
constexpr float kGiveWaySpeed = 1.5f;
// A walker that would run into one with the right of way sooner than this slows down, to a crawl at
// the least; slowed longer than the limit, it is let through.
constexpr float kYieldSeconds = 0.5f;
constexpr float kSlowestPace = 0.2f;
constexpr float kHeldUpLimit = 2.0f;

int Bucket(int cx, int cz) {
    const unsigned h = unsigned(cx) * 73856093u ^ unsigned(cz) * 19349663u;
    return int(h & unsigned(kBuckets - 1));
}

Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}

Vec3 Capped(Vec3 v, float limit) {
    const float length = v.Length();
    return length > limit && length > 0 ? v * (limit / length) : v;
}

}  // namespace

void NavAgentSystem::BuildGrid() {
    float maxRadius = 0, maxSpeed = 0;
    for (std::size_t i = 0; i < agents_.size(); ++i)
        if (roles_[i] != kNone) {
            maxRadius = std::max(maxRadius, agents_[i].params.radius);
            if (roles_[i] == kWalker) maxSpeed = std::max(maxSpeed, agents_[i].params.speed);
        }
    if (!(maxRadius > 0) || !std::isfinite(maxRadius) || !std::isfinite(maxSpeed)) {
        cellSize_ = 0;
        return;
    }
    // Wide enough that everyone a walker could meet within half its horizon is in a neighbouring cell.
    cellSize_ = 2 * maxRadius + kMargin + 0.5f * maxSpeed * kHorizon;
    // Counting sort: counts, running totals (each bucket's end), then filling every bucket from its end
    // down, which leaves bucketStart_[b] at the start of bucket b and bucketStart_[b + 1] at its end.
    bucketStart_.assign(kBuckets + 1, 0);
    int placed = 0;
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        if (roles_[i] == kNone) continue;
        const Vec3 p = agents_[i].position;
        cells_[i] = {int(std::floor(p.x / cellSize_)), int(std::floor(p.z / cellSize_))};
        ++bucketStart_[std::size_t(Bucket(cells_[i].first, cells_[i].second))];
        ++placed;
    }
    for (int b = 1; b < kBuckets; ++b) bucketStart_[std::size_t(b)] += bucketStart_[std::size_t(b) - 1];
    bucketStart_[kBuckets] = placed;
    for (std::size_t i = agents_.size(); i-- > 0;) {
        if (roles_[i] == kNone) continue;
        int& slot = bucketStart_[std::size_t(Bucket(cells_[i].first, cells_[i].second))];
        bucketItems_[std::size_t(--slot)] = std::uint32_t(i);
    }
}

template <class Visit>
void NavAgentSystem::ForNeighbours(std::uint32_t index, Visit&& visit) const {
    // The nearest few of the first candidates met, own cell first: in a herd packed at one spot every
    // agent has hundreds in its cells, and dodging a few at a time still spreads them out.
    std::array<std::uint32_t, kMaxNeighbours> nearest;
    std::array<float, kMaxNeighbours> nearestDistance2;
    int found = 0, scanned = 0;
    const Vec3 at = agents_[index].position;
    const auto [cx, cz] = cells_[index];
    for (const auto& [dx, dz] : kCellsNearestFirst) {
        const int b = Bucket(cx + dx, cz + dz);
        for (int k = bucketStart_[std::size_t(b)];
             k < bucketStart_[std::size_t(b) + 1] && scanned < kMaxScanned; ++k) {
            const std::uint32_t other = bucketItems_[std::size_t(k)];
            // Other cells can share a bucket; only the true neighbour cell counts, once.
            if (other == index || cells_[other] != std::pair{cx + dx, cz + dz}) continue;
            ++scanned;
            const Vec3 apart = agents_[other].position - at;
            const float distance2 = apart.x * apart.x + apart.z * apart.z;
            if (found == kMaxNeighbours && distance2 >= nearestDistance2[kMaxNeighbours - 1]) continue;
            int slot = found < kMaxNeighbours ? found++ : kMaxNeighbours - 1;
            for (; slot > 0 && nearestDistance2[std::size_t(slot) - 1] > distance2; --slot) {
                nearest[std::size_t(slot)] = nearest[std::size_t(slot) - 1];
                nearestDistance2[std::size_t(slot)] = nearestDistance2[std::size_t(slot) - 1];
            }
            nearest[std::size_t(slot)] = other;
            nearestDistance2[std::size_t(slot)] = distance2;
        }
    }
    for (int i = 0; i < found; ++i) visit(nearest[std::size_t(i)]);
}

void NavAgentSystem::PlanAvoidance(float deltaTime) {
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        moves_[i] = {};
        paces_[i] = 1;
    }
    BuildGrid();
    if (cellSize_ <= 0) return;
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        if (roles_[i] == kWalker) SteerWalker(std::uint32_t(i), deltaTime);
        if (roles_[i] == kStanding && disturbed_[i]) SpreadStanding(std::uint32_t(i));
    }
}

void NavAgentSystem::ApplyGivingWay(float deltaTime) {
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        if (roles_[i] != kStanding) continue;
        const Vec3 move = Capped(moves_[i], kGiveWaySpeed * deltaTime);
        disturbed_[i] = move.SqrLength() > 1e-8f;
        // Pushed aside, it still stands arrived: its remaining distance stays as it was.
        if (disturbed_[i])
            agents_[i].position = mesh_.MoveAlongSurface(agents_[i].position, agents_[i].position + move);
    }
}

void NavAgentSystem::SteerWalker(std::uint32_t index, float deltaTime) {
    const Agent& self = agents_[index];
    const Vec3 heading = Normalized(Flat(self.velocity));
    if (heading.SqrLength() == 0) return;
    Vec3 dodge, push;
    float pace = 1;
    ForNeighbours(index, [&](std::uint32_t other) {
        const Agent& them = agents_[other];
        const Role role = Role(roles_[other]);
        const float reach = self.params.radius + them.params.radius;
        const Vec3 apart = Flat(them.position - self.position);
        const float distance = apart.Length();
        const bool walker = role == kWalker;
        // A walker about to reach its place makes standing agents there give way instead of dodging.
        const bool arriving = self.remaining < 2 * reach;
        const float selfShare = walker ? 0.5f : role == kStanding ? (arriving ? 0.0f : 0.5f) : 1.0f;
        if (distance < reach) {
            // Overlapping now: pushed apart by shares.
            const Vec3 away = distance > 1e-4f ? apart * (-1 / distance) : Vec3{heading.z, 0, -heading.x};
            const float overlap = reach - distance;
            push += away * (overlap * selfShare);
            if (role == kStanding) moves_[other] += away * (-overlap * (1 - selfShare));
            if (walker && other < index && Dot(apart, heading) > 0) pace = kSlowestPace;
            return;
        }
        if (selfShare == 0) return;
        // Would they come closer than their radii within the horizon? Then dodge sideways in time.
        const Vec3 closing = Flat(self.velocity - (walker ? them.velocity : Vec3{}));
        const float speed2 = closing.SqrLength();
        const float along = Dot(apart, closing);
        if (speed2 < 1e-8f || along <= 0) return;
        const float when = std::min(along / speed2, kHorizon);
        const Vec3 nearest = apart - closing * when;  // from us to them at the closest approach
        const float gap = nearest.Length();
        const float needed = reach + kMargin - gap;
        if (needed <= 0) return;
        const Vec3 away = gap > 1e-4f ? nearest * (-1 / gap) : Vec3{heading.z, 0, -heading.x};
        dodge += away * (needed * selfShare / std::max(when, deltaTime));
        // The earlier slot has the right of way: the later one slows down as contact comes near.
        if (walker && other < index && gap < reach)
            pace = std::min(pace, std::max(kSlowestPace, when / kYieldSeconds));
    });
    if (pace < 1) {
        heldUp_[index] += deltaTime;
        if (heldUp_[index] > kHeldUpLimit) {
            pace = 1;  // slowed long enough: it goes through
            heldUp_[index] = 0;
            ++heldUpReleases_;
        }
    } else {
        heldUp_[index] = 0;
    }
    paces_[index] = pace;
    Vec3 move = dodge * deltaTime + push;
    // Sideways only: never back or forth along the path.
    move -= heading * Dot(move, heading);
    // Head on, a push has no sideways part: keep to the right and pass.
    if (move.SqrLength() < 1e-12f && (dodge.SqrLength() > 0 || push.SqrLength() > 0))
        move = Vec3{heading.z, 0, -heading.x} * (dodge * deltaTime + push).Length();
    moves_[index] = Capped(move, kMaxSidestepShare * self.params.speed * deltaTime);
}

void NavAgentSystem::SpreadStanding(std::uint32_t index) {
    const Agent& self = agents_[index];
    ForNeighbours(index, [&](std::uint32_t other) {
        const Role role = Role(roles_[other]);
        if (role == kWalker || role == kNone) return;  // walkers push standing agents themselves
        // Two pushed agents meet once, from the first of them.
        if (role == kStanding && disturbed_[other] && other < index) return;
        const Agent& them = agents_[other];
        const Vec3 apart = Flat(them.position - self.position);
        const float distance = apart.Length();
        const float overlap = self.params.radius + them.params.radius - distance;
        if (overlap <= 0) return;
        // Exactly on top of each other: part along the slot order, so the two go different ways.
        const Vec3 away =
            distance > 1e-4f ? apart * (-1 / distance) : Vec3{index < other ? -1.0f : 1.0f, 0, 0};
        // One that keeps its place (disabled, or arriving just now) is given all the room.
        const float selfShare = role == kStanding ? 0.5f : 1.0f;
        moves_[index] += away * (overlap * selfShare);
        if (role == kStanding) moves_[other] -= away * (overlap * (1 - selfShare));
    });
}

}  // namespace engine
