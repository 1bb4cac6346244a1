/*
 * Requests the runtime services one after another, adding those the engine lacks. A service that
 * was added earlier keeps its place, so the intended order holds only if this runs before other
 * requests.
 */
#include "platform/runtime/Runtime.h"

#include "platform/audio/AudioSystem.h"
#include "platform/collision/CollisionSystem.h"
#include "platform/device/Haptics.h"
#include "platform/device/NetworkReachability.h"
#include "platform/device/SystemBrowser.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace engine {

void InstallRuntimeSystems(Engine& engine) {
    RuntimeSystem<Input>(engine);
    RuntimeSystem<EventSystem>(engine);
    RuntimeSystem<CollisionSystem>(engine);
    RuntimeSystem<AudioSystem>(engine);
    RuntimeSystem<Haptics>(engine);
    RuntimeSystem<SystemBrowser>(engine);
    RuntimeSystem<NetworkReachability>(engine);
}

}  // namespace engine
