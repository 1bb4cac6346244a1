#pragma once
// What the farm controller asks of the parts of the game around it that it cannot call directly yet:
// the HUD, the store, the truck fleet, the camera controller, the sound controller and the walking
// agents. Each hook stands for the operation it is named after; the owner of that class fills it (or
// replaces the call with a direct one) when the class lands. An empty hook does nothing and answers
// false.

#include <functional>

#include "farm/WalkingCharacterData.h"

namespace engine {
class GameObject;
}

namespace dalvony {

struct CharacterHandlerHooks {
    // UIHandler: the hint hand over the breeding buttons, and the secondary top and bottom button
    // groups that stay hidden during the opening phase.
    std::function<void()> EnableHandOnBaby;
    std::function<void(bool shown)> ShowSecondaryButtonGroups;

    // StoreHandler: its one-time initialisation, run when the first calf is bred.
    std::function<void()> InitStore;

    // ExportTruckHandler: a truck that will load exactly `quantity` units.
    std::function<void(int quantity)> CreateMilkContainerToMilkPackagingTruck;
    std::function<void(int quantity)> CreateMilkContainerToCheeseFactoryTruck;
    std::function<void(int quantity)> CreateMilkContainerToMilkShakeFactoryTruck;
    std::function<void(int quantity)> CreateMilkContainerToIceCreamFactoryTruck;
    std::function<void(int quantity)> CreateMilkContainerToChocolateFactoryTruck;
    std::function<void(int quantity)> CreateSkinExportTruckWithQuantity;

    // DragCamera2D: the delayed return to the overview.
    std::function<void(float delay)> ResetCameraPositionAndFOV;

    // SoundController: the ambient cow sounds cow0 … cow4.
    std::function<bool(int cowSound)> IsCowSoundPlaying;
    std::function<void(int cowSound)> PlayCowSound_WithoutTap;

    // Character_Navmesh on a restored cow: take the record and its kind, and start.
    std::function<void(engine::GameObject& cow, const CharacterRecord& record)> RestoreCow;
    // Character_Navmesh.MoveToMilking: a cow of a wait area is sent on (it decides whether it may go).
    std::function<void(engine::GameObject& cow)> MoveToMilking;
    // Character_AfterMeatFActory on a restored item: take the record and its kind, start, and join its
    // station's progress list.
    std::function<void(engine::GameObject& item, const CharacterRecord& record)> RestoreItem;
};

}  // namespace dalvony
