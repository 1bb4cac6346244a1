/*
 * Fetches key and text pairs on a worker thread and hands the outcome back to the thread that
 * polls. The worker leaves its result in outcome_ under mutex_; Poll takes it, joins the worker,
 * stores the values in fetched_ and queues the caller's completion. Fetched values stay unread
 * until ActivateAsync copies them to active_, which lookups try before defaults_. Everything but
 * the outcome hand-over and the cancel flag is unlocked, so the public calls belong on the polling
 * thread.
 */
#include "platform/services/RemoteConfigClient.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/services/LoopbackHttp.h"

namespace engine {
namespace {

bool IsAddress(std::string_view source) {
    return source.find("://") != std::string_view::npos;
}

std::optional<std::string> ReadSmallFile(const std::filesystem::path& path, std::string& why) {
    std::error_code error;
    // A pipe or a device could block the worker for ever: only regular files are read.
    if (!std::filesystem::is_regular_file(path, error)) {
        why = "no such file";
        return std::nullopt;
    }
    if (std::filesystem::file_size(path, error) > RemoteConfigClient::kMaxFileBytes || error) {
        why = "the file is larger than " + std::to_string(RemoteConfigClient::kMaxFileBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        why = "the file cannot be read";
        return std::nullopt;
    }
    return text.str();
}

}  // namespace

// Parsing runs with exceptions off, so bad JSON comes back as a discarded value. For example
// {"a":"x","b":[1,2]} gives a → x without quotes and b → [1,2] as text; a null becomes the text
// null.
std::optional<RemoteConfigClient::Values> ParseRemoteValues(std::string_view text, std::string& why) {
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        why = "the answer is not a JSON object";
        return std::nullopt;
    }
    RemoteConfigClient::Values values;
    for (const auto& [key, value] : document.items())
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return values;
}

RemoteConfigClient::RemoteConfigClient(std::string source) : source_(std::move(source)) {}

// The worker uses this object's members, so it must be joined before they go. Raising the flag
// first lets an HTTP fetch stop early. Completions still queued are dropped without being called.
RemoteConfigClient::~RemoteConfigClient() {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

void RemoteConfigClient::Later(std::function<void()> completion) {
    due_.push_back(std::move(completion));
}

// The answer is worked out now and only its delivery waits for Poll. An empty source is no
// address, so it counts as available; FetchAsync is what turns it down.
void RemoteConfigClient::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus, std::string)> done) {
    std::string why;
    const bool usable = !IsAddress(source_) || ParseLoopbackUrl(source_, why).has_value();
    Later([done = std::move(done), usable, why] {
        done(usable ? DependencyStatus::Available : DependencyStatus::UnavailableSource, why);
    });
}

void RemoteConfigClient::SetConfigSettingsAsync(RemoteConfigSettings settings, std::function<void()> done) {
    settings_ = settings;
    Later(std::move(done));
}

void RemoteConfigClient::SetDefaultsAsync(Values defaults, std::function<void()> done) {
    defaults_ = std::move(defaults);
    Later(std::move(done));
}

// Runs on the worker without the lock: it may read only source_, which is fixed at construction,
// and the atomic cancel_. Exactly one of the failing steps fills `why`, and the values then stay
// empty.
RemoteConfigClient::FetchOutcome RemoteConfigClient::FetchNow(
    std::chrono::steady_clock::time_point deadline) const {
    FetchOutcome outcome;
    std::string why;
    std::optional<std::string> text;
    if (IsAddress(source_)) {
        if (auto url = ParseLoopbackUrl(source_, why)) {
            HttpAnswer answer = HttpGet(*url, deadline, cancel_);
            if (answer.ok)
                text = std::move(answer.body);
            else
                why = answer.error;
        }
    } else {
        text = ReadSmallFile(source_, why);
    }
    if (text) outcome.values = ParseRemoteValues(*text, why);
    outcome.why = why;
    return outcome;
}

// Both refusals below are also reported through Later, so `done` never runs inside this call.
void RemoteConfigClient::FetchAsync(std::function<void(bool)> done) {
    if (source_.empty()) {
        Log::Warning("remote configuration: no source given; nothing to fetch");
        Later([done = std::move(done)] { done(false); });
        return;
    }
    // A worker that has finished stays joinable until Poll joins it, so a second fetch is refused
    // until then. This also keeps a running std::thread from being assigned over, which would end
    // the program.
    if (worker_.joinable()) {
        Log::Warning("remote configuration: a fetch is already running");
        Later([done = std::move(done)] { done(false); });
        return;
    }
    fetchDone_ = std::move(done);
    // The time-out is read here, so later settings affect only the next fetch. A negative one
    // counts as 0.
    const auto timeout = std::chrono::duration<double>(std::max(0.0, settings_.fetchTimeoutSeconds));
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(timeout);
    worker_ = std::thread([this, deadline] {
        FetchOutcome outcome = FetchNow(deadline);
        std::lock_guard lock(mutex_);
        outcome_ = std::move(outcome);
        fetchEnded_.notify_all();
    });
}

// The values change at once, before `done` runs. The copy leaves fetched_ intact, so activating
// again without a new fetch changes nothing.
void RemoteConfigClient::ActivateAsync(std::function<void()> done) {
    active_ = fetched_;
    Later(std::move(done));
}

// Presence decides, not content: an activated empty text still hides the default.
std::string RemoteConfigClient::GetValue(std::string_view key) const {
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return {};
}

// The union of both maps, each key once and in sorted order, because it is built in a map.
std::vector<std::string> RemoteConfigClient::Keys() const {
    Values all = defaults_;
    for (const auto& [key, value] : active_) all[key] = value;
    std::vector<std::string> keys;
    for (const auto& [key, value] : all) keys.push_back(key);
    return keys;
}

bool RemoteConfigClient::FetchInFlight() const {
    return worker_.joinable();
}

// The predicate makes an outcome that is already there end the wait at once. The outcome is left
// in place, so Poll must still run to deliver it.
void RemoteConfigClient::WaitForFetch(double seconds) {
    if (!worker_.joinable()) return;
    std::unique_lock lock(mutex_);
    fetchEnded_.wait_for(lock, std::chrono::duration<double>(seconds),
                         [this] { return outcome_.has_value(); });
}

void RemoteConfigClient::Poll() {
    if (worker_.joinable()) {
        std::optional<FetchOutcome> outcome;
        {
            std::lock_guard lock(mutex_);
            outcome = std::exchange(outcome_, std::nullopt);
        }
        // The outcome is the worker's last piece of work, so this join is short. It also makes
        // worker_ unjoinable, which allows the next fetch.
        if (outcome) {
            worker_.join();
            const bool fetched = outcome->values.has_value();
            if (fetched)
                fetched_ = std::move(*outcome->values);
            else
                Log::Warning("remote configuration: the fetch from " + source_ + " failed: " + outcome->why);
            Later([done = std::move(fetchDone_), fetched] { done(fetched); });
        }
    }
    if (due_.empty()) return;
    // Completions may call Later again; swapping the list out keeps this loop valid and leaves the
    // new ones for the next Poll.
    std::vector<std::function<void()>> now;
    now.swap(due_);
    for (auto& completion : now) completion();
}

}  // namespace engine
