#pragma once
// The real game booted headless (see tests/support/HandsGame.h), on a farm past its opening phase: ten
// calves bred, the first-run panel closed.

#include <string>

#include "progression/UpgradeHandler.h"
#include "tests/support/HandsGame.h"

namespace dalvony_test {

// A farm where the panel opens: the opening phase over, ten calves bred, the upgrade button shown as
// the tenth calf shows it.
inline void PastTheOpening(HandsGame& game) {
    game.SkipFirstRun();
    game.Farm().CowCreatedFromBreeding.Set(10);
    game.EndOpeningPhase();
    if (engine::GameObject* button = game.Farm().upgradeButton) button->SetActive(true);
    game.Step();
}

inline constexpr std::string_view kSheet = "Canvas/Panels/UpgradePanel";
inline std::string PagePath(std::string_view page, std::string_view part = {}) {
    std::string path = std::string(kSheet) + "/Pages/" + std::string(page);
    if (!part.empty()) path += "/" + std::string(part);
    return path;
}
inline std::string TopButtonPath(std::string_view button) {
    return std::string(kSheet) + "/TopButtons/" + std::string(button);
}

}  // namespace dalvony_test
