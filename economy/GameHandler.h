#pragma once
// A second scene singleton of the main scene, with nothing of its own.

#include "platform/core/Component.h"
#include "platform/core/Singleton.h"

namespace dalvony {

class GameHandler : public engine::Behaviour<GameHandler>, public engine::Singleton<GameHandler> {};

}  // namespace dalvony
