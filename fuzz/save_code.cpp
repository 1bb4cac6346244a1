// libFuzzer target for the save code: the whole check an import makes (form, version, checksum, zlib
// data, entries, every file as the start reads it). No input may crash it, hang it, allocate without
// bound or reach undefined behaviour, and a code it accepts must write back to a code that reads as
// the same content.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/persistence/SaveCode.h"
#include "services/SaveKeeper.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view code(reinterpret_cast<const char*>(data), size);
    engine::SaveContent content;
    if (!dalvony::SaveKeeper::CheckCode(code, content).empty()) return 0;
    const engine::SaveCodeRead again = engine::DecodeSaveCode(engine::EncodeSaveCode(content));
    if (!again.content || again.content->files != content.files ||
        again.content->preferences.size() != content.preferences.size())
        __builtin_trap();
    return 0;
}
