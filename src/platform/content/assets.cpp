/*
 * Builds paths by prefixing a relative name with a folder from the environment or the build.
 */
#include "platform/content/assets.h"

#include <cstdlib>

#include "build_paths.h"

namespace platform {

namespace {
std::string Join(const char* variable, const char* builtIn, std::string_view relative) {
    const char* overridden = std::getenv(variable);
    // A variable set to nothing counts as unset.
    std::string base = overridden && *overridden ? overridden : builtIn;
    // An empty base gets no slash, which would make the path absolute.
    if (!base.empty() && base.back() != '/') base += '/';
    return base + std::string(relative);
}
}  // namespace

std::string Assets::ContentPath(std::string_view relative) {
    return Join("DORVELA_CONTENT_DIR", DORVELA_CONTENT_DIR, relative);
}

std::string Assets::AssetPath(std::string_view relative) {
    return Join("DORVELA_ASSET_DIR", DORVELA_ASSET_DIR, relative);
}

}  // namespace platform
