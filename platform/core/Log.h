#pragma once
// The diagnostic log: plain text lines to standard error and, once opened, to a file.
// Error lines are marked with "[error] " so they stand out in both.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);

    // Also append every line to this file (created if missing). Empty path closes it.
    static void OpenFile(const std::filesystem::path& path);
    // Silence standard error (tests and the headless runner keep stdout/stderr clean).
    static void SetEchoToStderr(bool echo);

    // Tests capture lines to check what was reported.
    static void StartCapture();
    static std::vector<std::string> StopCapture();
    static bool Captured(std::string_view fragment);
};

}  // namespace engine
