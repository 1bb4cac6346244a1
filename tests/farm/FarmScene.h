#pragma once
// A small farm for the controller's tests and benchmark: plain objects (labels, bars, locks, managers,
// pop-ups, box stacks, point sets) at the reference table's paths, bound to the controller by the
// game's own binder, the data store beside it, a HUD controller, a camera controller, a truck fleet
// and the sound sources, and an engine with a preference store and data folder in a fresh folder.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/DataStructure.h"
#include "farm/CharacterHandler.h"
#include "farm/WireFarm.h"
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
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "presentation/DragCamera2D.h"
#include "presentation/UIHandler.h"
#include "scene/SceneBinder.h"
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
    // The object at the path the reference table gives the field, made with its parents.
    engine::GameObject& At(std::string_view field) {
        const dalvony::SceneReference* entry = dalvony::FindReferenceEntry(field);
        std::string_view rest = entry->path;
        std::string path;
        engine::GameObject* object = nullptr;
        while (!rest.empty()) {
            const std::size_t slash = rest.find('/');
            const std::string name(rest.substr(0, slash));
            rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
            path += (path.empty() ? "" : "/") + name;
            engine::GameObject* found = Scene().Find(path);
            object = found ? found : &Object(name, object);
        }
        return *object;
    }
    void Points(std::string_view field, int count) {
        engine::GameObject& set = At(field);
        for (int i = 0; i < count; ++i)
            Object(std::string(field) + "_" + std::to_string(i), &set)
                .transform()
                .SetLocalPosition({float(i), 0, float(count)});
    }
    template <class T>
    T& With(std::string_view field) {
        return At(field).AddComponent<T>();
    }
    void Stack(std::string_view field) {
        engine::GameObject& stack = At(field);
        for (int i = 0; i < dalvony::CharacterHandler::kQueueLimit; ++i)
            Object("Box" + std::to_string(i), &stack).SetActive(false);
    }
    void Root(std::string_view field) {
        engine::GameObject& root = At(field);
        for (int i = 0; i < 3; ++i) Object("Part" + std::to_string(i), &root);
    }
    void Lock(std::string_view field) {
        engine::GameObject& lock = At(field);
        engine::GameObject& background = Object("CostBg", &Object("Canvas", &lock));
        background.AddComponent<engine::Image>();
        Object("CostText", &background).AddComponent<engine::Text>();
    }
    engine::Component* Banner(const char* name, engine::GameObject* parent) {
        return &Object(name, parent).AddComponent<Pulse>();
    }
    void Bar(std::string_view field) {
        auto& fill = With<engine::Image>(field);
        fill.type = engine::ImageType::Filled;
        Object("TimerText", fill.gameObject().Parent()).AddComponent<engine::Text>();
    }

    // A small farm at the reference table's paths: three parts a station, two or four points a set,
    // ten boxes a stack. The references it leaves out (hints, confetti, camera points, queue parents,
    // the milkers' and figures' templates) stay empty, as the binder logs.
    void MakeFarmObjects() {
        for (const char* root : {"feedingRoot", "milkingRoot", "meatFactoryRoot", "milkPackagingRoot",
                                 "leatherFactoryRoot", "cheeseFactoryRoot", "milkShakeFactoryRoot"})
            Root(root);
        for (const char* lock :
             {"milkingLock", "meatFactoryLock", "milkPackagingLock", "leatherFactoryLock",
              "cheeseFactoryLock", "iceCreamFactoryLock", "milkShakeFactoryLock", "chocolateFactoryLock"})
            Lock(lock);
        for (const char* manager : {"manager_ForMilkContainer_Anim", "manager_ForMeatTruck_Anim",
                                    "manager_ForSkinAtMeatFactory_Anim", "manager_ForMilkPackaging_Anim",
                                    "manager_ForLeatherFactory_Anim", "manager_ForCheeseFactory_Anim",
                                    "manager_ForMilkShakeFactory_Anim"})
            With<engine::Animator>(manager);
        for (const char* popUp :
             {"popUp_ForFeedingWaitArea_Anim", "popUp_ForMilkingWaitArea_Anim", "popUp_ForMilkContainer_Anim",
              "popUp_ForMeatTruck_Anim", "popUp_ForSkinAtMeatFactory_Anim", "popUp_ForMilkPackaging_Anim",
              "popUp_ForLeatherFactory_Anim", "popUp_ForCheeseFactory_Anim",
              "popUp_ForMilkShakeFactory_Anim"})
            At(popUp);
        Object("Hand", &At("popUp_ForFeedingWaitArea_Anim"));
        for (const char* label :
             {"feedingCountLabel", "milkingCountLabel", "milkContainerCountLabel", "meatFactoryCountLabel",
              "milkPackagingCountLabel", "leatherFactoryCountLabel", "cheeseFactoryCountLabel",
              "iceCreamFactoryCountLabel", "milkShakeFactoryCountLabel", "chocolateFactoryCountLabel",
              "requireManagerToClick"})
            With<engine::Text>(label);
        for (const char* bar :
             {"feedingProgressBar", "meatFactoryProgressBar", "milkPackagingProgressBar",
              "leatherFactoryProgressBar", "cheeseFactoryProgressBar", "milkShakeFactoryProgressBar",
              "iceCreamFactoryProgressBar", "chocolateFactoryProgressBar"})
            Bar(bar);
        for (const char* object :
             {"managerRequireButton", "upgradeButton", "settingButton", "milkBody", "characterParent",
              "feedingQueue_characterParent", "milkingQueue_characterParent"})
            At(object);
        for (const char* stack :
             {"meatBoxParent", "skinParent", "milkBoxParent", "leatherBoxParent", "cheeseBoxParent",
              "iceCreamBoxParent", "milkShakeBoxParent", "chocolateBoxParent"})
            Stack(stack);
        Points("cowInstantiatingPoint", 2);
        Points("randomMidPoints", 3);
        for (const char* set : {"feeding_targetParent", "feeding_Queue_targetParent", "milking_targetParent",
                                "milking_Queue_targetParent", "meatFactory_targetParent",
                                "stage1_Local_targetParent", "stage2_Local_targetParent"})
            Points(set, 2);
        Points("milkingPoints", 4);
        Points("milkmenPoints", 4);
        Points("cowBoyOfficePoint", 1);
        With<engine::Camera>("_3dcamera");
        engine::Resources& resources = engine_.Resources();
        resources.RegisterTemplate("CowCharacter", std::make_unique<engine::GameObject>("Cow"));
        resources.RegisterTemplate("ProductItem", std::make_unique<engine::GameObject>("Item"));
    }

    void Build() {
        engine::Scene& scene = Scene();
        scene.BeginBuild();
        sounds_.emplace(scene);
        store_ = &Object("DataStructure", nullptr).AddComponent<dalvony::DataStructure>();
        MakeFarmObjects();
        auto& h = At("CharacterHandler").AddComponent<dalvony::CharacterHandler>();
        handler_ = &h;
        dalvony::BindSceneReferences(scene, h);
        dalvony::BindLockCosts(h);
        // Stand-ins for the pulsing of locks and banners.
        for (const auto& [lock, cost] : dalvony::CharacterHandler::LockedStations()) {
            engine::Component& pulse = (h.*lock)->AddComponent<Pulse>();
            pulse.SetEnabled(false);
            (h.*cost).pulse = &pulse;
        }
        h.enableColor = engine::Color::Hex(0x00FF00);
        h.disableColor = engine::Color::Hex(0xFF0000);
        engine::GameObject* banners = &Object("Banners", nullptr);
        h.feedingBanner = Banner("Feeding", banners);
        h.milkingBanner = Banner("Milking", banners);
        h.meatFactoryBanner = Banner("MeatFactory", banners);
        h.milkPackagingBanner = Banner("MilkPackaging", banners);
        h.leatherFactoryBanner = Banner("LeatherFactory", banners);
        h.cheeseFactoryBanner = Banner("CheeseFactory", banners);
        h.milkShakeFactoryBanner = Banner("MilkShakeFactory", banners);
        h.cameraParentInitialPosition = {30, 65, 6};
        h.defaultFOV = 60;

        storeSetUps_.emplace(scene);
        fleet_ = &Object("Fleet", nullptr).AddComponent<dalvony::ExportTruckHandler>();
        fleet_->truckParent = &Object("Trucks", nullptr);
        // Every route has a truck (without paths: it stays where it is made).
        for (const dalvony::TruckRoute& route : dalvony::kTruckRoutes) {
            auto& truck = *truckTemplates_.emplace_back(std::make_unique<engine::GameObject>("Truck"));
            truck.AddComponent<dalvony::ExportTruck>();
            fleet_->*route.truckTemplate = &truck;
        }

        camera_ = &h.dragCamera2D->AddComponent<dalvony::DragCamera2D>();
        dalvony::BindSceneReferences(scene, *camera_);
        // The HUD controller holds only the button groups and the breeding hand.
        engine::GameObject& ui = Object("Screen", nullptr);
        hud_ = &ui.AddComponent<dalvony::UIHandler>();
        hud_->topHUDSecondaryButtons = &Object("TopSecondaryButtons", &ui);
        hud_->bottomHudSecButttons = &Object("BottomSecondaryButtons", &ui);
        hud_->TapOnBothBabyButtonTutorial = &Object("BreedingHand", &ui);
        hud_->TapOnBothBabyButtonTutorial->SetActive(false);
        scene.EndBuild();
    }

    dalvony_test::TempFolder folder_;
    engine::Clock clock_ = engine::Clock::Frozen({2026, 12, 23, 10, 0, 0});
    engine::DataFolder data_{folder_.Path(), &clock_};
    engine::PreferenceStore prefs_{folder_.Path() / "preferences.sqlite", &clock_};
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
