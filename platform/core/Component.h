#pragma once
// Scene components. The engine calls, in creation order:
//   Awake      once, when the object is first live (active in a scene)
//   OnEnable   each time the component becomes active and enabled
//   Start      once, at the start of the first frame step after it became active and enabled
//   Update, LateUpdate   every frame while active and enabled
//   OnDisable  each time it stops being active and enabled (also before destruction)
//   OnDestroy  once, when its object is destroyed at the end of a frame (only if it was woken)
//   OnApplicationPause(bool), OnApplicationQuit   to every live component
//   OnTriggerEnter/OnTriggerExit   from the collider system
// Derive from Behaviour<T> (it supplies copying for instantiation and the type name), or from
// Behaviour<T, Base> for a concrete type under an abstract component Base.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Operations.h"
#include "platform/core/Routine.h"

namespace engine {

class Scene;
class Component;

// Original → copy, for the objects and components of one instantiation.
class ReferenceMap {
public:
    void Add(const GameObject* original, GameObject* copy) { objects_.emplace_back(original, copy); }
    void Add(const Component* original, Component* copy) { components_.emplace_back(original, copy); }
    // The copy of an object or component inside the instantiated tree; anything else unchanged.
    GameObject* Remap(GameObject* p) const {
        for (auto& [o, c] : objects_)
            if (o == p) return c;
        return p;
    }
    template <class T>
    T* Remap(T* p) const {
        for (auto& [o, c] : components_)
            if (o == p) return static_cast<T*>(c);
        return p;
    }

private:
    std::vector<std::pair<const GameObject*, GameObject*>> objects_;
    std::vector<std::pair<const Component*, Component*>> components_;
};

class Component {
public:
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    Scene& scene() const { return *owner_->GetScene(); }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy(); }

    template <class T>
    T* GetComponent() const {
        return owner_->GetComponent<T>();
    }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(GameObject& /*other*/) {}
    virtual void OnTriggerExit(GameObject& /*other*/) {}

    virtual std::unique_ptr<Component> Clone() const = 0;
    // After instantiation: point references into the original tree at the copy instead.
    virtual void RemapReferences(const ReferenceMap& /*map*/) {}
    // The class name without namespace ("CharacterHandler").
    virtual std::string_view TypeName() const = 0;
    // A small number for the concrete type, given when the component is attached to an object (0
    // before): what look-ups by type keep their answers by.
    std::uint32_t ConcreteTypeNumber() const { return typeNumber_; }
    virtual const OperationTable& Operations() const = 0;

    // Delayed and repeating calls of this component's named operations.
    void Invoke(std::string_view operation, float delaySeconds);
    void InvokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds);
    void CancelInvoke(std::string_view operation);
    void CancelInvoke();
    bool IsInvoking(std::string_view operation) const;

    // Routines owned by this component; they stop when its object is deactivated or destroyed.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // Finds and runs a named operation at once (the scenario runner's "call"). False if unknown.
    bool CallOperation(std::string_view operation, int argument = 0);

protected:
    Component() = default;
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;

    // For good: a component whose Update has nothing left to do leaves the update pass (the others
    // keep their order). A copy of it takes part again.
    void LeaveUpdates();

private:
    friend class GameObject;
    friend class Scene;
    friend class RoutineScheduler;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    // Lifecycle bookkeeping, owned by the scene.
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    int sceneIndex_ = -1;         // position in the scene's list of live components
    int updateIndex_ = -1;        // positions in the scene's per-frame lists, where it takes part
    int lateUpdateIndex_ = -1;
    std::uint32_t typeNumber_ = 0;
    int runningRoutines_ = 0;  // started by this component and not ended, in any scheduler

protected:
    // Which per-frame calls the concrete type overrides; only those are made.
    enum FrameCall : std::uint8_t { kCallsUpdate = 1, kCallsLateUpdate = 2 };
    std::uint8_t frameCalls_ = kCallsUpdate | kCallsLateUpdate;
};

std::string_view DemangledTypeName(const char* mangled);

namespace detail {
// Look-ups by type run every frame (a bar's RectTransform, a button's Image): for each type looked
// for, the place of its part in a component of each concrete type (or that it has none) is found by
// one dynamic_cast and kept, since it is the same in every component of that concrete type.
std::uint32_t ConcreteTypeNumber(const std::type_info& type);

struct CastTable {
    static constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN, kNone = PTRDIFF_MIN + 1;
    // Never freed (so that a look-up during the program's exit still works); indexed by type number.
    std::ptrdiff_t* offsets = nullptr;
    std::uint32_t size = 0;
    void Keep(std::uint32_t number, std::ptrdiff_t offset);
};
template <class T>
constinit inline CastTable castTable{};

template <class T>
T* ComponentAs(Component* component) {
    using Plain = std::remove_cv_t<T>;
    CastTable& table = castTable<Plain>;
    const std::uint32_t number = component->ConcreteTypeNumber();
    if (number < table.size) {
        const std::ptrdiff_t offset = table.offsets[number];
        if (offset == CastTable::kNone) return nullptr;
        if (offset != CastTable::kUnknown)
            return reinterpret_cast<Plain*>(reinterpret_cast<char*>(component) + offset);
    }
    Plain* found = dynamic_cast<Plain*>(component);
    if (number != 0)
        table.Keep(number, found ? reinterpret_cast<char*>(found) - reinterpret_cast<char*>(component)
                                 : CastTable::kNone);
    return found;
}
}  // namespace detail

template <class T, class Base = Component>
class Behaviour : public Base {
    static_assert(std::is_base_of_v<Component, Base>);

public:
    Behaviour() { this->frameCalls_ = FrameCalls(); }
    Behaviour(const Behaviour& other) : Base(other) { this->frameCalls_ = FrameCalls(); }

    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
    std::string_view TypeName() const override {
        static const std::string_view name = DemangledTypeName(typeid(T).name());
        return name;
    }
    // A type that does not override Update (or LateUpdate) is left out of that pass.
    static constexpr std::uint8_t FrameCalls() {
        std::uint8_t calls = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
            calls |= Component::kCallsUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
            calls |= Component::kCallsLateUpdate;
        return calls;
    }
    const OperationTable& Operations() const override {
        static const OperationTable table = [] {
            OperationTable ops;
            if constexpr (requires { T::DeclareOperations(ops); }) T::DeclareOperations(ops);
            return ops;
        }();
        return table;
    }
};

}  // namespace engine
