#include "platform/ui/Button.h"

#include "platform/ui/CanvasGroup.h"

namespace engine {

ClickEvent::ListenerId ClickEvent::AddListener(std::function<void()> listener) {
    const ListenerId id = nextId_++;
    if (listener) listeners_.push_back({id, std::move(listener)});
    return id;
}

void ClickEvent::RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void ClickEvent::Invoke() const {
    // A copy, so listeners that change the list (or destroy this button's object) are safe.
    const std::vector<Listener> calling = listeners_;
    for (const Listener& l : calling) l.call();
}

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowInteraction(gameObject());
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace engine
