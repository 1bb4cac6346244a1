/*
 * Writes, checks, thins out and restores numbered backup folders. Both Keep forms end in Write,
 * which fills a partial folder, renames it to the next set number and calls Prune. Prune and
 * ResumeRestore both rely on Inspect, which compares a set's files with its manifest. Restore
 * leaves a marker naming its set until everything is replaced; Prune spares that set and
 * ResumeRestore picks the marker up. Files in a set are read and replaced through a DataFolder on
 * that set's folder, so its name checks apply here too.
 */
#include "platform/persistence/BackupSets.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/persistence/DataFolder.h"
#include "platform/persistence/PosixFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSetPrefix = "set-";
// A set being written; never read as a set, and removed once it is found left over.
constexpr std::string_view kPartialPrefix = "partial-set-";

// File names may come with or without one leading slash; both forms must give the same manifest
// key and match in SaveContent::File.
std::string Bare(std::string_view name) {
    return std::string(name.starts_with('/') ? name.substr(1) : name);
}

// The CRC is carried from chunk to chunk, so cutting the text every 2^30 bytes gives the same
// value as one pass; empty text gives 0.
std::uint32_t Checksum(std::string_view bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes at most a uInt at a time.
    while (!bytes.empty()) {
        const auto chunk = uInt(std::min<std::size_t>(bytes.size(), 1u << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), chunk);
        bytes.remove_prefix(chunk);
    }
    return std::uint32_t(crc);
}

// The number of a folder named "set-<number>"; nothing for any other name.
std::optional<std::size_t> SetNumber(const fs::path& folder) {
    const std::string name = folder.filename().string();
    if (!name.starts_with(kSetPrefix)) return std::nullopt;
    std::size_t number = 0;
    const char* first = name.data() + kSetPrefix.size();
    const char* last = name.data() + name.size();
    // from_chars stops at the first character that is no digit, so "set-12x" ends before last and
    // is refused, as is a number too large for size_t; "set-000012" gives 12.
    const auto [end, error] = std::from_chars(first, last, number);
    if (error != std::errc() || end != last || first == last) return std::nullopt;
    return number;
}

// Pads to six digits, so 7 becomes "set-000007"; longer numbers are not cut, and sets are ordered
// by number, not by name.
std::string SetName(std::size_t number) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%06zu", number);
    return std::string(kSetPrefix) + digits;
}

// A missing root gives an empty list, since the iterator's error ends the loop. Links are left
// out, so pruning does not touch a linked folder.
std::vector<fs::path> Folders(const fs::path& root) {
    std::vector<fs::path> folders;
    std::error_code ec;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec) && !it->is_symlink(ec)) folders.push_back(it->path());
    return folders;
}

void RemoveFolder(const fs::path& folder) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (ec) Log::Error("cannot remove backup " + folder.string() + ": " + ec.message());
}

// A set is first renamed out of the sets' names, so that a stop while its files go never leaves a
// manifest beside some of them.
void RemoveSet(const fs::path& folder) {
    const fs::path gone =
        folder.parent_path() / (std::string(kPartialPrefix) + "gone-" + folder.filename().string());
    // Clears what an earlier removal may have left under this name, because a folder cannot be
    // renamed over one that is not empty.
    RemoveFolder(gone);
    if (std::rename(folder.c_str(), gone.c_str()) != 0) {
        Log::Error(posix::ErrorText("cannot remove backup " + folder.string()));
        return;
    }
    // Should this stop halfway, the rest carries the partial prefix and a later Prune takes it
    // away.
    RemoveFolder(gone);
}

}  // namespace

const std::string* SaveContent::File(std::string_view name) const {
    const std::string bare = Bare(name);
    for (const auto& [file, text] : files)
        if (Bare(file) == bare) return &text;
    return nullptr;
}

BackupSets::BackupSets(const DataFolder& data, std::vector<std::string> saveFiles)
    : data_(data), saveFiles_(std::move(saveFiles)) {}

fs::path BackupSets::Root() const {
    return data_.Root() / kFolder;
}

bool BackupSets::Keep(PreferenceStore& store, const LocalDateTime& now) {
    SaveContent content;
    // A save file that is not there is left out, and restoring the set later deletes it again.
    for (const std::string& name : saveFiles_)
        if (std::optional<std::string> text = data_.ReadAll(name)) content.files.emplace_back(name, *text);
    return Write(content, &store, now);
}

