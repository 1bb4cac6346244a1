/*
 * Runs the analytics side of the boot as one coroutine and routes game events between the
 * publisher kit and the analytics clients. Boot waits for the social client, brings in the remote
 * configuration if no earlier pass has, subscribes the two stream handlers and then starts the
 * scene load. Outgoing events go from LogCustomEvent through Publish to the publisher; events
 * delivered on a subscribed stream go through Forward to the clients. Asynchronous completions
 * only set flags, which the coroutine polls with WaitUntil before it takes the next step.
 */
#include "services/CorvaneKitAnalytics.h"

#include <optional>
#include <utility>

#include "economy/GeneralRemoteConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/ServiceKits.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/SceneNames.h"

namespace dalvony {
namespace {

// What the remote-configuration client's completions report back to the boot routine. Shared, so a
// completion that comes after the loading scene has gone writes into something that still exists.
struct RemoteConfigProgress {
    // Empty means no answer has come yet, which the waits must tell apart from an answer of false.
    std::optional<bool> available;
    bool settingsApplied = false;
    std::optional<bool> fetched;
    bool activated = false;
};

// The general client's typed list: integers and floating-point numbers keep their kind, texts stay
// texts; absent values and values of other types are left out.
std::vector<engine::TypedParameter> GeneralParameters(const engine::AnalyticsParameters& parameters) {
    std::vector<engine::TypedParameter> typed;
    for (const auto& [key, value] : parameters) {
        // A variant holds one alternative at a time, so at most one of these tests matches per
        // parameter. An int 3 is pushed as a 64-bit 3 and a float 0.5f as a double 0.5; a value
        // matching none adds nothing.
        if (const int* i = std::get_if<int>(&value)) typed.push_back({key, std::int64_t(*i)});
        if (const std::int64_t* l = std::get_if<std::int64_t>(&value)) typed.push_back({key, *l});
        if (const float* f = std::get_if<float>(&value)) typed.push_back({key, double(*f)});
        if (const double* d = std::get_if<double>(&value)) typed.push_back({key, *d});
        if (const std::string* s = std::get_if<std::string>(&value)) typed.push_back({key, *s});
    }
    return typed;
}

// Each client gets the event in its own form: the social client takes the parameters as they are,
// the general client takes the typed list, and attribution takes just the name, for
// user-acquisition events only.
void Forward(const engine::GameEvent& gameEvent, engine::AnalyticsStream stream) {
    engine::ServiceKits* kits = engine::FindKits();
    if (!kits) return;
    kits->social.LogAppEvent(stream, gameEvent.name, std::nullopt, gameEvent.parameters);
    if (stream == engine::AnalyticsStream::UserAcquisition) kits->attribution.TrackEvent(gameEvent.name);
    // An event without parameters uses the shorter overload instead of passing an empty list.
    if (gameEvent.parameters.empty())
        kits->general.LogEvent(stream, gameEvent.name);
    else
        kits->general.LogEvent(stream, gameEvent.name, GeneralParameters(gameEvent.parameters));
}

void Publish(engine::GameEvent gameEvent) {
    engine::ServiceKits* kits = engine::FindKits();
    if (!kits) {
        static bool told = false;
        // The exchange returns the old value, so the first dropped event logs the warning and
        // later ones are dropped silently.
        if (!std::exchange(told, true))
            engine::Log::Warning("analytics: no publisher kit in this run; events are dropped");
        return;
    }
    kits->publisher.LogEvent(gameEvent);
}

// Serves both the text and the integer map; each value keeps its type inside the event, and the
// parameters follow the map's sorted key order.
template <class Map>
void PublishMap(std::string_view name, const Map& parameters) {
    engine::GameEvent gameEvent{std::string(name), {}};
    for (const auto& [key, value] : parameters) gameEvent.parameters.emplace_back(key, value);
    Publish(std::move(gameEvent));
}

}  // namespace

void CorvaneKitAnalytics::DeclareOperations(engine::OperationTable& ops) {
    ops.Add<&CorvaneKitAnalytics::SceneLoad>("SceneLoad");
}

void CorvaneKitAnalytics::Start() {
    // The listener captures nothing and calls a static method, so it does not depend on this
    // component, which goes with the loading scene.
    engine::Engine::Current().AddPauseListener([](bool paused) {
        if (!paused) ReportAppActivation();
    });
    StartCoroutine(Boot());
}

// Activation needs an initialised social client, so the first call starts the initialisation and
// activates in its completion, while later calls activate directly. Boot relies on this call to
// begin the initialisation it then waits for.
void CorvaneKitAnalytics::ReportAppActivation() {
    engine::ServiceKits* kits = engine::FindKits();
    if (!kits) return;
    if (kits->social.IsInitialized())
        kits->social.ActivateApp();
    else
        kits->social.Init([kits] { kits->social.ActivateApp(); });
}

engine::Routine CorvaneKitAnalytics::Boot() {
    co_await engine::NextFrame();
    engine::Log::Info("Game Start   >>>>>>>>>>>>");
    engine::ServiceKits* kits = engine::FindKits();
    if (!kits) {
        engine::Log::Error("boot: no service kits; the main scene loads with the default values");
        co_await LoadScene();
        co_return;
    }
    ReportAppActivation();
    engine::Log::Info("social analytics client " + std::string(engine::SocialAnalyticsClient::kVersion));
    co_await engine::WaitUntil([kits] { return kits->social.IsInitialized(); });

    // The flag is set only when the dependency check succeeds, so after a failed check another
    // pass through the loading scene tries again.
    if (!isRemoteConfigInitialized) co_await InitializeRemoteConfig();

    kits->publisher.Subscribe(engine::AnalyticsStream::General, &CorvaneKitAnalytics::Analytics_OnLogEvent);
    kits->publisher.Subscribe(engine::AnalyticsStream::UserAcquisition,
                              &CorvaneKitAnalytics::Analytics_OnLogEventUA);
    // The load runs as its own routine; Boot ends here without waiting for it.
    StartCoroutine(LoadScene());
}

engine::Routine CorvaneKitAnalytics::InitializeRemoteConfig() {
    engine::RemoteConfigClient& client = engine::FindKits()->remoteConfig;
    auto progress = std::make_shared<RemoteConfigProgress>();
    // Waits capture plain pointers only (the routine's own frame keeps `progress` alive).
    const RemoteConfigProgress* seen = progress.get();
    remoteConfigBases = {std::make_shared<GeneralRemoteConfig>()};

    // The completions hold `progress` by value, which shares its ownership with this routine.
    client.CheckAndFixDependenciesAsync([progress, &client](engine::DependencyStatus status,
                                                            const std::string& why) {
        progress->available = status == engine::DependencyStatus::Available;
        if (*progress->available) {
            isRemoteConfigInitialized = true;
            engine::Log::Info("remote configuration: application dalvony, project dalvony-farm, source \"" +
                              client.Source() + "\"");
        } else {
            engine::Log::Error("remote configuration: could not resolve all dependencies: " + why);
        }
    });
    co_await engine::WaitUntil([seen] { return seen->available.has_value(); });
    // Leaving here means no participant has its Before or After called, so each keeps the values
    // it already has.
    if (!isRemoteConfigInitialized) {
        engine::Log::Warning("remote configuration unavailable: the game goes on with the default values");
        co_return;
    }

    client.SetConfigSettingsAsync(
        {.fetchTimeoutSeconds = fetchTimeoutSeconds, .minimumFetchIntervalSeconds = 0},
        [progress] { progress->settingsApplied = true; });
    co_await engine::WaitUntil([seen] { return seen->settingsApplied; });

    engine::Log::Info("InitializeRemoteConfig");
    IRemoteConfigBaseClass::Defaults defaults;
    // Every participant adds to one shared set of defaults, which is installed before the fetch so
    // that a failed fetch still leaves values to read.
    for (const auto& participant : remoteConfigBases) participant->Before(defaults);
    client.SetDefaultsAsync(std::move(defaults), [] { IsRemoteConfigInit = true; });
    co_await engine::WaitUntil([] { return IsRemoteConfigInit; });

    client.FetchAsync([progress](bool fetched) { progress->fetched = fetched; });
    co_await engine::WaitUntil([seen] { return seen->fetched.has_value(); });
    // A failed fetch skips activation, yet the participants still read their values through the
    // client.
    if (!*progress->fetched) {
        engine::Log::Info("Game continue with local value");
        LoadRemoteConfigValues();
        co_return;
    }
    engine::Log::Info("Game continue with remote value");
    client.ActivateAsync([progress] { progress->activated = true; });
    // The participants read only after activation has reported back, so that they see the fetched
    // values.
    co_await engine::WaitUntil([seen] { return seen->activated; });
    LoadRemoteConfigValues();
}

void CorvaneKitAnalytics::LoadRemoteConfigValues() const {
    engine::Log::Info("LoadRemoteConfigValues");
    engine::RemoteConfigClient& client = engine::FindKits()->remoteConfig;
    // The reader holds the client by reference and is passed to each After during this call.
    const IRemoteConfigBaseClass::ValueReader valueOf = [&client](std::string_view key) {
        return client.GetValue(key);
    };
    for (const auto& participant : remoteConfigBases) participant->After(valueOf);
}

engine::Routine CorvaneKitAnalytics::LoadScene() {
    co_await engine::NextFrame();
    std::shared_ptr<engine::SceneLoad> load = engine::Engine::Current().LoadSceneAsync(kMainScene);
    if (!load) co_return;
    // Activation is held back so that the loop below decides when the scenes switch.
    load->allowSceneActivation = false;
    engine::Log::Info("Pro :" + std::to_string(load->Progress()));
    // The scene switches at the end of the frame in which activation is allowed; this component goes
    // with the loading scene then.
    while (!load->IsDone()) {
        const float progress = load->Progress();
        // The conversion drops the fraction: a progress of 0.456 shows as "45%".
        if (percentage) percentage->text = std::to_string(int(progress * 100.0f)) + "%";
        if (fillImage) fillImage->fillAmount = progress;
        // The text and the bar are updated before activation is allowed, so they already show this
        // frame's progress when the scene switches.
        if (progress >= engine::SceneLoad::kHeldProgress) load->allowSceneActivation = true;
        co_await engine::NextFrame();
    }
}

void CorvaneKitAnalytics::SceneLoad() {
    engine::Engine::Current().LoadScene(kMainScene);
}

// The two handlers differ only in the stream they pass on, which the clients receive with the
// event and which decides whether attribution is told.
void CorvaneKitAnalytics::Analytics_OnLogEvent(const engine::GameEvent& gameEvent) {
    Forward(gameEvent, engine::AnalyticsStream::General);
}

void CorvaneKitAnalytics::Analytics_OnLogEventUA(const engine::GameEvent& gameEvent) {
    Forward(gameEvent, engine::AnalyticsStream::UserAcquisition);
}

void CorvaneKitAnalytics::LogCustomEvent(std::string_view name) {
    Publish({std::string(name), {}});
}

void CorvaneKitAnalytics::LogCustomEvent(std::string_view name,
                                         const std::map<std::string, std::string>& parameters) {
    PublishMap(name, parameters);
}

void CorvaneKitAnalytics::LogCustomEvent(std::string_view name, std::string_view key,
                                         std::string_view value) {
    Publish({std::string(name), {{std::string(key), std::string(value)}}});
}

void CorvaneKitAnalytics::LogCustomEvent(std::string_view name, std::string_view key, int value) {
    Publish({std::string(name), {{std::string(key), value}}});
}

// The value is stored as a float in the event; widening to double is left to GeneralParameters,
// for the general client alone.
void CorvaneKitAnalytics::LogCustomEvent(std::string_view name, std::string_view key, float value) {
    Publish({std::string(name), {{std::string(key), value}}});
}

void CorvaneKitAnalytics::LogCustomEvent(std::string_view name,
                                         const std::map<std::string, int>& parameters) {
    PublishMap(name, parameters);
}

}  // namespace dalvony
