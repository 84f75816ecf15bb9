/*
 * Loads libcurl at run time and fills a table of function pointers, once per process. Callers go
 * through CurlLibrary::Get() and must check `loaded` before calling through the table, because any
 * failure yields a table of nulls.
 */
#include "platform/net/curl_library.h"

#include <dlfcn.h>

#include <string>

#include "platform/core/log.h"

namespace platform {

namespace {

// The type of `function` comes from the caller's pointer, declared from curl's own header; dlsym
// checks the name only, not the signature.
template <typename Function>
bool Bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

CurlLibrary Load() {
    CurlLibrary curl;
    // RTLD_NOW makes unresolved symbols fail here instead of at a later call. The handle is not
    // closed after success, since the pointers need the library to stay mapped.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // dlerror clears its message when read, so it is called once and kept.
        const char* why = dlerror();
        Log::Warning(std::string("libcurl cannot be loaded (") + (why ? why : "?") +
                     "); nothing is downloaded");
        return curl;
    }
    decltype(&curl_global_init) globalInit = nullptr;
    const bool bound = Bind(library, "curl_global_init", globalInit) &&
                       Bind(library, "curl_easy_init", curl.easyInit) &&
                       Bind(library, "curl_easy_cleanup", curl.easyCleanup) &&
                       Bind(library, "curl_easy_setopt", curl.easySetopt) &&
                       Bind(library, "curl_easy_getinfo", curl.easyGetinfo) &&
                       Bind(library, "curl_easy_perform", curl.easyPerform) &&
                       Bind(library, "curl_easy_strerror", curl.easyStrerror) &&
                       Bind(library, "curl_slist_append", curl.slistAppend) &&
                       Bind(library, "curl_slist_free_all", curl.slistFreeAll) &&
                       Bind(library, "curl_multi_init", curl.multiInit) &&
                       Bind(library, "curl_multi_cleanup", curl.multiCleanup) &&
                       Bind(library, "curl_multi_add_handle", curl.multiAddHandle) &&
                       Bind(library, "curl_multi_remove_handle", curl.multiRemoveHandle) &&
                       Bind(library, "curl_multi_perform", curl.multiPerform) &&
                       Bind(library, "curl_multi_poll", curl.multiPoll) &&
                       Bind(library, "curl_multi_wakeup", curl.multiWakeup) &&
                       Bind(library, "curl_multi_info_read", curl.multiInfoRead);
    // Global initialisation runs only when every name was found, and must succeed before other
    // curl calls. A fresh table is returned on failure so that no partly filled one escapes.
    if (!bound || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        Log::Warning(
            "libcurl lacks a function the game calls, or did not start; nothing is downloaded");
        return CurlLibrary{};
    }
    curl.loaded = true;
    return curl;
}

}  // namespace

// A static local is initialised once even when threads race to it. A failed load is kept too, so
// it is not tried again.
const CurlLibrary& CurlLibrary::Get() {
    static const CurlLibrary curl = Load();
    return curl;
}

}  // namespace platform
