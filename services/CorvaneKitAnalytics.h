#pragma once
// The loading scene's second boot component: it starts the analytics clients, brings the remote
// configuration in (defaults, fetch, activation, then every participant applies its values), hooks
// the publisher kit's analytics streams to the clients and loads the main scene with a progress bar.
// The remote configuration is asked once per process: a second pass through the loading scene (a
// restart in the same process) goes straight to the streams and the scene load.
//
// Bounded waits: a remote configuration that cannot be used, or a fetch that does not answer within
// fetchTimeoutSeconds, leaves the default values in place, and the boot goes on. The values are
// applied before the main scene starts loading, so its data store reads them.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/core/Component.h"
#include "platform/services/AnalyticsEvent.h"
#include "services/IRemoteConfigBaseClass.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace dalvony {

class CorvaneKitAnalytics : public engine::Behaviour<CorvaneKitAnalytics> {
public:
    static void DeclareOperations(engine::OperationTable& ops);

    // Process-wide: the remote-configuration client is initialised / its defaults are installed.
    static inline bool isRemoteConfigInitialized = false;
    static inline bool IsRemoteConfigInit = false;
    // Both flags as references (tests start a fresh "process" by assigning a saved copy back).
    static auto ProcessFlags() { return std::tie(isRemoteConfigInitialized, IsRemoteConfigInit); }

    std::vector<std::shared_ptr<const IRemoteConfigBaseClass>> remoteConfigBases;
    engine::Text* percentage = nullptr;
    engine::Image* fillImage = nullptr;
    // The remote-configuration client's time-out for a fetch (a setting of the loading scene).
    float fetchTimeoutSeconds = 5;

    void Start() override;
    // Loads the main scene at once, without the progress bar.
    void SceneLoad();

    // The kit's streams, forwarded to the analytics clients.
    static void Analytics_OnLogEvent(const engine::GameEvent& gameEvent);
    static void Analytics_OnLogEventUA(const engine::GameEvent& gameEvent);

    // Custom events, handed to the publisher kit's entry point.
    static void LogCustomEvent(std::string_view name);
    static void LogCustomEvent(std::string_view name, const std::map<std::string, std::string>& parameters);
    static void LogCustomEvent(std::string_view name, std::string_view key, std::string_view value);
    static void LogCustomEvent(std::string_view name, std::string_view key, int value);
    static void LogCustomEvent(std::string_view name, std::string_view key, float value);
    static void LogCustomEvent(std::string_view name, const std::map<std::string, int>& parameters);

private:
    engine::Routine Boot();
    engine::Routine InitializeRemoteConfig();
    engine::Routine LoadScene();
    void LoadRemoteConfigValues() const;
    static void ReportAppActivation();
};

}  // namespace dalvony
