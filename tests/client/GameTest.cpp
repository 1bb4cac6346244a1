// The real game in the client: the main scene on screen, and the executable's fallback without a display.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/backend/sdl/Client.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "scene/MainScene.h"
#include "services/GameSession.h"
#include "tests/client/ClientFixture.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using namespace engine;

// Ground, roads and paths: what lies between the objects.
bool IsFlatGround(const std::string& model) {
    return model.find("Ground") != std::string::npos || model.find("Grass") != std::string::npos ||
           model.find("Road") != std::string::npos || model.find("Path") != std::string::npos;
}

// The game booted into its main scene, in a window.
class GameClientTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped()) return;
        // The scene alone, without the game wired into it, whichever tests of this process ran before.
        dalvony::ClearMainSceneSetups();
        session =
            std::make_unique<dalvony::GameSession>(dalvony::SessionOptions{data.Path(), 1, std::nullopt});
        ASSERT_NO_FATAL_FAILURE(OpenWindow(session->Engine()));
        ASSERT_TRUE(session->Boot());
    }

    TempFolder data;
    std::unique_ptr<dalvony::GameSession> session;
};

TEST_F(GameClientTest, MainSceneShowsTheFarm) {
    FrameImage image = Render(30);
    const Camera* camera = Camera::Main();
    ASSERT_TRUE(camera);

    // Not blank: many colours, and the grass fills much of the middle of the screen.
    std::set<int> colours;
    int green = 0, middle = 0;
    for (int y = 0; y < image.height; y += 4)
        for (int x = 0; x < image.width; x += 4) {
            Rgb p = PixelAt(image, x, y);
            colours.insert((p.r / 32) << 6 | (p.g / 32) << 3 | p.b / 32);
            if (y > image.height / 4 && y < image.height * 3 / 4) {
                ++middle;
                green += Greenish(p);
            }
        }
    EXPECT_GT(colours.size(), 30u);
    EXPECT_GT(green, middle / 4);

    // The farm's buildings, figures and props stand where the camera says they are: their centres
    // show their own colours, not the grass.
    int onScreen = 0, standingOut = 0;
    for (const MeshRenderer* renderer : session->Engine().CurrentScene().FindObjectsOfType<MeshRenderer>()) {
        const Mesh* mesh = session->Engine().Resources().FindModel(renderer->model);
        if (!mesh || IsFlatGround(renderer->model)) continue;
        Vec3 centre = renderer->transform().TransformPoint((mesh->boundsMin + mesh->boundsMax) * 0.5f);
        Vec3 s = camera->WorldToScreenPoint(centre);
        // Inside the screen, away from the HUD's top and bottom bars.
        if (s.x < 20 || s.x > float(Screen::Width() - 20) || s.y < Screen::Height() * 0.2f ||
            s.y > Screen::Height() * 0.85f)
            continue;
        ++onScreen;
        standingOut += !Greenish(PixelAt(image, int(s.x), Screen::Height() - int(s.y)));
    }
    ASSERT_GT(onScreen, 5);
    EXPECT_GT(standingOut, onScreen * 6 / 10);
}

TEST_F(GameClientTest, HudButtonTakesAClickMadeOfSdlMouseEvents) {
    Render(2);
    Scene& scene = session->Engine().CurrentScene();
    std::map<std::string, int> clicks;
    for (Button* button : scene.FindObjectsOfType<Button>())
        button->onClick.AddListener([&clicks, name = button->gameObject().Name()] { ++clicks[name]; });
    GameObject* breed = scene.Find("Canvas/BottomHUD/BreedButtons/BlackCowButton");
    ASSERT_TRUE(breed);
    for (bool pressed : {true, false}) {
        PushMouseButton(*client, pressed, WindowPointOf(*client, *breed));
        Render(1);
    }
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"BlackCowButton", 1}}));
}

TEST(GameExecutableTest, WithoutADisplayTheGameSaysSoOnceAndRunsHeadless) {
    TempFolder data;
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                          std::string(DALVONY_EXECUTABLE) + " --frames 3 --data " + data.Path().string() +
                          " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string output;
    std::array<char, 512> chunk;
    while (std::fgets(chunk.data(), int(chunk.size()), pipe)) output += chunk.data();
    int status = ::pclose(pipe);
    EXPECT_EQ(status, 0) << output;
    std::size_t first = output.find("no display available");
    ASSERT_NE(first, std::string::npos) << output;
    EXPECT_EQ(output.find("no display available", first + 1), std::string::npos) << output;
    EXPECT_NE(output.find("headless run done"), std::string::npos) << output;
}

}  // namespace
}  // namespace dalvony_test
