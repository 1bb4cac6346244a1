#pragma once
// Where the game's data files live and how they are read. Every asset is JSON under one root folder:
// $DALVONY_ASSETS_DIR when set, else share/dalvony beside the executable's folder (installed, and in the
// build tree), else the source tree's assets/ folder; tests and tools may point it elsewhere. A missing
// or damaged file is logged and reported as no document; nothing throws out of here.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "scene/JsonRead.h"

namespace dalvony {

inline constexpr const char* kAssetsEnvironmentVariable = "DALVONY_ASSETS_DIR";
// Relative to the installation prefix.
inline constexpr const char* kInstalledAssetsFolder = "share/dalvony";

std::string AssetsRoot();
// An empty root restores the default.
void SetAssetsRoot(std::string root);

// The parsed file at root/relativePath, or nothing (logged) when it is missing or not JSON.
std::optional<nlohmann::json> LoadJsonAsset(std::string_view relativePath);

// The asset read by `parse` (which throws AssetError on unsound data), or nothing (logged with the
// asset's name and the place of the fault).
template <class T, class Parse>
std::optional<T> ParseJsonAsset(std::string_view relativePath, Parse parse) {
    std::optional<nlohmann::json> document = LoadJsonAsset(relativePath);
    if (!document) return std::nullopt;
    try {
        return parse(*document);
    } catch (const AssetError& error) {
        engine::Log::Error(std::string(relativePath) + ": " + error.what());
    } catch (const nlohmann::json::exception& error) {
        engine::Log::Error(std::string(relativePath) + ": " + error.what());
    }
    return std::nullopt;
}

}  // namespace dalvony
