#pragma once
// The farm controller. The farm is simulated by counting: every cow and product item belongs to one
// place of the chain at a time, and every arrival and departure is booked here (UpdateCount_In,
// UpdateCount_Out), so these counters are the single truth about where everything is; the capacity
// rules read nothing else. The controller also owns the walking records with their save files, the
// milk stand pool, the target points of the walking agents and the scene objects that show the
// farm's state, which it refreshes every frame.
//
// One class over several files, by concern: CharacterHandler_Counters.cpp (booking and station rules),
// _BoxStacks.cpp, _Milk.cpp (milk container and truck requests), _Targets.cpp (milk stands, target
// points, models), _Stations.cpp (what the farm reads of the data store, and its calls in), _Startup.cpp
// (Init), _SaveFiles.cpp, _Refresh.cpp (per frame) and _WaitAreas.cpp (send-all, camera, cow sounds);
// breeding, the product items, unlocks and hints have files of their own.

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
    // The save files in the data folder.
    static constexpr std::string_view kWalkingCharacterFile = "/WalkingCharacterData";
    static constexpr std::string_view kCountDataFile = "/CountDataPath";
    // Every cow queue and box queue holds at most this many, counting those on their way to it.
    static constexpr int kQueueLimit = 10;

    static void DeclareOperations(engine::OperationTable& ops);

    // ---- cow counters, in the preference store -------------------------------------------------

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

    // ---- unlock flags (0 or 1) -------------------------------------------------------------------

    StoredInt IsMilkingUnlock{"IsMilkingUnlock", kStoredFlagMost};
    StoredInt IsMeatFactoryUnlock{"IsMeatFactoryUnlock", kStoredFlagMost};
    StoredInt IsMilkPackagingUnlock{"IsMilkPackagingUnlock", kStoredFlagMost};
    StoredInt IsLeatherFactoryUnlock{"IsLeatherFactoryUnlock", kStoredFlagMost};
    StoredInt IsCheeseFactoryUnlock{"IsCheeseFactoryUnlock", kStoredFlagMost};
    StoredInt IsIceCreamFactoryUnlock{"IsIceCreamFactoryUnlock", kStoredFlagMost};
    StoredInt IsMilkShakeFactoryUnlock{"IsMilkShakeFactoryUnlock", kStoredFlagMost};
    StoredInt IsChocolateFactoryUnlock{"IsChocolateFactoryUnlock", kStoredFlagMost};
    StoredInt IsSuperMarketUnlock{"IsSuperMarketUnlock", kStoredFlagMost};
    // Set when the opening phase ends at the tenth calf.
    StoredInt IsFirstLaunch{"IsFirstLaunch", kStoredFlagMost};
    // Set once the feeding wait-area manager has been tapped: its hint hand is gone for good.
    StoredInt FeedingQueueTapTutorial{"FeedingQueueTapTutorial", kStoredFlagMost};

    // ---- truck-filling flags: while one is set, no new box of that kind leaves its factory --------

    StoredFlag isFillingMeatTruck{"isFillingMeatTruck"};
    StoredFlag isFillingSkinTruck{"isFillingSkinTruck"};
    StoredFlag isFillingMilkBoxTruck{"isFillingMilkBoxTruck"};
    StoredFlag isFillingLeatherBoxTruck{"isFillingLeatherBoxTruck"};
    StoredFlag isFillingCheeseBoxTruck{"isFillingCheeseBoxTruck"};
    StoredFlag isFillingIceCreamBoxTruck{"isFillingIceCreamBoxTruck"};
    StoredFlag isFillingMilkShakeBoxTruck{"isFillingMilkShakeBoxTruck"};
    StoredFlag isFillingChocolateBoxTruck{"isFillingChocolateBoxTruck"};

    // The next read of every value above goes to the preference store again (for tools that write the
    // store behind the controller's back).
    void ReloadStoredValues();

    // ---- state in memory -------------------------------------------------------------------------

    CountData countData;
    WalkingCharacterData walkingCharacterData;
    // Places that have stalled and wait for the player (full box queues, a full milk container).
    int managerRequirementCount = 0;
    // The milk container's manager whistles for a while after each import truck request.
    bool isNeedMilkContainerManagerAnimation = false;
    // An import truck is loading at the milk container.
    bool isFillingTruckAtMilkContainer = false;

    // ---- booking and station rules ---------------------------------------------------------------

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

    // ---- start-up, save files, per-frame refresh -------------------------------------------------

    // After the data store has read all saved data and restored the station levels.
    void Init();
    // Restores the walking characters and reads countData, before the station levels and Init.
    void ReadLevelData();
    // Writes both save files.
    void SaveLevelData();
    // Removes this very record (not an equal one) from the walking list.
    void RemoveCharacterData(const CharacterPathData& dt);

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDisable() override;

    // ---- wait areas, camera, sounds --------------------------------------------------------------

    // The player tapped the feeding / milking wait area's manager: its cows are sent on.
    void SendAllCowToMilking();
    void SendAllCowToMeatFactory();
    void ResetCamera(float t);
    // Stops the camera moves and zooms in flight, without completing them.
    void StopFocusOnBabyComingFromHospital();
    // The ambient cow sounds, for as long as the scene runs.
    engine::Routine PlayCowSound();

    // ---- operations whose behaviour comes with the hints and the product items -------------------

    void PlayMilkingUpgradeTutorial();
    void PlayMeatFactoryUpgradeTutorial();
    // A new product item of this kind at its factory.
    void GenerateDataForObjectAfterMeatFactory(CharacterType type);

    // ---- scene references (set in the scene) -----------------------------------------------------

    // Station roots: their children are the building parts, one per level; their parents are the
    // buildings, shown only while the station is unlocked.
    engine::GameObject* feedingRoot = nullptr;
    engine::GameObject* milkingRoot = nullptr;
    engine::GameObject* meatFactoryRoot = nullptr;
    engine::GameObject* milkPackagingRoot = nullptr;
    engine::GameObject* leatherFactoryRoot = nullptr;
    engine::GameObject* cheeseFactoryRoot = nullptr;
    engine::GameObject* milkShakeFactoryRoot = nullptr;

    // Locks of the stations not yet bought, each with its cost label, the label's background and
    // its pulsing component (switched on while the player can afford the station).
    struct LockCost {
        engine::Text* label = nullptr;
        engine::Image* background = nullptr;
        engine::Component* pulse = nullptr;
    };
    engine::GameObject* milkingLock = nullptr;
    engine::GameObject* meatFactoryLock = nullptr;
    engine::GameObject* milkPackagingLock = nullptr;
    engine::GameObject* leatherFactoryLock = nullptr;
    engine::GameObject* cheeseFactoryLock = nullptr;
    engine::GameObject* iceCreamFactoryLock = nullptr;
    engine::GameObject* milkShakeFactoryLock = nullptr;
    engine::GameObject* chocolateFactoryLock = nullptr;
    LockCost milkingLockCost, meatFactoryLockCost, milkPackagingLockCost, leatherFactoryLockCost,
        cheeseFactoryLockCost, iceCreamFactoryLockCost, milkShakeFactoryLockCost, chocolateFactoryLockCost;
    engine::Color enableColor = engine::Color::White();
    engine::Color disableColor = engine::Color::Hex(0x808080);

    // Station banners with their pulsing component, stopped at start-up.
    engine::Component* feedingBanner = nullptr;
    engine::Component* milkingBanner = nullptr;
    engine::Component* meatFactoryBanner = nullptr;
    engine::Component* milkPackagingBanner = nullptr;
    engine::Component* leatherFactoryBanner = nullptr;
    engine::Component* cheeseFactoryBanner = nullptr;
    engine::Component* milkShakeFactoryBanner = nullptr;

    // Manager figures; each whistles while an export truck loads at his station.
    engine::Animator* manager_ForMilkContainer_Anim = nullptr;
    engine::Animator* manager_ForMeatTruck_Anim = nullptr;
    engine::Animator* manager_ForSkinAtMeatFactory_Anim = nullptr;
    engine::Animator* manager_ForMilkPackaging_Anim = nullptr;
    engine::Animator* manager_ForLeatherFactory_Anim = nullptr;
    engine::Animator* manager_ForCheeseFactory_Anim = nullptr;
    engine::Animator* manager_ForMilkShakeFactory_Anim = nullptr;

    // Tap-me markers over places that wait for the player.
    engine::GameObject* popUp_ForFeedingWaitArea_Anim = nullptr;
    engine::GameObject* popUp_ForMilkingWaitArea_Anim = nullptr;
    engine::GameObject* popUp_ForMilkContainer_Anim = nullptr;
    engine::GameObject* popUp_ForMeatTruck_Anim = nullptr;
    engine::GameObject* popUp_ForSkinAtMeatFactory_Anim = nullptr;
    engine::GameObject* popUp_ForMilkPackaging_Anim = nullptr;
    engine::GameObject* popUp_ForLeatherFactory_Anim = nullptr;
    engine::GameObject* popUp_ForCheeseFactory_Anim = nullptr;
    engine::GameObject* popUp_ForMilkShakeFactory_Anim = nullptr;

    // Count labels, "count/capacity".
    engine::Text* feedingCountLabel = nullptr;
    engine::Text* milkingCountLabel = nullptr;
    engine::Text* milkContainerCountLabel = nullptr;
    engine::Text* meatFactoryCountLabel = nullptr;
    engine::Text* milkPackagingCountLabel = nullptr;
    engine::Text* leatherFactoryCountLabel = nullptr;
    engine::Text* cheeseFactoryCountLabel = nullptr;
    engine::Text* iceCreamFactoryCountLabel = nullptr;
    engine::Text* milkShakeFactoryCountLabel = nullptr;
    engine::Text* chocolateFactoryCountLabel = nullptr;

    // Progress bars: a fill image inside a parent object (hidden with the bar) and a label of the
    // average seconds left.
    struct ProgressBar {
        engine::Image* fill = nullptr;
        engine::Text* timer = nullptr;
    };
    ProgressBar feedingProgressBar, meatFactoryProgressBar, milkPackagingProgressBar,
        leatherFactoryProgressBar, cheeseFactoryProgressBar, milkShakeFactoryProgressBar,
        iceCreamFactoryProgressBar, chocolateFactoryProgressBar;

    engine::GameObject* managerRequireButton = nullptr;
    engine::Text* requireManagerToClick = nullptr;
    engine::GameObject* upgradeButton = nullptr;
    engine::GameObject* settingButton = nullptr;

    // The milk body, scaled vertically by how full the container is.
    engine::GameObject* milkBody = nullptr;

    // Box stacks of the eight queues, ten boxes each in queue order.
    engine::GameObject* meatBoxParent = nullptr;
    engine::GameObject* skinParent = nullptr;
    engine::GameObject* milkBoxParent = nullptr;
    engine::GameObject* leatherBoxParent = nullptr;
    engine::GameObject* cheeseBoxParent = nullptr;
    engine::GameObject* iceCreamBoxParent = nullptr;
    engine::GameObject* milkShakeBoxParent = nullptr;
    engine::GameObject* chocolateBoxParent = nullptr;

    // Target points: parents whose children are the points.
    engine::Transform* cowInstantiatingPoint = nullptr;
    engine::Transform* randomMidPoints = nullptr;
    engine::Transform* feeding_targetParent = nullptr;
    engine::Transform* feeding_Queue_targetParent = nullptr;
    engine::Transform* milking_targetParent = nullptr;
    engine::Transform* milking_Queue_targetParent = nullptr;
    engine::Transform* meatFactory_targetParent = nullptr;
    engine::Transform* stage1_Local_targetParent = nullptr;
    engine::Transform* stage2_Local_targetParent = nullptr;
    engine::Transform* milkingPoints = nullptr;  // one child per milk stand
    engine::Transform* milkmenPoints = nullptr;  // one child per milk stand, where its milker stands
    engine::Transform* cowBoyOfficePoint = nullptr;

    // Walking characters and free items live under characterParent; the cows of the two wait areas
    // under their own parents.
    engine::GameObject* characterParent = nullptr;
    engine::GameObject* feedingQueue_characterParent = nullptr;
    engine::GameObject* milkingQueue_characterParent = nullptr;

    // Milk stands by their child index under milkingPoints.
    std::vector<int> unusedMilkingStand;
    std::vector<int> usedMilkingStand;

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

    // The cyclic position in randomMidPoints shared by all calves.
    int rndmPoint = 0;

    // The camera, the object of its touch controller and that object's overview position before the
    // opening phase ends.
    engine::Camera* _3dcamera = nullptr;
    engine::GameObject* dragCamera2D = nullptr;
    engine::Vec3 cameraParentInitialPosition;
    // Camera moves and zooms in flight, so that a new focus can stop them.
    engine::TweenHandle movingToHospital, closeToHospital, dtween, dtween2;

    float agentSpeed = 3.5f;
    float defaultFOV = 60;
    float focusFOV = 30;
    bool useLowPoly = true;
    float partFallingTime = 0.7f;

    // Templates.
    const engine::GameObject* cowTemplate = nullptr;
    const engine::GameObject* productItemTemplate = nullptr;
    const engine::GameObject* milkerTemplate = nullptr;
    const engine::GameObject* entryEarningTemplate = nullptr;
    const engine::GameObject* dustParticle = nullptr;
    const engine::GameObject* feedingAmbientChildTemplate = nullptr;  // the kindergarten child
    const engine::GameObject* milkingAmbientChildTemplate = nullptr;  // the school child

