#pragma once
// The settings screen's "Export save" and "Import save", and what the player is told of the save:
// an export puts the save code on the clipboard and in kCodeFile in the data folder; an import reads
// a code from the clipboard (or, when it holds none, from kCodeFile), checks it whole and, when it is
// sound, starts the game again on it. A backup restored at start is told in a message box too.

#include <optional>
#include <string>
#include <utility>

#include "platform/core/Engine.h"
#include "services/SaveKeeper.h"

namespace dalvony {

class SaveTransfer : public engine::EngineSystem {
public:
    static constexpr const char* kCodeFile = "/save-code.txt";
    static constexpr const char* kRestoredTitle = "Save restored";
    static constexpr const char* kExportTitle = "Export save";
    static constexpr const char* kImportTitle = "Import save";

    SaveTransfer(engine::Engine& engine, SaveKeeper& keeper) : engine_(engine), keeper_(keeper) {}
    // The running game's instance; null outside a game session.
    static SaveTransfer* Find();

    // Saves the farm as it is now, then gives its code to the clipboard and kCodeFile.
    void Export();
    // Checks the code; a sound one replaces the save when the game has left the farm (its last save
    // points written), and the game starts again on it.
    void Import();

    void Update(const engine::FrameTime&) override;
    void OnSceneLoaded(engine::Scene& scene) override;

private:
    // Shown as soon as the farm shows a message box.
    void Tell(std::string title, std::string text) { message_ = {std::move(title), std::move(text)}; }
    std::optional<std::string> CodeToImport() const;

    engine::Engine& engine_;
    SaveKeeper& keeper_;
    std::optional<std::string> pendingImport_;
    std::optional<std::pair<std::string, std::string>> message_;
    bool restoreTold_ = false;
};

// "A save file was damaged. ..." with the backup's time.
std::string RestoredSaveText(const engine::LocalDateTime& backupTime);

}  // namespace dalvony