bool BackupSets::Keep(const SaveContent& content, const LocalDateTime& now) {
    return Write(content, nullptr, now);
}

bool BackupSets::Write(const SaveContent& content, PreferenceStore* store, const LocalDateTime& now) {
    if (!data_.SavesHeld().empty()) {
        Log::Warning("no backup kept: saving is held (" + data_.SavesHeld() + ")");
        return false;
    }
    std::size_t number = 0;
    // The next number is one above the highest present, complete or not, so 3, 5 and 9 give 10 and
    // the gaps stay unused.
    for (const fs::path& folder : Folders(Root()))
        if (std::optional<std::size_t> n = SetNumber(folder)) number = std::max(number, *n);
    const std::string name = SetName(number + 1);
    const fs::path partial = Root() / (std::string(kPartialPrefix) + name.substr(kSetPrefix.size()));
    // An interrupted earlier attempt may have used the same number; its files must not end up in
    // this set.
    RemoveFolder(partial);

    nlohmann::json manifest{{"savedAt", FormatDateTime(now)}, {"files", nlohmann::json::object()}};
    bool written = true;
    {
        const DataFolder set(partial);
        for (const auto& [file, text] : content.files) {
            written = written && set.Replace(file, text);
            manifest["files"][Bare(file)] = {{"bytes", text.size()}, {"crc32", Checksum(text)}};
        }
        const fs::path storeCopy = partial / kStoreCopy;
        written =
            written && (store != nullptr ? store->CopyTo(storeCopy)
                                         : PreferenceStore::WriteStoreFile(storeCopy, content.preferences));
        // The store writes its own copy, so the size and checksum are taken by reading it back; if
        // that fails, the set is dropped.
        const std::optional<std::string> copied = written ? set.ReadAll(kStoreCopy) : std::nullopt;
        written = written && copied.has_value();
        if (copied)
            manifest["files"][std::string(kStoreCopy)] = {{"bytes", copied->size()},
                                                          {"crc32", Checksum(*copied)}};
        // Last: the set is complete only once every file of it is on the disk.
        written = written && set.Replace(kManifest, manifest.dump());
    }
    std::string error;
    // This rename turns the partial folder into a numbered set in one step.
    if (written && std::rename(partial.c_str(), (Root() / name).c_str()) != 0) {
        error = posix::ErrorText("cannot rename " + partial.string());
        written = false;
    }
    // Syncing the parent makes the new name last through a power loss. A failure is logged, but
    // the set stays.
    if (written && !posix::SyncFolder(Root(), error)) Log::Error(error);
    if (!written) {
        Log::Error("no backup kept in " + Root().string() + (error.empty() ? "" : ": " + error));
        RemoveFolder(partial);
        return false;
    }
    Log::Info("kept backup " + name + " of " + FormatDateTime(now));
    Prune();
    return true;
}

std::optional<BackupSets::Set> BackupSets::Inspect(const fs::path& folder) const {
    const std::optional<std::size_t> number = SetNumber(folder);
    if (!number) return std::nullopt;
    const DataFolder set(folder);
    const std::optional<std::string> text = set.ReadAll(kManifest);
    if (!text) return std::nullopt;
    // With exceptions off, bad JSON gives a discarded value, which is not an object and so fails
    // the test below.
    const nlohmann::json manifest = nlohmann::json::parse(*text, nullptr, false);
    std::string problem;
    std::optional<LocalDateTime> savedAt;
    if (!manifest.is_object() || !manifest.contains("savedAt") || !manifest["savedAt"].is_string() ||
        !manifest.contains("files") || !manifest["files"].is_object())
        problem = "its manifest is not one of ours";
    else if (savedAt = ParseDateTime(manifest["savedAt"].get<std::string>()); !savedAt)
        problem = "its manifest has no date";
    if (problem.empty()) {
        for (const auto& [file, expected] : manifest["files"].items()) {
            const std::optional<std::string> kept = file == kManifest ? std::nullopt : set.ReadAll(file);
            // A missing or wrongly typed bytes or crc32 entry compares unequal, so it counts as a
            // mismatch.
            if (!kept || !expected.is_object() || expected.value("bytes", nlohmann::json()) != kept->size() ||
                expected.value("crc32", nlohmann::json()) != Checksum(*kept)) {
                problem = file + " does not match its manifest";
                break;
            }
        }
    }
    if (problem.empty()) return Set{folder, *number, *savedAt};
    Log::Warning("backup " + folder.filename().string() + " is not used: " + problem);
    return std::nullopt;
}

