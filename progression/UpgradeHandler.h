#pragma once
// The upgrade panel: a sheet that slides up over the farm with a top button per unlocked station and a
// page per station (its level, its values with the next level's gains, three progress bars against
// the next milestone, and the price on its upgrade button). The player buys station levels here.
//
// A purchase is a query and an act: CanBuyUpgrade tells whether the station's next level can be bought
// now and why not; the page's button acts on the answer (the "not enough" note, or the purchase with
// its two-second cooldown). Every figure on a page comes from the data store's records at drawing time.
//
// One class over three files: UpgradeHandler.cpp (start-up, opening and closing, top buttons, the
// tutorial hand), UpgradeHandler_Purchase.cpp (query, purchase, effects, milestones) and
// UpgradeHandler_Pages.cpp (drawing the pages and the per-frame button states).

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "economy/IdleCurrency.h"
#include "economy/Purchase.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/core/Singleton.h"
#include "platform/core/Tween.h"
#include "presentation/UpgradeType.h"
#include "progression/UpgradeStations.h"
#include "scene/SceneBinding.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace dalvony {

// One value of a page: the value, the gain of the next level and its progress bar.
struct UpgradeValueRow {
    engine::Text* value = nullptr;
    engine::Text* gain = nullptr;
    engine::Image* fillImage = nullptr;
};

// A station's page with its top button and the camera point it centres on.
struct UpgradePage {
    engine::GameObject* panel = nullptr;
    engine::GameObject* topButton = nullptr;
    engine::Text* levelText = nullptr;
    UpgradeValueRow entryEarning, capacity, waitTime;
    engine::Text* upgradeCost = nullptr;
    engine::GameObject* upgradeBg = nullptr;       // the upgrade button
    engine::Image* upgradeBg_FillImage = nullptr;  // its border, filling during the cooldown
    engine::GameObject* upgradeArrow = nullptr;
    engine::Transform* cameraRef = nullptr;
    // The button's image, kept while the button is the same object (the buttons' look is set every frame).
    const engine::GameObject* upgradeBgImageOf = nullptr;
    engine::Image* upgradeBgImage = nullptr;
};

// A sprite with its tint, as the upgrade buttons switch between them.
struct ButtonLook {
    std::string sprite;
    engine::Color color = engine::Color::White();
};

class UpgradeHandler : public engine::Behaviour<UpgradeHandler>, public engine::Singleton<UpgradeHandler> {
public:
    static constexpr std::string_view kUpgradeButtonTutorialKey = "UpgradeButtonTutorial";
    static constexpr int kStationCount = 12;  // Breeding … SuperMarket
    // The panel opens only after this many calves have been bred.
    static constexpr int kCalvesBeforePanel = 7;
    static constexpr engine::Vec2 kSheetOpen{0, 0};
    static constexpr engine::Vec2 kSheetClosed{0, -1600};

    static void DeclareOperations(engine::OperationTable& ops);

    // ---- opening and closing ------------------------------------------------------------------------

    // Opens the sheet on the page of currentUpgradeToopen (the argument is not used), then points
    // currentUpgradeToopen back at breeding.
    void OnClickUpgrade(UpgradeType upgradeType);
    void OnClickCloseUpgrade();
    // A top button: opens that station's page, with the camera on the station.
    void OnClicTopButton_BreedingPanel();
    void OnClickTopButton_FeedingPanel();
    void OnClickTopButton_MilkingPanel();
    void OnClicTopButton_MilkContainerPanel();
    void OnClickTopButton_MeatFactoryPanel();
    void OnClickTopButton_MilkPackagingPanel();
    void OnClickTopButton_LeatherFactoryPanel();
    void OnClickTopButton_CheeseFactoryPanel();
    void OnClickTopButton_MilkShakeFactoryPanel();
    // Shows the page of `type` alone and marks its top button.
    void EnableDisablePanel(UpgradeType type);

    // ---- top buttons: shown exactly while their station is unlocked ----------------------------------

    void EnableDisableMilkingTopButton();  // milking and the milk container
    void EnableDisableMeatFactoryTopButton();
    void EnableDisableMilkPackagingTopButton();
    void EnableDisableLeatherFactoryTopButton();
    void EnableDisableCheeseFactoryTopButton();
    void EnableDisableMilkShakeFactoryTopButton();
    void EnableDisableIceCreamFactoryTopButton();
    void EnableDisableChocolateFactoryTopButton();
    // The family above by station (what an unlock calls).
    void EnableDisableTopButton(UpgradeType type);

    // ---- purchase -----------------------------------------------------------------------------------

