#pragma once

#include <string>

#include "platform/analytics/analytics_uploader.h"

namespace platform {
class ContentNode;
}

/// The links of content/services.json: the consent screen's privacy policy, the catalogue of
/// our other games, where analytics are uploaded (an empty endpoint: nowhere), and the game's
/// page that race links shared from the desktop point at (the browser's own page is used there).
struct ServicesContent {
    std::string privacyPolicy;
    std::string otherGamesCatalogue;
    std::string raceLinkPage = "https://dorvela.github.io/oyna/";
    platform::AnalyticsUploadSettings analytics;

    /// Throws platform::ContentError naming file, field and value.
    static ServicesContent Read(const platform::ContentNode& root);
    static ServicesContent LoadDefault();
};
