/*
 * Turns the plain objects of a loaded scene into a working HUD by attaching components, filling
 * their references and connecting button presses to them. WireHud runs the steps: the screen
 * controller on the canvas, the two bars and their buttons, the message box, the first-run panel,
 * the camera and the hints. Objects are found by a path in the canvas or by a name in the scene's
 * reference table, and a part whose object is missing is left out while the rest is still wired.
 * The controller on the canvas also marks the scene as wired.
 */
#include "presentation/WireHud.h"

#include <string>
#include <string_view>
#include <utility>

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
#include "scene/SceneBinder.h"

namespace dalvony {
namespace {

// The HUD's objects in the screen canvas (assets/scene/hud.json).
constexpr std::string_view kHud = "Canvas";
// These paths have to follow the names and nesting of the scene's objects. A path that no longer
// fits shows up only at run time, as an error in the log from Find.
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

// Logs and returns null rather than stopping, so each caller can leave out its own part and the
// others still get wired.
engine::GameObject* Find(const engine::Scene& scene, std::string_view path) {
    engine::GameObject* object = scene.Find(path);
    if (!object) engine::Log::Error("HUD object missing at " + std::string(path));
    return object;
}

template <class T>
T* FindComponent(const engine::Scene& scene, std::string_view path) {
    // Null has two meanings here: the object is missing, which Find has logged, or it lacks the
    // component, which is not logged.
    engine::GameObject* object = Find(scene, path);
    return object ? object->GetComponent<T>() : nullptr;
}

template <class T>
T& Attach(engine::GameObject& object) {
    // A component the object already has is reused with its settings, so attaching never adds a
    // second one of the same type.
    if (T* existing = object.GetComponent<T>()) return *existing;
    return object.AddComponent<T>();
}

// Adds to the button's listeners and replaces none, so binding a path twice would run its action
// twice per press. The check at the top of WireHud prevents that.
void Bind(const engine::Scene& scene, std::string_view path, std::function<void()> onClick) {
    if (auto* button = FindComponent<engine::Button>(scene, path))
        button->onClick.AddListener(std::move(onClick));
}

// An attention animation on a bottom bar icon, off until the HUD plays it.
engine::Animator* IconAnimator(const engine::Scene& scene, std::string_view path,
                               std::string& restingSprite) {
    engine::GameObject* icon = Find(scene, path);
    if (!icon) return nullptr;
    // Read while the icon still shows its normal picture; UIHandler puts this sprite back each
    // time the animation stops.
    if (auto* image = icon->GetComponent<engine::Image>()) restingSprite = image->sprite;
    auto& animator = Attach<engine::Animator>(*icon);
    // States the animator already has are kept. An empty one gets a single state, since a restart
    // needs at least one to play.
    if (animator.states.empty()) animator.AddState("Attention", 0.5f);
    // It has to start disabled: PlayCowIcoinAnimation takes an enabled animator for a running one
    // and would return without scheduling a stop.
    animator.SetEnabled(false);
    return &animator;
}

UIHandler& AttachUIHandler(engine::Scene& scene, engine::GameObject& hud) {
    auto& ui = Attach<UIHandler>(hud);
    BindSceneReferences(scene, ui);
    // The animators are not in UIHandler's reference table, so they are set by hand, each together
    // with its resting sprite.
    ui.cowIconAnimator = IconAnimator(scene, kBlackCowButton, ui.cowIconDefaultIcon);
    ui.timetravelIconAnimator = IconAnimator(scene, kTimeTravelButton, ui.timeTravelDefaultIcon);
    ui.autoClickIconAnimator = IconAnimator(scene, kAutoClickButton, ui.autoClickDefaultIcon);
    return ui;
}

void AttachTopHUD(engine::Scene& scene) {
    engine::GameObject* bar = Find(scene, kTopHud);
    if (!bar) return;
    BindSceneReferences(scene, Attach<TopHUD>(*bar));
}

// Null when the bar is missing. WireHud then binds no buttons, the settings and store buttons of
// the top bar included.
BottomHUD* AttachBottomHUD(engine::Scene& scene) {
    engine::GameObject* bar = Find(scene, kBottomHud);
    if (!bar) return nullptr;
    auto& bottom = Attach<BottomHUD>(*bar);
    BindSceneReferences(scene, bottom);
    return &bottom;
}

void BindButtons(const engine::Scene& scene, UIHandler& ui, BottomHUD& bottom) {
    // Both breeding buttons lead to the same action, so either one may be pressed with the same
    // result.
    for (std::string_view breed : {kBlackCowButton, kBrownCowButton})
        Bind(scene, breed, [&bottom] { bottom.OnClickBlackCowButton(); });
    Bind(scene, kManagerButton, [&bottom] { bottom.OnClickManagerRequirement(); });
    Bind(scene, kAutoClickButton, [&bottom] { bottom.OnClickAutoClick(); });
    Bind(scene, kTimeTravelButton, [&bottom] { bottom.OnClickTimeTravel(); });
    Bind(scene, kSettingButton, [&ui] { ui.OnClickSettings(); });
    Bind(scene, kStoreButton, [&ui] { ui.OnClickStore(); });
    // The page shown is the one the upgrade panel was told to open next.
    Bind(scene, kUpgradeButton, [] {
        // The handler is looked up at each press and not captured here, so it need not exist yet
        // when the HUD is wired.
        if (UpgradeHandler* upgrades = UpgradeHandler::Instance())
            upgrades->OnClickUpgrade(UpgradeType::Breeding);
    });
}

void AttachPopUp(engine::Scene& scene) {
    engine::GameObject* panels = Find(scene, kPanels);
    if (!panels) return;
    auto& popUp = Attach<PopUp>(*panels);
    // Comes before the overlay is connected, because the check below needs the box's parent
    // already filled in.
    BindSceneReferences(scene, popUp);
    // A box without an OK button still closes: a tap on the dimmed farm around it.
    if (popUp._popUpParent)
        Attach<engine::Button>(*popUp._popUpParent).onClick.AddListener([&popUp] { popUp.OnClickOverlay(); });
}

// The position is relative to the anchors, so callers that change the anchors afterwards also
// change what the same numbers mean.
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
    // Both objects are needed, since the panel's content is built around a copy of the breeding
    // buttons; without either nothing is created.
    if (!panel || !breedButtons) return;
    if (auto* dim = panel->GetComponent<engine::Image>()) dim->color = kTutorialDim;
    engine::GameObject& content = engine::CreateUIObject(scene, "Content", panel);
    content.GetComponent<engine::RectTransform>()->StretchToParent();
    // As the first sibling the content comes before the children the panel already has, so they
    // are drawn over it.
    content.SetAsFirstSibling();
    content.SetActive(false);

