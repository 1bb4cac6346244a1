#pragma once
// Keeps the player's save from being lost: rolling backups at the save points, the restore of the
// newest sound backup when a save file or the preference store is found damaged at start, and the
// save code's export and import. It acts on the data folder and the store before the game reads them
// (at start, and between two scenes for an import), never under a running farm.

#include <optional>
#include <string>
#include <string_view>

#include "platform/clock/Clock.h"
#include "platform/persistence/BackupSets.h"
#include "platform/persistence/DataFolder.h"
#include "platform/persistence/PreferenceStore.h"

namespace dalvony {

class SaveKeeper {
public:
    // Finishes a restore that a stopped run began, then checks every save file and the store; when one
    // is damaged, the newest backup in which every file is sound replaces the whole save (the damaged
    // files set aside first). Without one the game sets the damaged files aside as it reads them.
    SaveKeeper(const engine::DataFolder& data, engine::PreferenceStore& prefs, const engine::Clock& clock);

    // A save point: the save files as they are now, with the store, become the newest backup.
    void KeepBackup();
    // When the save was restored from a backup at this start, the time that backup was kept.
    const std::optional<engine::LocalDateTime>& RestoredFrom() const { return restoredFrom_; }

    // The save code of the save as it is stored now.
    std::string ExportCode();
    // Reads `code` whole: its form, version and checksum, then every file as the start reads it.
    // Empty with `out` filled when the code is sound, else why not.
    static std::string CheckCode(std::string_view code, engine::SaveContent& out);
    // Replaces the save with the code's once CheckCode accepts it, the current save kept as a backup
    // first. Empty when done, else why not; nothing is changed then.
    std::string ImportCode(std::string_view code);

    engine::BackupSets& Backups() { return backups_; }

private:
    void RestoreIfDamaged();
    // The newest complete backup whose every file is sound.
    std::optional<engine::BackupSets::Set> NewestSoundSet() const;

    const engine::DataFolder& data_;
    engine::PreferenceStore& prefs_;
    const engine::Clock& clock_;
    engine::BackupSets backups_;
    std::optional<engine::LocalDateTime> restoredFrom_;
};

// "2026-01-01 08:00": how the player is told a backup's time.
std::string BackupTimeText(const engine::LocalDateTime& at);

}  // namespace dalvony
