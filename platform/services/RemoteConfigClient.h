#pragma once
// The remote-configuration client: key → text values fetched from a source given at start, a JSON
// object such as {"cells_pack_1": "{\"PACK_MULTIPLIER\":[1,2,3,4,5]}"}. The source is an http://
// address on this machine (LoopbackHttp.h) or a local file; with none the fetch fails at once.
//
// Every operation completes later, on the thread that calls Poll (the main loop does, each frame):
// the fetch itself runs on a worker thread and gives up after the settings' time-out. Values read
// are the activated fetched ones, else the defaults, else empty.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

enum class DependencyStatus { Available, UnavailableSource };

struct RemoteConfigSettings {
    double fetchTimeoutSeconds = 5;
    double minimumFetchIntervalSeconds = 0;
};

class RemoteConfigClient {
public:
    using Values = std::map<std::string, std::string, std::less<>>;
    // Fetched files larger than this are refused, as HTTP answers are.
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    explicit RemoteConfigClient(std::string source = {});
    // A fetch in flight is cancelled; its worker ends within a few hundredths of a second.
    ~RemoteConfigClient();
    RemoteConfigClient(const RemoteConfigClient&) = delete;
    RemoteConfigClient& operator=(const RemoteConfigClient&) = delete;

    // Whether the source can be used at all: none, a file, or http:// on this machine.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus, std::string why)> done);
    void SetConfigSettingsAsync(RemoteConfigSettings settings, std::function<void()> done);
    void SetDefaultsAsync(Values defaults, std::function<void()> done);
    // done(true) with the source's values kept for activation; done(false) when there is no source, it
    // did not answer in time, or its answer is not a JSON object (the reason is logged).
    void FetchAsync(std::function<void(bool fetched)> done);
    // The last fetched values become the ones read.
    void ActivateAsync(std::function<void()> done);

    std::string GetValue(std::string_view key) const;
    std::vector<std::string> Keys() const;
    // The source's identifiers, as the log shows them.
    const std::string& Source() const { return source_; }

    // Runs the completions that are due, on the calling thread.
    void Poll();
    // Waits until a fetch in flight has an outcome, at most `seconds` (a headless boot waits on the
    // fetch rather than spinning through frames).
    void WaitForFetch(double seconds);
    bool FetchInFlight() const;

private:
    struct FetchOutcome {
        std::optional<Values> values;
        std::string why;
    };
    FetchOutcome FetchNow(std::chrono::steady_clock::time_point deadline) const;
    void Later(std::function<void()> completion);

    std::string source_;
    RemoteConfigSettings settings_;
    Values defaults_, fetched_, active_;
    std::vector<std::function<void()>> due_;

    // The fetch worker and what it hands back.
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    mutable std::mutex mutex_;
    std::condition_variable fetchEnded_;
    std::optional<FetchOutcome> outcome_;
    std::function<void(bool)> fetchDone_;
};

// The object's values as texts: a text stays as it is, any other value becomes its JSON text.
// Nothing when `text` is not a JSON object; `why` says what is wrong.
std::optional<RemoteConfigClient::Values> ParseRemoteValues(std::string_view text, std::string& why);

}  // namespace engine
