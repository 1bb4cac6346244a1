// The game binary on a data folder it cannot save in, each case in a child process: a preference store
// held by another process, a read-only folder, a file-size limit, a save file it may not read, and a
// second copy on the same folder. The game plays on in memory, writes no save file over the player's,
// says why and ends with status 3 (2 for the second copy, which does not start).
//
// Tests run as root here, whom permissions do not stop: the read-only and unreadable cases run the
// game as the user "nobody" then (a non-root runner stays itself and the modes alone stop it).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
const char* const kSaveFiles[] = {"mf_UpgradeData", "WalkingCharacterData", "CountDataPath"};

std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Outcome {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

// Runs the game with `script` on standard input; `prepare` runs in the child before the game starts.
// The output comes through a pipe, which no file-size limit touches.
Outcome RunGame(const fs::path& data, const std::string& script, const std::function<void()>& prepare = {}) {
    int input[2], output[2];
    if (::pipe(input) != 0 || ::pipe(output) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(input[0], STDIN_FILENO);
        ::dup2(output[1], STDOUT_FILENO);
        ::dup2(output[1], STDERR_FILENO);
        ::close(input[1]);
        ::close(output[0]);
        if (prepare) prepare();
        const std::string binary = DALVONY_BINARY_DIR "/app/dalvony";
        ::execl(binary.c_str(), binary.c_str(), "--headless", "--data", data.c_str(), "--script", "-",
                nullptr);
        ::_exit(127);
    }
    ::close(input[0]);
    ::close(output[1]);
    [[maybe_unused]] const ssize_t written = ::write(input[1], script.data(), script.size());
    ::close(input[1]);
    Outcome outcome;
    char buffer[4096];
    for (ssize_t got; (got = ::read(output[0], buffer, sizeof buffer)) > 0;)
        outcome.output.append(buffer, std::size_t(got));
    ::close(output[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

bool Root() {
    return ::geteuid() == 0;
}

// In the child: become "nobody" when running as root.
void BecomeNobody() {
    if (!Root()) return;
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(126);
}

void ChownAll(const fs::path& folder, uid_t owner) {
    if (!Root()) return;
    [[maybe_unused]] int ignored = ::chown(folder.c_str(), owner, owner);
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        ignored = ::chown(entry.path().c_str(), owner, owner);
}

std::map<std::string, std::string> SaveFiles(const fs::path& data) {
    std::map<std::string, std::string> files;
    for (const char* name : kSaveFiles) files[name] = FileText(data / name);
    return files;
}

bool AnythingSetAside(const fs::path& data) {
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
    return false;
}

class UnsavableRunTest : public ::testing::Test {
protected:
    // A played farm: a calf on its way, money paid by the second, every save file written.
    void SetUp() override {
        fs::permissions(place.Path(), fs::perms::all);  // "nobody" reaches the folders inside
        ASSERT_EQ(RunGame(data, "call TutorialPanel.OnClickTutorialHand\nadvance 3\n").exitCode, 0);
        saved = SaveFiles(data);
        for (const char* name : kSaveFiles) ASSERT_FALSE(saved[name].empty()) << name;
    }

    // Plays on for a few seconds (the passive income writes the store every second) and quits.
    static constexpr const char* kPlay = "advance 3\nstate\n";

    void ExpectUnsaved(const Outcome& outcome, const std::string& why) {
        EXPECT_EQ(outcome.exitCode, 3) << outcome.output;
        EXPECT_NE(outcome.output.find("progress of this run will not be kept"), std::string::npos)
            << outcome.output;
        EXPECT_NE(outcome.output.find(why), std::string::npos) << outcome.output;
        EXPECT_NE(outcome.output.find("\"money\""), std::string::npos) << "it played on: " << outcome.output;
        EXPECT_EQ(SaveFiles(data), saved) << "no save file written";
        EXPECT_FALSE(AnythingSetAside(data));
    }

    TempFolder place;
    fs::path data = place.Path() / "data";
    std::map<std::string, std::string> saved;
};

TEST_F(UnsavableRunTest, AStoreHeldByAnotherProcess) {
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open((data / "preferences.sqlite").c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    ExpectUnsaved(RunGame(data, kPlay), "the preference store cannot be written");
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
}

TEST_F(UnsavableRunTest, AReadOnlyFolder) {
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    ExpectUnsaved(RunGame(data, kPlay, BecomeNobody), "the preference store cannot be written");
    fs::permissions(data, fs::perms::owner_all);
}

TEST_F(UnsavableRunTest, AFileSizeLimit) {
    ExpectUnsaved(RunGame(data, kPlay,
                          [] {
                              std::signal(SIGXFSZ, SIG_IGN);
                              const rlimit limit{1024, 1024};
                              ::setrlimit(RLIMIT_FSIZE, &limit);
                          }),
                  "the preference store cannot be written");
}

// A sound file the game may not read is kept as it is, not taken for damage.
TEST_F(UnsavableRunTest, ASaveFileThatCannotBeRead) {
    ChownAll(data, kNobody);
    const fs::path walking = data / "WalkingCharacterData";
    if (Root()) {
        ASSERT_EQ(::chown(walking.c_str(), 0, 0), 0);
    }
    fs::permissions(walking, fs::perms::none);
    ExpectUnsaved(RunGame(data, kPlay, BecomeNobody), "cannot read " + walking.string());
    fs::permissions(walking, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(FileText(walking), saved["WalkingCharacterData"]);
}

TEST_F(UnsavableRunTest, ASecondCopyOnTheSameFolderDoesNotStart) {
    // The first copy waits on its script, holding the folder.
    int input[2];
    ASSERT_EQ(::pipe(input), 0);
    const pid_t first = ::fork();
    if (first == 0) {
        ::dup2(input[0], STDIN_FILENO);
        ::close(input[1]);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        const std::string binary = DALVONY_BINARY_DIR "/app/dalvony";
        ::execl(binary.c_str(), binary.c_str(), "--headless", "--data", data.c_str(), "--script", "-",
                nullptr);
        ::_exit(127);
    }
    ::close(input[0]);
    // Wait until it holds the lock: a lock this process cannot take.
    const fs::path lockFile = data / "dalvony.lock";
    bool held = false;
    while (!held) {
        const int fd = ::open(lockFile.c_str(), O_RDONLY);
        held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        if (fd >= 0) ::close(fd);
        int status = 0;
        ASSERT_EQ(::waitpid(first, &status, WNOHANG), 0) << "the first copy ended early";
        if (!held) ::usleep(10'000);
    }
    const Outcome second = RunGame(data, "state\n");
    EXPECT_EQ(second.exitCode, 2);
    EXPECT_NE(second.output.find("the game is already running on the data folder"), std::string::npos)
        << second.output;
    EXPECT_EQ(second.output.find("\"money\""), std::string::npos) << "the second copy did not play";
    ::close(input[1]);  // the first copy's script ends
    int status = 0;
    ::waitpid(first, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace dalvony_test
