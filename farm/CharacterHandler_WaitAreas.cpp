// The two wait areas' managers, the camera focus, and the ambient cow sounds.

#include "farm/CharacterHandler.h"
#include "farm/Character_Navmesh.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "presentation/DragCamera2D.h"
#include "presentation/SoundController.h"

namespace dalvony {
namespace {

constexpr int kCowSounds = 5;
constexpr float kCowSoundPause = 5;
constexpr float kCameraResetDelay = 3;

// The cows of a wait area, taken before any of them is sent on (sending moves them to another parent).
std::vector<engine::GameObject*> CowsIn(engine::GameObject* waitArea) {
    std::vector<engine::GameObject*> cows;
    if (!waitArea) return cows;
    for (int i = 0; i < waitArea->ChildCount(); ++i) cows.push_back(&waitArea->Child(i));
    return cows;
}

}  // namespace

void CharacterHandler::SendAllCowToMilking() {
    for (engine::GameObject* cow : CowsIn(feedingQueue_characterParent))
        if (auto* agent = cow->GetComponent<Character_Navmesh>()) agent->MoveToMilking();
    // The first tap on this manager ends its hint for good.
    engine::GameObject* hand =
        popUp_ForFeedingWaitArea_Anim ? popUp_ForFeedingWaitArea_Anim->Find("Hand") : nullptr;
    if (FeedingQueueTapTutorial.Get() == 0 && hand) {
        FeedingQueueTapTutorial.Set(1);
        scene().Destroy(*hand);
    }
}

void CharacterHandler::SendAllCowToMeatFactory() {
    for (engine::GameObject* cow : CowsIn(milkingQueue_characterParent))
        if (auto* agent = cow->GetComponent<Character_Navmesh>()) agent->MoveToMilking();
}

void CharacterHandler::ResetCamera(float /*t*/) {
    StopFocusOnBabyComingFromHospital();
    if (DragCamera2D* camera = CameraController()) camera->ResetCameraPositionAndFOV(kCameraResetDelay);
}

void CharacterHandler::StopFocusOnBabyComingFromHospital() {
    for (engine::TweenHandle* move : {&closeToHospital, &movingToHospital, &dtween, &dtween2})
        move->Kill(false);
}

engine::Routine CharacterHandler::PlayCowSound() {
    for (;;) {
        // The integer part of a float in 0…5, both ends included: 5 is a pause without a sound.
        const int n = int(engine::Engine::Current().CosmeticRand().Range(0.0f, float(kCowSounds)));
        co_await engine::WaitForSeconds(float(n));
        engine::AudioSource* sound = SoundController::CowSound(n);
        if (n < kCowSounds && !SoundController::isplaying(sound))
            SoundController::PlayCowSound_WithoutTap(sound);
        co_await engine::WaitForSeconds(kCowSoundPause);
    }
}

}  // namespace dalvony
