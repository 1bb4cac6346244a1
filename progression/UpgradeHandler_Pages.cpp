// Drawing a station's page from its record and the level rules, and the upgrade buttons' states of
// every frame.

#include <cmath>
#include <string>

#include "economy/DataStructure.h"
#include "platform/core/Scene.h"
#include "platform/core/Shown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/NumberNotation.h"
#include "progression/UpgradeHandler.h"

namespace dalvony {
namespace {

// Every bar takes this long to reach its new share, whatever the distance.
constexpr float kBarTime = 0.5f;
constexpr std::string_view kMax = "Max";

using U = UpgradeType;

std::string Short(IdleCurrency amount, std::string_view format) {
    return AmountText(amount, format);
}

// A missing text is skipped, which lets a page leave out the texts its shape does not have.
// DrawPage relies on this and does not check the fields itself.
void Write(engine::Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

// The share of the way to the milestone, 0…1 (0 where there is no way to go).
float Share(double done, double whole) {
    // For example, 30 of 120 gives 0.25, and 150 of 120 is cut to 1. A whole of zero or less gives
    // 0 without dividing. The finite test handles amounts too large for a double: infinity over
    // infinity is not a number, and clamping would not remove it.
    const double share = whole > 0 ? done / whole : 0;
    return std::isfinite(share) ? float(std::clamp(share, 0.0, 1.0)) : 0;
}

void TweenBar(engine::Image* bar, float to) {
    // The tween writes straight into the image's fillAmount and is registered on the bar's own
    // object.
    if (bar) bar->gameObject().GetScene()->Tweens().Float(bar->gameObject(), &bar->fillAmount, to, kBarTime);
}

void WriteRow(const UpgradeValueRow& row, std::string value, std::string gain, float share) {
    Write(row.value, std::move(value));
    Write(row.gain, std::move(gain));
    TweenBar(row.fillImage, share);
}

// The default gain is empty, so the gain left from the level before is wiped; the bar goes to its
// full length.
void WriteMaxRow(const UpgradeValueRow& row, std::string_view gain = {}) {
    WriteRow(row, std::string(kMax), std::string(gain), 1);
}

}  // namespace

void UpgradeHandler::UpdateUpgradePanel(UpgradeType type) {
    // The station record is needed for drawing, so the lookup is done here. Types that are unknown
    // or not offered leave their page untouched.
    const UpgradeStation* station = FindUpgradeStation(type);
    if (station && station->offered) DrawPage(*station, Page(type));
}

void UpgradeHandler::DrawPage(const UpgradeStation& station, UpgradePage& page) {
    const DataStructure* store = DataStructure::Instance();
    // Without the store there are no figures, and the page keeps what it showed last.
    if (!store) return;
    const StationFigures f = station.figures(*store);
    // Taken as last computed by UpdateMaxValue; nothing here refreshes it, so the caller must have
    // done that if the level has passed a milestone.
    const UpgradeMilestone& m = Milestone(station.type);
    // At the last level there is no next price or gain to show, so this case is settled before any
    // of them is written.
    if (f.AtLastLevel()) {
        Write(page.levelText, "Max Level");
        // The milk container has just the capacity row, and it writes the word in the gain text as
        // well as in the value.
        if (station.shape == PageShape::MilkContainer) {
            // Its price text keeps the last price shown.
            WriteMaxRow(page.capacity, kMax);
            return;
        }
        // All three rows are written whatever the shape; a breeding page without capacity and
        // waiting time texts simply skips them.
        for (const UpgradeValueRow* row : {&page.entryEarning, &page.capacity, &page.waitTime})
            WriteMaxRow(*row);
        Write(page.upgradeCost, std::string(kMax));
        return;
    }
    Write(page.levelText, "Level " + std::to_string(f.currentLevel));
    // From here on a next level exists, so the price and the gains below describe a real purchase.
    Write(page.upgradeCost, Short(f.price, "#.##"));
    switch (station.shape) {
        case PageShape::Breeding:
            // Breeding is shown as a rate, hence the unit on both the value and the gain, and it
            // rounds to one decimal place where the other shapes use two.
            WriteRow(page.entryEarning, Short(f.entryEarning, "#.#") + "/sec",
                     "+" + Short(f.entryEarningGain, "#.#") + "/sec",
                     Share(f.entryEarning.RealValue(), m.maxEntryEarning.RealValue()));
            return;
        case PageShape::MilkContainer:
            WriteRow(page.capacity, Short(f.capacity, "#.##") + " ltr", "+" + Short(f.capacityGain, "#.##"),
                     Share(f.capacity.RealValue(), m.maxCapacity.RealValue()));
            return;
        case PageShape::Station:
            WriteRow(page.entryEarning, Short(f.entryEarning, "#.##"),
                     "+" + Short(f.entryEarningGain, "#.##"),
                     Share(f.entryEarning.RealValue(), m.maxEntryEarning.RealValue()));
            WriteRow(page.capacity, Short(f.capacity, "#.##"), "+" + Short(f.capacityGain, "#.##"),
                     Share(f.capacity.RealValue(), m.maxCapacity.RealValue()));
            // Waiting time improves downwards, so the gain carries a minus and the bar measures
            // the time already cut. With a base of 10, a present time of 8 and a milestone of 6,
            // the share is 2 of 4, or 0.5.
            WriteRow(page.waitTime, std::to_string(f.time), "-" + std::to_string(f.timeGain),
                     Share(double(f.baseTime) - f.time, double(f.baseTime) - m.maxWaitTime));
            return;
    }
}

// These forms with a fixed station all go through UpdateUpgradePanel, so its test for offered
// stations applies to them too.
void UpgradeHandler::UpdateBreedingUpgradePanel() {
    UpdateUpgradePanel(U::Breeding);
}
void UpgradeHandler::UpdateFeedingUpgradePanel() {
    UpdateUpgradePanel(U::Feeding);
}
void UpgradeHandler::UpdateMilkingUpgradePanel() {
    UpdateUpgradePanel(U::Milking);
}
void UpgradeHandler::UpdateMilkContainerUpgradePanel() {
    UpdateUpgradePanel(U::MilkContainer);
}
void UpgradeHandler::UpdateMeatFactoryUpgradePanel() {
    UpdateUpgradePanel(U::MeatFactory);
}
void UpgradeHandler::UpdateMilkPackagingUpgradePanel() {
    UpdateUpgradePanel(U::MilkPackaging);
}
void UpgradeHandler::UpdateLeatherFactoryUpgradePanel() {
    UpdateUpgradePanel(U::LeatherFactory);
}
void UpgradeHandler::UpdateCheeseFactoryUpgradePanel() {
    UpdateUpgradePanel(U::CheeseFactory);
}
void UpgradeHandler::UpdateMilkShakeFactoryUpgradePanel() {
    UpdateUpgradePanel(U::MilkShakeFactory);
}

// ---- the buttons' states, every frame -------------------------------------------------------------

void UpgradeHandler::Update() {
    const DataStructure* store = DataStructure::Instance();
    if (!store) return;
    // One copy serves the whole loop, so all the stations are judged against the same balance in a
    // frame.
    const IdleCurrency money = store->gameCurrency;
    for (const UpgradeStation& station : UpgradeStations()) {
        if (!station.offered) continue;
        const std::size_t i = Index(station.type);
        // The refusal is worked out afresh each frame from the station's standing, the money and
        // the cooldown mark, so a button follows a change in the balance without being told.
        SetButtonState(pages[i], i, Refusal(station.standing(*store), money, justClicked_[i]));
    }
}

void UpgradeHandler::SetButtonState(UpgradePage& page, std::size_t index, PurchaseRefusal refusal) {
    // Cooling down counts as buyable here, but the block below skips that case, so only a refusal
    // of None ever shows the arrow and enables the button.
    const bool buyable = refusal == PurchaseRefusal::None || refusal == PurchaseRefusal::CoolingDown;
    // Cooling down: the button only looks disabled; the end of the cooldown makes it interactable.
    if (refusal != PurchaseRefusal::CoolingDown) {
        SetShown(page.upgradeArrow, buyable);
        isUpgradeButtonInteractable[index] = buyable;
    }
    // Looking up the component every frame is avoided by remembering which object the image came
    // from. Replacing the button, even with null, causes a new lookup; adding an Image later to
    // the same object does not.
    if (page.upgradeBg != page.upgradeBgImageOf) {
        page.upgradeBgImage = page.upgradeBg ? page.upgradeBg->GetComponent<engine::Image>() : nullptr;
        page.upgradeBgImageOf = page.upgradeBg;
    }
    engine::Image* image = page.upgradeBgImage;
    if (!image) return;
    // Unlike the arrow, the look does react to the cooldown: the enabled sprite needs a refusal of
    // exactly None.
    const ButtonLook& look = refusal == PurchaseRefusal::None ? buttonEnableSprite : buttonDisableSprite;
    // The sprite name is assigned only when it differs, which spares a string copy in most frames;
    // the colour is cheap and is simply set.
    if (image->sprite != look.sprite) image->sprite = look.sprite;
    image->color = look.color;
}

}  // namespace dalvony
