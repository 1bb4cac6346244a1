#include "progression/OffLinePanel.h"

#include <algorithm>
#include <string>

#include "economy/DataStructure.h"
#include "platform/core/Scene.h"
#include "platform/core/Shown.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "presentation/HapticTouchManager.h"
#include "presentation/NumberNotation.h"
#include "presentation/UIHandler.h"
#include "progression/RvRewardPanel.h"

namespace dalvony {
namespace {

void SetText(engine::Text* label, const std::string& text) {
    if (label) label->text = text;
}

void Tap() {
    offer_panel::PlayTapSound();
    HapticTouchManager::FirstHapticTouch();
}

}  // namespace

void OffLinePanel::DeclareOperations(engine::OperationTable& ops) {
    ops.Add<&OffLinePanel::Init>("Init");
    ops.Add<&OffLinePanel::OnClickCollect>("OnClickCollect");
    ops.Add<&OffLinePanel::OnClick_2X_Collect>("OnClick_2X_Collect");
    ops.Add<&OffLinePanel::OnClick_2x_Callback>("OnClick_2x_Callback");
}

void OffLinePanel::Init() {
    // A new return replaces the offer, also on a panel still open or closing from the last one.
    if (bg) {
        scene().Tweens().KillTarget(*bg);
        bg->transform().SetLocalScale(engine::Vec3::One());
    }
    SetShown(particleObject, false);
    SetShown(videoNotAvailableText, false);
    collected_ = false;

    perSecReward = IdleCurrency(moneyPerMinute);
    const UIHandler* ui = UIHandler::Instance();
    const engine::TimeSpan away = ui ? ui->comeBackTime : engine::TimeSpan();
    // Minutes with their fraction: two and a half minutes pay two and a half times the rate.
    const float minutes = std::max(0.0f, float(away.TotalMinutes()));
    reward = perSecReward * std::min(minutes, mostMinutes);

    SetText(offlineAwayValue, "You were offline for : " + std::to_string(away.WholeHours()) + "h " +
                                  std::to_string(away.Minutes()) + "m");
    SetText(comeBackReward, AmountText(reward));
    SetText(comeBackReward_CollectButton, AmountText(reward));
    SetText(comeBackReward_10x_CollectButton, AmountText(reward * videoTimes));
}

void OffLinePanel::OnClickCollect() {
    Tap();
    Pay(reward);
}

bool OffLinePanel::CollectOnBack() {
    if (collected_ || !gameObject().ActiveInHierarchy()) return false;
    if (!offer_panel::VideoOnScreen()) OnClickCollect();
    return true;
}

void OffLinePanel::OnClick_2X_Collect() {
    Tap();
    if (collected_) return;
    // The panel stays open when no video is ready: the plain collect still works.
    offer_panel::WatchVideo([this] { OnClick_2x_Callback(); }, videoNotAvailableText);
}

void OffLinePanel::OnClick_2x_Callback() {
    if (collected_) return;
    offer_panel::LogRewardedVideo(kPlacement);
    Pay(reward * videoTimes);
}

void OffLinePanel::Pay(const IdleCurrency& amount) {
    if (collected_) return;  // a second tap, or a repeated event of the ad kit
    collected_ = true;
    if (DataStructure* store = DataStructure::Instance()) store->UpdateGameCurrency(amount, false);
    if (UIHandler* ui = UIHandler::Instance()) ui->OfflineRewardCollected();
    SetShown(particleObject, true);
    if (particle) particle->Play();
    Close();
}

void OffLinePanel::Close() {
    if (!bg) return FinishClosing();
    engine::TweenSystem& tweens = scene().Tweens();
    // The card is at full size already: the first tween holds it while the celebration plays.
    tweens.ScaleTo(*bg, engine::Vec3::One(), kHoldSeconds).OnComplete([this, &tweens] {
        tweens.ScaleTo(*bg, engine::Vec3::Zero(), kShrinkSeconds).OnComplete([this] { FinishClosing(); });
    });
}

void OffLinePanel::FinishClosing() {
    gameObject().SetActive(false);
    if (bg) bg->transform().SetLocalScale(engine::Vec3::One());
    SetShown(particleObject, false);
}

}  // namespace dalvony
