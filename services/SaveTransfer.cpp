/*
 * Carries a save code out of and into the running game, and queues what the player is to be told.
 * An import takes two steps: Import checks the code and asks for the loading scene, and
 * OnSceneLoaded replaces the save once that scene is there. Messages go through a single slot,
 * which Update empties when the main scene has a message box; a newer message replaces one still
 * waiting.
 */
#include "services/SaveTransfer.h"

#include "economy/DataStructure.h"
#include "farm/CharacterHandler.h"
#include "logistics/ExportTruckHandler.h"
#include "platform/core/Log.h"
#include "platform/device/Clipboard.h"
#include "platform/persistence/SaveCode.h"
#include "presentation/PopUp.h"
#include "scene/SceneNames.h"

namespace dalvony {
namespace {

// Leading blanks and line breaks are skipped, as pasted text often has them. Only the prefix is
// compared; CheckCode judges the rest. Blank text has no start position and is turned down before
// substr could throw on it.
bool LooksLikeCode(const std::string& text) {
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    return start != std::string::npos &&
           std::string_view(text).substr(start).starts_with(engine::kSaveCodePrefix);
}

std::string NotImported(const std::string& why) {
    return "The save code was not imported: " + why + ". Nothing was changed.";
}

// Every save point of the farm, so that the code holds the game as the player sees it.
void SaveFarmNow() {
    // A part of the farm that is not there is skipped, and what it last stored goes into the code.
    if (DataStructure* store = DataStructure::Instance()) store->SaveLevelData();
    if (CharacterHandler* farm = CharacterHandler::Instance()) farm->SaveLevelData();
    if (ExportTruckHandler* trucks = ExportTruckHandler::Instance()) trucks->SaveLevelData();
}

}  // namespace

std::string RestoredSaveText(const engine::LocalDateTime& backupTime) {
    return "A save file was damaged. Your farm was restored from the backup of " +
           BackupTimeText(backupTime) + ".";
}

SaveTransfer* SaveTransfer::Find() {
    return engine::Engine::HasCurrent() ? engine::Engine::Current().GetSystem<SaveTransfer>() : nullptr;
}

void SaveTransfer::Export() {
    // Must come first: ExportCode reads the stored files, not the running farm.
    SaveFarmNow();
    const std::string code = keeper_.ExportCode();
    // The clipboard and the file are tried independently, so one can fail without stopping the
    // other.
    const bool copied = engine::Clipboard::Get().SetText(code);
    const bool written = engine_.Data().Replace(kCodeFile, code + "\n");
    engine::Log::Info("exported the save code (" + std::to_string(code.size()) + " characters)");
    std::string where = copied && written ? "on the clipboard and in " : copied ? "on the clipboard; " : "";
    if (written) where += std::string(kCodeFile).substr(1) + " in the game's data folder";
    if (!copied && !written) where = "nowhere: neither the clipboard nor the data folder took it";
    Tell(kExportTitle, "Your save code is " + where + ".");
}

// A clipboard text with the right prefix wins even if it later proves damaged; the file is used
// only when the clipboard holds nothing that looks like a code.
std::optional<std::string> SaveTransfer::CodeToImport() const {
    if (std::optional<std::string> pasted = engine::Clipboard::Get().GetText();
        pasted && LooksLikeCode(*pasted))
        return pasted;
    return engine_.Data().ReadAll(kCodeFile);
}

void SaveTransfer::Import() {
    const std::optional<std::string> code = CodeToImport();
    if (!code) {
        Tell(kImportTitle,
             NotImported("there is none on the clipboard or in " + std::string(kCodeFile).substr(1)));
        return;
    }
    // Filled only to satisfy the check and then dropped. Checking here refuses a bad code without
    // leaving the farm.
    engine::SaveContent content;
    if (const std::string problem = SaveKeeper::CheckCode(*code, content); !problem.empty()) {
        engine::Log::Warning("save code refused: " + problem);
        Tell(kImportTitle, NotImported(problem));
        return;
    }
    // Set before the scene change, because OnSceneLoaded acts only when it finds a pending code.
    // The text is kept and ImportCode decodes it again.
    pendingImport_ = *code;
    engine_.LoadScene(kLoadingScene);
}

void SaveTransfer::OnSceneLoaded(engine::Scene& scene) {
    // The farm is gone and its last save points are written; nothing reads the save before the farm
    // loads again.
    if (!pendingImport_ || scene.Name() != kLoadingScene) return;
    const std::string problem = keeper_.ImportCode(*pendingImport_);
    // Cleared whatever the result, so that a later visit to the loading scene does not import
    // again.
    pendingImport_.reset();
    if (problem.empty())
        Tell(kImportTitle, "The save code was imported. The save it replaced is kept among the backups.");
    else
        Tell(kImportTitle, NotImported(problem));
}

void SaveTransfer::Update(const engine::FrameTime&) {
    // The keeper goes on reporting the restore for the whole run; the flag makes it one message.
    if (!restoreTold_ && keeper_.RestoredFrom()) {
        restoreTold_ = true;
        Tell(kRestoredTitle, RestoredSaveText(*keeper_.RestoredFrom()));
    }
    // Until the main scene and its message box exist, the message stays and is tried again next
    // frame.
    if (!message_ || !engine_.HasScene() || engine_.CurrentScene().Name() != kMainScene) return;
    if (PopUp* box = PopUp::Instance()) {
        box->DisplayPopup(message_->first, message_->second, true);
        message_.reset();
    }
}

}  // namespace dalvony
