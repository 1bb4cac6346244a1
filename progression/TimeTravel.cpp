/*
 * Sells a stretch of farm earnings through three sliding pages: pack choice, running timer,
 * reward. A gem pack or a video's reward sets totalTime and purchaseCost, and StartTimerPage leads
 * through RunTimer, Update and ShowReward to the reward page. Gems are only checked when a pack is
 * picked; OnClickOk takes them and pays the money. packPageDone_ marks that the pack page has been
 * left, by a pick or by closing, and collected_ that the collect button has been used.
 */
#include "progression/TimeTravel.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "economy/DataStructure.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/NumberNotation.h"
#include "presentation/PopUp.h"
#include "presentation/TapFeedback.h"
#include "presentation/UiTweens.h"
#include "progression/GemPrice.h"
#include "progression/RvRewardPanel.h"

namespace dalvony {
namespace {

constexpr float kPageOffset = 1000;  // a page comes in from the right and goes out to the left
constexpr float kPageSlide = 0.3f;
constexpr float kPanelGone = -2000;  // the whole panel leaves to the left when it is closed
constexpr float kRewardHold = 1;     // the reward page stays this long after collecting
constexpr float kRewardDelay = 1;    // between the end of the timer and the reward page

using T = TimeTravel;

void Show(engine::Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

// Uses the earning rate of the moment it is called, so the pack page, the reward page and the
// payment can differ if the rate changes. 300 seconds at 20 per second give 6,000.
IdleCurrency EarningsOf(double seconds) {
    const DataStructure* store = DataStructure::Instance();
    return store ? IdleCurrency(seconds) * store->GetPerSecondEarning() : IdleCurrency();
}

void SetX(engine::GameObject& page, float x) {
    if (auto* rect = page.GetComponent<engine::RectTransform>()) rect->anchoredPosition.x = x;
}

// Keeps the page's y. A page without a RectTransform yields an empty handle, which is why callers
// that need a completion test IsPlaying first.
engine::TweenHandle TweenX(engine::GameObject& page, float x, float duration) {
    auto* rect = page.GetComponent<engine::RectTransform>();
    if (!rect) return {};
    return TweenAnchoredPosition(page, {x, rect->anchoredPosition.y}, duration);
}

}  // namespace

// OnClickPack1 to OnClickPack4 pick their row by index, so the row order matters. Member pointers
// let one loop and one handler serve all four packs.
const std::array<T::GemPack, T::kGemPacks> T::kGemPackFields{{
    {&T::pack1_SecValue, &T::pack1_PurchaseCost, &T::pack1_rewardValue, &T::pack1_secText,
     &T::pack1_RewardText, &T::pack1_PurchaseText},
    {&T::pack2_SecValue, &T::pack2_PurchaseCost, &T::pack2_rewardValue, &T::pack2_secText,
     &T::pack2_RewardText, &T::pack2_PurchaseText},
    {&T::pack3_SecValue, &T::pack3_PurchaseCost, &T::pack3_rewardValue, &T::pack3_secText,
     &T::pack3_RewardText, &T::pack3_PurchaseText},
    {&T::pack4_SecValue, &T::pack4_PurchaseCost, &T::pack4_rewardValue, &T::pack4_secText,
     &T::pack4_RewardText, &T::pack4_PurchaseText},
}};

void TimeTravel::DeclareOperations(engine::OperationTable& ops) {
    ops.Add<&T::Init>("Init");
    ops.Add<&T::OnClickPack1>("OnClickPack1");
    ops.Add<&T::OnClickPack2>("OnClickPack2");
    ops.Add<&T::OnClickPack3>("OnClickPack3");
    ops.Add<&T::OnClickPack4>("OnClickPack4");
    ops.Add<&T::OnClick_WatchVideo>("OnClick_WatchVideo");
    ops.Add<&T::OnClickWatchVideo_Callback>("OnClickWatchVideo_Callback");
    ops.Add<&T::OnClickCloseButton>("OnClickCloseButton");
    ops.Add<&T::OnClickOk>("OnClickOk");
}

std::string TimeTravel::TimerText(float seconds) {
    // The hundredths are cut, not rounded: rounded, 99.6 would show as "100".
    const double t = seconds;
    char text[64];
    // 75.25 gives 1, 15 and 25, shown as 01:15:25. Minutes do not roll over into hours: 3,600
    // seconds show as 60:00:00.
    std::snprintf(text, sizeof text, "%02.0f:%02.0f:%02.0f", std::floor(t / 60), std::floor(std::fmod(t, 60)),
                  std::floor(std::fmod(t, 1) * 100));
    return text;
}

void TimeTravel::Start() {
    for (const ButtonBinding& binding : buttons) {
        if (!binding.button) continue;
        binding.button->onClick.RemoveAllListeners();
        binding.button->onClick.AddListener([this, operation = binding.operation] { (this->*operation)(); });
    }
}

// The sums stored here are for display; OnClickOk works out the payment anew from totalTime.
void TimeTravel::Init() {
    for (const GemPack& pack : kGemPackFields) {
        Show(this->*pack.secText, std::to_string(this->*pack.seconds) + " Sec");
        Show(this->*pack.purchaseText, std::to_string(this->*pack.cost));
        this->*pack.reward = EarningsOf(this->*pack.seconds);
        Show(this->*pack.rewardText, AmountText(this->*pack.reward));
    }
    Show(pack_WatchVideo_secText, std::to_string(pack_WatchVideo_SecValue) + " Sec");
    pack_WatchVideo_rewardValue = EarningsOf(pack_WatchVideo_SecValue);
    Show(pack_WatchVideo_RewardText, AmountText(pack_WatchVideo_rewardValue));
    if (!mainBg) return;
    mainBg->SetActive(true);
    SlideIn(*mainBg);
}

void TimeTravel::OnClickPack1() {
    OnClickPack(kGemPackFields[0]);
}
void TimeTravel::OnClickPack2() {
    OnClickPack(kGemPackFields[1]);
}
void TimeTravel::OnClickPack3() {
    OnClickPack(kGemPackFields[2]);
}
void TimeTravel::OnClickPack4() {
    OnClickPack(kGemPackFields[3]);
}

void TimeTravel::OnClickPack(const GemPack& pack) {
    TapFeedback(HapticTouch::First);
    const DataStructure* store = DataStructure::Instance();
    if (!store) return;
    // Nothing is deducted yet, so a pack that is never collected costs no gems.
    if (GemPriceRefusal(*store, this->*pack.cost) != PurchaseRefusal::None) {
        if (PopUp* popUp = PopUp::Instance())
            popUp->DisplayPopup("Time Travel", std::string(kNotEnoughGems), true);
        return;
    }
    totalTime = float(this->*pack.seconds);
    purchaseCost = float(this->*pack.cost);
    StartTimerPage();
}

void TimeTravel::OnClick_WatchVideo() {
    TapFeedback(HapticTouch::First);
    // The video may end after this panel is gone: the reward finds the panel by its object's id.
    engine::Scene& s = scene();
    const engine::ObjectId id = gameObject().Id();
    offer_panel::WatchVideo(
        [&s, id] {
            if (engine::GameObject* object = s.Resolve(id))
                if (auto* panel = object->GetComponent<TimeTravel>()) panel->OnClickWatchVideo_Callback();
        },
        videoNotAvailableText);
}

void TimeTravel::OnClickWatchVideo_Callback() {
    offer_panel::LogRewardedVideo("timetravel");
    // A cost of zero lets the video's reward pass through the same collect step as a gem pack.
    purchaseCost = 0;
    totalTime = float(pack_WatchVideo_SecValue);
    StartTimerPage();
}

void TimeTravel::StartTimerPage() {
    // A second pick while the pack page slides away (a double tap) changes nothing.
    if (packPageDone_) return;
    // Also turns the close button off, since OnClickCloseButton returns once this is set.
    packPageDone_ = true;
    if (timeRunningBg) {
        timeRunningBg->SetActive(true);
        SlideIn(*timeRunningBg);
    }
    // With no pack page there is no slide whose end could start the timer, so it starts at once.
    if (!mainBg) {
        StartCoroutine(RunTimer());
        return;
    }
    SlideOut(*mainBg, [this] { StartCoroutine(RunTimer()); });
}

engine::Routine TimeTravel::RunTimer() {
    co_await engine::NextFrame();
    if (fillImage) {
        // The fill grows linearly over animaTime, the same span Update counts down, so image and
        // clock run in step.
        fillImage->fillAmount = 0;
        scene()
            .Tweens()
            .Float(fillImage->gameObject(), &fillImage->fillAmount, 1, animaTime)
            .SetEase(engine::Ease::Linear);
    }
    timerIsRunning = true;
    timeRemaining = animaTime;
}

void TimeTravel::Update() {
    if (!timerIsRunning) return;
    if (timeRemaining > 0) {
        timeRemaining -= engine::Time().deltaTime;
        // Stretches the short animation over the bought time: with animaTime 3 and totalTime 300,
        // 1.5 seconds in give 150, and the text shows 151 seconds as 02:31:00.
        const float elapsed = (animaTime - timeRemaining) * (totalTime / animaTime);
        Show(timerRunning_timeText, TimerText(elapsed + 1));
        return;
    }
    engine::Log::Info("Time has run out!");
    timeRemaining = 0;
    // Cleared before the coroutine starts; otherwise the next Update would start another
    // ShowReward.
    timerIsRunning = false;
    StartCoroutine(ShowReward());
}

engine::Routine TimeTravel::ShowReward() {
    co_await engine::WaitForSeconds(kRewardDelay);
    // SlideOut calls its second argument unconditionally, so it gets a lambda that does nothing;
    // an empty std::function would throw.
    if (timeRunningBg) SlideOut(*timeRunningBg, [] {});
    if (rewardBg) {
        rewardBg->SetActive(true);
        SlideIn(*rewardBg);
    }
    Show(rewardBg_timeText, TimerText(totalTime));
    Show(rewardBg_rewardText, AmountText(EarningsOf(totalTime)));
}

void TimeTravel::OnClickOk() {
    TapFeedback(HapticTouch::First);
    DataStructure* store = DataStructure::Instance();
    // A second tap on the collect button while the page goes pays nothing more.
    if (collected_ || !store) return;
    // Set before the payment, so a refusal uses up the single attempt just as a success does.
    collected_ = true;
    // The gems may have gone elsewhere since the pack was picked: then the pack buys nothing.
    if (!PayGems(*store, int(purchaseCost))) {
        if (PopUp* popUp = PopUp::Instance())
            popUp->DisplayPopup("Time Travel", std::string(kNotEnoughGems), true);
        return Destroy();
    }
    store->UpdateGameCurrency(EarningsOf(totalTime), false);
    if (particleObject) particleObject->SetActive(true);
    if (particle) particle->Play();
    if (!rewardBg) return Destroy();
    // This tween serves as the hold: on a page already at full scale it changes nothing visible
    // for kRewardHold seconds, then the page slides out and the panel goes.
    scene().Tweens().ScaleTo(*rewardBg, engine::Vec3::One(), kRewardHold).OnComplete([this] {
        SlideOut(*rewardBg, [this] { Destroy(); });
    });
}

// False as soon as the timer page is started or the panel is closing, even while the pack page is
// still sliding and active.
bool TimeTravel::OnPackPage() const {
    return !packPageDone_ && mainBg && mainBg->ActiveSelf();
}

void TimeTravel::OnClickCloseButton() {
    TapFeedback(HapticTouch::First);
    if (packPageDone_) return;
    // Shared with StartTimerPage, so a pack tapped while the panel leaves can't start the timer.
    packPageDone_ = true;
    engine::TweenHandle leave = TweenX(gameObject(), kPanelGone, kPageSlide);
    // Without a running tween no completion would come, and the panel would stay.
    if (leave.IsPlaying())
        leave.OnComplete([this] { Destroy(); });
    else
        Destroy();
}

void TimeTravel::SlideIn(engine::GameObject& page) {
    // The jump to the right comes first because the tween starts from the page's current position.
    SetX(page, kPageOffset);
    TweenX(page, 0, kPageSlide);
}

void TimeTravel::SlideOut(engine::GameObject& page, std::function<void()> then) {
    engine::TweenHandle slide = TweenX(page, -kPageOffset, kPageSlide);
    // Holds the page by reference, so the page must outlive its slide. It is switched off before
    // the follow-up runs, because the follow-up may destroy the panel.
    auto done = [&page, then = std::move(then)] {
        page.SetActive(false);
        then();
    };
    if (slide.IsPlaying())
        slide.OnComplete(std::move(done));
    else
        done();
}

void TimeTravel::Destroy() {
    scene().Destroy(gameObject());
}

void TimeTravel::RemapReferences(const engine::ReferenceMap& map) {
    // The loop goes over the fields' addresses so that the fields themselves are rewritten.
    // kGemPackFields needs no remap: it holds member pointers, not objects.
    for (engine::Text** text :
         {&pack1_secText, &pack2_secText, &pack3_secText, &pack4_secText, &pack_WatchVideo_secText,
          &pack1_RewardText, &pack2_RewardText, &pack3_RewardText, &pack4_RewardText,
          &pack_WatchVideo_RewardText, &pack1_PurchaseText, &pack2_PurchaseText, &pack3_PurchaseText,
          &pack4_PurchaseText, &timerRunning_timeText, &rewardBg_timeText, &rewardBg_rewardText})
        *text = map.Remap(*text);
    for (engine::GameObject** object :
         {&mainBg, &timeRunningBg, &rewardBg, &particleObject, &videoNotAvailableText})
        *object = map.Remap(*object);
    for (ButtonBinding& binding : buttons) binding.button = map.Remap(binding.button);
    fillImage = map.Remap(fillImage);
    particle = map.Remap(particle);
}

}  // namespace dalvony
