#pragma once
// Trigger contacts and ray casts over the colliders of the current scene.
//
// Each frame (systems' Update, after the components moved their objects) the system finds every pair
// of touching colliders of which at least one is a trigger and compares with the previous frame:
//   - pairs that stopped touching raise OnTriggerExit, then new pairs raise OnTriggerEnter;
//   - a pair is ordered by the colliders' registration order, and events go in that order: first to
//     the first collider's receivers with the second's object, then the other way round;
//   - receivers are the components of the collider's object and, when a Rigidbody above it groups it,
//     of the body's object (each component once), on active objects not about to be destroyed;
//   - a collider that is disabled or deactivated while touching still gets its pairs closed:
//     OnTriggerExit reaches the parties still active on the next frame; when its object is destroyed,
//     the other party hears the exit at once (the departing object still exists then). So nobody
//     waits for an exit that would never come.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/collision/Collider.h"
#include "platform/core/Engine.h"

namespace engine {

struct RaycastHit {
    GameObject* gameObject = nullptr;
    Collider* collider = nullptr;
    Vec3 point;
    float distance = 0;
};

// Layers a query looks at, one bit per layer.
using LayerMask = std::uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

class CollisionSystem : public EngineSystem {
public:
    // The current engine's system, installed on first use.
    static CollisionSystem& Get();

    void Update(const FrameTime&) override;
    void OnSceneLoaded(Scene&) override;
    void OnSceneUnloading(Scene&) override;

    // The nearest collider the ray meets within maxDistance; ties go to the earlier registered one.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, LayerMask layers = kAllLayers,
                                      bool hitTriggers = true) const;
    // Every collider the ray meets within maxDistance, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask layers = kAllLayers,
                                       bool hitTriggers = true) const;
    // Colliders touching the given one now (as of the last step), in registration order.
    std::vector<Collider*> Touching(const Collider& collider) const;

    std::size_t ColliderCount() const { return entries_.size(); }

    // Called by the colliders themselves.
    void Register(Collider& collider);
    void Unregister(Collider& collider);

private:
    // What the sweep reads of each collider, refreshed at each step (so that it reads no collider).
    struct Entry {
        Collider* collider;
        const BoxCollider* box;      // the same collider when it is a box (most are): no virtual call
        const Component* component;  // the collider's own
        std::uint64_t order;         // registration sequence
        ObjectId object;
        ObjectId body;  // 0 until needed
        Bounds bounds;
        bool isTrigger = false;
    };
    struct Contact {
        std::uint64_t firstOrder, secondOrder;
        Collider* first;
        Collider* second;
        ObjectId firstObject, secondObject;
        ObjectId firstBody, secondBody;
        bool operator==(const Contact& o) const {
            return firstOrder == o.firstOrder && secondOrder == o.secondOrder;
        }
        bool operator<(const Contact& o) const {
            return firstOrder != o.firstOrder ? firstOrder < o.firstOrder : secondOrder < o.secondOrder;
        }
    };

    void RefreshEntries();
    ObjectId BodyId(Entry& e);
    void SortSweepOrder();
    void FindContacts(std::vector<Contact>& out);
    void Raise(const Contact& c, bool enter);
    void Deliver(ObjectId object, ObjectId body, GameObject& other, bool enter);

    std::vector<Entry> entries_;
    std::uint64_t bodiesStamp_ = 0;                    // the hierarchy the entries' bodies were found in
    std::vector<std::size_t> sweepOrder_;              // entries by the left edge of their bounds
    bool sweepOrderStale_ = true;                      // colliders came or went since the last sort
    std::vector<std::size_t> openTriggers_, openAll_;  // sweep scratch: entries whose x-range is still open
    std::vector<Contact> contacts_;                    // touching as of the last step, sorted
    std::vector<Contact> nextContacts_;                // scratch
    std::vector<Contact> orphaned_;        // contacts of colliders that left, closed on the next step
    std::vector<Contact> exits_, enters_;  // scratch of one step's events
    // The receivers of the deliveries under way, innermost last (a receiver's callback may deliver more).
    std::vector<Component*> receivers_;
    std::uint64_t nextOrder_ = 1;
    bool unloading_ = false;  // colliders leaving with their scene close no contacts
};

}  // namespace engine
