// libFuzzer target for one save file's reader (the file is chosen at build time, DALVONY_FUZZ_SAVE_FILE):
// the check the start makes before the game takes a file, which is also what decides a restore from
// the backups. No input may crash it, hang it or reach undefined behaviour.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"
#include "services/SaveFiles.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    dalvony::SaveFileDamage(DALVONY_FUZZ_SAVE_FILE, text);
    return 0;
}
