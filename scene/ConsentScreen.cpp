/*
 * Parses the consent asset into a UI tree and builds it as a canvas sorted above the HUD,
 * returning null when the asset yields no tree.
 */
#include "scene/ConsentScreen.h"

#include <optional>

#include "platform/core/Log.h"
#include "scene/AssetFiles.h"
#include "scene/UiLayout.h"
#include "scene/build/UiBuilder.h"

namespace dalvony {
namespace {

// Above the HUD's canvases and their panels.
constexpr int kConsentSortingOrder = 100;

}  // namespace

engine::GameObject* BuildConsentScreen(engine::Scene& scene) {
    std::optional<UiNode> screen =
        ParseJsonAsset<UiNode>(kConsentAsset, [](const Json& document) { return ParseUiNode(document, ""); });
    if (!screen) {
        // The asset reader has logged the cause; this adds the consequence.
        engine::Log::Error("the consent prompt has no screen: its asset is missing or damaged");
        return nullptr;
    }
    return &build::BuildScreenUi(scene, *screen, kConsentSortingOrder);
}

}  // namespace dalvony
