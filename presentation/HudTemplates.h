#pragma once
// The HUD's own templates, registered in the resources under these names: the message box, the rising
// "+amount" text of the HUD, the auto-click button's rising earning and the mark of a tap on the farm.

#include <string_view>

namespace engine {
class Resources;
}

namespace dalvony {

inline constexpr std::string_view kPopUpBoxTemplate = "PopUpBox";
inline constexpr std::string_view kRisingTextTemplate = "RisingText";
inline constexpr std::string_view kAutoClickEarningTemplate = "AutoClickEarning";
inline constexpr std::string_view kTapMarkTemplate = "TapMark";

void RegisterHudTemplates(engine::Resources& resources);

}  // namespace dalvony
