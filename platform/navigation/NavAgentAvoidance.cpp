// Avoidance among the agents, worked out each step from the positions before anyone moves:
//   - a walker picks its pace along its path (ahead, stopped, or backing off a little) and a sidestep
//     among a few velocities: the one that runs into nobody within a short horizon at the least cost
//     (reciprocal velocity obstacles: two walkers each take half of the turn away from the other);
//     pace and sidestep change no faster than a walker can speed up or slow down;
//   - standing agents are gone round, never waited for: they step aside ahead of a walker on its way,
//     and a walker near its place does not go round them at all but has them make room;
//   - overlaps are pushed apart: walkers share them, a standing agent gives way a little, and fully to a
//     walker near its place; a disabled agent never moves;
//   - a standing agent that was pushed (or has just arrived) pushes the standing agents it overlaps on
//     the next steps, so a crowd gathered at one point spreads out instead of stacking up;
//   - after the moves, walkers left overlapping are pushed apart along the surface, each by half (one
//     against a wall takes none of it), so that whatever they chose, none walks into another: two that
//     meet head on in a gap one body wide hold each other off there. Within a body of its place a walker
//     may squeeze past, or a crowd sent to one point would never reach it.
// A walker slowed for too long is let through at full pace for a while (everyone else keeps clear of
// it, and the push after the moves keeps it out of those it meets), so every walker arrives; the step on
// which an agent arrives is never undone. Moves are applied in slot order, so the result depends on nothing
// but the agents' state. A uniform grid, and a cap on the neighbours looked at (the nearest few of the first
// met), keep the cost per agent flat however many agents there are and however packed they stand.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

#include "platform/navigation/NavAgentSystem.h"

namespace engine {
namespace {

// A sidestep is at most this share of the step's walk: enough to slip past, too little to look pushed.
constexpr float kMaxSidestepShare = 0.5f;
// How far ahead, in seconds, a walker looks for someone to keep clear of.
constexpr float kHorizon = 1.5f;
// Two touching agents closing in slower than this (m/s) are left to the push that parts them.
constexpr float kClosingSpeed = 0.5f;
// Room kept between two agents beyond their radii.
constexpr float kMargin = 0.15f;
// How fast a standing agent gives way, in metres per second; how near its place (along its path) a
// walker has standing agents give way; how far ahead of it they part.
constexpr float kGiveWaySpeed = 1.5f;
constexpr float kAmongThem = 8.0f;
constexpr float kPartAhead = 2.5f;
// The velocities a walker chooses from: shares of its speed along its path (backing off at most half
// of it) and to the side (at most kMaxSidestepShare).
constexpr float kPaces[] = {1.0f, 0.75f, 0.5f, 0.25f, 0.0f, -0.25f, -0.5f};
constexpr float kSideways[] = {0.0f, 0.25f, -0.25f, 0.5f, -0.5f};
constexpr float kWidestSideways = *std::max_element(std::begin(kSideways), std::end(kSideways));
// What a choice costs: leaving the path's pace, changing from the last step's velocity, how soon it runs
// into someone (horizon / time - 1), and a small lean to one side so that two meeting head on pass.
constexpr float kWantedWeight = 2.0f;
constexpr float kChangeWeight = 0.5f;
constexpr float kDangerWeight = 1.0f;
constexpr float kSideBias = 0.05f;
constexpr float kStepAsideGain = 0.5f;
// How fast a walker speeds up or slows down, in metres per second squared.
constexpr float kAcceleration = 10.0f;
// A walker slowed to this pace or less for longer than the limit is let through: full pace for a while.
constexpr float kHeldUpPace = 0.5f;
constexpr float kHeldUpLimit = 3.0f;
constexpr float kReleaseSeconds = 1.0f;
// A sidestep cut to less than this share of itself ran into a wall; the walker keeps from that side
// for a while.
constexpr float kCutShort = 0.5f;
constexpr float kWallSeconds = 0.5f;

// A cell's slot in the table: its key mixed by a multiply and read from the high half, so that the
// cells around a crowd fall into different slots. The key is linear in the cell, so a neighbour's is the
// own key plus a constant.
constexpr unsigned CellKey(int cx, int cz) {
    return unsigned(cx) * 0x9E3779B1u + unsigned(cz) * 0x85EBCA77u;
}

std::size_t SlotOfKey(unsigned key, std::size_t slots) {
    return std::size_t((std::uint64_t(key) * 0x9E3779B97F4A7C15ull) >> 32) & (slots - 1);
}

// The own cell, then the eight around it.
struct NearCell {
    int dx, dz;
    unsigned keyOffset;
};
constexpr NearCell Near(int dx, int dz) {
    return {dx, dz, CellKey(dx, dz)};
}
constexpr NearCell kCellsNearestFirst[] = {Near(0, 0),   Near(-1, 0), Near(1, 0),  Near(0, -1), Near(0, 1),
                                           Near(-1, -1), Near(1, -1), Near(-1, 1), Near(1, 1)};

// std::floor of a cell coordinate, without the library's care for what a cell index never is.
int FloorToInt(float x) {
    const int t = int(x);  // toward zero
    return float(t) > x && t != std::numeric_limits<int>::min() ? t - 1 : t;
}

}  // namespace

// Slots of the grid's table of cells: a power of two, at least four times the agents placed, so that a
// cell is found at its first slot or the next.
std::size_t NavAgentSystem::CellSlotsFor(std::size_t placed) {
    std::size_t slots = kMinCellSlots;
    while (slots < 4 * placed) slots *= 2;
    return slots;
}

namespace {

// The length of (x, y); std::hypot's care for overflow costs more than all the rest of a choice.
float Norm(float x, float y) {
    return std::sqrt(x * x + y * y);
}

Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}

Vec3 Capped(Vec3 v, float limit) {
    const float length = v.Length();
    return length > limit && length > 0 ? v * (limit / length) : v;
}

}  // namespace

