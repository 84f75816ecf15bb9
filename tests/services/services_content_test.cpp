/*
 * Checks how the services settings are read from JSON and how wrong analytics values are refused.
 * ReadWith wraps an analytics fragment in an otherwise valid document, so any error comes from
 * that fragment.
 */
#include "services/services_content.h"

#include <gtest/gtest.h>

#include "platform/content/content_error.h"
#include "platform/content/content_node.h"

namespace {

// An empty argument leaves the analytics key out altogether, which is how the optional section is
// tested.
ServicesContent ReadWith(const std::string& analytics) {
    const std::string text =
        R"({"privacyPolicy": "https://p", "otherGamesCatalogue": "https://c")" +
        (analytics.empty() ? "" : ", \"analytics\": " + analytics) + "}";
    return ServicesContent::Read(platform::ContentFile::Parse(text, "services.json"));
}

}  // namespace

TEST(ServicesContent, TheShippedFileUploadsNowhere) {
    EXPECT_EQ(ServicesContent::LoadDefault().analytics.endpoint, "");
    EXPECT_EQ(ReadWith("").analytics.endpoint, "");
}

TEST(ServicesContent, AnUploadEndpointIsAWebAddressAndItsLimitsAreBounded) {
    const auto upload =
        ReadWith(R"({"endpoint": "https://store.example/?query=INSERT", "batchEvents": 50,
                                     "intervalSeconds": 5, "retryMinSeconds": 1, "retryMaxSeconds": 60})")
            .analytics;
    EXPECT_EQ(upload.endpoint, "https://store.example/?query=INSERT");
    EXPECT_EQ(upload.batchEvents, 50u);
    EXPECT_EQ(upload.intervalSeconds, 5);
    EXPECT_EQ(upload.retryMaxSeconds, 60);
    struct Case {
        const char* analytics;
        const char* message;
    };
    // Each entry breaks one rule: the address scheme, a batch of 0, a longest retry of 5 below the
    // shortest of 10, and a section without its endpoint.
    const Case bad[] = {
        {R"({"endpoint": "file:///etc/passwd"})",
         "services.json: analytics.endpoint: expected an http or https address"},
        {R"({"endpoint": "", "batchEvents": 0})", "services.json: analytics.batchEvents"},
        {R"({"endpoint": "", "retryMinSeconds": 10, "retryMaxSeconds": 5})",
         "services.json: analytics.retryMaxSeconds"},
        {R"({"batchEvents": 5})", "services.json: analytics.endpoint"},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.analytics);
        try {
            ReadWith(c.analytics);
            // Reached only when Read did not throw.
            ADD_FAILURE() << "accepted";
        } catch (const platform::ContentError& e) {
            // rfind with position 0 can match only at the start, so the table needs just the
            // beginning of each message.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}
