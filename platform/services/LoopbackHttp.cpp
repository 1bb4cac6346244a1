/*
 * Fetches a page over plain HTTP from a server on this machine. ParseLoopbackUrl accepts only
 * loopback addresses and fills the LoopbackUrl that HttpGet takes. HttpGet connects, sends the
 * request and reads until the server closes, all on a non-blocking socket. Before each send and
 * read it goes through WaitFor, which is where the deadline and the cancel flag are seen. Each
 * failure returns early with its reason in the answer's error.
 */
#include "platform/services/LoopbackHttp.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace engine {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Cancellation is looked at this often while a socket waits.
constexpr std::chrono::milliseconds kCancelCheck{50};

// Owns the descriptor, so every early return in HttpGet closes it. A copy would close the same
// number twice.
class Socket {
public:
    // Non-blocking, so the waiting is left to WaitFor. A failed call leaves a negative number,
    // which HttpGet checks.
    Socket() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {}
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int Fd() const { return fd_; }

private:
    int fd_;
};

enum class Ready { Yes, TimedOut, Cancelled, Failed };

// Waits until the socket can be read or written (`events`), the deadline passes or the caller cancels.
Ready WaitFor(int fd, short events, SteadyClock::time_point deadline, const std::atomic<bool>& cancelled) {
    for (;;) {
        // Looked at before the deadline, so a cancelled call reports that even when its time is
        // also up.
        if (cancelled.load()) return Ready::Cancelled;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
        // Whole milliseconds only: with less than one left, the wait counts as timed out.
        if (left.count() <= 0) return Ready::TimedOut;
        pollfd p{fd, events, 0};
        // With 2000 ms left this waits 50 and looks again; with 30 left it waits 30.
        const int n = ::poll(&p, 1, int(std::min(left, kCancelCheck).count()));
        // A hang-up counts as ready, so that the caller can still read what has arrived and then
        // the end of the stream.
        if (n > 0) return (p.revents & (events | POLLHUP)) ? Ready::Yes : Ready::Failed;
        // A wait that ran out or was interrupted by a signal goes round again.
        if (n < 0 && errno != EINTR) return Ready::Failed;
    }
}

std::string WhyNotReady(Ready ready, std::string_view doing) {
    switch (ready) {
        case Ready::TimedOut:
            return "no answer in time while " + std::string(doing);
        case Ready::Cancelled:
            return "cancelled while " + std::string(doing);
        default:
            return "the connection failed while " + std::string(doing);
    }
}

bool IsLoopbackIPv4(std::string_view host) {
    in_addr address{};
    // Copied into a string because inet_pton needs a terminating zero. It takes numeric addresses
    // only, so host names fail here.
    if (::inet_pton(AF_INET, std::string(host).c_str(), &address) != 1) return false;
    return (ntohl(address.s_addr) >> 24) == 127;
}

// "HTTP/1.1 200 OK\r\n..." → 200; 0 when the text does not start with a status line.
int StatusOf(std::string_view answer) {
    if (!answer.starts_with("HTTP/")) return 0;
    const auto space = answer.find(' ');
    // In "HTTP/1.1 200" the space is at 8, so 12 characters are needed to hold three digits.
    if (space == std::string_view::npos || space + 4 > answer.size()) return 0;
    int status = 0;
    const char* first = answer.data() + space + 1;
    auto [end, error] = std::from_chars(first, first + 3, status);
    // All three characters must be used: "20x" stops after two and gives 0.
    return error == std::errc() && end == first + 3 ? status : 0;
}

}  // namespace

std::optional<LoopbackUrl> ParseLoopbackUrl(std::string_view url, std::string& why) {
    constexpr std::string_view scheme = "http://";
    if (!url.starts_with(scheme)) {
        why = "only http:// addresses are fetched";
        return std::nullopt;
    }
    std::string_view rest = url.substr(scheme.size());
    const auto slash = rest.find('/');
    // Without a slash the whole rest is the authority, and the path keeps its default.
    std::string_view authority = rest.substr(0, slash);
    LoopbackUrl parsed;
    if (slash != std::string_view::npos) parsed.path = std::string(rest.substr(slash));
    if (const auto colon = authority.rfind(':'); colon != std::string_view::npos) {
        std::string_view port = authority.substr(colon + 1);
        auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), parsed.port);
        // The number must fill the whole text, so "80a" is refused, as are an empty port, 0 and
        // 65536.
        if (port.empty() || error != std::errc() || end != port.data() + port.size() || parsed.port < 1 ||
            parsed.port > 65535) {
            why = "the port is not a number from 1 to 65535";
            return std::nullopt;
        }
        authority = authority.substr(0, colon);
    }
    // Replaced directly, without a name lookup.
    parsed.host = authority == "localhost" ? "127.0.0.1" : std::string(authority);
    if (!IsLoopbackIPv4(parsed.host)) {
        why = "the host is not this machine (127.x.x.x or localhost)";
        return std::nullopt;
    }
    // The path goes into the request line as it is, where a space or line break would end it
    // early.
    if (parsed.path.find_first_of(" \r\n") != std::string::npos) {
        why = "the path holds a space or a line break";
        return std::nullopt;
    }
    return parsed;
}

