/*
 * Picks random points for ambient figures out of the farm controller's point sets. Every draw uses
 * the cosmetic generator, and null means there is no farm or no point to offer, so callers have to
 * check.
 */
#include "logistics/AmbientPoints.h"

#include "farm/CharacterHandler.h"
#include "platform/core/Engine.h"

namespace dalvony {
namespace {

// The empty check precedes the draw, so a set without points uses up no random number.
engine::Transform* CosmeticChild(engine::Transform* parent) {
    if (!parent || parent->ChildCount() == 0) return nullptr;
    return &parent->GetChild(engine::Engine::Current().CosmeticRand().Range(0, parent->ChildCount()));
}

}  // namespace

engine::Transform* AmbientTargetPoint(CharacterType type) {
    CharacterHandler* farm = CharacterHandler::Instance();
    if (!farm) return nullptr;
    if (type == CharacterType::CowAtFeeding_InQueue) return FreeMilkStand();
    return CosmeticChild(farm->TargetPointsOf(type));
}

engine::Transform* AmbientLocalPoint(CharacterType type) {
    CharacterHandler* farm = CharacterHandler::Instance();
    return farm ? CosmeticChild(farm->LocalTargetPointsOf(type)) : nullptr;
}

engine::Transform* FreeMilkStand() {
    CharacterHandler* farm = CharacterHandler::Instance();
    if (!farm || !farm->milkingPoints || farm->unusedMilkingStand.empty()) return nullptr;
    // The list holds stand numbers, not positions: with {2, 5} free, drawing index 1 gives stand
    // 5, which is child 5 of the milking points.
    const auto& free = farm->unusedMilkingStand;
    const int stand = free[std::size_t(engine::Engine::Current().CosmeticRand().Range(0, int(free.size())))];
    if (stand < 0 || stand >= farm->milkingPoints->ChildCount()) return nullptr;
    return &farm->milkingPoints->GetChild(stand);
}

}  // namespace dalvony
