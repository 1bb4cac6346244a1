// A save must survive the game being killed at any instant: a child process replaces a file in a tight
// loop and is killed with SIGKILL at random moments; every time, the file must hold one whole version.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "platform/core/Log.h"
#include "platform/persistence/DataFolder.h"
#include "tests/platform_persistence/FileContent.h"
#include "tests/support/TempFolder.h"

namespace persistence_test {
namespace {

constexpr std::string_view kName = "/mf_UpgradeData";

// Version n of the file: its own number and a padding whose length changes with n, so that a mix of
// two versions or a cut-off one cannot pass for a whole one.
std::string Version(std::int64_t n) {
    nlohmann::ordered_json json;
    json["n"] = n;
    json["pad"] = std::string(4000 + std::size_t(n * 7919 % 8000), char('a' + n % 26));
    return json.dump();
}

[[noreturn]] void SaveForever(const std::filesystem::path& root, std::int64_t from) {
    engine::Log::SetEchoToStderr(false);
    const engine::DataFolder data(root);
    for (std::int64_t n = from;; ++n)
        if (!data.Replace(kName, Version(n))) ::_exit(2);
}

bool HasTemporary(const std::filesystem::path& root) {
    for (const auto& entry : std::filesystem::directory_iterator(root))
        if (entry.path().filename().string().starts_with(".tmp-")) return true;
    return false;
}

// Two hundred "removed unfinished save" lines tell nothing; silence them while the test runs.
class QuietLog {
public:
    QuietLog() { engine::Log::SetEchoToStderr(false); }
    ~QuietLog() { engine::Log::SetEchoToStderr(true); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

TEST(ReplaceKill, FileIsAlwaysTheOldOrTheNewVersion) {
    const QuietLog quiet;
    dalvony_test::TempFolder scratch;
    const std::filesystem::path file = scratch.Path() / "mf_UpgradeData";
    WriteFile(file, Version(0));
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
    std::int64_t last = 0;
    int killedMidSave = 0;
    constexpr int kRounds = 200;
    for (int round = 0; round < kRounds; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(scratch.Path(), last + 1);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself in round " << round;

        const std::string text = ReadFile(file);
        const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << "round " << round << ": the file does not parse";
        const std::int64_t n = json.at("n").get<std::int64_t>();
        ASSERT_EQ(text, Version(n)) << "round " << round << ": not a whole version";
        ASSERT_GE(n, last) << "round " << round << ": an older version came back";
        last = n;

        killedMidSave += HasTemporary(scratch.Path());
        const engine::DataFolder reopened(scratch.Path());
        ASSERT_FALSE(HasTemporary(scratch.Path()));
    }
    RecordProperty("versions_saved", int(last));
    RecordProperty("killed_mid_save", killedMidSave);
    EXPECT_GT(last, 0) << "the child never saved";
    EXPECT_GT(killedMidSave, 0) << "no kill landed inside a save";
}

}  // namespace
}  // namespace persistence_test
