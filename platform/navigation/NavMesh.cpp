/*
 * Turns ground and obstacle boxes into one Detour tile through Recast's voxel pipeline, then
 * answers point, path and movement queries on it. Building runs in a fixed order: boxes are
 * checked, ground tops become triangles, settings become voxel counts, obstacles are cut out, and
 * the polygons are packed for Detour; the new mesh is installed only after the last step succeeds.
 * Queries first snap their points to polygons and share one filter and two scratch buffers.
 * Movement also carries a caller-owned place, whose polygon and wall-free disc save searches and
 * count only while its build number matches the mesh's.
 */
#include "platform/navigation/NavMesh.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace engine {
namespace {

// Size of the query's node pool. A search that runs out of nodes ends at the best polygon it
// reached, which FindPath reports as a partial path.
constexpr int kMaxSearchNodes = 2048;
// Detour refuses polygons with more than six vertices, so this cannot be raised on its own.
constexpr int kVertsPerPoly = 6;
// BuildPolyMesh sets this bit and the query filter asks for it; the two must agree, or queries
// find no polygon.
constexpr unsigned short kWalkableFlag = 1;
// Searching near a point first keeps the common query cheap; only stray points pay for a wide search.
constexpr Vec3 kNearSearchExtents{2.0f, 4.0f, 2.0f};
// Polygons a move along the surface may cross: far more than a step's short move ever does.
constexpr int kMaxVisited = 16;
// Closer than 1 mm, horizontally, counts as the same point.
constexpr float kSamePointSquared = 1e-6f;
// How far from a place the wall-free disc around it is looked for, and how far a walker goes on from
// the disc's centre before it is looked for again (near a wall the disc is small, and looking for it
// on every move would cost more than the moves it saves).
constexpr float kClearSearch = 2.0f;
constexpr float kClearRefresh = 0.5f;

// Ignores height and skips the square root, so results must be compared with squared limits.
float FlatDistanceSquared(Vec3 a, Vec3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

using DtVec = std::array<float, 3>;
DtVec ToDt(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 FromDt(const float* v) {
    return {v[0], v[1], v[2]};
}

// Recast reports its problems through a context; ours sends them to the log.
class LogContext : public rcContext {
public:
    LogContext() : rcContext(false) {}

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        std::string line = "navigation: " + std::string(message, std::size_t(std::max(length, 0)));
        if (category == RC_LOG_ERROR)
            Log::Error(line);
        else
            Log::Warning(line);
    }
};

// The free function is part of the type, so the deleter stores nothing. Recast's objects come from
// its own allocator and must go back through the matching rcFree function.
template <class T, void (*Free)(T*)>
struct RecastDeleter {
    void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactPtr =
    std::unique_ptr<rcCompactHeightfield, RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;

// The four corners of a box's footprint, turned about its centre, at height y.
std::array<Vec3, 4> Footprint(const NavBox& box, float y) {
    const float yaw = box.yawDegrees * kDeg2Rad;
    const float c = std::cos(yaw), s = std::sin(yaw);
    const float hx = box.size.x * 0.5f, hz = box.size.z * 0.5f;
    std::array<Vec3, 4> corners;
    // The corners go round the rectangle in order. GroundTops splits them into two triangles and
    // MarkObstacles passes them on as one convex polygon; swapping two would make the outline
    // cross itself.
    const float signs[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (int i = 0; i < 4; ++i) {
        // For a 4 by 2 box turned by 90 degrees, c is 0 and s is 1, so the first corner (-2, -1)
        // lands at x - 1, z + 2 from the centre: the long side now runs along z.
        const float lx = signs[i][0] * hx, lz = signs[i][1] * hz;
        // Left-handed, +Y up: a positive yaw turns +Z toward +X.
        corners[std::size_t(i)] = {box.center.x + lx * c + lz * s, y, box.center.z - lx * s + lz * c};
    }
    return corners;
}

// Flat arrays in the layout Recast reads: three floats per vertex, three indices per triangle, one
// area per triangle.
struct GroundGeometry {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    // The bounds start inside out so that the first vertex sets both. Without a vertex they stay
    // that way, which is why Build turns away an empty ground list first.
    Vec3 min{1e30f, 1e30f, 1e30f};
    Vec3 max{-1e30f, -1e30f, -1e30f};
};

// Only the top faces walk; the sides of a ground box add nothing an agent can stand on.
GroundGeometry GroundTops(std::span<const NavBox> ground) {
    GroundGeometry g;
    for (const NavBox& box : ground) {
        const auto corners = Footprint(box, box.center.y + box.size.y * 0.5f);
        // Indices count vertices, not floats. The second box starts at 12 / 3 = 4, so its
        // triangles are 4, 5, 6 and 4, 6, 7.
        const int base = int(g.verts.size() / 3);
        for (const Vec3& v : corners) {
            g.verts.insert(g.verts.end(), {v.x, v.y, v.z});
            g.min = {std::min(g.min.x, v.x), std::min(g.min.y, v.y), std::min(g.min.z, v.z)};
            g.max = {std::max(g.max.x, v.x), std::max(g.max.y, v.y), std::max(g.max.z, v.z)};
        }
        g.tris.insert(g.tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        g.areas.insert(g.areas.end(), {RC_WALKABLE_AREA, RC_WALKABLE_AREA});
    }
    return g;
}

// One value that is not finite would spoil the bounds of the whole grid. Zero height is allowed,
// since a flat box still has a top face; zero width or depth leaves no area.
bool ValidBox(const NavBox& box) {
    return std::isfinite(box.center.x) && std::isfinite(box.center.y) && std::isfinite(box.center.z) &&
           std::isfinite(box.size.x) && std::isfinite(box.size.y) && std::isfinite(box.size.z) &&
           std::isfinite(box.yawDegrees) && box.size.x > 0 && box.size.z > 0 && box.size.y >= 0;
}

// Drops unusable boxes one by one instead of failing the build, and keeps the order of the rest.
std::vector<NavBox> SoundBoxes(std::span<const NavBox> boxes, const char* what) {
    std::vector<NavBox> sound;
    for (const NavBox& box : boxes) {
        if (ValidBox(box))
            sound.push_back(box);
        else
            Log::Warning(std::string("navigation: ignored a ") + what + " box with an empty or invalid size");
    }
    return sound;
}

// Converts metres to voxels. Height and radius round up and climb rounds down, so rounding errs
// toward less walkable space. The defaults give 2.0 / 0.1 = 20, 0.4 / 0.1 = 4 and 0.5 / 0.5 = 1.
// The cell sizes are divisors, so Build checks them beforehand.
rcConfig MakeConfig(const NavMeshBuildSettings& s, const GroundGeometry& g) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = 45.0f;
    cfg.walkableHeight = int(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = int(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = 0;  // long edges need no splitting: fewer polygons make path searches cheaper
    // In voxels. Tighter keeps every stair step of a turned obstacle's outline (four times the polygons
    // and path searches three times slower); looser lets paths cut the obstacles' corners.
    cfg.maxSimplificationError = 0.9f;
    // Areas are in cells, so their real size changes with cellSize. At 0.5 m, an isolated region
    // under 64 cells (16 square metres) is dropped, and regions under 400 cells (100 square
    // metres) are merged into neighbours where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kVertsPerPoly;
    // The grid gets one spare cell on each side of the ground. Vertically, with ground at 0 and
    // 0.1 m voxels, it starts at -0.999; the ground lies 9.99 voxels up, is lifted to 10, and ends
    // at 0.001.
    cfg.bmin[0] = g.min.x - s.cellSize;
    // Recast lifts a surface to the next voxel boundary; starting the grid a hair under a whole number of
    // voxels below the lowest ground keeps that ground at its true height instead of a voxel above it.
    cfg.bmin[1] = g.min.y - (10.0f - 0.01f) * s.cellHeight;
    cfg.bmin[2] = g.min.z - s.cellSize;
    cfg.bmax[0] = g.max.x + s.cellSize;
    cfg.bmax[1] = g.max.y + s.agentHeight + 1.0f;
    cfg.bmax[2] = g.max.z + s.cellSize;
    // Needs the finished bounds. Ground 100 m wide plus two spare cells of 0.5 m makes 101 / 0.5 =
    // 202 cells.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

// Obstacles are never rasterized, so their tops do not become walkable; they only clear the area
// of ground already in the field. Ground lower than a climb below a box stays walkable.
void MarkObstacles(rcContext& ctx, std::span<const NavBox> obstacles, const NavMeshBuildSettings& s,
                   rcCompactHeightfield& chf) {
    for (const NavBox& box : obstacles) {
        // The height given here does not matter: Recast takes the vertical range from bottom and
        // top. A box from 0 to 2 m with a climb of 0.4 clears ground between -0.4 and 2.
        const auto corners = Footprint(box, 0);
        float verts[12];
        for (std::size_t i = 0; i < 4; ++i) {
            verts[i * 3] = corners[i].x;
            verts[i * 3 + 1] = 0;
            verts[i * 3 + 2] = corners[i].z;
        }
        // Reaching a climb below its base keeps ground that the box stands on from leaking under it.
        const float bottom = box.center.y - box.size.y * 0.5f - s.agentMaxClimb;
        const float top = box.center.y + box.size.y * 0.5f;
        rcMarkConvexPolyArea(&ctx, verts, 4, bottom, top, RC_NULL_AREA, chf);
    }
}

// Runs Recast's single-mesh pipeline; null when the input leaves nothing walkable.
PolyMeshPtr BuildPolyMesh(rcContext& ctx, const rcConfig& cfg, const GroundGeometry& g,
                          std::span<const NavBox> obstacles, const NavMeshBuildSettings& s) {
    HeightfieldPtr solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return nullptr;
    if (!rcRasterizeTriangles(&ctx, g.verts.data(), int(g.verts.size() / 3), g.tris.data(), g.areas.data(),
                              int(g.areas.size()), *solid, cfg.walkableClimb))
        return nullptr;
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    // Takes out ground with too little room below the next ground top above it, 20 voxels (2 m)
    // with the default settings.
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactPtr chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return nullptr;
    // Nothing below reads the solid field, so its memory is released before the later stages
    // allocate theirs.
    solid.reset();
    // Must come before the erosion, which widens these holes by the agent radius. Marked
    // afterwards, obstacles would be cut at their bare outline and agents would overlap them.
    MarkObstacles(ctx, obstacles, s, *chf);
    // Also pulls the mesh back from the outer edges of the ground, so the mesh describes where an
    // agent's centre may be.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return nullptr;
    // The region step grows its regions from this distance field, so it has to exist first.
    if (!rcBuildDistanceField(&ctx, *chf)) return nullptr;
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return nullptr;

    ContoursPtr contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours,
                                      RC_CONTOUR_TESS_WALL_EDGES))
        return nullptr;
    PolyMeshPtr poly(rcAllocPolyMesh());
    if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly) || poly->npolys == 0)
        return nullptr;
    // Recast leaves the flags at zero, and the query filter rejects a polygon that has none of its
    // bits.
    for (int i = 0; i < poly->npolys; ++i)
        poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    return poly;
}

}  // namespace

void NavMesh::MeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}
void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

// The scratch buffers get their full size once, so path queries never grow them: 256 polygons, and
// 258 corners of three floats.
NavMesh::NavMesh() : pathPolys_(kMaxPathPolys), cornerCoords_(std::size_t(kMaxCorners) * 3) {
    filter_.setIncludeFlags(kWalkableFlag);
}

// Members are destroyed in reverse order of declaration, so the query goes before the mesh it
// points into.
NavMesh::~NavMesh() = default;

// Raising the build number makes every kept NavPlace stale, since polygon references mean nothing
// in another mesh. The query is released first because it points into the mesh.
void NavMesh::Clear() {
    ++build_;
    query_.reset();
    mesh_.reset();
}

bool NavMesh::Build(std::span<const NavBox> ground, std::span<const NavBox> obstacles,
                    const NavMeshBuildSettings& settings) {
    Clear();
    // Written as negated comparisons so that NaN is refused too.
    if (!(settings.cellSize > 0) || !(settings.cellHeight > 0) || !(settings.agentRadius >= 0)) {
        Log::Error("navigation: the build settings need a positive cell size and height");
        return false;
    }
    const std::vector<NavBox> sound = SoundBoxes(ground, "ground");
    const std::vector<NavBox> blocking = SoundBoxes(obstacles, "obstacle");
    if (sound.empty()) {
        Log::Error("navigation: no walkable ground to build a navigation mesh from");
        return false;
    }
    const GroundGeometry geometry = GroundTops(sound);
    const rcConfig cfg = MakeConfig(settings, geometry);
    LogContext ctx;
    PolyMeshPtr poly = BuildPolyMesh(ctx, cfg, geometry, blocking, settings);
    if (!poly) {
        Log::Error("navigation: the ground left no walkable area for the navigation mesh");
        return false;
    }

    // Zeroed fields tell Detour there is no detail mesh and there are no off-mesh links. It then
    // triangulates the polygons themselves, and surface heights are read from those triangles.
    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    // Detour takes these three in metres, unlike the voxel counts in cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    // The polygon vertices are whole voxel coordinates; Detour needs the cell sizes and bmin to
    // place them in the world.
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        Log::Error("navigation: Detour could not take the built mesh");
        return false;
    }
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh(dtAllocNavMesh());
    // On success the flag makes the mesh owner of data. On failure this function still owns it and
    // must free it.
    if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        Log::Error("navigation: Detour could not start the navigation mesh");
        return false;
    }
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kMaxSearchNodes))) {
        Log::Error("navigation: Detour could not start the path query");
        return false;
    }
    // Moving the pointers leaves the mesh at its address, so the query's pointer to it stays
    // valid.
    mesh_ = std::move(mesh);
    query_ = std::move(query);
    // These are the bounds of the voxel grid, not of the polygons: wider than the ground by a
    // cell, and reaching below and above it. A point within them may still be off the mesh.
    boundsMin_ = FromDt(poly->bmin);
    boundsMax_ = FromDt(poly->bmax);
    return true;
}

