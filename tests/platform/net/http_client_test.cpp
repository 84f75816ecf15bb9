#include "platform/net/http_client.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"
#include "support/test_http_server.h"

using platform::HttpClient;
using platform::HttpLimits;

TEST(HttpClient, FetchesAndBoundsWhatComesBack) {
    TestHttpServer server;
    server.Serve("/ok", {200, R"({"games":[]})"});
    server.Serve("/missing", {404, "no"});
    server.Serve("/huge", {200, std::string(2 << 20, 'x')});
    server.Serve("/hop", {302, "", "text/plain", 0, 0, "/ok"});
    server.Serve("/elsewhere", {302, "", "text/plain", 0, 0, "file:///etc/passwd"});
    server.Serve("/drip", {200, std::string(4000, 'y'), "text/plain", 0, 20});

    HttpLimits limits;
    limits.lowSpeedSeconds = 1;
    limits.lowSpeedBytesPerSecond = 1000;
    struct Case {
        const char* path;
        bool ok;
        std::string errorFragment;
    };
    const Case cases[] = {
        {"/ok", true, ""},
        {"/hop", true, ""},
        {"/missing", false, "HTTP status 404"},
        {"/huge", false, "larger than 1048576 bytes"},
        {"/elsewhere", false, ""},
        {"/drip", false, ""},
    };
    for (const Case& c : cases) {
        auto result = HttpClient::Fetch(server.Url(c.path), limits);
        EXPECT_EQ(result.ok, c.ok) << c.path << ": " << result.error;
        EXPECT_EQ(result.body, c.ok ? std::string(R"({"games":[]})") : std::string()) << c.path;
        EXPECT_NE(result.error.find(c.errorFragment), std::string::npos) << c.path << ": " << result.error;
    }
    EXPECT_EQ(HttpClient::Fetch("file:///etc/passwd", limits).error, "only http and https links are fetched");
}

TEST_F(EngineTest, RequestsCompleteOnTheMainLoopAndCanBeAwaited) {
    TestHttpServer server;
    server.Serve("/slow", {200, "late", "text/plain", 300});
    auto request = platform::Http::Get(server.Url("/slow"));
    EXPECT_FALSE(request->isDone());
    for (int frame = 0; frame < 600 && !request->isDone(); ++frame) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->result().ok);
    EXPECT_EQ(request->result().body, "late");
}
