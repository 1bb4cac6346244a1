#pragma once
// A component that writes every lifecycle call into a shared journal, for order tests.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace engine::testing {

using Journal = std::vector<std::string>;

class Probe : public Behaviour<Probe> {
public:
    Probe(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

    void Tick() { Note("Tick"); }
    void Count(int n) { Note("Count" + std::to_string(n)); }
    static void DeclareOperations(OperationTable& ops) {
        ops.Add<&Probe::Tick>("Tick");
        ops.Add<&Probe::Count>("Count");
    }

    void Note(const std::string& what) {
        if (journal_) journal_->push_back(label_ + "." + what);
    }
    std::function<void(Probe&)> onUpdate;
    GameObject* buddy = nullptr;  // a reference into its own tree, for the remapping test

    void RemapReferences(const ReferenceMap& map) override { buddy = map.Remap(buddy); }

private:
    Journal* journal_;
    std::string label_;
};

// Only the entries with this label prefix, in order.
inline Journal Only(const Journal& journal, const std::string& prefix) {
    Journal out;
    for (const auto& e : journal)
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

}  // namespace engine::testing
