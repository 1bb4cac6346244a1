#pragma once
// The real game (tests/support/RealGame.h) seen from the herd: the cows and items in the scene, by
// kind, and a calf bred on demand. Cow tests ask for the farm's own wiring only (Wiring::TheFarm).

#include <vector>

#include "farm/CharacterHandler.h"
#include "farm/Character_AfterMeatFActory.h"
#include "farm/Character_Navmesh.h"
#include "tests/support/RealGame.h"

namespace dalvony_test {

class CowFarm : public RealGame {
public:
    using RealGame::RealGame;

    std::vector<dalvony::Character_Navmesh*> Cows() {
        return Scene().FindObjectsOfType<dalvony::Character_Navmesh>(true);
    }
    std::vector<dalvony::Character_AfterMeatFActory*> Items() {
        return Scene().FindObjectsOfType<dalvony::Character_AfterMeatFActory>(true);
    }
    std::vector<dalvony::Character_Navmesh*> CowsOfKind(dalvony::CharacterType type) {
        std::vector<dalvony::Character_Navmesh*> found;
        for (auto* cow : Cows())
            if (cow->thisCharacterType == type) found.push_back(cow);
        return found;
    }
    std::vector<dalvony::Character_AfterMeatFActory*> ItemsOfKind(dalvony::CharacterType type) {
        std::vector<dalvony::Character_AfterMeatFActory*> found;
        for (auto* item : Items())
            if (item->thisCharacterType == type) found.push_back(item);
        return found;
    }
    int Money() { return int(Store().gameCurrency.RealValue()); }
    float Now() { return float(Engine().Time().time); }

    // Breeds a calf and returns it (null when none was bred).
    dalvony::Character_Navmesh* BreedCalf() {
        const std::size_t before = Cows().size();
        Farm().CreateBlackCow();
        auto cows = Cows();
        return cows.size() > before ? cows.back() : nullptr;
    }
    // Walks a calf on until it has the kind (true), within the time.
    bool RunUntilKind(dalvony::Character_Navmesh& cow, dalvony::CharacterType type, float maxSeconds) {
        return RunUntil([&] { return cow.thisCharacterType == type; }, maxSeconds);
    }

    // Opens milking and the meat factory (as bought) and ends the opening phase.
    void OpenTheFarm() {
        Farm().IsMilkingUnlock.Set(1);
        Farm().IsMeatFactoryUnlock.Set(1);
        EndOpeningPhase();
    }
};

}  // namespace dalvony_test
