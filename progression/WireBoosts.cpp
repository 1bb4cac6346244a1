/*
 * Builds two pieces of interface from JSON assets: the time-travel panel, registered as a template
 * and handed to the bottom bar, and the store's content, placed straight into the scene's store
 * panel. Both go through the same steps: a reader checks the JSON and fills a layout struct, the
 * UI builder turns its node into an object tree, and a fill function finds parts by path and
 * stores them in the component. The paths in the fill functions therefore have to match the node
 * names in the assets. If one asset fails to load, the other is still wired.
 */
#include "progression/WireBoosts.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/DisableAfterDelay.h"
#include "presentation/DragScroll.h"
#include "presentation/UIHandler.h"
#include "progression/BottomHUD.h"
#include "progression/PanelParts.h"
#include "progression/StoreHandler.h"
#include "progression/TimeTravel.h"
#include "scene/AssetFiles.h"
#include "scene/MainScene.h"
#include "scene/UiLayout.h"
#include "scene/build/UiBuilder.h"

namespace dalvony {
namespace {

struct TimeTravelPack {
    int seconds = 0;
    int gems = 0;
};

// The values of the time-travel asset once checked. The array takes its size from
// TimeTravel::kGemPacks, so the asset has to list exactly that many packs.
struct TimeTravelLayout {
    std::array<TimeTravelPack, TimeTravel::kGemPacks> packs;
    int videoSeconds = 0;
    float timerSeconds = 0;
    UiNode panel;
};

// Reads a whole number from 1 to 100,000,000, so a pack cannot be free or give no time. The where
// argument is the parent's path, used to locate the value in error messages.
int ReadCount(const Json& parent, std::string_view key, std::string_view where) {
    return ReadAt(parent, key, where,
                  [](const Json& j, std::string_view at) { return ReadIntIn(j, at, 1, 100'000'000); });
}

TimeTravelLayout ReadTimeTravel(const Json& j) {
    TimeTravelLayout layout;
    const Json& packs = Member(j, "packs", "");
    // The exact count is checked before the loop, which indexes the JSON array by the layout's
    // size.
    if (!packs.is_array() || packs.size() != layout.packs.size())
        FailAsset("packs", "expected " + std::to_string(layout.packs.size()) + " packs");
    for (std::size_t i = 0; i < layout.packs.size(); ++i) {
        const std::string at = Child("packs", std::to_string(i));
        layout.packs[i].seconds = ReadCount(packs[i], "seconds", at);
        layout.packs[i].gems = ReadCount(packs[i], "gems", at);
    }
    layout.videoSeconds = ReadCount(j, "videoSeconds", "");
    layout.timerSeconds = ReadAt(j, "timerSeconds", "", ReadFloat);
    // Written as a negated comparison so that NaN is refused along with zero and negative lengths.
    if (!(layout.timerSeconds > 0)) FailAsset("timerSeconds", "expected positive seconds");
    layout.panel = ParseUiNode(Member(j, "panel", ""), "panel");
    return layout;
}

// Copies the layout's numbers into the panel and looks up its parts below root. It must run while
// root is still owned by the caller, before the template is registered.
void FillTimeTravel(TimeTravel& panel, engine::GameObject& root, const TimeTravelLayout& layout) {
    using T = TimeTravel;
    auto text = [&root](std::string_view path) {
        return PanelPartComponent<engine::Text>(root, path, kTimeTravelAsset);
    };
    auto button = [&root](std::string_view path) {
        return PanelPartComponent<engine::Button>(root, path, kTimeTravelAsset);
    };
    // Each kGemPackFields entry holds member pointers to one pack's fields, which lets a loop fill
    // separately named members. Node names count from one, so index 0 reads "MainBg/Pack1". The
    // table must not have more entries than layout.packs.
    for (std::size_t i = 0; i < T::kGemPackFields.size(); ++i) {
        const T::GemPack& fields = T::kGemPackFields[i];
        const std::string pack = "MainBg/Pack" + std::to_string(i + 1);
        panel.*fields.seconds = layout.packs[i].seconds;
        panel.*fields.cost = layout.packs[i].gems;
        panel.*fields.secText = text(pack + "/SecText");
        panel.*fields.rewardText = text(pack + "/RewardText");
        panel.*fields.purchaseText = text(pack + "/Price/PurchaseText");
    }
    panel.pack_WatchVideo_SecValue = layout.videoSeconds;
    panel.animaTime = layout.timerSeconds;
    panel.pack_WatchVideo_secText = text("MainBg/VideoPack/SecText");
    panel.pack_WatchVideo_RewardText = text("MainBg/VideoPack/RewardText");
    panel.videoNotAvailableText = PanelPart(root, "MainBg/VideoNotAvailable", kTimeTravelAsset);
    panel.mainBg = PanelPart(root, "MainBg", kTimeTravelAsset);
    panel.timeRunningBg = PanelPart(root, "TimeRunningBg", kTimeTravelAsset);
    panel.rewardBg = PanelPart(root, "RewardBg", kTimeTravelAsset);
    panel.fillImage = PanelPartComponent<engine::Image>(root, "TimeRunningBg/FillBg/Fill", kTimeTravelAsset);
    panel.timerRunning_timeText = text("TimeRunningBg/TimeText");
    panel.rewardBg_timeText = text("RewardBg/TimeText");
    panel.rewardBg_rewardText = text("RewardBg/RewardText");
    panel.particleObject = PanelPart(root, "RewardBg/Celebration", kTimeTravelAsset);
    // Uses the object found on the line before, so these two assignments have to stay in this
    // order.
    panel.particle = AddCelebration(panel.particleObject);
    // Only pairs each button with its handler; no listener is added here. A new button in the
    // asset needs its own entry in this list.
    panel.buttons = {
        {button("MainBg/Pack1"), &T::OnClickPack1},
        {button("MainBg/Pack2"), &T::OnClickPack2},
        {button("MainBg/Pack3"), &T::OnClickPack3},
        {button("MainBg/Pack4"), &T::OnClickPack4},
        {button("MainBg/VideoPack"), &T::OnClick_WatchVideo},
        {button("MainBg/CloseButton"), &T::OnClickCloseButton},
        {button("RewardBg/CollectButton"), &T::OnClickOk},
    };
    // The lookup can come back null when the asset lacks this part, so the component is added only
    // if it was found.
    if (panel.videoNotAvailableText) panel.videoNotAvailableText->AddComponent<DisableAfterDelay>();
}

// Prepares the panel fully before registering it, so what the bottom bar receives already has its
// component, values and part references.
void WireTimeTravel(engine::Scene& scene) {
    std::optional<TimeTravelLayout> layout =
        ParseJsonAsset<TimeTravelLayout>(kTimeTravelAsset, ReadTimeTravel);
    if (!layout) return;  // logged: the bottom bar's button opens nothing
    std::unique_ptr<engine::GameObject> root = build::BuildUiTemplate(layout->panel);
    FillTimeTravel(root->AddComponent<TimeTravel>(), *root, *layout);
    root->SetName(kTimeTravelTemplate);
    engine::Resources& resources = engine::Engine::Current().Resources();
    // Ownership passes to the resources here and root is empty afterwards, which is why the
    // template is looked up by name below. Without a BottomHUD the template is still registered.
    resources.RegisterTemplate(kTimeTravelTemplate, std::move(root));
    if (BottomHUD* bottom = scene.FindObjectOfType<BottomHUD>(true))
        bottom->timeTravelPre = resources.FindTemplate(kTimeTravelTemplate);
}

struct StoreLayout {
    float wheelStep = 0;
    UiNode content;
};

StoreLayout ReadStore(const Json& j) {
    StoreLayout layout;
    layout.wheelStep = ReadAt(j, "wheelStep", "", ReadFloat);
    // As with timerSeconds, the negated test also turns NaN away.
    if (!(layout.wheelStep > 0)) FailAsset("wheelStep", "expected a positive step");
    layout.content = ParseUiNode(Member(j, "content", ""), "content");
    return layout;
}

// A null button is skipped, so a part absent from the layout loses only its own click and the rest
// of the store is still wired.
void Bind(engine::Button* button, std::function<void()> onClick) {
    if (button) button->onClick.AddListener(std::move(onClick));
}

// Fills the store's text and object references and attaches the click handlers. The ui pointer may
// be null; only the close button depends on it.
void FillStore(StoreHandler& store, engine::GameObject& content, UIHandler* ui) {
    auto text = [&content](std::string_view path) {
        return PanelPartComponent<engine::Text>(content, path, kStoreAsset);
    };
    auto button = [&content](std::string_view path) {
        return PanelPartComponent<engine::Button>(content, path, kStoreAsset);
    };
    constexpr std::string_view kWhole = "Viewport/WholeContent";
    const std::string packs = std::string(kWhole) + "/MoreMoney/Pack";
    // Pack ids count from zero and node names from one: id 0 belongs to "Pack1" and calls
    // OnClickPurchaceMoney(0). The lambda copies id so that each button keeps its own number, but
    // it holds store by reference, so the component must live as long as the buttons can be
    // clicked.
    for (int id = 0; id < StoreHandler::kPackCount; ++id) {
        const std::string pack = packs + std::to_string(id + 1);
        const auto& [value, price] = StoreHandler::kPackTexts[std::size_t(id)];
        store.*value = text(pack + "/Value");
        store.*price = text(pack + "/Price/Amount");
        Bind(button(pack), [&store, id] { store.OnClickPurchaceMoney(id); });
    }
    store.wholeContent = PanelPart(content, kWhole, kStoreAsset);
    store.moreMoneyContent = PanelPart(content, std::string(kWhole) + "/MoreMoney", kStoreAsset);
    store.videoNotAvailableText = PanelPart(content, std::string(kWhole) + "/VideoNotAvailable", kStoreAsset);
    if (store.videoNotAvailableText) store.videoNotAvailableText->AddComponent<DisableAfterDelay>();
    store.gemsText = text("Header/Gems/Value");
    store.particleObject = PanelPart(content, "Celebration", kStoreAsset);
    store.particle = AddCelebration(store.particleObject);
    Bind(button(std::string(kWhole) + "/VideoForMoney/WatchButton"),
         [&store] { store.OnClickWatchVideoForMoney(); });
    Bind(button(std::string(kWhole) + "/VideoForDimond/WatchButton"),
         [&store] { store.OnClickWatchVideoForDimond(); });
    // Needs both the button and the UIHandler; with either one absent, storeCloseButton is not set
    // and no close handler is added.
    if (engine::Button* close = button("Header/CloseButton"); close && ui) {
        ui->storeCloseButton = &close->gameObject();
        Bind(close, [ui] { ui->OnClickCloseStore(); });
    }
}

// Does nothing if the scene has no store panel or if the panel already carries a StoreHandler, so
// a repeated call does not add a second set of content and listeners.
void WireStore(engine::Scene& scene) {
    engine::GameObject* panel = scene.Find("Canvas/Panels/StorePanel");
    if (!panel || panel->GetComponent<StoreHandler>()) return;
    std::optional<StoreLayout> layout = ParseJsonAsset<StoreLayout>(kStoreAsset, ReadStore);
    if (!layout) return;  // logged: the store screen stays empty
    std::unique_ptr<engine::GameObject> built = build::BuildUiTemplate(layout->content);
    // The built tree is only the source and is destroyed when this function returns. All later
    // lookups must use content, the instance under the panel, or the store would keep pointers to
    // dead objects.
    engine::GameObject& content = scene.Instantiate(*built, panel);
    content.SetName(layout->content.name);
    // The component goes on the panel itself and not on the content, because the check at the top
    // looks for it there.
    auto& store = panel->AddComponent<StoreHandler>();
    FillStore(store, content, scene.FindObjectOfType<UIHandler>(true));
    if (engine::GameObject* viewport = PanelPart(content, "Viewport", kStoreAsset)) {
        auto& scroll = viewport->AddComponent<DragScroll>();
        // FillStore has just set wholeContent, so the scroller has to be set up after it.
        scroll.content = store.wholeContent;
        scroll.wheelStep = layout->wheelStep;
    }
}

}  // namespace

void WireBoosts(engine::Scene& scene, const MainSceneAssets&) {
    WireTimeTravel(scene);
    WireStore(scene);
}

}  // namespace dalvony
