#pragma once
// A small farm for the controller's tests and benchmark: the controller with every scene reference it
// reads filled by plain objects (labels, bars, locks, managers, pop-ups, box stacks, point sets), the
// data store beside it, a HUD controller, a camera controller, a truck fleet and the sound sources, and
// an engine with a preference store and data folder in a fresh folder.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/DataStructure.h"
#include "farm/CharacterHandler.h"
#include "logistics/ExportTruck.h"
#include "logistics/ExportTruckHandler.h"
#include "logistics/TruckRoutes.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/persistence/DataFolder.h"
#include "platform/persistence/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/DragCamera2D.h"
#include "presentation/UIHandler.h"
#include "tests/support/GameSounds.h"
#include "tests/support/StoreSetUps.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {

// Stands in for the pulsing of locks and banners: enabled while it pulses, counts its stops.
class Pulse : public engine::Behaviour<Pulse> {
public:
    void StopAnimation() { ++stops; }
    static void DeclareOperations(engine::OperationTable& ops) {
        ops.Add<&Pulse::StopAnimation>("StopAnimation");
    }
    int stops = 0;
};

// What the controller asked of the classes not built yet, and the trucks it ordered, in order
// ("CreateSkinExportTruckWithQuantity 3").
using HookJournal = std::vector<std::string>;

// The fleet's order operation of each route the farm orders by quantity.
inline std::string TruckOrder(dalvony::ExportTruckType type) {
    using T = dalvony::ExportTruckType;
    switch (type) {
        case T::MilkContainer_To_MilkPackaging:
            return "CreateMilkContainerToMilkPackagingTruck";
        case T::MilkContainer_To_CheeseFactory:
            return "CreateMilkContainerToCheeseFactoryTruck";
        case T::MilkContainer_To_IceCreamFactory:
            return "CreateMilkContainerToIceCreamFactoryTruck";
        case T::MilkContainer_To_MilkShakeFactory:
            return "CreateMilkContainerToMilkShakeFactoryTruck";
        case T::MilkContainer_To_ChocolateFactory:
            return "CreateMilkContainerToChocolateFactoryTruck";
        case T::LeatherImport:
            return "CreateSkinExportTruckWithQuantity";
        default:
            return "route " + std::to_string(int(type));
    }
}

class FarmScene {
public:
    explicit FarmScene(std::uint64_t seed = 7) : engine_(seed) {
        engine_.Services() = {&prefs_, &data_, &clock_};
        Build();
    }

    engine::Engine& Engine() { return engine_; }
    engine::Scene& Scene() { return engine_.CurrentScene(); }
    engine::PreferenceStore& Prefs() { return prefs_; }
    engine::DataFolder& Data() { return data_; }
    dalvony::CharacterHandler& Handler() { return *handler_; }
    dalvony::DataStructure& Store() { return *store_; }
    // The store the start-up and the first calf set up.
    StoreSetUps& Setups() { return *storeSetUps_; }
    dalvony::ExportTruckHandler& Fleet() { return *fleet_; }
    // The trucks ordered since the last ForgetTrucks, as "<order operation> <quantity>".
    HookJournal TrucksOrdered() const {
        HookJournal ordered;
        for (const auto& truck : fleet_->allTruckInfo.truckList)
            ordered.push_back(TruckOrder(truck->truckType) + " " + std::to_string(truck->loadedQuantity));
        return ordered;
    }
    void ForgetTrucks() { fleet_->allTruckInfo.truckList.clear(); }
    // The HUD controller and the camera controller the farm calls (the HUD holds only the button
    // groups and the breeding hand).
    dalvony::UIHandler& Hud() { return *hud_; }
    dalvony::DragCamera2D& CameraController() { return *camera_; }
    engine::GameObject& Find(std::string_view path) { return *Scene().Find(path); }

    // One frame, so that every component has started; the station records are then the store's own.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.Step(1.0f / 60.0f);
    }

