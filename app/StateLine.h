#pragma once
// The scenario runner's state line: what a script (or a test reading it) sees of the game.

#include <nlohmann/json.hpp>

#include "services/GameSession.h"

namespace dalvony {

nlohmann::ordered_json BuildStateLine(GameSession& session);

}  // namespace dalvony
