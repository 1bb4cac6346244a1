/*
 * Two endless coroutines test the cow counts and create trucks, each of which is wired to its
 * points, agent and callback before its Init runs. The same class creates the grass hand and
 * animates the tank level and the office bar. The tank keeps its target level in currentMilkScale,
 * apart from the scale being shown, and each of the two animations has one handle so that a new
 * run replaces the old.
 */
#include "logistics/TruckHandler.h"

#include <algorithm>

#include "farm/CharacterHandler.h"
#include "logistics/CowBoyCharacter.h"
#include "logistics/MovingTruck.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/ui/Image.h"

namespace dalvony {
namespace {

constexpr float kTruckRadius = 0.2f;
constexpr float kMilkTakenByTruck = 0.3f;
constexpr float kMilkGivenByCow = 0.1f;
constexpr float kTruckDrainSeconds = 5;
constexpr float kCowFillSeconds = 3;
constexpr float kOfficeBarSeconds = 3;

// The truck holds a plain function pointer, which cannot carry an object, so the handler is looked
// up at the time of the call and may be gone by then.
void TruckCallback(engine::GameObject& g) {
    if (TruckHandler* handler = TruckHandler::Instance()) handler->Callback(g);
}

}  // namespace

void TruckHandler::DeclareOperations(engine::OperationTable& ops) {
    ops.Add<&TruckHandler::InstantiateMilkTruck>("InstantiateMilkTruck");
    ops.Add<&TruckHandler::InstantiateGrassTruck>("InstantiateGrassTruck");
    ops.Add<&TruckHandler::CreateMilkTruck>("CreateMilkTruck");
    ops.Add<&TruckHandler::CreateGrassTruck>("CreateGrassTruck");
    ops.Add<&TruckHandler::FillThemilkTruck>("FillThemilkTruck");
    ops.Add<&TruckHandler::IncreaseMilk>("IncreaseMilk");
}

void TruckHandler::Start() {
    // Read before the loops start, so the first truck's draw is reckoned from the scene's level
    // and not from the default of 1.
    if (milk) currentMilkScale = milk->transform().LocalScale().y;
    InstantiateGrassTruck();
    InstantiateMilkTruck();
}

void TruckHandler::InstantiateMilkTruck() {
    // Each call adds a loop that never returns; a second call would double the rate of milk
    // trucks.
    StartCoroutine(MilkLoop());
}

void TruckHandler::InstantiateGrassTruck() {
    StartCoroutine(GrassLoop());
}

engine::Routine TruckHandler::MilkLoop() {
    for (;;) {
        CharacterHandler* farm = CharacterHandler::Instance();
        // The test comes before the wait, so a truck can come as soon as the loop starts. While no
        // cow is milked the loop looks again every 25 s, so a truck may come up to 25 s after
        // milking begins.
        if (farm && farm->CowInMilking.Get() > 0) {
            if (totalMilkTruck <= kLastSpawningLimit) CreateMilkTruck();
            co_await engine::WaitForSeconds(kMilkTruckSeconds);
        } else {
            co_await engine::WaitForSeconds(kIdleTestSeconds);
        }
    }
}

engine::Routine TruckHandler::GrassLoop() {
    for (;;) {
        CharacterHandler* farm = CharacterHandler::Instance();
        // Unlike the milk loop, this one waits the same 25 s whether or not a truck was created.
        if (farm && farm->CowInFeeding_Queue.Get() > 0 && totalGrassTruck <= kLastSpawningLimit)
            CreateGrassTruck();
        co_await engine::WaitForSeconds(kGrassTruckSeconds);
    }
}

void TruckHandler::CreateMilkTruck() {
    CreateTruck(milkTruckPre, milkTruckPoints);
}

void TruckHandler::CreateGrassTruck() {
    CreateTruck(grassTruckPre, grassTruckPoints);
}

MovingTruck* TruckHandler::CreateTruck(const engine::GameObject* original, engine::Transform* points) {
    // All three children are checked here because the start, stop and end are fetched by index
    // below.
    if (!original || !points || points->ChildCount() < 3) {
        engine::Log::Error("a supply truck lacks its template or its three points; none comes");
        return nullptr;
    }
    engine::GameObject& object =
        scene().Instantiate(*original, points->GetChild(0).Position(), engine::Quat{}, parent);
    auto* truck = object.GetComponent<MovingTruck>();
    if (!truck) {
        engine::Log::Error("the supply truck template \"" + original->Name() + "\" has no truck component");
        // The copy already stands in the scene, so it is removed and not left without a driver.
        scene().Destroy(object);
        return nullptr;
    }
    truck->truckhandler = this;
    truck->midPoint = &points->GetChild(1);
    truck->endPoint = &points->GetChild(2);
    truck->agent = object.GetComponent<engine::NavMeshAgent>();
    if (truck->agent) {
        truck->agent->SetEnabled(true);
        truck->agent->SetRadius(kTruckRadius);
        truck->agent->SetStoppingDistance(0);
    }
    truck->callBack_OnCompleteGrass = &TruckCallback;
    // Init comes last so that it finds the handler, points, agent and callback in place. The agent
    // may be null when the template has none.
    truck->Init();
    return truck;
}

CowBoyCharacter* TruckHandler::CreateCowBoyForGrass() {
    if (!cowBoyPre || !grassStartPoint || !grassTargetPoint) {
        engine::Log::Error("the grass hand lacks his template or his points");
        return nullptr;
    }
    engine::GameObject& object =
        scene().Instantiate(*cowBoyPre, grassStartPoint->Position(), engine::Quat{}, parent);
    if (auto* agent = object.GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(true);
    auto* hand = object.GetComponent<CowBoyCharacter>();
    if (!hand) {
        engine::Log::Error("the grass hand template has no farm hand");
        scene().Destroy(object);
        return nullptr;
    }
    hand->target = grassTargetPoint;
    // The hand goes back to the very point he was created at.
    hand->returnTarget = grassStartPoint;
    hand->boyType = BoyType::TruckGrass;
    hand->Init();
    return hand;
}

void TruckHandler::Callback(engine::GameObject& /*g*/) {}

void TruckHandler::FillThemilkTruck() {
    // From 1 the level goes to 0.7; from 0.2 it stops at 0.
    SetMilkLevel(std::max(0.0f, currentMilkScale - kMilkTakenByTruck), kTruckDrainSeconds);
}

void TruckHandler::IncreaseMilk() {
    // From 0.95 the level stops at 1, and the office bar still runs.
    SetMilkLevel(std::min(1.0f, currentMilkScale + kMilkGivenByCow), kCowFillSeconds);
    StartFillingAnim();
}

void TruckHandler::SetMilkLevel(float level, float seconds) {
    // The target is stored at once while the picture follows. Two cows in quick succession at 0.5
    // therefore lead to 0.7, even if the first rise is still under way. The level is kept even
    // when there is no tank to show it.
    currentMilkScale = level;
    if (!milk) return;
    // Width and depth are taken over from the present scale; only the height changes.
    engine::Vec3 scale = milk->transform().LocalScale();
    scale.y = level;
    // A new level takes over from the one on its way.
    milkTween_.Kill();
    milkTween_ = scene().Tweens().ScaleTo(*milk, scale, seconds);
}

void TruckHandler::StartFillingAnim() {
    if (!officeFillImage) return;
    engine::GameObject& fill = officeFillImage->gameObject();
    engine::GameObject* bar = fill.Parent();
    // The earlier run is stopped before the bar is emptied, or two tweens would write the same
    // fillAmount.
    officeTween_.Kill();
    officeFillImage->fillAmount = 0;
    if (bar) bar->SetActive(true);
    engine::Scene& here = scene();
    // The id is captured in place of the pointer, because the bar may be destroyed during the 3
    // seconds; it is looked up again at the end and skipped if it no longer resolves.
    const engine::ObjectId barId = bar ? bar->Id() : 0;
    officeTween_ = here.Tweens()
                       .Float(fill, &officeFillImage->fillAmount, 1, kOfficeBarSeconds)
                       .SetEase(engine::Ease::Linear)
                       .OnComplete([&here, barId] {
                           if (engine::GameObject* shown = here.Resolve(barId)) shown->SetActive(false);
                       });
}

}  // namespace dalvony
