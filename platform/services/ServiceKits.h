#pragma once
// The outside services' kits of one run of the game, as local stand-ins: remote configuration,
// consent, the publisher kit with its analytics entry point and the three analytics clients (the ad
// kit is platform/ads). The session owns them; game code reaches them through FindKits().

#include <filesystem>
#include <string>

#include "platform/core/Engine.h"
#include "platform/services/AnalyticsClients.h"
#include "platform/services/ConsentPrompt.h"
#include "platform/services/PublisherKit.h"
#include "platform/services/RemoteConfigClient.h"

namespace engine {

class DataFolder;
class PreferenceStore;

struct ServiceKitOptions {
    // Where the remote configuration comes from: an http:// address on this machine, a file, or none.
    std::string remoteConfigSource;
    bool consentRulesApply = false;
};

class ServiceKits {
public:
    ServiceKits(const ServiceKitOptions& options, PreferenceStore& prefs,
                const std::filesystem::path& dataRoot, const Clock& clock);

    RemoteConfigClient remoteConfig;
    ConsentPrompt consent;
    PublisherKit publisher;
    AnalyticsJournal journal;
    SocialAnalyticsClient social;
    GeneralAnalyticsClient general;
    AttributionClient attribution;
};

// The current engine's kits; nothing when the engine runs without them (tests of single parts).
ServiceKits* FindKits();

// Brings the kits' completions to the main loop: they run at the start of each frame.
class ServiceKitsSystem : public EngineSystem {
public:
    explicit ServiceKitsSystem(ServiceKits& kits) : kits_(kits) {}
    void EarlyUpdate(const FrameTime&) override { kits_.remoteConfig.Poll(); }

private:
    ServiceKits& kits_;
};

}  // namespace engine
