#pragma once
// libcurl, opened the first time a download is asked for. Linked into the game it was loaded
// with every start, and with it some twenty-five libraries (TLS, Kerberos, LDAP and more):
// 5.5 MB of memory and their start-up work in every game that never downloads anything.
#include <curl/curl.h>

namespace engine::net_detail {

struct CurlLibrary {
    CURLcode (*global_init)(long flags);
    curl_version_info_data* (*version_info)(CURLversion);
    CURL* (*easy_init)();
    void (*easy_cleanup)(CURL*);
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    const char* (*easy_strerror)(CURLcode);
    CURLM* (*multi_init)();
    CURLMcode (*multi_cleanup)(CURLM*);
    CURLMcode (*multi_add_handle)(CURLM*, CURL*);
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
    CURLMcode (*multi_perform)(CURLM*, int*);
    CURLMsg* (*multi_info_read)(CURLM*, int*);
    CURLU* (*url)();
    void (*url_cleanup)(CURLU*);
    CURLUcode (*url_set)(CURLU*, CURLUPart, const char*, unsigned int);
    CURLUcode (*url_get)(const CURLU*, CURLUPart, char**, unsigned int);
    const char* (*url_strerror)(CURLUcode);
    void (*free)(void*);
};

// Opened and initialised once; null (with the reason in *why) when it cannot be.
const CurlLibrary* curlLibrary(const char** why = nullptr);

}  // namespace engine::net_detail
