/*
 * Equips the settings screen with its panel component and hooks the screen's buttons to that
 * panel's handlers. WireSettings adds the sound controller if its object lacks one, then finds the
 * screen and hands it to AttachSettingPanel once. That function sets the sprite names, looks up
 * the images and text by path, and binds each button through Bind. A missing part is logged and
 * skipped, so the rest of the screen is still wired.
 */
#include "presentation/WireSettings.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/SettingPanel.h"
#include "presentation/SoundController.h"
#include "scene/MainScene.h"

namespace dalvony {
namespace {

// The settings screen's parts (assets/scene/hud.json), under the screen itself.
constexpr std::string_view kSettingScreen = "Canvas/Panels/SettingScreenParent/SettingScreen";

// A missing object and an object without a T end the same way: one error naming the path, and null
// for the caller to deal with.
template <class T>
T* PartOf(engine::GameObject& screen, std::string_view path) {
    engine::GameObject* part = screen.Find(path);
    T* found = part ? part->GetComponent<T>() : nullptr;
    if (!found) engine::Log::Error("settings screen: nothing usable at " + std::string(path));
    return found;
}

// Adds the handler to the button at the path. If there is no button, PartOf has logged it and the
// handler is dropped.
void Bind(engine::GameObject& screen, std::string_view path, std::function<void()> onClick) {
    if (auto* button = PartOf<engine::Button>(screen, path)) button->onClick.AddListener(std::move(onClick));
}

void AttachSettingPanel(engine::GameObject& screen, const MainSceneAssets& assets) {
    auto& panel = screen.AddComponent<SettingPanel>();
    panel.soundOn = "sound_on";
    panel.soundOff = "sound_off";
    panel.musicOn = "music_on";
    panel.musicOff = "music_off";
    panel.hapticOn = "haptic_on";
    panel.hapticOff = "haptic_off";
    panel.enableSprite = "switch_on";
    panel.disableSprite = "switch_off";
    panel.soundImage = PartOf<engine::Image>(screen, "SoundRow/Icon");
    panel.musicImage = PartOf<engine::Image>(screen, "MusicRow/Icon");
    panel.hapticImage = PartOf<engine::Image>(screen, "HapticRow/Icon");
    panel.soundBgImage = PartOf<engine::Image>(screen, "SoundRow/Toggle");
    panel.musicBgImage = PartOf<engine::Image>(screen, "MusicRow/Toggle");
    panel.hapticBgImage = PartOf<engine::Image>(screen, "HapticRow/Toggle");
    panel.notationText = PartOf<engine::Text>(screen, "NotationRow/NotationButton/Text");
    // The panel's background is the screen object itself, the same one that carries the panel.
    panel.bg = &screen;
    panel.privacyPolicyUrl = assets.farm.settings.privacyPolicyUrl;

    // Paths are relative to the screen. The three Toggle objects are used twice, as images above
    // and as buttons here, so each needs both components.
    const std::pair<std::string_view, void (SettingPanel::*)()> buttons[] = {
        {"SoundRow/Toggle", &SettingPanel::OnClickSound},
        {"MusicRow/Toggle", &SettingPanel::OnClickMusic},
        {"HapticRow/Toggle", &SettingPanel::OnClickhaptic},
        {"NotationRow/NotationButton", &SettingPanel::OnClickNotation},
        {"PrivacyButton", &SettingPanel::OnClickPrivacySetting},
        {"SupportButton", &SettingPanel::OnClickSupport},
        {"RateButton", &SettingPanel::OnClickRate},
        {"ShareButton", &SettingPanel::OnClickShare},
        {"CloseButton", &SettingPanel::OnClickCloseButton},
        {"ExportSaveButton", &SettingPanel::OnClickExportSave},
        {"ImportSaveButton", &SettingPanel::OnClickImportSave},
    };
    // The reference capture refers to the component on the screen, not to a local, so it holds
    // after this function returns. The member pointer is copied because the table is local.
    for (const auto& [path, click] : buttons) Bind(screen, path, [&panel, click] { (panel.*click)(); });
}

}  // namespace

void WireSettings(engine::Scene& scene, const MainSceneAssets& assets) {
    if (engine::GameObject* sounds = scene.Find("SoundController"))
        if (!sounds->GetComponent<SoundController>()) sounds->AddComponent<SoundController>();
    engine::GameObject* screen = scene.Find(kSettingScreen);
    if (!screen) {
        engine::Log::Error("the HUD has no settings screen at " + std::string(kSettingScreen));
        return;
    }
    // The check keeps a second run from adding another panel and a second listener on each button,
    // which would run a handler twice per press.
    if (!screen->GetComponent<SettingPanel>()) AttachSettingPanel(*screen, assets);
}

}  // namespace dalvony
