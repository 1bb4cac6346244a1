#pragma once
// Path-following agents on a NavMesh. Each agent walks its own straight path (the corners of its
// Detour corridor), so its remaining distance is exact and it stops on the first step that brings it
// inside its stopping distance, or at its destination. Path requests wait in a queue served a fixed
// number per step; the agent reads as path-pending meanwhile and keeps doing what it did before.
// Walkers slow down and sidestep for the walkers they would meet and go round standing agents, who
// give way a little (NavAgentAvoidance.cpp); walkers left overlapping after a step are pushed apart,
// and one held up too long is let through, so every walker arrives. A walker put off the straight line
// of its path walks along the surface until its next corner, so that it never crosses a wall. Buffers
// are sized when an agent is added, so stepping allocates nothing.

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/navigation/NavMesh.h"

namespace engine {

struct NavAgentId {
    std::uint32_t index = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t generation = 0;
    bool IsValid() const { return index != std::numeric_limits<std::uint32_t>::max(); }
    bool operator==(const NavAgentId&) const = default;
};

// Settings an agent's owner may change at any time; the next step uses them.
struct NavAgentParams {
    float speed = 3.5f;             // metres per second
    float stoppingDistance = 0.0f;  // the agent stops once closer than this to its destination
    float radius = 0.5f;            // how much room the agent takes among the others
    bool enabled = true;            // a disabled agent keeps its place and is not steered
};

class NavAgentSystem {
public:
    static constexpr int kDefaultPathRequestsPerStep = 16;
    // A placement this far off the mesh snaps onto it; farther away the agent stays where it was put.
    static constexpr float kPlacementSnapDistance = 5.0f;

    explicit NavAgentSystem(const NavMesh& mesh, int pathRequestsPerStep = kDefaultPathRequestsPerStep);

    NavAgentId Add(Vec3 position, const NavAgentParams& params = {});
    void Remove(NavAgentId id);
    bool Contains(NavAgentId id) const { return Find(id) != nullptr; }
    int Count() const { return liveCount_; }

    // Null for an unknown agent.
    NavAgentParams* Params(NavAgentId id) {
        Agent* agent = Find(id);
        return agent ? &agent->params : nullptr;
    }
    const NavAgentParams* Params(NavAgentId id) const {
        return const_cast<NavAgentSystem*>(this)->Params(id);
    }

    // Queues a path to the destination. False for an unknown agent or a destination that is not finite.
    bool SetDestination(NavAgentId id, Vec3 destination);
    // Drops the path and any queued request; the agent stands and reads remaining distance 0.
    void ResetPath(NavAgentId id);
    // Places the agent. A walking or waiting agent goes on to its destination from the new place;
    // a standing one stands there.
    void Warp(NavAgentId id, Vec3 position);

    // Read by every agent's owner on every frame: inline.
    Vec3 Position(NavAgentId id) const {
        const Agent* agent = Find(id);
        return agent ? agent->position : Vec3{};
    }
    Vec3 Velocity(NavAgentId id) const {
        const Agent* agent = Find(id);
        return agent ? agent->velocity : Vec3{};
    }
    Vec3 Destination(NavAgentId id) const {
        const Agent* agent = Find(id);
        return agent ? agent->destination : Vec3{};
    }
    // Along the agent's path from where it stands; 0 for an agent that was never sent anywhere.
    float RemainingDistance(NavAgentId id) const {
        const Agent* agent = Find(id);
        return agent ? agent->remaining : 0.0f;
    }
    bool PathPending(NavAgentId id) const {
        const Agent* agent = Find(id);
        return agent && agent->pathPending;
    }
    bool HasPath(NavAgentId id) const {
        const Agent* agent = Find(id);
        return agent && agent->hasPath;
    }

