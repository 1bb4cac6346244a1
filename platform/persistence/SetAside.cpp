/*
 * Renames a damaged file and its companions within their folder, keeping their bytes while the
 * original name becomes free again. A free name is found first, then the main file moves, then the
 * companions take the same new name plus their suffix. Syncing the folder comes last, once every
 * rename has been tried.
 */
#include "platform/persistence/SetAside.h"

#include <cstdio>
#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/persistence/PosixFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Links are not followed, so a dangling link counts as taken. A path whose status cannot be read
// counts as taken too.
bool Taken(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

std::optional<fs::path> FreeAsideName(const fs::path& file, const LocalDateTime& stamp) {
    const std::string base = file.filename().string() + ".damaged-" + FormatFileStamp(stamp);
    // The first try is the plain name, the second ends in "-2" and the last in "-999".
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const fs::path candidate =
            file.parent_path() / (attempt == 1 ? base : base + "-" + std::to_string(attempt));
        if (!Taken(candidate)) return candidate;
    }
    return std::nullopt;
}

bool Rename(const fs::path& from, const fs::path& to) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    Log::Error(posix::ErrorText("cannot set aside " + from.string() + " as " + to.string()));
    return false;
}

}  // namespace

std::optional<fs::path> SetAsideFile(const fs::path& file, std::string_view reason,
                                     const LocalDateTime& stamp,
                                     std::initializer_list<std::string_view> companions) {
    if (!Taken(file)) return std::nullopt;
    const std::optional<fs::path> target = FreeAsideName(file, stamp);
    if (!target) {
        Log::Error("cannot set aside " + file.string() + ": no free name");
        return std::nullopt;
    }
    if (!Rename(file, *target)) return std::nullopt;
    // A companion left behind (a journal) could be taken for part of whatever replaces the file.
    bool companionsMoved = true;
    for (std::string_view suffix : companions) {
        const fs::path companion = file.string() + std::string(suffix);
        // The &= keeps the loop going after a failure, so the remaining companions still move.
        if (Taken(companion)) companionsMoved &= Rename(companion, target->string() + std::string(suffix));
    }
    std::string error;
    if (!posix::SyncFolder(file.parent_path(), error)) Log::Error(error);
    Log::Warning("set aside damaged " + file.string() + " as " + target->filename().string() + ": " +
                 std::string(reason));
    // The main file already has its new name here, even though the caller gets nothing.
    if (!companionsMoved) return std::nullopt;
    return target;
}

}  // namespace engine
