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

    // What Read found. A file that cannot be a save file of ours (a folder or another kind of file in
    // its place, a file over kMaxFileBytes) is damage, to be set aside; a file that is there but cannot
    // be read (no permission, an input error) is kept: it may be a sound save, so saving stops for the
    // run (HoldSaves) rather than writing over it.
    struct ReadOutcome {
        std::optional<std::string> text;  // the whole content, when read
        std::string damage;               // why the file is not one of ours, when it is not
    };
    // Nothing (not logged) for a missing file, a first start; every other failure is logged.
    ReadOutcome Read(std::string_view name) const;
    // Read's text alone.
    std::optional<std::string> ReadAll(std::string_view name) const { return Read(name).text; }
    // Whether anything (a file, a folder, a link) is at the name's place.
    bool Exists(std::string_view name) const;
    // True once the file is gone (also when it was never there).
    bool Delete(std::string_view name) const;
    // Atomically and durably replaces the file with `content`: afterwards it holds the old or the new
    // content, whatever happens. False (logged) on any failure, in which case the old file is kept.
    // A file that holds `content` already is not written again: the save points of one quit (the quit,
    // then the teardown's disable) find the same state, and each write costs two syncs.
    bool Replace(std::string_view name, std::string_view content) const;
    // Files written in this run (each a write, a sync and a rename).
    std::size_t Writes() const { return writes_; }
    // Renames a damaged file to "<name>.damaged-<stamp>" so that it is kept for inspection while the game
    // starts from what is sound. Gives the new path; nothing if the file is missing or cannot be moved.
    std::optional<std::filesystem::path> SetAside(std::string_view name, std::string_view reason) const;

    // From now on for this run, Replace, Delete and SetAside change nothing (each refusal logged):
    // what the game holds in memory no longer matches what it could store, and writing part of it
    // would put the files out of step with each other. The first reason is kept.
    void HoldSaves(std::string_view reason) const;
    // Why saving is held; empty while it is not.
    const std::string& SavesHeld() const { return heldBecause_; }

private:
    void RemoveLeftoverTemporaries() const;
    // True (the refusal logged) while saves are held.
    bool Refused(std::string_view what, std::string_view name) const;

    std::filesystem::path root_;
    mutable std::string heldBecause_;
    mutable std::size_t writes_ = 0;
    Clock systemClock_;
    const Clock* clock_;
};

}  // namespace engine
