// The cow agent at a place: arrival with its entry earning and booking, the stay, the milk stand
// search inside the milking building, the departure, and the restore of a cow that was staying.

#include "farm/CharacterHandler.h"
#include "farm/Character_Navmesh.h"
#include "farm/RoomAhead.h"
#include "farm/StayCountdown.h"
#include "logistics/FeedingAreaRandomMovment.h"
#include "logistics/TruckHandler.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "presentation/NumberNotation.h"

namespace dalvony {
namespace {

using Type = CharacterType;

CharacterType Next(CharacterType type) {
    return CharacterType(std::int32_t(type) + 1);
}

}  // namespace

bool Character_Navmesh::ReachedStandFromMilkingBuilding() const {
    return thisCharacterType == Type::CowAtMilking && characterInfo->isGoingIntoMilkingHome &&
           characterInfo->isGoingToMilkStand;
}

// The feeding area's figures start again here, where the cow stands.
void Character_Navmesh::AmbientFiguresAtFeeding() {
    if (FeedingAreaRandomMovment* figures = FeedingAreaRandomMovment::Instance())
        figures->Init(transform().Position(), true);
}

engine::Routine Character_Navmesh::OnReachedAtTarget() {
    CharacterHandler& handler = Handler();
    CharacterPathData& record = *characterInfo;
    if (ReachedStandFromMilkingBuilding()) {
        // It entered milking (paid and booked) when it went into the building; at its stand it is
        // milked like a cow that found a stand at once.
        record.isGoingIntoMilkingHome = false;
    } else {
        SetCharacterType(Next(thisCharacterType));
        PayEntryEarning();
        handler.UpdateCount_In(thisCharacterType);
        UpdateAllListOfProgress();
        if (thisCharacterType == Type::CowAtMeatFactory) {
            // The cow becomes the meat item, which takes over its record; the skin comes with it.
            record.remainTimeToStay = TimeToStay();
            handler.CreateObjectAfterMeatFactory(characterInfo);
            handler.UpdateCount_In(Type::SkinAtMeatFactory);
            scene().Destroy(gameObject());
            co_return;
        }
    }
    EnableDisableCharacter(thisCharacterType);
    record.remainTimeToStay = TimeToStay();
    if (thisCharacterType == Type::CowAtFeeding) AmbientFiguresAtFeeding();
    MoveAroundLocalArea();
    co_await StayThenLeave();
}

void Character_Navmesh::PayEntryEarning() {
    FarmStation station;
    switch (thisCharacterType) {
        case Type::CowAtFeeding:
            station = FarmStation::Feeding;
            break;
        case Type::CowAtMilking:
            station = FarmStation::Milking;
            break;
        case Type::CowAtMeatFactory:
            station = FarmStation::MeatFactory;
            break;
        default:
            return;
    }
    CharacterHandler& handler = Handler();
    IdleCurrency amount = handler.EntryEarningAt(station);
    handler.EarnEntryEarning(amount);
    InstantiateEntryEnrningPre(AmountText(amount));
}

engine::Routine Character_Navmesh::StayThenLeave() {
    co_await StayIsOver(characterInfo);
    if (thisCharacterType == Type::CowAtMilking && characterInfo->isGoingToMilkStand) {
        Handler().IncreaseMilk();
        // The office's tank shows the milk the cows give (and the supply trucks take).
        if (TruckHandler* supply = TruckHandler::Instance()) supply->IncreaseMilk();
    }
    if (CheckIfInQueue()) co_return;  // it wanders until the player sends it on
    co_await SearchStandOrDepart();
}

engine::Routine Character_Navmesh::SearchStandOrDepart() {
    CharacterHandler& handler = Handler();
    CharacterPathData& record = *characterInfo;
    if (record.isGoingIntoMilkingHome && !record.isGoingToMilkStand) {
        co_await SearchMilkStand();
        co_return;
    }
    // It keeps its place (and its stand) for as long as the next place is full.
    co_await RoomToLeave(handler, thisCharacterType);
    if (record.isGoingToMilkStand) ReturnMilkStand();
    handler.UpdateCount_Out(thisCharacterType);
    RemoveData_From_AllListOfProgress();
    MoveToTarget();
}

engine::Routine Character_Navmesh::SearchMilkStand() {
    CharacterHandler& handler = Handler();
    CharacterPathData& record = *characterInfo;
    engine::Transform* stand = handler.GetMilkingPoint();
    while (!stand) {
        // The cows waiting for a stand share one test.
        co_await engine::AsSoonAsShared([farm = &handler] { return !farm->unusedMilkingStand.empty(); });
        stand = handler.GetMilkingPoint();
    }
    record.milkStandIndex = stand->gameObject().SiblingIndex();
    if (isMovingToTarget) co_return;
    EnableCharacter();
    PlayWalkAnimation();
    record.isGoingToMilkStand = true;
    record.isOnPath = true;
    isMovingAroundLocalArea = false;
    target = stand;
    WalkTo(*stand, kArrivalDelay);
}

void Character_Navmesh::ReturnMilkStand() {
    CharacterPathData& record = *characterInfo;
    Handler().OnCompleteMilking(record.milkStandIndex);
    record.milkStandIndex = kNoMilkStand;
    record.isGoingToMilkStand = false;
    record.isGoingIntoMilkingHome = false;
    SendMilkerHome();
}

engine::Routine Character_Navmesh::StartFromRemainStayTime() {
    CharacterHandler& handler = Handler();
    CharacterPathData& record = *characterInfo;
    UpdateAllListOfProgress();
    const float w = record.remainTimeToStay;
    gameObject().SetParent(handler.characterParent);
    if (thisCharacterType == Type::CowAtFeeding) AmbientFiguresAtFeeding();
    const bool milking = thisCharacterType == Type::CowAtMilking;
    if (milking) {
        EnableDisableCharacter(Type::CowAtMilking);
        RandomIdleAnimation();
        if (record.isGoingToMilkStand) StartFillingAnim(nullptr);
    } else {
        MoveAroundLocalArea();
    }
    co_await StayIsOver(characterInfo);
    EnableDisableCharacter(thisCharacterType);
    if (milking) {
        // Milk given before the restart is not given again.
        if (w > 0 && record.isGoingToMilkStand) handler.IncreaseMilk();
        RandomIdleAnimation();
    }
    co_await SearchStandOrDepart();
}

}  // namespace dalvony
