/*
 * Requests the input, event, collision and audio systems in that order; the results are dropped,
 * as asking is what installs them.
 */
#include "platform/input/Runtime.h"

#include "platform/audio/AudioSystem.h"
#include "platform/collision/CollisionSystem.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace engine {

void InstallRuntimeSystems(Engine& engine) {
    RuntimeSystem<Input>(engine);
    RuntimeSystem<EventSystem>(engine);
    RuntimeSystem<CollisionSystem>(engine);
    RuntimeSystem<AudioSystem>(engine);
}

}  // namespace engine
