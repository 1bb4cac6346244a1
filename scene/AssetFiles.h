#pragma once
// Where the game's data files live and how they are read. Every asset is JSON under one root folder
// (by default the source tree's assets/ folder; tests and tools may point it elsewhere). A missing or
// damaged file is logged and reported as no document; nothing throws out of here.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace dalvony {

std::string AssetsRoot();
// An empty root restores the default.
void SetAssetsRoot(std::string root);

// The parsed file at root/relativePath, or nothing (logged) when it is missing or not JSON.
std::optional<nlohmann::json> LoadJsonAsset(std::string_view relativePath);

}  // namespace dalvony
