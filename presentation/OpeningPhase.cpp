/*
 * Reads progress from the CharacterHandler at each call and keeps none here; a non-zero
 * IsFirstLaunch means the phase is over.
 */
#include "presentation/OpeningPhase.h"

#include "farm/CharacterHandler.h"

namespace dalvony {

bool OpeningPhaseOver() {
    const CharacterHandler* farm = CharacterHandler::Instance();
    return farm && farm->IsFirstLaunch.Get() != 0;
}

int CalvesBred() {
    const CharacterHandler* farm = CharacterHandler::Instance();
    return farm ? farm->CowCreatedFromBreeding.Get() : 0;
}

}  // namespace dalvony
