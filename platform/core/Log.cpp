/*
 * Sends each log line to standard error, an optional file and an optional in-memory capture. Info,
 * Warning and Error differ only in the prefix they hand to Write, and the other methods switch or
 * read the sinks in one shared LogState. Its mutex is held for the whole of a write, so the sinks
 * receive lines in the same order.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    bool echo = true;
    bool capturing = false;
    std::vector<std::string> captured;
};

LogState& State() {
    // Built on first use, so logging also works during static initialisation.
    static LogState state;
    return state;
}

void Write(std::string_view prefix, std::string_view line) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.echo)
        std::fprintf(stderr, "%.*s%.*s\n", int(prefix.size()), prefix.data(), int(line.size()), line.data());
    if (s.file.is_open()) {
        s.file << prefix << line << '\n';
        // Flushed per line so that a crash loses no finished line.
        s.file.flush();
    }
    if (s.capturing) s.captured.emplace_back(std::string(prefix) + std::string(line));
}

}  // namespace

void Log::Info(std::string_view line) {
    Write("", line);
}
void Log::Warning(std::string_view line) {
    Write("[warning] ", line);
}
void Log::Error(std::string_view line) {
    Write("[error] ", line);
}

void Log::OpenFile(const std::filesystem::path& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Opening a stream that is already open would fail.
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
}

void Log::SetEchoToStderr(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

void Log::StartCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.capturing = true;
    s.captured.clear();
}

std::vector<std::string> Log::StopCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.capturing = false;
    // Moves the lines out, so ask Captured before stopping.
    return std::move(s.captured);
}

bool Log::Captured(std::string_view fragment) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    for (const auto& line : s.captured)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