    // Anchored along the whole bottom edge, the width of 0 means no difference from the parent's
    // width, and the bar is 300 high. The pivot at its lower edge makes it extend upwards from the
    // bottom of the screen.
    engine::GameObject& bar = UiObject(scene, "BottomBar", content, {0, 300}, {});
    auto& barRect = *bar.GetComponent<engine::RectTransform>();
    barRect.anchorMin = {0, 0};
    barRect.anchorMax = {1, 0};
    barRect.pivot = {0.5f, 0};
    engine::GameObject& buttons = scene.Instantiate(*breedButtons, &bar);
    // The copies are only there to be pointed at, so presses on them are switched off; the hand
    // built below has a button of its own.
    for (int i = 0; i < buttons.ChildCount(); ++i)
        if (auto* button = buttons.Child(i).GetComponent<engine::Button>()) button->interactable = false;

    // With the anchor at the bottom centre, the offset of 460 counts from the bottom edge and puts
    // the card above the bar, which ends at 300.
    engine::GameObject& textBg = UiObject(scene, "TextBg", content, {900, 140}, {0, 460});
    auto& textRect = *textBg.GetComponent<engine::RectTransform>();
    textRect.anchorMin = textRect.anchorMax = {0.5f, 0};
    textBg.AddComponent<engine::Image>("panel", kTutorialCard);
    engine::GameObject& line = UiObject(scene, "Text", textBg, {860, 120}, {});
    auto& text = line.AddComponent<engine::Text>("", 48);
    text.color = kInk;
    text.bold = true;
    // Keeps the line of text from catching taps.
    text.raycastTarget = false;

