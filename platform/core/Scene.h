#pragma once
// A loaded scene: the object tree, the lifecycle of its components, and the per-scene schedulers
// (timers, routines, tweens). Frame order is explicit and documented in Engine::Step.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/TimerQueue.h"
#include "platform/core/Tween.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }

    // Building: objects created between BeginBuild and EndBuild are woken together at EndBuild, in
    // creation order, so that references filled by the builder are in place before Awake runs.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Deep copy of a template (or any object) under a parent, woken at once (unless building).
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, Vec3 worldPosition, Quat worldRotation,
                            GameObject* parent = nullptr);
    // Deferred to the end of the frame; the object finishes the current frame.
    void Destroy(GameObject& object);
    void Destroy(GameObject& object, float delaySeconds);

    int RootCount() const { return int(roots_.size()); }
    GameObject& Root(int index) const { return *roots_[std::size_t(index)]; }
    // "Canvas/FillBg/FillImage": first segment names a root object.
    GameObject* Find(std::string_view path) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    GameObject* Resolve(ObjectId id) const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : live_)
            if (c && (includeInactive || c->IsActiveAndEnabled()))
                if (auto* t = detail::ComponentAs<T>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Component* c : live_)
            if (c && (includeInactive || c->IsActiveAndEnabled()))
                if (auto* t = detail::ComponentAs<T>(c)) found.push_back(t);
        return found;
    }
    // Every live component in creation order (null slots skipped).
    template <class F>
    void ForEachComponent(F&& f) const {
        for (Component* c : live_)
            if (c) f(*c);
    }

    TimerQueue& Timers() { return timers_; }
    RoutineScheduler& Routines() { return routines_; }
    TweenSystem& Tweens() { return tweens_; }

    // Frame phases, called by Engine::Step in this order.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunEndOfFrame(double gameTime);

    void BroadcastPause(bool paused);
    void BroadcastQuit();
    // Tears everything down (OnDisable, OnDestroy), as when another scene replaces this one.
    void Unload();

    std::size_t LiveComponentCount() const;

private:
    friend class GameObject;
    friend class Component;

    void Register(GameObject& object);
    void Register(Component& c);
    void WakeTree(GameObject& object);
    void Activate(Component& c);
    void Deactivate(Component& c, bool objectDeactivated);
    void OnActiveChanged(GameObject& object, bool nowActive);
    void Teardown(GameObject& object);
    void CompactLive();
    void AddToLists(Component& c);
    void LeaveUpdates(Component& c);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    // Components that leave a list leave a null slot, skipped by every pass; a list is closed up at
    // the end of a frame once an eighth of it is holes (closing up thousands of slots for each item
    // made or sold cost more than skipping them).
    std::vector<Component*> live_;
    std::vector<Component*> updaters_;      // the live components that override Update
    std::vector<Component*> lateUpdaters_;  // ... and LateUpdate
    std::size_t liveHoles_ = 0, updaterHoles_ = 0, lateUpdaterHoles_ = 0;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startScratch_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<std::pair<ObjectId, double>> delayedDestroys_;
    std::unordered_map<ObjectId, GameObject*> byId_;
    int buildDepth_ = 0;
    bool unloading_ = false;
    ObjectId nextId_ = 1;

    TimerQueue timers_;
    RoutineScheduler routines_;
    TweenSystem tweens_;
};

}  // namespace engine
