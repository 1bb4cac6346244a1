/*
 * Makes, recalls and removes the ambient figures of an area. A new figure is copied from the
 * farm's template for that area, and its walker component is then given the agent, the area and
 * the callback. Recalling only raises a flag on the walker, while removal destroys the object.
 */
#include "logistics/AreaFigures.h"

#include "farm/CharacterHandler.h"
#include "logistics/MovingCharacter.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"

namespace dalvony {
namespace {

constexpr float kFigureRadius = 0.5f;

}  // namespace

MovingCharacter* SpawnAreaFigure(engine::Scene& scene, CharacterType area, engine::GameObject* parent,
                                 engine::Vec3 position, void (*callBack)(engine::GameObject& g)) {
    // A missing farm controller is handled like a missing template: logged, with null returned.
    CharacterHandler* farm = CharacterHandler::Instance();
    const engine::GameObject* original = farm ? farm->GetAmbientCharacterTemplate(area) : nullptr;
    if (!original) {
        engine::Log::Error("no figure template for the area of kind " + std::to_string(int(area)));
        return nullptr;
    }
    engine::GameObject& figure = scene.Instantiate(*original, position, engine::Quat{}, parent);
    auto* agent = figure.GetComponent<engine::NavMeshAgent>();
    if (agent) {
        agent->SetEnabled(true);
        agent->SetRadius(kFigureRadius);
    }
    if (auto* animator = figure.GetComponentInChildren<engine::Animator>()) animator->Play("WalkAndEat");
    // The fields are filled after the component is added, so code that runs during the adding
    // can't count on them. The agent may be null here.
    auto& walker = figure.AddComponent<MovingCharacter>();
    walker.agent = agent;
    walker.thischaracterType = area;
    walker.callBack = callBack;
    return &walker;
}

void SendNewestFigureHome(engine::GameObject* parent) {
    if (!parent || parent->ChildCount() == 0) return;
    // Newest means last in child order: index 2 of three. Until that figure is gone, a second call
    // marks the same one again.
    if (auto* figure = parent->Child(parent->ChildCount() - 1).GetComponent<MovingCharacter>())
        figure->isreturning = true;
}

bool RemoveFigure(engine::GameObject& g) {
    engine::Scene* scene = g.GetScene();
    // A figure already due to be destroyed gives false, so a caller that counts departures can
    // count each one once.
    if (!scene || g.IsPendingDestroy()) return false;
    scene->Destroy(g);
    return true;
}

}  // namespace dalvony
