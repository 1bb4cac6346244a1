/*
 * Keeps the tree of scene objects and derives world poses from it. Poses are pulled on demand: a
 * read derives a stale part from the parent's, recursing up to the root, while a change only
 * pushes stale bits down the subtree. Parents, or the scene for roots, own objects through
 * unique_ptr, so attaching and reparenting move that pointer between lists, then mark the pose
 * stale and bump the hierarchy stamp. Once an object has a scene, new components and activation
 * changes are reported to it.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cassert>
#include <typeinfo>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"

namespace engine {

// ---- Transform ----

namespace {
// Main thread only, as the scene.
std::uint64_t g_lastPoseStamp = 0;
// Detached trees bump this too, so cloning a template also makes everything kept against the stamp
// be worked out again.
std::uint64_t g_hierarchyStamp = 0;
}  // namespace

// Each part with the same operations as the whole pose: the values do not depend on which part was
// asked for first.
void Transform::DerivePosition() const {
    // The parent's accessors refresh their own stale parts first, so one read may climb the whole
    // chain.
    const GameObject* parent = owner_->Parent();
    if (!parent) {
        world_.position = localPosition_;
    } else {
        const Transform& p = parent->transform();
        // Scale, then rotate, then translate: under a parent at (10, 0, 0), turned 90 degrees
        // about Y and scaled by 2, local (1, 0, 0) becomes (2, 0, 0), then (0, 0, -2), then (10,
        // 0, -2).
        world_.position = p.Position() + p.Rotation() * Scale(p.LossyScale(), localPosition_);
    }
    stale_ &= std::uint8_t(~kPositionStale);
    // Incrementing before use means a derived pose never carries 0, the stamp a transform starts
    // with.
    poseStamp_ = ++g_lastPoseStamp;
}

void Transform::DeriveRotation() const {
    const GameObject* parent = owner_->Parent();
    world_.rotation = parent ? parent->transform().Rotation() * localRotation_ : localRotation_;
    stale_ &= std::uint8_t(~kRotationStale);
    poseStamp_ = ++g_lastPoseStamp;
}

void Transform::DeriveScale() const {
    const GameObject* parent = owner_->Parent();
    world_.scale = parent ? Scale(parent->transform().LossyScale(), localScale_) : localScale_;
    stale_ &= std::uint8_t(~kScaleStale);
    poseStamp_ = ++g_lastPoseStamp;
}

void Transform::DeriveWorldPose() const {
    if (stale_ & kPositionStale) DerivePosition();
    if (stale_ & kRotationStale) DeriveRotation();
    if (stale_ & kScaleStale) DeriveScale();
}

// Marks parts stale here and pushes the consequences down without deriving anything.
void Transform::Changed(std::uint8_t parts) {
    // Stopping early relies on descendants already being stale wherever this one is: ten moves
    // with no read between them walk the subtree once.
    if ((stale_ & parts) == parts) return;
    stale_ |= parts;
    // A move makes only positions stale below, while a turn makes rotations and positions stale,
    // since children swing around this object.
    const std::uint8_t below = kPositionStale | (parts & (kRotationStale | kScaleStale));
    for (int i = 0; i < owner_->ChildCount(); ++i) owner_->Child(i).transform_.Changed(below);
}

void Transform::SetPosition(Vec3 world) {
    const GameObject* parent = owner_->Parent();
    SetLocalPosition(parent ? parent->transform().InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quat world) {
    const GameObject* parent = owner_->Parent();
    if (!parent) return SetLocalRotation(world);
    const Quat under = parent->transform().Rotation();
    if (rotationSetHolds_ && SameBits(world, rotationSet_) && SameBits(under, rotationSetUnder_)) {
        eulerStale_ = true;  // as setting the local rotation it holds does
        return;
    }
    // SetLocalRotation may clear rotationSetHolds_, so the remembered pair has to be written after
    // it.
    SetLocalRotation(under.Inverse() * world);
    rotationSet_ = world, rotationSetUnder_ = under, rotationSetHolds_ = true;
}

void Transform::LookAt(Vec3 worldTarget) {
    Vec3 dir = worldTarget - Position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation is left as
    // it was.
    if (dir.SqrLength() > 1e-12f) SetRotation(Quat::LookRotation(dir));
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    const Pose& p = WorldPose();
    return p.position + p.rotation * Scale(p.scale, local);
}

// Undoes TransformPoint in reverse order: with position (10, 0, 0), no rotation and scale 2, world
// (14, 0, 0) gives local (2, 0, 0). An axis with a scale near zero gives 0 instead of an infinity.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Pose& p = WorldPose();
    Vec3 s = p.scale;
    Vec3 v = p.rotation.Inverse() * (world - p.position);
    auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; };
    return {safeDiv(v.x, s.x), safeDiv(v.y, s.y), safeDiv(v.z, s.z)};
}

Transform* Transform::Parent() const {
    GameObject* parent = owner_->Parent();
    return parent ? &parent->transform() : nullptr;
}

int Transform::ChildCount() const {
    return owner_->ChildCount();
}
Transform& Transform::GetChild(int index) const {
    return owner_->Child(index).transform();
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = owner_->Find(path);
    return found ? &found->transform() : nullptr;
}

// ---- GameObject ----

std::uint64_t GameObject::HierarchyStamp() {
    return g_hierarchyStamp;
}

GameObject::GameObject(std::string name) : transform_(*this), name_(std::move(name)) {}

// Defined here because destroying components_ needs the complete Component type, which the header
// only declares.
GameObject::~GameObject() = default;

// References are remapped only after the whole tree is copied, because a component may point at an
// object or component that is cloned later than itself. Inactive branches are included.
std::unique_ptr<GameObject> GameObject::CloneDetached() const {
    ReferenceMap map;
    auto copy = CloneInto(map);
    std::vector<Component*> all;
    copy->GetComponentsInChildren(all, true);
    for (Component* c : all) c->RemapReferences(map);
    return copy;
}

std::unique_ptr<GameObject> GameObject::CloneInto(ReferenceMap& map) const {
    auto copy = std::make_unique<GameObject>(name_);
    map.Add(this, copy.get());
    copy->tag_ = tag_;
    copy->layer_ = layer_;
    copy->activeSelf_ = activeSelf_;
    // The fields are written directly, as a new transform is already wholly stale. The angles
    // travel with their stale flag, so 370 degrees set by hand stays 370 in the copy instead of
    // being read back from the quaternion as 10.
    copy->transform_.localPosition_ = transform_.localPosition_;
    copy->transform_.localEuler_ = transform_.localEuler_;
    copy->transform_.eulerStale_ = transform_.eulerStale_;
    copy->transform_.localRotation_ = transform_.localRotation_;
    copy->transform_.localScale_ = transform_.localScale_;
    for (const auto& c : components_) {
        copy->AttachComponent(c->Clone());
        map.Add(c.get(), copy->components_.back().get());
    }
    for (const auto& child : children_) copy->AddChild(child->CloneInto(map));
    return copy;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // Owner, type number and cleared lifecycle state must be in place before the scene sees the
    // component in Register.
    ref.owner_ = this;
    ref.typeNumber_ = detail::ConcreteTypeNumber(typeid(ref));
    ref.awoken_ = ref.started_ = ref.enabledCalled_ = false;
    ref.sceneIndex_ = ref.updateIndex_ = ref.lateUpdateIndex_ = -1;
    components_.push_back(std::move(component));
    ++g_hierarchyStamp;
    if (scene_) scene_->Register(ref);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A detached object only records the flag; JoinScene works out the effective state later.
    if (!scene_) return;
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    UpdateActiveInHierarchy(parentActive);
}

// Needs scene_ to be set. The new state is stored before the scene is told, and parents are
// reported before their children.
void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        scene_->OnActiveChanged(*this, now);
    }
    // Indexing stays valid if a callback appends to children_, where an iterator could dangle.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(now);
}

void GameObject::JoinScene(Scene& scene, bool parentActive) {
    scene_ = &scene;
    activeInHierarchy_ = parentActive && activeSelf_;
    scene.Register(*this);
    for (auto& child : children_) child->JoinScene(scene, activeInHierarchy_);
}

GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child) {
    assert(child && !child->parent_);
    GameObject& ref = *child;
    child->parent_ = this;
    ++g_hierarchyStamp;
    // World values cached while the child was a root of its own no longer hold under this parent.
    child->transform_.Changed(Transform::kAllStale);
    children_.push_back(std::move(child));
    if (scene_ && !ref.scene_) {
        // The whole subtree is registered, with its active state settled, before any of it is
        // woken.
        ref.JoinScene(*scene_, activeInHierarchy_);
        scene_->WakeTree(ref);
    }
    return ref;
}

GameObject& GameObject::CreateChild(std::string name) {
    if (scene_) return scene_->CreateObject(std::move(name), this);
    return AddChild(std::make_unique<GameObject>(std::move(name)));
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (!scene_) return;  // a detached object is owned by whoever holds it: use AddChild
    // Starting at newParent itself also refuses making an object its own parent.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // cannot become a child of its own descendant
    // The world pose must be read before the move, because relinking makes it stale.
    Vec3 worldPos = transform_.Position();
    Quat worldRot = transform_.Rotation();
    Vec3 worldScale = transform_.LossyScale();

    auto& fromList = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(fromList.begin(), fromList.end(), [this](auto& p) { return p.get() == this; });
    assert(it != fromList.end());
    // Held locally because erasing the list's owning pointer would otherwise destroy this object.
    std::unique_ptr<GameObject> self = std::move(*it);
    fromList.erase(it);

    parent_ = newParent;
    ++g_hierarchyStamp;
    transform_.Changed(Transform::kAllStale);
    auto& toList = newParent ? newParent->children_ : scene_->roots_;
    toList.push_back(std::move(self));

    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        Vec3 parentScale = newParent ? newParent->transform_.LossyScale() : Vec3::One();
        // World scale 6 under a parent scale of 2 gives local 3; under a parent scale near zero
        // the world value is kept as the local one.
        auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        transform_.SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                                  safeDiv(worldScale.z, parentScale.z)});
    }
    // Roots count as having an active parent. This runs last, once parent, list and pose agree.
    UpdateActiveInHierarchy(newParent ? newParent->activeInHierarchy_ : true);
}

int GameObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_ && !scene_) return;
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int from = SiblingIndex();
    // SetAsLastSibling passes a huge index and relies on this clamp.
    int to = std::clamp(index, 0, int(list.size()) - 1);
    if (from == to) return;
    auto self = std::move(list[std::size_t(from)]);
    list.erase(list.begin() + from);
    // The target counts positions after the removal: moving A from 0 to 2 in A B C D leaves B C D,
    // then gives B C A D.
    list.insert(list.begin() + to, std::move(self));
}

// Walks one name per level; among children with the same name the first wins, and inactive ones
// are found too. An empty path returns this object, and a trailing slash is ignored.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->children_)
            if (child->name_ == segment) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

}  // namespace engine