void NavAgentSystem::BuildGrid(float maxRadius, float maxSpeed) {
    if (!(maxRadius > 0) || !std::isfinite(maxRadius) || !std::isfinite(maxSpeed)) {
        cellSize_ = 0;
        gridSorted_ = false;
        return;
    }
    // Wide enough that everyone a walker could meet within half its horizon is in a neighbouring cell.
    const float cellSize = 2 * maxRadius + kMargin + 0.5f * maxSpeed * kHorizon;
    bool sameCells = gridSorted_ && cellSize == cellSize_;
    cellSize_ = cellSize;
    // While everyone is in the cell they were in, the cells hold the same agents in the same order and
    // only where they stand is new: most steps, as a walker crosses a cell in about a second.
    int placed = 0;
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        if (roles_[i] == kNone) continue;
        const Vec3 p = agents_[i].position;
        const std::pair<int, int> cell{FloorToInt(p.x / cellSize_), FloorToInt(p.z / cellSize_)};
        sameCells = sameCells && cell == cells_[i];
        if (sameCells) {
            GridItem& item = gridItems_[gridSlots_[i]];
            item.x = p.x;
            item.z = p.z;
        }
        cells_[i] = cell;
        ++placed;
    }
    if (!sameCells) SortIntoCells(std::size_t(placed));
}

std::size_t NavAgentSystem::CellSlot(unsigned key, int cx, int cz) const {
    std::size_t slot = SlotOfKey(key, cellSlots_);
    while (cellTable_[slot].count > 0 && (cellTable_[slot].cx != cx || cellTable_[slot].cz != cz))
        slot = (slot + 1) & (cellSlots_ - 1);
    return slot;
}

