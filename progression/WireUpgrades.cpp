/*
 * Puts UpgradeHandler on the upgrade sheet and fills it from a table with one row per station. A
 * row names the station's page, top button and camera point and holds the handler methods for
 * opening and buying; the loop in WireUpgrades turns it into an UpgradePage of pointers and binds
 * the clicks. Objects are found by paths below the sheet, and a missing one is logged and left
 * null instead of stopping the rest. The handler's presence on the sheet marks it as already
 * wired.
 */
#include "progression/WireUpgrades.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/UIHandler.h"
#include "progression/UpgradeHandler.h"
#include "scene/SceneBinder.h"

namespace dalvony {
namespace {

// The sheet and its parts in the screen canvas (assets/scene/hud.json).
constexpr std::string_view kSheet = "Canvas/Panels/UpgradePanel";

using U = UpgradeType;
using T = UpgradeHandler;

// A station's objects on the sheet, its camera point, and what its buttons call.
struct PageWiring {
    // Picks the handler's page slot that this row fills.
    U type;
    std::string_view page;
    std::string_view topButton;
    std::string_view cameraRef;  // empty: the page opens no camera move
    void (T::*openPage)();       // null: the top button does nothing
    void (T::*buy)();            // null: nothing is sold
};

// The strings are lookup keys and must match the scene's names letter for letter, odd spellings
// and capitals included. Each type appears once; a second row for it would overwrite the first
// one's page. The last three rows have no camera point and null methods, so their pages are filled
// but their buttons get no listener.
constexpr PageWiring kPages[] = {
    {U::Breeding, "breedingPanel", "hospitalButton_Top", "breedingCameraRef",
     &T::OnClicTopButton_BreedingPanel, &T::OnClickBreedingUpgrade},
    {U::Feeding, "FeedingPanel", "kinderHomeButton_Top", "feedingCameraRef",
     &T::OnClickTopButton_FeedingPanel, &T::OnClickFeedingUpgrade},
    {U::Milking, "milkingPanel", "milkingButton_Top", "milkingCameraRef", &T::OnClickTopButton_MilkingPanel,
     &T::OnClickMilkingUpgrade},
    {U::MeatFactory, "meatFactoryPanel", "meatFactoryButton_Top", "meatFactoryCameraRef",
     &T::OnClickTopButton_MeatFactoryPanel, &T::OnClickMeatFactoryUpgrade},
    {U::MilkPackaging, "milkPackagingPanel", "milkPackagingButton_Top", "milkPackagingCameraRef",
     &T::OnClickTopButton_MilkPackagingPanel, &T::OnClickMilkPackagingUpgrade},
    {U::MilkContainer, "milkContainerPanel", "milkContainerButton_Top", "milkContainerCameraRef",
     &T::OnClicTopButton_MilkContainerPanel, &T::OnClickMilkContainerUpgrade},
    {U::LeatherFactory, "leatherFactoryPanel", "leatherFactoryButton_Top", "leatherFactoryCameraRef",
     &T::OnClickTopButton_LeatherFactoryPanel, &T::OnClickLeatherFactoryUpgrade},
    {U::CheeseFactory, "cheeseFactoryPanel", "cheeseFactoryButton_Top", "cheeseFactoryCameraRef",
     &T::OnClickTopButton_CheeseFactoryPanel, &T::OnClickCheeseFactoryUpgrade},
    {U::MilkShakeFactory, "milkShakeFactoryPanel", "milkShakeFactoryButton_Top", "milkShakeFatoryCameraRef",
     &T::OnClickTopButton_MilkShakeFactoryPanel, &T::OnClickMilkShakeFactoryUpgrade},
    {U::IceCreamFactory, "iceCreamFactoryPanel", "iceCreamFactoryButton_Top", "", nullptr, nullptr},
    {U::ChocolateFactory, "chocolateFactoryPanel", "chocolateFactoryButton_Top", "", nullptr, nullptr},
    {U::SuperMarket, "superMarketPanel", "superMarketButton_Top", "", nullptr, nullptr},
};

// Nested calls build deeper paths: Under(Under(kSheet, "Pages"), "milkingPanel") gives
// "Canvas/Panels/UpgradePanel/Pages/milkingPanel".
std::string Under(std::string_view parent, std::string_view child) {
    return std::string(parent) + "/" + std::string(child);
}

// Logs the full path on a miss, so callers can store the null without reporting it again.
engine::GameObject* Find(const engine::Scene& scene, const std::string& path) {
    engine::GameObject* object = scene.Find(path);
    if (!object) engine::Log::Error("upgrade panel object missing at " + path);
    return object;
}

// Only a missing object is logged; an object that is there but lacks the component gives null
// without a message.
template <class C>
C* FindComponent(const engine::Scene& scene, const std::string& path) {
    engine::GameObject* object = Find(scene, path);
    return object ? object->GetComponent<C>() : nullptr;
}

// For the name "Time" this reads Rows/Time/Value, Rows/Time/Gain and Rows/Time/Bar/Fill below the
// page. The braces fill UpgradeValueRow by position, so the order here must follow its
// declaration.
UpgradeValueRow Row(const engine::Scene& scene, const std::string& page, std::string_view name) {
    const std::string row = page + "/Rows/" + std::string(name);
    return {FindComponent<engine::Text>(scene, row + "/Value"),
            FindComponent<engine::Text>(scene, row + "/Gain"),
            FindComponent<engine::Image>(scene, row + "/Bar/Fill")};
}

// Builds the contents of one page; UpgradeHandler::Page, despite the shared name, returns the slot
// they are stored in. The cost, border and arrow are children of UpgradeBg, which is also the
// object that takes the buy click.
UpgradePage Page(const engine::Scene& scene, const PageWiring& wiring) {
    const std::string page = Under(Under(kSheet, "Pages"), wiring.page);
    const std::string button = page + "/UpgradeBg";
    UpgradePage p;
    p.panel = Find(scene, page);
    p.topButton = Find(scene, Under(Under(kSheet, "TopButtons"), wiring.topButton));
    p.levelText = FindComponent<engine::Text>(scene, page + "/Level");
    p.entryEarning = Row(scene, page, "Earning");
    p.capacity = Row(scene, page, "Capacity");
    p.waitTime = Row(scene, page, "Time");
    p.upgradeCost = FindComponent<engine::Text>(scene, button + "/Cost");
    p.upgradeBg = Find(scene, button);
    p.upgradeBg_FillImage = FindComponent<engine::Image>(scene, button + "/Border");
    p.upgradeArrow = Find(scene, button + "/Arrow");
    // An empty name is caught before the lookup, so a page without a camera point keeps its
    // default cameraRef and causes no search.
    if (!wiring.cameraRef.empty())
        if (engine::GameObject* point = FindReference(scene, wiring.cameraRef))
            p.cameraRef = &point->transform();
    return p;
}

// Adds a listener and does not replace earlier ones, so binding the same button twice would run
// its action twice per click. A null object or one without a Button is passed over.
void Bind(engine::GameObject* object, std::function<void()> onClick) {
    if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr)
        button->onClick.AddListener(std::move(onClick));
}

// The two button styles are taken from sample images on the sheet, so they are changed in the
// layout and not in code. A missing sample gives a default look.
ButtonLook Look(const engine::Scene& scene, std::string_view name) {
    auto* image = FindComponent<engine::Image>(scene, Under(Under(kSheet, "ButtonLooks"), name));
    return image ? ButtonLook{image->sprite, image->color} : ButtonLook{};
}

// An effect laid out on the sheet, kept hidden there; its copies are shown. Effects never catch a
// touch meant for the button under them.
const engine::GameObject* Prefab(const engine::Scene& scene, std::string_view name) {
    engine::GameObject* prefab = Find(scene, Under(Under(kSheet, "Prefabs"), name));
    if (!prefab) return nullptr;
    // The template itself is made active so that its copies do not start out switched off; keeping
    // it out of sight is left to what lies above it.
    prefab->SetActive(true);
    std::vector<engine::Image*> images;
    std::vector<engine::Text*> texts;
    prefab->GetComponentsInChildren(images, true);
    prefab->GetComponentsInChildren(texts, true);
    // Each image and text has its own flag, so both kinds must be cleared; one left on could still
    // take the touch.
    for (engine::Image* image : images) image->raycastTarget = false;
    for (engine::Text* text : texts) text->raycastTarget = false;
    return prefab;
}

// The handler keeps its effects as const pointers, hence the cast; the object itself was found in
// the mutable scene. An animator that is already there is left as it is.
void AttachCoinAnimation(const engine::GameObject* coin, std::string_view state) {
    if (!coin || coin->GetComponent<engine::Animator>()) return;
    auto& animator = const_cast<engine::GameObject*>(coin)->AddComponent<engine::Animator>();
    animator.AddState(std::string(state), 1, false);
}

}  // namespace

