/*
 * Runs HTTP downloads side by side on one libcurl multi handle, driven from the frame. start()
 * checks the limits and the address, then adds a Transfer to the handle; poll(), hooked to the
 * input phase, moves the transfers on, takes out the finished ones and calls their callbacks with
 * a body or an error. A request that start() refuses returns 0 and its callback is not called.
 */
#include "engine/net/Downloads.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/net/CurlLibrary.h"

namespace engine {

namespace {

// Only asked for once the library is open (a multi handle exists).
const net_detail::CurlLibrary& curl() {
    return *net_detail::curlLibrary();
}

}  // namespace

// One request. curl holds pointers to this object and to its errorText, so it must stay at one
// address; moving the unique_ptr that owns it does not move it. Once added, the easy handle has to
// leave the multi handle before this is destroyed.
struct Downloads::Transfer {
    DownloadId id = 0;
    std::string url;
    Done done;
    DownloadLimits limits;
    CURL* easy = nullptr;
    std::string body;
    bool tooLong = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl().easy_cleanup(easy);
    }
};

namespace {

CURLM* asMulti(void* m) {
    return static_cast<CURLM*>(m);
}

// Gathers the answer; past the size limit it stops the transfer (returning less than it was
// given is curl's "write error").
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Downloads::Transfer*>(user);
    const std::size_t n = size * count;
    // body never grows past maxBytes, so the subtraction can't wrap below zero. With a limit of
    // 100 and 90 held, 10 more bytes still fit (10 > 10 is false); a further byte is 1 > 0 and
    // ends the transfer.
    if (n > t->limits.maxBytes - t->body.size()) {
        t->tooLong = true;
        return 0;
    }
    t->body.append(data, n);
    return n;
}

// Only http and https, the first request and every redirect alike. Empty when the address does.
std::string checkAddress(const std::string& url) {
    if (url.empty()) return "no address";
    CURLU* u = curl().url();
    if (!u) return "out of memory";
    std::string why;
    if (const CURLUcode rc = curl().url_set(u, CURLUPART_URL, url.c_str(), 0); rc != CURLUE_OK) {
        why = std::string("not an address (") + curl().url_strerror(rc) + ")";
    } else {
        char* scheme = nullptr;
        if (curl().url_get(u, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || !scheme) {
            why = "an address without a scheme";
        } else {
            const std::string s = scheme;
            if (s != "http" && s != "https") why = "the scheme '" + s + "' is not http or https";
        }
        // The string was allocated by libcurl, so it goes back through libcurl's own free; null
        // does nothing.
        curl().free(scheme);
    }
    curl().url_cleanup(u);
    return why;
}

std::string errorOf(const Downloads::Transfer& t, CURLcode code) {
    // The size is tested first, since curl reports a stop by onBody as a mere write error.
    // CURLE_FILESIZE_EXCEEDED covers an announced length that already breaks the limit.
    if (t.tooLong || code == CURLE_FILESIZE_EXCEEDED)
        return "the answer is longer than " + std::to_string(t.limits.maxBytes) + " bytes";
    if (t.errorText[0]) return t.errorText;
    return curl().easy_strerror(code);
}

bool setOptions(Downloads::Transfer& t) {
    CURL* e = t.easy;
    bool ok = true;
    auto set = [&](CURLoption option, auto value) {
        // After one option fails the rest are skipped and ok stays false.
        ok = ok && curl().easy_setopt(e, option, value) == CURLE_OK;
    };
    set(CURLOPT_URL, t.url.c_str());
    set(CURLOPT_ERRORBUFFER, t.errorText);
    // The game's request: a form post with no fields.
    set(CURLOPT_POST, 1L);
    set(CURLOPT_POSTFIELDS, "");
    set(CURLOPT_POSTFIELDSIZE, 0L);
    set(CURLOPT_WRITEFUNCTION, &onBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&t));
    // An answer of 400 or more is an error, not a document.
    set(CURLOPT_FAILONERROR, 1L);
    // The bounds.
    set(CURLOPT_TIMEOUT_MS, t.limits.timeoutMs);
    set(CURLOPT_CONNECTTIMEOUT_MS, t.limits.timeoutMs);
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.limits.maxBytes));
    set(CURLOPT_FOLLOWLOCATION, t.limits.maxRedirects > 0 ? 1L : 0L);
    set(CURLOPT_MAXREDIRS, t.limits.maxRedirects);
#if LIBCURL_VERSION_NUM >= 0x075500
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    set(CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    set(CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    // No signals from a resolver running out of time: the game has other threads.
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_PRIVATE, static_cast<void*>(&t));
    return ok;
}

}  // namespace

