// The message box: one at a time, closed by its OK button.

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/PopUp.h"
#include "presentation/PopupInfo.h"
#include "tests/hands/HandsGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

// Counts by each child's own active flag, so the result does not depend on whether the overlay
// itself is shown.
int BoxesOnScreen(engine::GameObject& overlay) {
    int boxes = 0;
    for (int i = 0; i < overlay.ChildCount(); ++i) boxes += overlay.Child(i).ActiveSelf() ? 1 : 0;
    return boxes;
}

TEST(PopUpTest, ANewMessageReplacesTheBoxOnScreenAndOkClosesIt) {
    TempFolder folder;
    HandsGame game(folder.Path());
    game.SkipFirstRun();
    dalvony::PopUp& popUp = *dalvony::PopUp::Instance();
    engine::GameObject& overlay = game.Find("Canvas/Panels/PopUpParent");

    popUp.DisplayPopup("Settings", "No Internet Connection", true);
    EXPECT_EQ(BoxesOnScreen(overlay), 1);
    popUp.DisplayPopup("Store", "Not enough gems", false);
    // No frame has run since the second call, so the swap must already show here; the total child
    // count is checked only after frames have passed.
    EXPECT_EQ(BoxesOnScreen(overlay), 1);
    // 0.4 s is 24 frames at 60 a second; the box must be at full scale by then.
    game.RunSeconds(0.4f);
    EXPECT_EQ(overlay.ChildCount(), 1);
    auto& info = *popUp.Box()->GetComponent<dalvony::PopupInfo>();
    EXPECT_EQ(info.title->text, "Store");
    EXPECT_EQ(info.description->text, "Not enough gems");
    EXPECT_FALSE(info.okButton->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(popUp.Box()->transform().LocalScale().x, 1);

    // The last argument is true this time because the tap below needs a visible OK button.
    popUp.DisplayPopup("Time travel", "Not enough gems", true);
    game.RunSeconds(0.4f);
    // With no slide the tap takes two frames, one for the press and one for the release.
    game.Tap(game.ScreenPointOfUi("Canvas/Panels/PopUpParent/PopUpBox/OkButton"));
    game.RunSeconds(0.4f);
    EXPECT_FALSE(overlay.ActiveSelf());
    EXPECT_EQ(popUp.Box(), nullptr);
    EXPECT_EQ(overlay.ChildCount(), 0);
}

}  // namespace
}  // namespace dalvony_test
