/*
 * Guards the stored save by moving whole sets of files and preferences between the data folder,
 * the backups and the save code. Construction does the repair: it finishes an interrupted restore,
 * then looks for damage. An import takes the same road as a repair, since the code's content is
 * first kept as a backup and then restored. SaveFileDamage decides what is sound on each of these
 * paths.
 */
#include "services/SaveKeeper.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/persistence/SaveCode.h"
#include "services/SaveFiles.h"

namespace dalvony {
namespace {

// Saving is possible: no file held, the store on its file.
bool CanWrite(const engine::DataFolder& data, const engine::PreferenceStore& prefs) {
    return data.SavesHeld().empty() && prefs.Persistent();
}

}  // namespace

std::string BackupTimeText(const engine::LocalDateTime& at) {
    // Single digits are padded: hour 8 and minute 5 give "08:05". With a four-digit year the text
    // takes 16 characters and its terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", at.year, at.month, at.day, at.hour,
                  at.minute);
    return text;
}

SaveKeeper::SaveKeeper(const engine::DataFolder& data, engine::PreferenceStore& prefs,
                       const engine::Clock& clock)
    : data_(data), prefs_(prefs), clock_(clock), backups_(data, SaveFileNames()) {
    // A run that cannot write restores nothing and leaves the files as they are.
    if (!CanWrite(data_, prefs_)) return;
    // Comes before the damage check, so that the check sees the finished restore and not a mixture
    // of two saves.
    if (std::optional<engine::BackupSets::Set> resumed = backups_.ResumeRestore(prefs_))
        restoredFrom_ = resumed->savedAt;
    RestoreIfDamaged();
}

void SaveKeeper::RestoreIfDamaged() {
    std::vector<std::pair<std::string_view, std::string>> damaged;
    for (std::string_view name : kSaveFiles) {
        const engine::DataFolder::ReadOutcome read = data_.Read(name);
        // A file that gives neither text nor a damage message adds no problem, so it does not
        // start a restore.
        std::string problem = read.text ? SaveFileDamage(name, *read.text) : read.damage;
        if (!problem.empty()) damaged.emplace_back(name, std::move(problem));
    }
    // The store sets its own file aside as it opens.
    if (damaged.empty() && !prefs_.FoundDamaged()) return;
    // The set is chosen before anything is moved: without a sound one this method leaves the
    // damaged files in place.
    const std::optional<engine::BackupSets::Set> set = NewestSoundSet();
    if (!set) {
        engine::Log::Warning(
            "a save file is damaged and no backup is sound; the damaged files are set aside");
        return;
    }
    // Done before the restore, which puts the backup's files in place of these.
    for (const auto& [name, problem] : damaged) data_.SetAside(name, problem);
    if (backups_.Restore(*set, prefs_)) restoredFrom_ = set->savedAt;
}

std::optional<engine::BackupSets::Set> SaveKeeper::NewestSoundSet() const {
    // The sets come newest first, so the first sound one is the answer.
    for (const engine::BackupSets::Set& set : backups_.CompleteSets()) {
        bool sound = true;
        for (std::string_view name : kSaveFiles) {
            const std::optional<std::string> text = backups_.ReadFile(set, name);
            // A file the set does not hold counts as sound; only text that is there and fails its
            // reader rules the set out.
            sound = sound && (!text || SaveFileDamage(name, *text).empty());
        }
        if (sound) return set;
        engine::Log::Warning("backup " + set.folder.filename().string() + " holds a damaged file; not used");
    }
    return std::nullopt;
}

void SaveKeeper::KeepBackup() {
    if (CanWrite(data_, prefs_)) backups_.Keep(prefs_, clock_.Now());
}

std::string SaveKeeper::ExportCode() {
    engine::SaveContent content;
    // A file that cannot be read is left out of the code instead of stopping the export.
    for (std::string_view name : kSaveFiles)
        if (std::optional<std::string> text = data_.ReadAll(name)) content.files.emplace_back(name, *text);
    content.preferences = prefs_.All();
    return engine::EncodeSaveCode(content);
}

std::string SaveKeeper::CheckCode(std::string_view code, engine::SaveContent& out) {
    engine::SaveCodeRead read = engine::DecodeSaveCode(code);
    if (!read.content) return read.error;
    for (const auto& [name, text] : read.content->files)
        if (std::string problem = SaveFileDamage(name, text); !problem.empty())
            return std::string(name.substr(0, 64)) + " in the code is damaged: " + problem;
    // Assigned only after every file has passed, so a refused code leaves the caller's content
    // untouched.
    out = std::move(*read.content);
    return {};
}

std::string SaveKeeper::ImportCode(std::string_view code) {
    engine::SaveContent content;
    if (std::string problem = CheckCode(code, content); !problem.empty()) return problem;
    if (!CanWrite(data_, prefs_)) return "the game cannot save in its data folder now";
    // The save it replaces stays among the backups; the code's content becomes the newest one and is
    // restored like any backup, so a stop halfway finishes at the next start.
    const engine::LocalDateTime now = clock_.Now();
    // The order matters: the current save is kept first and the code's content second, which makes
    // the code's set the newest and so the front one restored below. If the first Keep fails, the
    // second is not tried.
    if (!backups_.Keep(prefs_, now) || !backups_.Keep(content, now))
        return "the current save could not be kept as a backup";
    const std::vector<engine::BackupSets::Set> sets = backups_.CompleteSets();
    if (sets.empty() || !backups_.Restore(sets.front(), prefs_))
        return "the code could not be written in the data folder";
    engine::Log::Info("imported a save code");
    return {};
}

}  // namespace dalvony
