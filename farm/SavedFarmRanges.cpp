/*
 * Reads a farm save into a temporary record, checks its ranges and hands it over only if both
 * steps succeed. Both record types share one template, which picks the matching OutOfRange()
 * overload. An empty text means success throughout, and the first problem found is the one
 * reported.
 */
#include "farm/SavedFarmRanges.h"

#include <tuple>

#include "farm/CharacterHandler.h"
#include "farm/FarmQueues.h"

namespace dalvony {
namespace {

constexpr const BoxQueue* kBoxQueues[] = {&kMeatQueue,   &kSkinQueue,     &kMilkBoxQueue,   &kLeatherQueue,
                                          &kCheeseQueue, &kIceCreamQueue, &kMilkShakeQueue, &kChocolateQueue};

// Compares the wanted member pointer with every listed field and keeps the name of the match; the
// name stays empty if none matches.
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
                // Once a problem is set, the remaining fields are still visited but skip the test,
                // so the first bad field in record order is reported.
                if (problem.empty() && (value < -kMostCounted || value > kMostCounted))
                    problem = std::string(f.name) + " is " + std::to_string(value) + ", outside -" +
                              std::to_string(kMostCounted) + " to " + std::to_string(kMostCounted);
            };
            (check(field), ...);
        },
        DalvonyRecordFields(static_cast<const CountData*>(nullptr)));
    if (!problem.empty()) return problem;
    for (const BoxQueue* queue : kBoxQueues) {
        const int carried = counts.*(queue->carried), inQueue = counts.*(queue->inQueue);
        // The sum cannot overflow: the check above has already held each count to 1,000,000,000,
        // and two of those still fit in an int.
        if (carried < 0 || inQueue < 0 || carried + inQueue > CharacterHandler::kQueueLimit)
            return FieldName(queue->inQueue) + " with " + FieldName(queue->carried) + " are " +
                   std::to_string(inQueue) + " and " + std::to_string(carried) + ", outside the queue's " +
                   std::to_string(CharacterHandler::kQueueLimit) + " places";
    }
    return {};
}

std::string OutOfRange(const WalkingCharacterData& walking) {
    const auto& list = walking.walkingCharacterList;
    if (list.size() > kMostWalkingRecords)
        return std::to_string(list.size()) + " records, more than " + std::to_string(kMostWalkingRecords);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const float stay = list[i]->remainTimeToStay;
        // Written as a negated range so that NaN, which fails every comparison, is refused as
        // well.
        if (!(stay >= 0 && stay <= kLongestStaySeconds))
            return "walkingCharacterList[" + std::to_string(i) + "].remainTimeToStay is " +
                   std::to_string(stay) + ", outside 0 to " + std::to_string(int(kLongestStaySeconds));
    }
    return {};
}

namespace {

template <class Record>
std::string ReadRecordInRange(std::string_view text, Record& out) {
    // Parsing fills this local record, so a damaged file leaves the caller's `out` as it was.
    Record saved;
    engine::JsonResult read = engine::FromJson(text, saved, engine::RootFields::AtLeastOne);
    // Storing the range problem as the read's error makes the next test cover both kinds of
    // failure.
    if (read) read.error = OutOfRange(saved);
    if (read) out = std::move(saved);
    return read.error;
}

}  // namespace

std::string ReadFarmSave(std::string_view text, CountData& out) {
    return ReadRecordInRange(text, out);
}

std::string ReadFarmSave(std::string_view text, WalkingCharacterData& out) {
    return ReadRecordInRange(text, out);
}

}  // namespace dalvony
