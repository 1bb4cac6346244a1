/*
 * Reads the reward amounts from their JSON asset, then puts the level-up script on the level bar
 * and the offline script on its panel, filling their fields with those amounts and with pointers
 * to scene objects. The amounts are parsed and checked as a whole before anything is attached, so
 * a damaged asset leaves both features out rather than half configured. Panels are looked up from
 * the scene root and their parts from each panel's Card, so the paths used here must match the
 * object names in the layout.
 */
#include "progression/WireRewards.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/NumberNotation.h"
#include "presentation/UIHandler.h"
#include "progression/LevelUpScript.h"
#include "progression/OffLinePanel.h"
#include "progression/PanelParts.h"
#include "scene/AssetFiles.h"
#include "scene/MainScene.h"

namespace dalvony {
namespace {

constexpr std::string_view kLevelBar = "Canvas/TopHUD/LevelBar";
constexpr std::string_view kClaimPanel = "Canvas/Panels/LevelUpClaimPanel";
constexpr std::string_view kOfflinePanel = "Canvas/Panels/OfflinePanel";
// The face's clip and its rest, as the claim panel plays them.
constexpr float kFaceClipLength = 2;
constexpr float kFaceIdleLength = 1;
constexpr float kHeaderLength = 1;

struct LevelUpRewards {
    float earningSeconds = 100;
    float gems = 2;
    float videoTimes = 10;
};

struct OfflineRewards {
    float moneyPerMinute = 10;
    float mostMinutes = 120;
    float videoTimes = 10;
};

struct Rewards {
    LevelUpRewards levelUp;
    OfflineRewards offline;
};

// The test is a negated comparison so that NaN is refused along with zero and negatives: NaN > 0
// is false as well. The error carries the member's own path, for example the gems entry below
// levelUp.
float ReadPositive(const Json& parent, std::string_view key, std::string_view where) {
    const float value = ReadAt(parent, key, where, ReadFloat);
    if (!(value > 0)) FailAsset(Child(where, key), "expected a positive number");
    return value;
}

// Each of the six numbers is assigned here without a fallback, so the initial values in the
// structs do not survive a successful parse; changing them does not change the game.
Rewards ReadRewards(const Json& j) {
    Rewards rewards;
    const Json& levelUp = Member(j, "levelUp", "");
    rewards.levelUp.earningSeconds = ReadPositive(levelUp, "earningSeconds", "levelUp");
    rewards.levelUp.gems = ReadPositive(levelUp, "gems", "levelUp");
    rewards.levelUp.videoTimes = ReadPositive(levelUp, "videoTimes", "levelUp");
    const Json& offline = Member(j, "offline", "");
    rewards.offline.moneyPerMinute = ReadPositive(offline, "moneyPerMinute", "offline");
    rewards.offline.mostMinutes = ReadPositive(offline, "mostMinutes", "offline");
    rewards.offline.videoTimes = ReadPositive(offline, "videoTimes", "offline");
    return rewards;
}

// The animator is added switched off, so wiring an object does not start its clips; it has to be
// enabled before a state can play. A missing part passes through as null, which the callers test
// before adding states.
engine::Animator* AnimatorOn(engine::GameObject* object) {
    if (!object) return nullptr;
    auto& animator = object->AddComponent<engine::Animator>();
    animator.SetEnabled(false);
    return &animator;
}

// The script is added once both the bar and the claim panel are found. If the panel has no Card,
// the bar's fields and claimPanel stay set and the card's fields keep their defaults.
void AttachLevelUp(engine::Scene& scene, const LevelUpRewards& rewards) {
    engine::GameObject* bar = scene.Find(kLevelBar);
    engine::GameObject* panel = scene.Find(kClaimPanel);
    if (!bar || !panel) return engine::Log::Error("the level bar or the level-up claim panel is missing");
    auto& level = bar->AddComponent<LevelUpScript>();
    level.earningSeconds = rewards.earningSeconds;
    level.gemsReward = IdleCurrency(rewards.gems);
    level.videoTimes = rewards.videoTimes;
    level.fillObject = PanelPart(*bar, "Fill");
    level.levelFillImage = PanelPartComponent<engine::Image>(*bar, "Fill");
    level.currentLevelText = PanelPartComponent<engine::Text>(*bar, "LevelText");
    level.levelUpButton = PanelPart(*bar, "LevelUpButton");

    level.claimPanel = panel;
    engine::GameObject* card = PanelPart(*panel, "Card");
    if (!card) return;
    level.claimBg = card;
    level.currentLevelText_Top = PanelPartComponent<engine::Text>(*card, "Badge/Level");
    level.cowCount = PanelPartComponent<engine::Text>(*card, "CowCount");
    level.currentRewardText = PanelPartComponent<engine::Text>(*card, "RewardText");
    level.watchVideoRewardText = PanelPartComponent<engine::Text>(*card, "VideoButton/Label");
    // The gem reward does not change after wiring, so its label is written once here and the
    // script gets no pointer to it.
    if (auto* gems = PanelPartComponent<engine::Text>(*card, "GemsText"))
        gems->text = "+" + AmountText(level.gemsReward);
    level.videoButton = PanelPart(*card, "VideoButton");
    level.noThanksButton = PanelPart(*card, "NoThanksButton");
    level.videoNotAvailableText = PanelPart(*card, "VideoNotAvailable");
    level.GemsNotAvailableText = PanelPart(*card, "GemsNotAvailable");
    level.particleObject = PanelPart(*card, "Celebration");
    // Uses the object found on the line before, so these two must stay in this order.
    level.particle = AddCelebration(level.particleObject);
    // The state names come from the script's own constants, so the names it plays and the names
    // registered here cannot drift apart.
    if ((level.faceAnimator = AnimatorOn(PanelPart(*card, "Face")))) {
        level.faceAnimator->AddState(std::string(LevelUpScript::kFaceClip), kFaceClipLength);
        level.faceAnimator->AddState(std::string(LevelUpScript::kFaceIdle), kFaceIdleLength);
    }
    if ((level.topAnimator = AnimatorOn(PanelPart(*card, "Title"))))
        level.topAnimator->AddState("LevelUpHeader", kHeaderLength);
}

// The script goes on the panel's root while the parts it drives hang below Card. A missing root
// and a missing Card end in the same error, before any component is added.
void AttachOffline(engine::Scene& scene, const OfflineRewards& rewards) {
    engine::GameObject* root = scene.Find(kOfflinePanel);
    engine::GameObject* card = root ? PanelPart(*root, "Card") : nullptr;
    if (!card) return engine::Log::Error("the offline panel is missing");
    auto& panel = root->AddComponent<OffLinePanel>();
    panel.moneyPerMinute = rewards.moneyPerMinute;
    panel.mostMinutes = rewards.mostMinutes;
    panel.videoTimes = rewards.videoTimes;
    panel.bg = card;
    panel.offlineAwayValue = PanelPartComponent<engine::Text>(*card, "AwayText");
    panel.comeBackReward = PanelPartComponent<engine::Text>(*card, "RewardText");
    panel.comeBackReward_CollectButton = PanelPartComponent<engine::Text>(*card, "CollectButton/Label");
    panel.comeBackReward_10x_CollectButton = PanelPartComponent<engine::Text>(*card, "VideoButton/Label");
    panel.videoNotAvailableText = PanelPart(*card, "VideoNotAvailable");
    panel.particleObject = PanelPart(*card, "Celebration");
    panel.particle = AddCelebration(panel.particleObject);
    // The listener holds a reference to the component, which must therefore stay at the same
    // address for as long as the button can be clicked.
    if (auto* collect = PanelPartComponent<engine::Button>(*card, "CollectButton"))
        collect->onClick.AddListener([&panel] { panel.OnClickCollect(); });
    if (auto* video = PanelPartComponent<engine::Button>(*card, "VideoButton"))
        video->onClick.AddListener([&panel] { panel.OnClick_2X_Collect(); });
    // The HUD controller gets the root, not the card. It has to exist by now: without one the
    // hand-over is skipped and not tried again here.
    if (UIHandler* ui = scene.FindObjectOfType<UIHandler>(true)) ui->offLinePanel = root;
}

}  // namespace

// A bar that already carries the script shows that an earlier call got this far, so a repeat call
// neither adds components nor binds the buttons twice.
void WireRewards(engine::Scene& scene, const MainSceneAssets&) {
    if (engine::GameObject* bar = scene.Find(kLevelBar); !bar || bar->GetComponent<LevelUpScript>()) return;
    std::optional<Rewards> rewards = ParseJsonAsset<Rewards>(kRewardsAsset, ReadRewards);
    if (!rewards) return;  // logged: no level-up claims and no offline panel in this scene
    AttachLevelUp(scene, rewards->levelUp);
    AttachOffline(scene, rewards->offline);
}

}  // namespace dalvony
