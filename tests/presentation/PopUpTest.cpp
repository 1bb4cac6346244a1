// The message box: one at a time, closed by its OK button, the back key or a tap on the farm around it.

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/PopUp.h"
#include "presentation/PopupInfo.h"
#include "tests/support/RealGame.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

// Takes the message box through its life on a real game: shown, replaced by a newer message, and
// closed by each of its ways out. Boxes are children of the PopUpParent overlay. The helper here
// counts just the active ones, so a replaced box that is still attached but switched off does not
// count; the later check of ChildCount() shows that it has really gone.
int BoxesOnScreen(engine::GameObject& overlay) {
    int boxes = 0;
    for (int i = 0; i < overlay.ChildCount(); ++i) boxes += overlay.Child(i).ActiveSelf() ? 1 : 0;
    return boxes;
}

TEST(PopUpTest, ANewMessageReplacesTheBoxOnScreenAndOkClosesIt) {
    TempFolder folder;
    RealGame game(folder.Path());
    game.SkipFirstRun();
    dalvony::PopUp& popUp = *dalvony::PopUp::Instance();
    engine::GameObject& overlay = game.Find("Canvas/Panels/PopUpParent");

    popUp.DisplayPopup("Settings", "No Internet Connection", true);
    EXPECT_EQ(BoxesOnScreen(overlay), 1);
    popUp.DisplayPopup("Store", "Not enough gems", false);
    EXPECT_EQ(BoxesOnScreen(overlay), 1);
    game.RunSeconds(0.4f);
    EXPECT_EQ(overlay.ChildCount(), 1);
    // Taken only after the second message, because Box() then stands for the new box and the old
    // one's parts may be gone.
    auto& info = *popUp.Box()->GetComponent<dalvony::PopupInfo>();
    EXPECT_EQ(info.title->text, "Store");
    EXPECT_EQ(info.description->text, "Not enough gems");
    EXPECT_FALSE(info.okButton->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(popUp.Box()->transform().LocalScale().x, 1);

    // The box on screen has no OK button to tap, so a third message with one takes its place.
    popUp.DisplayPopup("Time travel", "Not enough gems", true);
    game.RunSeconds(0.4f);
    game.Tap(game.ScreenPointOfUi("Canvas/Panels/PopUpParent/PopUpBox/OkButton"));
    game.RunSeconds(0.4f);
    // Closing has three results: the overlay is hidden, PopUp forgets the box, and the object
    // leaves the overlay.
    EXPECT_FALSE(overlay.ActiveSelf());
    EXPECT_EQ(popUp.Box(), nullptr);
    EXPECT_EQ(overlay.ChildCount(), 0);
}

TEST(PopUpTest, ABoxWithoutItsOkButtonClosesByATapAroundItOrTheBackKey) {
    TempFolder folder;
    RealGame game(folder.Path());
    game.SkipFirstRun();
    dalvony::PopUp& popUp = *dalvony::PopUp::Instance();
    popUp.DisplayPopup("Store", "Not enough gems", false);
    game.RunSeconds(0.4f);
    ASSERT_TRUE(popUp.Box());
    // On the box itself a tap does nothing; on the dimmed farm around it, the box goes.
    game.Tap(game.ScreenPointOfUi("Canvas/Panels/PopUpParent") + engine::Vec2{0, 100});
    game.RunSeconds(0.3f);
    // An assertion, so that the box's end further down can only come from the tap around it.
    ASSERT_TRUE(popUp.Box());
    game.Tap({60, 60});
    game.RunSeconds(0.3f);
    EXPECT_FALSE(popUp.Box());
    EXPECT_FALSE(game.Shown("Canvas/Panels/PopUpParent"));

    // The same kind of box is opened again, as the back key needs one to close.
    popUp.DisplayPopup("Store", "Not enough gems", false);
    game.RunSeconds(0.4f);
    engine::Input::Get().InjectBack();
    game.RunSeconds(0.3f);
    EXPECT_FALSE(popUp.Box());
}

}  // namespace
}  // namespace dalvony_test
