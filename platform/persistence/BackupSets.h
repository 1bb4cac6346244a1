#pragma once
// Rolling backups of the save files and the preference store, in "backups/" of the data folder. Each
// set is written in a temporary folder, closed by its manifest (each file's size and checksum, written
// last) and then renamed into place, so that a set interrupted at any moment is never taken for a
// complete one. A restore replaces every save file and the store from one set, never a mix: it is
// noted before it starts and finished at the next start if the game stopped halfway.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/clock/DateTime.h"
#include "platform/persistence/PreferenceStore.h"

namespace engine {

class DataFolder;

// What a set holds: save files by name ("/mf_UpgradeData") with their text, and the preferences.
struct SaveContent {
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::pair<std::string, PrefValue>> preferences;

    // The text of a file; nothing when the content has no such file.
    const std::string* File(std::string_view name) const;
};

class BackupSets {
public:
    static constexpr std::string_view kFolder = "backups";
    static constexpr std::size_t kKept = 5;
    // The manifest's name in a set; a set without it is unfinished.
    static constexpr std::string_view kManifest = "complete";
    // The preference store's copy in a set.
    static constexpr std::string_view kStoreCopy = "preferences.sqlite";
    // In kFolder while a restore is under way: the name of the set being restored.
    static constexpr std::string_view kRestoring = "restoring";

    struct Set {
        std::filesystem::path folder;
        std::size_t number = 0;  // sets are numbered in the order they were kept
        LocalDateTime savedAt;
    };

    // `saveFiles`: the names of the save files that make up a set.
    BackupSets(const DataFolder& data, std::vector<std::string> saveFiles);

    // Keeps the data folder's save files (those there) and a consistent copy of `store` as the newest
    // set, then drops all but the newest kKept complete sets and whatever unfinished sets are left.
    // False (logged) when the set could not be written: nothing of it is kept then.
    bool Keep(PreferenceStore& store, const LocalDateTime& now);
    // The same with a content that is not in the data folder (an imported save).
    bool Keep(const SaveContent& content, const LocalDateTime& now);

    // The complete sets whose files all match their manifest, newest first.
    std::vector<Set> CompleteSets() const;
    // A save file's text in a set; nothing when the set does not hold it or it cannot be read.
    std::optional<std::string> ReadFile(const Set& set, std::string_view name) const;

    // Replaces every save file (deleting those the set does not hold) and the store's content with the
    // set's. False (logged) when it could not be finished; it is tried again by ResumeRestore.
    bool Restore(const Set& set, PreferenceStore& store) const;
    // Finishes a restore that a previous run began; the set it restored, if there was one.
    std::optional<Set> ResumeRestore(PreferenceStore& store) const;

private:
    std::filesystem::path Root() const;
    std::optional<Set> Inspect(const std::filesystem::path& folder) const;
    bool Write(const SaveContent& content, PreferenceStore* store, const LocalDateTime& now);
    void Prune() const;

    const DataFolder& data_;
    std::vector<std::string> saveFiles_;
};

}  // namespace engine
