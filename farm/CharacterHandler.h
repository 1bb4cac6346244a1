#pragma once
// The farm controller. The farm is simulated by counting: every cow and product item belongs to one
// place of the chain at a time, and every arrival and departure is booked here (UpdateCount_In,
// UpdateCount_Out), so these counters are the single truth about where everything is; the capacity
// rules read nothing else. The controller also owns the walking records with their save files, the
// milk stand pool, the target points of the walking agents and the scene objects that show the
// farm's state, which it refreshes every frame. Code outside the farm that only reads its counters
// includes farm/FarmReadings.h instead.
//
// One class, laid out by concern; each concern has its file: CharacterHandler_Startup.cpp (start-up),
// _SaveFiles.cpp and _Reconcile.cpp, _Refresh.cpp (per frame), _Counters.cpp (booking and station
// rules), _Breeding.cpp, _WaitAreas.cpp (send-all, camera, cow sounds), _Targets.cpp (milk stands,
// target points, models), _Items.cpp, _BoxStacks.cpp, _Milk.cpp (milk container and truck requests),
// _Earnings.cpp, _Stations.cpp (what the farm reads of the data store), _Unlocks.cpp (purchases,
// building parts, camera pans) and _Tutorial.cpp (hints). The scene references are one block at the
// end of the public part, by station, with their declaration for the binder (scene/SceneBinder.h).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "economy/IdleCurrency.h"
#include "economy/Purchase.h"
#include "farm/CharacterColor.h"
#include "farm/CharacterPathData.h"
#include "farm/CharacterType.h"
#include "farm/CountData.h"
#include "farm/FarmStation.h"
#include "farm/StoredValue.h"
#include "farm/TutorialType.h"
#include "farm/WalkingCharacterData.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Singleton.h"
#include "platform/core/Tween.h"
#include "platform/render/Mesh.h"
#include "presentation/NumberNotation.h"
#include "scene/SceneBinding.h"

namespace engine {
class Animator;
class Camera;
class Image;
class Text;
}  // namespace engine

