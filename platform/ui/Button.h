#pragma once
// A clickable UI object: the pointer pressed and released over it (or Click()) calls its listeners,
// while the button is active, enabled and interactable (its canvas groups included). The object needs
// a raycast-target graphic for the pointer to find it.

#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

// Listeners called in the order they were added.
class ClickEvent {
public:
    using ListenerId = int;

    ListenerId AddListener(std::function<void()> listener);
    void RemoveListener(ListenerId id);
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return int(listeners_.size()); }
    // Calls every listener, unconditionally; listeners may add or remove listeners meanwhile (the
    // changes count from the next call).
    void Invoke() const;

private:
    struct Listener {
        ListenerId id;
        std::function<void()> call;
    };
    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
};

class Button : public Behaviour<Button> {
public:
    ClickEvent onClick;
    bool interactable = true;

    // Interactable, active and enabled, and no canvas group above forbids it.
    bool IsInteractable() const;
    // A click as the player would make it: calls onClick only when IsInteractable(). True if it did.
    bool Click();
};

}  // namespace engine
