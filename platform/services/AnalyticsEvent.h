#pragma once
// An analytics event as the publisher kit carries it: a name and named values in the order given.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// std::monostate is an absent value; bool stands for any type the clients do not know.
using AnalyticsValue = std::variant<std::monostate, int, std::int64_t, float, double, std::string, bool>;
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

struct GameEvent {
    std::string name;
    AnalyticsParameters parameters;
};

// The kit's two streams of events.
enum class AnalyticsStream { General, UserAcquisition };

}  // namespace engine