private:
    // A lockable station as the lock display sees it.
    struct StationLock {
        const StoredInt* flag;
        LockCost* cost;
        IdleCurrency price;
    };
    static constexpr int kLockableStations = 8;
    std::array<StationLock, kLockableStations> Locks();

    struct LabelMemo {
        int count = -1;
        IdleCurrency capacity{-1, 0};
        NumberNotation notation = NumberNotation::Short;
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
    void RefreshBar(const ProgressBar& bar, const std::vector<CharacterRecord>& records, int stationTime);

    static engine::Transform* RandomChild(engine::Transform* parent);

    bool initialised_ = false;
    // The notation the lock costs were written in; a new one rewrites them.
    NumberNotation lockCostNotation_ = NumberNotation::Short;
    bool savedDataRead_ = false;
    engine::TweenHandle milkLevelTween_;
    LabelMemo labelMemos_[10];

public:
    // ---- breeding, cow agents, product items and their carriers (9) ----

    // The operations of this block that scripts call by name.
    static void DeclareCowOperations(engine::OperationTable& ops);

    // Breeds one calf if feeding has room (the calf button).
    void CreateBlackCow();
    // The manager button: the camera goes to the first stalled place.
    void OnTapManagerRequirement();
    // A milker sent to the milker point of a stand (the sibling index of `target`, else `ind`), from
    // `instantiatePoint` when `isNeed` is set, else from the milkers' home. (The elaborated type
    // declares the milker's class here.)
    class CowBoyCharacter* InstantiateCowBoy(engine::Transform* target, engine::Transform* instantiatePoint,
                                             bool isNeed, int ind);
    // A product item for this record at its factory (a new item, or a cow entering the meat factory).
    void CreateObjectAfterMeatFactory(const CharacterRecord& dt);

    // What the walking agents read of the stations, and their entry earnings.
    int StayTimeAt(FarmStation station) const { return StationTime(station); }
    IdleCurrency EntryEarningAt(FarmStation station) const;
    void EarnEntryEarning(const IdleCurrency& amount);

    // Hints and camera pans of the breeding and milking flow (bodies with the hints and unlock effects).
    void PlayFeedingUpgradeTutorial();
    void PlayMilkingUnlockTutorial();
    void PlayMeatFactoryUnlockTutorial();
    void PanCameraOnMilkContainer();
    void PanCameraOnMeatFactory();
    void PanCameraOnSkin_MeatFactory();
    void PanCameraOnMilkPackaging();
    void PanCameraOnLeatherFactory();
    void PanCameraOnCheeseFactory();
    void PanCameraOnMilkShakeFactory();

    // The breeding area's camera reference, and the close-up point of the opening phase.
    engine::Transform* breedingCameraRef = nullptr;
    engine::Vec3 openingFocusPoint{30, 65, 6};

    // The product items waiting in each box queue, in arrival order.
    engine::GameObject* meatQueue_objectParent = nullptr;
    engine::GameObject* skinQueue_objectParent = nullptr;
    engine::GameObject* milkBoxQueue_objectParent = nullptr;
    engine::GameObject* leatherBoxQueue_objectParent = nullptr;
    engine::GameObject* cheeseBoxQueue_objectParent = nullptr;
    engine::GameObject* iceCreamBoxQueue_objectParent = nullptr;
    engine::GameObject* milkShakeBoxQueue_objectParent = nullptr;
    engine::GameObject* chocolateBoxQueue_objectParent = nullptr;

private:
    void FocusCameraOnNewCalf();
    void EndOpeningPhase();

public:
    // ---- station unlocks, building parts, camera pans and hints (10) ----

    // The operations of this block that timers and scripts call by name.
    static void DeclareHandsOperations(engine::OperationTable& ops);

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

    // Hides both HUD hands and the hint objects of every kind but `type`; the leather factory's hint
    // objects are left as they are.
    void DisableAllTutorial(TutorialType type);
    void PlayLeatherFactoryUpgradeTutorial();
    void PlayMilkPackagingUnlockTutorial();
    void PlayLeatherFactoryUnlockTutorial();
    // The breeding hint, until the breeding page of the upgrade screen has been opened once.
    void PlayHospitalTutorial();
    // A station tab of the upgrade screen was opened (or milking was bought): its hint goes.
    void StopHospitalTutorial();
    void StopKinderHomeTutorial();
    void StopSchoolTutorial();
    void StopSchoolUnlockTutorial();

    // Set once the breeding or milk container page / the feeding page of the upgrade screen was opened.
    StoredInt Hospital_TapTutorial{"hospital_taptutorial", kStoredFlagMost};
    StoredInt KinderHome_TapTutorial{"kinderhome_taptutorial", kStoredFlagMost};

    // Confetti over each lockable station, shown when it is bought.
    engine::GameObject* schoolConfettie = nullptr;  // milking
    engine::GameObject* meatFactoryConfettie = nullptr;
    engine::GameObject* milkPackagingConfettie = nullptr;
    engine::GameObject* leatherFactoryConfettie = nullptr;
    engine::GameObject* cheeseFactoryConfettie = nullptr;
    engine::GameObject* milkShakeFactoryConfettie = nullptr;

    // Hint objects: texts next to the stations, and pointers at their locks.
    engine::GameObject* breedingUpgradeTutorialText = nullptr;
    engine::GameObject* feedingUpgradeTutorialText = nullptr;
    engine::GameObject* milkingUpgradeTutorialText = nullptr;
    engine::GameObject* milkingUnlockTutoText = nullptr;
    engine::GameObject* milkingUnlockTuto = nullptr;
    engine::GameObject* meatFactoryUpgradeTutorialText = nullptr;
    engine::GameObject* meatFactoryUnlockTutorialText = nullptr;
    engine::GameObject* meatFactoryUnlockTuto = nullptr;
    engine::GameObject* milkPackagingUnlockTutorialText = nullptr;
    engine::GameObject* milkPackagingUnlockTuto = nullptr;
    engine::GameObject* letherFactoryUpgradeTutorialText = nullptr;
    engine::GameObject* leatherFactoryUnlockTutorialText = nullptr;
    engine::GameObject* letherFactoryUnlockTuto = nullptr;
    engine::GameObject* notEnoughMoneyTutorialText = nullptr;
    engine::GameObject* videoNotAvailableText = nullptr;

    // Where the upgrade hints point the camera.
    engine::Transform* feedingCameraRef = nullptr;
    engine::Transform* milkingCameraRef = nullptr;
    engine::Transform* meatFactoryCameraRef = nullptr;
    engine::Transform* leatherFactoryCameraRef = nullptr;

private:
    struct StationUnlock;
    struct UpgradeHint;
    struct UnlockHint;
    PurchaseRefusal CanUnlock(const StationUnlock& station) const;
    IdleCurrency UnlockPrice(const StationUnlock& station) const;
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
};

}  // namespace dalvony
