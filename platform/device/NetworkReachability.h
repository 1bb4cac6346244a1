#pragma once
// Whether the device has a network connection (a carrier or a local network). Asked of the machine's
// network interfaces unless a test or the scenario runner has set the answer.

#include <optional>

#include "platform/core/Engine.h"

namespace engine {

class NetworkReachability : public EngineSystem {
public:
    static NetworkReachability& Get();

    bool IsReachable() const;
    // A fixed answer instead of asking the machine; nothing asks the machine again.
    void SetOverride(std::optional<bool> reachable) { override_ = reachable; }

private:
    std::optional<bool> override_;
};

// True when an interface other than loopback is up and has an address.
bool MachineHasNetwork();

}  // namespace engine
