/*
 * Answers where a cow goes next and what it looks like. Target points are picked at random among
 * the children of a scene object chosen by the cow's kind, except milking stands, which are
 * reserved one by one. The reservation rests on two index lists, unused and used: a stand moves to
 * the used list when a cow is sent to it or restored at it, and back when milking ends. The unused
 * list has to be filled once before stands are handed out.
 */
#include <algorithm>

#include "farm/CharacterHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "scene/models/FarmModels.h"

namespace dalvony {

// The empty test comes first, so a random index is never drawn from an empty range.
engine::Transform* CharacterHandler::RandomChild(engine::Transform* parent) {
    if (!parent || parent->ChildCount() == 0) return nullptr;
    return &parent->GetChild(engine::Engine::Current().Rand().Range(0, parent->ChildCount()));
}

// Appends without clearing, so a second run would list each stand twice and let two cows share
// one. It must also run before saved cows are restored, because UpdateMilkingStandList can only
// take a stand that is already in the unused list.
void CharacterHandler::InitializaMilkingStandData() {
    if (!milkingPoints) return;
    for (int i = 0; i < milkingPoints->ChildCount(); ++i) unusedMilkingStand.push_back(i);
}

engine::Transform* CharacterHandler::GetMilkingPoint() {
    // Only child indices of milkingPoints ever enter the pool.
    if (unusedMilkingStand.empty()) return nullptr;
    // Draws a position in the list, not a stand number. With unused stands {0, 2, 3}, position 1
    // gives stand 2, which leaves {0, 3}.
    const int position = engine::Engine::Current().Rand().Range(0, int(unusedMilkingStand.size()));
    const int stand = unusedMilkingStand[std::size_t(position)];
    usedMilkingStand.push_back(stand);
    unusedMilkingStand.erase(unusedMilkingStand.begin() + position);
    return &milkingPoints->GetChild(stand);
}

namespace {

// Moves the first `stand` of `from` to the end of `to`; nothing when it is not there.
void MoveStand(int stand, std::vector<int>& from, std::vector<int>& to) {
    auto found = std::find(from.begin(), from.end(), stand);
    if (found == from.end()) return;
    from.erase(found);
    to.push_back(stand);
}

}  // namespace

// Frees the stand for the next cow. A stand not marked as used is ignored, so a repeated call
// cannot free it twice.
void CharacterHandler::OnCompleteMilking(int ind) {
    MoveStand(ind, usedMilkingStand, unusedMilkingStand);
}

// Reserves the stand a restored cow already occupies, so GetMilkingPoint does not give it to
// another.
void CharacterHandler::UpdateMilkingStandList(int value) {
    MoveStand(value, unusedMilkingStand, usedMilkingStand);
}

// Goes round in order, not at random: with three children it gives 0, 1, 2 and then 0 again. The
// range test also covers a counter left too high after children were removed.
engine::Transform* CharacterHandler::GetRandomMidpoint() {
    if (!randomMidPoints || randomMidPoints->ChildCount() == 0) return nullptr;
    if (rndmPoint < 0 || rndmPoint >= randomMidPoints->ChildCount()) rndmPoint = 0;
    return &randomMidPoints->GetChild(rndmPoint++);
}

// For CowAtFeeding_InQueue each call uses up a stand, so ask once per move; null then means no
// stand is free. Other kinds reserve nothing and may share a point.
engine::Transform* CharacterHandler::GetTargetTransform(CharacterType type) {
    if (type == CharacterType::CowAtFeeding_InQueue) return GetMilkingPoint();
    return RandomChild(TargetPointsOf(type));
}

engine::Transform* CharacterHandler::GetLocalTargetTransform(CharacterType type) {
    return RandomChild(LocalTargetPointsOf(type));
}

// The kind is the cow's present stage and the result belongs to the next one: a calf gets the
// feeding points, and a cow in the milking queue gets the meat factory's.
engine::Transform* CharacterHandler::TargetPointsOf(CharacterType type) const {
    switch (type) {
        case CharacterType::Calf:
            return feeding_targetParent;
        case CharacterType::CowAtFeeding:
            return feeding_Queue_targetParent;
        case CharacterType::CowAtMilking:
            return milking_Queue_targetParent;
        case CharacterType::CowAtMilking_InQueue:
            return meatFactory_targetParent;
        default:
            return nullptr;
    }
}

engine::Transform* CharacterHandler::LocalTargetPointsOf(CharacterType type) const {
    switch (type) {
        case CharacterType::Calf:
        case CharacterType::CowAtFeeding:
            return stage1_Local_targetParent;
        case CharacterType::CowAtFeeding_InQueue:
            return feeding_Queue_targetParent;
        case CharacterType::CowAtMilking:
            return stage2_Local_targetParent;
        case CharacterType::CowAtMilking_InQueue:
            return milking_Queue_targetParent;
        default:
            return nullptr;
    }
}

// Builds the name from model set, age and colour. In the low-poly set a brown calf asks for
// "Calf_Brown" and a black one for plain "Calf"; the detailed set ignores colour. An empty string
// means there is nothing to show: a kind without a model, another low-poly colour or a model the
// resources do not have.
std::string CharacterHandler::GetCowModel(CharacterType type, CharacterColor cowColor) const {
    const char* model = nullptr;
    switch (type) {
        case CharacterType::Calf:
            model = "Calf";
            break;
        // Cows waiting in the two wait areas wander and eat there, so they show too.
        case CharacterType::CowAtFeeding:
        case CharacterType::CowAtFeeding_InQueue:
        case CharacterType::CowAtMilking:
        case CharacterType::CowAtMilking_InQueue:
        case CharacterType::CowAtMeatFactory:
            model = "Cow";
            break;
        default:
            return {};
    }
    std::string name;
    if (!useLowPoly)
        name = CowModelName(kDetailedModelSet, model);
    else if (cowColor == CharacterColor::Black)
        name = CowModelName(kLowPolyModelSet, model);
    else if (cowColor == CharacterColor::Brown)
        name = CowModelName(kLowPolyModelSet, std::string(model) + "_Brown");
    else
        return {};
    // Checked here so that a name returned to the caller is one the resources can find.
    if (!engine::Engine::Current().Resources().FindModel(name)) {
        engine::Log::Error("no cow model named \"" + name + "\"");
        return {};
    }
    return name;
}

// Null means the kind has no ambient character.
const engine::GameObject* CharacterHandler::GetAmbientCharacterTemplate(CharacterType type) const {
    switch (type) {
        case CharacterType::CowAtMilking:
            return milkingAmbientChildTemplate;
        case CharacterType::CowAtFeeding:
            return feedingAmbientChildTemplate;
        default:
            return nullptr;
    }
}

}  // namespace dalvony
