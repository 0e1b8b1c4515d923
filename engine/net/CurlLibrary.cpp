/*
 * Loads libcurl at run time and fills a table of its entry points. curlLibrary() runs open() once,
 * which opens the library, looks up each function through resolve() and then initialises libcurl.
 * The outcome, good or bad, is kept for the rest of the process, so a failure is not tried again.
 */
#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

namespace engine::net_detail {

namespace {

struct Opened {
    CurlLibrary lib{};
    bool ok = false;
    std::string why;
};

// Every entry point by name; the first one missing is the reason.
template <class Fn>
bool resolve(void* handle, Fn& fn, const char* name, std::string& why) {
    // dlsym knows nothing of types: the member's declared signature has to match the library's
    // function.
    fn = reinterpret_cast<Fn>(dlsym(handle, name));
    if (!fn) why = std::string("libcurl has no ") + name;
    return fn != nullptr;
}

Opened open() {
    Opened o;
    // The name of the library with the interface of the headers we are built with.
    void* h = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        // dlerror() clears its message when read, so it is read once and kept.
        const char* e = dlerror();
        o.why = std::string("libcurl could not be opened: ") + (e ? e : "unknown");
        return o;
    }
    CurlLibrary& l = o.lib;
    std::string& w = o.why;
    // The chain stops at the first missing name, so w names that one and the later members stay
    // null.
    o.ok = resolve(h, l.global_init, "curl_global_init", w) &&
           resolve(h, l.version_info, "curl_version_info", w) &&
           resolve(h, l.easy_init, "curl_easy_init", w) &&
           resolve(h, l.easy_cleanup, "curl_easy_cleanup", w) &&
           resolve(h, l.easy_setopt, "curl_easy_setopt", w) &&
           resolve(h, l.easy_getinfo, "curl_easy_getinfo", w) &&
           resolve(h, l.easy_strerror, "curl_easy_strerror", w) &&
           resolve(h, l.multi_init, "curl_multi_init", w) &&
           resolve(h, l.multi_cleanup, "curl_multi_cleanup", w) &&
           resolve(h, l.multi_add_handle, "curl_multi_add_handle", w) &&
           resolve(h, l.multi_remove_handle, "curl_multi_remove_handle", w) &&
           resolve(h, l.multi_perform, "curl_multi_perform", w) &&
           resolve(h, l.multi_info_read, "curl_multi_info_read", w) &&
           resolve(h, l.url, "curl_url", w) && resolve(h, l.url_cleanup, "curl_url_cleanup", w) &&
           resolve(h, l.url_set, "curl_url_set", w) && resolve(h, l.url_get, "curl_url_get", w) &&
           resolve(h, l.url_strerror, "curl_url_strerror", w) && resolve(h, l.free, "curl_free", w);
    if (o.ok && l.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        o.ok = false;
        o.why = "libcurl did not initialise";
    }
    // Kept open for the rest of the process: its handles may live until the engine goes.
    return o;
}

}  // namespace

const CurlLibrary* curlLibrary(const char** why) {
    static Opened opened;
    static std::once_flag once;
    // Threads that arrive during the first call wait here until opened is filled.
    std::call_once(once, [] { opened = open(); });
    // Points into the static, so the text outlives this call; it is empty when all went well.
    if (why) *why = opened.why.c_str();
    return opened.ok ? &opened.lib : nullptr;
}

}  // namespace engine::net_detail
