#pragma once
// What the boot needs of the ad mediation kit until the kit itself is built: start it, and hear when
// it is initialised. Until then it reports "initialised" as soon as it is started (saying so once).

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The kit's record of how it started.
struct AdKitConfiguration {
    std::string consentDialogState = "unknown";
};

class AdKitLink {
public:
    using InitializedListener = std::function<void(const AdKitConfiguration&)>;

    void SubscribeInitialized(InitializedListener listener);
    void Initialize();
    bool IsInitialized() const { return initialized_; }

private:
    std::vector<InitializedListener> listeners_;
    bool initialized_ = false;
};

}  // namespace engine