    // Serves queued path requests (up to the per-step budget), then moves every enabled agent.
    void Step(float deltaTime);
    // How often a walker slowed down too long behind others was let through at full pace.
    std::uint64_t HeldUpReleases() const { return heldUpReleases_; }
    // How often a walker that made no headway (sidestepped against a wall) asked for a new path.
    std::uint64_t BlockedReplans() const { return blockedReplans_; }

private:
    struct Agent {
        std::uint32_t generation = 0;
        bool live = false;
        NavAgentParams params;
        Vec3 position;
        Vec3 velocity;
        Vec3 destination;
        float remaining = 0;
        bool pathPending = false;
        bool hasPath = false;
        std::vector<Vec3> corners;  // sized once to NavMesh::kMaxCorners
        int cornerCount = 0;
        int next = 0;               // the corner being walked to
        float lengthAfterNext = 0;  // path length from corners[next] to the end
        NavPlace place;             // where its last move along the surface left it, with the polygon
        // Put off the straight line between its corners (a sidestep, a push): a wall may stand between it
        // and its next corner, so it walks along the surface until it reaches that corner.
        bool offLine = false;
    };

    Agent* Find(NavAgentId id) {
        if (id.index >= agents_.size()) return nullptr;
        Agent& agent = agents_[id.index];
        return agent.live && agent.generation == id.generation ? &agent : nullptr;
    }
    const Agent* Find(NavAgentId id) const { return const_cast<NavAgentSystem*>(this)->Find(id); }
    void Request(NavAgentId id, Agent& agent);
    void ServeRequests();
    void PlanPath(Agent& agent);
    static bool Arrived(const Agent& agent);
    static void Advance(Agent& agent, float distance);
    // Advance, along the surface for one off its line: where no wall is in the way, exactly Advance.
    void Walk(Agent& agent, float distance) const;
    static void Remeasure(Agent& agent);
    // What an agent is to the avoidance this step.
    enum Role : char {
        kNone,      // not live
        kWalker,    // walked this step
        kArriving,  // arrived on this step: it stays put and others go round it
        kStanding,  // enabled and standing: it gives way
        kFixed,     // disabled: it keeps its place
    };
    // Works out, from the positions before anyone moves, each walker's pace and sidestep and how far
    // each standing agent gives way (paces_, moves_).
    void PlanAvoidance(float deltaTime, float maxRadius, float maxSpeed);
    void BuildGrid(float maxRadius, float maxSpeed);
    void SortIntoCells(std::size_t placed);
    // The table slot of the cell (cx, cz) of this key: the one holding it, or the free one it would take.
    std::size_t CellSlot(unsigned key, int cx, int cz) const;
    static std::size_t CellSlotsFor(std::size_t placed);
    static constexpr std::size_t kMinCellSlots = 64;
    // Visits the agent's nearest neighbours (at most kMaxNeighbours, nearest first) among at most
    // kMaxScanned of those in its cell and the eight around it.
    template <class Visit>
    void ForNeighbours(std::uint32_t index, Visit&& visit);
    static constexpr int kMaxNeighbours = 8;
    static constexpr int kMaxScanned = 64;
    // Picks the walker's pace and sidestep among a few velocities, the one that keeps clear of its
    // neighbours over a short horizon at the least cost (reciprocal velocity obstacles).
    void SteerWalker(std::uint32_t index, float deltaTime);
    // Has a standing agent ahead of a walker step aside, out of its way by `room` (where it stands in the
    // walker's frame: along its heading, and to its side).
    void PartAhead(std::uint32_t standing, Vec3 side, float ahead, float across, float room);
    // Counts how long a walker has been slowed, and lets it through when that is too long.
    void KeepGoing(std::uint32_t index, float& pace, float deltaTime);
    void SpreadStanding(std::uint32_t index);
    // Moves a walker by its sidestep (moves_); one that a wall cut short stops leaning that way for a
    // while, so that what it plans is what it can do.
    void Sidestep(std::uint32_t index);
    // Moves the agent along the surface from where it stands, starting from its kept polygon.
    void Slide(Agent& agent, Vec3 move);
    // A sidestep can put a wall between a walker and its next corner, which it then walks into on every
    // step: one that gains at most kLeastProgress of its stride for kBlockedLimit seconds asks for a new
    // path from where it stands.
    void KeepOnCourse(std::uint32_t index, float gained, float stride, float deltaTime);
    static constexpr float kLeastProgress = 0.1f;
    static constexpr float kBlockedLimit = 0.5f;
    // Moves the standing agents out of the way (at most at walking pace).
    void ApplyGivingWay(float deltaTime);
    // Pushes apart, each by half and along the surface, the walkers that this step's moves left
    // overlapping, so that none walks into another whatever it chose (a let-through one included).
    void SeparateWalkers();
    bool SeparateFromNearWalkers(std::uint32_t index);
    static constexpr int kSeparationPasses = 3;

