/*
 * Places box and sphere colliders in world space and answers ray and overlap tests on them.
 * Overlaps hands a collider's own world shape to the other collider, whose OverlapsBox or
 * OverlapsSphere then picks the right pair test. A box keeps its world shape between calls and
 * reworks it when its pose, centre or size changes, while a sphere works its shape out on each
 * call. Join and Leave tie a collider to the collision system.
 */
#include "platform/collision/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/collision/CollisionSystem.h"

namespace engine {

namespace {

constexpr float kParallelEpsilon = 1e-6f;

Vec3 Abs(Vec3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}
float Component(Vec3 v, int i) {
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}

// Half the size of the axis-aligned bounds of a box of these axes and half extents.
Vec3 ExtentOf(const OrientedBox& box) {
    // Each axis adds its reach along x, y and z. A box of half extents 1 turned 45 degrees about y
    // reaches 0.707 + 0.707, about 1.414, along x.
    Vec3 extent{};
    for (int i = 0; i < 3; ++i) extent += Abs(box.axes[i]) * Component(box.halfExtent, i);
    return extent;
}

Vec3 ClosestPointOnBox(const OrientedBox& box, Vec3 p) {
    const Vec3 d = p - box.center;
    Vec3 closest = box.center;
    for (int i = 0; i < 3; ++i) {
        const float h = Component(box.halfExtent, i);
        // Clamping leaves a point inside the box where it is, so its distance is zero. std::clamp
        // needs h to be non-negative, which Rework ensures with Abs.
        closest += box.axes[i] * std::clamp(Dot(d, box.axes[i]), -h, h);
    }
    return closest;
}

bool BoxSphereOverlap(const OrientedBox& box, const WorldSphere& sphere) {
    return (ClosestPointOnBox(box, sphere.center) - sphere.center).SqrLength() <=
           sphere.radius * sphere.radius;
}

// Separating axis test over the 15 candidate axes of two boxes.
bool BoxBoxOverlap(const OrientedBox& a, const OrientedBox& b) {
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Dot(a.axes[i], b.axes[j]);
            // When two edges are nearly parallel their cross product is close to zero and so are
            // both sides of the edge tests below. The padding keeps rounding errors there from
            // passing for a gap.
            absR[i][j] = std::abs(r[i][j]) + kParallelEpsilon;
        }
    const Vec3 d = b.center - a.center;
    const float t[3] = {Dot(d, a.axes[0]), Dot(d, a.axes[1]), Dot(d, a.axes[2])};
    const float ea[3] = {a.halfExtent.x, a.halfExtent.y, a.halfExtent.z};
    const float eb[3] = {b.halfExtent.x, b.halfExtent.y, b.halfExtent.z};
    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        // The comparison is strict here and in the tests below, so boxes that merely touch are not
        // separated.
        if (std::abs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            // Tests the cross product of axis i of a and axis j of b, written out in a's frame so
            // that no vector has to be built or normalized.
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

// Slabs in the box's own axes.
std::optional<float> RayBox(const Ray& ray, const OrientedBox& box) {
    const Vec3 d = ray.origin - box.center;
    // Starting at 0 makes a ray from inside report 0 and rules out a box behind the origin, whose
    // exit is negative. For a half extent of 1 and an origin at -3 looking along +x, the slab
    // gives 2 and 4, so the result is 2.
    float enter = 0, exit = INFINITY;
    for (int i = 0; i < 3; ++i) {
        const float origin = Dot(d, box.axes[i]);
        const float direction = Dot(ray.direction, box.axes[i]);
        const float h = Component(box.halfExtent, i);
        // A ray parallel to the slab never crosses its faces: it misses if it starts outside them,
        // and otherwise this axis sets no limit. This also avoids dividing by almost zero.
        if (std::abs(direction) < kParallelEpsilon) {
            if (std::abs(origin) > h) return std::nullopt;
            continue;
        }
        float t0 = (-h - origin) / direction, t1 = (h - origin) / direction;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return std::nullopt;
    }
    if (!std::isfinite(enter)) return std::nullopt;
    return enter;
}

std::optional<float> RaySphere(const Ray& ray, const WorldSphere& sphere) {
    const Vec3 m = ray.origin - sphere.center;
    // Solves t * t + 2 * b * t + c = 0, which holds for a unit direction. A sphere of radius 1
    // centred 5 ahead gives b = -5, c = 24, discriminant 1 and distance 4.
    const float b = Dot(m, ray.direction);
    const float c = m.SqrLength() - sphere.radius * sphere.radius;
    if (c > 0 && b > 0) return std::nullopt;  // outside and pointing away
    const float discriminant = b * b - c;
    // The negated form also turns a NaN into a miss.
    if (!(discriminant >= 0)) return std::nullopt;
    // From inside the sphere the nearer root is negative, so the distance becomes 0.
    return std::max(0.0f, -b - std::sqrt(discriminant));
}

}  // namespace

void Collider::Join() {
    // Kept so that Leave unregisters from this same system; Leave clears it, so a second Leave
    // does nothing.
    system_ = &CollisionSystem::Get();
    system_->Register(*this);
}

void Collider::Leave() {
    if (system_) system_->Unregister(*this);
    system_ = nullptr;
}

// Called by Kept when the pose stamp, centre or size differs. Axes and extents are redone if
// rotation, scale or size changed; the centre and bounds are redone on each call. The returned
// reference is to the kept box, which the next rework overwrites.
const BoxCollider::KeptBox& BoxCollider::Rework(std::uint64_t poseStamp) const {
    const Transform& t = transform();
    const Transform::Pose& pose = t.WorldPose();
    if (!kept_.shaped || !SameBits(kept_.size, size) || !SameBits(kept_.rotation, pose.rotation) ||
        !SameBits(kept_.scale, pose.scale)) {
        OrientedBox& box = kept_.box;
        box.axes[0] = pose.rotation * Vec3::Right();
        box.axes[1] = pose.rotation * Vec3::Up();
        box.axes[2] = pose.rotation * Vec3::Forward();
        // Abs keeps the half extents non-negative under a mirroring scale or a negative size.
        box.halfExtent = Abs(Scale(size, pose.scale)) * 0.5f;
        kept_.extent = ExtentOf(box);
        kept_.rotation = pose.rotation, kept_.scale = pose.scale, kept_.size = size, kept_.shaped = true;
    }
    kept_.box.center = t.TransformPoint(center);
    kept_.bounds = {kept_.box.center - kept_.extent, kept_.box.center + kept_.extent};
    // Kept compares these on the next call, so they must match the box just worked out.
    kept_.poseStamp = poseStamp, kept_.center = center;
    return kept_;
}

std::optional<float> BoxCollider::IntersectRay(const Ray& ray) const {
    return RayBox(ray, Kept().box);
}

bool BoxCollider::OverlapsBox(const OrientedBox& box) const {
    return BoxBoxOverlap(Kept().box, box);
}

bool BoxCollider::OverlapsSphere(const WorldSphere& sphere) const {
    return BoxSphereOverlap(Kept().box, sphere);
}

WorldSphere SphereCollider::WorldShape() const {
    const Transform& t = transform();
    const Vec3 scale = Abs(t.LossyScale());
    // A sphere stays a sphere under uneven scale: radius 0.5 with scale (1, -3, 2) becomes 1.5.
    return {t.TransformPoint(center), std::abs(radius) * std::max({scale.x, scale.y, scale.z})};
}

Bounds SphereCollider::WorldBounds() const {
    const WorldSphere s = WorldShape();
    const Vec3 extent{s.radius, s.radius, s.radius};
    return {s.center - extent, s.center + extent};
}

std::optional<float> SphereCollider::IntersectRay(const Ray& ray) const {
    return RaySphere(ray, WorldShape());
}

bool SphereCollider::OverlapsBox(const OrientedBox& box) const {
    return BoxSphereOverlap(box, WorldShape());
}

bool SphereCollider::OverlapsSphere(const WorldSphere& sphere) const {
    const WorldSphere own = WorldShape();
    const float reach = own.radius + sphere.radius;
    // Comparing squares avoids a square root; spheres that just touch count as overlapping.
    return (own.center - sphere.center).SqrLength() <= reach * reach;
}

}  // namespace engine
