#pragma once

#include <string>

#include "platform/analytics/analytics_uploader.h"

namespace platform {
class ContentNode;
}

/// The links of content/services.json: the consent screen's privacy policy, the catalogue of
/// our other games, and where analytics are uploaded (an empty endpoint: nowhere).
struct ServicesContent {
    std::string privacyPolicy;
    std::string otherGamesCatalogue;
    platform::AnalyticsUploadSettings analytics;

    /// Throws platform::ContentError naming file, field and value.
    static ServicesContent Read(const platform::ContentNode& root);
    static ServicesContent LoadDefault();
};
