#pragma once
// The game's two scenes.

namespace dalvony {

inline constexpr const char* kLoadingScene = "Loading";
inline constexpr const char* kMainScene = "Dalvony New";

}  // namespace dalvony
