#pragma once
// The settings screen: sound, music and vibration toggles, the number notation, the privacy button
// the support, rate and share buttons, and the save code's export and import. The HUD controller slides it
// in; its close button (which the back key presses too, through the HUD controller) slides it out again.

#include <string>

#include "platform/core/Component.h"
#include "presentation/NumberNotation.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace dalvony {

class SettingPanel : public engine::Behaviour<SettingPanel> {
public:
    static constexpr float kCloseSlide = 0.3f;

    static void DeclareOperations(engine::OperationTable& ops);

    void OnClickSound();
    void OnClickMusic();
    void OnClickhaptic();
    // Cycles the notation of the amounts on screen: short → scientific → long.
    void OnClickNotation();
    void OnClickPrivacySetting();
    void OnClickSupport();
    void OnClickRate();
    void OnClickShare();
    void OnClickCloseButton();
    // The save code: to the clipboard and a file, or from them.
    void OnClickExportSave();
    void OnClickImportSave();

    // The toggles show the stored settings each time the screen is shown.
    void OnEnable() override;

    // Toggle icons and their backgrounds (sprite names).
    std::string soundOn, soundOff, musicOn, musicOff, hapticOn, hapticOff;
    std::string enableSprite, disableSprite;
    engine::Image* soundImage = nullptr;
    engine::Image* musicImage = nullptr;
    engine::Image* hapticImage = nullptr;
    engine::Image* soundBgImage = nullptr;
    engine::Image* musicBgImage = nullptr;
    engine::Image* hapticBgImage = nullptr;
    engine::Text* notationText = nullptr;
    // The sliding screen; its parent is hidden once it has slid out.
    engine::GameObject* bg = nullptr;
    std::string privacyPolicyUrl;

private:
    void ShowToggle(engine::Image* icon, engine::Image* background, bool on, const std::string& onIcon,
                    const std::string& offIcon) const;
    void ShowSettings() const;
};

}  // namespace dalvony
