#pragma once
// The game's command line: one table of options, from which both the parser and the usage text are
// made, so an option is added in one place. `--name VALUE` and `--name=VALUE` are the same.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/SimulatedPlayer.h"
#include "services/WireAds.h"

namespace dalvony {

struct WindowOptions {
    std::optional<int> width, height;  // none: the size kept from the last run, else the default
    std::optional<std::string> screenshot;
    std::optional<std::uint64_t> benchFrames;
};

// The economy simulator's run.
struct SimulateOptions {
    std::optional<double> hours;
    PlayerKind player = PlayerKind::Casual;
    std::optional<std::string> report;  // the folder
    bool playerGiven = false;
};

struct Options {
    bool headless = false;
    std::optional<std::uint64_t> frames;
    std::optional<double> seconds;
    std::uint64_t seed = 1;
    std::optional<std::string> script;
    AdsFacade ads = AdsFacade::Mediation;
    bool dev = false;  // developers' aids
    WindowOptions window;
    SimulateOptions simulate;
    // Outside services: where the remote configuration comes from (none: the defaults), and whether
    // consent rules apply (none: from the locale's territory; scripts take "no").
    std::string remoteConfig;
    std::optional<bool> consentRegion;
    // The save code: written to this file, or read from it and made the game's save; then the run ends.
    std::optional<std::string> exportSave, importSave;
};

// A screenshot with no frame count is taken once the farm has had a second to settle.
constexpr std::uint64_t kScreenshotFrames = 60;

struct CommandLine {
    enum class Request { Run, Help, Version, Mistake };
    Request request = Request::Run;
    Options options;
    std::string mistake;  // what was wrong, for Request::Mistake
};

// The arguments after the program name.
CommandLine ParseCommandLine(std::span<const std::string_view> args);

// The synopsis and every option, then where the game keeps its files.
void PrintUsage(std::FILE* to);
// "dalvony <version>".
void PrintVersion(std::FILE* to);

}  // namespace dalvony
