// dalvony: the game. It opens its window by default; `--headless` runs it without one at a fixed time
// step, and so does a machine with no display (saying so in one line).

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/ScenarioRunner.h"
#include "app/Simulation.h"
#include "platform/backend/headless/HeadlessLoop.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/persistence/DataFolder.h"
#include "platform/persistence/FolderLock.h"
#include "platform/persistence/PreferenceStore.h"
#include "platform/persistence/SaveCode.h"
#include "presentation/Cheat.h"
#include "services/GameSession.h"
#include "services/GameWiring.h"
#include "services/SaveKeeper.h"
#include "services/WireAds.h"
#if DALVONY_HAS_CLIENT
#include "app/WindowFrames.h"
#include "platform/backend/sdl/Client.h"
#endif

namespace {

using dalvony::Options;

// A run that could save nothing ends with this status once it is over, so that a script or a soak
// can tell; the player was told when it happened.
constexpr int kProgressNotKept = 3;

int EndOfHeadlessRun(int code, const std::string& progressNotKept) {
    if (code != 0 || progressNotKept.empty()) return code;
    engine::Log::Error("the progress of this run was not kept: " + progressNotKept);
    return kProgressNotKept;
}

int RunHeadless(dalvony::GameSession& session, const Options& o) {
    engine::HeadlessLoop loop(session.Engine());
    if (o.seconds)
        loop.RunSeconds(*o.seconds);
    else
        loop.RunFrames(o.frames.value_or(600));
    const auto& time = session.Engine().Time();
    engine::Log::Info("headless run done: " + std::to_string(time.frameCount) + " frames, " +
                      std::to_string(time.time) + " s of game time");
    session.Quit();
    return EndOfHeadlessRun(0, session.ProgressNotKept());
}

// The script file, opened before the game starts so that a wrong name writes nothing; nothing
// (logged) when it cannot be read.
std::optional<std::ifstream> OpenScript(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        engine::Log::Error("the script " + path + " is a folder, not a file");
        return std::nullopt;
    }
    std::ifstream file(path);
    if (!file) {
        engine::Log::Error("cannot read the script " + path + ": " + std::strerror(errno));
        return std::nullopt;
    }
    return file;
}

// The whole of a save code file; false with `why` when it cannot be one.
bool ReadCodeFile(const std::string& path, std::string& code, std::string& why) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        why = std::filesystem::exists(path, ec) ? "not a plain file" : "no such file";
        return false;
    }
    if (std::filesystem::file_size(path, ec) > engine::kSaveCodeMaxBytes) {
        why = "too large to be a save code";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    code.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (file.bad()) why = std::strerror(errno);
    return !file.bad();
}

// The outside services' options. In a window consent follows the locale's territory unless the option
// says otherwise; headless runs and scripts have no player to ask and play alike on every machine, so
// there it is asked only when the option says so.
engine::ServiceKitOptions Kits(const Options& o, bool inWindow) {
    return {o.remoteConfig, o.consentRegion.value_or(inWindow && engine::ConsentRulesApplyHere())};
}

// The scenario runner: commands from the file, or from standard input for "-"; headless unless
// `frames` plays them in a window.
int RunScript(const Options& o, const std::filesystem::path& dataRoot, std::istream& script,
              std::unique_ptr<dalvony::FramePlayer> frames = nullptr) {
    dalvony::ScenarioRunner runner({.dataRoot = dataRoot, .seed = o.seed}, std::cout, Kits(o, false),
                                   std::move(frames));
    const int code = runner.Run(script);
    return EndOfHeadlessRun(code, runner.ProgressNotKept());
}

// Makes sure that `root` is a folder (creating it if missing); false (logged) when it cannot be one.
bool UsableDataFolder(const std::filesystem::path& root) {
    std::error_code ec;
    std::filesystem::create_directories(root, ec);
    if (std::filesystem::is_directory(root)) return true;
    engine::Log::Error(
        "the data folder " + root.string() +
        (std::filesystem::exists(root) ? " is not a folder" : " cannot be created: " + ec.message()));
    return false;
}

// --export-save and --import-save: the save code to or from a file, on the data folder's save (a
// damaged one restored from its backups first, as a start would).
int TransferSave(const Options& o, const std::filesystem::path& dataRoot) {
    const engine::Clock clock;
    const engine::DataFolder data(dataRoot, &clock);
    engine::PreferenceStore prefs(data.Root() / std::string(engine::PreferenceStore::kFileName).substr(1),
                                  &clock);
    dalvony::SaveKeeper keeper(data, prefs, clock);
    if (o.exportSave) {
        std::ofstream file(*o.exportSave, std::ios::binary | std::ios::trunc);
        file << keeper.ExportCode() << '\n';
        file.close();
        if (!file) {
            std::fprintf(stderr, "dalvony: cannot write the save code to %s: %s\n", o.exportSave->c_str(),
                         std::strerror(errno));
            return 1;
        }
        std::printf("dalvony: the save code is in %s\n", o.exportSave->c_str());
        return 0;
    }
    std::string code, why;
    if (!ReadCodeFile(*o.importSave, code, why)) {
        std::fprintf(stderr, "dalvony: cannot read %s: %s; nothing was changed\n", o.importSave->c_str(),
                     why.c_str());
        return 1;
    }
    if (const std::string problem = keeper.ImportCode(code); !problem.empty()) {
        std::fprintf(stderr, "dalvony: the save code was not imported: %s; nothing was changed\n",
                     problem.c_str());
        return 1;
    }
    std::printf("dalvony: the save code of %s is the game's save now\n", o.importSave->c_str());
    return 0;
}

