/*
 * Holds the parts of an errand that don't depend on the walker's type; the templates in the header
 * call them.
 */
#include "logistics/Errand.h"

namespace dalvony::errand {

bool Reached(const engine::NavMeshAgent& agent) {
    return agent.IsActiveAndEnabled() && !agent.PathPending() &&
           agent.RemainingDistance() < agent.StoppingDistance();
}

void ShowBar(engine::Image* fill, bool shown) {
    if (!fill) return;
    if (engine::GameObject* bar = fill->gameObject().Parent()) bar->SetActive(shown);
}

void Finish(engine::GameObject& walker, void (*callBack)(engine::GameObject&)) {
    // The callback comes first, while the walker's object is still there to be used.
    if (callBack) callBack(walker);
    walker.GetScene()->Destroy(walker);
}

}  // namespace dalvony::errand