int NavMesh::PolygonCount() const {
    if (!mesh_) return 0;
    // The const reference selects Detour's public getTile; the overload for a mutable mesh is
    // private. The whole mesh is one tile, at index 0.
    const dtNavMesh& mesh = *mesh_;
    const dtMeshTile* tile = mesh.getTile(0);
    return tile && tile->header ? tile->header->polyCount : 0;
}

NavMesh::Nearest NavMesh::FindNearestWithin(Vec3 p, Vec3 halfExtents) const {
    Nearest found;
    if (!query_) return found;
    const DtVec center = ToDt(p), extents = ToDt(halfExtents);
    float point[3];
    if (dtStatusFailed(query_->findNearestPoly(center.data(), extents.data(), &filter_, &found.ref, point)))
        return {};
    // A search that finds nothing still succeeds, with a zero ref and the point left unwritten.
    if (found.ref) found.point = FromDt(point);
    return found;
}

NavMesh::Nearest NavMesh::FindNearest(Vec3 p) const {
    Nearest near = FindNearestWithin(p, kNearSearchExtents);
    if (near.ref) return near;
    // Reaches the far side of the bounds on each axis. With p.x at 150 and bounds from -50 to 50,
    // the reach is 200, plus 1 m of slack, which covers the whole mesh.
    const Vec3 reach{std::max(std::abs(p.x - boundsMin_.x), std::abs(p.x - boundsMax_.x)),
                     std::max(std::abs(p.y - boundsMin_.y), std::abs(p.y - boundsMax_.y)),
                     std::max(std::abs(p.z - boundsMin_.z), std::abs(p.z - boundsMax_.z))};
    if (!std::isfinite(reach.x) || !std::isfinite(reach.y) || !std::isfinite(reach.z)) return {};
    return FindNearestWithin(p, reach + Vec3::One());
}

