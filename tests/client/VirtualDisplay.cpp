/*
 * Starts one Xvfb server for the test process and points DISPLAY at it. The constructor walks the
 * display numbers, passes over those with a lock or socket file, and stops at the first one where
 * TryStart sees the server come up. If none does, it leaves the reason in problem_, which Ok()
 * looks at. The process id and name are stored only on success, so the destructor can tell from
 * pid_ whether it has a child to end.
 */
#include "tests/client/VirtualDisplay.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program; passing it on gives the server this process's
// environment.
extern char** environ;

namespace dalvony_test {
namespace {

namespace fs = std::filesystem;

constexpr int kFirstDisplay = 90;
constexpr int kLastDisplay = 190;

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && ::access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
    return false;
}

bool Taken(int number) {
    // With the error_code form a failed look-up counts as absent instead of throwing, and TryStart
    // then settles whether the number works.
    std::error_code ec;
    return fs::exists("/tmp/.X" + std::to_string(number) + "-lock", ec) ||
           fs::exists("/tmp/.X11-unix/X" + std::to_string(number), ec);
}

}  // namespace

VirtualDisplay& VirtualDisplay::Shared() {
    static VirtualDisplay display;
    return display;
}

VirtualDisplay::VirtualDisplay() {
    if (!OnPath("Xvfb")) {
        problem_ = "Xvfb is not installed (scripts/setup.sh installs it): the client tests need a display";
        return;
    }
    for (int n = kFirstDisplay; n <= kLastDisplay; ++n)
        if (!Taken(n) && TryStart(n)) {
            ::setenv("DISPLAY", name_.c_str(), 1);
            return;
        }
    problem_ = "Xvfb did not start on any display from :" + std::to_string(kFirstDisplay);
}

bool VirtualDisplay::TryStart(int number) {
    std::string display = ":" + std::to_string(number);
    // -noreset keeps the server from resetting when its last client leaves, as happens between
    // tests that close and reopen their window.
    std::vector<std::string> args{"Xvfb",         display,     "-screen", "0",
                                  "1080x1920x24", "-nolisten", "tcp",     "-noreset"};
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must stay unchanged until the spawn
    // has returned.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int failed = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return false;
    // Ready once its socket exists; gone if another server won the number meanwhile.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // WNOHANG makes this a poll. A match means the child has exited and is already reaped, so
        // no kill is needed. It comes before the socket check, so once our child is gone another
        // server's socket is not taken for ours.
        if (::waitpid(pid, &status, WNOHANG) == pid) return false;
        std::error_code ec;
        if (fs::exists(socket, ec)) {
            pid_ = pid;
            name_ = display;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return false;
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
}

}  // namespace dalvony_test
