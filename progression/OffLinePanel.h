#pragma once
// The offline panel: how long the player was away and the money for that time, a fixed amount per
// minute up to a cap (the farm's earnings play no part), collected as it is or ten times over after a
// rewarded video. The HUD controller opens it when the player comes back after more than two minutes.
// Each opening pays once, however many taps or video events arrive.

#include <string_view>

#include "economy/IdleCurrency.h"
#include "platform/core/Component.h"

namespace engine {
class ParticleSystem;
class Text;
}  // namespace engine

namespace dalvony {

class OffLinePanel : public engine::Behaviour<OffLinePanel> {
public:
    static constexpr std::string_view kPlacement = "offline_reward";
    // The card holds this long while the celebration plays, then shrinks away.
    static constexpr float kHoldSeconds = 1;
    static constexpr float kShrinkSeconds = 0.3f;

    static void DeclareOperations(engine::OperationTable& ops);

    // The reward for the HUD controller's away time, and the texts.
    void Init();
    void OnClickCollect();
    // Ten times the reward, after a video.
    void OnClick_2X_Collect();
    void OnClick_2x_Callback();
    // Whether this opening's reward is paid (the panel is closing or closed).
    bool Collected() const { return collected_; }
    // The back key: the plain collect, so that leaving the panel never loses its reward (none while a
    // video is on screen: it may still pay ten times). False when the panel has nothing to collect.
    bool CollectOnBack();

    // ---- rewards (assets/scene/rewards.json) -------------------------------------------------------

    float moneyPerMinute = 10;
    // Minutes beyond this pay nothing more.
    float mostMinutes = 120;
    float videoTimes = 10;

    // ---- scene references --------------------------------------------------------------------------

    engine::GameObject* bg = nullptr;
    engine::GameObject* videoNotAvailableText = nullptr;
    engine::Text* comeBackReward = nullptr;
    engine::Text* comeBackReward_CollectButton = nullptr;
    engine::Text* comeBackReward_10x_CollectButton = nullptr;
    engine::Text* offlineAwayValue = nullptr;
    engine::GameObject* particleObject = nullptr;
    engine::ParticleSystem* particle = nullptr;

    // ---- state -------------------------------------------------------------------------------------

    IdleCurrency reward;
    // The reward per minute away, set each time the panel opens.
    IdleCurrency perSecReward;

private:
    void Pay(const IdleCurrency& amount);
    void Close();
    void FinishClosing();

    bool collected_ = true;
};

}  // namespace dalvony
