#include "app/StateLine.h"

#include <variant>

namespace dalvony {
namespace {

nlohmann::ordered_json Preferences(engine::PreferenceStore& prefs) {
    nlohmann::ordered_json all = nlohmann::ordered_json::object();
    for (const auto& [key, value] : prefs.All())
        std::visit([&, &k = key](const auto& v) { all[k] = v; }, value);
    return all;
}

}  // namespace

nlohmann::ordered_json BuildStateLine(GameSession& session) {
    const auto& time = session.Engine().Time();
    nlohmann::ordered_json state;
    state["time"] = time.time;
    state["frame"] = time.frameCount;
    state["prefs"] = Preferences(session.Prefs());
    return state;
}

}  // namespace dalvony
