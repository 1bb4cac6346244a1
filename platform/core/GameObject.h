#pragma once
// Scene objects: a name, tag, layer, active flag, ordered children, a transform and components.
// Objects are owned by their parent (or by the scene when they are roots, or by the template registry
// when they are templates and live outside any scene).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class ReferenceMap;

using ObjectId = std::uint64_t;

namespace detail {
// The component as a T, or null: what a dynamic_cast gives (defined in Component.h).
template <class T>
T* ComponentAs(Component* component);
}  // namespace detail

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }

    Vec3 LocalPosition() const { return localPosition_; }
    // Setting the value a transform already holds changes nothing under it (bit for bit, so that a
    // signed zero still counts as a change).
    void SetLocalPosition(Vec3 p) {
        if (SameBits(p, localPosition_)) return;
        localPosition_ = p;
        Changed(kPositionStale);
    }
    // The angles of a rotation set as a quaternion are worked out when first asked for: most
    // rotations are set every frame (figures turning, canvases facing the camera) and never read so.
    Vec3 LocalEulerAngles() const {
        if (eulerStale_) localEuler_ = localRotation_.EulerAngles(), eulerStale_ = false;
        return localEuler_;
    }
    void SetLocalEulerAngles(Vec3 degrees) {
        localEuler_ = degrees, eulerStale_ = false;
        localRotation_ = Quat::Euler(degrees), rotationSetHolds_ = false;
        Changed(kRotationStale);
    }
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) {
        eulerStale_ = true;
        if (SameBits(q, localRotation_)) return;
        localRotation_ = q, rotationSetHolds_ = false;
        Changed(kRotationStale);
    }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        if (SameBits(s, localScale_)) return;
        localScale_ = s;
        Changed(kScaleStale);
    }

    // World values, derived through the parent chain and kept until this transform or one of its
    // ancestors changes. Each part is kept on its own: a walker that moved keeps its world rotation,
    // and what it turned is read back without working out its position again.
    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    const Pose& WorldPose() const {
        if (stale_) DeriveWorldPose();
        return world_;
    }
    // A number that changes whenever any part of the world pose is derived again (unique across
    // transforms), for what is worked out from the pose and kept while it holds (a collider's box).
    std::uint64_t PoseStamp() const {
        WorldPose();
        return poseStamp_;
    }
    Vec3 Position() const {
        if (stale_ & kPositionStale) DerivePosition();
        return world_.position;
    }
    void SetPosition(Vec3 world);
    Quat Rotation() const {
        if (stale_ & kRotationStale) DeriveRotation();
        return world_.rotation;
    }
    void SetRotation(Quat world);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    Vec3 LossyScale() const {
        if (stale_ & kScaleStale) DeriveScale();
        return world_.scale;
    }

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    void LookAt(Vec3 worldTarget);
    void Translate(Vec3 worldOffset) { SetPosition(Position() + worldOffset); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* Parent() const;
    int ChildCount() const;
    Transform& GetChild(int index) const;
    // Path of child names separated by '/', relative to this object ("Canvas/FillBg/FillImage").
    Transform* Find(std::string_view path) const;

private:
    friend class GameObject;
    // The parts of the world pose to derive again. A world position follows the parent's whole pose
    // and the local position, a world rotation only the rotations above and a world scale only the
    // scales: a part stale here is stale in every descendant too, and so is their position.
    enum StaleParts : std::uint8_t {
        kPositionStale = 1,
        kRotationStale = 2,
        kScaleStale = 4,
        kAllStale = kPositionStale | kRotationStale | kScaleStale,
    };
    // A change of the local values (those parts) or of the parent (all of them).
    void Changed(std::uint8_t parts);
    void DeriveWorldPose() const;
    void DerivePosition() const;
    void DeriveRotation() const;
    void DeriveScale() const;

    // What is read on every step (the world pose, whether it holds, its stamp) first, in the cache
    // line of the object's parent and id.
    GameObject* owner_;
    mutable std::uint64_t poseStamp_ = 0;
    mutable std::uint8_t stale_ = kAllStale;
    mutable bool eulerStale_ = false;
    bool rotationSetHolds_ = false;  // the local rotation is what SetRotation gave for the two below
    mutable Pose world_{};
    Quat localRotation_{};
    Vec3 localPosition_{};
    Vec3 localScale_ = Vec3::One();
    mutable Vec3 localEuler_{};
    // The world rotation last set through SetRotation and the parent's it was turned into a local one
    // under: the same two give the same local rotation (canvases facing the camera set theirs every
    // frame, and their figures mostly keep still).
    Quat rotationSet_{}, rotationSetUnder_{};
};

class GameObject {
public:
    // A detached object (a template, or a scene object before it is added).
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // Deep copy of the object, its children and their components; the copy is detached and inactive
    // components are not woken (the scene does that when the copy is added).
    std::unique_ptr<GameObject> CloneDetached() const;

    ObjectId Id() const { return id_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Scene* GetScene() const { return scene_; }
    bool IsPendingDestroy() const { return pendingDestroy_; }

    // Changes whenever any object gets a new parent or component, for what is worked out from the
    // hierarchy and kept while it holds (the body a collider belongs to).
    static std::uint64_t HierarchyStamp();

    // Hierarchy. Children keep their order; the sibling index is their position.
    GameObject* Parent() const { return parent_; }
    int ChildCount() const { return int(children_.size()); }
    GameObject& Child(int index) const { return *children_[std::size_t(index)]; }
    // Moves this object under a new parent (nullptr: a scene root). Keeps the world pose when asked.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    GameObject* Find(std::string_view path) const;
    // Adds a detached object as the last child.
    GameObject& AddChild(std::unique_ptr<GameObject> child);
    // Creates a new empty child.
    GameObject& CreateChild(std::string name);

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        AttachComponent(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = detail::ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_) {
            if (!includeInactive && !child->activeSelf_) continue;
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& c : components_)
            if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
        for (const auto& child : children_)
            if (includeInactive || child->activeSelf_) child->GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;

    void AttachComponent(std::unique_ptr<Component> component);
    std::unique_ptr<GameObject> CloneInto(ReferenceMap& map) const;
    void UpdateActiveInHierarchy(bool parentActive);
    void JoinScene(Scene& scene, bool parentActive);

    // The parent, the id and the transform first: the world poses read them up the chain, and the
    // collision step the id and the pose of every collider's object.
    GameObject* parent_ = nullptr;
    ObjectId id_ = 0;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // detached objects are never live
    bool pendingDestroy_ = false;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
