#pragma once
// Documents fetched over HTTP without ever holding up a frame. Every download is a libcurl easy
// handle on one multi handle; the Input phase of each frame moves all of them on as far as they
// can go without waiting (no call here blocks), and hands each finished one to its own callback,
// on the game thread, once.
//
// Every download is bounded: a time limit for the whole transfer, a size limit for the answer
// (a longer answer ends the download as an error as soon as it passes the limit, so a huge body
// is never held in memory), a few redirects, and only http and https, also when redirected.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;

struct DownloadLimits {
    long timeoutMs = 10000;             // the whole transfer, connecting included
    std::size_t maxBytes = 512 * 1024;  // the answer's body
    long maxRedirects = 3;
};

struct DownloadResult {
    bool ok = false;
    long status = 0;    // the HTTP status of the last answer, 0 when none came
    std::string body;   // the whole answer when ok, else empty
    std::string error;  // what went wrong, in words, when not ok
};

using DownloadId = std::uint64_t;

class Downloads {
  public:
    using Done = std::function<void(const DownloadResult&)>;

    explicit Downloads(Engine& engine);
    ~Downloads();
    Downloads(const Downloads&) = delete;
    Downloads& operator=(const Downloads&) = delete;
    static Downloads& get();  // of the current engine

    // Starts posting an empty form to url and returns at once; done runs in a later frame with
    // the answer or the error. A request that cannot even be made (an address that does not read
    // as one, a scheme other than http or https) starts nothing and returns 0, with the reason in
    // *why.
    DownloadId start(const std::string& url, Done done, const DownloadLimits& limits = {},
                     std::string* why = nullptr);
    // Drops a running download; its callback never runs. Unknown ids are ignored.
    void cancel(DownloadId id);
    std::size_t running() const { return transfers_.size(); }

    // One round for every running download, without waiting; the frame hook calls it.
    void poll();

    struct Transfer;  // one download's state (Downloads.cpp)

  private:
    void* multi_ = nullptr;  // CURLM*
    DownloadId nextId_ = 1;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::vector<DownloadId> delivering_;  // finished ones whose callbacks this poll still runs
};

}  // namespace engine
