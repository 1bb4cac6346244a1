// The per-frame refresh: labels, the manager button, locks, manager whistles, pop-ups, progress bars.
// It allocates nothing while no label text changes.

#include <algorithm>
#include <charconv>
#include <utility>

#include "farm/CharacterHandler.h"
#include "farm/FarmMath.h"
#include "platform/animation/Animator.h"
#include "platform/core/Shown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/NumberNotation.h"

namespace dalvony {
namespace {

// An integer label, written only when its text changes.
void SetNumber(engine::Text* label, int number) {
    // A label that is not assigned is skipped, so callers can pass their fields as they are.
    if (!label) return;
    char digits[16];
    // The longest int, with its sign, has 11 characters, so 16 always suffice and the error code
    // need not be read. No terminating zero is written; the length comes from the returned end.
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    const std::string_view text(digits, std::size_t(end - digits));
    // Comparing first leaves an unchanged text alone, which matters because this runs every frame.
    if (label->text != text) label->text.assign(text);
}

}  // namespace

void CharacterHandler::Update() {
    if (!initialised_) return;  // nothing to show before Init
    RefreshCountLabels();
    RefreshManagerButton();
    RefreshLocks();
    RefreshManagerWhistles();
    RefreshPopUps();
    RefreshProgressBars();
}

void CharacterHandler::WriteCountLabel(engine::Text* label, LabelMemo& memo, int count,
                                       const IdleCurrency& capacity) {
    // The notation is part of the memo because the same capacity reads differently in another
    // notation. A missing label leaves the memo untouched, so the text is written once a label is
    // there.
    const NumberNotation notation = CurrentNotation();
    if (!label || (memo.count == count && memo.capacity.Equals(capacity) && memo.notation == notation))
        return;
    memo = {count, capacity, notation};
    label->text = std::to_string(count) + "/" + AmountText(capacity, notation);
}

void CharacterHandler::RefreshCountLabels() {
    const CountData& c = countData;
    // The cow stations show walking and present cows together, the same sums the capacity rules
    // use. The container and the factories show only what is there, without loads on their way.
    const struct {
        engine::Text* label;
        int count;
        FarmStation station;
    } labels[] = {
        {feedingCountLabel, CowInFeeding.Get() + CowCount_WhoStartForFeeding.Get(), FarmStation::Feeding},
        {milkingCountLabel, CowInMilking.Get() + CowCount_WhoStartedForMilking.Get(), FarmStation::Milking},
        {milkContainerCountLabel, c.milkQuantityAt_MilkContainer, FarmStation::MilkContainer},
        {meatFactoryCountLabel, CowInMeatFactory.Get() + CowCount_WhoStartedForMeatFactory.Get(),
         FarmStation::MeatFactory},
        {milkPackagingCountLabel, c.milkQuantityAt_Packaging, FarmStation::MilkPackaging},
        {leatherFactoryCountLabel, c.leatherQuantityAt_LeatherFactory, FarmStation::LeatherFactory},
        {cheeseFactoryCountLabel, c.milkQuantityAt_CheeseFactory, FarmStation::CheeseFactory},
        {iceCreamFactoryCountLabel, c.milkQuantityAt_IceCreamFactory, FarmStation::IceCreamFactory},
        {milkShakeFactoryCountLabel, c.milkQuantityAt_MilkShakeFactory, FarmStation::MilkShakeFactory},
        {chocolateFactoryCountLabel, c.milkQuantityAt_ChocolateFactory, FarmStation::ChocolateFactory},
    };
    // Each row finds its memo by position, so a row added here needs one more memo; otherwise the
    // loop would run past the memos.
    static_assert(std::size(labels) == std::size(decltype(labelMemos_){}));
    for (std::size_t i = 0; i < std::size(labels); ++i)
        WriteCountLabel(labels[i].label, labelMemos_[i], labels[i].count, CapacityAmount(labels[i].station));
}

void CharacterHandler::RefreshManagerButton() {
    // Any count of 0 or below hides the button, while the number is still kept up to date.
    SetShown(managerRequireButton, managerRequirementCount > 0);
    SetNumber(requireManagerToClick, managerRequirementCount);
}

void CharacterHandler::RefreshLocks() {
    // The cost texts depend only on the notation here, so they are rewritten when it differs from
    // the one they were written in.
    if (lockCostNotation_ != CurrentNotation()) WriteLockCosts();
    // Read once, so that all locks in this frame are judged against the same balance.
    const IdleCurrency money = Money();
    for (const StationLock& lock : Locks()) {
        if (lock.flag->Get() != 0) continue;
        const bool affordable = Affordable(money, *lock.price);
        if (lock.cost->background) lock.cost->background->color = affordable ? enableColor : disableColor;
        engine::Component* pulse = lock.cost->pulse;
        if (!pulse) continue;
        // The milking lock waits for the eleventh calf before it calls for attention.
        const bool mayPulse = lock.flag != &IsMilkingUnlock || CowCreatedFromBreeding.Get() > 10;
        // Acts only on a change, so a running pulse is not started anew in every frame. An
        // affordable lock that may not pulse yet is left as it is.
        if (affordable && mayPulse && !pulse->Enabled()) {
            pulse->SetEnabled(true);
        } else if (!affordable && pulse->Enabled()) {
            // The animation is stopped while the component is still enabled, and only then is the
            // component switched off.
            pulse->CallOperation("StopAnimation");
            pulse->SetEnabled(false);
        }
    }
}

void CharacterHandler::Whistle(engine::Animator* manager, WhistleMemo& memo, bool whistling) {
    // The memo holds the manager as well as the state, so a different animator in the same place
    // gets its flags set even if the state is unchanged.
    if (!manager || (memo.manager == manager && memo.whistling == whistling)) return;
    memo = {manager, whistling};
    if (whistling) {
        // The old flag is cleared before the new one is set, so the animator never has idle and
        // whistle on together.
        manager->SetBool("DoIdle", false);
        manager->SetBool("DoWhistle", true);
    } else {
        manager->SetBool("DoWhistle", false);
        manager->SetBool("DoIdle", true);
    }
}

void CharacterHandler::RefreshManagerWhistles() {
    // The container manager follows the flag that RequestMilkTruck raises for ten seconds; the
    // others whistle as long as the truck at their queue is being filled. The order has to match
    // the memos, which are found by position.
    const std::pair<engine::Animator*, bool> managers[] = {
        {manager_ForMilkContainer_Anim, isNeedMilkContainerManagerAnimation},
        {manager_ForMeatTruck_Anim, isFillingMeatTruck.Get()},
        {manager_ForSkinAtMeatFactory_Anim, isFillingSkinTruck.Get()},
        {manager_ForMilkPackaging_Anim, isFillingMilkBoxTruck.Get()},
        {manager_ForLeatherFactory_Anim, isFillingLeatherBoxTruck.Get()},
        {manager_ForCheeseFactory_Anim, isFillingCheeseBoxTruck.Get()},
        {manager_ForMilkShakeFactory_Anim, isFillingMilkShakeBoxTruck.Get()},
    };
    static_assert(std::size(managers) == std::size(decltype(whistleMemos_){}));
    for (std::size_t i = 0; i < std::size(managers); ++i)
        Whistle(managers[i].first, whistleMemos_[i], managers[i].second);
}

void CharacterHandler::RefreshPopUps() {
    const CountData& c = countData;
    // Milk counts as wanted if at least one of the three factories served by a tap is open and
    // requires it.
    const bool milkWanted =
        (Unlocked(IsMilkPackagingUnlock) && MilkRequired(FarmStation::MilkPackaging)) ||
        (Unlocked(IsCheeseFactoryUnlock) && MilkRequired(FarmStation::CheeseFactory)) ||
        (Unlocked(IsMilkShakeFactoryUnlock) && MilkRequired(FarmStation::MilkShakeFactory));
    SetShown(popUp_ForFeedingWaitArea_Anim, CowInFeeding_Queue.Get() > 0);
    SetShown(popUp_ForMilkingWaitArea_Anim, CowInMilking_Queue.Get() > 0);
    // All three conditions are needed: there is milk, no truck is being filled, and a factory
    // wants it. OnTapMilkContainer sets the filling flag, so a successful tap hides the pop-up.
    SetShown(popUp_ForMilkContainer_Anim,
             c.milkQuantityAt_MilkContainer > 0 && !isFillingTruckAtMilkContainer && milkWanted);
    // From here on the pattern is the same: at least one item waits in the queue and its truck is
    // not being filled yet.
    SetShown(popUp_ForMeatTruck_Anim, c.meatBoxIn_MeatFactoryQueue >= 1 && !isFillingMeatTruck.Get());
    SetShown(popUp_ForSkinAtMeatFactory_Anim, c.skinIn_MeatFactoryQueue >= 1 && !isFillingSkinTruck.Get());
    SetShown(popUp_ForMilkPackaging_Anim, c.milkBoxIn_PackagingQueue >= 1 && !isFillingMilkBoxTruck.Get());
    SetShown(popUp_ForLeatherFactory_Anim,
             c.leatherBoxIn_LeatherFactoryQueue >= 1 && !isFillingLeatherBoxTruck.Get());
    SetShown(popUp_ForCheeseFactory_Anim, c.cheeseBoxIn_Queue >= 1 && !isFillingCheeseBoxTruck.Get());
    SetShown(popUp_ForMilkShakeFactory_Anim,
             c.milkShakeBoxIn_Queue >= 1 && !isFillingMilkShakeBoxTruck.Get());
}

void CharacterHandler::RefreshBar(const ProgressBar& bar, const std::vector<CharacterRecord>& records,
                                  int stationTime) {
    if (!bar.fill) return;
    engine::GameObject& fillObject = bar.fill->gameObject();
    // The parent is hidden along with the fill so that the frame around it goes too; a fill
    // without a parent is hidden itself.
    engine::GameObject* holder = fillObject.Parent() ? fillObject.Parent() : &fillObject;
    const int n = int(records.size());
    float left = 0;
    for (const CharacterRecord& record : records) left += record->remainTimeToStay;
    // Returning on an empty list also protects the division by the number of records further down.
    if (n == 0 || left <= 0) {
        SetShown(holder, false);
        return;
    }
    SetShown(holder, true);
    // The bar shows the whole station as one job. Three items with a station time of 10 and 4, 6
    // and 5 seconds left have 15 of 30 to go, so the fill is 0.5 and the timer shows 5.
    const int whole = n * stationTime;
    // A station time of 0 gives an empty bar instead of a division by zero. The clamp covers
    // records with more time left than the current station time, which would make the share
    // negative.
    bar.fill->fillAmount = whole > 0 ? std::clamp(1 - left / float(whole), 0.0f, 1.0f) : 0.0f;
    // Fractions are cut off, not rounded: 7 seconds over 2 items average 3.5 and show as 3.
    SetNumber(bar.timer, SaturatingTruncate(left / float(n)));  // the average seconds left
}

void CharacterHandler::RefreshProgressBars() {
    // The station time is looked up anew each frame, so a changed time shows in the bar at once,
    // even for items that are already inside.
    RefreshBar(feedingProgressBar, listOfCow_Feeding, StationTime(FarmStation::Feeding));
    RefreshBar(meatFactoryProgressBar, listOfCow_MeatFactory, StationTime(FarmStation::MeatFactory));
    RefreshBar(milkPackagingProgressBar, listOfBox_MilkPackaging, StationTime(FarmStation::MilkPackaging));
    RefreshBar(leatherFactoryProgressBar, listOfBox_LeatherFactory, StationTime(FarmStation::LeatherFactory));
    RefreshBar(cheeseFactoryProgressBar, listOfBox_CheeseFactory, StationTime(FarmStation::CheeseFactory));
    RefreshBar(milkShakeFactoryProgressBar, listOfBox_MilkShakeFactory,
               StationTime(FarmStation::MilkShakeFactory));
    RefreshBar(iceCreamFactoryProgressBar, listOfBox_IceCreamFactory,
               StationTime(FarmStation::IceCreamFactory));
    RefreshBar(chocolateFactoryProgressBar, listOfBox_ChocolateFactory,
               StationTime(FarmStation::ChocolateFactory));
}

}  // namespace dalvony
