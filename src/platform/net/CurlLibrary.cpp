// libcurl, opened on first use (see platform/LibraryOnFirstUse.h). The web
// client's library and the TLS, name-lookup and authentication libraries under
// it are some twenty shared libraries; the program makes no web request before
// its main screen shows, and many runs make none at all.
//
// Without the library every call answers an error: no multi or transfer
// handle, no parsed address, CURLE_FAILED_INIT or CURLM_BAD_HANDLE. The client
// then finishes each request with an error instead of sending it.
//
// `curl_easy_setopt` takes one value after the option, whose type the option's
// number range gives (long, object pointer, function pointer, curl_off_t,
// blob); it is read as that type and handed on as that type, as libcurl itself
// reads it. `curl_easy_getinfo` always takes one pointer.
#include <curl/curl.h>

#include <cstdarg>

#include "platform/LibraryOnFirstUse.h"

namespace {

constexpr const char* kCurlLibraryName = "libcurl.so.4";

struct CurlFunctions {
    bool loaded = false;
    decltype(&::curl_global_init) globalInit = nullptr;
    decltype(&::curl_free) free = nullptr;
    decltype(&::curl_easy_init) easyInit = nullptr;
    decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&::curl_easy_setopt) easySetopt = nullptr;
    decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&::curl_easy_strerror) easyStrerror = nullptr;
    decltype(&::curl_slist_append) slistAppend = nullptr;
    decltype(&::curl_slist_free_all) slistFreeAll = nullptr;
    decltype(&::curl_multi_init) multiInit = nullptr;
    decltype(&::curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&::curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&::curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&::curl_multi_perform) multiPerform = nullptr;
    decltype(&::curl_multi_poll) multiPoll = nullptr;
    decltype(&::curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&::curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&::curl_url) url = nullptr;
    decltype(&::curl_url_cleanup) urlCleanup = nullptr;
    decltype(&::curl_url_set) urlSet = nullptr;
    decltype(&::curl_url_get) urlGet = nullptr;
};

CurlFunctions openLibrary() {
    CurlFunctions f;
    void* library = tickora::openLibraryForLife(kCurlLibraryName, "web client's library");
    if (!library) return f;
    using tickora::resolveCall;
    const bool all =
        resolveCall(library, "curl_global_init", f.globalInit) && resolveCall(library, "curl_free", f.free) &&
        resolveCall(library, "curl_easy_init", f.easyInit) &&
        resolveCall(library, "curl_easy_cleanup", f.easyCleanup) &&
        resolveCall(library, "curl_easy_setopt", f.easySetopt) &&
        resolveCall(library, "curl_easy_getinfo", f.easyGetinfo) &&
        resolveCall(library, "curl_easy_strerror", f.easyStrerror) &&
        resolveCall(library, "curl_slist_append", f.slistAppend) &&
        resolveCall(library, "curl_slist_free_all", f.slistFreeAll) &&
        resolveCall(library, "curl_multi_init", f.multiInit) &&
        resolveCall(library, "curl_multi_cleanup", f.multiCleanup) &&
        resolveCall(library, "curl_multi_add_handle", f.multiAddHandle) &&
        resolveCall(library, "curl_multi_remove_handle", f.multiRemoveHandle) &&
        resolveCall(library, "curl_multi_perform", f.multiPerform) &&
        resolveCall(library, "curl_multi_poll", f.multiPoll) &&
        resolveCall(library, "curl_multi_wakeup", f.multiWakeup) &&
        resolveCall(library, "curl_multi_info_read", f.multiInfoRead) &&
        resolveCall(library, "curl_url", f.url) && resolveCall(library, "curl_url_cleanup", f.urlCleanup) &&
        resolveCall(library, "curl_url_set", f.urlSet) && resolveCall(library, "curl_url_get", f.urlGet);
    if (!all) {
        tickora::refuseLibraryLackingACall(library, kCurlLibraryName);
        return CurlFunctions{};
    }
    f.loaded = true;
    return f;
}

const CurlFunctions& curl() {
    static const CurlFunctions functions = openLibrary();
    return functions;
}

}  // namespace

extern "C" {

CURLcode curl_global_init(long flags) {
    return curl().loaded ? curl().globalInit(flags) : CURLE_FAILED_INIT;
}

void curl_free(void* p) {
    if (curl().loaded) curl().free(p);
}

CURL* curl_easy_init(void) {
    return curl().loaded ? curl().easyInit() : nullptr;
}

void curl_easy_cleanup(CURL* handle) {
    if (curl().loaded) curl().easyCleanup(handle);
}

// libcurl's header fixes these two signatures: the last named parameter is an
// enumeration, which Clang warns that va_start may not find after promotion.
// On every ABI we build for the named parameter only marks where the variable
// arguments start, as in libcurl's own definition, so the warning is silenced
// for these two functions alone.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wvarargs"
#endif
CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
    if (!curl().loaded) return CURLE_FAILED_INIT;
    va_list arguments;
    va_start(arguments, option);
    CURLcode result;
    const auto set = curl().easySetopt;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = set(handle, option, va_arg(arguments, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT)
        result = set(handle, option, va_arg(arguments, void*));
    else if (option < CURLOPTTYPE_OFF_T)
        result = set(handle, option, va_arg(arguments, void (*)()));
    else if (option < CURLOPTTYPE_BLOB)
        result = set(handle, option, va_arg(arguments, curl_off_t));
    else
        result = set(handle, option, va_arg(arguments, void*));
    va_end(arguments);
    return result;
}

CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
    if (!curl().loaded) return CURLE_FAILED_INIT;
    va_list arguments;
    va_start(arguments, info);
    const CURLcode result = curl().easyGetinfo(handle, info, va_arg(arguments, void*));
    va_end(arguments);
    return result;
}
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

const char* curl_easy_strerror(CURLcode code) {
    return curl().loaded ? curl().easyStrerror(code) : "the web client's library is not available";
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
    return curl().loaded ? curl().slistAppend(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
    if (curl().loaded) curl().slistFreeAll(list);
}

CURLM* curl_multi_init(void) {
    return curl().loaded ? curl().multiInit() : nullptr;
}

CURLMcode curl_multi_cleanup(CURLM* multi) {
    return curl().loaded ? curl().multiCleanup(multi) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* handle) {
    return curl().loaded ? curl().multiAddHandle(multi, handle) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* handle) {
    return curl().loaded ? curl().multiRemoveHandle(multi, handle) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
    return curl().loaded ? curl().multiPerform(multi, running) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_poll(CURLM* multi, curl_waitfd* extra, unsigned int count, int timeoutMs, int* ready) {
    return curl().loaded ? curl().multiPoll(multi, extra, count, timeoutMs, ready) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_wakeup(CURLM* multi) {
    return curl().loaded ? curl().multiWakeup(multi) : CURLM_BAD_HANDLE;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* queued) {
    return curl().loaded ? curl().multiInfoRead(multi, queued) : nullptr;
}

CURLU* curl_url(void) {
    return curl().loaded ? curl().url() : nullptr;
}

void curl_url_cleanup(CURLU* handle) {
    if (curl().loaded) curl().urlCleanup(handle);
}

CURLUcode curl_url_set(CURLU* handle, CURLUPart part, const char* content, unsigned int flags) {
    return curl().loaded ? curl().urlSet(handle, part, content, flags) : CURLUE_BAD_HANDLE;
}

CURLUcode curl_url_get(CURLU* handle, CURLUPart part, char** content, unsigned int flags) {
    return curl().loaded ? curl().urlGet(handle, part, content, flags) : CURLUE_BAD_HANDLE;
}

}  // extern "C"
