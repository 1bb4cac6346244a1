// The boot in the window: the consent prompt drawn over the loading screen and answered with the mouse,
// then the loading bar filling, then the farm.

#include <gtest/gtest.h>

#include <memory>

#include "platform/backend/sdl/Client.h"
#include "platform/services/ConsentPrompt.h"
#include "platform/ui/Image.h"
#include "scene/MainScene.h"
#include "services/GameSession.h"
#include "services/ProcessState.h"
#include "tests/client/ClientFixture.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using namespace engine;

// Each channel may be off by 23 at most: for a wanted 255, a value of 232 passes and 231 does not.
bool Near(Rgb p, int r, int g, int b) {
    return std::abs(p.r - r) < 24 && std::abs(p.g - g) < 24 && std::abs(p.b - b) < 24;
}

// dx shifts the sample sideways in window pixels, to read beside whatever is drawn at the object's
// centre.
Rgb PixelOfUi(const FrameImage& image, const Client& client, const GameObject& object, float dx = 0) {
    Vec2 point = WindowPointOf(client, object);
    return PixelAt(image, int(point.x + dx), int(point.y));
}

using BootScreenTest = WindowTest;

TEST_F(BootScreenTest, ThePromptIsAnsweredWithTheMouseAndTheBarFillsBeforeTheFarm) {
    dalvony::ProcessState process;
    TempFolder data;
    // The scene alone, without the game wired into it, whichever tests of this process ran before.
    dalvony::ClearMainSceneSetups();
    dalvony::GameSession session({data.Path(), 1, std::nullopt},
                                 {.remoteConfigSource = {}, .consentRulesApply = true});
    // OpenWindow asserts inside a void function, which returns only from there; the macro ends
    // this test as well.
    ASSERT_NO_FATAL_FAILURE(OpenWindow(session.Engine()));
    session.StartLoading();

    FrameImage image;
    // Gives the session up to 60 frames to start waiting. One more frame is then drawn to capture
    // the image.
    for (int i = 0; i < 60 && !session.WaitsForPlayer(); ++i) client->Frame(kFixedStep);
    ASSERT_TRUE(session.WaitsForPlayer());
    client->Frame(kFixedStep, &image);
    Scene& loading = session.Engine().CurrentScene();
    GameObject& card = *loading.Find("ConsentCanvas/ConsentPanel/Card");
    GameObject& accept = *loading.Find("ConsentCanvas/ConsentPanel/Card/AcceptButton");
    GameObject& decline = *loading.Find("ConsentCanvas/ConsentPanel/Card/DeclineButton");
    // The offset follows the window's size: for a card centred at x = 540 it is -135, so the
    // sample is at x = 405.
    EXPECT_TRUE(Near(PixelOfUi(image, *client, card, -WindowPointOf(*client, card).x / 4), 0xFF, 0xF8, 0xEC))
        << "the card over the loading screen";
    EXPECT_TRUE(Greenish(PixelOfUi(image, *client, accept, -100)));
    EXPECT_TRUE(Reddish(PixelOfUi(image, *client, decline, -100)));

    // Taken once, before the press, so the release lands on the same spot even if the panel has
    // changed by then.
    const Vec2 button = WindowPointOf(*client, accept);
    PushMouseButton(*client, true, button);
    client->Frame(kFixedStep);
    PushMouseButton(*client, false, button);
    client->Frame(kFixedStep);
    EXPECT_EQ(session.Kits().consent.State(), "accepted");

    // The bar: its fill grows while the loading screen shows, and the left of the bar turns yellow.
    bool sawPartlyFilled = false;
    for (int i = 0; i < 60 && !session.InMainScene(); ++i) {
        Scene& scene = session.Engine().CurrentScene();
        GameObject* fill = scene.Find("LoadingCanvas/ProgressBar/FillImage");
        client->Frame(kFixedStep, &image);
        // That frame may have brought in the main scene, and fill may then point into a scene
        // already gone, so the loop leaves before reading it.
        if (session.InMainScene() || !fill) break;
        const float amount = fill->GetComponent<Image>()->fillAmount;
        // Near empty or full, both samples could lie on the same side of the fill's edge, so only
        // amounts in between are checked.
        if (amount > 0.3f && amount < 0.9f) {
            sawPartlyFilled = true;
            const Vec2 middle = WindowPointOf(*client, *fill);
            // With the bar centred at x = 540, half is 324 and the samples are at 216 and 864: the
            // left one must be yellow already, the right one not yet.
            const float half = middle.x * 0.6f;
            EXPECT_TRUE(Near(PixelAt(image, int(middle.x - half), int(middle.y)), 0xFF, 0xD2, 0x3F))
                << amount;
            EXPECT_FALSE(Near(PixelAt(image, int(middle.x + half), int(middle.y)), 0xFF, 0xD2, 0x3F))
                << amount;
        }
    }
    EXPECT_TRUE(sawPartlyFilled);
    EXPECT_TRUE(session.InMainScene());
    // The window goes first, because it was opened on the session's engine.
    client.reset();
    session.Quit();
}

}  // namespace
}  // namespace dalvony_test
