// The light separation of walking agents: a uniform grid over the walkers of this step, and for each
// walker a sideways step away from the walkers that overlap it. Sidesteps are all worked out from the
// positions before any is applied, and applied in slot order, so the result depends on nothing but
// the agents' state.

#include <algorithm>
#include <cmath>

#include "platform/navigation/NavAgentSystem.h"

namespace engine {
namespace {

constexpr int kBuckets = 1024;  // a power of two
// A sidestep is at most this share of the step's walk: enough to slip past, too little to look pushed.
constexpr float kMaxSidestepShare = 0.5f;

int Bucket(int cx, int cz) {
    const unsigned h = unsigned(cx) * 73856093u ^ unsigned(cz) * 19349663u;
    return int(h & unsigned(kBuckets - 1));
}

Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

void NavAgentSystem::Separate(float deltaTime) {
    float maxRadius = 0;
    int walkers = 0;
    for (std::size_t i = 0; i < agents_.size(); ++i)
        if (walking_[i]) {
            maxRadius = std::max(maxRadius, agents_[i].params.radius);
            ++walkers;
        }
    if (walkers < 2 || !(maxRadius > 0) || !std::isfinite(maxRadius)) return;

    // Cells as wide as the widest overlap, so every overlapping pair is in neighbouring cells.
    cellSize_ = 2 * maxRadius;
    // Counting sort: counts, running totals (each bucket's end), then filling every bucket from its end
    // down, which leaves bucketStart_[b] at the start of bucket b and bucketStart_[b + 1] at its end.
    bucketStart_.assign(kBuckets + 1, 0);
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        if (!walking_[i]) continue;
        const Vec3 p = agents_[i].position;
        cells_[i] = {int(std::floor(p.x / cellSize_)), int(std::floor(p.z / cellSize_))};
        ++bucketStart_[std::size_t(Bucket(cells_[i].first, cells_[i].second))];
    }
    for (int b = 1; b < kBuckets; ++b) bucketStart_[std::size_t(b)] += bucketStart_[std::size_t(b) - 1];
    bucketStart_[kBuckets] = walkers;
    for (std::size_t i = agents_.size(); i-- > 0;) {
        if (!walking_[i]) continue;
        int& slot = bucketStart_[std::size_t(Bucket(cells_[i].first, cells_[i].second))];
        bucketItems_[std::size_t(--slot)] = std::uint32_t(i);
    }

    for (std::size_t i = 0; i < agents_.size(); ++i)
        sidesteps_[i] = walking_[i] ? Sidestep(std::uint32_t(i), deltaTime) : Vec3{};
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        if (sidesteps_[i].SqrLength() == 0) continue;
        Agent& agent = agents_[i];
        const Vec3 before = agent.position - agent.velocity * deltaTime;
        agent.position = mesh_.MoveAlongSurface(agent.position, agent.position + sidesteps_[i]);
        agent.remaining =
            Distance(agent.position, agent.corners[std::size_t(agent.next)]) + agent.lengthAfterNext;
        agent.velocity = (agent.position - before) / deltaTime;
    }
}

Vec3 NavAgentSystem::Sidestep(std::uint32_t index, float deltaTime) const {
    const Agent& self = agents_[index];
    const auto [cx, cz] = cells_[index];
    Vec3 push;
    for (int dz = -1; dz <= 1; ++dz)
        for (int dx = -1; dx <= 1; ++dx) {
            const int b = Bucket(cx + dx, cz + dz);
            for (int k = bucketStart_[std::size_t(b)]; k < bucketStart_[std::size_t(b) + 1]; ++k) {
                const std::uint32_t other = bucketItems_[std::size_t(k)];
                // Other cells can share a bucket; only the true neighbour cell counts, once.
                if (other == index || cells_[other] != std::pair{cx + dx, cz + dz}) continue;
                const Vec3 away = Flat(self.position - agents_[other].position);
                const float distance = away.Length();
                const float overlap = self.params.radius + agents_[other].params.radius - distance;
                if (overlap > 0 && distance > 1e-4f) push += away * (overlap * 0.5f / distance);
            }
        }
    if (push.SqrLength() == 0) return {};
    const Vec3 heading = Normalized(Flat(self.velocity));
    Vec3 sideways = push - heading * Dot(push, heading);
    // Head on, the push has no sideways part: both keep to their right and pass.
    if (sideways.SqrLength() < 1e-10f) sideways = Vec3{heading.z, 0, -heading.x} * push.Length();
    const float limit = kMaxSidestepShare * self.params.speed * deltaTime;
    const float length = sideways.Length();
    return length > limit ? sideways * (limit / length) : sideways;
}

}  // namespace engine
