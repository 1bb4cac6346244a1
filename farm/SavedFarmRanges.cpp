#include "farm/SavedFarmRanges.h"

#include <map>
#include <tuple>

#include "farm/CharacterHandler.h"
#include "farm/FarmQueues.h"

namespace dalvony {
namespace {

constexpr const BoxQueue* kBoxQueues[] = {&kMeatQueue,   &kSkinQueue,     &kMilkBoxQueue,   &kLeatherQueue,
                                          &kCheeseQueue, &kIceCreamQueue, &kMilkShakeQueue, &kChocolateQueue};

// The kinds that stand in a queue of CharacterHandler::kQueueLimit places.
constexpr CharacterType kQueuedKinds[] = {CharacterType::CowAtFeeding_InQueue,
                                          CharacterType::CowAtMilking_InQueue,
                                          CharacterType::MeatBoxAtMeatFactory_InQueue,
                                          CharacterType::Skin_InQueue_AtMeatfactory,
                                          CharacterType::MilkBox_InQueue,
                                          CharacterType::LeatherBox_InQueue,
                                          CharacterType::CheeseBox_InQueue,
                                          CharacterType::IceCreamBox_InQueue,
                                          CharacterType::MilkShakeBox_InQueue,
                                          CharacterType::ChocolateBox_InQueue};

std::string FieldName(std::int32_t CountData::*member) {
    std::string name;
    std::apply(
        [&](const auto&... field) { ((field.member == member ? void(name = field.name) : void()), ...); },
        DalvonyRecordFields(static_cast<const CountData*>(nullptr)));
    return name;
}

}  // namespace

std::string OutOfRange(const CountData& counts) {
    std::string problem;
    std::apply(
        [&](const auto&... field) {
            const auto check = [&](const auto& f) {
                const std::int32_t value = counts.*(f.member);
                if (problem.empty() && (value < 0 || value > kMostCounted))
                    problem = std::string(f.name) + " is " + std::to_string(value) + ", outside 0 to " +
                              std::to_string(kMostCounted);
            };
            (check(field), ...);
        },
        DalvonyRecordFields(static_cast<const CountData*>(nullptr)));
    if (!problem.empty()) return problem;
    for (const BoxQueue* queue : kBoxQueues) {
        const int queued = counts.*(queue->carried) + counts.*(queue->inQueue);
        if (queued > CharacterHandler::kQueueLimit)
            return FieldName(queue->inQueue) + " with " + FieldName(queue->carried) + " is " +
                   std::to_string(queued) + ", more than the queue's " +
                   std::to_string(CharacterHandler::kQueueLimit) + " places";
    }
    return {};
}

std::string OutOfRange(const WalkingCharacterData& walking) {
    std::map<CharacterType, int> perKind;
    const auto& list = walking.walkingCharacterList;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const CharacterPathData& record = *list[i];
        if (!(record.remainTimeToStay >= 0 && record.remainTimeToStay <= kLongestStaySeconds))
            return "walkingCharacterList[" + std::to_string(i) + "].remainTimeToStay is " +
                   std::to_string(record.remainTimeToStay) + ", outside 0 to " +
                   std::to_string(int(kLongestStaySeconds));
        ++perKind[record.characterType];
    }
    for (CharacterType kind : kQueuedKinds)
        if (perKind[kind] > CharacterHandler::kQueueLimit)
            return std::to_string(perKind[kind]) + " records of kind " + std::to_string(int(kind)) +
                   " wait in a queue of " + std::to_string(CharacterHandler::kQueueLimit) + " places";
    return {};
}

}  // namespace dalvony
