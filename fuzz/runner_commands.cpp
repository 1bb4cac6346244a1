// libFuzzer target for the scenario runner's command lines, played on one game booted at the start
// (in a temporary data folder): no line may crash the runner or the game, or reach undefined
// behaviour; a refusal is a sound outcome. Commands that run game time past a second, and restarts,
// are left out: they are the same parsing as their short forms, and their length is not a fault.

#include <unistd.h>
#include <cstddef>
#include <cstdint>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include "app/ParseNumber.h"
#include "app/ScenarioRunner.h"
#include "platform/core/Log.h"

namespace {

// Never destroyed: the game's teardown at exit would come after the runtime's own statics are gone.
dalvony::ScenarioRunner* runner = nullptr;
std::ostringstream states;

// The first two words of a line, as the runner splits them.
bool RunsLong(std::string_view line) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) return false;
    line.remove_prefix(start);
    const std::size_t end = std::min(line.find_first_of(" \t"), line.size());
    const std::string_view command = line.substr(0, end);
    if (command == "restart") return true;
    if (command != "advance" && command != "frames") return false;
    std::string_view rest = line.substr(end);
    rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
    rest = rest.substr(0, std::min(rest.find_first_of(" \t#"), rest.size()));
    double amount = 0;
    if (!dalvony::ParseNumber(rest, amount)) return false;
    return command == "advance" ? !(amount <= 1) : !(amount <= 60);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("dalvony-fuzz-runner-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    runner = new dalvony::ScenarioRunner(dalvony::ScenarioOptions{folder, 1}, states);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(lines, line);) {
        if (RunsLong(line)) continue;
        std::string error;
        runner->Execute(line, error);
    }
    states.str({});
    return 0;
}
