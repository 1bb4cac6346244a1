// Breeding, the opening phase it drives, the manager button and the milkers.

#include <array>

#include "farm/CharacterHandler.h"
#include "farm/Character_Navmesh.h"
#include "logistics/CowBoyCharacter.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Shown.h"
#include "platform/navigation/NavMeshAgent.h"
#include "presentation/DragCamera2D.h"
#include "presentation/UIHandler.h"

namespace dalvony {
namespace {

// The calf that ends the opening phase, and the first one.
constexpr int kOpeningPhaseCalves = 10;
// Shared by the camera move, the zoom and the orthographic size tween, so that they run over the
// same time.
constexpr float kCalfFocusSeconds = 5;

}  // namespace

void CharacterHandler::DeclareCowOperations(engine::OperationTable& ops) {
    ops.Add<&CharacterHandler::CreateBlackCow>("CreateBlackCow");
    ops.Add<&CharacterHandler::OnTapManagerRequirement>("OnTapManagerRequirement");
}

// Breeds one calf if the breeding check allows it; otherwise the feeding upgrade tutorial plays
// and nothing is created. The template and spawn point are checked before the camera moves or a
// record is added, so a failure there leaves no trace but the log entry.
void CharacterHandler::CreateBlackCow() {
    if (!ChechIfCowCanGenerateFromBreeding()) {
        PlayFeedingUpgradeTutorial();
        return;
    }
    engine::Transform* spawn = RandomChild(cowInstantiatingPoint);
    if (!cowTemplate || !spawn) {
        engine::Log::Error("no cow template or calf spawn point: no calf is bred");
        return;
    }
    if (IsMeatFactoryUnlock.Get() != 1) FocusCameraOnNewCalf();

    engine::GameObject& calf =
        scene().Instantiate(*cowTemplate, spawn->Position(), engine::Quat{}, characterParent);
    // The same record goes into the walking list and to the calf's agent, so it must be filled in
    // first. The agent receives it before Init runs.
    auto record = std::make_shared<CharacterPathData>();
    record->characterType = CharacterType::Calf;
    record->milkStandIndex = Character_Navmesh::kNoMilkStand;
    record->isOnPath = true;
    record->_color = CharacterColor::Black;
    walkingCharacterData.walkingCharacterList.push_back(record);
    if (auto* cow = calf.GetComponent<Character_Navmesh>()) {
        cow->TakeRecord(record);
        cow->Init();
    } else {
        engine::Log::Error("the cow template has no cow agent");
    }
    UpdateCount_Out(CharacterType::Calf);

    // Read after UpdateCount_Out, and not raised in this method itself. The first two tests use
    // equality so that they fire at one count only: 1 starts the sound coroutine, 10 ends the
    // opening phase and turns the hand off, and 11 just turns the hand off again.
    const int bred = CowCreatedFromBreeding.Get();
    if (bred == kOpeningPhaseCalves) EndOpeningPhase();
    if (bred == 1) StartCoroutine(PlayCowSound());
    if (UIHandler* ui = UIHandler::Instance(); ui && bred >= kOpeningPhaseCalves) ui->DisableHandOnBaby();
}

// While the meat factory is locked each calf pulls the camera to the breeding area; during the
// opening phase with a close-up.
void CharacterHandler::FocusCameraOnNewCalf() {
    // Has to come before the new moves, because movingToHospital and closeToHospital are
    // overwritten below and the earlier handles would be lost.
    StopFocusOnBabyComingFromHospital();
    DragCamera2D* camera = CameraController();
    if (!camera) return;
    // Despite its name, the value is 0 during the opening phase and becomes 1 in EndOpeningPhase.
    // A nonzero value therefore means a plain move to the breeding point, without zoom.
    if (IsFirstLaunch.Get() != 0) {
        if (breedingCameraRef)
            movingToHospital =
                camera->MoveCameraForCenter(breedingCameraRef->Position(), {}, kCalfFocusSeconds, true, true);
        return;
    }
    movingToHospital = camera->MoveCameraForCenter(openingFocusPoint, {}, kCalfFocusSeconds, true, true);
    camera->DoZoomIn(focusFOV, kCalfFocusSeconds);
    if (_3dcamera)
        closeToHospital = scene().Tweens().Float(_3dcamera->gameObject(), &_3dcamera->orthographicSize,
                                                 focusFOV, kCalfFocusSeconds);
}

// Runs from CreateBlackCow after the calf's camera focus may have just begun, hence the camera
// reset. With the flag at 1, later calves no longer get the close-up.
void CharacterHandler::EndOpeningPhase() {
    IsFirstLaunch.Set(1);
    ResetCamera(0);
    for (engine::GameObject* button : {settingButton, upgradeButton, managerRequireButton})
        SetShown(button, true);
    if (UIHandler* ui = UIHandler::Instance()) {
        ui->ShowSecondaryButtonGroups(true);
        ui->PlayAutoClickAnimation();
        ui->PlayTimeTravelAnimation();
    }
}

// Makes at most one pan per call: the milk container comes first, then the first full queue in
// table order. If nothing is full, the tap has no effect.
void CharacterHandler::OnTapManagerRequirement() {
    // The container counts as stalled only while a milk factory can take milk that no truck has booked
    // yet (as in the count): the pan always leads to something a tap can order.
    if (GetMilkAtContainerAfterLoadEmptyTruck() >= Capacity(FarmStation::MilkContainer) &&
        AnyMilkFactoryUnlocked()) {
        PanCameraOnMilkContainer();
        return;
    }
    // The full box queues, in the order the button visits them.
    struct FullQueue {
        std::int32_t CountData::*boxes;
        void (CharacterHandler::*pan)();
    };
    // The size must match the rows: with fewer rows than 6, the rest would hold null member
    // pointers that the loop below would use.
    static constexpr std::array<FullQueue, 6> kQueues{{
        {&CountData::meatBoxIn_MeatFactoryQueue, &CharacterHandler::PanCameraOnMeatFactory},
        {&CountData::skinIn_MeatFactoryQueue, &CharacterHandler::PanCameraOnSkin_MeatFactory},
        {&CountData::milkBoxIn_PackagingQueue, &CharacterHandler::PanCameraOnMilkPackaging},
        {&CountData::leatherBoxIn_LeatherFactoryQueue, &CharacterHandler::PanCameraOnLeatherFactory},
        {&CountData::cheeseBoxIn_Queue, &CharacterHandler::PanCameraOnCheeseFactory},
        {&CountData::milkShakeBoxIn_Queue, &CharacterHandler::PanCameraOnMilkShakeFactory},
    }};
    for (const FullQueue& queue : kQueues) {
        // Full means exactly kQueueLimit. If both the skin and the cheese queue are full, the skin
        // row is met first and the cheese queue waits for a later tap.
        if (countData.*queue.boxes != kQueueLimit) continue;
        (this->*queue.pan)();
        return;
    }
}

// Creates a milker for one stand, or logs an error and returns null, which callers have to expect.
// The stand number is the target's sibling index; ind counts only when target is null. With isNeed
// the milker starts at instantiatePoint, otherwise at the office.
CowBoyCharacter* CharacterHandler::InstantiateCowBoy(engine::Transform* target,
                                                     engine::Transform* instantiatePoint, bool isNeed,
                                                     int ind) {
    const int stand = target ? target->gameObject().SiblingIndex() : ind;
    engine::Transform* start = isNeed ? instantiatePoint : cowBoyOfficePoint;
    // The null test comes first because the child count is read through the same pointer. With 4
    // stands, 0 to 3 pass.
    const bool known = milkmenPoints && stand >= 0 && stand < milkmenPoints->ChildCount();
    if (!milkerTemplate || !start || !known) {
        engine::Log::Error("no milker for stand " + std::to_string(stand) + ": template or points missing");
        return nullptr;
    }
    engine::GameObject& milker =
        scene().Instantiate(*milkerTemplate, start->Position(), engine::Quat{}, characterParent);
    if (auto* agent = milker.GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(true);
    auto* boy = milker.GetComponent<CowBoyCharacter>();
    if (!boy) {
        engine::Log::Error("the milker template has no farm hand");
        // The object already exists in the scene at this point, so it is removed before null is
        // returned.
        scene().Destroy(milker);
        return nullptr;
    }
    // The job is set up completely before Init starts it. The way back leads to the office even if
    // the milker started elsewhere.
    boy->boyType = BoyType::Milking;
    boy->target = &milkmenPoints->GetChild(stand);
    boy->callBack_OnComplete = nullptr;
    boy->returnTarget = cowBoyOfficePoint;
    boy->Init();
    return boy;
}

}  // namespace dalvony