Downloads::Downloads(Engine& engine) {
    const char* why = nullptr;
    if (!net_detail::curlLibrary(&why)) {
        engine.log().error(std::string("download: ") + why + "; every download fails");
        // multi_ stays null, which makes start() refuse each request.
        return;
    }
    multi_ = curl().multi_init();
    if (!multi_) engine.log().error("download: libcurl could not start; every download fails");
    const curl_version_info_data* info = curl().version_info(CURLVERSION_NOW);
    if (!(info->features & CURL_VERSION_ASYNCHDNS))
        engine.log().warning(
            "download: this libcurl resolves host names while the frame waits; use addresses");
    engine.addHook(FramePhase::Input, [this] { poll(); });
}

Downloads::~Downloads() {
    if (!multi_) return;
    // The order matters to libcurl: remove each easy handle, clean it up (clear() does, through
    // ~Transfer), and the multi handle last. Callbacks of transfers still running are not called.
    for (auto& t : transfers_)
        curl().multi_remove_handle(asMulti(multi_), t->easy);
    transfers_.clear();
    curl().multi_cleanup(asMulti(multi_));
}

Downloads& Downloads::get() {
    return Engine::current().service<Downloads>();
}

DownloadId Downloads::start(const std::string& url, Done done, const DownloadLimits& limits,
                            std::string* why) {
    auto refuse = [&](const std::string& reason) -> DownloadId {
        log().warning("download: cannot ask for '" + url + "': " + reason);
        if (why) *why = reason;
        return 0;
    };
    if (!multi_) return refuse("libcurl did not start");
    // To libcurl a total timeout or size limit of 0 means none, and -1 redirects means endless, so
    // such values would lift the bounds. Zero redirects is allowed and turns following off.
    if (limits.timeoutMs <= 0 || limits.maxBytes == 0 || limits.maxRedirects < 0)
        return refuse("its limits are not positive");
    if (const std::string bad = checkAddress(url); !bad.empty()) return refuse(bad);

    auto t = std::make_unique<Transfer>();
    t->id = nextId_++;
    t->url = url;
    t->done = std::move(done);
    t->limits = limits;
    t->easy = curl().easy_init();
    // On a refusal from here on, t is destroyed and cleans up its easy handle; its id is simply
    // skipped.
    if (!t->easy || !setOptions(*t)) return refuse("libcurl refused the request's options");
    if (curl().multi_add_handle(asMulti(multi_), t->easy) != CURLM_OK)
        return refuse("libcurl refused the request");
    log().info("download: " + url);
    const DownloadId id = t->id;
    transfers_.push_back(std::move(t));
    return id;
}

void Downloads::cancel(DownloadId id) {
    // Covers a download whose callback is still due in the running poll(): it has left transfers_
    // already, so dropping its id is what stops the callback.
    std::erase(delivering_, id);
    auto it = std::find_if(transfers_.begin(), transfers_.end(),
                           [id](const auto& t) { return t->id == id; });
    if (it == transfers_.end()) return;
    curl().multi_remove_handle(asMulti(multi_), (*it)->easy);
    log().info("download: dropped " + (*it)->url);
    transfers_.erase(it);
}

void Downloads::poll() {
    if (transfers_.empty()) return;
    int stillRunning = 0;
    curl().multi_perform(asMulti(multi_), &stillRunning);

    // Take every finished transfer out first: a callback may start or cancel downloads.
    std::vector<std::pair<std::unique_ptr<Transfer>, DownloadResult>> finished;
    int left = 0;
    while (CURLMsg* msg = curl().multi_info_read(asMulti(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(transfers_.begin(), transfers_.end(),
                               [&](const auto& t) { return t->easy == msg->easy_handle; });
        if (it == transfers_.end()) continue;
        // Copied before multi_remove_handle, after which msg may no longer be used.
        const CURLcode code = msg->data.result;
        std::unique_ptr<Transfer> t = std::move(*it);
        transfers_.erase(it);
        curl().multi_remove_handle(asMulti(multi_), t->easy);

        DownloadResult r;
        curl().easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.status);
        r.ok = code == CURLE_OK && !t->tooLong;
        if (r.ok) {
            r.body = std::move(t->body);
            log().info("download: " + t->url + ": " + std::to_string(r.status) + ", " +
                       std::to_string(r.body.size()) + " bytes");
        } else {
            r.error = errorOf(*t, code);
            t->body.clear();
            log().warning("download: " + t->url + " failed: " + r.error);
        }
        // From here until its callback, this id is how cancel() can still reach the download.
        delivering_.push_back(t->id);
        finished.emplace_back(std::move(t), std::move(r));
    }
    for (auto& [t, r] : finished) {
        // A callback before this one may have cancelled it.
        if (std::find(delivering_.begin(), delivering_.end(), t->id) == delivering_.end()) continue;
        // Taken out before the call, so a callback that cancels its own id finds nothing to drop.
        // Downloads it starts join transfers_ and first move on in the next poll().
        std::erase(delivering_, t->id);
        if (t->done) t->done(r);
    }
}

}  // namespace engine
