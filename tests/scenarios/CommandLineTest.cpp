// The runner as another program drives it: the game binary reading a script from a pipe.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

struct Outcome {
    // Holds -1 when the pipe could not be opened or the command did not exit normally, so no
    // expected status can match it by accident.
    int exitCode;
    std::string out;
};

// Runs a shell command, collecting its standard output.
Outcome RunShell(const std::string& command) {
    // The pipe carries standard output only. Standard error goes wherever the command's own
    // redirection sends it.
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {-1, ""};
    std::string out;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    // This is a wait status and not yet the exit code: on Linux an exit with 2 arrives as 512, so
    // it has to be decoded before it is compared.
    int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// Runs the game binary with `arguments` (standard error into `out` when `withErrors`).
Outcome RunBinary(const std::string& arguments, const std::string& input, bool withErrors) {
    // The shell's printf turns the two characters \n into line ends, which is why the scripts here
    // write "\\n". The input stands in single quotes as the format string, so it must contain
    // neither a single quote nor a percent sign. A pipeline's status is that of its last command,
    // here the game.
    return RunShell("printf '" + input + "' | " DALVONY_BINARY_DIR "/app/dalvony " + arguments +
                    (withErrors ? " 2>&1" : " 2>/dev/null"));
}

// Runs the game on a fresh data folder with `script` on standard input.
Outcome RunGame(const TempFolder& data, const std::string& script) {
    return RunBinary("--data " + data.Path().string() + " --headless --script -", script, false);
}

TEST(CommandLineTest, StateLinesOnStandardOutputAndExitCodes) {
    TempFolder good;
    Outcome ok = RunGame(good, "advance 1\\nstate\\n");
    ASSERT_EQ(ok.exitCode, 0);
    // Parsing the whole output as one document also proves that nothing else was printed; any
    // extra text would make the parser throw.
    auto line = nlohmann::json::parse(ok.out);
    EXPECT_TRUE(line.contains("money"));
    EXPECT_TRUE(line.contains("counts"));

    TempFolder bad;
    Outcome malformed = RunGame(bad, "state\\nfly away\\nstate\\n");
    EXPECT_EQ(malformed.exitCode, 2);
    // The script asks for the state twice, before and after the bad line. A single line end means
    // that the second request was never reached.
    EXPECT_EQ(std::count(malformed.out.begin(), malformed.out.end(), '\n'), 1) << "stops at the bad line";
}

// A command line that cannot run says why and stops with 2 before it writes anything.
TEST(CommandLineTest, UnusableArgumentsStopBeforeAnythingIsWritten) {
    TempFolder place;
    // Only named here and never created, so its existence after a run would show that the program
    // had written something.
    const std::filesystem::path data = place.Path() / "data";
    const std::filesystem::path plainFile = place.Path() / "plain";
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before the first run.
    std::ofstream(plainFile) << "mine";
    const std::string folder = " --data " + data.string();
    const struct {
        std::string arguments;
        std::string message;
    } cases[] = {
        {"--headless --frames 99999999999999" + folder, "--frames takes a whole number from 0 to 5184000"},
        {"--headless --seconds 1e9" + folder, "--seconds takes 0 to 86400 seconds"},
        {"--headless --seconds inf" + folder, "--seconds takes 0 to 86400 seconds"},
        {"--script " + place.Path().string() + folder, "is a folder, not a file"},
        {"--script " + (place.Path() / "missing.txt").string() + folder, "cannot read the script"},
        {"--headless --frames 1 --data " + plainFile.string(), "is not a folder"},
        {"--script - --data " + plainFile.string(), "is not a folder"},
        {"--simulate 1" + folder, "--simulate needs --report DIR"},
        {"--simulate 0 --report " + data.string(), "--simulate takes 0 to 1000 hours"},
        {"--simulate 1 --player lazy --report " + data.string(), "--player takes idle, casual or greedy"},
        {"--player idle" + folder, "--player and --report go with --simulate"},
    };
    for (const auto& c : cases) {
        // Standard error is merged into the output because that is where the messages go. The
        // script on the pipe would run if the arguments were wrongly accepted.
        const Outcome outcome = RunBinary(c.arguments, "state\\n", true);
        EXPECT_EQ(outcome.exitCode, 2) << c.arguments;
        EXPECT_NE(outcome.out.find(c.message), std::string::npos) << c.arguments << ": " << outcome.out;
        EXPECT_FALSE(std::filesystem::exists(data)) << c.arguments;
        std::ifstream plain(plainFile);
        // Some cases pass this file as the data folder, so its content is checked after each run.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(plain), {}), "mine") << c.arguments;
    }
}

// A file that cannot be opened gives an empty text and no error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(CommandLineTest, HelpVersionAndMistakesAnswerOnTheRightStreamWithTheirStatus) {
    struct Case {
        const char* arguments;
        int exitCode;
        // Fragments that must appear on each stream. An empty list is a check too: that stream
        // must then stay completely empty.
        std::vector<const char*> onStdout, onStderr;
    };
    const Case cases[] = {
        {"--help", 0, {"usage: dalvony", "--data DIR", "/dalvony.log", "data folder"}, {}},
        {"--headless --help", 0, {"usage: dalvony"}, {}},
        {"--version", 0, {"dalvony " DALVONY_VERSION "\n"}, {}},
        {"--bogus", 2, {}, {"unknown option --bogus", "usage: dalvony"}},
        {"--frames", 2, {}, {"--frames takes a whole number", "usage: dalvony"}},
        {"--frames ten", 2, {}, {"--frames takes a whole number"}},
        {"--headless=yes", 2, {}, {"--headless takes no value"}},
        {"--size 10x10", 2, {}, {"--size takes a size"}},
        {"--ads maybe", 2, {}, {"--ads takes max or test"}},
    };
    TempFolder scratch;
    const std::filesystem::path err = scratch.Path() / "stderr";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        // Calls the shell directly to keep the two streams apart. The redirection empties the file
        // on every run, so no message carries over from the case before.
        Outcome o =
            RunShell(DALVONY_BINARY_DIR "/app/dalvony " + std::string(c.arguments) + " 2>" + err.string());
        std::string errors = ReadFile(err);
        EXPECT_EQ(o.exitCode, c.exitCode);
        for (const char* text : c.onStdout) EXPECT_NE(o.out.find(text), std::string::npos) << text;
        for (const char* text : c.onStderr) EXPECT_NE(errors.find(text), std::string::npos) << text;
        // Each answer goes to one stream only.
        if (c.onStdout.empty()) {
            EXPECT_EQ(o.out, "");
        }
        if (c.onStderr.empty()) {
            EXPECT_EQ(errors, "");
        }
    }
}