bool NavMesh::WithinBounds(Vec3 p, float margin) const {
    if (!query_) return false;
    const auto within = [margin](float v, float low, float high) {
        return v >= low - margin && v <= high + margin;
    };
    return within(p.x, boundsMin_.x, boundsMax_.x) && within(p.y, boundsMin_.y, boundsMax_.y) &&
           within(p.z, boundsMin_.z, boundsMax_.z);
}

std::optional<Vec3> NavMesh::PutBack(Vec3 p) const {
    if (!query_) return std::nullopt;
    // A coordinate that is not finite becomes the low bound, because std::clamp would pass NaN
    // through; 120 against bounds of -50 to 50 becomes 50.
    const auto clamp = [](float v, float low, float high) {
        return std::isfinite(v) ? std::clamp(v, low, high) : low;
    };
    const Vec3 inside{clamp(p.x, boundsMin_.x, boundsMax_.x), clamp(p.y, boundsMin_.y, boundsMax_.y),
                      clamp(p.z, boundsMin_.z, boundsMax_.z)};
    const Nearest near = FindNearest(inside);
    if (!near.ref) return std::nullopt;
    return near.point;
}

std::optional<Vec3> NavMesh::SamplePosition(Vec3 p, float maxDistance) const {
    if (!(maxDistance >= 0)) return std::nullopt;
    const Nearest near = FindNearestWithin(p, {maxDistance, maxDistance, maxDistance});
    // The search covers a box, whose corners lie beyond maxDistance. With a limit of 1, a point
    // 0.9 away on both x and z is found but is about 1.27 away, so it is refused.
    if (!near.ref || Distance(near.point, p) > maxDistance) return std::nullopt;
    return near.point;
}

