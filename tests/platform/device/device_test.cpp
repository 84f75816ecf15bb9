#include "platform/device/device_service.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

TEST(Device, OnlyWebAndStoreLinksMayLeaveTheGame) {
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"https://example.org/page", true}, {"http://example.org", true},    {"market://details?id=x", true},
        {"file:///etc/passwd", false},      {"javascript:alert(1)", false}, {"https://", false},
        {"", false},                        {" https://example.org", false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::Device::IsOpenableURL(c.url), c.openable) << c.url;
}

TEST_F(EngineTest, TheDesktopRefusesOtherLinksAndQuitEndsTheLoop) {
    platform::Device::OpenURL("file:///etc/passwd");
    EXPECT_TRUE(m_log.Contains("refused to open a link"));
    platform::Device::OpenURL("https://example.org");
    EXPECT_TRUE(m_log.Contains("opening link https://example.org"));
    platform::Device::Quit();
    EXPECT_FALSE(engine().RunFrame());
}
