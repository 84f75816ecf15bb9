/*
 * Checks which links may be opened, how a store link becomes a web page, and what the desktop does
 * with requests to vibrate, open a link or quit. The first two tests are plain tables that need no
 * engine. The others go through the engine fixture and read its log or the result of a frame.
 */
#include "platform/device/device_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "support/engine_fixture.h"

TEST(Device, OnlyWebAndStoreLinksMayLeaveTheGame) {
    struct Case {
        const char* url;
        bool openable;
    };
    // A known scheme alone is not enough: nothing after it means refusal, and a leading space is
    // not trimmed away.
    const Case cases[] = {
        {"https://example.org/page", true},
        {"http://example.org", true},
        {"market://details?id=x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"", false},
        {" https://example.org", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::Device::IsOpenableURL(c.url), c.openable) << c.url;
}

TEST(Device, ABrowserTabOpensOnlyWebLinksAndTheStoresWebPageForAStoreLink) {
    struct Case {
        const char* url;
        // Empty when no tab may be opened for the link.
        std::optional<std::string> tab;
    };
    // A store link is translated only when it names a non-empty id; a store search yields nothing.
    const Case cases[] = {
        {"https://example.org/page", "https://example.org/page"},
        {"http://example.org", "http://example.org"},
        {"market://details?id=com.dorvela.game",
         "https://play.google.com/store/apps/details?id=com.dorvela.game"},
        {"market://details?id=", std::nullopt},
        {"market://search?q=x", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"data:text/html,hi", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::Device::BrowserLinkFor(c.url), c.tab) << c.url;
}

TEST_F(EngineTest, TheDesktopHasNoMotorAndSaysSoOnce) {
    platform::Device::Vibrate({30});
    platform::Device::Vibrate({30, 60, 30});
    const auto& lines = m_log.lines();
    // Two requests must leave one line between them, so repeated vibration does not fill the log.
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& l) { return l.find("vibration:") != std::string::npos; }),
              1);
}

TEST_F(EngineTest, TheDesktopRefusesOtherLinksAndQuitEndsTheLoop) {
    platform::Device::OpenURL("file:///etc/passwd");
    EXPECT_TRUE(m_log.Contains("refused to open a link"));
    platform::Device::OpenURL("https://example.org");
    EXPECT_TRUE(m_log.Contains("opening link https://example.org"));
    platform::Device::Quit();
    // RunFrame's result tells the loop whether to go on; after Quit it is false.
    EXPECT_FALSE(engine().RunFrame());
}