#if DALVONY_HAS_CLIENT
// The game in its window on the real clock; nothing when no window opens (`whyNot` says why).
std::optional<int> RunClient(const Options& o, const std::filesystem::path& dataRoot, std::string& whyNot,
                             std::chrono::steady_clock::time_point startedAt) {
    dalvony::GameSession session({dataRoot, o.seed, std::nullopt}, Kits(o, true));
    engine::ClientOptions client;
    if (o.window.width && o.window.height)
        client.size = engine::WindowSize{*o.window.width, *o.window.height};
    // A played window keeps its size and place for the next run; automated runs leave them alone.
    client.keepPlacement = !o.frames && !o.window.benchFrames && !o.window.screenshot;
    client.frames = o.frames;
    if (o.window.screenshot) {
        client.screenshot = *o.window.screenshot;
        if (!client.frames) client.frames = dalvony::kScreenshotFrames;
    }
    client.benchFrames = o.window.benchFrames;
    client.startedAt = startedAt;
    auto window = engine::Client::Open(session.Engine(), client, whyNot);
    if (!window) return std::nullopt;
    // A played window shows the loading screen (and the consent prompt); automated runs count their
    // frames from the farm.
    if (client.keepPlacement)
        session.StartLoading();
    else if (!session.Boot())
        return 1;
    int code = window->Run();
    window.reset();
    session.Quit();
    return code;
}

// A script played in the window; nothing when no window opens (`whyNot` says why).
std::optional<int> RunScriptInWindow(const Options& o, const std::filesystem::path& dataRoot,
                                     std::istream& script, std::string& whyNot) {
    engine::ClientOptions client;
    if (o.window.width && o.window.height)
        client.size = engine::WindowSize{*o.window.width, *o.window.height};
    auto frames = dalvony::WindowFrames(client, whyNot);
    if (!frames) return std::nullopt;
    return RunScript(o, dataRoot, script, std::move(frames));
}
#endif

}  // namespace

int main(int argc, char** argv) {
    [[maybe_unused]] const auto startedAt = std::chrono::steady_clock::now();
    std::vector<std::string_view> args(argv + 1, argv + argc);
    dalvony::CommandLine line = dalvony::ParseCommandLine(args);
    switch (line.request) {
        case dalvony::CommandLine::Request::Help:
            dalvony::PrintUsage(stdout);
            return 0;
        case dalvony::CommandLine::Request::Version:
            dalvony::PrintVersion(stdout);
            return 0;
        case dalvony::CommandLine::Request::Mistake:
            std::fprintf(stderr, "dalvony: %s\n", line.mistake.c_str());
            dalvony::PrintUsage(stderr);
            return 2;
        case dalvony::CommandLine::Request::Run:
            break;
    }
    const Options& options = line.options;
    dalvony::SelectAdsFacade(options.ads);
    dalvony::Cheat::enabledByCommandLine = options.dev;
    dalvony::RegisterGameSetups();
    if (const auto& simulate = options.simulate; simulate.hours) {
        // The game's lines stay in its own log: the terminal shows the progress bar and the table.
        engine::Log::SetEchoToStderr(false);
        return dalvony::RunSimulation({*simulate.hours, simulate.player, options.seed}, *simulate.report,
                                      std::cout, std::cerr);
    }
    auto dataRoot = engine::DataFolder::RootFromArguments(args);
    if (!dataRoot) return 2;
    std::optional<std::ifstream> scriptFile;
    if (options.script && *options.script != "-" && !(scriptFile = OpenScript(*options.script))) return 2;
    if (!UsableDataFolder(*dataRoot)) return 2;
    // Held until the process ends, across every session of the run (the runner's restarts).
    const engine::FolderLock folderLock(*dataRoot);
    if (folderLock.Result() == engine::FolderLock::Outcome::HeldByAnother) {
        engine::Log::Error("the game is already running on the data folder " + dataRoot->string());
        return 2;
    }
    if (folderLock.Result() == engine::FolderLock::Outcome::Unavailable)
        engine::Log::Warning("the data folder cannot be locked (" + folderLock.Error() + ")");
    if (options.exportSave || options.importSave) return TransferSave(options, *dataRoot);
    if (!options.headless) {
#if DALVONY_HAS_CLIENT
        std::string whyNot;
        std::istream& script = scriptFile ? *scriptFile : std::cin;
        if (auto code = options.script ? RunScriptInWindow(options, *dataRoot, script, whyNot)
                                       : RunClient(options, *dataRoot, whyNot, startedAt))
            return *code;
        std::fprintf(stderr, "dalvony: no display available (%s): running the headless game instead\n",
                     whyNot.c_str());
#else
        std::fprintf(stderr, "dalvony: built without the window client: running the headless game instead\n");
#endif
    }
    if (options.script) return RunScript(options, *dataRoot, scriptFile ? *scriptFile : std::cin);
    dalvony::GameSession session({*dataRoot, options.seed, dalvony::DefaultFrozenClockStart()},
                                 Kits(options, false));
    if (!session.Boot()) {
        if (session.WaitsForPlayer())
            engine::Log::Error("the privacy consent prompt needs a player: run with a window, or a script");
        return 1;
    }
    return RunHeadless(session, options);
}