HttpAnswer HttpGet(const LoopbackUrl& url, SteadyClock::time_point deadline,
                   const std::atomic<bool>& cancelled) {
    HttpAnswer answer;
    Socket socket;
    if (socket.Fd() < 0) {
        answer.error = std::string("no socket: ") + std::strerror(errno);
        return answer;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(url.port));
    ::inet_pton(AF_INET, url.host.c_str(), &address.sin_addr);
    // On a non-blocking socket EINPROGRESS is the usual result: the connection is still being
    // made.
    if (::connect(socket.Fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
        errno != EINPROGRESS) {
        answer.error = std::string("cannot connect: ") + std::strerror(errno);
        return answer;
    }
    if (Ready r = WaitFor(socket.Fd(), POLLOUT, deadline, cancelled); r != Ready::Yes) {
        answer.error = WhyNotReady(r, "connecting");
        return answer;
    }
    // The socket also becomes writable when connecting failed, so the real outcome is read from
    // SO_ERROR.
    int connectError = 0;
    socklen_t length = sizeof connectError;
    ::getsockopt(socket.Fd(), SOL_SOCKET, SO_ERROR, &connectError, &length);
    if (connectError != 0) {
        answer.error = std::string("cannot connect: ") + std::strerror(connectError);
        return answer;
    }

    // HTTP/1.0 with the connection closed after the answer: the body ends where the stream does.
    const std::string request = "GET " + url.path + " HTTP/1.0\r\nHost: " + url.host + ":" +
                                std::to_string(url.port) + "\r\nConnection: close\r\n\r\n";
    // One send may take only part of the request; the loop continues from the first unsent byte.
    for (std::size_t sent = 0; sent < request.size();) {
        if (Ready r = WaitFor(socket.Fd(), POLLOUT, deadline, cancelled); r != Ready::Yes) {
            answer.error = WhyNotReady(r, "sending the request");
            return answer;
        }
        // With MSG_NOSIGNAL a closed connection gives an error here instead of a SIGPIPE that
        // would end the process.
        const ssize_t n = ::send(socket.Fd(), request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            answer.error = std::string("cannot send: ") + std::strerror(errno);
            return answer;
        }
        if (n > 0) sent += std::size_t(n);
    }

    std::string received;
    char buffer[4096];
    for (;;) {
        if (Ready r = WaitFor(socket.Fd(), POLLIN, deadline, cancelled); r != Ready::Yes) {
            answer.error = WhyNotReady(r, "waiting for the answer");
            return answer;
        }
        const ssize_t n = ::recv(socket.Fd(), buffer, sizeof buffer, 0);
        // Zero bytes mean the server has closed its side, which ends the answer.
        if (n == 0) break;
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR) continue;
            answer.error = std::string("cannot read the answer: ") + std::strerror(errno);
            return answer;
        }
        received.append(buffer, std::size_t(n));
        // Headers count towards the limit as well. Checking after each read keeps the excess to
        // one buffer at most.
        if (received.size() > kMaxHttpAnswerBytes) {
            answer.error = "the answer is longer than " + std::to_string(kMaxHttpAnswerBytes) + " bytes";
            return answer;
        }
    }

    answer.status = StatusOf(received);
    const auto bodyStart = received.find("\r\n\r\n");
    if (answer.status == 0 || bodyStart == std::string::npos) {
        answer.error = "the answer is not HTTP";
        return answer;
    }
    // Redirects and other success codes are refused too; the status is still passed on, without
    // the body.
    if (answer.status != 200) {
        answer.error = "the server answered " + std::to_string(answer.status);
        return answer;
    }
    // Skips the four characters of the blank line that ends the headers.
    answer.body = received.substr(bodyStart + 4);
    answer.ok = true;
    return answer;
}

}  // namespace engine