void NavAgentSystem::SortIntoCells(std::size_t placed) {
    // Counting sort by cell: each agent's cell is found or taken in the table (open addressing) and
    // counted, the cells are given their ranges, and the agents are filled in slot order, so that a cell
    // lists its agents in slot order whatever the table.
    cellSlots_ = CellSlotsFor(placed);  // the table was sized when the agents were added
    std::fill_n(cellTable_.begin(), cellSlots_, GridCell{});
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        if (roles_[i] == kNone) continue;
        const auto [cx, cz] = cells_[i];
        const std::size_t slot = CellSlot(CellKey(cx, cz), cx, cz);
        GridCell& cell = cellTable_[slot];
        cell.cx = cx, cell.cz = cz;
        ++cell.count;
        gridSlots_[i] = std::uint32_t(slot);  // the cell for now, the item once filled in
    }
    int start = 0;
    for (std::size_t slot = 0; slot < cellSlots_; ++slot) {
        GridCell& cell = cellTable_[slot];
        cell.start = cell.end = start;
        start += cell.count;
    }
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        if (roles_[i] == kNone) continue;
        const int item = cellTable_[gridSlots_[i]].end++;
        gridSlots_[i] = std::uint32_t(item);
        gridItems_[std::size_t(item)] = {std::uint32_t(i), agents_[i].position.x, agents_[i].position.z};
    }
    gridSorted_ = true;
    ++gridSorts_;
}

const NavAgentSystem::NearCells& NavAgentSystem::CellsAround(std::uint32_t index) {
    NearCells& near = nearCells_[index];
    if (near.sort == gridSorts_) return near;
    near.sort = gridSorts_;
    near.count = 0;
    const auto [cx, cz] = cells_[index];
    const unsigned key = CellKey(cx, cz);
    for (const auto& [dx, dz, keyOffset] : kCellsNearestFirst) {
        const GridCell& cell = cellTable_[CellSlot(key + keyOffset, cx + dx, cz + dz)];
        if (cell.count > 0) near.ranges[near.count++] = {cell.start, cell.end};
    }
    return near;
}

template <class Visit>
void NavAgentSystem::ForNeighbours(std::uint32_t index, Visit&& visit) {
    // The nearest few of the first candidates met, own cell first: in a herd packed at one spot every
    // agent has hundreds in its cells, and dodging a few at a time still spreads them out.
    std::array<std::uint32_t, kMaxNeighbours> nearest;
    std::array<float, kMaxNeighbours> nearestDistance2;
    int found = 0, scanned = 0;
    const Vec3 at = agents_[index].position;
    const NearCells& near = CellsAround(index);
    for (int c = 0; c < near.count; ++c) {
        const auto [start, end] = near.ranges[std::size_t(c)];
        for (int k = start; k < end && scanned < kMaxScanned; ++k) {
            const GridItem& item = gridItems_[std::size_t(k)];
            if (item.index == index) continue;
            ++scanned;
            const std::uint32_t other = item.index;
            const float apartX = item.x - at.x, apartZ = item.z - at.z;
            const float distance2 = apartX * apartX + apartZ * apartZ;
            if (found == kMaxNeighbours && distance2 >= nearestDistance2[kMaxNeighbours - 1]) continue;
            int place = found < kMaxNeighbours ? found++ : kMaxNeighbours - 1;
            for (; place > 0 && nearestDistance2[std::size_t(place) - 1] > distance2; --place) {
                nearest[std::size_t(place)] = nearest[std::size_t(place) - 1];
                nearestDistance2[std::size_t(place)] = nearestDistance2[std::size_t(place) - 1];
            }
            nearest[std::size_t(place)] = other;
            nearestDistance2[std::size_t(place)] = distance2;
        }
    }
    for (int i = 0; i < found; ++i) visit(nearest[std::size_t(i)]);
}

void NavAgentSystem::PlanAvoidance(float deltaTime, float maxRadius, float maxSpeed) {
    for (std::size_t i = 0; i < agents_.size(); ++i) moves_[i] = {};
    BuildGrid(maxRadius, maxSpeed);
    if (cellSize_ <= 0) {
        // No room taken by anyone: nobody to avoid.
        std::fill(paces_.begin(), paces_.end(), 1.0f);
        std::fill(sideways_.begin(), sideways_.end(), 0.0f);
        return;
    }
    // In slot order, walkers and pushed standing agents alike: both move others.
    for (const std::uint32_t i : planned_) {
        if (roles_[i] == kWalker)
            SteerWalker(i, deltaTime);
        else
            SpreadStanding(i);
    }
}

