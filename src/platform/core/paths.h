#pragma once

#include <filesystem>

namespace platform {

/// Where the game keeps its files on this desktop.
struct Paths {
    /// $XDG_DATA_HOME/dorvela, else ~/.local/share/dorvela.
    static std::filesystem::path DefaultDataDir();
    /// $XDG_CACHE_HOME/dorvela, else ~/.cache/dorvela.
    static std::filesystem::path DefaultCacheDir();
};

}  // namespace platform
