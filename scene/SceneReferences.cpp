/*
 * Holds two constant tables for the main scene and answers lookups in them: one ties a field name
 * to an object's path, kind and tap tag, the other lists template names alone. Two functions hand
 * out a whole table for code that walks it, and FindReferenceEntry picks one row by its field.
 * FindReference takes that row's path to the given scene and returns the object there, logging an
 * error when either the row or the object is not found. The functions here change no state and
 * remember nothing between calls, so they need no setup and no order among themselves; what
 * FindReference finds depends on what the scene holds at that moment.
 */
#include "scene/SceneReferences.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace dalvony {

namespace {

using K = RefKind;

// A row gives field, path, kind and tap tag, in that order; a row with three values takes the
// default tag of SceneReference. Fields are compared as exact text, with letter case and doubled
// underscores, so a new spelling here must also go to whatever asks for that field. Do not work
// out one column from another: milkingLock lies at "Farm/Stations/Milking/Lock" yet carries the
// tag "SchoolLock". Some rows lie below others, as milkBody lies under the path of milkContainer,
// so moving a parent means changing the paths of the rows beneath it too.
constexpr SceneReference kReferences[] = {
    // Camera, sound and the controllers' objects.
    {"_3dcamera", "OrtrhoCamera/Main Camera", K::Made, "MainCamera"},
    {"dragCamera2D", "OrtrhoCamera", K::Made},
    {"bgMusic", "SoundController/bgMusic", K::Made},
    {"TapSound", "SoundController/TapSound", K::Made},
    {"cow0", "SoundController/cow0", K::Made},
    {"cow1", "SoundController/cow1", K::Made},
    {"cow2", "SoundController/cow2", K::Made},
    {"cow3", "SoundController/cow3", K::Made},
    {"cow4", "SoundController/cow4", K::Made},
    {"levelUp", "SoundController/levelUp", K::Made},
    {"confettie", "SoundController/confettie", K::Made},
    {"DataStructure", "Controllers/DataStructure", K::Group},
    {"CharacterHandler", "Controllers/CharacterHandler", K::Group},
    {"ExportTruckHandler", "Controllers/ExportTruckHandler", K::Group},
    {"WorkerHandler", "Controllers/WorkerHandler", K::Group},
    {"TruckHandler", "Controllers/TruckHandler", K::Group},
    {"RvHandler", "Controllers/RvHandler", K::Group},
    {"AdsManager", "Controllers/AdsManager", K::Group},

    // Stations: the level parts under each root, and the buildings without levels.
    {"breedingBuilding", "Farm/Stations/Breeding/Building", K::Building, "OnClickBreeding"},
    {"feedingRoot", "Farm/Stations/Feeding/Building/Parts", K::Station, "OnClickFeeding"},
    {"milkingRoot", "Farm/Stations/Milking/Building/Parts", K::Station, "OnClickMilking"},
    {"meatFactoryRoot", "Farm/Stations/MeatFactory/Building/Parts", K::Station, "OnClickMeatFactory"},
    {"milkPackagingRoot", "Farm/Stations/MilkPackaging/Building/Parts", K::Station, "OnClickMilkPackaging"},
    {"leatherFactoryRoot", "Farm/Stations/LeatherFactory/Building/Parts", K::Station,
     "OnClickLeatherFactory"},
    {"cheeseFactoryRoot", "Farm/Stations/CheeseFactory/Building/Parts", K::Station, "OnClickCheeseFactory"},
    {"milkShakeFactoryRoot", "Farm/Stations/MilkShakeFactory/Building/Parts", K::Station,
     "OnClickMilkShakefactory"},
    {"iceCreamFactoryRoot", "Farm/Stations/IceCreamFactory/Building/Parts", K::Station},
    {"chocolateFactoryRoot", "Farm/Stations/ChocolateFactory/Building/Parts", K::Station},
    {"superMarketBuilding", "Farm/Stations/SuperMarket/Building", K::Building},
    {"officeBuilding", "Farm/Stations/Office/Building", K::Building},

    // Locks of the stations that are bought.
    {"milkingLock", "Farm/Stations/Milking/Lock", K::Lock, "SchoolLock"},
    {"meatFactoryLock", "Farm/Stations/MeatFactory/Lock", K::Lock, "MeatFactorylock"},
    {"milkPackagingLock", "Farm/Stations/MilkPackaging/Lock", K::Lock, "MilkPackaginglock"},
    {"leatherFactoryLock", "Farm/Stations/LeatherFactory/Lock", K::Lock, "LeatherFactoryLock"},
    {"cheeseFactoryLock", "Farm/Stations/CheeseFactory/Lock", K::Lock, "CheeseFactoryLock"},
    {"iceCreamFactoryLock", "Farm/Stations/IceCreamFactory/Lock", K::Lock},
    {"milkShakeFactoryLock", "Farm/Stations/MilkShakeFactory/Lock", K::Lock, "MilkShakeFactoryLock"},
    {"chocolateFactoryLock", "Farm/Stations/ChocolateFactory/Lock", K::Lock},

    // Managers.
    {"manager_ForMilkContainer_Anim", "Farm/Stations/MilkContainer/Manager", K::Manager},
    {"manager_ForMeatTruck_Anim", "Farm/Stations/MeatFactory/MeatManager", K::Manager},
    {"manager_ForSkinAtMeatFactory_Anim", "Farm/Stations/MeatFactory/SkinManager", K::Manager},
    {"manager_ForMilkPackaging_Anim", "Farm/Stations/MilkPackaging/Manager", K::Manager},
    {"manager_ForLeatherFactory_Anim", "Farm/Stations/LeatherFactory/Manager", K::Manager},
    {"manager_ForCheeseFactory_Anim", "Farm/Stations/CheeseFactory/Manager", K::Manager},
    {"manager_ForMilkShakeFactory_Anim", "Farm/Stations/MilkShakeFactory/Manager", K::Manager},
    {"feedingWaitAreaManager", "Farm/Stations/FeedingWaitArea/Manager", K::Manager, "FeedingWaitAreaManager"},
    {"milkingWaitAreaManager", "Farm/Stations/MilkingWaitArea/Manager", K::Manager, "MilkingWaitAreaManager"},

    // Tap-me pop-ups.
    {"popUp_ForFeedingWaitArea_Anim", "Farm/Stations/FeedingWaitArea/PopUp", K::PopUp},
    {"popUp_ForMilkingWaitArea_Anim", "Farm/Stations/MilkingWaitArea/PopUp", K::PopUp},
    {"popUp_ForMilkContainer_Anim", "Farm/Stations/MilkContainer/PopUp", K::PopUp},
    {"popUp_ForMeatTruck_Anim", "Farm/Stations/MeatFactory/MeatPopUp", K::PopUp},
    {"popUp_ForSkinAtMeatFactory_Anim", "Farm/Stations/MeatFactory/SkinPopUp", K::PopUp},
    {"popUp_ForMilkPackaging_Anim", "Farm/Stations/MilkPackaging/PopUp", K::PopUp},
    {"popUp_ForLeatherFactory_Anim", "Farm/Stations/LeatherFactory/PopUp", K::PopUp},
    {"popUp_ForCheeseFactory_Anim", "Farm/Stations/CheeseFactory/PopUp", K::PopUp},
    {"popUp_ForMilkShakeFactory_Anim", "Farm/Stations/MilkShakeFactory/PopUp", K::PopUp},

    // Count labels and progress bars.
    {"feedingCountLabel", "Farm/Stations/Feeding/CountLabel/Text", K::Label},
    {"milkingCountLabel", "Farm/Stations/Milking/CountLabel/Text", K::Label},
    {"milkContainerCountLabel", "Farm/Stations/MilkContainer/CountLabel/Text", K::Label},
    {"meatFactoryCountLabel", "Farm/Stations/MeatFactory/CountLabel/Text", K::Label},
    {"milkPackagingCountLabel", "Farm/Stations/MilkPackaging/CountLabel/Text", K::Label},
    {"leatherFactoryCountLabel", "Farm/Stations/LeatherFactory/CountLabel/Text", K::Label},
    {"cheeseFactoryCountLabel", "Farm/Stations/CheeseFactory/CountLabel/Text", K::Label},
    {"iceCreamFactoryCountLabel", "Farm/Stations/IceCreamFactory/CountLabel/Text", K::Label},
    {"milkShakeFactoryCountLabel", "Farm/Stations/MilkShakeFactory/CountLabel/Text", K::Label},
    {"chocolateFactoryCountLabel", "Farm/Stations/ChocolateFactory/CountLabel/Text", K::Label},
    {"feedingProgressBar", "Farm/Stations/Feeding/ProgressBar/FillBg/FillImage", K::ProgressBar},
    {"meatFactoryProgressBar", "Farm/Stations/MeatFactory/ProgressBar/FillBg/FillImage", K::ProgressBar},
    {"milkPackagingProgressBar", "Farm/Stations/MilkPackaging/ProgressBar/FillBg/FillImage", K::ProgressBar},
    {"leatherFactoryProgressBar", "Farm/Stations/LeatherFactory/ProgressBar/FillBg/FillImage",
     K::ProgressBar},
    {"cheeseFactoryProgressBar", "Farm/Stations/CheeseFactory/ProgressBar/FillBg/FillImage", K::ProgressBar},
    {"milkShakeFactoryProgressBar", "Farm/Stations/MilkShakeFactory/ProgressBar/FillBg/FillImage",
     K::ProgressBar},
    {"iceCreamFactoryProgressBar", "Farm/Stations/IceCreamFactory/ProgressBar/FillBg/FillImage",
     K::ProgressBar},
    {"chocolateFactoryProgressBar", "Farm/Stations/ChocolateFactory/ProgressBar/FillBg/FillImage",
     K::ProgressBar},

    // Where the cows go: the target point sets of the farm controller.
    {"cowInstantiatingPoint", "Farm/Points/cowInstantiatingPoint", K::PointSet},
    {"randomMidPoints", "Farm/Points/randomMidPoints", K::PointSet},
    {"feeding_targetParent", "Farm/Points/feeding_targetParent", K::PointSet},
    {"feeding_Queue_targetParent", "Farm/Points/feeding_Queue_targetParent", K::PointSet},
    {"milking_targetParent", "Farm/Points/milking_targetParent", K::PointSet},
    {"milking_Queue_targetParent", "Farm/Points/milking_Queue_targetParent", K::PointSet},
    {"meatFactory_targetParent", "Farm/Points/meatFactory_targetParent", K::PointSet},
    {"stage1_Local_targetParent", "Farm/Points/stage1_Local_targetParent", K::PointSet},
    {"stage2_Local_targetParent", "Farm/Points/stage2_Local_targetParent", K::PointSet},
    {"milkingPoints", "Farm/Points/milkingPoints", K::PointSet},
    {"milkmenPoints", "Farm/Points/milkmenPoints", K::PointSet},
    {"cowBoyOfficePoint", "Farm/Points/cowBoyOfficePoint", K::Point},

    // Parents of what moves.
    {"characterParent", "Farm/Characters", K::Group},
    {"feedingQueue_characterParent", "Farm/Stations/FeedingWaitArea/Cows", K::Group},
    {"milkingQueue_characterParent", "Farm/Stations/MilkingWaitArea/Cows", K::Group},
    {"meatQueue_objectParent", "Farm/Stations/MeatFactory/MeatQueueItems", K::Group},
    {"skinQueue_objectParent", "Farm/Stations/MeatFactory/SkinQueueItems", K::Group},
    {"milkBoxQueue_objectParent", "Farm/Stations/MilkPackaging/QueueItems", K::Group},
    {"leatherBoxQueue_objectParent", "Farm/Stations/LeatherFactory/QueueItems", K::Group},
    {"cheeseBoxQueue_objectParent", "Farm/Stations/CheeseFactory/QueueItems", K::Group},
    {"iceCreamBoxQueue_objectParent", "Farm/Stations/IceCreamFactory/QueueItems", K::Group},
    {"milkShakeBoxQueue_objectParent", "Farm/Stations/MilkShakeFactory/QueueItems", K::Group},
    {"chocolateBoxQueue_objectParent", "Farm/Stations/ChocolateFactory/QueueItems", K::Group},
    {"truckParent", "Farm/Trucks", K::Group},
    {"workerParent", "Farm/Workers", K::Group},
    {"supplyTruckParent", "Farm/SupplyTrucks", K::Group},
    {"feedingAmbientParent", "Farm/Stations/Feeding/AmbientFigures", K::Group},
    {"milkingAmbientParent", "Farm/Stations/Milking/AmbientFigures", K::Group},
    {"rvButtonparent", "Farm/FlyingButtons", K::Group},

    // Box stacks: ten boxes each, tapped to order a truck.
    {"meatBoxParent", "Farm/Stations/MeatFactory/MeatBoxes", K::BoxStack, "MeatFactoryQueue"},
    {"skinParent", "Farm/Stations/MeatFactory/SkinBoxes", K::BoxStack, "MeatFactorySkinQueue"},
    {"milkBoxParent", "Farm/Stations/MilkPackaging/Boxes", K::BoxStack, "MilkPackagingQueue"},
    {"leatherBoxParent", "Farm/Stations/LeatherFactory/Boxes", K::BoxStack, "LeatherFactoryQueue"},
    {"cheeseBoxParent", "Farm/Stations/CheeseFactory/Boxes", K::BoxStack, "CheeseFactoryQueue"},
    {"iceCreamBoxParent", "Farm/Stations/IceCreamFactory/Boxes", K::BoxStack},
    {"milkShakeBoxParent", "Farm/Stations/MilkShakeFactory/Boxes", K::BoxStack, "MilkShakeFactoryQueue"},
    {"chocolateBoxParent", "Farm/Stations/ChocolateFactory/Boxes", K::BoxStack},

    // The milk container, the office's milk tank and its bar.
    {"milkContainer", "Farm/Stations/MilkContainer/Tank", K::Tank, "MilkContainer"},
    {"milkBody", "Farm/Stations/MilkContainer/Tank/MilkBody", K::Made},
    {"milkContainerUpgradeSign", "Farm/Stations/MilkContainer/UpgradeSign", K::TapTarget,
     "OnClickMilkContainer"},
    {"supplyMilkTank", "Farm/Stations/Office/SupplyTank", K::Tank},
    {"milk", "Farm/Stations/Office/SupplyTank/MilkBody", K::Made},
    {"officeFillImage", "Farm/Stations/Office/Bar/FillBg/FillImage", K::FillBar},

    // Banners, confetti, hints.
    {"feedingBanner", "Farm/Stations/Feeding/Banner", K::Banner},
    {"milkingBanner", "Farm/Stations/Milking/Banner", K::Banner},
    {"meatFactoryBanner", "Farm/Stations/MeatFactory/Banner", K::Banner},
    {"leatherFactoryBanner", "Farm/Stations/LeatherFactory/Banner", K::Banner},
    {"schoolConfettie", "Farm/Stations/Milking/Confetti", K::Confetti},
    {"meatFactoryConfettie", "Farm/Stations/MeatFactory/Confetti", K::Confetti},
    {"milkPackagingConfettie", "Farm/Stations/MilkPackaging/Confetti", K::Confetti},
    {"leatherFactoryConfettie", "Farm/Stations/LeatherFactory/Confetti", K::Confetti},
    {"cheeseFactoryConfettie", "Farm/Stations/CheeseFactory/Confetti", K::Confetti},
    {"milkShakeFactoryConfettie", "Farm/Stations/MilkShakeFactory/Confetti", K::Confetti},
    {"breedingUpgradeTutorialText", "Farm/Hints/breedingUpgradeTutorialText", K::HintText},
    {"feedingUpgradeTutorialText", "Farm/Hints/feedingUpgradeTutorialText", K::HintText},
    {"milkingUpgradeTutorialText", "Farm/Hints/milkingUpgradeTutorialText", K::HintText},
    {"milkingUnlockTutoText", "Farm/Hints/milkingUnlockTutoText", K::HintText},
    {"meatFactoryUpgradeTutorialText", "Farm/Hints/meatFactoryUpgradeTutorialText", K::HintText},
    {"meatFactoryUnlockTutorialText", "Farm/Hints/meatFactoryUnlockTutorialText", K::HintText},
    {"milkPackagingUnlockTutorialText", "Farm/Hints/milkPackagingUnlockTutorialText", K::HintText},
    {"letherFactoryUpgradeTutorialText", "Farm/Hints/letherFactoryUpgradeTutorialText", K::HintText},
    {"leatherFactoryUnlockTutorialText", "Farm/Hints/leatherFactoryUnlockTutorialText", K::HintText},
    {"milkingUnlockTuto", "Farm/Hints/milkingUnlockTuto", K::HintPointer},
    {"meatFactoryUnlockTuto", "Farm/Hints/meatFactoryUnlockTuto", K::HintPointer},
    {"milkPackagingUnlockTuto", "Farm/Hints/milkPackagingUnlockTuto", K::HintPointer},
    {"letherFactoryUnlockTuto", "Farm/Hints/letherFactoryUnlockTuto", K::HintPointer},
    {"notEnoughMoneyTutorialText", "Canvas/Hints/NotEnoughMoney", K::Made},
    {"videoNotAvailableText", "Canvas/Hints/VideoNotAvailable", K::Made},

    // Camera reference points.
    {"breedingCameraRef", "Farm/CameraRefs/breedingCameraRef", K::Point},
    {"feedingCameraRef", "Farm/CameraRefs/feedingCameraRef", K::Point},
    {"milkingCameraRef", "Farm/CameraRefs/milkingCameraRef", K::Point},
    {"milkContainerCameraRef", "Farm/CameraRefs/milkContainerCameraRef", K::Point},
    {"meatFactoryCameraRef", "Farm/CameraRefs/meatFactoryCameraRef", K::Point},
    {"milkPackagingCameraRef", "Farm/CameraRefs/milkPackagingCameraRef", K::Point},
    {"leatherFactoryCameraRef", "Farm/CameraRefs/leatherFactoryCameraRef", K::Point},
    {"cheeseFactoryCameraRef", "Farm/CameraRefs/cheeseFactoryCameraRef", K::Point},
    {"milkShakeFatoryCameraRef", "Farm/CameraRefs/milkShakeFatoryCameraRef", K::Point},

    // Workers' trips: from a factory to its queue, and the loading points beside the trucks.
    {"startPoint_ToBringMeatInQueue", "Farm/WorkerPoints/startPoint_ToBringMeatInQueue", K::Point},
    {"endPoint__ToBringMeatInQueue", "Farm/WorkerPoints/endPoint__ToBringMeatInQueue", K::Point},
    {"startPoint_ToBringSkinInQueue", "Farm/WorkerPoints/startPoint_ToBringSkinInQueue", K::Point},
    {"endPoint__ToBringSkinInQueue", "Farm/WorkerPoints/endPoint__ToBringSkinInQueue", K::Point},
    {"startPoint_ToBringMilkBoxInQueue", "Farm/WorkerPoints/startPoint_ToBringMilkBoxInQueue", K::Point},
    {"endPoint__ToBringMilkBoxInQueue", "Farm/WorkerPoints/endPoint__ToBringMilkBoxInQueue", K::Point},
    {"startPoint_ToBringLeatherBoxInQueue", "Farm/WorkerPoints/startPoint_ToBringLeatherBoxInQueue",
     K::Point},
    {"endPoint__ToBringLeatherBoxInQueue", "Farm/WorkerPoints/endPoint__ToBringLeatherBoxInQueue", K::Point},
    {"startPoint_ToBringCheeseBoxInQueue", "Farm/WorkerPoints/startPoint_ToBringCheeseBoxInQueue", K::Point},
    {"endPoint__ToBringCheeseBoxInQueue", "Farm/WorkerPoints/endPoint__ToBringCheeseBoxInQueue", K::Point},
    {"startPoint_ToBringIceCreamBoxInQueue", "Farm/WorkerPoints/startPoint_ToBringIceCreamBoxInQueue",
     K::Point},
    {"endPoint__ToBringIceCreamBoxInQueue", "Farm/WorkerPoints/endPoint__ToBringIceCreamBoxInQueue",
     K::Point},
    {"startPoint_ToBringMilkShakeBoxInQueue", "Farm/WorkerPoints/startPoint_ToBringMilkShakeBoxInQueue",
     K::Point},
    {"endPoint__ToBringMilkShakeBoxInQueue", "Farm/WorkerPoints/endPoint__ToBringMilkShakeBoxInQueue",
     K::Point},
    {"startPoint_ToBringChocolateBoxInQueue", "Farm/WorkerPoints/startPoint_ToBringChocolateBoxInQueue",
     K::Point},
    {"endPoint__ToBringChocolateBoxInQueue", "Farm/WorkerPoints/endPoint__ToBringChocolateBoxInQueue",
     K::Point},
    {"startPoint_ToBringMeatInTruck", "Farm/WorkerPoints/startPoint_ToBringMeatInTruck", K::Point},
    {"startPoint_ToBringSkinInTruck", "Farm/WorkerPoints/startPoint_ToBringSkinInTruck", K::Point},
    {"startPoint_ToBringMilkBoxInTruck", "Farm/WorkerPoints/startPoint_ToBringMilkBoxInTruck", K::Point},
    {"startPoint_ToBringLeatherBoxInTruck", "Farm/WorkerPoints/startPoint_ToBringLeatherBoxInTruck",
     K::Point},
    {"startPoint_ToBringCheeseBoxInTruck", "Farm/WorkerPoints/startPoint_ToBringCheeseBoxInTruck", K::Point},
    {"startPoint_ToBringIceCreamBoxInTruck", "Farm/WorkerPoints/startPoint_ToBringIceCreamBoxInTruck",
     K::Point},
    {"startPoint_ToBringMilkShakeBoxInTruck", "Farm/WorkerPoints/startPoint_ToBringMilkShakeBoxInTruck",
     K::Point},
    {"startPoint_ToBringChocolateBoxInTruck", "Farm/WorkerPoints/startPoint_ToBringChocolateBoxInTruck",
     K::Point},

    // Supply trucks: start, stop and end of each drive; the grass hand's errand.
    {"milkTruckPoints", "Farm/Points/milkTruckPoints", K::PointSet},
    {"grassTruckPoints", "Farm/Points/grassTruckPoints", K::PointSet},
    {"grassStartPoint", "Farm/Points/grassStartPoint", K::Point},
    {"grassTargetPoint", "Farm/Points/grassTargetPoint", K::Point},

    // Truck routes (three legs each) and the flying buttons' paths.
    {"MilkPackagingImport_Path", "Farm/Paths/MilkPackagingImport_Path", K::Route},
    {"CheeseFactoryImport_Path", "Farm/Paths/CheeseFactoryImport_Path", K::Route},
    {"IceCreamFactoryImport_Path", "Farm/Paths/IceCreamFactoryImport_Path", K::Route},
    {"MilkShakeFactoryImport_Path", "Farm/Paths/MilkShakeFactoryImport_Path", K::Route},
    {"ChocolateFactoryImport_Path", "Farm/Paths/ChocolateFactoryImport_Path", K::Route},
    {"LeatherImportPath", "Farm/Paths/LeatherImportPath", K::Route},
    {"MeatExportPath", "Farm/Paths/MeatExportPath", K::Route},
    {"LeatherExportPath", "Farm/Paths/LeatherExportPath", K::Route},
    {"MilkPackagingExport_Path", "Farm/Paths/MilkPackagingExport_Path", K::Route},
    {"CheeseFactoryExport_Path", "Farm/Paths/CheeseFactoryExport_Path", K::Route},
    {"IceCreamFactoryExport_Path", "Farm/Paths/IceCreamFactoryExport_Path", K::Route},
    {"MilkShakeFactoryExport_Path", "Farm/Paths/MilkShakeFactoryExport_Path", K::Route},
    {"ChocolateFactoryExport_Path", "Farm/Paths/ChocolateFactoryExport_Path", K::Route},
    {"pathParent", "OrtrhoCamera/Main Camera/FlightPaths", K::FlightPaths},

    // The HUD's parts that the components reach by reference (the rest of the HUD is under "Canvas").
    {"upgradeButton", "Canvas/BottomHUD/UpgradeButton", K::Made},
    {"settingButton", "Canvas/TopHUD/SecondaryButtons/SettingButton", K::Made},
    {"managerRequireButton", "Canvas/BottomHUD/ManagerButton", K::Made},
    {"requireManagerToClick", "Canvas/BottomHUD/ManagerButton/Count/Text", K::Made},
    {"topHUDSecondaryButtons", "Canvas/TopHUD/SecondaryButtons", K::Made},
    {"bottomHudSecButttons", "Canvas/BottomHUD/SecondaryButtons", K::Made},
    {"_scrollBar", "Canvas/CameraScrollBar", K::Made},
    {"allPanelParent", "Canvas/Panels/RvPanels", K::Made},
    {"topHud", "Canvas/TopHUD", K::Made},
    {"bottomHud", "Canvas/BottomHUD", K::Made},
    {"gameCurrencyIcon_TopHud", "Canvas/TopHUD/MoneyBar/Icon", K::Made},
    {"gameCurrencyText", "Canvas/TopHUD/MoneyBar/Value", K::Made},
    {"dimondText", "Canvas/TopHUD/GemsBar/Value", K::Made},
    {"perSecondGameCurrencyText", "Canvas/TopHUD/PerSecond", K::Made},
    {"babyIcon_TopHud", "Canvas/TopHUD/LevelBar", K::Made},
    {"fillText", "Canvas/TopHUD/LevelBar/FillText", K::Made},
    {"storeButton", "Canvas/TopHUD/SecondaryButtons/StoreButton", K::Made},
    {"buttonRef", "Canvas/BottomHUD/BreedButtons/BlackCowButton", K::Made},
    {"autoClickButton", "Canvas/BottomHUD/SecondaryButtons/AutoClickButton", K::Made},
    {"timeTravelButton", "Canvas/BottomHUD/SecondaryButtons/TimeTravelButton", K::Made},
    {"SettingScreen", "Canvas/Panels/SettingScreenParent/SettingScreen", K::Made},
    {"storepanel", "Canvas/Panels/StorePanel", K::Made},
    {"timeTravelParent", "Canvas/Panels/TimeTravelParent", K::Made},
    {"_popUpParent", "Canvas/Panels/PopUpParent", K::Made},
    {"TapOnBothBabyButtonTutorial", "Canvas/Tutorial/TapOnBothBabyButtonTutorial", K::Made},
    {"zoomInZoomOutTutorial", "Canvas/Tutorial/zoomInZoomOutTutorial", K::Made},
    {"upgradeButtonTutoHand", "Canvas/Tutorial/upgradeButtonTutoHand", K::Made},
    {"menuBottomLine", "Canvas/Panels/UpgradePanel/menuBottomLine", K::Made},
};

// Names only, with no path, kind or tag, because a template has no place in the scene.
// FindReferenceEntry does not search this list: asking it for "CowCharacter" gives null, and
// FindReference would log that name as unknown. A template added here therefore gets no row in
// kReferences unless an object of the scene is to be found under that name as well. Letter case
// differs from name to name ("milkPackagingImportTruckPre", "CheesefactoryImportTruckPre"), so
// copy a name as it stands rather than building it from a pattern.
constexpr std::string_view kTemplates[] = {
    // Farm flow.
    "CowCharacter",
    "ProductItem",
    "Milker",
    "EntryEarning",
    "dustParticle",
    "KindergartenChild",
    "SchoolChild",
    // Route trucks.
    "milkPackagingImportTruckPre",
    "CheesefactoryImportTruckPre",
    "IceCreamImportTruckPre",
    "milkShakeImportTruckPre",
    "ChocolateImportTruckPre",
    "LeatherTruckPre",
    "meatExportTruckPre",
    "milkBoxExportTruckPre",
    "cheeseBoxExportTruckPre",
    "iceCreamBoxExportTruckPre",
    "milkShakeExportTruckPre",
    "chocolateExportTruckPre",
    // Workers.
    "worker_ForMeatAtMeatFactory",
    "worker_ForSkinAtMeatFactory",
    "worker_ForMilkPackaging",
    "worker_ForLeatherFactory",
    "worker_ForCheeseFactory",
    "worker_ForMilkShakeFactory",
    // Supply trucks and their hand.
    "milkTruckPre",
    "grassTruckPre",
    "cowBoyPre",
    // Flying bonus buttons.
    "moneyButtonPre",
    "dimondButtonPre",
    "timeTravelButtonPre",
};

}  // namespace