void NavAgentSystem::ApplyGivingWay(float deltaTime) {
    for (const std::uint32_t i : standing_) {
        if (moves_[i] == Vec3{}) {  // most of them, most steps: nobody near
            disturbed_[i] = 0;
            continue;
        }
        const Vec3 move = Capped(moves_[i], kGiveWaySpeed * deltaTime);
        disturbed_[i] = move.SqrLength() > 1e-8f;
        // Pushed aside, it still stands arrived: its remaining distance stays as it was.
        if (disturbed_[i]) Slide(agents_[i], move);
    }
}

namespace {

// Someone a walker must keep clear of this step, in the walker's frame (along its heading, and to its
// side): where they are, how close the two may come (gap2: the squared distance beyond that; touching:
// the least closing speed that still counts when they already touch), and how the closing velocity
// follows from a candidate's pace and sidestep (closing = pace * perPace + sideways * perSide + fixed).
// Against a walker the test is reciprocal, each taking half of the turn away; a standing agent is gone
// round, never waited for, so slowing down does not count against it (perPace 0).
struct Obstacle {
    float aheadDistance, sideDistance;
    float gap2, touching;
    float perPace, perSide;
    float fixedAhead, fixedSide;
};

// What a velocity gives up of the path's pace; with the way ahead blocked, stepping aside is how to get
// past: it earns what slowing costs.
float Lost(float pace, float sideways) {
    return 1 - pace - kStepAsideGain * std::abs(sideways);
}

float Lean(float sideways) {
    return sideways < 0 ? kSideBias * -sideways : 0.0f;
}

// Seconds until a candidate with the given closing velocity comes within reach of the obstacle; the
// horizon when it never does (or is moving away from an overlap), 0 when it is overlapping and closing.
float TimeToContact(const Obstacle& o, float closingAhead, float closingSide) {
    const float along = o.aheadDistance * closingAhead + o.sideDistance * closingSide;
    // Already touching: only closing in further counts (the overlap itself is pushed apart).
    if (o.gap2 < 0) return along > o.touching ? 0.0f : kHorizon;
    if (along <= 0) return kHorizon;
    const float speed2 = closingAhead * closingAhead + closingSide * closingSide;
    const float discriminant = along * along - speed2 * o.gap2;
    if (discriminant < 0) return kHorizon;
    return std::min(kHorizon, (along - std::sqrt(discriminant)) / speed2);
}

}  // namespace

