/*
 * Answers each reading from the controller's current instance, looked up anew on every call, with
 * a fallback when there is none.
 */
#include "farm/FarmReadings.h"

#include "farm/CharacterHandler.h"

namespace dalvony {

bool OpeningPhaseOver() {
    const CharacterHandler* farm = CharacterHandler::Instance();
    // A nonzero IsFirstLaunch means the opening phase is over, the reverse of what its name
    // suggests.
    return farm && farm->IsFirstLaunch.Get() != 0;
}

int CalvesBred() {
    const CharacterHandler* farm = CharacterHandler::Instance();
    return farm ? farm->CowCreatedFromBreeding.Get() : 0;
}

const CountData* FarmCounts() {
    const CharacterHandler* farm = CharacterHandler::Instance();
    // Points into the controller itself, so it must not outlive it.
    return farm ? &farm->countData : nullptr;
}

const WalkingCharacterData* WalkingRecords() {
    const CharacterHandler* farm = CharacterHandler::Instance();
    return farm ? &farm->walkingCharacterData : nullptr;
}

int ManagerRequirementCount() {
    const CharacterHandler* farm = CharacterHandler::Instance();
    return farm ? farm->managerRequirementCount : 0;
}

}  // namespace dalvony
