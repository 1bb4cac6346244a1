#include "scene/AssetFiles.h"

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

#ifndef DALVONY_ASSETS_DIR
#define DALVONY_ASSETS_DIR "assets"
#endif

namespace dalvony {

namespace {

std::string& RootOverride() {
    static std::string root;
    return root;
}

}  // namespace

std::string AssetsRoot() {
    return RootOverride().empty() ? std::string(DALVONY_ASSETS_DIR) : RootOverride();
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
    nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) {
        engine::Log::Error("asset is not valid JSON: " + path);
        return std::nullopt;
    }
    return document;
}

}  // namespace dalvony
