// The settings screen in the window, with SDL mouse and key events: opened from the top bar's gear,
// a toggle switched, the notation changed, and closed with Esc. A screenshot of the open screen is
// written into the build folder: settings_screen.png.

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/backend/sdl/Client.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/PopUp.h"
#include "presentation/PopupInfo.h"
#include "tests/client/GameWindowTest.h"

namespace dalvony_test {
namespace {

constexpr std::string_view kScreen = "Canvas/Panels/SettingScreenParent/SettingScreen";

class SettingsScreenTest : public GameWindowTest {
protected:
    SettingsScreenTest() : GameWindowTest(game) {}
    void SetUp() override {
        GameWindowTest::SetUp();
        if (!WindowOpen()) return;
        // The top bar's buttons, as the farm shows them to a player past the opening.
        game.Find("Canvas/TopHUD/SecondaryButtons").SetActive(true);
        game.Find("Canvas/TopHUD/SecondaryButtons/SettingButton").SetActive(true);
    }
    void PressEscape() {
        PressKey(SDL_SCANCODE_ESCAPE);
        Render(1);
    }
    std::string Part(std::string_view part) { return std::string(kScreen) + "/" + std::string(part); }

    RealGame game{{.progress = {.firstRunClosed = true, .openingOver = true}}};
};

TEST_F(SettingsScreenTest, OpenedFromTheGearSwitchedAndClosedWithEscape) {
    Render(10);
    Click("Canvas/TopHUD/SecondaryButtons/SettingButton");
    Render(30);
    ASSERT_TRUE(game.Shown(kScreen));
    Click(Part("MusicRow/Toggle"));
    Click(Part("NotationRow/NotationButton"));
    EXPECT_EQ(game.Hud().Music(), 0);
    EXPECT_EQ(game.Find(Part("MusicRow/Toggle")).GetComponent<engine::Image>()->sprite, "switch_off");
    EXPECT_EQ(game.Find(Part("NotationRow/NotationButton/Text")).GetComponent<engine::Text>()->text,
              "1.23e3");
    Screenshot(Render(5), "settings_screen.png");

    PressEscape();
    Render(30);
    EXPECT_FALSE(game.Shown(kScreen));
    EXPECT_FALSE(game.Hud().isSettingScreenOpen);
}

// The save code through the window: "Export save" puts it on SDL's clipboard and says where it went;
// "Import save" takes it back from there, and the farm loads again on it. Screenshots of both boxes:
// settings_export_save.png, settings_import_save.png.
TEST_F(SettingsScreenTest, TheSaveCodeGoesToTheClipboardAndComesBack) {
    Render(10);
    Click("Canvas/TopHUD/SecondaryButtons/SettingButton");
    Render(30);
    Click(Part("ExportSaveButton"));
    Screenshot(Render(20), "settings_export_save.png");
    char* pasted = SDL_GetClipboardText();
    const std::string code = pasted ? pasted : "";
    SDL_free(pasted);
    EXPECT_TRUE(code.starts_with("dalvony-save 1 ")) << code.substr(0, 40);
    EXPECT_TRUE(game.Shown("Canvas/Panels/PopUpParent"));

    ASSERT_TRUE(dalvony::PopUp::Instance()->CloseBox());
    Render(30);
    Click(Part("ImportSaveButton"));
    Screenshot(Render(400), "settings_import_save.png");
    // A new farm, loaded from the code, with the box that says so.
    ASSERT_NE(dalvony::PopUp::Instance(), nullptr);
    engine::GameObject* box = dalvony::PopUp::Instance()->Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetComponent<dalvony::PopupInfo>()->title->text, "Import save");
}

}  // namespace
}  // namespace dalvony_test