// Gives the whole table in the order it is written, for code that must handle all the objects
// rather than one. The rows are read-only, and since the table lives as long as the program, a
// caller may keep the span or pointers into it. Parents do not reliably come before their children
// in this order: upgradeButton, under "Canvas/BottomHUD", stands ahead of the row for
// "Canvas/BottomHUD" itself. A caller that needs parents first has to see to that by the paths.
std::span<const SceneReference> MainSceneReferences() {
    // The array turns into a span that carries its length, so a row added to or removed from the
    // table needs no count to be changed here.
    return kReferences;
}

// The counterpart of MainSceneReferences for templates. The span and the text behind its names
// last for the whole run, so both may be kept without a copy. It yields names and nothing more;
// getting at the template itself is up to the caller.
std::span<const std::string_view> MainSceneTemplates() {
    return kTemplates;
}

// Finds the row for a field without touching a scene, which suits code that wants the path, kind
// or tag before the object exists. An unknown field gives null and logs nothing, so the caller
// decides whether that is an error; FindReference is the one that reports it. The pointer leads
// into the constant table: it stays valid for the whole run and must not be deleted. For example,
// "milkingLock" gives the row with kind Lock and tag "SchoolLock", while "MilkingLock" gives null.
const SceneReference* FindReferenceEntry(std::string_view field) {
    // Walks the rows from the top and stops at the first equal field, so if two rows shared a
    // field the lower one could not be reached from here. The table is grouped by subject and not
    // sorted by field, which rules out a binary search unless the rows are reordered first. The
    // cost grows with the number of rows, so code that needs an object every frame does better to
    // keep the result.
    auto it = std::find_if(std::begin(kReferences), std::end(kReferences),
                           [&](const SceneReference& r) { return r.field == field; });
    // The end of the table means no match and must be turned into null before the dereference, as
    // there is no row at that position. Otherwise the address is that of the row in the table, not
    // of a copy.
    return it == std::end(kReferences) ? nullptr : &*it;
}

