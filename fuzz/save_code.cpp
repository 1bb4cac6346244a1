// libFuzzer target for the save code: the whole check an import makes (form, version, checksum, zlib
// data, entries, every file as the start reads it). No input may crash it, hang it, allocate without
// bound or reach undefined behaviour, and a code it accepts must write back to a code that reads as
// the same content. Each input is read twice: as a code, and as the packed content inside a code with
// a sound checksum, so that the checks past the checksum see inputs of every shape too.

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/persistence/SaveCode.h"
#include "services/SaveKeeper.h"

namespace {

std::string Base64(std::string_view bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k) group = group << 8 | (k < n ? std::uint8_t(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kDigits[(group >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

// A code whose data is `packed`, compressed, with the checksum it needs.
std::string CodeAround(std::string_view packed) {
    uLongf size = compressBound(uLong(packed.size()));
    std::string compressed(size, '\0');
    compress(reinterpret_cast<Bytef*>(compressed.data()), &size,
             reinterpret_cast<const Bytef*>(packed.data()), uLong(packed.size()));
    compressed.resize(size);
    char checksum[9];
    std::snprintf(
        checksum, sizeof checksum, "%08x",
        unsigned(crc32(0, reinterpret_cast<const Bytef*>(compressed.data()), uInt(compressed.size()))));
    return std::string(engine::kSaveCodePrefix) + " 1 " + checksum + " " + Base64(compressed);
}

void CheckAndWriteBack(std::string_view code) {
    engine::SaveContent content;
    if (!dalvony::SaveKeeper::CheckCode(code, content).empty()) return;
    const engine::SaveCodeRead again = engine::DecodeSaveCode(engine::EncodeSaveCode(content));
    if (!again.content || again.content->files != content.files ||
        again.content->preferences.size() != content.preferences.size())
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CheckAndWriteBack(input);
    CheckAndWriteBack(CodeAround(input));
    return 0;
}
