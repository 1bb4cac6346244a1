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
#include "tests/client/ClientFixture.h"
#include "tests/client/VirtualDisplay.h"
#include "tests/support/HandsGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

constexpr std::string_view kScreen = "Canvas/Panels/SettingScreenParent/SettingScreen";

class SettingsScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        VirtualDisplay& display = VirtualDisplay::Shared();
        if (!display.Ok()) GTEST_SKIP() << display.Problem();
        ASSERT_TRUE(game.Booted());
        game.SkipFirstRun();
        game.EndOpeningPhase();
        // The top bar's buttons, as the farm shows them to a player past the opening.
        game.Find("Canvas/TopHUD/SecondaryButtons").SetActive(true);
        game.Find("Canvas/TopHUD/SecondaryButtons/SettingButton").SetActive(true);
        std::string whyNot;
        engine::ClientOptions options;
        options.frames = 1;
        client = engine::Client::Open(game.Engine(), options, whyNot);
        ASSERT_TRUE(client) << "no window on " << display.Name() << ": " << whyNot;
    }
    engine::FrameImage Render(int frames) {
        engine::FrameImage image;
        for (int i = 0; i < frames; ++i)
            client->Frame(engine::kFixedStep, i + 1 == frames ? &image : nullptr);
        return image;
    }
    void Click(std::string_view path) {
        const engine::Vec2 at = WindowPointOf(*client, game.Find(path));
        PushMouseButton(*client, true, at);
        Render(1);
        PushMouseButton(*client, false, at);
        Render(1);
    }
    void PressEscape() {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = client->GetWindow().Id();
        event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        event.key.keysym.sym = SDLK_ESCAPE;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        Render(1);
    }
    std::string Part(std::string_view part) { return std::string(kScreen) + "/" + std::string(part); }

    TempFolder folder;
    HandsGame game{folder.Path()};
    std::unique_ptr<engine::Client> client;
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
    const engine::FrameImage shot = Render(5);
    ASSERT_TRUE(engine::WritePng(std::filesystem::path(DALVONY_BINARY_DIR) / "settings_screen.png", shot));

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
    const engine::FrameImage exported = Render(20);
    ASSERT_TRUE(
        engine::WritePng(std::filesystem::path(DALVONY_BINARY_DIR) / "settings_export_save.png", exported));
    char* pasted = SDL_GetClipboardText();
    const std::string code = pasted ? pasted : "";
    SDL_free(pasted);
    EXPECT_TRUE(code.starts_with("dalvony-save 1 ")) << code.substr(0, 40);
    EXPECT_TRUE(game.Shown("Canvas/Panels/PopUpParent"));

    ASSERT_TRUE(dalvony::PopUp::Instance()->CloseBox());
    Render(30);
    Click(Part("ImportSaveButton"));
    const engine::FrameImage imported = Render(400);
    ASSERT_TRUE(
        engine::WritePng(std::filesystem::path(DALVONY_BINARY_DIR) / "settings_import_save.png", imported));
    // A new farm, loaded from the code, with the box that says so.
    ASSERT_NE(dalvony::PopUp::Instance(), nullptr);
    engine::GameObject* box = dalvony::PopUp::Instance()->Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetComponent<dalvony::PopupInfo>()->title->text, "Import save");
}

}  // namespace
}  // namespace dalvony_test
