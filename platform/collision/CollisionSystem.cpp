#include "platform/collision/CollisionSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/collision/Rigidbody.h"
#include "platform/runtime/Runtime.h"

namespace engine {

namespace {

bool IsFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool IsFinite(const Bounds& b) {
    return IsFinite(b.min) && IsFinite(b.max);
}

// The object whose components hear about the collider's contacts besides its own: the nearest
// Rigidbody at or above it, or the collider's own object.
const GameObject& BodyOf(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent())
        if (o->GetComponent<Rigidbody>()) return *o;
    return object;
}

}  // namespace

CollisionSystem& CollisionSystem::Get() {
    return RuntimeSystem<CollisionSystem>(Engine::Current());
}

void CollisionSystem::Register(Collider& collider) {
    const Component& component = collider.AsComponent();
    entries_.push_back({&collider, dynamic_cast<const BoxCollider*>(&collider), &component, nextOrder_++,
                        component.gameObject().Id(), 0, collider.WorldBounds(), collider.isTrigger});
    sweepOrderStale_ = true;
}

void CollisionSystem::Unregister(Collider& collider) {
    std::erase_if(entries_, [&](const Entry& e) { return e.collider == &collider; });
    sweepOrderStale_ = true;
    for (Contact& c : orphaned_) {
        if (c.first == &collider) c.first = nullptr;
        if (c.second == &collider) c.second = nullptr;
    }
    if (unloading_) return;
    std::vector<Contact> closed;
    std::erase_if(contacts_, [&](const Contact& c) {
        if (c.first != &collider && c.second != &collider) return false;
        closed.push_back(c);
        return true;
    });
    const bool vanishing = collider.gameObject().IsPendingDestroy();
    for (Contact& c : closed) {
        const bool departingFirst = c.first == &collider;
        (departingFirst ? c.first : c.second) = nullptr;
        if (!vanishing) {
            // Closed on the next step, so both parties hear it outside whatever code disabled it.
            orphaned_.push_back(c);
            continue;
        }
        // The object is being destroyed: the other party hears it now, while it still exists.
        if (departingFirst)
            Deliver(c.secondObject, c.secondBody, collider.gameObject(), false);
        else
            Deliver(c.firstObject, c.firstBody, collider.gameObject(), false);
    }
}

void CollisionSystem::OnSceneLoaded(Scene&) {
    unloading_ = false;
}

void CollisionSystem::OnSceneUnloading(Scene&) {
    // Nothing carries over into the next scene (object ids start afresh there).
    unloading_ = true;
    contacts_.clear();
    orphaned_.clear();
}

void CollisionSystem::RefreshEntries() {
    // A body is found when its collider first meets another, and kept while the hierarchy holds.
    const std::uint64_t hierarchy = GameObject::HierarchyStamp();
    const bool bodiesHold = hierarchy == bodiesStamp_;
    bodiesStamp_ = hierarchy;
    for (Entry& e : entries_) {
        e.object = e.component->gameObject().Id();
        if (!bodiesHold) e.body = 0;
        e.bounds = e.box ? e.box->WorldBounds() : e.collider->WorldBounds();
        e.isTrigger = e.collider->isTrigger;
    }
}

ObjectId CollisionSystem::BodyId(Entry& e) {
    if (!e.body) e.body = BodyOf(e.component->gameObject()).Id();
    return e.body;
}

void CollisionSystem::SortSweepOrder() {
    if (sweepOrderStale_) {
        sweepOrder_.clear();
        for (std::size_t i = 0; i < entries_.size(); ++i) sweepOrder_.push_back(i);
        sweepOrderStale_ = false;
    }
    // Insertion sort: the order of the last step is nearly right, so this is close to linear and
    // allocates nothing. Equal keys go by registration order, so the result never depends on the sort.
    auto before = [&](std::size_t a, std::size_t b) {
        const float ax = entries_[a].bounds.min.x, bx = entries_[b].bounds.min.x;
        return ax < bx || (!(bx < ax) && a < b);
    };
    for (std::size_t i = 1; i < sweepOrder_.size(); ++i) {
        const std::size_t moving = sweepOrder_[i];
        std::size_t j = i;
        for (; j > 0 && before(moving, sweepOrder_[j - 1]); --j) sweepOrder_[j] = sweepOrder_[j - 1];
        sweepOrder_[j] = moving;
    }
}