// Works in two stages, field to row and row to live object, and either may fail with its own
// message, so the log tells a wrong field name from an object that is absent at its path. Both
// failures return null, so the caller must test the result before using it. For "milkBody" the row
// gives "Farm/Stations/MilkContainer/Tank/MilkBody", and that path is what the scene is asked for.
// The scene is passed in rather than remembered, so the answer belongs to that scene alone.
engine::GameObject* FindReference(const engine::Scene& scene, std::string_view field) {
    // The text of the field is needed only during this call: the row found has its own name and
    // path, so a caller may pass a temporary string.
    const SceneReference* entry = FindReferenceEntry(field);
    // This test must come before the path is read below, since an unknown field leaves no row to
    // read it from.
    if (!entry) {
        // Names the field alone, as no path is known for it. A message of this form points to a
        // misspelled field or a row that was not added, and not to the way the scene was built.
        // The explicit std::string is there because a string_view does not join to a string with a
        // plus sign.
        engine::Log::Error("no scene reference named \"" + std::string(field) + "\"");
        // Returns early so that an unknown field is logged once, without the second message about
        // a missing object.
        return nullptr;
    }
    // The scene is searched by path, not by field, and the two can end differently:
    // feedingCountLabel leads to an object named "Text", and feedingProgressBar to one named
    // "FillImage". For a station the object found is the "Parts" child, so code that wants the
    // building, which bears the tap tag, has to go up to its parent.
    engine::GameObject* object = scene.Find(entry->path);
    // The row exists but the scene has nothing at its path, for instance when the lookup runs
    // before the object is made or after it is gone. The message gives both field and path so that
    // the table can be compared with the scene. There is no return here: control falls through
    // with the null pointer.
    if (!object)
        engine::Log::Error("scene reference \"" + std::string(field) + "\" missing at " +
                           std::string(entry->path));
    // Null when the scene had no such object, already logged above, so a caller need not log it
    // again.
    return object;
}

}  // namespace dalvony