std::vector<BackupSets::Set> BackupSets::CompleteSets() const {
    std::vector<Set> sets;
    for (const fs::path& folder : Folders(Root()))
        if (std::optional<Set> set = Inspect(folder)) sets.push_back(std::move(*set));
    std::sort(sets.begin(), sets.end(), [](const Set& a, const Set& b) { return a.number > b.number; });
    return sets;
}

std::optional<std::string> BackupSets::ReadFile(const Set& set, std::string_view name) const {
    return DataFolder(set.folder).ReadAll(name);
}

void BackupSets::Prune() const {
    const std::vector<Set> complete = CompleteSets();
    const std::optional<std::string> restoring = DataFolder(Root()).ReadAll(kRestoring);
    for (const fs::path& folder : Folders(Root())) {
        const std::string name = folder.filename().string();
        // A half-finished restore still needs this set.
        if (restoring && name == *restoring) continue;
        const auto kept = std::find_if(complete.begin(), complete.end(),
                                       [&](const Set& set) { return set.folder == folder; });
        // The list runs from newest to oldest, so positions 0 to 4 are kept. A damaged set is not
        // in it and goes whatever its number, without using up a place.
        const bool newest = kept != complete.end() && std::size_t(kept - complete.begin()) < kKept;
        if (!newest && SetNumber(folder)) RemoveSet(folder);
        if (name.starts_with(kPartialPrefix)) RemoveFolder(folder);
    }
}

bool BackupSets::Restore(const Set& set, PreferenceStore& store) const {
    const DataFolder backups(Root());
    // The marker is written before the first save file changes, so a stop at any later point is
    // found by ResumeRestore.
    if (!data_.SavesHeld().empty() || !backups.Replace(kRestoring, set.folder.filename().string())) {
        Log::Error("cannot restore backup " + set.folder.filename().string() + ": nothing can be saved");
        return false;
    }
    const DataFolder files(set.folder);
    bool restored = true;
    for (const std::string& name : saveFiles_) {
        if (!files.Exists(name)) {
            // The call stands before "&& restored", so one failure does not keep the remaining
            // files from being handled.
            restored = data_.Delete(name) && restored;
            continue;
        }
        const std::optional<std::string> text = files.ReadAll(name);
        restored = text && data_.Replace(name, *text) && restored;
    }
    // The store comes last and only when every file went through; otherwise the marker stays and
    // the whole restore is repeated.
    restored = restored && store.RestoreFrom(set.folder / kStoreCopy);
    if (!restored) {
        Log::Error("backup " + set.folder.filename().string() +
                   " was not restored whole; the next start tries again");
        return false;
    }
    backups.Delete(kRestoring);
    Log::Warning("restored the save of " + FormatDateTime(set.savedAt) + " from backup " +
                 set.folder.filename().string());
    return true;
}

std::optional<BackupSets::Set> BackupSets::ResumeRestore(PreferenceStore& store) const {
    const DataFolder backups(Root());
    const std::optional<std::string> name = backups.ReadAll(kRestoring);
    if (!name) return std::nullopt;
    Log::Warning("a restore of backup " + *name + " was interrupted; finishing it");
    // The marker's text becomes part of a path, so only a plain name directly inside the backups
    // folder is accepted.
    const std::optional<Set> set = name->find('/') == std::string::npos && *name != ".." && *name != "."
                                       ? Inspect(Root() / *name)
                                       : std::nullopt;
    // Inspect has just checked the set again. If Restore fails, the marker is kept for the next
    // start; a set that cannot be used drops it.
    if (set && Restore(*set, store)) return set;
    if (!set) {
        Log::Error("backup " + *name + " of the interrupted restore is gone; the files stay as they are");
        backups.Delete(kRestoring);
    }
    return std::nullopt;
}

}  // namespace engine
