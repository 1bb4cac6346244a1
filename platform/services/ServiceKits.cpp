/*
 * Builds the kits and finds those of the current engine.
 */
#include "platform/services/ServiceKits.h"

namespace engine {

// Members are built in declaration order, whatever the order here: consent precedes the journal,
// which precedes its three clients.
ServiceKits::ServiceKits(const ServiceKitOptions& options, PreferenceStore& prefs,
                         const std::filesystem::path& dataRoot, const Clock& clock)
    : remoteConfig(options.remoteConfigSource),
      consent(options.consentRulesApply, &prefs),
      journal(dataRoot, clock, consent),
      social(journal),
      general(journal),
      attribution(journal) {}

ServiceKits* FindKits() {
    return Engine::HasCurrent() ? Engine::Current().Services().kits : nullptr;
}

}  // namespace engine
