/*
 * Turns the argument list into one CommandLine result and prints the usage and version texts.
 * Parsing walks the arguments once from left to right: it finds each option's row in a shared
 * table, works out its value and lets the row's function check and store it. The first bad
 * argument ends the walk with a Mistake, and help or version end it with their own request. Rules
 * that join several options are checked after the walk. The usage text is printed from the same
 * rows.
 */
#include "app/CommandLine.h"

#include <string>
#include <vector>

#include "app/ParseNumber.h"
#include "app/RunLimits.h"
#include "app/Simulation.h"
#include "platform/persistence/DataFolder.h"
#include "scene/AssetFiles.h"
#include "services/GameSession.h"

#ifndef DALVONY_VERSION
// Used when the build defines no version. A definition from the build must be a string literal,
// since PrintVersion passes it to a %s.
#define DALVONY_VERSION "unknown"
#endif

namespace dalvony {
namespace {

// An option's action on its value (empty for flags); false when the value is not acceptable.
using Apply = bool (*)(Options&, std::string_view value);

// One option as both the parser and the usage see it. An empty argument is what makes a row a
// flag: the parser then refuses a value instead of fetching one.
struct OptionRow {
    std::string name;
    std::string argument;  // shown in the usage; empty for a flag
    std::string help;
    // Completes the sentence "NAME takes ...", as in "--headless takes no value", so it has to
    // read well after that verb.
    std::string takes;  // what a sound value is, for the refusal of another
    Apply apply;
};

// Accepts 0 to most, both ends included, and leaves out alone on failure. The comparisons are
// negated so that a NaN, which compares false with everything, is refused; infinity fails the
// upper bound.
template <class T>
bool Number(std::string_view text, std::optional<T>& out, T most) {
    T value{};
    if (!ParseNumber(text, value) || !(value >= T{}) || !(value <= most)) return false;
    out = value;
    return true;
}

// "540x960"; each side 16 to 8192 pixels.
bool ParseSize(std::string_view text, WindowOptions& window) {
    // Splits at the first x. In "540x960x2" the height text is "960x2", which ParseNumber refuses
    // because the number does not fill it. Width and height are stored only after both pass, so
    // one is never set without the other.
    auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
    window.width = w;
    window.height = h;
    return true;
}

// An empty value is stored all the same; the false result makes the parser return a Mistake, which
// carries none of the options gathered so far.
bool Text(std::string_view value, std::optional<std::string>& out) {
    out = std::string(value);
    return !value.empty();
}

// --help and --version are answered before the table is consulted.
const std::vector<OptionRow>& Table() {
    const std::string mostFrames = std::to_string(kMostFramesPerRun);
    // Without the cast, to_string would print the double with six decimals, as 86400.000000.
    const std::string mostSeconds = std::to_string(std::uint64_t(kMostSecondsPerRun));
    const std::string mostHours = std::to_string(int(Simulation::kMostHours));
    static const std::vector<OptionRow> table{
        {"--headless", "", "run without a window at a fixed time step", "no value",
         [](Options& o, std::string_view) { return o.headless = true; }},
        {"--frames", "N", "run N frames (at most " + mostFrames + ", a day of game time), then exit",
         "a whole number from 0 to " + mostFrames,
         [](Options& o, std::string_view v) { return Number(v, o.frames, kMostFramesPerRun); }},
        {"--seconds", "T", "run T seconds of game time (at most " + mostSeconds + "), then exit (headless)",
         "0 to " + mostSeconds + " seconds",
         [](Options& o, std::string_view v) { return Number(v, o.seconds, kMostSecondsPerRun); }},
        {"--seed", "N", "seed of the game's random numbers", "a whole number",
         [](Options& o, std::string_view v) { return ParseNumber(v, o.seed); }},
        {"--script", "FILE",
         "play the game from a script (- reads standard input; its advance and frames commands\n"
         "                       take the bounds of --seconds and --frames): in the window, drawing\n"
         "                       every frame at the fixed step, or with --headless as fast as it goes",
         "a file name", [](Options& o, std::string_view v) { return Text(v, o.script); }},
        // The folder itself is read by DataFolder, which also refuses an empty one.
        {"--data", "DIR", "the data folder (saves, preferences, log)", "a folder",
         [](Options&, std::string_view) { return true; }},
        {"--ads", "max|test",
         "test: every video is faked and pays at once (default max: the ad kit's videos)", "max or test",
         [](Options& o, std::string_view v) {
             auto facade = ParseAdsFacade(v);
             // An unknown word leaves the default in place and is reported through the empty
             // optional.
             if (facade) o.ads = *facade;
             return facade.has_value();
         }},
        {"--size", "WxH", "window size (default 540x960, portrait; else the size of the last run)",
         "a size such as 540x960, each side 16 to 8192",
         [](Options& o, std::string_view v) { return ParseSize(v, o.window); }},
        {"--screenshot", "FILE",
         "write the last frame as a PNG (after --frames N, default " + std::to_string(kScreenshotFrames) +
             ")",
         "a file name", [](Options& o, std::string_view v) { return Text(v, o.window.screenshot); }},
        {"--remote-config", "URL|FILE",
         "fetch the remote configuration from http:// on this machine or from a file",
         "an http://127.0.0.1 address or a file name",
         [](Options& o, std::string_view v) {
             o.remoteConfig = std::string(v);
             return !v.empty();
         }},
        {"--consent-region", "yes|no",
         "whether privacy consent is asked (default: from the locale's territory, EEA and UK)", "yes or no",
         [](Options& o, std::string_view v) {
             if (v != "yes" && v != "no") return false;
             // Both words set the optional, so "no" stays distinct from the option not being
             // given.
             o.consentRegion = v == "yes";
             return true;
         }},
        {"--dev", "", "developers' aids: a press held over 10 seconds on the money coin adds money",
         "no value", [](Options& o, std::string_view) { return o.dev = true; }},
        {"--simulate", "HOURS",
         "play a new game headless for HOURS of game time (at most " + mostHours +
             ") with a simulated player, as fast as\n"
             "                       it goes; needs --report",
         "0 to " + mostHours + " hours",
         [](Options& o, std::string_view v) {
             return Number(v, o.simulate.hours, Simulation::kMostHours) && *o.simulate.hours > 0;
         }},
        {"--player", "idle|casual|greedy",
         "the simulated player (default casual): idle only follows the first-run panel, casual tends\n"
         "                       the farm every few seconds, greedy also buys all it can and watches every "
         "video",
         "idle, casual or greedy",
         [](Options& o, std::string_view v) {
             auto kind = ParsePlayerKind(v);
             if (kind) o.simulate.player = *kind;
             // The player kind has a default, so its value cannot tell whether the option was
             // given. This flag can, and the check after the parsing loop needs it.
             o.simulate.playerGiven = true;
             return kind.has_value();
         }},
        {"--report", "DIR",
         "where --simulate writes timeline.csv (a row a game minute) and timeline.svg (its plot)", "a folder",
         [](Options& o, std::string_view v) { return Text(v, o.simulate.report); }},
        {"--export-save", "FILE", "write the save code of the game in the data folder to FILE, then exit",
         "a file name", [](Options& o, std::string_view v) { return Text(v, o.exportSave); }},
        {"--import-save", "FILE",
         "make the save code in FILE the game's save (checked whole first; the save it replaces is\n"
         "                       kept among the backups), then exit",
         "a file name", [](Options& o, std::string_view v) { return Text(v, o.importSave); }},
        {"--bench-frames", "N", "render N frames as fast as possible, print frame-time statistics",
         "a whole number from 1 to " + mostFrames,
         [](Options& o, std::string_view v) {
             // Number lets 0 through, so it is refused here. The order matters: the optional is
             // read only once Number has filled it.
             return Number(v, o.window.benchFrames, kMostFramesPerRun) && *o.window.benchFrames > 0;
         }},
    };
    return table;
}

// Matches the whole name only, so abbreviations are not recognised; null when no row has it.
const OptionRow* Find(std::string_view name) {
    for (const OptionRow& row : Table())
        if (row.name == name) return &row;
    return nullptr;
}

// Starts from a fresh CommandLine, so options parsed before a help, version or mistake answer are
// dropped.
CommandLine Answer(CommandLine::Request request, std::string mistake = {}) {
    CommandLine line;
    line.request = request;
    line.mistake = std::move(mistake);
    return line;
}

CommandLine Mistake(std::string what) {
    return Answer(CommandLine::Request::Mistake, std::move(what));
}

}  // namespace

// Order decides between answers: a --help ahead of a bad option wins, and a bad option ahead of
// --help is reported instead. When an option is repeated, the later value replaces the earlier
// one.
CommandLine ParseCommandLine(std::span<const std::string_view> args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") return Answer(CommandLine::Request::Help);
        if (arg == "--version") return Answer(CommandLine::Request::Version);
        // An optional rather than an empty view, so that "--headless=" counts as a flag given a
        // value and is refused.
        std::optional<std::string_view> inlineValue;
        if (auto equals = arg.find('='); arg.starts_with("--") && equals != std::string_view::npos) {
            // The value has to be taken before arg is shortened. "--size=800x600" gives the value
            // "800x600" and the name "--size".
            inlineValue = arg.substr(equals + 1);
            arg = arg.substr(0, equals);
        }
        const OptionRow* row = Find(arg);
        // Quotes the argument as typed, with any "=value" part that was cut from arg.
        if (!row) return Mistake("unknown option " + std::string(args[i]));
        const std::string refusal = row->name + " takes " + row->takes;
        std::string_view value;
        if (row->argument.empty()) {
            if (inlineValue) return Mistake(refusal);
        } else if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // Consumes the next argument whatever it looks like: in "--script --headless" the
            // second word becomes the file name. The increment keeps the loop from reading it
            // again as an option.
            value = args[++i];
        } else {
            return Mistake(refusal);
        }
        if (!row->apply(line.options, value)) return Mistake(refusal);
    }
    // These rules wait for the end of the loop because the options may come in any order.
    const SimulateOptions& simulate = line.options.simulate;
    if (simulate.hours && !simulate.report) return Mistake("--simulate needs --report DIR");
    if (!simulate.hours && (simulate.report || simulate.playerGiven))
        return Mistake("--player and --report go with --simulate");
    return line;
}