NavPathResult NavMesh::FindPath(Vec3 from, Vec3 to, std::span<Vec3> corners) const {
    if (!query_ || corners.empty()) return {};
    const Nearest start = FindNearest(from);
    const Nearest goal = FindNearest(to);
    if (!start.ref || !goal.ref) return {};

    const DtVec startPos = ToDt(start.point);
    DtVec endPos = ToDt(goal.point);
    int polyCount = 0;
    const dtStatus found = query_->findPath(start.ref, goal.ref, startPos.data(), endPos.data(), &filter_,
                                            pathPolys_.data(), &polyCount, kMaxPathPolys);
    if (dtStatusFailed(found) || polyCount == 0) return {};

    // The list ends at the goal's polygon only if the search got there. It stops short when the
    // goal is cut off, the node pool runs out or the path exceeds kMaxPathPolys.
    const dtPolyRef last = pathPolys_[std::size_t(polyCount - 1)];
    const bool complete = last == goal.ref;
    // A partial path ends at the point of its last polygon nearest to the goal.
    if (!complete) {
        // The goal is copied because endPos receives the result.
        const DtVec goalPos = endPos;
        query_->closestPointOnPoly(last, goalPos.data(), endPos.data(), nullptr);
    }

    int cornerCount = 0;
    const int maxCorners = int(std::min<std::size_t>(corners.size(), std::size_t(kMaxCorners)));
    const dtStatus straight =
        query_->findStraightPath(startPos.data(), endPos.data(), pathPolys_.data(), polyCount,
                                 cornerCoords_.data(), nullptr, nullptr, &cornerCount, maxCorners);
    if (dtStatusFailed(straight) || cornerCount == 0) return {};
    for (int i = 0; i < cornerCount; ++i)
        corners[std::size_t(i)] = FromDt(&cornerCoords_[std::size_t(i) * 3]);
    // When the corners do not fit, the first ones are kept: a seven-corner path in a span of four
    // gives four corners and Partial, even if the goal is reachable.
    const bool cut = dtStatusDetail(straight, DT_BUFFER_TOO_SMALL);
    return {complete && !cut ? NavPathStatus::Complete : NavPathStatus::Partial, cornerCount};
}

