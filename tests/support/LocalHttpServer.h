#pragma once
// A small HTTP server for download tests: it listens on 127.0.0.1 at a port the system picks,
// answers each connection on a thread of its own as the test's route says (a document, an error
// status, bytes that are no HTTP, an endless wait, a long streamed body) and records what it was
// asked. Loopback only; it stops and joins its threads when it goes out of scope.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct HttpRequest {
    std::string method, path;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

struct HttpAnswer {
    enum class Kind { Reply, Raw, Silent, Stream } kind = Kind::Reply;
    int status = 200;
    std::string body;                  // Reply: the body; Raw: every byte sent
    std::vector<std::string> headers;  // Reply: extra "Name: value" lines
    std::size_t streamBytes = 0;       // Stream: this many bytes of 'x'
    bool streamLength = true;          // Stream: with a Content-Length (else until closed)

    static HttpAnswer reply(int status, std::string body, std::vector<std::string> headers = {}) {
        HttpAnswer a;
        a.status = status;
        a.body = std::move(body);
        a.headers = std::move(headers);
        return a;
    }
    static HttpAnswer raw(std::string bytes) {
        HttpAnswer a;
        a.kind = Kind::Raw;
        a.body = std::move(bytes);
        return a;
    }
    static HttpAnswer silent() {
        HttpAnswer a;
        a.kind = Kind::Silent;
        return a;
    }
    static HttpAnswer stream(std::size_t bytes, bool withLength) {
        HttpAnswer a;
        a.kind = Kind::Stream;
        a.streamBytes = bytes;
        a.streamLength = withLength;
        return a;
    }
};

class LocalHttpServer {
  public:
    using Route = std::function<HttpAnswer(const HttpRequest&)>;

    explicit LocalHttpServer(Route route) : route_(std::move(route)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listen_, 16) != 0) {
            ::close(listen_);
            listen_ = -1;
            return;
        }
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    ~LocalHttpServer() {
        stop_ = true;
        if (acceptor_.joinable()) acceptor_.join();
        for (auto& t : workers_)
            t.join();
        if (listen_ >= 0) ::close(listen_);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool ok() const { return port_ != 0; }
    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::vector<HttpRequest> requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }
    // Body bytes a Stream answer got into the socket before the client went away.
    std::size_t streamedBytes() const { return streamed_; }

    // A port on 127.0.0.1 where nothing listens (bound, then let go).
    static int closedPort() {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(s);
        return ntohs(addr.sin_port);
    }

  private:
    void acceptLoop() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int c = ::accept(listen_, nullptr, nullptr);
            if (c < 0) continue;
            workers_.emplace_back([this, c] {
                serve(c);
                ::close(c);
            });
        }
    }

    // Waits up to 20 ms for the socket; false once the server stops or the peer has gone.
    bool waitReadable(int c) {
        while (!stop_) {
            pollfd p{c, POLLIN, 0};
            const int n = ::poll(&p, 1, 20);
            if (n > 0) return true;
            if (n < 0) return false;
        }
        return false;
    }

    bool readRequest(int c, HttpRequest& req) {
        std::string data;
        char buf[4096];
        std::size_t headEnd = std::string::npos;
        while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
            if (!waitReadable(c)) return false;
            const ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) return false;
            data.append(buf, static_cast<std::size_t>(n));
        }
        const std::string head = data.substr(0, headEnd);
        std::size_t lineEnd = head.find("\r\n");
        const std::string first = head.substr(0, lineEnd);
        const std::size_t sp1 = first.find(' '), sp2 = first.find(' ', sp1 + 1);
        req.method = first.substr(0, sp1);
        req.path = first.substr(sp1 + 1, sp2 - sp1 - 1);
        while (lineEnd != std::string::npos) {
            const std::size_t next = head.find("\r\n", lineEnd + 2);
            const std::string line = head.substr(lineEnd + 2, next - lineEnd - 2);
            if (const std::size_t colon = line.find(':'); colon != std::string::npos) {
                std::string name = line.substr(0, colon);
                for (char& ch : name)
                    ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                std::size_t v = colon + 1;
                while (v < line.size() && line[v] == ' ')
                    ++v;
                req.headers[name] = line.substr(v);
            }
            lineEnd = next;
        }
        req.body = data.substr(headEnd + 4);
        const auto length = req.headers.find("content-length");
        const std::size_t want = length == req.headers.end() ? 0 : std::stoul(length->second);
        while (req.body.size() < want) {
            if (!waitReadable(c)) return false;
            const ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) return false;
            req.body.append(buf, static_cast<std::size_t>(n));
        }
        return true;
    }

    bool sendAll(int c, const char* data, std::size_t size) {
        while (size > 0) {
            const ssize_t n = ::send(c, data, size, MSG_NOSIGNAL);
            if (n <= 0) return false;
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }
    bool sendAll(int c, const std::string& s) { return sendAll(c, s.data(), s.size()); }

    void serve(int c) {
        // A client that stops reading cannot hold a worker (and so the server's end) for ever.
        timeval limit{1, 0};
        ::setsockopt(c, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        HttpRequest req;
        if (!readRequest(c, req)) return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(req);
        }
        const HttpAnswer a = route_(req);
        switch (a.kind) {
            case HttpAnswer::Kind::Reply: {
                std::string head = "HTTP/1.1 " + std::to_string(a.status) + " Status\r\n";
                head += "Content-Length: " + std::to_string(a.body.size()) + "\r\n";
                for (const std::string& h : a.headers)
                    head += h + "\r\n";
                head += "Connection: close\r\n\r\n";
                sendAll(c, head) && sendAll(c, a.body);
                break;
            }
            case HttpAnswer::Kind::Raw:
                sendAll(c, a.body);
                break;
            case HttpAnswer::Kind::Silent:
                // Holds the connection without a word until the client gives up.
                while (waitReadable(c)) {
                    char b[256];
                    if (::recv(c, b, sizeof b, 0) <= 0) break;
                }
                break;
            case HttpAnswer::Kind::Stream: {
                std::string head = "HTTP/1.1 200 OK\r\n";
                if (a.streamLength)
                    head += "Content-Length: " + std::to_string(a.streamBytes) + "\r\n";
                head += "Connection: close\r\n\r\n";
                if (!sendAll(c, head)) break;
                const std::string chunk(64 * 1024, 'x');
                std::size_t left = a.streamBytes;
                while (left > 0 && !stop_) {
                    const std::size_t n = std::min(left, chunk.size());
                    if (!sendAll(c, chunk.data(), n)) break;
                    streamed_ += n;
                    left -= n;
                }
                break;
            }
        }
        ::shutdown(c, SHUT_WR);
    }

    Route route_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<std::size_t> streamed_{0};
    std::thread acceptor_;
    std::vector<std::thread> workers_;  // touched by the acceptor only, joined after it
    mutable std::mutex mutex_;
    std::vector<HttpRequest> requests_;
};

}  // namespace testsupport