    const NavMesh& mesh_;
    int pathRequestsPerStep_;
    std::vector<Agent> agents_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<NavAgentId> requests_;  // oldest first
    // Avoidance state, one entry per slot: role this step, pushed on the last step (a standing agent that
    // was pushed spreads the crowd on), grid cell and move.
    std::vector<char> roles_;
    std::vector<char> disturbed_;
    std::vector<std::pair<int, int>> cells_;
    std::vector<Vec3> moves_;
    std::vector<float> paces_;            // share of its speed a walker walks along its path
    std::vector<float> sideways_;         // share of its speed a walker steps aside
    std::vector<signed char> wallSides_;  // the side a walker's last cut-short sidestep went (-1 or 1)
    std::vector<float> wallTimes_;        // seconds it still keeps from that side
    std::vector<Vec3> lastVelocities_;    // how each agent moved on the last step
    std::vector<float> heldUp_;           // seconds a walker has been slowed for in a row
    std::vector<float> releases_;         // seconds a let-through walker still walks at full pace
    std::vector<float> blocked_;          // seconds a walker has made no headway for in a row
    std::vector<Vec3> stepStarts_;        // where each walker stood before this step's moves
    // This step's walkers, its standing agents, and the two that plan (the walkers and the pushed
    // standing ones), each in slot order: the passes over them read nobody else.
    std::vector<std::uint32_t> walkers_;
    std::vector<std::uint32_t> standing_;
    std::vector<std::uint32_t> planned_;
    // The walkers among each walker's neighbours this step (SeparateWalkers looks at them only).
    std::vector<std::array<std::uint32_t, kMaxNeighbours>> nearWalkers_;
    std::vector<unsigned char> nearWalkerCounts_;
    std::uint64_t heldUpReleases_ = 0;
    std::uint64_t blockedReplans_ = 0;
    // The grid: a table of the cells with agents in them (open addressing on the cell), each with its
    // range of gridItems_, which hold what the neighbour search reads of an agent side by side in cell
    // order: no look-up into the agents themselves until one is among the nearest.
    struct GridCell {
        int cx = 0, cz = 0;
        int count = 0;  // 0: a free slot
        int start = 0, end = 0;
    };
    struct GridItem {
        std::uint32_t index;
        float x, z;
    };
    std::vector<GridCell> cellTable_;        // sized to CellSlotsFor(agents) when an agent is added
    std::size_t cellSlots_ = kMinCellSlots;  // the part of it in use by this step's grid
    std::vector<GridItem> gridItems_;
    std::vector<std::uint32_t> gridSlots_;  // where each agent's item is in gridItems_
    // The cells around an agent with anyone in them, nearest first (its own, then the eight around it),
    // as ranges of gridItems_: found again only once the grid has been sorted anew.
    struct NearCells {
        std::array<std::pair<int, int>, 9> ranges;
        int count = 0;
        std::uint64_t sort = 0;  // the grid sort they were found in; 0: none yet
    };
    std::vector<NearCells> nearCells_;
    std::uint64_t gridSorts_ = 0;
    const NearCells& CellsAround(std::uint32_t index);
    // The grid holds everyone live, sorted into the cells of cellSize_ (cleared when an agent comes or
    // goes): a step in which nobody changed cell only moves the items.
    bool gridSorted_ = false;
    float cellSize_ = 1.0f;
    int liveCount_ = 0;
};

}  // namespace engine
