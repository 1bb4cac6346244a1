// The cow agent: start, per-frame arrival test, walking, wandering and leaving a wait area.

#include "farm/Character_Navmesh.h"

#include "farm/CharacterHandler.h"
#include "farm/StayCountdown.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "presentation/HapticTouchManager.h"

namespace dalvony {
namespace {

using Type = CharacterType;

// Drives a cow's walk as a small state machine over its record and the two movement flags.
// MoveToTarget asks NextTarget for a goal, first a random midpoint and then the station, and
// WalkTo sends the agent there and arms isMovingToTarget after a delay. Update compares the
// remaining distance with the stopping distance and hands an armed arrival to ReachMidpoint or
// TakeArrival. The record must be in place before Init, since each step reads its flags.
constexpr float kSpeedSpread = 0.5f;
constexpr float kStoppingDistance = 1;

bool IsWaitAreaKind(CharacterType type) {
    return type == Type::CowAtFeeding_InQueue || type == Type::CowAtMilking_InQueue;
}

// Gives null for a missing or empty parent, so callers test the result. The upper bound of Range
// has to be exclusive: with 3 children the index is 0, 1 or 2.
engine::Transform* RandomChild(engine::Transform* parent) {
    if (!parent || parent->ChildCount() == 0) return nullptr;
    return &parent->GetChild(engine::Engine::Current().Rand().Range(0, parent->ChildCount()));
}

}  // namespace

void Character_Navmesh::DeclareOperations(engine::OperationTable& ops) {
    // WalkTo passes this exact string to Invoke, so the two must change together.
    ops.Add<&Character_Navmesh::SetMovingBoolAfterDelay>("SetMovingBoolAfterDelay");
    ops.Add<&Character_Navmesh::MoveToMilking>("MoveToMilking");
    ops.Add<&Character_Navmesh::OnClickCharacter>("OnClickCharacter");
}

CharacterHandler& Character_Navmesh::Handler() const {
    return *CharacterHandler::Instance();
}

void Character_Navmesh::Awake() {
    agent = GetComponent<engine::NavMeshAgent>();
}

void Character_Navmesh::Restore(CharacterRecord record) {
    TakeRecord(std::move(record));
    // A cow restored on its way to a milk stand from its wait area takes that stand again.
    const CharacterPathData& r = *characterInfo;
    if (r.isOnPath && thisCharacterType == Type::CowAtFeeding_InQueue && r.isGoingToMilkStand)
        Handler().UpdateMilkingStandList(r.milkStandIndex);
    // Init comes last because it reads the record and may set off at once for the stand claimed
    // above.
    Init();
}

void Character_Navmesh::Init() {
    // On this exit gameStarted stays false, so Update returns before it touches the absent record.
    if (!characterInfo || !CharacterHandler::Instance()) {
        engine::Log::Error("a cow started without its record or the farm controller");
        return;
    }
    const float base = Handler().agentSpeed;
    // The speed is drawn anew at each start: with agentSpeed 3 it lies between 2.5 and 3.5. It
    // reaches the agent only when a walking clip is played.
    _speed = engine::Engine::Current().Rand().Range(base - kSpeedSpread, base + kSpeedSpread);
    EnableDisableCharacter(thisCharacterType);
    gameStarted = true;
    // A calf is booked when it is bred and not again until it reaches feeding: it always walks on.
    if (characterInfo->isOnPath || thisCharacterType == Type::Calf)
        MoveToTarget();
    else if (IsWaitAreaKind(thisCharacterType))
        MoveAroundLocalArea();
    else
        StartCoroutine(StartFromRemainStayTime());
}

void Character_Navmesh::Update() {
    if (!gameStarted) return;
    CharacterPathData& record = *characterInfo;
    // While a path is still being computed, the remaining distance says nothing about arrival. A
    // cow hidden by DisableCharacter has its agent off and skips this test too.
    if (agent && agent->IsActiveAndEnabled() && !agent->PathPending()) {
        if (record.isGoneThroughRandomPoint) {
            // At a milk stand the cow must walk right onto the point; elsewhere it may stop one
            // unit short.
            agent->SetStoppingDistance(record.isGoingToMilkStand ? 0 : kStoppingDistance);
            if (agent->RemainingDistance() <= agent->StoppingDistance()) {
                if (isMovingToTarget) TakeArrival();
                // A wandering cow that reaches its point draws the next one, and so roams until
                // the flag is cleared.
                if (isMovingAroundLocalArea) MoveAroundLocalArea();
            }
        } else {
            agent->SetStoppingDistance(kStoppingDistance);
            if (agent->RemainingDistance() <= kStoppingDistance && isMovingToTarget) ReachMidpoint();
        }
    }
    // This is outside the agent test, so a stay also runs down for a cow whose agent is switched
    // off.
    CountDownStay(record, engine::Time().deltaTime);
    record.currentPosition = transform().Position();
    // The transform's Euler angles are those of its rotation (a cow's is only ever set as a rotation).
    record.turnToWrite = transform().LocalRotation();
}

// The flags are cleared before the coroutine starts. If isMovingToTarget stayed set, the next
// frame would take the same arrival again, and clearing later could undo the wandering that
// OnReachedAtTarget begins.
void Character_Navmesh::TakeArrival() {
    target = nullptr;
    characterInfo->isOnPath = false;
    isMovingToTarget = false;
    isMovingAroundLocalArea = false;
    StartCoroutine(OnReachedAtTarget());
}

// Both flags must change before MoveToTarget is called: it refuses to walk while isMovingToTarget
// is set, and without isGoneThroughRandomPoint NextTarget would pick another midpoint.
void Character_Navmesh::ReachMidpoint() {
    target = nullptr;
    characterInfo->isOnPath = false;
    isMovingToTarget = false;
    characterInfo->isGoneThroughRandomPoint = true;
    MoveToTarget();
}

engine::Transform* Character_Navmesh::NextTarget() {
    CharacterHandler& handler = Handler();
    const CharacterPathData& record = *characterInfo;
    if (!record.isGoneThroughRandomPoint) return handler.GetRandomMidpoint();
    // Restored on its way into the milking area: it goes on to the stand or the building it was
    // heading for (its stand is already taken).
    const bool enteringMilking =
        thisCharacterType == Type::CowAtFeeding_InQueue || thisCharacterType == Type::CowAtMilking;
    if (enteringMilking && record.isGoingToMilkStand) {
        engine::Transform* stands = handler.milkingPoints;
        const int stand = record.milkStandIndex;
        // The saved index is checked against the stands that exist; an index outside them gives
        // null, and MoveToTarget then sends the cow nowhere.
        return stands && stand >= 0 && stand < stands->ChildCount() ? &stands->GetChild(stand) : nullptr;
    }
    if (thisCharacterType == Type::CowAtFeeding_InQueue && record.isGoingIntoMilkingHome)
        return RandomChild(handler.milking_targetParent);
    return handler.GetTargetTransform(thisCharacterType);
}

void Character_Navmesh::MoveToTarget() {
    CharacterPathData& record = *characterInfo;
    // A cow past its midpoint with stay time left, say 12 seconds, does not set off but goes to
    // MoveAroundLocalArea.
    if (record.isGoneThroughRandomPoint && record.remainTimeToStay > 0) {
        PlayWalkAndEatAnimation();
        isMovingToTarget = false;
        MoveAroundLocalArea();
        return;
    }
    target = NextTarget();
    if (!target || isMovingToTarget) return;
    // The model is rebuilt first, because the walking clip must play on the new model's animator.
    EnableCharacter();
    PlayWalkAnimation();
    // A cow saved during the walk is sent on by Init because of this flag.
    record.isOnPath = true;
    WalkTo(*target, kArrivalDelay);
}

void Character_Navmesh::WalkTo(engine::Transform& point, float armingDelay) {
    Invoke("SetMovingBoolAfterDelay", armingDelay);
    if (agent) agent->SetDestination(point.Position());
}

void Character_Navmesh::MoveAroundLocalArea() {
    const CharacterPathData& record = *characterInfo;
    switch (thisCharacterType) {
        case Type::CowAtFeeding:
            // Inside feeding: the area's ambient figures stand in for the cow.
            DisableCharacter();
            return;
        case Type::CowAtMilking:
            // PlayIdleAnimation also calls the milker to the stand, so this branch does more than
            // choose a clip.
            if (record.isGoingToMilkStand)
                PlayIdleAnimation();
            else if (record.isGoingIntoMilkingHome)
                DisableCharacter();  // inside the milking building
            return;
        default:
            break;
    }
    if (record.isGoingIntoMilkingHome || record.isGoingToMilkStand) return;
    engine::Transform* point = Handler().GetLocalTargetTransform(thisCharacterType);
    if (!point || !agent) return;
    // DisableCharacter may have switched the agent off, and Update ignores a disabled agent.
    agent->SetEnabled(true);
    PlayWalkAndEatAnimation();
    isMovingToTarget = false;
    isMovingAroundLocalArea = true;
    agent->SetDestination(point->Position());
}

// The guards come before any change to the cow, so a refused call leaves it wandering. The
// isOnPath test stops a second call during the walk from counting the cow out twice.
void Character_Navmesh::MoveToMilking() {
    CharacterHandler& handler = Handler();
    CharacterPathData& record = *characterInfo;
    if (thisCharacterType == Type::CowAtFeeding_InQueue && handler.IsMilkingUnlock.Get() != 1) {
        handler.PlayMilkingUnlockTutorial();
        return;
    }
    if (thisCharacterType == Type::CowAtMilking_InQueue && handler.IsMeatFactoryUnlock.Get() != 1) {
        handler.PlayMeatFactoryUnlockTutorial();
        return;
    }
    if (!handler.CanOutFromHere(thisCharacterType)) return;
    if (!IsWaitAreaKind(thisCharacterType) || record.isOnPath) return;

    // Otherwise Update could redirect the cow to another local point during the ten seconds before
    // its arrival is armed.
    isMovingAroundLocalArea = false;
    gameObject().SetParent(handler.characterParent);
    HapticTouchManager::SecondHapticTouch();
    if (engine::GameObject* model = Model())
        if (engine::GameObject* canvas = model->Find("Canvas")) canvas->SetActive(false);
    if (anim) anim->Play("BabyCrawlingAnim");
    // The cow is counted out while its kind still names the wait area; the kind advances only in
    // OnReachedAtTarget.
    handler.UpdateCount_Out(thisCharacterType);

    target = handler.GetTargetTransform(thisCharacterType);
    // Without a target the cow goes into the milking building holding no stand, and
    // SearchMilkStand finds it one later.
    if (!target) {
        record.isGoingIntoMilkingHome = true;
        record.milkStandIndex = kNoMilkStand;
        target = RandomChild(handler.milking_targetParent);
    } else {
        // The sibling index is what NextTarget later passes to GetChild. A cow leaving the milking
        // wait area gets an index here too, so isGoingToMilkStand, not the index, tells whether a
        // stand is held.
        record.milkStandIndex = target->gameObject().SiblingIndex();
        if (thisCharacterType == Type::CowAtFeeding_InQueue) record.isGoingToMilkStand = true;
    }
    if (!target || isMovingToTarget) return;
    PlayWalkAnimation();
    record.isOnPath = true;
    isMovingToTarget = false;
    isMovingAroundLocalArea = false;
    WalkTo(*target, kLeaveWaitAreaArrivalDelay);
}

float Character_Navmesh::TimeToStay() const {
    const CharacterHandler& handler = Handler();
    switch (thisCharacterType) {
        case Type::CowAtFeeding:
            // With 15 calves bred the stay is 60 seconds; from the 16th on it is the station's own
            // time.
            if (handler.CowCreatedFromBreeding.Get() < kOpeningFeedingCalves) return kOpeningFeedingStay;
            return float(handler.StayTimeAt(FarmStation::Feeding));
        case Type::CowAtMilking:
            // Zero lets the search for a stand begin on arrival. At the stand OnReachedAtTarget
            // clears this flag first, so the full milking time applies.
            if (characterInfo->isGoingIntoMilkingHome) return 0;
            return float(handler.StayTimeAt(FarmStation::Milking));
        default:
            return 0;
    }
}

bool Character_Navmesh::CheckIfInQueue() const {
    return IsWaitAreaKind(thisCharacterType);
}

// Both arrival and restore call this, so the record is looked up first to keep it from being
// listed twice.
void Character_Navmesh::UpdateAllListOfProgress() {
    if (thisCharacterType != Type::CowAtFeeding) return;
    auto& list = Handler().listOfCow_Feeding;
    if (std::find(list.begin(), list.end(), characterInfo) == list.end()) list.push_back(characterInfo);
}

// Must run while the kind is still CowAtFeeding, that is, before the next arrival advances it.
// Erasing an unlisted record changes nothing.
void Character_Navmesh::RemoveData_From_AllListOfProgress() {
    if (thisCharacterType != Type::CowAtFeeding) return;
    std::erase(Handler().listOfCow_Feeding, characterInfo);
}

}  // namespace dalvony
