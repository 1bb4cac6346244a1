// Every scene reference that a class declares is filled in the game's own scene: a misspelt reference,
// or one the scene lost, leaves its field empty with only a log line to say so.

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "farm/CharacterHandler.h"
#include "farm/TutorialPanel.h"
#include "logistics/ExportTruckHandler.h"
#include "logistics/TruckHandler.h"
#include "logistics/WorkerHandler.h"
#include "presentation/DragCamera2D.h"
#include "presentation/KeepOnScreen.h"
#include "presentation/PanZoom.h"
#include "presentation/PopUp.h"
#include "presentation/TopHUD.h"
#include "presentation/UIHandler.h"
#include "progression/BottomHUD.h"
#include "progression/RvHandler.h"
#include "progression/UpgradeHandler.h"
#include "tests/support/RealGame.h"

namespace dalvony_test {
namespace {

// The test boots the game, gathers the name of every declared reference that is empty in a live
// object, and expects the list to have no entries. Each class offers a kSceneReferences tuple that
// pairs a member pointer with the reference's name; EmptyReferences walks it for every object of
// the class, and the overload of Empty that fits the field's type decides whether it is filled.
// Nothing stops at the first gap, so one run names them all.
template <class T>
bool Empty(T* field) {
    return field == nullptr;
}
// A bar needs both its parts; with either one missing the whole reference counts as empty. Both
// overloads must stand above EmptyReferences, since lookup by argument type searches the field
// types' namespaces and not this one.
bool Empty(const dalvony::CharacterHandler::ProgressBar& bar) {
    return !bar.fill || !bar.timer;
}

// "Class.reference" for every declared field left empty, in every live object of the class.
template <class C>
std::vector<std::string> EmptyReferences(const engine::Scene& scene, std::string_view name) {
    const std::vector<C*> objects = scene.FindObjectsOfType<C>(true);
    // Without this entry a class that is absent from the scene would pass, as there would be no
    // object to check.
    if (objects.empty()) return {std::string(name) + " is not in the scene"};
    std::vector<std::string> empty;
    // The fold visits every entry of the tuple in order. Two objects lacking the same reference
    // add the same name twice.
    for (const C* object : objects)
        std::apply(
            [&](const auto&... ref) {
                ((Empty(object->*ref.field)
                      ? empty.push_back(std::string(name) + "." + std::string(ref.reference))
                      : void()),
                 ...);
            },
            C::kSceneReferences);
    return empty;
}

TEST(SceneReferencesTest, EveryDeclaredReferenceIsFilledInTheGame) {
    RealGame game(GameSteps{});
    ASSERT_TRUE(game.Booted());
    const engine::Scene& scene = game.Scene();
    std::vector<std::string> empty;
    auto add = [&empty](std::vector<std::string> more) {
        empty.insert(empty.end(), more.begin(), more.end());
    };
    // The type decides what is checked, and the text only labels the result. A class that declares
    // references is covered only once it has a line here.
    add(EmptyReferences<dalvony::CharacterHandler>(scene, "CharacterHandler"));
    add(EmptyReferences<dalvony::WorkerHandler>(scene, "WorkerHandler"));
    add(EmptyReferences<dalvony::ExportTruckHandler>(scene, "ExportTruckHandler"));
    add(EmptyReferences<dalvony::TruckHandler>(scene, "TruckHandler"));
    add(EmptyReferences<dalvony::RvHandler>(scene, "RvHandler"));
    add(EmptyReferences<dalvony::UIHandler>(scene, "UIHandler"));
    add(EmptyReferences<dalvony::TopHUD>(scene, "TopHUD"));
    add(EmptyReferences<dalvony::BottomHUD>(scene, "BottomHUD"));
    add(EmptyReferences<dalvony::PopUp>(scene, "PopUp"));
    add(EmptyReferences<dalvony::TutorialPanel>(scene, "TutorialPanel"));
    add(EmptyReferences<dalvony::DragCamera2D>(scene, "DragCamera2D"));
    add(EmptyReferences<dalvony::PanZoom>(scene, "PanZoom"));
    add(EmptyReferences<dalvony::KeepOnScreen>(scene, "KeepOnScreen"));
    add(EmptyReferences<dalvony::UpgradeHandler>(scene, "UpgradeHandler"));
    // Comparing with an empty vector, rather than asking whether the list is empty, makes a
    // failure print the missing names.
    EXPECT_EQ(empty, std::vector<std::string>{});
}

}  // namespace
}  // namespace dalvony_test
