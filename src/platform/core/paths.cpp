/*
 * Builds the per-user directories from an XDG variable, else below HOME, else below the system's
 * temporary directory; the web build has a fixed data directory instead.
 */
#include "platform/core/paths.h"

#include <cstdlib>

namespace platform {

namespace {
std::filesystem::path FromXdg(const char* variable, const char* fallbackBelowHome) {
    const char* xdg = std::getenv(variable);
    // A variable that is set but empty counts as unset. With XDG_CACHE_HOME empty and
    // HOME=/home/u, the cache goes to /home/u/.cache/dorvela.
    if (xdg && *xdg) return std::filesystem::path(xdg) / "dorvela";
    const char* home = std::getenv("HOME");
    std::filesystem::path base =
        home && *home ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
    return base / fallbackBelowHome / "dorvela";
}
}  // namespace

std::filesystem::path Paths::DefaultDataDir() {
#ifdef __EMSCRIPTEN__
    return "/persistent";  // where the page's storage script mounts IndexedDB
                           // (tools/web/storage.js)
#else
    return FromXdg("XDG_DATA_HOME", ".local/share");
#endif
}
std::filesystem::path Paths::DefaultCacheDir() {
    return FromXdg("XDG_CACHE_HOME", ".cache");
}

}  // namespace platform
