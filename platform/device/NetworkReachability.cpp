/*
 * Tells whether the machine has a running network interface, unless an override value answers
 * first.
 */
#include "platform/device/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include "platform/runtime/Runtime.h"

namespace engine {

NetworkReachability& NetworkReachability::Get() {
    return RuntimeSystem<NetworkReachability>(Engine::Current());
}

bool NetworkReachability::IsReachable() const {
    return override_ ? *override_ : MachineHasNetwork();
}

bool MachineHasNetwork() {
    ifaddrs* list = nullptr;
    // A failed query counts as no network.
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (const ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        // Loopback reaches only this machine, so it does not count, nor does an interface without
        // an address.
        found = entry->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return found;
}

}  // namespace engine
