#pragma once

#include <string>
#include <string_view>

namespace platform {

/// Where authored content (JSON) and generated assets (pictures, sounds) are found. The build
/// bakes in its own folders; DORVELA_CONTENT_DIR and DORVELA_ASSET_DIR in the environment
/// override them for an installed game.
struct Assets {
    static std::string ContentPath(std::string_view relative);
    static std::string AssetPath(std::string_view relative);
};

}  // namespace platform