TEST(CommandLineTest, AnOptionValueMayFollowAnEqualsSign) {
    TempFolder data;
    Outcome o =
        RunBinary("--data=" + data.Path().string() + " --seed=7 --headless --script=-", "state\\n", false);
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_TRUE(nlohmann::json::parse(o.out).contains("money"));
    // The log lying in the given folder shows that the value after the equals sign was really
    // used.
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "dalvony.log"));
}

TEST(CommandLineTest, WithTheTestAdsAVideoPaysTheMomentItIsWatched) {
    TempFolder data;
    // The script sets `ad none` before it presses the watch button, so gems paid in spite of it
    // show that the test ads do not follow that command.
    const std::string script =
        "pref int AllTutorialStep 1\\nrestart\\nad none\\ncall RvHandler.OpenDimondRewardPanel\\nframes 1\\n"
        "press Canvas/Panels/RvPanels/dimondRewardPanelPre/Card/WatchVideoButton\\nstate\\n";
    Outcome o =
        RunBinary("--ads test --data " + data.Path().string() + " --headless --script -", script, false);
    ASSERT_EQ(o.exitCode, 0);
    const std::string gems = nlohmann::json::parse(o.out)["gems"];
    // The stored texts are 0.15 × 10^2 = 15 and 0.18 × 10^2 = 18, the starting 10 gems plus the
    // offer's 5 or 8.
    EXPECT_TRUE(gems == "0.15,2" || gems == "0.18,2") << gems << ": 10 and the offer's 5 or 8, no kit asked";
}

}  // namespace
// A short simulation through the executable: its report files, the milestone table on standard output.
TEST(CommandLineTest, TheSimulatorWritesItsReportAndMilestones) {
    TempFolder report;
    // 0.05 hours are three minutes of game time, which is what fixes the number of rows counted
    // below.
    const Outcome o =
        RunBinary("--simulate 0.05 --player greedy --seed 2 --report " + report.Path().string(), "", false);
    ASSERT_EQ(o.exitCode, 0);
    EXPECT_NE(o.out.find("game time  milestone"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("milking bought"), std::string::npos) << o.out;
    const std::string csv = ReadFile(report.Path() / "timeline.csv");
    // Only the beginning of the header is compared, so columns added at the end do not break the
    // test.
    EXPECT_TRUE(csv.starts_with("minute,money,gems,earnings_per_second,player_level,breeding_level")) << csv;
    // The minutes 0, 1, 2 and 3 give four rows, and the header makes five. The last row must end
    // with a line break to be counted.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 5) << "a header and the minutes 0 to 3";
    const std::string svg = ReadFile(report.Path() / "timeline.svg");
    EXPECT_TRUE(svg.starts_with("<svg")) << svg.substr(0, 80);
    EXPECT_NE(svg.find("milking bought"), std::string::npos) << "its marker";
}

}  // namespace dalvony_test
