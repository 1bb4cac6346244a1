// dalvony: the game. `--headless` runs it without a window at a fixed time step.

#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend/headless/HeadlessLoop.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "scene/SceneNames.h"
#include "scene/Scenes.h"

namespace {

struct Options {
    bool headless = false;
    std::optional<std::uint64_t> frames;
    std::optional<double> seconds;
    std::uint64_t seed = 1;
};

void PrintUsage() {
    std::fprintf(stderr,
                 "usage: dalvony [--headless] [--frames N | --seconds T] [--seed N]\n"
                 "  --headless    run without a window at a fixed time step\n"
                 "  --frames N    run N frames, then exit\n"
                 "  --seconds T   run T seconds of game time, then exit\n"
                 "  --seed N      seed of the game's random numbers\n");
}

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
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
            if (!v || !ParseNumber(*v, n)) return std::nullopt;
            o.frames = n;
        } else if (arg == "--seconds") {
            double s = 0;
            auto v = value();
            if (!v || !ParseNumber(*v, s) || !(s >= 0)) return std::nullopt;
            o.seconds = s;
        } else if (arg == "--seed") {
            auto v = value();
            if (!v || !ParseNumber(*v, o.seed)) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return o;
}

int RunHeadless(engine::Engine& engine, const Options& o) {
    engine::HeadlessLoop loop(engine);
    if (o.seconds)
        loop.RunSeconds(*o.seconds);
    else
        loop.RunFrames(o.frames.value_or(600));
    engine.Quit();
    engine::Log::Info("headless run done: " + std::to_string(engine.Time().frameCount) + " frames, " +
                      std::to_string(engine.Time().time) + " s of game time");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    auto options = ParseOptions(argc, argv);
    if (!options) {
        PrintUsage();
        return 2;
    }
    engine::Engine engine(options->seed);
    dalvony::RegisterScenes(engine);
    engine.LoadScene(dalvony::kMainScene);
    return RunHeadless(engine, *options);
}
