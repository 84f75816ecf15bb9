/*
 * Reads the service links and the analytics upload settings from a content node, checking
 * addresses and ranges as it goes. LoadDefault feeds Read with services.json; optional entries
 * that are absent keep the defaults of the structs.
 */
#include "services/services_content.h"

#include "platform/content/assets.h"
#include "platform/content/content_node.h"

namespace {

platform::AnalyticsUploadSettings ReadUpload(const platform::ContentNode& node) {
    platform::AnalyticsUploadSettings upload;
    const platform::ContentNode endpoint = node["endpoint"];
    upload.endpoint = endpoint.String(true);
    // Searching with rfind from position 0 can match only at the start, which makes it a prefix
    // test. An empty endpoint skips the check.
    if (!upload.endpoint.empty() && upload.endpoint.rfind("http://", 0) != 0 &&
        upload.endpoint.rfind("https://", 0) != 0)
        endpoint.Fail("expected an http or https address, or nothing");
    upload.batchEvents = static_cast<size_t>(node.Int("batchEvents", 200, 1, 100000));
    upload.batchBytes = static_cast<size_t>(node.Int("batchBytes", 128 * 1024, 1024, 64 << 20));
    upload.intervalSeconds = node.Double("intervalSeconds", 20, 0.01, 86400);
    upload.maxOutboxEvents = static_cast<size_t>(node.Int("maxOutboxEvents", 20000, 1, 10000000));
    upload.retryMinSeconds = node.Double("retryMinSeconds", 2, 0.01, 3600);
    // The lower bound is the minimum just read, so that line must come first: with a minimum of 5,
    // a maximum of 3 is out of range.
    upload.retryMaxSeconds = node.Double("retryMaxSeconds", 300, upload.retryMinSeconds, 86400);
    return upload;
}

}  // namespace

ServicesContent ServicesContent::Read(const platform::ContentNode& root) {
    ServicesContent services;
    services.privacyPolicy = root["privacyPolicy"].String();
    services.otherGamesCatalogue = root["otherGamesCatalogue"].String();
    if (auto page = root.Optional("raceLinkPage")) {
        services.raceLinkPage = page->String();
        // Stricter than the upload endpoint: plain http is refused, and so is an empty address.
        if (services.raceLinkPage.rfind("https://", 0) != 0 ||
            services.raceLinkPage.find_first_of("#?") != std::string::npos)
            page->Fail("expected an https address without a query or fragment");
    }
    if (auto analytics = root.Optional("analytics")) services.analytics = ReadUpload(*analytics);
    return services;
}

ServicesContent ServicesContent::LoadDefault() {
    return Read(platform::ContentFile::Load(platform::Assets::ContentPath("services.json")));
}
