/*
 * Sets up the offers that reward watching a video. It reads the offers asset, registers one reward
 * panel template each for money, gems and time travel, adjusts the flying button templates, and
 * finally adds an RvHandler to the scene with the offer frequencies and the money reward. The
 * three panels share one layout and differ in title, icon and component type. The asset is read
 * before anything is changed, so a failed read leaves the scene and the templates as they were.
 */
#include "progression/WireOffers.h"

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/RV_DimondRewardPanel.h"
#include "progression/RV_MoneyRewardPanel.h"
#include "progression/RV_TimeTravelRewardPanel.h"
#include "progression/RandomFlyingButton.h"
#include "progression/RvHandler.h"
#include "scene/AssetFiles.h"
#include "scene/MainScene.h"
#include "scene/SceneBinder.h"
#include "scene/UiLayout.h"
#include "scene/build/UiBuilder.h"

namespace dalvony {
namespace {

// What sets one kind of offer apart on the shared card; everything else comes from
// OffersLayout::panel.
struct OfferKindLayout {
    std::string title;
    std::string icon;
    engine::Color iconColor;
};

// ReadOffers overwrites these defaults with values from the asset, so changing them here does not
// change a wired scene.
struct OffersLayout {
    float moneyFrequency = 5, gemsFrequency = 6, timeTravelFrequency = 7;
    float buttonScale = 1;
    UiNode panel;
    OfferKindLayout money, gems, timeTravel;
};

// Extends the path with the kind's key, so an error in a title, icon or colour tells which kind it
// belongs to.
OfferKindLayout ReadKind(const Json& kinds, std::string_view key, std::string_view where) {
    const std::string at = Child(where, key);
    const Json& j = Member(kinds, key, where);
    return {ReadAt(j, "title", at, ReadString), ReadAt(j, "icon", at, ReadString),
            ReadAt(j, "iconColor", at, ReadColor)};
}

OffersLayout ReadOffers(const Json& j) {
    OffersLayout layout;
    const Json& frequencies = Member(j, "frequencies", "");
    layout.moneyFrequency = ReadAt(frequencies, "money", "frequencies", ReadFloat);
    layout.gemsFrequency = ReadAt(frequencies, "gems", "frequencies", ReadFloat);
    layout.timeTravelFrequency = ReadAt(frequencies, "timeTravel", "frequencies", ReadFloat);
    // One test covers all three frequencies and also refuses NaN. The message names only the
    // group, not the value at fault.
    if (!(layout.moneyFrequency > 0 && layout.gemsFrequency > 0 && layout.timeTravelFrequency > 0))
        FailAsset("frequencies", "expected positive seconds");
    layout.buttonScale = ReadAt(j, "buttonScale", "", ReadFloat);
    if (!(layout.buttonScale > 0)) FailAsset("buttonScale", "expected a positive scale");
    layout.panel = ParseUiNode(Member(j, "panel", ""), "panel");
    const Json& kinds = Member(j, "kinds", "");
    layout.money = ReadKind(kinds, "money", "kinds");
    layout.gems = ReadKind(kinds, "gems", "kinds");
    layout.timeTravel = ReadKind(kinds, "timeTravel", "kinds");
    return layout;
}

// An absent part is logged and returned as null, and the panel is still built without it.
engine::GameObject* Part(engine::GameObject& panel, std::string_view path) {
    engine::GameObject* part = panel.Find(path);
    if (!part) engine::Log::Error(std::string(kOffersAsset) + ": the panel has no " + std::string(path));
    return part;
}

// Null has two causes: the part is absent, which Part logs, or it exists without a T, which is not
// logged here.
template <class T>
T* PartComponent(engine::GameObject& panel, std::string_view path) {
    engine::GameObject* part = Part(panel, path);
    return part ? part->GetComponent<T>() : nullptr;
}

// One kind's panel: the shared layout with the kind's title and icon, and its component.
template <class Panel>
void RegisterPanel(engine::Resources& resources, const OffersLayout& layout, const OfferKindLayout& kind,
                   std::string name) {
    // Builds a new tree for each kind, so setting the title and icon below does not touch the
    // other kinds' panels.
    std::unique_ptr<engine::GameObject> root = build::BuildUiTemplate(layout.panel);
    if (auto* title = PartComponent<engine::Text>(*root, "Card/Title")) title->text = kind.title;
    if (auto* icon = PartComponent<engine::Image>(*root, "Card/IconBg/Icon")) {
        icon->sprite = kind.icon;
        icon->color = kind.iconColor;
    }
    // Panel is a template parameter, so a new reward panel class must offer the same member names,
    // spelled as they are here.
    auto& panel = root->AddComponent<Panel>();
    panel.rewadText = PartComponent<engine::Text>(*root, "Card/RewardText");
    panel.watchVideoButton = PartComponent<engine::Button>(*root, "Card/WatchVideoButton");
    panel.noThanksButton = PartComponent<engine::Button>(*root, "Card/NoThanksButton");
    panel.videoNotAvailableText = Part(*root, "Card/VideoNotAvailable");
    engine::GameObject* celebration = Part(*root, "Card/Celebration");
    panel.particleObject = celebration;
    // Without a celebration part no particle system is created, particleObject is null and
    // particle is not assigned.
    if (celebration) {
        auto& burst = celebration->AddComponent<engine::ParticleSystem>();
        burst.duration = 0.5f;
        burst.startLifetime = 1.2f;
        burst.maxParticles = 40;
        panel.particle = &burst;
    }
    // The name is used here before the next line moves it away, so the two calls cannot be
    // swapped.
    root->SetName(name);
    resources.RegisterTemplate(std::move(name), std::move(root));
}

}  // namespace

// Returns early if the home object is absent or already has an RvHandler, so a second call does
// not register the panels again.
void WireOffers(engine::Scene& scene, const MainSceneAssets& assets) {
    engine::GameObject* home = FindReference(scene, "RvHandler");
    if (!home || home->GetComponent<RvHandler>()) return;
    std::optional<OffersLayout> layout = ParseJsonAsset<OffersLayout>(kOffersAsset, ReadOffers);
    if (!layout) return;  // logged: no offers in this scene
    engine::Resources& resources = engine::Engine::Current().Resources();
    RegisterPanel<RV_MoneyRewardPanel>(resources, *layout, layout->money, "moneyRewardPanelPre");
    RegisterPanel<RV_DimondRewardPanel>(resources, *layout, layout->gems, "dimondRewardPanelPre");
    RegisterPanel<RV_TimeTravelRewardPanel>(resources, *layout, layout->timeTravel,
                                            "timeTravelRewardPanelPre");

    // These are existing templates edited in place, and one that is not found is skipped. The
    // scale is set outright and not multiplied, so applying 1.5 twice still gives 1.5, and the
    // component is added only where it is lacking.
    for (const char* button : {"moneyButtonPre", "dimondButtonPre", "timeTravelButtonPre"})
        if (engine::GameObject* flying = resources.FindTemplateToEdit(button)) {
            flying->transform().SetLocalScale(engine::Vec3::One() * layout->buttonScale);
            if (!flying->GetComponent<RandomFlyingButton>()) flying->AddComponent<RandomFlyingButton>();
        }

    // Added only after the layout has been read. Its presence marks the offers as wired, so a
    // failed read does not block a later call.
    auto& handler = home->AddComponent<RvHandler>();
    BindSceneReferences(scene, handler);
    // The frequencies and the reward are set after the scene references are bound, so these values
    // stand whatever the binding wrote.
    handler.moneyFlyingButton_Frequency = layout->moneyFrequency;
    handler.dimondFlyingButtin_Frequency = layout->gemsFrequency;
    handler.timeTravelFlyingButtin_Frequency = layout->timeTravelFrequency;
    // The reward's size comes from the farm settings, not from the offers asset that supplies the
    // other values.
    handler.rewardMoney = IdleCurrency(double(assets.farm.settings.rewardMoney));
}

}  // namespace dalvony
