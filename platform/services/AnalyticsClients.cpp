/*
 * Turns the events of three clients into lines of one shared journal. Each client shapes its
 * parameters into a JSON object and hands it to Append with its own client name. Append checks
 * consent, stamps the line with both times, rolls the file over when it would grow too large and
 * then writes.
 */
#include "platform/services/AnalyticsClients.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/ConsentPrompt.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// The social client keeps every value; an absent one is null, an unknown type its own JSON form.
Json ValueAsJson(const AnalyticsValue& value) {
    // The type held by the variant picks the JSON form; the absent value needs its own branch to
    // become null.
    return std::visit(
        [](const auto& v) -> Json {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
                return nullptr;
            else
                return v;
        },
        value);
}

std::string_view StreamName(AnalyticsStream stream) {
    return stream == AnalyticsStream::General ? "general" : "user_acquisition";
}

}  // namespace

void AnalyticsJournal::Append(std::string_view client, std::optional<AnalyticsStream> stream,
                              std::string_view name, const Json& parameters) {
    // Consent is asked for each event, so a new answer counts from the next one. Refused events
    // are dropped, not queued.
    if (!consent_.MayRecord()) return;
    Json line;
    line["client"] = client;
    line["stream"] = stream ? Json(StreamName(*stream)) : Json(nullptr);
    line["name"] = name;
    line["parameters"] = parameters;
    line["time"] = Engine::HasCurrent() ? Engine::Current().Time().time : 0.0;
    line["date"] = FormatDateTime(clock_.Now());
    const std::string text = line.dump() + "\n";

    std::error_code error;
    // The new line counts too: 1,048,500 bytes plus a line of 100 exceeds the limit of 1,048,576,
    // so the file moves first. If the size cannot be read, as before the first event, this is
    // skipped.
    if (const auto size = std::filesystem::file_size(file_, error);
        !error && size + text.size() > kMaxBytes) {
        std::filesystem::path older = file_;
        older += ".1";
        std::filesystem::rename(file_, older, error);
        // If the file cannot be moved it is deleted, so that it does not keep growing.
        if (error) std::filesystem::remove(file_, error);
    }
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    out << text;
    if (!out) Log::Warning("analytics: cannot append to " + file_.string());
}

void SocialAnalyticsClient::Init(const std::function<void()>& done) {
    initialized_ = true;
    if (done) done();
}

void SocialAnalyticsClient::ActivateApp() {
    journal_.Append("social", std::nullopt, "activate_app", Json::object());
}

void SocialAnalyticsClient::LogAppEvent(AnalyticsStream stream, const std::string& name,
                                        std::optional<float> valueToSum,
                                        const AnalyticsParameters& parameters) {
    Json values = Json::object();
    // A key given twice keeps its last value.
    for (const auto& [key, value] : parameters) values[key] = ValueAsJson(value);
    // Written last, so it replaces a parameter of the same name.
    if (valueToSum) values["_valueToSum"] = *valueToSum;
    journal_.Append("social", stream, name, values);
}

void GeneralAnalyticsClient::LogEvent(AnalyticsStream stream, const std::string& name,
                                      const std::vector<TypedParameter>& parameters) {
    Json values = Json::object();
    for (const auto& parameter : parameters)
        std::visit([&](const auto& v) { values[parameter.name] = v; }, parameter.value);
    journal_.Append("general", stream, name, values);
}

void AttributionClient::TrackEvent(const std::string& token) {
    // The token stands in the place of the event name.
    journal_.Append("attribution", AnalyticsStream::UserAcquisition, token, Json::object());
}

}  // namespace engine
