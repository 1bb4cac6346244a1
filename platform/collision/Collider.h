#pragma once
// Tagged volumes on scene objects: boxes and spheres, solid (ray casts only) or triggers (they also
// raise OnTriggerEnter/OnTriggerExit). A collider is posed by its object's transform: the centre is in
// the object's local space and the object's world scale stretches the shape (a sphere takes the largest
// axis). Colliders take part while their component is active and enabled.

#include <optional>

#include "platform/collision/Ray.h"
#include "platform/core/Component.h"

namespace engine {

class CollisionSystem;

// Axis-aligned bounds in world space.
struct Bounds {
    Vec3 min;
    Vec3 max;
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
};

// A box with its own axes, in world space.
struct OrientedBox {
    Vec3 center;
    Vec3 axes[3];     // unit vectors: the object's right, up and forward
    Vec3 halfExtent;  // along each axis
};

struct WorldSphere {
    Vec3 center;
    float radius = 0;
};

// What every collider shares; the system works through this interface.
class Collider {
public:
    virtual ~Collider() = default;

    Vec3 center{};  // local to the object
    bool isTrigger = false;

    virtual Component& AsComponent() = 0;
    const Component& AsComponent() const { return const_cast<Collider*>(this)->AsComponent(); }
    GameObject& gameObject() const { return AsComponent().gameObject(); }

    virtual Bounds WorldBounds() const = 0;
    // Distance along the ray to the first point of the shape (0 when the ray starts inside).
    virtual std::optional<float> IntersectRay(const Ray& ray) const = 0;
    virtual bool Overlaps(const Collider& other) const = 0;
    virtual bool OverlapsBox(const OrientedBox& box) const = 0;
    virtual bool OverlapsSphere(const WorldSphere& sphere) const = 0;

protected:
    Collider() = default;
    Collider(const Collider& other) : center(other.center), isTrigger(other.isTrigger) {}
    Collider& operator=(const Collider&) = delete;

    // Registration with the engine's collision system while active and enabled.
    void Join();
    void Leave();

private:
    CollisionSystem* system_ = nullptr;  // not copied: a copy registers on its own
};

// The component side of a collider shape T.
template <class T>
class ColliderComponent : public Behaviour<T>, public Collider {
public:
    Component& AsComponent() override { return *this; }
    void OnEnable() override { Join(); }
    void OnDisable() override { Leave(); }
};

class BoxCollider final : public ColliderComponent<BoxCollider> {
public:
    BoxCollider() = default;
    explicit BoxCollider(Vec3 size, Vec3 center = {}, bool isTrigger = false) : size(size) {
        this->center = center;
        this->isTrigger = isTrigger;
    }

    Vec3 size = Vec3::One();  // full edge lengths, local to the object

    OrientedBox WorldBox() const { return Kept().box; }
    Bounds WorldBounds() const override { return Kept().bounds; }
    std::optional<float> IntersectRay(const Ray& ray) const override;
    bool Overlaps(const Collider& other) const override { return other.OverlapsBox(Kept().box); }
    bool OverlapsBox(const OrientedBox& box) const override;
    bool OverlapsSphere(const WorldSphere& sphere) const override;

private:
    // The box of the pose and the shape it was worked out for: most colliders stand still, and the
    // box is asked for on every step and every pair test. A collider that only moved keeps its axes
    // and extents (those of the same rotation, scale and size) and works out its centre alone.
    struct KeptBox {
        std::uint64_t poseStamp = 0;
        Vec3 center, size;
        Quat rotation;
        Vec3 scale;
        bool shaped = false;  // axes, half extents and extent hold for rotation, scale and size
        Vec3 extent;          // the bounds' half sizes
        OrientedBox box;
        Bounds bounds;
    };
    // Inline: most boxes ask on every step and find theirs still holds.
    const KeptBox& Kept() const {
        const std::uint64_t stamp = transform().PoseStamp();
        if (kept_.poseStamp == stamp && SameBits(kept_.center, center) && SameBits(kept_.size, size))
            return kept_;
        return Rework(stamp);
    }
    const KeptBox& Rework(std::uint64_t poseStamp) const;
    mutable KeptBox kept_;
};

class SphereCollider : public ColliderComponent<SphereCollider> {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, Vec3 center = {}, bool isTrigger = false) : radius(radius) {
        this->center = center;
        this->isTrigger = isTrigger;
    }

    float radius = 0.5f;  // local to the object

    WorldSphere WorldShape() const;
    Bounds WorldBounds() const override;
    std::optional<float> IntersectRay(const Ray& ray) const override;
    bool Overlaps(const Collider& other) const override { return other.OverlapsSphere(WorldShape()); }
    bool OverlapsBox(const OrientedBox& box) const override;
    bool OverlapsSphere(const WorldSphere& sphere) const override;
};

}  // namespace engine
