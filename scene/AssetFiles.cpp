/*
 * Picks the folder the game's data is read from and parses files below it into JSON documents. A
 * root given to SetAssetsRoot wins; otherwise the default is searched for once and kept, so later
 * changes to the environment variable go unnoticed.
 */
#include "scene/AssetFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

#ifndef DALVONY_SOURCE_ASSETS_DIR
#define DALVONY_SOURCE_ASSETS_DIR "assets"
#endif

namespace dalvony {

namespace {

namespace fs = std::filesystem;

std::string& RootOverride() {
    static std::string root;
    return root;
}

// The environment's folder, else share/dalvony beside the executable's bin/ (the installed layout,
// mirrored in the build tree), else the source tree the game was built from.
std::string FindDefaultRoot() {
    if (const char* env = std::getenv(kAssetsEnvironmentVariable); env && *env) return env;
    std::error_code ec;
    const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // The first parent_path drops the file name and the second drops bin: /opt/game/bin/app
        // leads to /opt/game/share/dalvony.
        fs::path beside = executable.parent_path().parent_path() / kInstalledAssetsFolder;
        if (fs::is_directory(beside, ec)) return beside.string();
    }
    return DALVONY_SOURCE_ASSETS_DIR;
}

}  // namespace

std::string AssetsRoot() {
    if (!RootOverride().empty()) return RootOverride();
    static const std::string root = FindDefaultRoot();
    return root;
}

void SetAssetsRoot(std::string root) {
    RootOverride() = std::move(root);
}

std::optional<nlohmann::json> LoadJsonAsset(std::string_view relativePath) {
    const std::string path = AssetsRoot() + "/" + std::string(relativePath);
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        engine::Log::Error("asset missing: " + path);
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // With exceptions off, a syntax error comes back as a discarded value, which must be tested
    // before the document is used.
    nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) {
        engine::Log::Error("asset is not valid JSON: " + path);
        return std::nullopt;
    }
    return document;
}

}  // namespace dalvony