// A missing sheet has been logged by Find. An existing handler ends the call, because running on
// would bind the buttons a second time.
void WireUpgrades(engine::Scene& scene, const MainSceneAssets& /*assets*/) {
    engine::GameObject* sheet = Find(scene, std::string(kSheet));
    if (!sheet || sheet->GetComponent<UpgradeHandler>()) return;
    auto& upgrades = sheet->AddComponent<UpgradeHandler>();
    upgrades.upgradePanel = sheet;
    BindSceneReferences(scene, upgrades);
    upgrades.buttonEnableSprite = Look(scene, "Enable");
    upgrades.buttonDisableSprite = Look(scene, "Disable");
    upgrades.notEnoughPre = Prefab(scene, "NotEnough");
    upgrades.particlePre = Prefab(scene, "Coin");
    upgrades.TapHandPre = Prefab(scene, "TapHand");
    AttachCoinAnimation(upgrades.particlePre, "Dollar_Anim_3");

    for (const PageWiring& wiring : kPages) {
        // The whole page is assigned, dropping whatever the slot held. The bindings follow because
        // they read topButton and upgradeBg from the new value.
        UpgradePage& page = upgrades.Page(wiring.type);
        page = Page(scene, wiring);
        // The method pointer is copied out of the row, while the handler is held by reference and
        // must outlive the button's listeners.
        if (wiring.openPage)
            Bind(page.topButton, [&upgrades, open = wiring.openPage] { (upgrades.*open)(); });
        if (wiring.buy) Bind(page.upgradeBg, [&upgrades, buy = wiring.buy] { (upgrades.*buy)(); });
    }
    Bind(Find(scene, Under(kSheet, "CloseButton")), [&upgrades] { upgrades.OnClickCloseUpgrade(); });
}

}  // namespace dalvony
