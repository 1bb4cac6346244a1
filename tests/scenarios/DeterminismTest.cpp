// The same script with the same seed on an empty data folder prints the same state lines and leaves
// the same save files, byte for byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/ScenarioRunner.h"
#include "tests/support/TempFolder.h"

namespace dalvony {
namespace {

// Every file of the folder but the preference store (SQLite's pages and journal salts are its own
// business; its content is compared through the state lines) and the diagnostic log (it names the
// folder).
std::map<std::string, std::string> SaveFiles(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name.rfind("preferences.sqlite", 0) == 0 || name == "dalvony.log")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        files[name] = content.str();
    }
    return files;
}

std::string Play(const std::filesystem::path& data, const std::string& script) {
    std::ostringstream out;
    std::istringstream in(script);
    ScenarioRunner runner({.dataRoot = data, .seed = 7}, out);
    EXPECT_EQ(runner.Run(in), 0);
    return out.str();
}

TEST(DeterminismTest, SameScriptSameSeedSameOutputAndFiles) {
    const std::string script =
        "state\n"
        "advance 30\n"
        "state\n"
        "pause\n"
        "resume\n"
        "restart\n"
        "advance 30\n"
        "state\n";
    dalvony_test::TempFolder first, second;
    std::string a = Play(first.Path(), script);
    std::string b = Play(second.Path(), script);
    EXPECT_EQ(a, b);
    EXPECT_EQ(SaveFiles(first.Path()), SaveFiles(second.Path()));
}

}  // namespace
}  // namespace dalvony