// Expects a built mesh and a valid polygon in place. The radius stays below kClearSearch; a wall
// 0.6 m away gives 0.59. A failed query gives 0, which switches the shortcut in MoveAlongSurface
// off.
void NavMesh::FindClearDisc(NavPlace& place) const {
    const DtVec center = ToDt(place.point);
    float distance = 0;
    float hit[3], normal[3];
    if (dtStatusFailed(query_->findDistanceToWall(place.polygon, center.data(), kClearSearch, &filter_,
                                                  &distance, hit, normal)))
        distance = 0;
    place.clearCenter = place.point;
    // A hair inside the nearest wall, so that a move to the disc's rim still ends on the mesh.
    place.clearRadius = std::max(0.0f, distance - 0.01f);
}

Vec3 NavMesh::MoveAlongSurface(Vec3 from, Vec3 to) const {
    // An empty place forces a polygon search on each call; a walker that moves often should keep
    // its own.
    NavPlace place;
    return MoveAlongSurface(place, from, to);
}

dtPolyRef NavMesh::PolygonAt(const NavPlace& place, Vec3 p) const {
    if (!query_) return 0;
    if (place.polygon && place.build == build_) {
        if (place.point == p) return place.polygon;
        // A short walk on from the kept place crosses a polygon or two; one that ends anywhere but at p
        // (a corner was turned since) tells nothing, and the search below decides.
        const DtVec start = ToDt(place.point), end = ToDt(p);
        float reached[3];
        dtPolyRef visited[kMaxVisited];
        int visitedCount = 0;
        const dtStatus walked = query_->moveAlongSurface(place.polygon, start.data(), end.data(), &filter_,
                                                         reached, visited, &visitedCount, kMaxVisited);
        // Height is left out because moveAlongSurface does not settle its result on the surface.
        const float missX = reached[0] - p.x, missZ = reached[2] - p.z;
        // If the visited list overflowed, its last entry need not be the polygon where the walk
        // ended.
        if (dtStatusSucceed(walked) && !dtStatusDetail(walked, DT_BUFFER_TOO_SMALL) && visitedCount > 0 &&
            missX * missX + missZ * missZ < kSamePointSquared)
            return visited[visitedCount - 1];
    }
    return FindNearestWithin(p, kNearSearchExtents).ref;
}

