#include "presentation/WireHud.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "farm/CharacterHandler.h"
#include "farm/TutorialPanel.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "presentation/DragCamera2D.h"
#include "presentation/HudTemplates.h"
#include "presentation/KeepOnScreen.h"
#include "presentation/PanZoom.h"
#include "presentation/PopUp.h"
#include "presentation/TopHUD.h"
#include "presentation/UIHandler.h"
#include "progression/BottomHUD.h"
#include "progression/UpgradeHandler.h"
#include "scene/MainScene.h"
#include "scene/SceneReferences.h"

namespace dalvony {
namespace {

// The HUD's objects in the screen canvas (assets/scene/hud.json).
constexpr std::string_view kHud = "Canvas";
constexpr std::string_view kTopHud = "Canvas/TopHUD";
constexpr std::string_view kBottomHud = "Canvas/BottomHUD";
constexpr std::string_view kBreedButtons = "Canvas/BottomHUD/BreedButtons";
constexpr std::string_view kBlackCowButton = "Canvas/BottomHUD/BreedButtons/BlackCowButton";
constexpr std::string_view kBrownCowButton = "Canvas/BottomHUD/BreedButtons/BrownCowButton";
constexpr std::string_view kManagerButton = "Canvas/BottomHUD/ManagerButton";
constexpr std::string_view kUpgradeButton = "Canvas/BottomHUD/UpgradeButton";
constexpr std::string_view kAutoClickButton = "Canvas/BottomHUD/SecondaryButtons/AutoClickButton";
constexpr std::string_view kTimeTravelButton = "Canvas/BottomHUD/SecondaryButtons/TimeTravelButton";
constexpr std::string_view kSettingButton = "Canvas/TopHUD/SecondaryButtons/SettingButton";
constexpr std::string_view kStoreButton = "Canvas/TopHUD/SecondaryButtons/StoreButton";
constexpr std::string_view kPanels = "Canvas/Panels";
constexpr std::string_view kTutorialPanel = "Canvas/Panels/TutorialPanel";

// The first-run panel dims the farm rather than hiding it.
constexpr engine::Color kTutorialDim = engine::Color::Hex(0x000000, 0.35f);
constexpr engine::Color kTutorialCard = engine::Color::Hex(0xFFF8EC);
constexpr engine::Color kInk = engine::Color::Hex(0x2E2E33);
constexpr engine::Color kHandColour = engine::Color::Hex(0xF2C29B);

engine::GameObject* Find(const engine::Scene& scene, std::string_view path) {
    engine::GameObject* object = scene.Find(path);
    if (!object) engine::Log::Error("HUD object missing at " + std::string(path));
    return object;
}

template <class T>
T* FindComponent(const engine::Scene& scene, std::string_view path) {
    engine::GameObject* object = Find(scene, path);
    return object ? object->GetComponent<T>() : nullptr;
}

template <class T>
T& Attach(engine::GameObject& object) {
    if (T* existing = object.GetComponent<T>()) return *existing;
    return object.AddComponent<T>();
}

void Bind(const engine::Scene& scene, std::string_view path, std::function<void()> onClick) {
    if (auto* button = FindComponent<engine::Button>(scene, path))
        button->onClick.AddListener(std::move(onClick));
}

// An attention animation on a bottom bar icon, off until the HUD plays it.
engine::Animator* IconAnimator(const engine::Scene& scene, std::string_view path,
                               std::string& restingSprite) {
    engine::GameObject* icon = Find(scene, path);
    if (!icon) return nullptr;
    if (auto* image = icon->GetComponent<engine::Image>()) restingSprite = image->sprite;
    auto& animator = Attach<engine::Animator>(*icon);
    if (animator.states.empty()) animator.AddState("Attention", 0.5f);
    animator.SetEnabled(false);
    return &animator;
}

UIHandler& AttachUIHandler(engine::Scene& scene, engine::GameObject& hud) {
    auto& ui = Attach<UIHandler>(hud);
    ui.SettingScreen = Find(scene, "Canvas/Panels/SettingScreenParent/SettingScreen");
    ui.bottomHud = Find(scene, kBottomHud);
    ui.storepanel = Find(scene, "Canvas/Panels/StorePanel");
    ui.topHUDSecondaryButtons = Find(scene, "Canvas/TopHUD/SecondaryButtons");
    ui.bottomHudSecButttons = Find(scene, "Canvas/BottomHUD/SecondaryButtons");
    ui.storeButton = Find(scene, kStoreButton);
    ui.settingButton = Find(scene, kSettingButton);
    ui.gameCurrencyIcon_TopHud = Find(scene, "Canvas/TopHUD/MoneyBar/Icon");
    ui.babyIcon_TopHud = Find(scene, "Canvas/TopHUD/LevelBar");
    ui.cowIconAnimator = IconAnimator(scene, kBlackCowButton, ui.cowIconDefaultIcon);
    ui.timetravelIconAnimator = IconAnimator(scene, kTimeTravelButton, ui.timeTravelDefaultIcon);
    ui.autoClickIconAnimator = IconAnimator(scene, kAutoClickButton, ui.autoClickDefaultIcon);
    ui.textUpGoingAnimPref = engine::Engine::Current().Resources().FindTemplate(kRisingTextTemplate);
    ui.TapOnBothBabyButtonTutorial = Find(scene, "Canvas/Tutorial/TapOnBothBabyButtonTutorial");
    ui.zoomInZoomOutTutorial = Find(scene, "Canvas/Tutorial/zoomInZoomOutTutorial");
    ui.upgradeButtonTutoHand = Find(scene, "Canvas/Tutorial/upgradeButtonTutoHand");
    ui.offerPanels = Find(scene, "Canvas/Panels/RvPanels");
    return ui;
}

void AttachTopHUD(engine::Scene& scene) {
    engine::GameObject* bar = Find(scene, kTopHud);
    if (!bar) return;
    auto& top = Attach<TopHUD>(*bar);
    top.gameCurrencyText = FindComponent<engine::Text>(scene, "Canvas/TopHUD/MoneyBar/Value");
    top.dimondText = FindComponent<engine::Text>(scene, "Canvas/TopHUD/GemsBar/Value");
    top.perSecondGameCurrencyText = FindComponent<engine::Text>(scene, "Canvas/TopHUD/PerSecond");
    top.fillText = FindComponent<engine::Text>(scene, "Canvas/TopHUD/LevelBar/FillText");
}

BottomHUD* AttachBottomHUD(engine::Scene& scene) {
    engine::GameObject* bar = Find(scene, kBottomHud);
    if (!bar) return nullptr;
    auto& bottom = Attach<BottomHUD>(*bar);
    bottom.buttonRef = Find(scene, kBlackCowButton);
    bottom.autoClickButton = Find(scene, kAutoClickButton);
    bottom.earning_2d = engine::Engine::Current().Resources().FindTemplate(kAutoClickEarningTemplate);
    bottom.timeTravelButton = Find(scene, kTimeTravelButton);
    bottom.timeTravelParent = Find(scene, "Canvas/Panels/TimeTravelParent");
    return &bottom;
}

void BindButtons(const engine::Scene& scene, UIHandler& ui, BottomHUD& bottom) {
    for (std::string_view breed : {kBlackCowButton, kBrownCowButton})
        Bind(scene, breed, [&bottom] { bottom.OnClickBlackCowButton(); });
    Bind(scene, kManagerButton, [&bottom] { bottom.OnClickManagerRequirement(); });
    Bind(scene, kAutoClickButton, [&bottom] { bottom.OnClickAutoClick(); });
    Bind(scene, kTimeTravelButton, [&bottom] { bottom.OnClickTimeTravel(); });
    Bind(scene, kSettingButton, [&ui] { ui.OnClickSettings(); });
    Bind(scene, kStoreButton, [&ui] { ui.OnClickStore(); });
    // The page shown is the one the upgrade panel was told to open next.
    Bind(scene, kUpgradeButton, [] {
        if (UpgradeHandler* upgrades = UpgradeHandler::Instance())
            upgrades->OnClickUpgrade(UpgradeType::Breeding);
    });
}

void AttachPopUp(engine::Scene& scene) {
    engine::GameObject* panels = Find(scene, kPanels);
    if (!panels) return;
    auto& popUp = Attach<PopUp>(*panels);
    popUp._popUpPre = engine::Engine::Current().Resources().FindTemplate(kPopUpBoxTemplate);
    popUp._popUpParent = Find(scene, "Canvas/Panels/PopUpParent");
    // A box without an OK button still closes: a tap on the dimmed farm around it.
    if (popUp._popUpParent)
        Attach<engine::Button>(*popUp._popUpParent).onClick.AddListener([&popUp] { popUp.OnClickOverlay(); });
}

engine::GameObject& UiObject(engine::Scene& scene, std::string name, engine::GameObject& parent,
                             engine::Vec2 size, engine::Vec2 at) {
    engine::GameObject& object = engine::CreateUIObject(scene, std::move(name), &parent);
    auto& rect = *object.GetComponent<engine::RectTransform>();
    rect.sizeDelta = size;
    rect.anchoredPosition = at;
    return object;
}

// The panel's content: its own copy of the breeding buttons where the bottom bar has them (the bar
// itself is hidden meanwhile), the hand that points at them and the line that says what to do.
void AttachTutorialPanel(engine::Scene& scene) {
    engine::GameObject* panel = Find(scene, kTutorialPanel);
    engine::GameObject* breedButtons = Find(scene, kBreedButtons);
    if (!panel || !breedButtons) return;
    if (auto* dim = panel->GetComponent<engine::Image>()) dim->color = kTutorialDim;
    engine::GameObject& content = engine::CreateUIObject(scene, "Content", panel);
    content.GetComponent<engine::RectTransform>()->StretchToParent();
    content.SetAsFirstSibling();
    content.SetActive(false);

    engine::GameObject& bar = UiObject(scene, "BottomBar", content, {0, 300}, {});
    auto& barRect = *bar.GetComponent<engine::RectTransform>();
    barRect.anchorMin = {0, 0};
    barRect.anchorMax = {1, 0};
    barRect.pivot = {0.5f, 0};
    engine::GameObject& buttons = scene.Instantiate(*breedButtons, &bar);
    for (int i = 0; i < buttons.ChildCount(); ++i)
        if (auto* button = buttons.Child(i).GetComponent<engine::Button>()) button->interactable = false;

    engine::GameObject& textBg = UiObject(scene, "TextBg", content, {900, 140}, {0, 460});
    auto& textRect = *textBg.GetComponent<engine::RectTransform>();
    textRect.anchorMin = textRect.anchorMax = {0.5f, 0};
    textBg.AddComponent<engine::Image>("panel", kTutorialCard);
    engine::GameObject& line = UiObject(scene, "Text", textBg, {860, 120}, {});
    auto& text = line.AddComponent<engine::Text>("", 48);
    text.color = kInk;
    text.bold = true;
    text.raycastTarget = false;

    engine::GameObject& hand = UiObject(scene, "Hand", content, {120, 120}, {});
    hand.AddComponent<engine::Image>("hand", kHandColour);
    hand.AddComponent<engine::Button>();

    auto& tutorial = Attach<TutorialPanel>(*panel);
    tutorial.topHud = Find(scene, kTopHud);
    tutorial.bottomHud = Find(scene, kBottomHud);
    tutorial.AllButtonParent = &buttons;
    tutorial.hand = &hand;
    tutorial.tutorialText = &text;
    tutorial.tutorialTextBg = &textBg;
    panel->SetActive(true);
}

DragCamera2D* AttachCamera(engine::Scene& scene, const CameraLayout& layout) {
    engine::GameObject* rig = FindReference(scene, "dragCamera2D");
    engine::GameObject* view = FindReference(scene, "_3dcamera");
    if (!rig || !view) return nullptr;
    engine::Camera* camera = view->GetComponent<engine::Camera>();
    auto& drag = Attach<DragCamera2D>(*rig);
    drag.cam = camera;
    drag.distance = layout.distance;
    drag.minFov = layout.minFov;
    drag.maxFov = layout.maxFov;
    drag.min_xLimit_AtMaxZoom = layout.atMaxZoom.minX;
    drag.max_xLimit_AtMaxZoom = layout.atMaxZoom.maxX;
    drag.min_yLimit_AtMaxZoom = layout.atMaxZoom.minY;
    drag.max_yLimit_AtMaxZoom = layout.atMaxZoom.maxY;
    drag.min_xLimit_AtMinZoom = layout.atMinZoom.minX;
    drag.max_xLimit_AtMinZoom = layout.atMinZoom.maxX;
    drag.min_yLimit_AtMinZoom = layout.atMinZoom.minY;
    drag.max_yLimit_AtMinZoom = layout.atMinZoom.maxY;
    drag.cameraRotation = layout.cameraRotation;
    drag.dragSpeed = layout.dragSpeed;
    drag._scrollBar = FindComponent<engine::Scrollbar>(scene, "Canvas/CameraScrollBar");
    auto& zoom = Attach<PanZoom>(*rig);
    zoom.gamePlayCamera = camera;
    zoom.zoomOutMin = layout.zoomOutMin;
    zoom.zoomOutMax = layout.zoomOutMax;
    zoom.pinchFactor = layout.pinchFactor;
    engine::Input::Get().SetScrollPerNotch(layout.wheelNotchZoom);
    return &drag;
}

// The farm's hint and unlock objects, by the field names of the scene's reference table.
void FillFarmReferences(const engine::Scene& scene, CharacterHandler& h) {
    using H = CharacterHandler;
    static constexpr std::array<std::pair<std::string_view, engine::GameObject * H::*>, 21> kObjects{{
        {"schoolConfettie", &H::schoolConfettie},
        {"meatFactoryConfettie", &H::meatFactoryConfettie},
        {"milkPackagingConfettie", &H::milkPackagingConfettie},
        {"leatherFactoryConfettie", &H::leatherFactoryConfettie},
        {"cheeseFactoryConfettie", &H::cheeseFactoryConfettie},
        {"milkShakeFactoryConfettie", &H::milkShakeFactoryConfettie},
        {"breedingUpgradeTutorialText", &H::breedingUpgradeTutorialText},
        {"feedingUpgradeTutorialText", &H::feedingUpgradeTutorialText},
        {"milkingUpgradeTutorialText", &H::milkingUpgradeTutorialText},
        {"milkingUnlockTutoText", &H::milkingUnlockTutoText},
        {"milkingUnlockTuto", &H::milkingUnlockTuto},
        {"meatFactoryUpgradeTutorialText", &H::meatFactoryUpgradeTutorialText},
        {"meatFactoryUnlockTutorialText", &H::meatFactoryUnlockTutorialText},
        {"meatFactoryUnlockTuto", &H::meatFactoryUnlockTuto},
        {"milkPackagingUnlockTutorialText", &H::milkPackagingUnlockTutorialText},
        {"milkPackagingUnlockTuto", &H::milkPackagingUnlockTuto},
        {"letherFactoryUpgradeTutorialText", &H::letherFactoryUpgradeTutorialText},
        {"leatherFactoryUnlockTutorialText", &H::leatherFactoryUnlockTutorialText},
        {"letherFactoryUnlockTuto", &H::letherFactoryUnlockTuto},
        {"notEnoughMoneyTutorialText", &H::notEnoughMoneyTutorialText},
        {"videoNotAvailableText", &H::videoNotAvailableText},
    }};
    for (const auto& [name, field] : kObjects) h.*field = FindReference(scene, name);
    // The hints over the farm stay whole on the screen, clear of the bars.
    for (const SceneReference& ref : MainSceneReferences())
        if (engine::GameObject* hint =
                ref.kind == RefKind::HintText ? FindReference(scene, ref.field) : nullptr) {
            auto& keep = Attach<KeepOnScreen>(*hint);
            keep.topBar = Find(scene, kTopHud);
            keep.bottomBar = Find(scene, kBottomHud);
        }
    static constexpr std::array<std::pair<std::string_view, engine::Transform * H::*>, 4> kPoints{{
        {"feedingCameraRef", &H::feedingCameraRef},
        {"milkingCameraRef", &H::milkingCameraRef},
        {"meatFactoryCameraRef", &H::meatFactoryCameraRef},
        {"leatherFactoryCameraRef", &H::leatherFactoryCameraRef},
    }};
    for (const auto& [name, field] : kPoints)
        if (engine::GameObject* point = FindReference(scene, name)) h.*field = &point->transform();
}

}  // namespace

void WireHud(engine::Scene& scene, const MainSceneAssets& assets) {
    engine::GameObject* hud = Find(scene, kHud);
    if (!hud || hud->GetComponent<UIHandler>()) return;
    RegisterHudTemplates(engine::Engine::Current().Resources());
    UIHandler& ui = AttachUIHandler(scene, *hud);
    AttachTopHUD(scene);
    if (BottomHUD* bottom = AttachBottomHUD(scene)) BindButtons(scene, ui, *bottom);
    AttachPopUp(scene);
    AttachTutorialPanel(scene);
    DragCamera2D* camera = AttachCamera(scene, assets.farm.camera);
    CharacterHandler* farm = scene.FindObjectOfType<CharacterHandler>(true);
    if (!farm) {
        engine::Log::Error("the HUD is wired before the farm controller is attached");
        return;
    }
    FillFarmReferences(scene, *farm);
    if (camera && !farm->dragCamera2D) farm->dragCamera2D = &camera->gameObject();
}

}  // namespace dalvony