namespace dalvony {

struct BoxQueue;
struct MilkRoute;

class CharacterHandler : public engine::Behaviour<CharacterHandler>,
                         public engine::Singleton<CharacterHandler> {
public:
    // ---- start-up and the frame ------------------------------------------------------------------

    static void DeclareOperations(engine::OperationTable& ops);

    // After the data store has read all saved data and restored the station levels.
    void Init();
    // The next read of every stored value below goes to the preference store again (for tools that
    // write the store behind the controller's back).
    void ReloadStoredValues();

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDisable() override;

    // ---- save files ------------------------------------------------------------------------------

    // The save files in the data folder.
    static constexpr std::string_view kWalkingCharacterFile = "/WalkingCharacterData";
    static constexpr std::string_view kCountDataFile = "/CountDataPath";

    // Restores the walking characters and reads countData, before the station levels and Init.
    void ReadLevelData();
    // Writes both save files.
    void SaveLevelData();
    // Removes this very record (not an equal one) from the walking list.
    void RemoveCharacterData(const CharacterPathData& dt);

    CountData countData;
    WalkingCharacterData walkingCharacterData;

    // ---- counters: booking and station rules -----------------------------------------------------

    // Every cow queue and box queue holds at most this many, counting those on their way to it.
    static constexpr int kQueueLimit = 10;

    // The cow counters, in the preference store.
    StoredInt CowCreatedFromBreeding{"cowcreatedfrombreeding"};
    StoredInt CowCount_WhoStartForFeeding{"CowCount_WhoStartForFeeding"};
    StoredInt CowInFeeding{"cow_in_feeding"};
    StoredInt CowCount_WhoStartForFeeding_Queue{"CowCount_WhoStartForFeeding_queue"};
    StoredInt CowInFeeding_Queue{"cow_in_feeding_queue"};
    StoredInt CowCount_WhoStartedForMilking{"CowCount_WhoStartedForMilking"};
    StoredInt CowInMilking{"cow_in_milking"};
    StoredInt CowCount_WhoStartedForMilkingQueue{"CowCount_WhoStartForMilking_Queue"};
    StoredInt CowInMilking_Queue{"cow_in_milking_queue"};
    StoredInt CowCount_WhoStartedForMeatFactory{"CowCount_WhoStartForMeatFactory"};
    StoredInt CowInMeatFactory{"cow_in_meatfactory"};

    // An item of this kind has just arrived at the place the kind names.
    void UpdateCount_In(CharacterType type);
    // An item of this kind is leaving its place for the next one.
    void UpdateCount_Out(CharacterType type);

    bool CanOutFromHere(CharacterType type);
    bool ChechIfCowCanGenerateFromBreeding() const;
    // These two also start the station's upgrade hint when they refuse.
    bool ChechIfCowCanStartForMilking();
    bool ChechIfCowCanStartFroMeatFactory();
    // True while the milk container has room for one more unit.
    bool CheckIfMilkContainerIsEmpty() const;
    bool ChechIfWeCanMakeMeat() const;
    bool ChechIfWeCanMakeSkin() const;
    bool ChechIfWeCanMakeMilkBox() const;
    bool ChechIfWeCanMakeLeatherBox() const;
    bool ChechIfWeCanMakeCheeseBox() const;
    bool ChechIfWeCanMakeIceCreamBox() const;
    bool ChechIfWeCanMakeMilkShakeBox() const;
    bool ChechIfWeCanMakeChocolateBox() const;

    // Places that have stalled and wait for the player (full box queues, a full milk container).
    int managerRequirementCount = 0;
    // The manager button: the camera goes to the first stalled place.
    void OnTapManagerRequirement();

    // ---- breeding --------------------------------------------------------------------------------

    // The operations of breeding, the cow agents and the product items that scripts call by name.
    static void DeclareCowOperations(engine::OperationTable& ops);

    // Breeds one calf if feeding has room (the calf button).
    void CreateBlackCow();

    // The cyclic position in randomMidPoints shared by all calves.
    int rndmPoint = 0;
    // The close-up point of the opening phase.
    engine::Vec3 openingFocusPoint{30, 65, 6};

    // ---- wait areas ------------------------------------------------------------------------------

    // The player tapped the feeding / milking wait area's manager: its cows are sent on.
    void SendAllCowToMilking();
    void SendAllCowToMeatFactory();
    // The ambient cow sounds, for as long as the scene runs.
    engine::Routine PlayCowSound();

    // ---- milk stands and target points -----------------------------------------------------------

    void InitializaMilkingStandData();
    // A free milk stand chosen at random (now taken), or null when every stand is taken.
    engine::Transform* GetMilkingPoint();
    void OnCompleteMilking(int ind);
    // Marks a stand as taken (a restored cow stands at it).
    void UpdateMilkingStandList(int value);
    engine::Transform* GetRandomMidpoint();
    // Where an agent of this kind goes when it leaves its place; null for kinds that go nowhere.
    engine::Transform* GetTargetTransform(CharacterType type);
    // A random point to wander to inside the agent's current area; null for other kinds.
    engine::Transform* GetLocalTargetTransform(CharacterType type);
    // The point sets the two lookups draw from (the milk stands are taken from their pool instead);
    // null for kinds that go nowhere.
    engine::Transform* TargetPointsOf(CharacterType type) const;
    engine::Transform* LocalTargetPointsOf(CharacterType type) const;
    // The name of the model in the resources for a cow of this kind and colour; empty for none.
    std::string GetCowModel(CharacterType type, CharacterColor cowColor) const;
    const engine::GameObject* GetAmbientCharacterTemplate(CharacterType type) const;

    // Milk stands by their child index under milkingPoints.
    std::vector<int> unusedMilkingStand;
    std::vector<int> usedMilkingStand;

    // ---- product items and their carriers --------------------------------------------------------

    // A new product item of this kind at its factory.
    void GenerateDataForObjectAfterMeatFactory(CharacterType type);
    // A product item for this record at its factory (a new item, or a cow entering the meat factory).
    void CreateObjectAfterMeatFactory(const CharacterRecord& dt);
    // A milker sent to the milker point of a stand (the sibling index of `target`, else `ind`), from
    // `instantiatePoint` when `isNeed` is set, else from the milkers' home. (The elaborated type
    // declares the milker's class here.)
    class CowBoyCharacter* InstantiateCowBoy(engine::Transform* target, engine::Transform* instantiatePoint,
                                             bool isNeed, int ind);

    // Records of the items being processed at each station, kept by their agents.
    std::vector<CharacterRecord> listOfCow_Feeding;
    std::vector<CharacterRecord> listOfCow_MeatFactory;
    std::vector<CharacterRecord> listOfSkin_MeatFactory;
    std::vector<CharacterRecord> listOfBox_MilkPackaging;
    std::vector<CharacterRecord> listOfBox_LeatherFactory;
    std::vector<CharacterRecord> listOfBox_CheeseFactory;
    std::vector<CharacterRecord> listOfBox_MilkShakeFactory;
    std::vector<CharacterRecord> listOfBox_IceCreamFactory;
    std::vector<CharacterRecord> listOfBox_ChocolateFactory;

    // ---- box stacks: box `ind` of a queue's stack is shown while the queue holds more than `ind` ---

    void IncreaseMeatInQueue(int ind);
    void DecreaseMeatInQueue(int ind);
    void IncreaseSkinInQueue(int ind);
    void DecreaseSkinInQueue(int ind);
    void IncreaseMilkBoxInQueue(int ind);
    void DecreaseMilkBoxInQueue(int ind);
    void IncreaseLeatherBoxInQueue(int ind);
    void DecreaseLeatherBoxInQueue(int ind);
    void IncreaseCheeseBoxInQueue(int ind);
    void DecreaseCheeseBoxInQueue(int ind);
    void IncreaseIceCreamBoxInQueue(int ind);
    void DecreaseIceCreamBoxInQueue(int ind);
    void IncreaseMilkShakeBoxInQueue(int ind);
    void DecreaseMilkShakeBoxInQueue(int ind);
    void IncreaseChocolateBoxInQueue(int ind);
    void DecreaseChocolateBoxInQueue(int ind);

    // ---- milk container and trucks ---------------------------------------------------------------

    // A cow gave one unit of milk; it is lost when the container is full.
    void IncreaseMilk();
    // How full the container is, 0…1 (0 while its capacity is not positive).
    float MapMilk() const;
    // Restarts the milk body's level animation towards MapMilk().
    void SetMilkLevel();
    // Milk units not yet reserved by import trucks (at least 0).
    int GetMilkAtContainerAfterLoadEmptyTruck() const;
    // The player tapped the milk container: at most one import truck is sent.
    void OnTapMilkContainer();
    // Each tries to send one import truck of milk to its factory; true when a truck was requested.
    bool CanGenerateMilkaTruckTomilkpackaging();
    bool CanGenerateMilkTruckToCheeseFactory();
    bool CanGenerateMilkShakeTruck();
    bool CanGenerateMilkTruckToIcecreamFactory();
    bool CanGenerateChocolateTruck();
    // Ends the milk container manager's whistle (a timer calls it).
    void DisableMilkContainerManager();
    // Reserves skins for one skin truck to the leather factory; true when a truck was requested.
    bool CanGenerateSkinTruck();

    // The milk container's manager whistles for a while after each import truck request.
    bool isNeedMilkContainerManagerAnimation = false;
    // An import truck is loading at the milk container.
    bool isFillingTruckAtMilkContainer = false;
    // Truck-filling flags: while one is set, no new box of that kind leaves its factory.
    StoredFlag isFillingMeatTruck{"isFillingMeatTruck"};
    StoredFlag isFillingSkinTruck{"isFillingSkinTruck"};
    StoredFlag isFillingMilkBoxTruck{"isFillingMilkBoxTruck"};
    StoredFlag isFillingLeatherBoxTruck{"isFillingLeatherBoxTruck"};
    StoredFlag isFillingCheeseBoxTruck{"isFillingCheeseBoxTruck"};
    StoredFlag isFillingIceCreamBoxTruck{"isFillingIceCreamBoxTruck"};
    StoredFlag isFillingMilkShakeBoxTruck{"isFillingMilkShakeBoxTruck"};
    StoredFlag isFillingChocolateBoxTruck{"isFillingChocolateBoxTruck"};

    // ---- earnings --------------------------------------------------------------------------------

    // What the walking agents read of the stations, and their entry earnings.
    int StayTimeAt(FarmStation station) const { return StationTime(station); }
    IdleCurrency EntryEarningAt(FarmStation station) const;
    void EarnEntryEarning(const IdleCurrency& amount);

    // ---- stations: unlocks and building parts ----------------------------------------------------

    // Unlock flags (0 or 1).
    StoredInt IsMilkingUnlock{"IsMilkingUnlock", kStoredFlagMost};
    StoredInt IsMeatFactoryUnlock{"IsMeatFactoryUnlock", kStoredFlagMost};
    StoredInt IsMilkPackagingUnlock{"IsMilkPackagingUnlock", kStoredFlagMost};
    StoredInt IsLeatherFactoryUnlock{"IsLeatherFactoryUnlock", kStoredFlagMost};
    StoredInt IsCheeseFactoryUnlock{"IsCheeseFactoryUnlock", kStoredFlagMost};
    StoredInt IsIceCreamFactoryUnlock{"IsIceCreamFactoryUnlock", kStoredFlagMost};
    StoredInt IsMilkShakeFactoryUnlock{"IsMilkShakeFactoryUnlock", kStoredFlagMost};
    StoredInt IsChocolateFactoryUnlock{"IsChocolateFactoryUnlock", kStoredFlagMost};
    StoredInt IsSuperMarketUnlock{"IsSuperMarketUnlock", kStoredFlagMost};

    // Whether the player can buy the station now, and why not: bought already (a station without a
    // lock is there from the start), the station before it in the chain missing, or not enough money.
    PurchaseRefusal CanUnlock(FarmStation station) const;
    // The player tapped a station's lock: the station is bought when the query says so; otherwise the
    // hint that helps is shown.
    void UnlockMilking();
    void UnlockMeatFactory();
    void UnlockMilkPackaging();
    void UnlockLeatherFactory();
    void UnlockCheeseFactory();
    void UnlockMilkShakeFactory();
    // Building part `ind` drops into place with the camera watching (a level bought, or part 0 of a
    // station just unlocked).
    void UpgradeFeeding(int ind);
    void UpgradeMilking(int ind);
    void UpgradeMeatFactory(int ind);
    void UpgradeMilkPackaging(int ind);
    void UpgradeLeatherFactory(int ind);
    void UpgradeCheeseFactory(int ind);
    void UpgradeMilkShakeFactory(int ind);
    // The building parts of level `ind` and the box stacks of the saved queues, at once (start-up).
    void ResetFeeding_UptoUpgrade(int ind);
    void ResetMilking_UptoUpgrade(int ind);
    void ResetMeatFactory_UptoUpgrade(int ind);
    void ResetMilkPackaging_UptoUpgrade(int ind);
    void ResetLeatherFactory_UptoUpgrade(int ind);
    void ResetCheeseFactory_UptoUpgrade(int ind);
    void ResetMilkShakeFactory_UptoUpgrade(int ind);
    // Hides the milking and the meat factory confetti.
    void DisableSchoolConfettie();

    // A lock's cost label, the label's background and its pulsing component (switched on while the
    // player can afford the station).
    struct LockCost {
        engine::Text* label = nullptr;
        engine::Image* background = nullptr;
        engine::Component* pulse = nullptr;
    };
    // The lockable stations' locks with their cost displays, as the station table pairs them.
    static constexpr int kLockableStations = 8;
    struct LockedStation {
        engine::GameObject* CharacterHandler::*lock;
        LockCost CharacterHandler::*cost;
    };
    static std::array<LockedStation, kLockableStations> LockedStations();

    // ---- camera ----------------------------------------------------------------------------------

    void ResetCamera(float t);
    // Stops the camera moves and zooms in flight, without completing them.
    void StopFocusOnBabyComingFromHospital();
    void PanCameraOnMilkContainer();
    void PanCameraOnMeatFactory();
    void PanCameraOnSkin_MeatFactory();
    void PanCameraOnMilkPackaging();
    void PanCameraOnLeatherFactory();
    void PanCameraOnCheeseFactory();
    void PanCameraOnMilkShakeFactory();

    // The camera object's overview position before the opening phase ends.
    engine::Vec3 cameraParentInitialPosition;
    // Camera moves and zooms in flight, so that a new focus can stop them.
    engine::TweenHandle movingToHospital, closeToHospital, dtween, dtween2;

    // ---- tutorial and hints ----------------------------------------------------------------------

    // The operations of the unlocks and the hints that timers and scripts call by name.
    static void DeclareHandsOperations(engine::OperationTable& ops);

    // Set when the opening phase ends at the tenth calf.
    StoredInt IsFirstLaunch{"IsFirstLaunch", kStoredFlagMost};
    // Set once the feeding wait-area manager has been tapped: its hint hand is gone for good.
    StoredInt FeedingQueueTapTutorial{"FeedingQueueTapTutorial", kStoredFlagMost};
    // Set once the breeding or milk container page / the feeding page of the upgrade screen was opened.
    StoredInt Hospital_TapTutorial{"hospital_taptutorial", kStoredFlagMost};
    StoredInt KinderHome_TapTutorial{"kinderhome_taptutorial", kStoredFlagMost};

    // Hides both HUD hands and the hint objects of every kind but `type`; the leather factory's hint
    // objects are left as they are.
    void DisableAllTutorial(TutorialType type);
    void PlayFeedingUpgradeTutorial();
    void PlayMilkingUpgradeTutorial();
    void PlayMilkingUnlockTutorial();
    void PlayMeatFactoryUpgradeTutorial();
    void PlayMeatFactoryUnlockTutorial();
    void PlayMilkPackagingUnlockTutorial();
    void PlayLeatherFactoryUpgradeTutorial();
    void PlayLeatherFactoryUnlockTutorial();
    // The breeding hint, until the breeding page of the upgrade screen has been opened once.
    void PlayHospitalTutorial();
    // A station tab of the upgrade screen was opened (or milking was bought): its hint goes.
    void StopHospitalTutorial();
    void StopKinderHomeTutorial();
    void StopSchoolTutorial();
    void StopSchoolUnlockTutorial();

    // ---- settings from the scene's data ----------------------------------------------------------

    float agentSpeed = 3.5f;
    float defaultFOV = 60;
    float focusFOV = 30;
    bool useLowPoly = true;
    float partFallingTime = 0.7f;
    // The lock labels' colours while the station can be afforded and while it cannot.
    engine::Color enableColor = engine::Color::White();
    engine::Color disableColor = engine::Color::Hex(0x808080);

    // ---- scene references, by station ------------------------------------------------------------
    //
    // Station roots: their children are the building parts, one per level; their parents are the
    // buildings, shown only while the station is unlocked. Locks: of the stations not yet bought.
    // Banners: a pulsing component, stopped at start-up. Managers: each whistles while an export
    // truck loads at his station. Pop-ups: tap-me markers over places that wait for the player. Count
    // labels: "count/capacity". Box stacks: ten boxes each, in queue order; the queue parents hold
    // the product items waiting in each box queue, in arrival order. Target points: parents whose
    // children are the points.

    // A progress bar: the fill image inside a parent object (hidden with the bar) and the label of
    // the average seconds left, "TimerText" beside the fill. Bound from its fill image.
    struct ProgressBar {
        engine::Image* fill = nullptr;
        engine::Text* timer = nullptr;
        friend void BindReference(ProgressBar& bar, engine::GameObject* fill);
    };

    // Breeding.
    engine::Transform* breedingCameraRef = nullptr;
    engine::GameObject* breedingUpgradeTutorialText = nullptr;

    // Feeding, with its wait area and the kindergarten's wander points.
    engine::GameObject* feedingRoot = nullptr;
    engine::Component* feedingBanner = nullptr;
    engine::Text* feedingCountLabel = nullptr;
    ProgressBar feedingProgressBar;
    engine::GameObject* feedingUpgradeTutorialText = nullptr;
    engine::Transform* feedingCameraRef = nullptr;
    engine::Transform* feeding_targetParent = nullptr;
    engine::Transform* feeding_Queue_targetParent = nullptr;
    engine::Transform* stage1_Local_targetParent = nullptr;
    engine::GameObject* feedingQueue_characterParent = nullptr;
    engine::GameObject* popUp_ForFeedingWaitArea_Anim = nullptr;

    // Milking, with its wait area, the school's wander points and the milk stands.
    engine::GameObject* milkingRoot = nullptr;
    engine::GameObject* milkingLock = nullptr;
    LockCost milkingLockCost;
    engine::Component* milkingBanner = nullptr;
    engine::Text* milkingCountLabel = nullptr;
    engine::GameObject* schoolConfettie = nullptr;
    engine::GameObject* milkingUpgradeTutorialText = nullptr;
    engine::GameObject* milkingUnlockTutoText = nullptr;
    engine::GameObject* milkingUnlockTuto = nullptr;
    engine::Transform* milkingCameraRef = nullptr;
    engine::Transform* milking_targetParent = nullptr;
    engine::Transform* milking_Queue_targetParent = nullptr;
    engine::Transform* stage2_Local_targetParent = nullptr;
    engine::Transform* milkingPoints = nullptr;  // one child per milk stand
    engine::Transform* milkmenPoints = nullptr;  // one child per milk stand, where its milker stands
    engine::GameObject* milkingQueue_characterParent = nullptr;
    engine::GameObject* popUp_ForMilkingWaitArea_Anim = nullptr;

    // The milk container; its milk body is scaled vertically by how full the container is.
    engine::GameObject* milkBody = nullptr;
    engine::Text* milkContainerCountLabel = nullptr;
    engine::Animator* manager_ForMilkContainer_Anim = nullptr;
    engine::GameObject* popUp_ForMilkContainer_Anim = nullptr;

    // The meat factory, with its meat and skin queues.
    engine::GameObject* meatFactoryRoot = nullptr;
    engine::GameObject* meatFactoryLock = nullptr;
    LockCost meatFactoryLockCost;
    engine::Component* meatFactoryBanner = nullptr;
    engine::Text* meatFactoryCountLabel = nullptr;
    ProgressBar meatFactoryProgressBar;
    engine::GameObject* meatFactoryConfettie = nullptr;
    engine::GameObject* meatFactoryUpgradeTutorialText = nullptr;
    engine::GameObject* meatFactoryUnlockTutorialText = nullptr;
    engine::GameObject* meatFactoryUnlockTuto = nullptr;
    engine::Transform* meatFactoryCameraRef = nullptr;
    engine::Transform* meatFactory_targetParent = nullptr;
    engine::Animator* manager_ForMeatTruck_Anim = nullptr;
    engine::Animator* manager_ForSkinAtMeatFactory_Anim = nullptr;
    engine::GameObject* popUp_ForMeatTruck_Anim = nullptr;
    engine::GameObject* popUp_ForSkinAtMeatFactory_Anim = nullptr;
    engine::GameObject* meatBoxParent = nullptr;
    engine::GameObject* skinParent = nullptr;
    engine::GameObject* meatQueue_objectParent = nullptr;
    engine::GameObject* skinQueue_objectParent = nullptr;

    // Milk packaging.
    engine::GameObject* milkPackagingRoot = nullptr;
    engine::GameObject* milkPackagingLock = nullptr;
    LockCost milkPackagingLockCost;
    engine::Component* milkPackagingBanner = nullptr;
    engine::Text* milkPackagingCountLabel = nullptr;
    ProgressBar milkPackagingProgressBar;
    engine::GameObject* milkPackagingConfettie = nullptr;
    engine::GameObject* milkPackagingUnlockTutorialText = nullptr;
    engine::GameObject* milkPackagingUnlockTuto = nullptr;
    engine::Animator* manager_ForMilkPackaging_Anim = nullptr;
    engine::GameObject* popUp_ForMilkPackaging_Anim = nullptr;
    engine::GameObject* milkBoxParent = nullptr;
    engine::GameObject* milkBoxQueue_objectParent = nullptr;

    // The leather factory.
    engine::GameObject* leatherFactoryRoot = nullptr;
    engine::GameObject* leatherFactoryLock = nullptr;
    LockCost leatherFactoryLockCost;
    engine::Component* leatherFactoryBanner = nullptr;
    engine::Text* leatherFactoryCountLabel = nullptr;
    ProgressBar leatherFactoryProgressBar;
    engine::GameObject* leatherFactoryConfettie = nullptr;
    engine::GameObject* letherFactoryUpgradeTutorialText = nullptr;
    engine::GameObject* leatherFactoryUnlockTutorialText = nullptr;
    engine::GameObject* letherFactoryUnlockTuto = nullptr;
    engine::Transform* leatherFactoryCameraRef = nullptr;
    engine::Animator* manager_ForLeatherFactory_Anim = nullptr;
    engine::GameObject* popUp_ForLeatherFactory_Anim = nullptr;
    engine::GameObject* leatherBoxParent = nullptr;
    engine::GameObject* leatherBoxQueue_objectParent = nullptr;

    // The cheese factory.
    engine::GameObject* cheeseFactoryRoot = nullptr;
    engine::GameObject* cheeseFactoryLock = nullptr;
    LockCost cheeseFactoryLockCost;
    engine::Component* cheeseFactoryBanner = nullptr;
    engine::Text* cheeseFactoryCountLabel = nullptr;
    ProgressBar cheeseFactoryProgressBar;
    engine::GameObject* cheeseFactoryConfettie = nullptr;
    engine::Animator* manager_ForCheeseFactory_Anim = nullptr;
    engine::GameObject* popUp_ForCheeseFactory_Anim = nullptr;
    engine::GameObject* cheeseBoxParent = nullptr;
    engine::GameObject* cheeseBoxQueue_objectParent = nullptr;

    // The milkshake factory.
    engine::GameObject* milkShakeFactoryRoot = nullptr;
    engine::GameObject* milkShakeFactoryLock = nullptr;
    LockCost milkShakeFactoryLockCost;
    engine::Component* milkShakeFactoryBanner = nullptr;
    engine::Text* milkShakeFactoryCountLabel = nullptr;
    ProgressBar milkShakeFactoryProgressBar;
    engine::GameObject* milkShakeFactoryConfettie = nullptr;
    engine::Animator* manager_ForMilkShakeFactory_Anim = nullptr;
    engine::GameObject* popUp_ForMilkShakeFactory_Anim = nullptr;
    engine::GameObject* milkShakeBoxParent = nullptr;
    engine::GameObject* milkShakeBoxQueue_objectParent = nullptr;

    // The ice cream factory.
    engine::GameObject* iceCreamFactoryLock = nullptr;
    LockCost iceCreamFactoryLockCost;
    engine::Text* iceCreamFactoryCountLabel = nullptr;
    ProgressBar iceCreamFactoryProgressBar;
    engine::GameObject* iceCreamBoxParent = nullptr;
    engine::GameObject* iceCreamBoxQueue_objectParent = nullptr;

    // The chocolate factory.
    engine::GameObject* chocolateFactoryLock = nullptr;
    LockCost chocolateFactoryLockCost;
    engine::Text* chocolateFactoryCountLabel = nullptr;
    ProgressBar chocolateFactoryProgressBar;
    engine::GameObject* chocolateBoxParent = nullptr;
    engine::GameObject* chocolateBoxQueue_objectParent = nullptr;

    // The office, where the supply trucks' hand goes.
    engine::Transform* cowBoyOfficePoint = nullptr;

    // The whole farm: where calves appear and walk, the parent of the walking characters and free
    // items, the camera and its touch controller's object, and the HUD's parts the farm shows.
    engine::Transform* cowInstantiatingPoint = nullptr;
    engine::Transform* randomMidPoints = nullptr;
    engine::GameObject* characterParent = nullptr;
    engine::Camera* _3dcamera = nullptr;
    engine::GameObject* dragCamera2D = nullptr;
    engine::GameObject* managerRequireButton = nullptr;
    engine::Text* requireManagerToClick = nullptr;
    engine::GameObject* upgradeButton = nullptr;
    engine::GameObject* settingButton = nullptr;
    engine::GameObject* notEnoughMoneyTutorialText = nullptr;
    engine::GameObject* videoNotAvailableText = nullptr;

    // Templates.
    const engine::GameObject* cowTemplate = nullptr;
    const engine::GameObject* productItemTemplate = nullptr;
    const engine::GameObject* milkerTemplate = nullptr;
    const engine::GameObject* entryEarningTemplate = nullptr;
    const engine::GameObject* dustParticle = nullptr;
    const engine::GameObject* feedingAmbientChildTemplate = nullptr;  // the kindergarten child
    const engine::GameObject* milkingAmbientChildTemplate = nullptr;  // the school child

    // What the binder fills, by the reference table's names (the banners get their pulses, and the
    // lock costs their parts, from the setup steps: they are made there, not found).
    using H = CharacterHandler;
    static constexpr auto kSceneReferences = std::tuple{
        // Breeding.
        Ref("breedingCameraRef", &H::breedingCameraRef),
        Ref("breedingUpgradeTutorialText", &H::breedingUpgradeTutorialText),
        // Feeding.
        Ref("feedingRoot", &H::feedingRoot),
        Ref("feedingCountLabel", &H::feedingCountLabel),
        Ref("feedingProgressBar", &H::feedingProgressBar),
        Ref("feedingUpgradeTutorialText", &H::feedingUpgradeTutorialText),
        Ref("feedingCameraRef", &H::feedingCameraRef),
        Ref("feeding_targetParent", &H::feeding_targetParent),
        Ref("feeding_Queue_targetParent", &H::feeding_Queue_targetParent),
        Ref("stage1_Local_targetParent", &H::stage1_Local_targetParent),
        Ref("feedingQueue_characterParent", &H::feedingQueue_characterParent),
        Ref("popUp_ForFeedingWaitArea_Anim", &H::popUp_ForFeedingWaitArea_Anim),
        // Milking.
        Ref("milkingRoot", &H::milkingRoot),
        Ref("milkingLock", &H::milkingLock),
        Ref("milkingCountLabel", &H::milkingCountLabel),
        Ref("schoolConfettie", &H::schoolConfettie),
        Ref("milkingUpgradeTutorialText", &H::milkingUpgradeTutorialText),
        Ref("milkingUnlockTutoText", &H::milkingUnlockTutoText),
        Ref("milkingUnlockTuto", &H::milkingUnlockTuto),
        Ref("milkingCameraRef", &H::milkingCameraRef),
        Ref("milking_targetParent", &H::milking_targetParent),
        Ref("milking_Queue_targetParent", &H::milking_Queue_targetParent),
        Ref("stage2_Local_targetParent", &H::stage2_Local_targetParent),
        Ref("milkingPoints", &H::milkingPoints),
        Ref("milkmenPoints", &H::milkmenPoints),
        Ref("milkingQueue_characterParent", &H::milkingQueue_characterParent),
        Ref("popUp_ForMilkingWaitArea_Anim", &H::popUp_ForMilkingWaitArea_Anim),
        // The milk container.
        Ref("milkBody", &H::milkBody),
        Ref("milkContainerCountLabel", &H::milkContainerCountLabel),
        Ref("manager_ForMilkContainer_Anim", &H::manager_ForMilkContainer_Anim),
        Ref("popUp_ForMilkContainer_Anim", &H::popUp_ForMilkContainer_Anim),
        // The meat factory.
        Ref("meatFactoryRoot", &H::meatFactoryRoot),
        Ref("meatFactoryLock", &H::meatFactoryLock),
        Ref("meatFactoryCountLabel", &H::meatFactoryCountLabel),
        Ref("meatFactoryProgressBar", &H::meatFactoryProgressBar),
        Ref("meatFactoryConfettie", &H::meatFactoryConfettie),
        Ref("meatFactoryUpgradeTutorialText", &H::meatFactoryUpgradeTutorialText),
        Ref("meatFactoryUnlockTutorialText", &H::meatFactoryUnlockTutorialText),
        Ref("meatFactoryUnlockTuto", &H::meatFactoryUnlockTuto),
        Ref("meatFactoryCameraRef", &H::meatFactoryCameraRef),
        Ref("meatFactory_targetParent", &H::meatFactory_targetParent),
        Ref("manager_ForMeatTruck_Anim", &H::manager_ForMeatTruck_Anim),
        Ref("manager_ForSkinAtMeatFactory_Anim", &H::manager_ForSkinAtMeatFactory_Anim),
        Ref("popUp_ForMeatTruck_Anim", &H::popUp_ForMeatTruck_Anim),
        Ref("popUp_ForSkinAtMeatFactory_Anim", &H::popUp_ForSkinAtMeatFactory_Anim),
        Ref("meatBoxParent", &H::meatBoxParent),
        Ref("skinParent", &H::skinParent),
        Ref("meatQueue_objectParent", &H::meatQueue_objectParent),
        Ref("skinQueue_objectParent", &H::skinQueue_objectParent),
        // Milk packaging.
        Ref("milkPackagingRoot", &H::milkPackagingRoot),
        Ref("milkPackagingLock", &H::milkPackagingLock),
        Ref("milkPackagingCountLabel", &H::milkPackagingCountLabel),
        Ref("milkPackagingProgressBar", &H::milkPackagingProgressBar),
        Ref("milkPackagingConfettie", &H::milkPackagingConfettie),
        Ref("milkPackagingUnlockTutorialText", &H::milkPackagingUnlockTutorialText),
        Ref("milkPackagingUnlockTuto", &H::milkPackagingUnlockTuto),
        Ref("manager_ForMilkPackaging_Anim", &H::manager_ForMilkPackaging_Anim),
        Ref("popUp_ForMilkPackaging_Anim", &H::popUp_ForMilkPackaging_Anim),
        Ref("milkBoxParent", &H::milkBoxParent),
        Ref("milkBoxQueue_objectParent", &H::milkBoxQueue_objectParent),
        // The leather factory.
        Ref("leatherFactoryRoot", &H::leatherFactoryRoot),
        Ref("leatherFactoryLock", &H::leatherFactoryLock),
        Ref("leatherFactoryCountLabel", &H::leatherFactoryCountLabel),
        Ref("leatherFactoryProgressBar", &H::leatherFactoryProgressBar),
        Ref("leatherFactoryConfettie", &H::leatherFactoryConfettie),
        Ref("letherFactoryUpgradeTutorialText", &H::letherFactoryUpgradeTutorialText),
        Ref("leatherFactoryUnlockTutorialText", &H::leatherFactoryUnlockTutorialText),
        Ref("letherFactoryUnlockTuto", &H::letherFactoryUnlockTuto),
        Ref("leatherFactoryCameraRef", &H::leatherFactoryCameraRef),
        Ref("manager_ForLeatherFactory_Anim", &H::manager_ForLeatherFactory_Anim),
        Ref("popUp_ForLeatherFactory_Anim", &H::popUp_ForLeatherFactory_Anim),
        Ref("leatherBoxParent", &H::leatherBoxParent),
        Ref("leatherBoxQueue_objectParent", &H::leatherBoxQueue_objectParent),
        // The cheese factory.
        Ref("cheeseFactoryRoot", &H::cheeseFactoryRoot),
        Ref("cheeseFactoryLock", &H::cheeseFactoryLock),
        Ref("cheeseFactoryCountLabel", &H::cheeseFactoryCountLabel),
        Ref("cheeseFactoryProgressBar", &H::cheeseFactoryProgressBar),
        Ref("cheeseFactoryConfettie", &H::cheeseFactoryConfettie),
        Ref("manager_ForCheeseFactory_Anim", &H::manager_ForCheeseFactory_Anim),
        Ref("popUp_ForCheeseFactory_Anim", &H::popUp_ForCheeseFactory_Anim),
        Ref("cheeseBoxParent", &H::cheeseBoxParent),
        Ref("cheeseBoxQueue_objectParent", &H::cheeseBoxQueue_objectParent),
        // The milkshake factory.
        Ref("milkShakeFactoryRoot", &H::milkShakeFactoryRoot),
        Ref("milkShakeFactoryLock", &H::milkShakeFactoryLock),
        Ref("milkShakeFactoryCountLabel", &H::milkShakeFactoryCountLabel),
        Ref("milkShakeFactoryProgressBar", &H::milkShakeFactoryProgressBar),
        Ref("milkShakeFactoryConfettie", &H::milkShakeFactoryConfettie),
        Ref("manager_ForMilkShakeFactory_Anim", &H::manager_ForMilkShakeFactory_Anim),
        Ref("popUp_ForMilkShakeFactory_Anim", &H::popUp_ForMilkShakeFactory_Anim),
        Ref("milkShakeBoxParent", &H::milkShakeBoxParent),
        Ref("milkShakeBoxQueue_objectParent", &H::milkShakeBoxQueue_objectParent),
        // The ice cream factory.
        Ref("iceCreamFactoryLock", &H::iceCreamFactoryLock),
        Ref("iceCreamFactoryCountLabel", &H::iceCreamFactoryCountLabel),
        Ref("iceCreamFactoryProgressBar", &H::iceCreamFactoryProgressBar),
        Ref("iceCreamBoxParent", &H::iceCreamBoxParent),
        Ref("iceCreamBoxQueue_objectParent", &H::iceCreamBoxQueue_objectParent),
        // The chocolate factory.
        Ref("chocolateFactoryLock", &H::chocolateFactoryLock),
        Ref("chocolateFactoryCountLabel", &H::chocolateFactoryCountLabel),
        Ref("chocolateFactoryProgressBar", &H::chocolateFactoryProgressBar),
        Ref("chocolateBoxParent", &H::chocolateBoxParent),
        Ref("chocolateBoxQueue_objectParent", &H::chocolateBoxQueue_objectParent),
        // The office.
        Ref("cowBoyOfficePoint", &H::cowBoyOfficePoint),
        // The whole farm.
        Ref("cowInstantiatingPoint", &H::cowInstantiatingPoint),
        Ref("randomMidPoints", &H::randomMidPoints),
        Ref("characterParent", &H::characterParent),
        Ref("_3dcamera", &H::_3dcamera),
        Ref("dragCamera2D", &H::dragCamera2D),
        Ref("managerRequireButton", &H::managerRequireButton),
        Ref("requireManagerToClick", &H::requireManagerToClick),
        Ref("upgradeButton", &H::upgradeButton),
        Ref("settingButton", &H::settingButton),
        Ref("notEnoughMoneyTutorialText", &H::notEnoughMoneyTutorialText),
        Ref("videoNotAvailableText", &H::videoNotAvailableText),
        // Templates.
        Ref("CowCharacter", &H::cowTemplate),
        Ref("ProductItem", &H::productItemTemplate),
        Ref("Milker", &H::milkerTemplate),
        Ref("EntryEarning", &H::entryEarningTemplate),
        Ref("dustParticle", &H::dustParticle),
        Ref("KindergartenChild", &H::feedingAmbientChildTemplate),
        Ref("SchoolChild", &H::milkingAmbientChildTemplate),
    };

private:
    // A lockable station as the lock display sees it.
    struct StationLock {
        const StoredInt* flag;
        LockCost* cost;
        const IdleCurrency* price;  // the store's, not a copy: the locks are shown every frame
    };
    std::array<StationLock, kLockableStations> Locks();

    struct LabelMemo {
        int count = -1;
        IdleCurrency capacity{-1, 0};
        NumberNotation notation = NumberNotation::Short;
    };
    // What a manager figure was last told: its animator's parameters are looked up by name, so they
    // are set only when that changes.
    struct WhistleMemo {
        const engine::Animator* manager = nullptr;
        bool whistling = false;
    };

    // Booking helpers.
    void QueueArrival(const BoxQueue& queue);
    void QueueDeparture(const BoxQueue& queue, std::int32_t CountData::*next);
    bool Deliver(std::int32_t CountData::*onWay, std::int32_t CountData::*arrived, const StoredInt& unlocked);
    void DeliverToFactory(std::int32_t CountData::*onWay, std::int32_t CountData::*arrived,
                          const StoredInt& unlocked, CharacterType type);
    void MilkArrives();
    void SkinArrivesAtLeatherFactory();
    void MilkLoaded(std::int32_t CountData::*reservation, std::int32_t CountData::*onWay);
    void CalfBred();
    void CowLeavesFeeding();
    bool CanMake(const BoxQueue& queue) const;
    void ShowBox(engine::GameObject* stack, int ind, bool shown);
    bool AnyMilkFactoryUnlocked() const;
    static bool Unlocked(const StoredInt& flag) { return flag.Get() == 1; }

    // What the farm reads of the data store's station records. A capacity as a counter compares with
    // it: its real value truncated toward zero.
    IdleCurrency CapacityAmount(FarmStation station) const;
    int Capacity(FarmStation station) const;
    // The factory's packing capacity minus what is stored there, as an integer.
    int FreeSpace(FarmStation station) const;
    // Seconds an item stays at the station.
    int StationTime(FarmStation station) const;
    // Whether the milk factory can take more milk than it holds.
    bool MilkRequired(FarmStation station) const;
    IdleCurrency Money() const;

    // Milk trucks.
    bool RequestMilkTruck(const MilkRoute& route);

    // Init.
    void WriteLevelLimits();
    void StopBannerPulsing();
    void ShowOpeningPhaseOrFarm();
    void WriteLockCosts();
    void ShowLockedAndBoughtStations();

    // Save files.
    template <class Record>
    void ReadSaveFile(std::string_view name, Record& into);
    // Records lying outside the farm's walkable bounds are put back on the ground (or dropped when there
    // is no ground to put them on), each with a log line.
    void PutBackStrayRecords();
    void RestoreCharacter(const CharacterRecord& record);
    // Every counter that walking records stand for is set to what the records say (logged when it
    // changes), so a stop between two save points never leaves counters claiming what does not exist.
    void RebuildCountersFromRecords();

    // Refresh.
    void RefreshCountLabels();
    void RefreshManagerButton();
    void RefreshLocks();
    void RefreshManagerWhistles();
    void RefreshPopUps();
    void RefreshProgressBars();
    void WriteCountLabel(engine::Text* label, LabelMemo& memo, int count, const IdleCurrency& capacity);
    void Whistle(engine::Animator* manager, WhistleMemo& memo, bool whistling);
    void RefreshBar(const ProgressBar& bar, const std::vector<CharacterRecord>& records, int stationTime);

    static engine::Transform* RandomChild(engine::Transform* parent);

    // Breeding.
    void FocusCameraOnNewCalf();
    void EndOpeningPhase();

    // Unlocks, building parts, hints.
    struct StationUnlock;
    struct UpgradeHint;
    struct UnlockHint;
    PurchaseRefusal CanUnlock(const StationUnlock& station) const;
    const IdleCurrency& UnlockPrice(const StationUnlock& station) const;
    void Unlock(const StationUnlock& station);
    void MilkingBought();
    void MilkPackagingBought();
    engine::Routine HideConfettiLater(const StationUnlock& station);
    // Part arrival: the camera goes to the part, then the part drops from above and raises dust.
    void DropPart(engine::GameObject* root, int ind, bool localFrame, bool zoomFirst);
    engine::Routine PartArrives(engine::ObjectId part, engine::Vec3 landing, bool localFrame,
                                engine::TweenHandle cameraMove);
    void ShowPartsUpTo(engine::GameObject* root, int ind);
    void ShowStack(engine::GameObject* stack, int boxes);
    void PanCameraOn(const engine::Animator* manager);
    void PlayUpgradeHint(const UpgradeHint& hint);
    void PlayUnlockHint(const UnlockHint& hint);
    void CentreCameraForHint(engine::Vec3 target);
    class DragCamera2D* CameraController() const;

    bool initialised_ = false;
    // The notation the lock costs were written in; a new one rewrites them.
    NumberNotation lockCostNotation_ = NumberNotation::Short;
    bool savedDataRead_ = false;
    engine::TweenHandle milkLevelTween_;
    LabelMemo labelMemos_[10];
    WhistleMemo whistleMemos_[7];
};

}  // namespace dalvony
