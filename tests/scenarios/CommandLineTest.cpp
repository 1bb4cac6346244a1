// The runner as another program drives it: the game binary reading a script from a pipe.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

struct Outcome {
    int exitCode;
    std::string out;
};

// Runs the game on a fresh data folder with `script` on standard input.
Outcome RunGame(const TempFolder& data, const std::string& script) {
    std::string command = "printf '" + script + "' | " DALVONY_BINARY_DIR "/app/dalvony --data " +
                          data.Path().string() + " --script - 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {-1, ""};
    std::string out;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(CommandLineTest, StateLinesOnStandardOutputAndExitCodes) {
    TempFolder good;
    Outcome ok = RunGame(good, "advance 1\\nstate\\n");
    ASSERT_EQ(ok.exitCode, 0);
    auto line = nlohmann::json::parse(ok.out);
    EXPECT_TRUE(line.contains("money"));
    EXPECT_TRUE(line.contains("counts"));

    TempFolder bad;
    Outcome malformed = RunGame(bad, "state\\nfly away\\nstate\\n");
    EXPECT_EQ(malformed.exitCode, 2);
    EXPECT_EQ(std::count(malformed.out.begin(), malformed.out.end(), '\n'), 1) << "stops at the bad line";
}

}  // namespace
}  // namespace dalvony_test
