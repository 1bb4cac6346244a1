// dalvony: the game. It opens its window by default; `--headless` runs it without one at a fixed time
// step, and so does a machine with no display (saying so in one line).

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ParseNumber.h"
#include "app/RunLimits.h"
#include "app/ScenarioRunner.h"
#include "platform/backend/headless/HeadlessLoop.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/persistence/DataFolder.h"
#include "services/GameSession.h"
#include "services/GameWiring.h"
#if DALVONY_HAS_CLIENT
#include "platform/backend/sdl/Client.h"
#endif

namespace {

using dalvony::ParseNumber;

struct WindowOptions {
    int width = 540, height = 960;
    std::optional<std::string> screenshot;
    std::optional<std::uint64_t> benchFrames;
};

struct Options {
    bool headless = false;
    std::optional<std::uint64_t> frames;
    std::optional<double> seconds;
    std::uint64_t seed = 1;
    std::optional<std::string> script;  // headless only
    WindowOptions window;
};

// A screenshot with no frame count is taken once the farm has had a second to settle.
constexpr std::uint64_t kScreenshotFrames = 60;

void PrintUsage() {
    std::fprintf(
        stderr,
        "usage: dalvony [--headless] [--frames N | --seconds T] [--seed N] [--data DIR] [--script FILE]\n"
        "               [--size WxH] [--screenshot FILE] [--bench-frames N]\n"
        "  --headless        run without a window at a fixed time step\n"
        "  --frames N        run N frames (at most %llu, a day of game time), then exit\n"
        "  --seconds T       run T seconds of game time (at most %llu), then exit (headless)\n"
        "  --seed N          seed of the game's random numbers\n"
        "  --script FILE     play the game headless from a script (- reads standard input); its\n"
        "                    advance S and frames N take the same bounds as --seconds and --frames\n"
        "  --data DIR        the data folder (default: $XDG_DATA_HOME/dalvony)\n"
        "  --size WxH        window size (default 540x960, portrait)\n"
        "  --screenshot FILE write the last frame as a PNG (after --frames N, default %d)\n"
        "  --bench-frames N  render N frames as fast as possible, print frame-time statistics\n",
        static_cast<unsigned long long>(dalvony::kMostFramesPerRun),
        static_cast<unsigned long long>(dalvony::kMostSecondsPerRun), int(kScreenshotFrames));
}

// "540x960"; each side 16 to 8192 pixels.
bool ParseSize(std::string_view text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
    width = w;
    height = h;
    return true;
}

std::optional<Options> Refused(const std::string& why) {
    std::fprintf(stderr, "dalvony: %s\n", why.c_str());
    return std::nullopt;
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--frames") {
            std::uint64_t n = 0;
            auto v = value();
            if (!v || !ParseNumber(*v, n) || n > dalvony::kMostFramesPerRun)
                return Refused("--frames takes a whole number from 0 to " +
                               std::to_string(dalvony::kMostFramesPerRun));
            o.frames = n;
        } else if (arg == "--seconds") {
            double s = 0;
            auto v = value();
            if (!v || !ParseNumber(*v, s) || !(s >= 0) || !(s <= dalvony::kMostSecondsPerRun))
                return Refused("--seconds takes 0 to " +
                               std::to_string(std::uint64_t(dalvony::kMostSecondsPerRun)) + " seconds");
            o.seconds = s;
        } else if (arg == "--script") {
            auto v = value();
            if (!v || v->empty()) return std::nullopt;
            o.script = std::string(*v);
            o.headless = true;
        } else if (arg == "--seed") {
            auto v = value();
            if (!v || !ParseNumber(*v, o.seed)) return std::nullopt;
        } else if (arg == "--data") {
            if (!value()) return std::nullopt;  // the folder itself is read by DataFolder
        } else if (arg == "--size") {
            auto v = value();
            if (!v || !ParseSize(*v, o.window.width, o.window.height)) return std::nullopt;
        } else if (arg == "--screenshot") {
            auto v = value();
            if (!v || v->empty()) return std::nullopt;
            o.window.screenshot = std::string(*v);
        } else if (arg == "--bench-frames") {
            std::uint64_t n = 0;
            auto v = value();
            if (!v || !ParseNumber(*v, n) || n == 0) return std::nullopt;
            o.window.benchFrames = n;
        } else if (!arg.starts_with("--data=")) {
            return std::nullopt;
        }
    }
    return o;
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
    return 0;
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

// The scenario runner: commands from the file, or from standard input for "-".
int RunScript(const Options& o, const std::filesystem::path& dataRoot, std::istream& script) {
    dalvony::ScenarioRunner runner({.dataRoot = dataRoot, .seed = o.seed}, std::cout);
    return runner.Run(script);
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

#if DALVONY_HAS_CLIENT
// The game in its window on the real clock; nothing when no window opens (`whyNot` says why).
std::optional<int> RunClient(const Options& o, const std::filesystem::path& dataRoot, std::string& whyNot) {
    dalvony::GameSession session({dataRoot, o.seed, std::nullopt});
    engine::ClientOptions client;
    client.size = {o.window.width, o.window.height};
    client.frames = o.frames;
    if (o.window.screenshot) {
        client.screenshot = *o.window.screenshot;
        if (!client.frames) client.frames = kScreenshotFrames;
    }
    client.benchFrames = o.window.benchFrames;
    auto window = engine::Client::Open(session.Engine(), client, whyNot);
    if (!window) return std::nullopt;
    if (!session.Boot()) return 1;
    int code = window->Run();
    window.reset();
    session.Quit();
    return code;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    dalvony::RegisterGameSetups();
    auto options = ParseOptions(argc, argv);
    if (!options) {
        PrintUsage();
        return 2;
    }
    std::vector<std::string_view> args(argv + 1, argv + argc);
    auto dataRoot = engine::DataFolder::RootFromArguments(args);
    if (!dataRoot) return 2;
    std::optional<std::ifstream> scriptFile;
    if (options->script && *options->script != "-" && !(scriptFile = OpenScript(*options->script))) return 2;
    if (!UsableDataFolder(*dataRoot)) return 2;
    if (!options->headless) {
#if DALVONY_HAS_CLIENT
        std::string whyNot;
        if (auto code = RunClient(*options, *dataRoot, whyNot)) return *code;
        std::fprintf(stderr, "dalvony: no display available (%s): running the headless game instead\n",
                     whyNot.c_str());
#else
        std::fprintf(stderr, "dalvony: built without the window client: running the headless game instead\n");
#endif
    }
    if (options->script) return RunScript(*options, *dataRoot, scriptFile ? *scriptFile : std::cin);
    dalvony::GameSession session({*dataRoot, options->seed, dalvony::DefaultFrozenClockStart()});
    if (!session.Boot()) return 1;
    return RunHeadless(session, *options);
}
