// libFuzzer target for the scene asset readers (farm layout, truck roads and flight paths, screen
// layouts): no input may crash them, hang them, allocate without bound or reach undefined behaviour.
// A refusal (AssetError, or a JSON error the loaders catch) is a sound outcome.

#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "scene/FarmLayout.h"
#include "scene/PathLayout.h"
#include "scene/UiLayout.h"

namespace {

template <class Parse>
void ReadAsAsset(const dalvony::Json& document, Parse parse) {
    try {
        parse(document);
    } catch (const dalvony::AssetError&) {
    } catch (const nlohmann::json::exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Parsed the way the asset loader parses a file.
    const dalvony::Json document =
        dalvony::Json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) return 0;
    ReadAsAsset(document, dalvony::ParseFarmLayout);
    ReadAsAsset(document, dalvony::ParsePathLayout);
    ReadAsAsset(document, [](const dalvony::Json& j) { return dalvony::ParseUiNode(j, ""); });
    return 0;
}
