#pragma once
// The time-travel panel: the player picks a pack of seconds (four priced in gems, a fifth free after a
// rewarded video), a short timer runs, and the player collects that many seconds of the farm's
// current earnings at once. The bottom bar creates a new panel from its template at each tap and calls
// Init; the panel destroys itself when it is closed or collected. The gems of a pack are taken only
// when its reward is collected, so a panel lost before that costs nothing and pays nothing.
//
// Pages, each slid in from the right and out to the left: pack choice (mainBg) → running timer
// (timeRunningBg) → reward (rewardBg).

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "economy/IdleCurrency.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace engine {
class Button;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

namespace dalvony {

class TimeTravel : public engine::Behaviour<TimeTravel> {
public:
    static constexpr int kGemPacks = 4;

    static void DeclareOperations(engine::OperationTable& ops);

    // Set on the template.
    int pack1_SecValue = 0, pack2_SecValue = 0, pack3_SecValue = 0, pack4_SecValue = 0;
    int pack_WatchVideo_SecValue = 0;
    int pack1_PurchaseCost = 0, pack2_PurchaseCost = 0, pack3_PurchaseCost = 0, pack4_PurchaseCost = 0;
    float animaTime = 3;  // seconds the timer page runs, whatever the pack

    // The money each pack would pay, computed by Init.
    IdleCurrency pack1_rewardValue, pack2_rewardValue, pack3_rewardValue, pack4_rewardValue,
        pack_WatchVideo_rewardValue;

    engine::Text *pack1_secText = nullptr, *pack2_secText = nullptr, *pack3_secText = nullptr,
                 *pack4_secText = nullptr, *pack_WatchVideo_secText = nullptr;
    engine::Text *pack1_RewardText = nullptr, *pack2_RewardText = nullptr, *pack3_RewardText = nullptr,
                 *pack4_RewardText = nullptr, *pack_WatchVideo_RewardText = nullptr;
    engine::Text *pack1_PurchaseText = nullptr, *pack2_PurchaseText = nullptr, *pack3_PurchaseText = nullptr,
                 *pack4_PurchaseText = nullptr;
    engine::GameObject *mainBg = nullptr, *timeRunningBg = nullptr, *rewardBg = nullptr;
    engine::Image* fillImage = nullptr;
    engine::Text *timerRunning_timeText = nullptr, *rewardBg_timeText = nullptr,
                 *rewardBg_rewardText = nullptr;
    engine::GameObject* particleObject = nullptr;
    engine::ParticleSystem* particle = nullptr;
    // Shown on the pack page when no video is ready (the farm's own message lies under the panels).
    engine::GameObject* videoNotAvailableText = nullptr;

    // The panel's buttons and the operation each one calls, set on the template; bound when the panel
    // starts (a copy binds its own buttons).
    struct ButtonBinding {
        engine::Button* button;
        void (TimeTravel::*operation)();
    };
    std::vector<ButtonBinding> buttons;

    // The running timer.
    float timeRemaining = 0;
    bool timerIsRunning = false;
    // The chosen pack: its seconds and its gem cost (0 for the video pack).
    float totalTime = 0;
    float purchaseCost = 0;

    void Start() override;
    void Init();
    void OnClickPack1();
    void OnClickPack2();
    void OnClickPack3();
    void OnClickPack4();
    void OnClick_WatchVideo();
    void OnClickWatchVideo_Callback();
    void OnClickCloseButton();
    void OnClickOk();
    // The pack page is in front and can still be closed (the back key closes it).
    bool OnPackPage() const;
    void Update() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

    // "mm:ss:hh" for a time in seconds (minutes run past 59, hundredths from 00 to 99).
    static std::string TimerText(float seconds);

    // One gem pack's fields, in pack order.
    struct GemPack {
        int TimeTravel::*seconds;
        int TimeTravel::*cost;
        IdleCurrency TimeTravel::*reward;
        engine::Text* TimeTravel::*secText;
        engine::Text* TimeTravel::*rewardText;
        engine::Text* TimeTravel::*purchaseText;
    };
    static const std::array<GemPack, kGemPacks> kGemPackFields;

private:
    void OnClickPack(const GemPack& pack);
    void StartTimerPage();
    engine::Routine RunTimer();
    engine::Routine ShowReward();
    void SlideIn(engine::GameObject& page);
    // Slides the page out, hides it when it is out and then runs `then`.
    void SlideOut(engine::GameObject& page, std::function<void()> then);
    void Destroy();

    bool packPageDone_ = false;  // a pack is picked or the panel is closing
    bool collected_ = false;     // the reward is paid
};

}  // namespace dalvony
