#pragma once
// What the three offer panels share: "Got <amount> <unit>", a watch-video button that starts a rewarded
// video through the ad facade, the reward paid after the video with a short celebration, and a
// no-thanks button. A kind supplies its unit, its analytics placement, whether its buttons click, and
// the balance it pays into:
//
//     class RV_DimondRewardPanel : public RvRewardPanel<RV_DimondRewardPanel> {
//         static constexpr std::string_view kUnit = " gems";  ...
//         static void Pay(DataStructure& store, const IdleCurrency& amount);
//     };

#include <string>
#include <string_view>

#include "economy/DataStructure.h"
#include "economy/IdleCurrency.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"

namespace engine {
class Button;
class ParticleSystem;
class Text;
}  // namespace engine

namespace dalvony {

// The offer's amount as the panel shows it: the whole number (fraction dropped) in short form.
std::string OfferAmountText(const IdleCurrency& amount);

// The calls an offer panel makes into the rest of the game, one implementation for the three kinds.
namespace offer_panel {
void PlayTapSound();
// Tries to start a video whose reward is `onReward`; false (with a video-not-available text shown and a
// load requested) when none is ready. The text shown is `videoNotAvailable` when given, else the farm
// controller's (its earlier hints of that kind closed first).
bool WatchVideo(std::function<void()> onReward, engine::GameObject* videoNotAvailable = nullptr);
void LogRewardedVideo(std::string_view placement);
// Whether a rewarded video is on screen, its reward not settled yet.
bool VideoOnScreen();
}  // namespace offer_panel

template <class Self>
class RvRewardPanel : public engine::Behaviour<Self> {
public:
    // The celebration lasts this long, then the panel goes.
    static constexpr float kCelebration = 1.3f;

    static void DeclareOperations(engine::OperationTable& ops) {
        ops.Add<&Self::Init>("Init");
        ops.Add<&Self::OnClickWatchVideo>("OnClickWatchVideo");
        ops.Add<&Self::WatchVideoCallBack>("WatchVideoCallBack");
        ops.Add<&Self::OnClickNoThanks>("OnClickNoThanks");
    }

    IdleCurrency rewardValue;
    engine::Text* rewadText = nullptr;
    // Part of the layout; the farm controller's own text is the one shown.
    engine::GameObject* videoNotAvailableText = nullptr;
    engine::GameObject* particleObject = nullptr;
    engine::ParticleSystem* particle = nullptr;
    engine::Button* watchVideoButton = nullptr;
    engine::Button* noThanksButton = nullptr;

    void Start() override;
    void Init();
    void OnClickWatchVideo();
    void WatchVideoCallBack();
    void OnClickNoThanks();
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    engine::Routine Celebrate();
};

}  // namespace dalvony