void CollisionSystem::FindContacts(std::vector<Contact>& out) {
    out.clear();
    SortSweepOrder();
    // Sweep along x. Only pairs with a trigger count, so a solid collider is tested against the triggers
    // still open on the sweep and a trigger against everything still open: packed solid cows cost no
    // pair tests among themselves.
    openTriggers_.clear();
    openAll_.clear();
    auto test = [&](Entry& a, Entry& b) {
        if (!a.bounds.Intersects(b.bounds) || BodyId(a) == BodyId(b)) return;
        if (!a.collider->Overlaps(*b.collider)) return;
        const Entry& first = a.order < b.order ? a : b;
        const Entry& second = a.order < b.order ? b : a;
        out.push_back({first.order, second.order, first.collider, second.collider, first.object,
                       second.object, first.body, second.body});
    };
    // Drops the entries that end before `a` starts and tests `a` against the rest.
    auto sweep = [&](std::vector<std::size_t>& open, Entry& a) {
        const float x = a.bounds.min.x;
        std::size_t kept = 0;
        for (std::size_t index : open) {
            Entry& b = entries_[index];
            if (b.bounds.max.x < x) continue;
            open[kept++] = index;
            test(b, a);
        }
        open.resize(kept);
    };
    for (std::size_t index : sweepOrder_) {
        Entry& a = entries_[index];
        if (!IsFinite(a.bounds)) continue;
        sweep(a.isTrigger ? openAll_ : openTriggers_, a);
        if (a.isTrigger) openTriggers_.push_back(index);
        openAll_.push_back(index);
    }
    std::sort(out.begin(), out.end());
}

void CollisionSystem::Update(const FrameTime&) {
    RefreshEntries();
    FindContacts(nextContacts_);

    // Gather the events before raising any: receivers may enable or disable colliders meanwhile. The
    // scratch lists keep their room from step to step, so that contacts cost no allocation.
    exits_.swap(orphaned_);
    orphaned_.clear();
    std::set_difference(contacts_.begin(), contacts_.end(), nextContacts_.begin(), nextContacts_.end(),
                        std::back_inserter(exits_));
    enters_.clear();
    std::set_difference(nextContacts_.begin(), nextContacts_.end(), contacts_.begin(), contacts_.end(),
                        std::back_inserter(enters_));
    contacts_.swap(nextContacts_);

    for (const Contact& c : exits_) Raise(c, false);
    for (const Contact& c : enters_) Raise(c, true);
    exits_.clear();
}

void CollisionSystem::Raise(const Contact& c, bool enter) {
    const Scene& scene = Engine::Current().CurrentScene();
    if (GameObject* second = scene.Resolve(c.secondObject))
        Deliver(c.firstObject, c.firstBody, *second, enter);
    if (GameObject* first = scene.Resolve(c.firstObject))
        Deliver(c.secondObject, c.secondBody, *first, enter);
}

void CollisionSystem::Deliver(ObjectId object, ObjectId body, GameObject& other, bool enter) {
    const Scene& scene = Engine::Current().CurrentScene();
    // This delivery's receivers sit above those of the deliveries it interrupts (a callback may close
    // contacts, delivering more); they are read by position, since the list may grow meanwhile.
    const std::size_t first = receivers_.size();
    auto collect = [&](ObjectId id) {
        GameObject* receiver = scene.Resolve(id);
        // Objects about to be destroyed resolve to nothing: they hear no more.
        if (!receiver || !receiver->ActiveInHierarchy()) return;
        for (const auto& component : receiver->Components()) receivers_.push_back(component.get());
    };
    collect(object);
    if (body != object) collect(body);
    const std::size_t end = receivers_.size();
    // Components are never removed before the end of the frame, so the collected ones all stay valid
    // even when a receiver deactivates or destroys objects.
    for (std::size_t i = first; i < end; ++i) {
        if (enter)
            receivers_[i]->OnTriggerEnter(other);
        else
            receivers_[i]->OnTriggerExit(other);
    }
    receivers_.resize(first);
}

std::vector<RaycastHit> CollisionSystem::RaycastAll(const Ray& ray, float maxDistance, LayerMask layers,
                                                    bool hitTriggers) const {
    std::vector<RaycastHit> hits;
    // Distances are along a unit direction, whatever the caller filled in.
    const Ray unit(ray.origin, ray.direction);
    if (!IsFinite(unit.origin) || unit.direction.SqrLength() < 0.5f || !(maxDistance >= 0)) return hits;
    for (const Entry& e : entries_) {
        Collider& collider = *e.collider;
        GameObject& object = collider.gameObject();
        if ((!hitTriggers && collider.isTrigger) || object.Layer() < 0 || object.Layer() > 31 ||
            !(layers & (1u << object.Layer())))
            continue;
        if (!IsFinite(collider.WorldBounds())) continue;
        const auto distance = collider.IntersectRay(unit);
        if (!distance || *distance > maxDistance) continue;
        hits.push_back({&object, &collider, unit.GetPoint(*distance), *distance});
    }
    // Stable: equal distances keep registration order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit> CollisionSystem::Raycast(const Ray& ray, float maxDistance, LayerMask layers,
                                                   bool hitTriggers) const {
    auto hits = RaycastAll(ray, maxDistance, layers, hitTriggers);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<Collider*> CollisionSystem::Touching(const Collider& collider) const {
    std::vector<std::pair<std::uint64_t, Collider*>> found;
    for (const Contact& c : contacts_) {
        if (c.first == &collider && c.second) found.emplace_back(c.secondOrder, c.second);
        if (c.second == &collider && c.first) found.emplace_back(c.firstOrder, c.first);
    }
    std::sort(found.begin(), found.end());
    std::vector<Collider*> out;
    for (auto& [order, other] : found) out.push_back(other);
    return out;
}

}  // namespace engine