Vec3 NavMesh::MoveAlongSurface(NavPlace& place, Vec3 from, Vec3 to) const {
    const float clear2 = place.clearRadius * place.clearRadius;
    // A disc is convex, so a straight move between two points inside it cannot cross a wall. The
    // place is left untouched, so its point may lag behind the walker until PolygonAt catches up,
    // and the returned height is the caller's own.
    if (place.polygon && place.build == build_ && FlatDistanceSquared(place.clearCenter, from) < clear2 &&
        FlatDistanceSquared(place.clearCenter, to) < clear2)
        return to;
    const dtPolyRef start = PolygonAt(place, from);
    if (!start) return from;
    const DtVec startPos = ToDt(from), endPos = ToDt(to);
    float result[3];
    dtPolyRef visited[kMaxVisited];
    int visitedCount = 0;
    if (dtStatusFailed(query_->moveAlongSurface(start, startPos.data(), endPos.data(), &filter_, result,
                                                visited, &visitedCount, kMaxVisited)) ||
        visitedCount == 0)
        return from;
    const dtPolyRef end = visited[visitedCount - 1];
    // Keeps the unsettled height as a fallback in case the polygon gives none.
    float height = result[1];
    query_->getPolyHeight(end, result, &height);
    // Has to be worked out before place is overwritten. Afterwards the polygon and build would
    // look current, and a disc from an older mesh would pass as valid.
    const bool kept = place.polygon && place.build == build_;
    const Vec3 center = place.clearCenter;
    const float radius = place.clearRadius;
    place = {{result[0], height, result[2]}, end, build_, center, radius};
    // Squared distances again: 0.4 m from the centre gives 0.16, under 0.25, and keeps the disc;
    // 0.6 m gives 0.36 and measures a new one.
    if (!kept || FlatDistanceSquared(center, place.point) > kClearRefresh * kClearRefresh)
        FindClearDisc(place);
    return place.point;
}

}  // namespace engine
