#pragma once

#include <string>

namespace platform {
class ContentNode;
}

/// The links of content/services.json: the consent screen's privacy policy and the catalogue of
/// our other games.
struct ServicesContent {
    std::string privacyPolicy;
    std::string otherGamesCatalogue;

    /// Throws platform::ContentError naming file, field and value.
    static ServicesContent Read(const platform::ContentNode& root);
    static ServicesContent LoadDefault();
};
