// A save must survive the game being killed at any instant: a child process replaces a file in a tight
// loop and is killed with SIGKILL, half the time at a random moment and half the time while it is
// stopped inside a save (its temporary file there), so that kills mid-save are certain however loaded
// the machine is; every time, the file must hold one whole version, the last saved or the one after.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <new>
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
using Counter = std::atomic<std::int64_t>;
static_assert(Counter::is_always_lock_free, "the counter is shared between processes");

// Version n of the file: its own number and a padding whose length changes with n, so that a mix of
// two versions or a cut-off one cannot pass for a whole one.
std::string Version(std::int64_t n) {
    nlohmann::ordered_json json;
    json["n"] = n;
    json["pad"] = std::string(4000 + std::size_t(n * 7919 % 8000), char('a' + n % 26));
    return json.dump();
}

// The number of the last version the saving child has finished, seen by both processes.
class SharedCounter {
public:
    explicit SharedCounter(std::int64_t start)
        : memory_(
              ::mmap(nullptr, sizeof(Counter), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0)) {
        if (Ok()) counter_ = new (memory_) Counter(start);
    }
    ~SharedCounter() {
        if (Ok()) ::munmap(memory_, sizeof(Counter));
    }
    SharedCounter(const SharedCounter&) = delete;
    SharedCounter& operator=(const SharedCounter&) = delete;

    bool Ok() const { return memory_ != MAP_FAILED; }
    Counter& operator*() const { return *counter_; }

private:
    void* memory_;
    Counter* counter_ = nullptr;
};

[[noreturn]] void SaveForever(const std::filesystem::path& root, std::int64_t from, Counter& saved) {
    engine::Log::SetEchoToStderr(false);
    const engine::DataFolder data(root);
    for (std::int64_t n = from;; ++n) {
        if (!data.Replace(kName, Version(n))) ::_exit(2);
        saved.store(n);
    }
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

// Whether the child is still there (it never ends by itself: a save failed if it did).
bool StillSaving(pid_t child) {
    int status = 0;
    return ::waitpid(child, &status, WNOHANG) == 0;
}

// Stops the child at the first moment it is found inside a save. False if it ended meanwhile, or if
// it was never found there (a save that writes no temporary file).
bool StopInsideASave(pid_t child, const std::filesystem::path& root, std::mt19937& random) {
    constexpr int kMostStops = 20000;
    std::uniform_int_distribution<int> pauseMicroseconds(0, 200);
    for (int stop = 0; stop < kMostStops; ++stop) {
        int status = 0;
        if (::kill(child, SIGSTOP) != 0 || ::waitpid(child, &status, WUNTRACED) != child ||
            !WIFSTOPPED(status))
            return false;
        if (HasTemporary(root)) return true;
        ::kill(child, SIGCONT);
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicroseconds(random)));
    }
    return false;
}

TEST(ReplaceKill, FileIsAlwaysTheOldOrTheNewVersion) {
    const QuietLog quiet;
    dalvony_test::TempFolder scratch;
    const std::filesystem::path file = scratch.Path() / "mf_UpgradeData";
    WriteFile(file, Version(0));
    const SharedCounter saved(0);
    ASSERT_TRUE(saved.Ok());
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
    int killedMidSave = 0;
    constexpr int kRounds = 200;
    for (int round = 0; round < kRounds; ++round) {
        const bool insideASave = round % 2 == 1;
        const std::int64_t before = (*saved).load();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(scratch.Path(), before + 1, *saved);
        if (insideASave) {
            // One whole save first, so that the version goes on from round to round.
            while ((*saved).load() == before) {
                ASSERT_TRUE(StillSaving(child)) << "the saving child stopped by itself in round " << round;
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
            ASSERT_TRUE(StopInsideASave(child, scratch.Path(), random)) << "round " << round;
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        }
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself in round " << round;

        const std::string text = ReadFile(file);
        const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << "round " << round << ": the file does not parse";
        const std::int64_t n = json.at("n").get<std::int64_t>();
        ASSERT_EQ(text, Version(n)) << "round " << round << ": not a whole version";
        // The last finished save, or the next one killed after its rename and before it counted.
        const std::int64_t last = (*saved).load();
        ASSERT_TRUE(n == last || n == last + 1)
            << "round " << round << ": version " << n << " after " << last;
        (*saved).store(n);

        const bool leftTemporary = HasTemporary(scratch.Path());
        if (insideASave) {
            EXPECT_TRUE(leftTemporary) << "round " << round;
        }
        killedMidSave += leftTemporary;
        const engine::DataFolder reopened(scratch.Path());
        ASSERT_FALSE(HasTemporary(scratch.Path()));
    }
    RecordProperty("versions_saved", int((*saved).load()));
    RecordProperty("killed_mid_save", killedMidSave);
    EXPECT_GE((*saved).load(), kRounds / 2) << "every stopped round saves once first";
}

}  // namespace
}  // namespace persistence_test