void NavAgentSystem::SteerWalker(std::uint32_t index, float deltaTime) {
    const Agent& self = agents_[index];
    nearWalkerCounts_[index] = 0;
    const Vec3 heading = Normalized(Flat(self.velocity));
    if (heading.SqrLength() == 0) return;
    const Vec3 side{heading.z, 0, -heading.x};
    const float speed = self.params.speed;
    // The candidate velocities: a share of the path's pace ahead and of half of it to either side.
    const float currentAhead = speed * paces_[index], currentSide = speed * sideways_[index];
    std::array<Obstacle, kMaxNeighbours> obstacles;  // only the first obstacleCount are written and read
    int obstacleCount = 0;
    bool onlyStanding = true;
    Vec3 push;
    // Standing agents on a walker's way step aside ahead of it; a walker near its place does not go
    // round them at all, and pushes aside those it touches.
    const bool arriving = self.remaining < kAmongThem;
    ForNeighbours(index, [&](std::uint32_t other) {
        const Agent& them = agents_[other];
        const Role role = Role(roles_[other]);
        const float reach = self.params.radius + them.params.radius;
        const Vec3 apart = Flat(them.position - self.position);
        const float distance2 = apart.SqrLength();
        const bool walker = role == kWalker;
        const bool givesWay = role == kStanding && arriving;
        const float aheadDistance = Dot(apart, heading), sideDistance = Dot(apart, side);
        if (walker) nearWalkers_[index][nearWalkerCounts_[index]++] = other;
        if (role == kStanding) PartAhead(other, side, aheadDistance, sideDistance, reach + kMargin);
        if (distance2 < reach * reach) {
            // Overlapping now: pushed apart by shares.
            const float distance = std::sqrt(distance2);
            const float selfShare = walker ? 0.5f : role == kStanding ? (givesWay ? 0.0f : 0.5f) : 1.0f;
            const Vec3 away = distance > 1e-4f ? apart * (-1 / distance) : side;
            const float overlap = reach - distance;
            push += away * (overlap * selfShare);
            if (role == kStanding) moves_[other] += away * (-overlap * (1 - selfShare));
        }
        if (givesWay) return;
        // A walker let through is kept clear of by everyone else, as if it could not turn.
        const bool reciprocal = walker && releases_[other] <= 0;
        const bool standing = !walker;
        // Nobody but those gone round: slowing down never helps, so only the full pace is tried.
        onlyStanding = onlyStanding && standing;
        const Vec3 v = lastVelocities_[other];
        const float theirAhead = v.x * heading.x + v.z * heading.z, theirSide = v.x * side.x + v.z * side.z;
        const float k = reciprocal ? 2.0f : 1.0f;
        const float keep = reach + kMargin;
        Obstacle& o = obstacles[std::size_t(obstacleCount++)];
        o.aheadDistance = aheadDistance;
        o.sideDistance = sideDistance;
        o.gap2 = distance2 - keep * keep;
        o.touching = o.gap2 < 0 ? kClosingSpeed * std::sqrt(distance2) : 0.0f;
        o.perPace = standing ? 0.0f : k * speed;
        o.perSide = k * speed;
        o.fixedAhead = (standing ? speed : 0.0f) - theirAhead - (reciprocal ? currentAhead : 0.0f);
        o.fixedSide = -theirSide - (reciprocal ? currentSide : 0.0f);
    });
    // The first contact within the horizon at this velocity; any time below `enough` already rules the
    // velocity out, so the search stops there.
    const auto soonest = [&](float pace, float sideways, float enough) {
        float first = kHorizon;
        for (int k = 0; k < obstacleCount && first >= enough; ++k) {
            const Obstacle& o = obstacles[std::size_t(k)];
            first = std::min(
                first, TimeToContact(o, pace * o.perPace + o.fixedAhead, sideways * o.perSide + o.fixedSide));
        }
        return first;
    };
    const auto danger = [&](float first) {
        return first < kHorizon ? kHorizon / std::max(first, 0.5f * deltaTime) - 1 : 0.0f;
    };
    // Leaving the path's pace, changing from the last step's choice, leaning to one side. The change
    // only adds to what the rest costs (`least`), so a velocity whose least is past the best needs no more.
    const auto least = [](float pace, float sideways) {
        return kWantedWeight * Lost(pace, sideways) + Lean(sideways);
    };
    const auto price = [&](float pace, float sideways) {
        const float change = Norm(pace - paces_[index], sideways - sideways_[index]);
        return kWantedWeight * Lost(pace, sideways) + kChangeWeight * change + Lean(sideways);
    };
    float bestPace = 1, bestSideways = 0;
    const float ahead = soonest(1, 0, 0);
    // Nothing in the way of the path's own velocity: it is the cheapest choice.
    if (ahead < kHorizon) {
        float best = price(1, 0) + kDangerWeight * danger(ahead);
        const bool letThrough = releases_[index] > 0;
        const float wallSide = wallTimes_[index] > 0 ? float(wallSides_[index]) : 0.0f;
        for (const float pace : kPaces) {
            if ((letThrough || onlyStanding) && pace < 1) break;
            // The paces come slowest last: once the widest sidestep cannot make up for this one, none
            // after it can either.
            if (least(pace, kWidestSideways) >= best) break;
            for (const float sideways : kSideways) {
                if (sideways * wallSide > 0 || (pace == 1 && sideways == 0)) continue;
                if (least(pace, sideways) >= best) continue;
                const float base = price(pace, sideways);
                if (base >= best) continue;
                // The soonest contact this velocity may have and still beat the best so far.
                const float enough = kHorizon / ((best - base) / kDangerWeight + 1);
                const float c = base + kDangerWeight * danger(soonest(pace, sideways, enough));
                if (c < best) best = c, bestPace = pace, bestSideways = sideways;
            }
        }
    }
    // Pace and sidestep change no faster than the walker can speed up or slow down.
    const float changeLimit = kAcceleration * deltaTime / speed;
    const float wantedChange = Norm(bestPace - paces_[index], bestSideways - sideways_[index]);
    const float share = wantedChange > changeLimit ? changeLimit / wantedChange : 1.0f;
    float pace = paces_[index] + (bestPace - paces_[index]) * share;
    sideways_[index] += (bestSideways - sideways_[index]) * share;
    KeepGoing(index, pace, deltaTime);
    paces_[index] = pace;
    // An overlap is pushed apart whichever way it lies; head on, a push also steps to one side to pass.
    const Vec3 across = push - heading * Dot(push, heading);
    if (across.SqrLength() < 0.01f * push.SqrLength()) push += side * (0.5f * push.Length());
    const Vec3 move = (side * sideways_[index] + heading * std::min(0.0f, pace)) * (speed * deltaTime) + push;
    moves_[index] = Capped(move, kMaxSidestepShare * speed * deltaTime);
}

