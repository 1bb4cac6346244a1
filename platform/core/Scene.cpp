/*
 * Owns a tree of game objects and drives their components from Awake and OnEnable through Start
 * and the update passes to OnDisable and OnDestroy. Components are listed by raw pointer and
 * remember their own index, so one that leaves is replaced by null and the lists are closed up at
 * the end of the frame. Destroy just marks and queues; RunEndOfFrame tears down and frees. While a
 * build is open nothing wakes, and the outermost EndBuild wakes everything at once. Unloading
 * blocks new activations and destroy requests.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    Unload();
}

// ---- building and creating ----

void Scene::EndBuild() {
    // Builds nest: at depth 2 the first call just lowers the depth to 1, and the second goes on to
    // wake the scene.
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    for (std::size_t i = 0; i < roots_.size(); ++i) WakeTree(*roots_[i]);
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(std::move(name));
    if (parent) return parent->AddChild(std::move(object));
    GameObject& ref = *object;
    roots_.push_back(std::move(object));
    // Already listed as a root at this point, so code run while it wakes can find it by path.
    ref.JoinScene(*this, true);
    WakeTree(ref);
    return ref;
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent) {
    auto copy = original.CloneDetached();
    if (parent) return parent->AddChild(std::move(copy));
    GameObject& ref = *copy;
    roots_.push_back(std::move(copy));
    ref.JoinScene(*this, true);
    WakeTree(ref);
    return ref;
}

GameObject& Scene::Instantiate(const GameObject& original, Vec3 worldPosition, Quat worldRotation,
                               GameObject* parent) {
    // Place the copy before it wakes, so Awake sees its final pose.
    auto copy = original.CloneDetached();
    GameObject* raw = copy.get();
    if (parent) {
        // The parent link is lent just while the world pose is set, so the transform can take the
        // future parent into account. It is cleared again because AddChild makes the real link.
        raw->parent_ = parent;
        raw->transform().SetPosition(worldPosition);
        raw->transform().SetRotation(worldRotation);
        raw->parent_ = nullptr;
        return parent->AddChild(std::move(copy));
    }
    raw->transform().SetPosition(worldPosition);
    raw->transform().SetRotation(worldRotation);
    roots_.push_back(std::move(copy));
    raw->JoinScene(*this, true);
    WakeTree(*raw);
    return *raw;
}

// Marks the whole subtree, so Resolve treats all of it as gone at once, but queues just its top;
// memory is freed in RunEndOfFrame. A repeated call, or one for an object of another scene, does
// nothing.
void Scene::Destroy(GameObject& object) {
    if (object.pendingDestroy_ || unloading_ || object.scene_ != this) return;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->pendingDestroy_ = true;
        for (auto& child : o->children_) stack.push_back(child.get());
    }
    destroyQueue_.push_back(&object);
}

void Scene::Destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds <= 0) return Destroy(object);
    // Stores the id rather than a pointer, since the object may be gone by then. Asked at game
    // time 10 with a delay of 2.5, it goes at the end of the first frame whose time has reached
    // 12.5.
    delayedDestroys_.emplace_back(object.Id(), Time().time + double(delaySeconds));
}

// ---- lookups ----

GameObject* Scene::Find(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // The first root with a matching name decides: if the rest of the path fails below it, later
    // roots of the same name are not tried.
    for (const auto& root : roots_)
        if (root->Name() == first)
            return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
    return nullptr;
}

namespace {
template <class F>
void Walk(GameObject& o, F& f) {
    // Parents come before their children, so FindWithTag returns the first match in that order.
    f(o);
    for (int i = 0; i < o.ChildCount(); ++i) Walk(o.Child(i), f);
}
}  // namespace

GameObject* Scene::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    auto visit = [&](GameObject& o) {
        if (!found && o.ActiveInHierarchy() && o.Tag() == tag) found = &o;
    };
    for (const auto& root : roots_) Walk(*root, visit);
    return found;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    auto visit = [&](GameObject& o) {
        if (o.ActiveInHierarchy() && o.Tag() == tag) found.push_back(&o);
    };
    for (const auto& root : roots_) Walk(*root, visit);
    return found;
}

GameObject* Scene::Resolve(ObjectId id) const {
    auto it = byId_.find(id);
    return it == byId_.end() || it->second->pendingDestroy_ ? nullptr : it->second;
}

std::size_t Scene::LiveComponentCount() const {
    return std::size_t(std::count_if(live_.begin(), live_.end(), [](Component* c) { return c != nullptr; }));
}

// ---- lifecycle ----

void Scene::LeaveUpdates(Component& c) {
    if (c.updateIndex_ < 0 || std::size_t(c.updateIndex_) >= updaters_.size()) return;
    updaters_[std::size_t(c.updateIndex_)] = nullptr;  // the pass skips it
    c.updateIndex_ = -1;
    ++updaterHoles_;
}

void Scene::AddToLists(Component& c) {
    // The stored indices let Teardown empty the slots without searching. A component with neither
    // frame call flag is in the live list alone and costs the update passes nothing.
    c.sceneIndex_ = int(live_.size());
    live_.push_back(&c);
    if (c.frameCalls_ & Component::kCallsUpdate) {
        c.updateIndex_ = int(updaters_.size());
        updaters_.push_back(&c);
    }
    if (c.frameCalls_ & Component::kCallsLateUpdate) {
        c.lateUpdateIndex_ = int(lateUpdaters_.size());
        lateUpdaters_.push_back(&c);
    }
}

void Scene::Register(GameObject& object) {
    object.id_ = nextId_++;
    byId_[object.id_] = &object;
    for (auto& c : object.components_) AddToLists(*c);
}

void Scene::Register(Component& c) {
    AddToLists(c);
    if (buildDepth_ == 0 && c.owner_->activeInHierarchy_) Activate(c);
}

// Wakes an object's own components before its children. The active flag is tested again before
// each component, because an earlier Awake may have deactivated the object; the rest then stay
// asleep.
void Scene::WakeTree(GameObject& object) {
    if (buildDepth_ > 0 || !object.activeInHierarchy_) return;
    // Components may deactivate or add things while waking: walk by index.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        if (!object.activeInHierarchy_) return;
        Activate(*object.components_[i]);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) WakeTree(*object.children_[i]);
}

// May be called repeatedly: awoken_ lets Awake run once, and enabledCalled_ pairs each OnEnable
// with one OnDisable. The enabled state is read after Awake, which may have changed it. Start is
// left to RunStarts.
void Scene::Activate(Component& c) {
    if (buildDepth_ > 0 || unloading_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    if (c.enabled_ && c.owner_->activeInHierarchy_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.OnEnable();
        if (!c.started_) pendingStart_.push_back(&c);
    }
}

void Scene::Deactivate(Component& c, bool objectDeactivated) {
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
    // Disabling just the component leaves its routines running; deactivating its object ends them.
    if (objectDeactivated && !unloading_) routines_.StopAll(c);
}

void Scene::OnActiveChanged(GameObject& object, bool nowActive) {
    if (buildDepth_ > 0) return;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (nowActive)
            Activate(c);
        else
            Deactivate(c, true);
    }
}

void Scene::RunStarts() {
    startScratch_.clear();
    // Components activated during a Start land in the emptied queue and wait for the next call.
    // One that is inactive now is dropped, but Activate queues it again because started_ is still
    // false. Toggling can queue a component twice; started_ stops the second Start.
    std::swap(startScratch_, pendingStart_);
    for (Component* c : startScratch_) {
        if (c->started_ || !c->IsActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
}

void Scene::RunUpdates() {
    // Fixed up front, so components added during the pass get their first Update in a later one.
    // Going by index matters because such additions may move the list's storage.
    const std::size_t count = updaters_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updaters_[i];
        if (c && c->started_ && c->IsActiveAndEnabled()) c->Update();
    }
}

void Scene::RunLateUpdates() {
    const std::size_t count = lateUpdaters_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = lateUpdaters_[i];
        if (c && c->started_ && c->IsActiveAndEnabled()) c->LateUpdate();
    }
}

void Scene::RunEndOfFrame(double gameTime) {
    if (!delayedDestroys_.empty()) {
        auto due = std::stable_partition(delayedDestroys_.begin(), delayedDestroys_.end(),
                                         [gameTime](auto& d) { return d.second > gameTime; });
        std::vector<ObjectId> ids;
        for (auto it = due; it != delayedDestroys_.end(); ++it) ids.push_back(it->first);
        delayedDestroys_.erase(due, delayedDestroys_.end());
        for (ObjectId id : ids)
            if (GameObject* o = Resolve(id)) Destroy(*o);
    }
    // OnDestroy may destroy further objects: keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        std::vector<GameObject*> batch;
        std::swap(batch, destroyQueue_);
        std::vector<GameObject*> tops;
        for (GameObject* o : batch) {
            // If a child and then its parent are destroyed in one frame, both are queued. Only the
            // parent may be handled: its teardown covers the child, and erasing it frees the child
            // too.
            bool ancestorGoes = false;
            for (GameObject* p = o->parent_; p; p = p->parent_)
                if (p->pendingDestroy_) ancestorGoes = true;
            if (!ancestorGoes) tops.push_back(o);
        }
        for (GameObject* o : tops) {
            Teardown(*o);
            // Looked up after Teardown, since OnDestroy may have changed the list. Erasing the
            // entry frees the object and its subtree.
            auto& list = o->parent_ ? o->parent_->children_ : roots_;
            auto it = std::find_if(list.begin(), list.end(), [o](auto& p) { return p.get() == o; });
            if (it != list.end()) list.erase(it);
        }
    }
    CompactLive();
}

// Disables the object's own components, tears down the children completely, then calls its own
// OnDestroy, so a parent still exists while its children go. Components that were never awoken get
// no OnDestroy. Pointers in the lists and the start queue are removed before the object is freed.
void Scene::Teardown(GameObject& object) {
    for (auto& c : object.components_) Deactivate(*c, true);
    for (auto& child : object.children_) Teardown(*child);
    for (auto& c : object.components_) {
        if (c->awoken_) c->OnDestroy();
        if (!unloading_) {  // an unloading scene clears its schedulers at once
            timers_.CancelAll(*c);
            routines_.StopAll(*c);
        }
        auto clear = [](std::vector<Component*>& list, int& index, std::size_t& holes) {
            if (index >= 0 && std::size_t(index) < list.size()) {
                list[std::size_t(index)] = nullptr;
                ++holes;
            }
            index = -1;
        };
        clear(live_, c->sceneIndex_, liveHoles_);
        clear(updaters_, c->updateIndex_, updaterHoles_);
        clear(lateUpdaters_, c->lateUpdateIndex_, lateUpdaterHoles_);
        std::erase(pendingStart_, c.get());
    }
    if (!unloading_) {
        tweens_.OnObjectDestroyed(object);
        byId_.erase(object.id_);
        std::erase_if(delayedDestroys_, [&](auto& d) { return d.first == object.id_; });
    }
    object.activeInHierarchy_ = false;
}

void Scene::CompactLive() {
    auto closeUp = [](std::vector<Component*>& list, std::size_t& holes, int Component::*index) {
        // Closes up once an eighth is empty, which spreads the cost of renumbering: with 100
        // entries, 12 holes are left alone (96 < 100) and 13 are not. Erasing keeps the update
        // order.
        if (holes == 0 || holes * 8 < list.size()) return;
        std::erase(list, nullptr);
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->*index = int(i);
        holes = 0;
    };
    closeUp(live_, liveHoles_, &Component::sceneIndex_);
    closeUp(updaters_, updaterHoles_, &Component::updateIndex_);
    closeUp(lateUpdaters_, lateUpdaterHoles_, &Component::lateUpdateIndex_);
}

void Scene::BroadcastPause(bool paused) {
    // The size is read on every step, so a component added by a handler is reached too, unlike in
    // the update passes.
    for (std::size_t i = 0; i < live_.size(); ++i)
        if (Component* c = live_[i]; c && c->IsActiveAndEnabled()) c->OnApplicationPause(paused);
}

void Scene::BroadcastQuit() {
    for (std::size_t i = 0; i < live_.size(); ++i)
        if (Component* c = live_[i]; c && c->IsActiveAndEnabled()) c->OnApplicationQuit();
}

void Scene::Unload() {
    if (unloading_) return;
    // Set first, so OnDestroy handlers can neither wake components nor queue destroys, and a
    // nested call returns at once.
    unloading_ = true;
    // Routines go first: their frames may hold references into the objects.
    routines_.Clear();
    timers_.Clear();
    // All roots are torn down before any is freed, so an OnDestroy can still reach objects under
    // another root.
    for (auto& root : roots_) Teardown(*root);
    roots_.clear();
    live_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    liveHoles_ = updaterHoles_ = lateUpdaterHoles_ = 0;
    pendingStart_.clear();
    destroyQueue_.clear();
    delayedDestroys_.clear();
    byId_.clear();
    tweens_.Clear();
}

}  // namespace engine