private:
    engine::GameObject& Object(std::string name, engine::GameObject* parent) {
        return Scene().CreateObject(std::move(name), parent);
    }
    engine::Transform* Points(const char* name, int count, engine::GameObject* parent) {
        engine::GameObject& set = Object(name, parent);
        for (int i = 0; i < count; ++i)
            Object(std::string(name) + "_" + std::to_string(i), &set)
                .transform()
                .SetLocalPosition({float(i), 0, float(count)});
        return &set.transform();
    }
    engine::Text* Label(const char* name, engine::GameObject* parent) {
        return &Object(name, parent).AddComponent<engine::Text>();
    }
    engine::GameObject* Stack(const char* name, engine::GameObject* parent) {
        engine::GameObject& stack = Object(name, parent);
        for (int i = 0; i < dalvony::CharacterHandler::kQueueLimit; ++i)
            Object("Box" + std::to_string(i), &stack).SetActive(false);
        return &stack;
    }
    engine::GameObject* Root(const char* building, engine::GameObject* parent) {
        engine::GameObject& root = Object("Root", &Object(building, parent));
        for (int i = 0; i < 3; ++i) Object("Part" + std::to_string(i), &root);
        return &root;
    }
    engine::GameObject* Lock(const char* name, dalvony::CharacterHandler::LockCost& cost,
                             engine::GameObject* parent) {
        engine::GameObject& lock = Object(name, parent);
        cost.label = Label("Cost", &lock);
        cost.background = &Object("CostBg", &lock).AddComponent<engine::Image>();
        engine::Component& pulse = lock.AddComponent<Pulse>();
        pulse.SetEnabled(false);
        cost.pulse = &pulse;
        return &lock;
    }
    engine::Component* Banner(const char* name, engine::GameObject* parent) {
        return &Object(name, parent).AddComponent<Pulse>();
    }
    engine::Animator* Manager(const char* name, engine::GameObject* parent) {
        return &Object(name, parent).AddComponent<engine::Animator>();
    }
    dalvony::CharacterHandler::ProgressBar Bar(const char* name, engine::GameObject* parent) {
        engine::GameObject& bar = Object(name, parent);
        auto& fill = Object("FillImage", &bar).AddComponent<engine::Image>();
        fill.type = engine::ImageType::Filled;
        return {&fill, Label("Timer", &bar)};
    }

    void Build() {
        engine::Scene& scene = Scene();
        scene.BeginBuild();
        sounds_.emplace(scene);
        store_ = &Object("DataStructure", nullptr).AddComponent<dalvony::DataStructure>();
        engine::GameObject& farm = Object("Farm", nullptr);
        auto& h = farm.AddComponent<dalvony::CharacterHandler>();
        handler_ = &h;
        storeSetUps_.emplace(scene);
        fleet_ = &Object("Fleet", nullptr).AddComponent<dalvony::ExportTruckHandler>();
        fleet_->truckParent = &Object("Trucks", nullptr);
        // Every route has a truck (without paths: it stays where it is made).
        for (const dalvony::TruckRoute& route : dalvony::kTruckRoutes) {
            auto& truck = *truckTemplates_.emplace_back(std::make_unique<engine::GameObject>("Truck"));
            truck.AddComponent<dalvony::ExportTruck>();
            fleet_->*route.truckTemplate = &truck;
        }

        engine::GameObject* buildings = &Object("Buildings", &farm);
        h.feedingRoot = Root("Feeding", buildings);
        h.milkingRoot = Root("Milking", buildings);
        h.meatFactoryRoot = Root("MeatFactory", buildings);
        h.milkPackagingRoot = Root("MilkPackaging", buildings);
        h.leatherFactoryRoot = Root("LeatherFactory", buildings);
        h.cheeseFactoryRoot = Root("CheeseFactory", buildings);
        h.milkShakeFactoryRoot = Root("MilkShakeFactory", buildings);

        engine::GameObject* locks = &Object("Locks", &farm);
        h.milkingLock = Lock("Milking", h.milkingLockCost, locks);
        h.meatFactoryLock = Lock("MeatFactory", h.meatFactoryLockCost, locks);
        h.milkPackagingLock = Lock("MilkPackaging", h.milkPackagingLockCost, locks);
        h.leatherFactoryLock = Lock("LeatherFactory", h.leatherFactoryLockCost, locks);
        h.cheeseFactoryLock = Lock("CheeseFactory", h.cheeseFactoryLockCost, locks);
        h.iceCreamFactoryLock = Lock("IceCreamFactory", h.iceCreamFactoryLockCost, locks);
        h.milkShakeFactoryLock = Lock("MilkShakeFactory", h.milkShakeFactoryLockCost, locks);
        h.chocolateFactoryLock = Lock("ChocolateFactory", h.chocolateFactoryLockCost, locks);
        h.enableColor = engine::Color::Hex(0x00FF00);
        h.disableColor = engine::Color::Hex(0xFF0000);

        engine::GameObject* banners = &Object("Banners", &farm);
        h.feedingBanner = Banner("Feeding", banners);
        h.milkingBanner = Banner("Milking", banners);
        h.meatFactoryBanner = Banner("MeatFactory", banners);
        h.milkPackagingBanner = Banner("MilkPackaging", banners);
        h.leatherFactoryBanner = Banner("LeatherFactory", banners);
        h.cheeseFactoryBanner = Banner("CheeseFactory", banners);
        h.milkShakeFactoryBanner = Banner("MilkShakeFactory", banners);

        engine::GameObject* managers = &Object("Managers", &farm);
        h.manager_ForMilkContainer_Anim = Manager("MilkContainer", managers);
        h.manager_ForMeatTruck_Anim = Manager("MeatTruck", managers);
        h.manager_ForSkinAtMeatFactory_Anim = Manager("Skin", managers);
        h.manager_ForMilkPackaging_Anim = Manager("MilkPackaging", managers);
        h.manager_ForLeatherFactory_Anim = Manager("LeatherFactory", managers);
        h.manager_ForCheeseFactory_Anim = Manager("CheeseFactory", managers);
        h.manager_ForMilkShakeFactory_Anim = Manager("MilkShakeFactory", managers);

        engine::GameObject* popUps = &Object("PopUps", &farm);
        h.popUp_ForFeedingWaitArea_Anim = &Object("FeedingWaitArea", popUps);
        Object("Hand", h.popUp_ForFeedingWaitArea_Anim);
        h.popUp_ForMilkingWaitArea_Anim = &Object("MilkingWaitArea", popUps);
        h.popUp_ForMilkContainer_Anim = &Object("MilkContainer", popUps);
        h.popUp_ForMeatTruck_Anim = &Object("MeatTruck", popUps);
        h.popUp_ForSkinAtMeatFactory_Anim = &Object("Skin", popUps);
        h.popUp_ForMilkPackaging_Anim = &Object("MilkPackaging", popUps);
        h.popUp_ForLeatherFactory_Anim = &Object("LeatherFactory", popUps);
        h.popUp_ForCheeseFactory_Anim = &Object("CheeseFactory", popUps);
        h.popUp_ForMilkShakeFactory_Anim = &Object("MilkShakeFactory", popUps);

        engine::GameObject* labels = &Object("Labels", &farm);
        h.feedingCountLabel = Label("Feeding", labels);
        h.milkingCountLabel = Label("Milking", labels);
        h.milkContainerCountLabel = Label("MilkContainer", labels);
        h.meatFactoryCountLabel = Label("MeatFactory", labels);
        h.milkPackagingCountLabel = Label("MilkPackaging", labels);
        h.leatherFactoryCountLabel = Label("LeatherFactory", labels);
        h.cheeseFactoryCountLabel = Label("CheeseFactory", labels);
        h.iceCreamFactoryCountLabel = Label("IceCreamFactory", labels);
        h.milkShakeFactoryCountLabel = Label("MilkShakeFactory", labels);
        h.chocolateFactoryCountLabel = Label("ChocolateFactory", labels);

        engine::GameObject* bars = &Object("Bars", &farm);
        h.feedingProgressBar = Bar("Feeding", bars);
        h.meatFactoryProgressBar = Bar("MeatFactory", bars);
        h.milkPackagingProgressBar = Bar("MilkPackaging", bars);
        h.leatherFactoryProgressBar = Bar("LeatherFactory", bars);
        h.cheeseFactoryProgressBar = Bar("CheeseFactory", bars);
        h.milkShakeFactoryProgressBar = Bar("MilkShakeFactory", bars);
        h.iceCreamFactoryProgressBar = Bar("IceCreamFactory", bars);
        h.chocolateFactoryProgressBar = Bar("ChocolateFactory", bars);

        engine::GameObject* hud = &Object("Hud", &farm);
        h.managerRequireButton = &Object("ManagerButton", hud);
        h.requireManagerToClick = Label("Count", h.managerRequireButton);
        h.upgradeButton = &Object("UpgradeButton", hud);
        h.settingButton = &Object("SettingButton", hud);
        h.milkBody = &Object("MilkBody", &farm);

        engine::GameObject* stacks = &Object("Stacks", &farm);
        h.meatBoxParent = Stack("Meat", stacks);
        h.skinParent = Stack("Skin", stacks);
        h.milkBoxParent = Stack("MilkBox", stacks);
        h.leatherBoxParent = Stack("Leather", stacks);
        h.cheeseBoxParent = Stack("Cheese", stacks);
        h.iceCreamBoxParent = Stack("IceCream", stacks);
        h.milkShakeBoxParent = Stack("MilkShake", stacks);
        h.chocolateBoxParent = Stack("Chocolate", stacks);

        engine::GameObject* points = &Object("Points", &farm);
        h.cowInstantiatingPoint = Points("CowInstantiating", 2, points);
        h.randomMidPoints = Points("RandomMid", 3, points);
        h.feeding_targetParent = Points("FeedingTarget", 2, points);
        h.feeding_Queue_targetParent = Points("FeedingQueueTarget", 2, points);
        h.milking_targetParent = Points("MilkingTarget", 2, points);
        h.milking_Queue_targetParent = Points("MilkingQueueTarget", 2, points);
        h.meatFactory_targetParent = Points("MeatFactoryTarget", 2, points);
        h.stage1_Local_targetParent = Points("Stage1", 2, points);
        h.stage2_Local_targetParent = Points("Stage2", 2, points);
        h.milkingPoints = Points("MilkingPoints", 4, points);
        h.milkmenPoints = Points("MilkmenPoints", 4, points);
        h.cowBoyOfficePoint = Points("CowBoyOffice", 1, points);

        h.characterParent = &Object("Characters", &farm);
        h.feedingQueue_characterParent = &Object("FeedingQueue", &farm);
        h.milkingQueue_characterParent = &Object("MilkingQueue", &farm);

        h._3dcamera = &Object("Camera", nullptr).AddComponent<engine::Camera>();
        h.dragCamera2D = &Object("CameraController", nullptr);
        camera_ = &h.dragCamera2D->AddComponent<dalvony::DragCamera2D>();
        camera_->cam = h._3dcamera;
        engine::GameObject& ui = Object("Screen", nullptr);
        hud_ = &ui.AddComponent<dalvony::UIHandler>();
        hud_->topHUDSecondaryButtons = &Object("TopSecondaryButtons", &ui);
        hud_->bottomHudSecButttons = &Object("BottomSecondaryButtons", &ui);
        hud_->TapOnBothBabyButtonTutorial = &Object("BreedingHand", &ui);
        hud_->TapOnBothBabyButtonTutorial->SetActive(false);
        h.cameraParentInitialPosition = {30, 65, 6};
        h.defaultFOV = 60;

        cowTemplate_ = std::make_unique<engine::GameObject>("Cow");
        itemTemplate_ = std::make_unique<engine::GameObject>("Item");
        h.cowTemplate = cowTemplate_.get();
        h.productItemTemplate = itemTemplate_.get();
        scene.EndBuild();
    }

    dalvony_test::TempFolder folder_;
    engine::Clock clock_ = engine::Clock::Frozen({2026, 12, 23, 10, 0, 0});
    engine::DataFolder data_{folder_.Path(), &clock_};
    engine::PreferenceStore prefs_{folder_.Path() / "preferences.sqlite", &clock_};
    std::unique_ptr<engine::GameObject> cowTemplate_, itemTemplate_;
    engine::Engine engine_;
    std::optional<GameSounds> sounds_;
    std::optional<StoreSetUps> storeSetUps_;
    dalvony::CharacterHandler* handler_ = nullptr;
    dalvony::DataStructure* store_ = nullptr;
    dalvony::UIHandler* hud_ = nullptr;
    dalvony::DragCamera2D* camera_ = nullptr;
    dalvony::ExportTruckHandler* fleet_ = nullptr;
    std::vector<std::unique_ptr<engine::GameObject>> truckTemplates_;
};

}  // namespace dalvony_test