void NavAgentSystem::SeparateWalkers() {
    // A push can close another gap in a packed group: a second pass, or a third, settles it.
    bool pushed = true;
    for (int pass = 0; pass < kSeparationPasses && pushed; ++pass) {
        pushed = false;
        for (const std::uint32_t i : walkers_)
            if (roles_[i] == kWalker) pushed |= SeparateFromNearWalkers(i);  // not one that just arrived
    }
}

bool NavAgentSystem::SeparateFromNearWalkers(std::uint32_t index) {
    Agent& self = agents_[index];
    bool pushed = false;
    for (int k = 0; k < nearWalkerCounts_[index]; ++k) {
        const std::uint32_t other = nearWalkers_[index][std::size_t(k)];
        if (roles_[other] != kWalker) continue;  // one that arrived on this step stays put
        Agent& them = agents_[other];
        const Vec3 apart = Flat(them.position - self.position);
        const float reach = self.params.radius + them.params.radius;
        const float distance2 = apart.SqrLength();
        // Within a body of its place, a walker may have to squeeze past (the standing ones there give way).
        if (distance2 >= reach * reach || self.remaining < reach || them.remaining < reach) continue;
        const float distance = std::sqrt(distance2);
        // Exactly on top of each other: part along the slot order, so the two go different ways.
        const Vec3 away = distance > 1e-4f ? apart * (1 / distance) : Vec3{1, 0, 0};
        // The second takes whatever a wall kept the first from taking.
        Slide(them, away * (0.5f * (reach - distance)));
        const float left = reach - Dot(Flat(them.position - self.position), away);
        if (left > 0) Slide(self, away * -left);
        Remeasure(self);
        Remeasure(them);
        pushed = true;
    }
    return pushed;
}

void NavAgentSystem::Sidestep(std::uint32_t index) {
    Agent& agent = agents_[index];
    const Vec3 move = moves_[index];
    const float length2 = move.SqrLength();
    if (length2 == 0) return;
    const Vec3 before = agent.position;
    Slide(agent, move);
    Remeasure(agent);
    const float achieved = Dot(Flat(agent.position - before), move) / length2;
    if (achieved >= kCutShort) return;
    const Vec3 heading = Normalized(Flat(agent.velocity));
    wallSides_[index] = Dot(move, Vec3{heading.z, 0, -heading.x}) > 0 ? 1 : -1;
    wallTimes_[index] = kWallSeconds;
    sideways_[index] *= std::max(0.0f, achieved);
}

void NavAgentSystem::PartAhead(std::uint32_t standing, Vec3 side, float ahead, float across, float room) {
    if (ahead <= 0 || ahead > kPartAhead || std::abs(across) >= room) return;
    moves_[standing] += side * ((across < 0 ? -1.0f : 1.0f) * (room - std::abs(across)));
}

void NavAgentSystem::KeepGoing(std::uint32_t index, float& pace, float deltaTime) {
    wallTimes_[index] -= deltaTime;
    if (releases_[index] > 0) {
        releases_[index] -= deltaTime;
        return;
    }
    if (pace > kHeldUpPace) {
        heldUp_[index] = 0;
        return;
    }
    heldUp_[index] += deltaTime;
    if (heldUp_[index] <= kHeldUpLimit) return;
    // Held up long enough: it goes on at full pace for a while, dodging sideways only.
    heldUp_[index] = 0;
    releases_[index] = kReleaseSeconds;
    pace = 1;
    ++heldUpReleases_;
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