    PurchaseRefusal CanBuyUpgrade(UpgradeType type) const;
    // The page buttons: buy the station's next level, or show why not.
    void OnClickBreedingUpgrade();
    void OnClickFeedingUpgrade();
    void OnClickMilkingUpgrade();
    void OnClickMilkContainerUpgrade();
    void OnClickMeatFactoryUpgrade();
    void OnClickMilkPackagingUpgrade();
    void OnClickLeatherFactoryUpgrade();
    void OnClickCheeseFactoryUpgrade();
    void OnClickMilkShakeFactoryUpgrade();
    // The same by station.
    void OnClickStationUpgrade(UpgradeType type);

    // The rising "not enough" note on `t`, and the coin effect on `prnt`.
    void NotEnoughtText(engine::GameObject& t);
    void InstatiateParticleEFFECT(engine::GameObject& prnt);
    // Every station's values at its next milestone level.
    void UpdateMaxValue();
    const UpgradeMilestone& Milestone(UpgradeType type) const { return milestones_[Index(type)]; }

    // ---- pages --------------------------------------------------------------------------------------

    void UpdateBreedingUpgradePanel();
    void UpdateFeedingUpgradePanel();
    void UpdateMilkingUpgradePanel();
    void UpdateMilkContainerUpgradePanel();
    void UpdateMeatFactoryUpgradePanel();
    void UpdateMilkPackagingUpgradePanel();
    void UpdateLeatherFactoryUpgradePanel();
    void UpdateCheeseFactoryUpgradePanel();
    void UpdateMilkShakeFactoryUpgradePanel();
    // The same by station.
    void UpdateUpgradePanel(UpgradeType type);

    // ---- the tutorial hand on the first feeding upgrade ----------------------------------------------

    int UpgradeButtonTutorial() const;  // 1 once the hand has been shown
    void SetUpgradeButtonTutorial(int value);
    void CreateTutorialhandOnUpgradeButton();

    // ---- lifecycle ----------------------------------------------------------------------------------

    void Start() override;
    // The upgrade buttons' states, from the money balance read once.
    void Update() override;

    // ---- state --------------------------------------------------------------------------------------

    UpgradeType currentUpgradeToopen = UpgradeType::Breeding;
    float borderFillTime = 2;
    // Per station: its upgrade button accepts a purchase.
    std::array<bool, kStationCount> isUpgradeButtonInteractable{};
    // The sheet is up (the HUD keeps the flag).
    bool IsOpen() const;
    bool IsCoolingDown(UpgradeType type) const { return justClicked_[Index(type)]; }

    // ---- scene references (set in the scene) ---------------------------------------------------------

    engine::GameObject* upgradePanel = nullptr;  // the sheet
    std::array<UpgradePage, kStationCount> pages;
    engine::Image* menuBottomLine = nullptr;
    engine::GameObject* upgradeButton = nullptr;  // the HUD's

    // What the binder fills, by the reference table's names (scene/SceneBinder.h).
    static constexpr auto kSceneReferences = std::tuple{
        Ref("menuBottomLine", &UpgradeHandler::menuBottomLine),
        Ref("upgradeButton", &UpgradeHandler::upgradeButton),
    };
    ButtonLook buttonEnableSprite, buttonDisableSprite;
    const engine::GameObject* particlePre = nullptr;
    const engine::GameObject* notEnoughPre = nullptr;
    const engine::GameObject* TapHandPre = nullptr;
    engine::GameObject* TapHand = nullptr;

    UpgradePage& Page(UpgradeType type) { return pages[Index(type)]; }

private:
    static std::size_t Index(UpgradeType type) { return std::size_t(type); }
    static bool Sold(UpgradeType type);
    static PurchaseRefusal Refusal(const StationStanding& standing, const IdleCurrency& money,
                                   bool coolingDown);
    void OpenPage(UpgradeType type);
    void SlideSheet(engine::Vec2 to);
    void ShowTopButton(UpgradeType type, bool shown);
    void Buy(UpgradeType type);
    void RemoveTutorialHand();
    // The flying offers (RvHandler.Init) start once the first feeding upgrade is bought.
    void StartRewardedVideoOffers();
    engine::Routine EndCooldown(UpgradeType type);
    void DrawPage(const UpgradeStation& station, UpgradePage& page);
    void SetButtonState(UpgradePage& page, std::size_t index, PurchaseRefusal refusal);

    std::array<bool, kStationCount> justClicked_{};
    std::array<UpgradeMilestone, kStationCount> milestones_{};
    engine::TweenHandle sheetSlide_, closingZoom_;
};

}  // namespace dalvony
