// A small HTTP server on 127.0.0.1 for tests that need a web service: it
// answers every GET with what the test's handler says and keeps the request
// targets. It serves at most `maxRequests` connections and stops by itself
// after `seconds`, so a test that goes wrong cannot hang on it.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace wd::test_support {

// Accepts loopback connections on a background thread and answers them one at a time, closing each
// after its reply. The constructor has the port listening before it returns, so a client can
// connect at once. The handler runs on the server's thread, so whatever it shares with the test
// needs its own synchronisation, while the recorded targets are guarded by a mutex here. All
// waiting for input is done in short polls that recheck the stop flag and the deadline, which lets
// the destructor join the thread soon after asking it to stop.
class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        bool hangUp = false;  // close the connection without an answer
    };
    using Handler = std::function<Reply(const std::string& target)>;

    explicit LocalHttpServer(Handler handler, int maxRequests = 64, int seconds = 20)
        : handler_(std::move(handler)), maxRequests_(maxRequests),
          deadline_(std::chrono::steady_clock::now() + std::chrono::seconds(seconds)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        if (listener_ < 0) throw std::runtime_error("no socket for the test server");
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;  // any free port
        socklen_t size = sizeof address;
        // The calls run in this order because getsockname can report the port the system picked
        // only after bind. It overwrites address, from which the port is read below.
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener_, 8) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            // The destructor does not run for an object whose constructor throws, so the socket is
            // closed by hand.
            close(listener_);
            throw std::runtime_error("the test server cannot listen on 127.0.0.1");
        }
        port_ = ntohs(address.sin_port);
        // Started last, when every member the thread reads has its value.
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        // Stop, join, then close: closing the listener first would leave the thread polling a
        // descriptor number that may already belong to something else.
        stop_ = true;
        thread_.join();
        close(listener_);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // "http://127.0.0.1:PORT"
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> Targets() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return targets_;
    }

private:
    bool TimeLeft() const { return !stop_ && std::chrono::steady_clock::now() < deadline_; }

    void Serve() {
        int served = 0;
        while (served < maxRequests_ && TimeLeft()) {
            pollfd wanted{listener_, POLLIN, 0};
            if (poll(&wanted, 1, 20) <= 0) continue;  // short slices, to notice the stop
            const int connection = accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            // Counted before answering, so a connection that sends nothing useful or is hung up on
            // still uses up one of maxRequests_.
            ++served;
            Answer(connection);
            close(connection);
        }
    }

    void Answer(int connection) {
        std::string request;
        char buffer[4096];
        // Reads until the blank line that ends the headers, since a request may arrive in several
        // pieces. The size limit and TimeLeft end the wait for a client that never sends it.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536 && TimeLeft()) {
            pollfd wanted{connection, POLLIN, 0};
            if (poll(&wanted, 1, 20) <= 0) continue;
            const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        // "GET /path?query HTTP/1.1"
        const std::size_t start = request.find(' ');
        const std::size_t end = request.find(' ', start + 1);
        if (start == std::string::npos || end == std::string::npos) return;
        // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so six characters from 4 on give
        // "/a?b=1".
        const std::string target = request.substr(start + 1, end - start - 1);
        {
            // The lock ends before the handler is called, so a handler may itself call Targets().
            // Recording first also means a request that is hung up on is still listed.
            std::lock_guard<std::mutex> lock(mutex_);
            targets_.push_back(target);
        }
        const Reply reply = handler_(target);
        if (reply.hangUp) return;
        const std::string answer = "HTTP/1.1 " + std::to_string(reply.status) +
                                   " Answer\r\nContent-Type: application/json; charset=utf-8\r\n"
                                   "Content-Length: " +
                                   std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body;
        std::size_t sent = 0;
        while (sent < answer.size()) {
            // send may take only part of the answer, hence the loop. MSG_NOSIGNAL turns a client
            // that has gone away into an error return instead of a SIGPIPE that would end the test
            // process.
            const ssize_t put = send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
            if (put <= 0) return;
            sent += static_cast<std::size_t>(put);
        }
    }

    Handler handler_;
    int maxRequests_;
    std::chrono::steady_clock::time_point deadline_;
    int listener_ = -1;
    int port_ = 0;
    // Atomic because the destructor sets it on one thread while the server thread reads it.
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> targets_;
    std::thread thread_;
};

// The query of a request target, percent-decoded: "/p?a=1&q=x%20y" gives
// {a: 1, q: x y}.
inline std::map<std::string, std::string> QueryOf(const std::string& target) {
    std::map<std::string, std::string> query;
    const std::size_t mark = target.find('?');
    if (mark == std::string::npos) return query;
    auto decode = [](const std::string& text) {
        std::string plain;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // An escape needs two more characters after the percent sign; a cut-off one such as
            // "%2" at the end is kept as plain text.
            if (text[i] == '%' && i + 2 < text.size()) {
                plain += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                plain += text[i] == '+' ? ' ' : text[i];
            }
        }
        return plain;
    };
    std::size_t at = mark + 1;
    while (at <= target.size()) {
        const std::size_t amp = target.find('&', at);
        const std::string pair = target.substr(at, amp == std::string::npos ? std::string::npos : amp - at);
        const std::size_t equals = pair.find('=');
        // Splits at the first equals sign, so "a=b=c" gives a the value "b=c", and a name without
        // one gets an empty value. Splitting comes before decoding, so an escaped & or = stays
        // part of its text. A repeated name keeps its last value.
        query[decode(pair.substr(0, equals))] = equals == std::string::npos ? "" : decode(pair.substr(equals + 1));
        if (amp == std::string::npos) break;
        at = amp + 1;
    }
    return query;
}

}  // namespace wd::test_support
