/*
 * Keeps the number of wandering figures in step with CowInFeeding by adding one or sending one
 * home per pass. Start and Init both lead into Loop, which does the comparing and the waiting. New
 * figures are given FigureHome, which leads back to Callback, where totalCows goes down.
 */
#include "logistics/FeedingAreaRandomMovment.h"

#include "farm/CharacterHandler.h"
#include "logistics/AmbientPoints.h"
#include "logistics/AreaFigures.h"
#include "logistics/MovingCharacter.h"

namespace dalvony {
namespace {

void FigureHome(engine::GameObject& g) {
    if (FeedingAreaRandomMovment* area = FeedingAreaRandomMovment::Instance()) area->Callback(g);
}

}  // namespace

void FeedingAreaRandomMovment::Start() {
    Init({}, false);
}

void FeedingAreaRandomMovment::Init(engine::Vec3 _position, bool isPositionGiven) {
    // The old loop must stop first, or two loops would change the number of figures at twice the
    // pace.
    StopAllCoroutines();
    StartCoroutine(Loop(_position, isPositionGiven));
}

engine::Routine FeedingAreaRandomMovment::Loop(engine::Vec3 position, bool isPositionGiven) {
    for (;;) {
        CharacterHandler* farm = CharacterHandler::Instance();
        const int cows = farm ? farm->CowInFeeding.Get() : 0;
        // With 3 figures, 5 cows add one and 2 cows send one home; with 5 figures and 9 cows
        // neither branch applies.
        if (totalCows < kMostFigures && totalCows < cows)
            InstantiateCow(position, isPositionGiven);
        else if (cows < totalCows)
            ReturnToBuilding();
        // The given position serves the first pass only, even if that pass made no figure.
        isPositionGiven = false;
        co_await engine::WaitForSeconds(kStepSeconds);
    }
}

void FeedingAreaRandomMovment::InstantiateCow(engine::Vec3 _position, bool isPositionGiven) {
    engine::Vec3 at = _position;
    if (!isPositionGiven) {
        engine::Transform* point = AmbientTargetPoint(CharacterType::Calf);
        if (!point) return;
        at = point->Position();
    }
    MovingCharacter* figure = SpawnAreaFigure(scene(), CharacterType::CowAtFeeding, parent, at, &FigureHome);
    if (!figure) return;
    ++totalCows;
    figure->Init();
}

void FeedingAreaRandomMovment::ReturnToBuilding() {
    SendNewestFigureHome(parent);
}

void FeedingAreaRandomMovment::Callback(engine::GameObject& g) {
    if (RemoveFigure(g)) --totalCows;
}

}  // namespace dalvony
