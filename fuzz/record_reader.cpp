// libFuzzer target for the JSON record reader: no input may crash it, hang it or make it allocate
// without bound, and whatever it accepts must write back to a text that reads as the same record.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/persistence/JsonRecord.h"
#include "tests/platform_persistence/EveryFieldRecord.h"

namespace {

template <class T>
void ReadAndRoundTrip(std::string_view text) {
    T read{};
    if (!engine::FromJson(text, read)) return;
    const std::string written = engine::ToJson(read);
    T again{};
    if (!engine::FromJson(written, again) || !(again == read) || engine::ToJson(again) != written)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadAndRoundTrip<persistence_test::EveryField>(text);
    ReadAndRoundTrip<std::vector<persistence_test::EveryField>>(text);
    return 0;
}