void PrintUsage(std::FILE* to) {
    std::fprintf(to, "usage: dalvony [OPTION]...\nDalvony Farm, an idle dairy-farm tycoon.\n\n");
    for (const OptionRow& row : Table()) {
        // Names shorter than 20 characters are padded so the help texts line up; a longer one
        // pushes its help to the right. Help starts after 2 + 20 + 1 = 23 columns, the indent that
        // continuation lines in the table carry themselves.
        std::string left = row.name + (row.argument.empty() ? "" : " ") + row.argument;
        std::fprintf(to, "  %-20s %s\n", left.c_str(), row.help.c_str());
    }
    // These two have no row in the table, so they are listed by hand.
    std::fprintf(to, "  %-20s %s\n  %-20s %s\n", "--help", "print this help and exit", "--version",
                 "print the version and exit");
    const std::string root = engine::DataFolder::DefaultRoot().string();
    // The log file's name is a string view, which need not end in a null character, so its length
    // is passed through %.*s, as an int because printf requires that.
    std::fprintf(
        to,
        "\nFiles:\n"
        "  data folder  %s (--data DIR for another; $XDG_DATA_HOME/dalvony when set)\n"
        "  log file     %s%.*s\n"
        "  assets       %s ($DALVONY_ASSETS_DIR overrides)\n"
        "\nKeys in the window: F11 full screen, F12 screenshot into the working folder.\n"
        "\nExit status: 0 done; 1 the game could not start; 2 a mistake on the command line or in a\n"
        "script, or the game already running on the data folder; 3 (headless) the run could\n"
        "save nothing, as it said when it happened.\n",
        root.c_str(), root.c_str(), int(GameSession::kLogFile.size()), GameSession::kLogFile.data(),
        AssetsRoot().c_str());
}

void PrintVersion(std::FILE* to) {
    std::fprintf(to, "dalvony %s\n", DALVONY_VERSION);
}

}  // namespace dalvony
