// The remote-configuration client against each kind of source: none, a file, a server on this machine
// that answers, answers badly or never answers; and which addresses it refuses to fetch at all.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "platform/services/LoopbackHttp.h"
#include "platform/services/RemoteConfigClient.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

using engine::RemoteConfigClient;

// Walks a RemoteConfigClient from a source string to activated values and compares what comes out
// with tables of expected results. FetchFrom does the walking and returns an Outcome; WriteFile or
// a LoopbackServer supplies the source, while the address test calls the URL parser directly. The
// completions these tests look at arrive through Poll, so each is checked after a poll. An Outcome
// left as built, with both strings empty, means the fetch never completed; a failed fetch gives
// "default" instead.
struct Outcome {
    bool fetched = false;
    std::string key;    // "key" after activation
    std::string other;  // "other": only ever a default
};

// Defaults, settings, fetch, activation, as the boot does them; the completions run on this thread.
Outcome FetchFrom(const std::string& source, double timeoutSeconds = 2) {
    RemoteConfigClient client(source);
    client.SetConfigSettingsAsync({.fetchTimeoutSeconds = timeoutSeconds}, [] {});
    client.SetDefaultsAsync({{"key", "default"}, {"other", "other default"}}, [] {});
    // Empty until the completion runs, so a fetch that fails ends the loop below just as one that
    // succeeds does.
    std::optional<bool> fetched;
    client.FetchAsync([&](bool ok) { fetched = ok; });
    // Bounded: the fetch ends by its time-out.
    for (int i = 0; i < 400 && !fetched; ++i) {
        // Rounds of 0.05 seconds, 400 times, give up to about 20 seconds, well above the longest
        // time-out used here, 5.
        client.WaitForFetch(0.05);
        client.Poll();
    }
    // The empty strings make the caller's check of the key fail, so a silent client cannot pass
    // for one that kept its defaults.
    if (!fetched) return {};
    bool activated = false;
    // Activated after a failed fetch too, since the defaults must survive that path as well.
    client.ActivateAsync([&] { activated = true; });
    client.Poll();
    EXPECT_TRUE(activated);
    return {*fetched, client.GetValue("key"), client.GetValue("other")};
}

std::string WriteFile(const TempFolder& folder, const std::string& text) {
    const auto path = folder.Path() / "remote.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the client reads it.
    std::ofstream(path) << text;
    return path.string();
}

TEST(RemoteConfigClientTest, EachSourceFetchesOrKeepsTheDefaults) {
    struct Case {
        const char* what;
        std::string answer;  // a file's content, or a server's whole answer
        // Chooses the source: false writes the answer to a file and leaves the behaviour unused by
        // any server.
        bool served;
        LoopbackServer::Behaviour behaviour;
        bool fetched;
        std::string key;
    };
    using B = LoopbackServer::Behaviour;
    // Has no "other" on purpose, so even a successful fetch shows that defaults and fetched values
    // are merged key by key.
    const std::string tuned = R"({"key": "tuned"})";
    // The oversized file is blanks followed by {}, which is valid JSON, so only its length can
    // make it fail. An object value comes back as compact text, without the blanks of the source.
    const Case cases[] = {
        {"a file", tuned, false, B::Answer, true, "tuned"},
        {"a file whose value is an object", R"({"key": {"a": [1, 2]}})", false, B::Answer, true,
         R"({"a":[1,2]})"},
        {"a file that is not JSON", "not json {", false, B::Answer, false, "default"},
        {"a file holding a list", "[1, 2]", false, B::Answer, false, "default"},
        {"a file larger than the bound", std::string(RemoteConfigClient::kMaxFileBytes + 1, ' ') + "{}",
         false, B::Answer, false, "default"},
        {"a server", LoopbackServer::Ok(tuned), true, B::Answer, true, "tuned"},
        {"a server answering garbage", LoopbackServer::Ok("<html>oops</html>"), true, B::Answer, false,
         "default"},
        {"a server answering an error", "HTTP/1.1 500 Oops\r\nContent-Length: 0\r\n\r\n", true, B::Answer,
         false, "default"},
        {"a server answering nonsense", "hello there", true, B::Answer, false, "default"},
        {"a server that never answers", "", true, B::NeverAnswer, false, "default"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        // Declared outside the if so that the server outlives the fetch; file rows start none.
        std::optional<LoopbackServer> server;
        if (c.served) server.emplace(c.answer, c.behaviour);
        const std::string source = c.served ? server->Url() : WriteFile(folder, c.answer);
        // The silent server can only end by time-out, so its row gets 0.3 seconds; the others get
        // 5, room enough for a slow machine.
        const Outcome outcome = FetchFrom(source, c.behaviour == B::NeverAnswer ? 0.3 : 5);
        EXPECT_EQ(outcome.fetched, c.fetched) << c.what;
        EXPECT_EQ(outcome.key, c.key) << c.what;
        EXPECT_EQ(outcome.other, "other default") << c.what << ": a key the source lacks keeps its default";
    }
}

TEST(RemoteConfigClientTest, NoSourceOrAMissingFileFailsAndKeepsTheDefaults) {
    for (const char* source : {"", "/no/such/remote.json"}) {
        const Outcome outcome = FetchFrom(source);
        EXPECT_FALSE(outcome.fetched) << source;
        EXPECT_EQ(outcome.key, "default") << source;
    }
}

TEST(RemoteConfigClientTest, OnlyPlainHttpOnThisMachineIsFetched) {
    struct Case {
        const char* url;
        bool accepted;
        int port;
        const char* path;
    };
    // Without a port the answer is 80, and without a path it is "/". The row 127.0.0.1.example.org
    // catches a parser that compares only the start of the host, and 99999 lies past the highest
    // port, 65535.
    const Case cases[] = {
        {"http://127.0.0.1:8080/config.json", true, 8080, "/config.json"},
        {"http://localhost/config", true, 80, "/config"},
        {"http://127.9.9.9:1", true, 1, "/"},
        {"https://127.0.0.1/config", false, 0, ""},
        {"http://10.0.0.1/config", false, 0, ""},
        {"http://example.org/config", false, 0, ""},
        {"http://127.0.0.1.example.org/", false, 0, ""},
        {"http://127.0.0.1:99999/", false, 0, ""},
        {"http://127.0.0.1:80x/", false, 0, ""},
        {"http://127.0.0.1:/", false, 0, ""},
        {"http://127.0.0.1/a b", false, 0, ""},
        {"ftp://127.0.0.1/", false, 0, ""},
    };
    for (const Case& c : cases) {
        std::string why;
        auto url = engine::ParseLoopbackUrl(c.url, why);
        ASSERT_EQ(url.has_value(), c.accepted) << c.url << ": " << why;
        if (!url) {
            // A refusal must come with a reason; port and path are compared only for accepted
            // addresses.
            EXPECT_FALSE(why.empty()) << c.url;
            continue;
        }
        EXPECT_EQ(url->port, c.port) << c.url;
        EXPECT_EQ(url->path, c.path) << c.url;
    }

    // The client says so before any fetch.
    RemoteConfigClient client("http://192.168.1.1/config.json");
    std::optional<engine::DependencyStatus> status;
    client.CheckAndFixDependenciesAsync([&](engine::DependencyStatus s, const std::string&) { status = s; });
    EXPECT_FALSE(status) << "completions come on Poll";
    client.Poll();
    // Comparing the optional itself also fails if no completion came.
    EXPECT_EQ(status, engine::DependencyStatus::UnavailableSource);
}

}  // namespace
}  // namespace dalvony_test