    engine::GameObject& hand = UiObject(scene, "Hand", content, {120, 120}, {});
    hand.AddComponent<engine::Image>("hand", kHandColour);
    hand.AddComponent<engine::Button>();

    auto& tutorial = Attach<TutorialPanel>(*panel);
    BindSceneReferences(scene, tutorial);
    // Set after the binding, so that the objects built here are the ones the panel uses.
    tutorial.AllButtonParent = &buttons;
    tutorial.hand = &hand;
    tutorial.tutorialText = &text;
    tutorial.tutorialTextBg = &textBg;
    // Activated last, when the content and the references are complete, so nothing that runs on
    // activation meets a half-built panel. The content itself is still inactive at this point.
    panel->SetActive(true);
}

// The rig carries both the drag and the zoom component. Their numbers come from the layout and are
// written after the binding, so camera tuning belongs in the layout and not in the scene.
void AttachCamera(engine::Scene& scene, const CameraLayout& layout) {
    engine::GameObject* rig = FindReference(scene, "dragCamera2D");
    if (!rig) return;
    auto& drag = Attach<DragCamera2D>(*rig);
    BindSceneReferences(scene, drag);
    drag.distance = layout.distance;
    drag.minFov = layout.minFov;
    drag.maxFov = layout.maxFov;
    // The drag has two sets of limits, one for each end of the zoom range. Mixing them up would
    // let the view move too far at one end and too little at the other.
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
    auto& zoom = Attach<PanZoom>(*rig);
    BindSceneReferences(scene, zoom);
    zoom.zoomOutMin = layout.zoomOutMin;
    zoom.zoomOutMax = layout.zoomOutMax;
    zoom.pinchFactor = layout.pinchFactor;
    // This setting belongs to the shared input object and not to the rig, so it applies to
    // whatever reads the scroll wheel.
    engine::Input::Get().SetScrollPerNotch(layout.wheelNotchZoom);
}

// The hints over the farm stay whole on the screen, clear of the bars.
void KeepHintsOnScreen(const engine::Scene& scene) {
    // Hints are picked by their kind in the reference table, so a new entry of that kind is
    // covered without a change here.
    for (const SceneReference& ref : MainSceneReferences())
        if (engine::GameObject* hint =
                ref.kind == RefKind::HintText ? FindReference(scene, ref.field) : nullptr)
            BindSceneReferences(scene, Attach<KeepOnScreen>(*hint));
}

}  // namespace

void WireHud(engine::Scene& scene, const MainSceneAssets& assets) {
    engine::GameObject* hud = Find(scene, kHud);
    // A canvas that already has its controller was wired before. Stopping here keeps a repeated
    // call from adding the button listeners and the tutorial content again.
    if (!hud || hud->GetComponent<UIHandler>()) return;
    // Registered before the controller is bound, because its reference table asks for the rising
    // text template by name.
    RegisterHudTemplates(engine::Engine::Current().Resources());
    UIHandler& ui = AttachUIHandler(scene, *hud);
    AttachTopHUD(scene);
    if (BottomHUD* bottom = AttachBottomHUD(scene)) BindButtons(scene, ui, *bottom);
    AttachPopUp(scene);
    AttachTutorialPanel(scene);
    AttachCamera(scene, assets.farm.camera);
    KeepHintsOnScreen(scene);
}

}  // namespace dalvony
