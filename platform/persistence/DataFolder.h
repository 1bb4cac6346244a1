#pragma once
// The game's persistent data folder: whole-file reads and crash-safe replacement of the save files.
// Names are the game's own ("/mf_UpgradeData"): one file name directly in the folder, nothing else.
// Every failure is logged and reported through the return value; nothing here throws.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/clock/Clock.h"

namespace engine {

class DataFolder {
public:
    // Files larger than this are refused on reading: no save file comes near it.
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    // Creates `root` if missing and removes temporary files that an interrupted Replace left there.
    // Time stamps of set-aside files come from `clock` when given, else from the system clock.
    explicit DataFolder(std::filesystem::path root, const Clock* clock = nullptr);

    // $XDG_DATA_HOME/dalvony if that is an absolute path, else ~/.local/share/dalvony.
    static std::filesystem::path DefaultRoot();
    // The folder given by "--data DIR" (or "--data=DIR") among the arguments, else DefaultRoot().
    // Nothing (logged) if "--data" comes without a folder: running on the player's own saves
    // by mistake would be worse than not starting.
    static std::optional<std::filesystem::path> RootFromArguments(std::span<const std::string_view> args);

    const std::filesystem::path& Root() const { return root_; }
    // Whether the folder exists and is a folder.
    bool Ok() const;

    // The path of a file name such as "/mf_UpgradeData" (the leading slash may be left out).
    // Refuses (and logs) empty names, names with a further slash, "..", a NUL, "." or the
    // temporary-file prefix.
    std::optional<std::filesystem::path> Resolve(std::string_view name) const;

    // The whole content; nothing if the file is missing (not logged: a first start) or unreadable (logged).
    std::optional<std::string> ReadAll(std::string_view name) const;
    bool Exists(std::string_view name) const;
    // True once the file is gone (also when it was never there).
    bool Delete(std::string_view name) const;
    // Atomically and durably replaces the file with `content`: afterwards it holds the old or the new
    // content, whatever happens. False (logged) on any failure, in which case the old file is kept.
    bool Replace(std::string_view name, std::string_view content) const;
    // Renames a damaged file to "<name>.damaged-<stamp>" so that it is kept for inspection while the game
    // starts from what is sound. Gives the new path; nothing if the file is missing or cannot be moved.
    std::optional<std::filesystem::path> SetAside(std::string_view name, std::string_view reason) const;

private:
    void RemoveLeftoverTemporaries() const;

    std::filesystem::path root_;
    Clock systemClock_;
    const Clock* clock_;
};

}  // namespace engine
