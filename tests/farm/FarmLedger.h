/*
 * Walks the farm's cows and product items once and tallies each under the name of the counter that
 * should include it, then holds the handler's own bookkeeping against that tally. The same walk
 * collects the records the progress lists and the walking list should contain and the milk stands
 * the cows claim. Checks run in a fixed order and the first mismatch ends the call with its text,
 * so later faults stay hidden until the earlier one is gone. Nothing is kept between calls; what
 * the caller took out of the farm has to be passed in each time.
 */
#pragma once
// The farm's counters must always equal what its agents say: each cow and product item counts at
// exactly the place its kind and state name. Ledger() recounts the agents and compares; the answer
// is empty when everything agrees, else it names the first counter that does not.

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "tests/farm/CowFarm.h"

namespace dalvony_test {

// What the test itself did that no agent remembers.
struct Shipped {
    int meatBoxes = 0;  // taken from the meat queue by a "truck"
    int skins = 0;
};

// Each cow and item must have its characterInfo set, since the record is read without a null
// check.
inline std::string Ledger(CowFarm& farm, const Shipped& shipped = {}) {
    using T = dalvony::CharacterType;
    std::map<std::string, int> said;
    auto count = [&said](const char* place) { ++said[place]; };
    std::set<const dalvony::CharacterPathData*> agents;
    // The records each progress list must hold: those of the agents staying at that station.
    std::map<const std::vector<dalvony::CharacterRecord>*, std::set<const dalvony::CharacterPathData*>>
        staying;
    // Naming a list here gives it an empty set of expected records. Without that, a station with
    // no agent staying would be missing from the map, and a record left behind in its list would
    // go unnoticed.
    dalvony::CharacterHandler& h = farm.Farm();
    staying[&h.listOfCow_Feeding];
    staying[&h.listOfCow_MeatFactory];
    staying[&h.listOfSkin_MeatFactory];
    // A multiset keeps duplicates: two cows claiming stand 2 give {2, 2}, which cannot equal a
    // taken list of {2}.
    std::multiset<int> standsHeld;
    for (auto* cow : farm.Cows()) {
        const dalvony::CharacterPathData& r = *cow->characterInfo;
        agents.insert(&r);
        if (r.isGoingToMilkStand) standsHeld.insert(r.milkStandIndex);
        if (r.characterType != cow->thisCharacterType)
            return "a cow's record holds another kind than the cow";
        if (cow->thisCharacterType == T::CowAtFeeding && !r.isOnPath)
            staying[&h.listOfCow_Feeding].insert(&r);
        // The kind names the last place reached and changes on arrival, so a cow on its path
        // counts as under way to the next place.
        switch (cow->thisCharacterType) {
            case T::Calf:
                count("CowCount_WhoStartForFeeding");
                break;
            case T::CowAtFeeding:
                count(r.isOnPath ? "CowCount_WhoStartForFeeding_Queue" : "CowInFeeding");
                break;
            case T::CowAtFeeding_InQueue:
                count(r.isOnPath ? "CowCount_WhoStartedForMilking" : "CowInFeeding_Queue");
                break;
            case T::CowAtMilking:
                // A cow that waited inside the building walks to a freed stand while already
                // counted in milking, so being on a path is not enough to count it as leaving.
                count(!r.isOnPath || r.isGoingToMilkStand ? "CowInMilking"
                                                          : "CowCount_WhoStartedForMilkingQueue");
                break;
            case T::CowAtMilking_InQueue:
                count(r.isOnPath ? "CowCount_WhoStartedForMeatFactory" : "CowInMilking_Queue");
                break;
            default:
                return "a cow of a product kind";
        }
    }
    for (auto* item : farm.Items()) {
        const dalvony::CharacterPathData& r = *item->characterInfo;
        agents.insert(&r);
        if (!r.isOnPath && item->thisCharacterType == T::CowAtMeatFactory)
            staying[&h.listOfCow_MeatFactory].insert(&r);
        if (!r.isOnPath && item->thisCharacterType == T::SkinAtMeatFactory)
            staying[&h.listOfSkin_MeatFactory].insert(&r);
        switch (item->thisCharacterType) {
            case T::CowAtMeatFactory:
                count(r.isOnPath ? "meatBoxCount_StartedFor_MeatFactoryQueue" : "CowInMeatFactory");
                break;
            case T::MeatBoxAtMeatFactory_InQueue:
                count("meatBoxIn_MeatFactoryQueue");
                break;
            case T::SkinAtMeatFactory:
                count(r.isOnPath ? "skinCount_StartedFor_MeatFactoryQueue" : "skinCountIn_MeatFactory");
                break;
            case T::Skin_InQueue_AtMeatfactory:
                count("skinIn_MeatFactoryQueue");
                break;
            default:
                return "an item of a kind this farm does not make";
        }
    }
    // Boxes sent to the supermarket are not tallied from the items, so this total comes from the
    // caller.
    said["meatBoxCount_StartedForSuperMarket"] = shipped.meatBoxes;
    for (const auto& [list, records] : staying) {
        std::set<const dalvony::CharacterPathData*> listed;
        for (const auto& record : *list) listed.insert(record.get());
        // The set hides repeats, so the size is compared too: a list holding one record twice
        // matches a set of one but has size 2.
        if (listed != records || list->size() != records.size())
            return "a progress list holds " + std::to_string(list->size()) + " records for " +
                   std::to_string(records.size()) + " staying at its station";
    }

    const dalvony::CountData& c = h.countData;
    // Only the names listed here are compared, so a new place tallied above also needs its entry,
    // spelled the same. The map sorts by name, which decides the counter reported first.
    const std::map<std::string, int> counters = {
        {"CowCount_WhoStartForFeeding", h.CowCount_WhoStartForFeeding.Get()},
        {"CowInFeeding", h.CowInFeeding.Get()},
        {"CowCount_WhoStartForFeeding_Queue", h.CowCount_WhoStartForFeeding_Queue.Get()},
        {"CowInFeeding_Queue", h.CowInFeeding_Queue.Get()},
        {"CowCount_WhoStartedForMilking", h.CowCount_WhoStartedForMilking.Get()},
        {"CowInMilking", h.CowInMilking.Get()},
        {"CowCount_WhoStartedForMilkingQueue", h.CowCount_WhoStartedForMilkingQueue.Get()},
        {"CowInMilking_Queue", h.CowInMilking_Queue.Get()},
        {"CowCount_WhoStartedForMeatFactory", h.CowCount_WhoStartedForMeatFactory.Get()},
        {"CowInMeatFactory", h.CowInMeatFactory.Get()},
        {"meatBoxCount_StartedFor_MeatFactoryQueue", c.meatBoxCount_StartedFor_MeatFactoryQueue},
        {"meatBoxIn_MeatFactoryQueue", c.meatBoxIn_MeatFactoryQueue},
        {"meatBoxCount_StartedForSuperMarket", c.meatBoxCount_StartedForSuperMarket},
        {"skinCountIn_MeatFactory", c.skinCountIn_MeatFactory},
        {"skinCount_StartedFor_MeatFactoryQueue", c.skinCount_StartedFor_MeatFactoryQueue},
        {"skinIn_MeatFactoryQueue", c.skinIn_MeatFactoryQueue},
    };
    // A place no agent named is expected to be 0. With two cows staying at feeding and a counter
    // of 3, the answer is "CowInFeeding is 3 but the agents say 2".
    for (const auto& [name, value] : counters)
        if (value != (said.contains(name) ? said[name] : 0))
            return name + " is " + std::to_string(value) + " but the agents say " +
                   std::to_string(said[name]);

    // Every walking record belongs to exactly one agent.
    const auto& list = h.walkingCharacterData.walkingCharacterList;
    // The loop below only looks from records to agents; an agent lacking a record shows here, as
    // with three agents and two records.
    if (list.size() != agents.size()) return "walking records and agents differ in number";
    for (const auto& record : list)
        if (!agents.contains(record.get())) return "a walking record without its agent";

    // The stand pool knows exactly the stands the cows hold.
    std::multiset<int> used(h.usedMilkingStand.begin(), h.usedMilkingStand.end());
    if (used != standsHeld) return "the taken milk stands are not the ones the cows hold";
    std::set<int> all(h.unusedMilkingStand.begin(), h.unusedMilkingStand.end());
    all.insert(h.usedMilkingStand.begin(), h.usedMilkingStand.end());
    // Merging drops repeats: unused {0, 1} and used {1, 2} merge to three stands while the sizes
    // add up to four.
    if (all.size() != h.unusedMilkingStand.size() + h.usedMilkingStand.size())
        return "a milk stand is listed twice";
    return {};
}

}  // namespace dalvony_test
