#pragma once
// The game's three analytics clients, as local clients: each event they are given becomes one JSON
// line in "analytics.jsonl" in the data folder:
//   {"client":"general","stream":"general","name":"factory_unlock","parameters":{"factory_name":"milking"},
//    "time":12.5,"date":"2026-01-01 08:00:12"}
// ("time" is game time, "date" the local date and time). Past kMaxBytes the file is moved to
// "analytics.jsonl.1" (replacing an older one) and started over. Nothing is written while consent
// forbids it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/services/AnalyticsEvent.h"

namespace engine {

class Clock;
class ConsentPrompt;

class AnalyticsJournal {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";
    static constexpr std::uintmax_t kMaxBytes = 1u << 20;

    AnalyticsJournal(std::filesystem::path folder, const Clock& clock, const ConsentPrompt& consent)
        : file_(std::move(folder) / kFileName), clock_(clock), consent_(consent) {}

    // `parameters` is a JSON object.
    void Append(std::string_view client, std::optional<AnalyticsStream> stream, std::string_view name,
                const nlohmann::ordered_json& parameters);
    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
    const Clock& clock_;
    const ConsentPrompt& consent_;
};

// The social network's client: initialised on request, told of each activation of the app, and given
// every event with its parameters as they are.
class SocialAnalyticsClient {
public:
    explicit SocialAnalyticsClient(AnalyticsJournal& journal) : journal_(journal) {}
    static constexpr std::string_view kVersion = "local 1.0";

    bool IsInitialized() const { return initialized_; }
    void Init(const std::function<void()>& done);
    void ActivateApp();
    void LogAppEvent(AnalyticsStream stream, const std::string& name, std::optional<float> valueToSum,
                     const AnalyticsParameters& parameters);

private:
    AnalyticsJournal& journal_;
    bool initialized_ = false;
};

// The general client's typed parameter.
struct TypedParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};

class GeneralAnalyticsClient {
public:
    explicit GeneralAnalyticsClient(AnalyticsJournal& journal) : journal_(journal) {}
    void LogEvent(AnalyticsStream stream, const std::string& name,
                  const std::vector<TypedParameter>& parameters = {});

private:
    AnalyticsJournal& journal_;
};

// The attribution client: started once its object is made, then tracks events by token.
class AttributionClient {
public:
    explicit AttributionClient(AnalyticsJournal& journal) : journal_(journal) {}
    void Start() { started_ = true; }
    bool Started() const { return started_; }
    void TrackEvent(const std::string& token);

private:
    AnalyticsJournal& journal_;
    bool started_ = false;
};

}  // namespace engine
