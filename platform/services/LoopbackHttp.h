#pragma once
// A plain HTTP GET of an address on this machine ("http://127.0.0.1:8080/config.json", "localhost"
// counts too). The game talks to no other host: anything else is refused before a socket is opened.
// Blocking, for a worker thread; it gives up at its deadline or as soon as `cancelled` turns true.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct LoopbackUrl {
    std::string host;  // dotted IPv4, 127.x.x.x
    int port = 80;
    std::string path = "/";
};

// Nothing when `url` is not http:// on a loopback address; `why` then says what is wrong.
std::optional<LoopbackUrl> ParseLoopbackUrl(std::string_view url, std::string& why);

struct HttpAnswer {
    bool ok = false;    // a complete answer with status 200
    int status = 0;     // 0 when no status line came
    std::string body;   // when ok
    std::string error;  // when not ok
};

// Answers longer than this are refused (a remote configuration is a few kilobytes).
inline constexpr std::size_t kMaxHttpAnswerBytes = 1u << 20;

HttpAnswer HttpGet(const LoopbackUrl& url, std::chrono::steady_clock::time_point deadline,
                   const std::atomic<bool>& cancelled);

}  // namespace engine
