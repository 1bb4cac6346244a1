// Buying a station level: the query (can it be bought now, and why not), the page buttons that act on
// it, the "not enough" note, the coin effect and the milestones of the progress bars.

#include "economy/DataStructure.h"
#include "platform/animation/Animator.h"
#include "platform/core/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/TapFeedback.h"
#include "presentation/UIHandler.h"
#include "presentation/UiTweens.h"
#include "progression/UpgradeHandler.h"

namespace dalvony {
namespace {

// The fade ends 0.1 seconds before the 3-second rise, so the note is fully transparent by the time
// it is destroyed.
constexpr float kNoteFade = 2.9f;
constexpr float kNoteRise = 300;
constexpr float kNoteRiseTime = 3;
constexpr float kCoinScale = 2;
constexpr engine::Vec2 kCoinAt{-100, -35};
constexpr std::string_view kCoinState = "Dollar_Anim_3";
// The coin effect is gone once its animation has played.
constexpr float kCoinLifetime = 1;

using U = UpgradeType;

// Looks for an Image first and a Text only if there is none, then tweens that graphic's own alpha
// to 0. An object with neither is left as it is.
void FadeOut(engine::GameObject& object, float duration) {
    engine::Graphic* graphic = object.GetComponent<engine::Image>();
    if (!graphic) graphic = object.GetComponent<engine::Text>();
    if (graphic) object.GetScene()->Tweens().Float(object, &graphic->color.a, 0, duration);
}

}  // namespace

// The order of the checks decides what the player sees. A station at its last level answers
// LastLevel even with no coins, so no "not enough" note appears there. Money comes before the
// cooldown, so a tap during the cooldown can still bring up the note.
PurchaseRefusal UpgradeHandler::Refusal(const StationStanding& standing, const IdleCurrency& money,
                                        bool coolingDown) {
    if (standing.AtLastLevel()) return PurchaseRefusal::LastLevel;
    if (!Affordable(money, standing.price)) return PurchaseRefusal::NotEnoughMoney;
    if (coolingDown) return PurchaseRefusal::CoolingDown;
    return PurchaseRefusal::None;
}

// An unknown type, a station that is not offered and an absent store all answer LastLevel, which
// OnClickStationUpgrade ignores without a note.
PurchaseRefusal UpgradeHandler::CanBuyUpgrade(UpgradeType type) const {
    const UpgradeStation* station = FindUpgradeStation(type);
    const DataStructure* store = DataStructure::Instance();
    if (!station || !station->offered || !store) return PurchaseRefusal::LastLevel;
    return Refusal(station->standing(*store), store->gameCurrency, justClicked_[Index(type)]);
}

void UpgradeHandler::OnClickStationUpgrade(UpgradeType type) {
    switch (CanBuyUpgrade(type)) {
        case PurchaseRefusal::NotEnoughMoney:
            if (engine::GameObject* button = Page(type).upgradeBg) NotEnoughtText(*button);
            return;
        case PurchaseRefusal::None:
            // Both cooldown flags are set in Buy and cleared in EndCooldown. CanBuyUpgrade reads
            // only justClicked_, so this flag has to be tested separately here.
            if (isUpgradeButtonInteractable[Index(type)]) Buy(type);
            return;
        case PurchaseRefusal::AlreadyBought:
        case PurchaseRefusal::LastLevel:
        case PurchaseRefusal::MissingPrerequisite:
        case PurchaseRefusal::CoolingDown:
        case PurchaseRefusal::NotEnoughGems:
            return;
    }
}

// Checks neither price nor cap, so it must be reached through OnClickStationUpgrade, which has
// already had CanBuyUpgrade answer None.
void UpgradeHandler::Buy(UpgradeType type) {
    const UpgradeStation* station = FindUpgradeStation(type);
    DataStructure* store = DataStructure::Instance();
    if (!station || !store) return;
    UpgradePage& page = Page(type);
    TapFeedback(HapticTouch::Second);
    if (type == U::Feeding) RemoveTutorialHand();
    // Both flags go up before the level does, and they stay up until EndCooldown runs, which keeps
    // a second tap from buying another level.
    isUpgradeButtonInteractable[Index(type)] = false;
    justClicked_[Index(type)] = true;
    if (page.upgradeBg) InstatiateParticleEFFECT(*page.upgradeBg);

    station->levelUpgrade(*store);
    if (UIHandler* ui = UIHandler::Instance()) {
        ui->AnimateGameCurrency();
        // A bought level answers the hands that asked for it.
        ui->DisableHandOnBaby();
        ui->DisableHandOnUpgradeButton();
    }
    // Has to follow levelUpgrade: the station's figures are read from the store when asked for, so
    // an earlier refresh would show the old level and price.
    UpdateUpgradePanel(type);

    if (engine::Image* border = page.upgradeBg_FillImage) {
        // The tween is given only its end value, 1, so the border has to be emptied first for the
        // fill to run its whole length.
        border->fillAmount = 0;
        scene()
            .Tweens()
            .Float(border->gameObject(), &border->fillAmount, 1, borderFillTime)
            .SetEase(engine::Ease::Linear);
    }
    StartCoroutine(EndCooldown(type));
    // The purchase may have reached a multiple of ten: going from level 9 to 10 moves the
    // milestone from 10 to 20.
    UpdateMaxValue();
}

// The border fills over the same time; the button is ready again when it is full.
engine::Routine UpgradeHandler::EndCooldown(UpgradeType type) {
    co_await engine::WaitForSeconds(borderFillTime);
    isUpgradeButtonInteractable[Index(type)] = true;
    justClicked_[Index(type)] = false;
}

// The click methods from here on only fix the station type; the refusal, the note and the purchase
// are shared in OnClickStationUpgrade.
void UpgradeHandler::OnClickBreedingUpgrade() {
    OnClickStationUpgrade(U::Breeding);
}
void UpgradeHandler::OnClickFeedingUpgrade() {
    OnClickStationUpgrade(U::Feeding);
}
void UpgradeHandler::OnClickMilkingUpgrade() {
    OnClickStationUpgrade(U::Milking);
}
void UpgradeHandler::OnClickMilkContainerUpgrade() {
    OnClickStationUpgrade(U::MilkContainer);
}
void UpgradeHandler::OnClickMeatFactoryUpgrade() {
    OnClickStationUpgrade(U::MeatFactory);
}
void UpgradeHandler::OnClickMilkPackagingUpgrade() {
    OnClickStationUpgrade(U::MilkPackaging);
}
void UpgradeHandler::OnClickLeatherFactoryUpgrade() {
    OnClickStationUpgrade(U::LeatherFactory);
}
void UpgradeHandler::OnClickCheeseFactoryUpgrade() {
    OnClickStationUpgrade(U::CheeseFactory);
}
void UpgradeHandler::OnClickMilkShakeFactoryUpgrade() {
    OnClickStationUpgrade(U::MilkShakeFactory);
}

// Puts a note on the tapped button, starting at its anchor and rising 300 units while it fades.
// Without a prefab the tap has no visible answer.
void UpgradeHandler::NotEnoughtText(engine::GameObject& t) {
    if (!notEnoughPre) return;
    engine::Scene& s = scene();
    engine::GameObject& note = s.Instantiate(*notEnoughPre, &t);
    SetAnchoredPosition(note, {0, 0});
    // A fade changes one graphic's alpha and does not reach its children, so the first child and
    // that child's own first child are each faded.
    if (note.ChildCount() > 0) {
        engine::GameObject& image = note.Child(0);
        FadeOut(image, kNoteFade);
        if (image.ChildCount() > 0) FadeOut(image.Child(0), kNoteFade);
    }
    engine::TweenHandle rise = TweenAnchoredPosition(note, {0, kNoteRise}, kNoteRiseTime);
    // If the rise is not playing, its completion cannot be relied on to remove the note, so a
    // timed destroy after the same 3 seconds does it instead.
    if (rise.IsPlaying())
        rise.OnComplete([&s, &note] { s.Destroy(note); });
    else
        s.Destroy(note, kNoteRiseTime);
}

void UpgradeHandler::InstatiateParticleEFFECT(engine::GameObject& prnt) {
    if (!particlePre) return;
    engine::GameObject& coin = scene().Instantiate(*particlePre, &prnt);
    // Multiplies the prefab's own scale instead of replacing it: a prefab at 0.5 ends up at 1.
    coin.transform().SetLocalScale(coin.transform().LocalScale() * kCoinScale);
    SetAnchoredPosition(coin, kCoinAt);
    if (auto* animator = coin.GetComponent<engine::Animator>()) animator->Play(kCoinState, 0);
    scene().Destroy(coin, kCoinLifetime);
}

// Refreshes the milestones of all stations in the table, not just the one bought, including those
// not offered. A station at level 14 gets its values at level 20.
void UpgradeHandler::UpdateMaxValue() {
    const DataStructure* store = DataStructure::Instance();
    if (!store) return;
    for (const UpgradeStation& station : UpgradeStations()) {
        const int level = station.figures(*store).currentLevel;
        milestones_[Index(station.type)] = station.milestoneAt(*store, MilestoneLevel(level));
    }
}

}  // namespace dalvony
