#pragma once
// The upgrade panel in the real game (tests/support/RealGame.h): the progress at which it opens, and
// the paths of its pages and top buttons.

#include <string>

#include "progression/UpgradeHandler.h"
#include "tests/support/RealGame.h"

namespace dalvony_test {

// A farm where the panel opens: the opening phase over, ten calves bred, the upgrade button shown as
// the tenth calf shows it.
inline constexpr Progress kPastTheOpening{
    .firstRunClosed = true, .calvesBred = 10, .openingOver = true, .upgradeButtonShown = true};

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
