#pragma once
// The walkable surface of a scene: a Recast navigation mesh built once from the ground boxes (their top
// faces are walkable) and the obstacle boxes (cut out, widened by the agent radius), and the Detour
// queries that agents use: nearest point, path as corners, constrained moves along the surface.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/core/Math.h"

namespace engine {

// An axis-aligned box turned about the vertical axis through its centre.
struct NavBox {
    Vec3 center;
    Vec3 size;
    float yawDegrees = 0;
};

struct NavMeshBuildSettings {
    float cellSize = 0.5f;     // horizontal voxel size; 0.5 m keeps a farm-sized build far below 100 ms
    float cellHeight = 0.1f;   // vertical voxel size; the error of the mesh height
    float agentRadius = 0.5f;  // obstacles are widened by this much
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
};

enum class NavPathStatus { Failed, Partial, Complete };

// Where a walker stands and the polygon that holds it, kept from move to move so that a short move
// starts without searching for the polygon under it (the search costs more than the move).
struct NavPlace {
    Vec3 point;
    dtPolyRef polygon = 0;    // 0: not known yet
    std::uint32_t build = 0;  // the mesh build the polygon belongs to
    // A disc around `clearCenter` with no wall in it: a move that starts and ends inside it is the
    // straight move, with no query (most of a walker's moves, away from walls).
    Vec3 clearCenter;
    float clearRadius = 0;
};

struct NavPathResult {
    NavPathStatus status = NavPathStatus::Failed;
    int cornerCount = 0;  // corners written, start and end included
};

class NavMesh {
public:
    // The most polygons a path crosses; a longer one is cut short (a partial path).
    static constexpr int kMaxPathPolys = 256;
    // A straight path has at most one corner per polygon crossed, plus its start and end.
    static constexpr int kMaxCorners = kMaxPathPolys + 2;

    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Replaces the mesh. False (logged, mesh left empty) when nothing walkable results.
    bool Build(std::span<const NavBox> ground, std::span<const NavBox> obstacles,
               const NavMeshBuildSettings& settings = {});
    void Clear();
    bool IsBuilt() const { return mesh_ != nullptr; }
    // The built Detour mesh, for tools that compare with Detour's own agents; null before a build.
    const dtNavMesh* DetourMesh() const { return mesh_.get(); }
    int PolygonCount() const;

    // The nearest point of the mesh within maxDistance of p (horizontally and vertically).
    std::optional<Vec3> SamplePosition(Vec3 p, float maxDistance) const;

    // Corners of the shortest path from the mesh point nearest to `from` to the one nearest to `to`.
    // An unreachable `to` gives a partial path to the reachable point closest to it.
    NavPathResult FindPath(Vec3 from, Vec3 to, std::span<Vec3> corners) const;

    // Slides from `from` toward `to` without leaving the mesh; returns where the move ends.
    Vec3 MoveAlongSurface(Vec3 from, Vec3 to) const;
    // The same, starting from the polygon of `place` (followed to `from` if the walker went on since),
    // and leaving `place` where the move ends.
    Vec3 MoveAlongSurface(NavPlace& place, Vec3 from, Vec3 to) const;

    // Whether p lies within the mesh's bounding box grown by `margin` on every side (false for a point
    // that is not finite, or when no mesh is built).
    bool WithinBounds(Vec3 p, float margin) const;
    // The point of the mesh nearest to p's nearest point of the bounding box: where something that
    // strayed off the mesh is put back. Nothing when no mesh is built.
    std::optional<Vec3> PutBack(Vec3 p) const;

private:
    struct Nearest {
        dtPolyRef ref = 0;
        Vec3 point;
    };
    // Nearest polygon near p, widening the search to the whole mesh when nothing is close.
    Nearest FindNearest(Vec3 p) const;
    Nearest FindNearestWithin(Vec3 p, Vec3 halfExtents) const;
    // The polygon under p, followed from the kept place when it still belongs to this build, else
    // searched for; 0 when p is off the mesh.
    dtPolyRef PolygonAt(const NavPlace& place, Vec3 p) const;
    // Sets the place's wall-free disc around its point.
    void FindClearDisc(NavPlace& place) const;

    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };

    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    dtQueryFilter filter_;
    Vec3 boundsMin_;
    Vec3 boundsMax_;
    std::uint32_t build_ = 0;  // counts the builds, so that a place kept from an older mesh is not used
    // Scratch for one query at a time (the engine is single-threaded).
    mutable std::vector<dtPolyRef> pathPolys_;
    mutable std::vector<float> cornerCoords_;
};

}  // namespace engine
