/*
 * Adds wandering figures one at a time until their number meets CowInMilking or the limit. Start
 * launches Loop, and InstantiateCow raises totalCows only once a figure exists. A figure that
 * comes home reaches Callback through FigureHome, which lowers the count.
 */
#include "logistics/MilkingAreaRondomMovement.h"

#include "farm/CharacterHandler.h"
#include "logistics/AmbientPoints.h"
#include "logistics/AreaFigures.h"
#include "logistics/MovingCharacter.h"

namespace dalvony {
namespace {

void FigureHome(engine::GameObject& g) {
    if (MilkingAreaRondomMovement* area = MilkingAreaRondomMovement::Instance()) area->Callback(g);
}

}  // namespace

void MilkingAreaRondomMovement::Start() {
    StartCoroutine(Loop());
}

engine::Routine MilkingAreaRondomMovement::Loop() {
    for (;;) {
        CharacterHandler* farm = CharacterHandler::Instance();
        const int cows = farm ? farm->CowInMilking.Get() : 0;
        if (totalCows < kMostFigures && totalCows < cows) InstantiateCow();
        co_await engine::WaitForSeconds(kStepSeconds);
    }
}

void MilkingAreaRondomMovement::InstantiateCow() {
    engine::Transform* point = AmbientLocalPoint(CharacterType::CowAtMilking);
    if (!point) return;
    MovingCharacter* figure =
        SpawnAreaFigure(scene(), CharacterType::CowAtMilking, parent, point->Position(), &FigureHome);
    if (!figure) return;
    ++totalCows;
    // Unlike Init, MoveToTarget does not look for a missing agent but gives up, so the agent has
    // to be set by now.
    figure->MoveToTarget();
}

void MilkingAreaRondomMovement::ReturnToBuilding() {
    SendNewestFigureHome(parent);
}

void MilkingAreaRondomMovement::Callback(engine::GameObject& g) {
    // MovingCharacter calls back on every frame it stands at home, so the count follows
    // RemoveFigure's result, not the number of calls.
    if (RemoveFigure(g)) --totalCows;
}

}  // namespace dalvony
