#pragma once
// A record with one field of every supported kind, for the JSON tests and the reader's fuzz target.
// The nested amount lives in another namespace, as the game's money type does.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/persistence/JsonRecord.h"

namespace persistence_money {

struct Amount {
    double Value = 0;
    int Exp = 0;
    bool operator==(const Amount&) const = default;
};
DALVONY_RECORD(Amount, Value, Exp)

}  // namespace persistence_money

namespace persistence_test {

enum class Breed : int { Black = 0, Brown = 1 };

struct EveryField {
    bool flag = false;
    std::int32_t count = 0;
    std::int64_t total = 0;
    std::uint16_t small = 0;
    float ratio = 0;
    double precise = 0;
    std::string label;
    Breed breed = Breed::Black;
    engine::Vec3 position;
    persistence_money::Amount amount;
    std::vector<int> counts;
    std::vector<persistence_money::Amount> amounts;
    std::vector<engine::Vec3> path;
    // Not saved: reading must leave it alone.
    int cache = 0;

    bool operator==(const EveryField&) const = default;
};
DALVONY_RECORD(EveryField, flag, count, total, small, ratio, precise, label, breed, position, amount, counts,
               amounts, path)

}  // namespace persistence_test
