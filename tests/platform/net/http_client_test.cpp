/*
 * Runs HttpClient against local TestHttpServer instances that serve good, slow, oversized,
 * misdeclared and redirecting answers. The first tests call the blocking Fetch, where only the
 * limits and the result matter. The later ones queue requests through Http or the engine's
 * HttpClient module, and there frames must keep running until isDone(), since requests complete on
 * the main loop. Their results are read only after that.
 */
#include "platform/net/http_client.h"

#include <gtest/gtest.h>

#include <future>
#include <vector>

#include "support/engine_fixture.h"
#include "support/test_http_server.h"

using platform::HttpClient;
using platform::HttpLimits;

TEST(HttpClient, FetchesAndBoundsWhatComesBack) {
    TestHttpServer server;
    server.Serve("/ok", {200, R"({"games":[]})"});
    server.Serve("/missing", {404, "no"});
    // 2097152 bytes, twice the default cap of 1048576 that the expected message names.
    server.Serve("/huge", {200, std::string(2 << 20, 'x')});
    // The last value is the redirect target. /hop ends at a served page, while /elsewhere points
    // to a scheme that must not be followed.
    server.Serve("/hop", {302, "", "text/plain", 0, 0, "/ok"});
    server.Serve("/elsewhere", {302, "", "text/plain", 0, 0, "file:///etc/passwd"});
    server.Serve("/drip", {200, std::string(4000, 'y'), "text/plain", 0, 20});

    HttpLimits limits;
    limits.lowSpeedSeconds = 3;  // a busy machine may hold a quick answer back a while
    limits.lowSpeedBytesPerSecond = 1000;
    struct Case {
        const char* path;
        bool ok;
        // An empty fragment matches any error, since find returns 0 for it; those cases rest on ok
        // and body alone.
        std::string errorFragment;
        std::string body;  // a refusal's explanation is kept too
    };
    const std::string games = R"({"games":[]})";
    const Case cases[] = {
        {"/ok", true, "", games},
        {"/hop", true, "", games},
        {"/missing", false, "HTTP status 404", "no"},
        {"/huge", false, "larger than 1048576 bytes", ""},
        {"/elsewhere", false, "", ""},
        {"/drip", false, "", ""},
    };
    for (const Case& c : cases) {
        auto result = HttpClient::Fetch(server.Url(c.path), limits);
        EXPECT_EQ(result.ok, c.ok) << c.path << ": " << result.error;
        EXPECT_EQ(result.body, c.body) << c.path;
        EXPECT_NE(result.error.find(c.errorFragment), std::string::npos)
            << c.path << ": " << result.error;
    }
    EXPECT_EQ(HttpClient::Fetch("file:///etc/passwd", limits).error,
              "only http and https links are fetched");
}

namespace {

using Response = TestHttpServer::Response;

Response Silent() {
    Response response;
    response.silent = true;
    return response;
}

// Slow in the headers rather than the body, so a limit that only watched body bytes would not end
// it.
Response TrickledHead() {
    Response response(200, R"({"games":[]})");
    response.trickleHead = true;
    return response;
}

// Short limits, so every hostile case ends within a second or two.
HttpLimits ShortLimits() {
    HttpLimits limits;
    // Caps the whole transfer, so that even an answer fast enough to pass the low-speed check
    // ends.
    limits.totalTimeoutMs = 2000;
    limits.lowSpeedSeconds = 1;
    limits.lowSpeedBytesPerSecond = 1000;
    limits.maxBodyBytes = 1 << 20;
    limits.maxRedirects = 3;
    return limits;
}

}  // namespace

TEST(HttpClient, AHostileServerEndsInAFailureWithinTheLimits) {
    TestHttpServer server;
    // Where the redirects to other schemes point: nothing may ever connect to it.
    TestHttpServer elsewhere;
    // Strips the scheme and keeps host and port, so the same server can be named under ftp, gopher
    // and dict, and a connection made through one of them would be counted.
    const std::string other = elsewhere.Url("").substr(std::string("http://").size());
    const size_t hundredMegabytes = 100u << 20;
    server.Serve("/silent", Silent());
    server.Serve("/trickled-head", TrickledHead());
    server.Serve("/trickled-body", {200, std::string(4000, 'y'), "text/plain", 0, 20});
    server.Serve("/to-file", Response::Redirect("file:///etc/passwd"));
    server.Serve("/to-ftp", Response::Redirect("ftp://" + other + "/games.json"));
    server.Serve("/to-gopher", Response::Redirect("gopher://" + other + "/games.json"));
    server.Serve("/to-dict", Response::Redirect("dict://" + other + "/games.json"));
    server.Serve("/loop", Response::Redirect("/loop"));
    // Builds /hop1 to /hop5, each pointing to the next and the last to /ok: five redirects against
    // a limit of three.
    for (int hop = 1; hop <= 5; ++hop)
        server.Serve("/hop" + std::to_string(hop),
                     Response::Redirect(hop < 5 ? "/hop" + std::to_string(hop + 1) : "/ok"));
    server.Serve("/ok", {200, R"({"games":[]})"});
    // The cap has to hold both when the length is known beforehand and when only the arriving
    // bytes reveal it.
    server.Serve("/huge-announced", Response::Stream(hundredMegabytes, true));
    server.Serve("/huge-unannounced", Response::Stream(hundredMegabytes, false));
    server.Serve("/claims-huge", Response::LyingLength(R"({"games":[]})", hundredMegabytes));
    // 5000 is under the cap, so this must fail because the body stops after 12 bytes, not because
    // of its size.
    server.Serve("/claims-more", Response::LyingLength(R"({"games":[]})", 5000));

    const HttpLimits limits = ShortLimits();
    const char* hostile[] = {"/silent",     "/trickled-head",  "/trickled-body",    "/to-file",
                             "/to-ftp",     "/to-gopher",      "/to-dict",          "/loop",
                             "/hop1",       "/huge-announced", "/huge-unannounced", "/claims-huge",
                             "/claims-more"};
    // All at once: each one is slow on purpose, none depends on another.
    std::vector<std::future<platform::HttpResult>> results;
    // path is captured by value because the loop changes it. The rest is captured by reference:
    // results is declared after server and limits, and its std::async futures wait when destroyed,
    // so no thread outlives what it uses.
    for (const char* path : hostile)
        results.push_back(std::async(
            std::launch::async, [&, path] { return HttpClient::Fetch(server.Url(path), limits); }));
    for (size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(hostile[i]);
        const platform::HttpResult result = results[i].get();
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.empty());
        // Bytes received before a cut-off are dropped, unlike the body of a complete error answer
        // such as the 404 above.
        EXPECT_TRUE(result.body.empty());
        // Whatever arrived, the buffer never held more than the cap.
        EXPECT_LE(result.bufferBytes, limits.maxBodyBytes);
    }
    // A redirect elsewhere is never followed to a scheme other than http(s), and a loop or a
    // long chain stops at the redirect limit.
    EXPECT_EQ(elsewhere.connectionCount(), 0);
    // That is four at most: the first request and three followed redirects.
    EXPECT_LE(server.requestCount("/loop"), limits.maxRedirects + 1);
    EXPECT_EQ(server.requestCount("/ok"), 0);
    // The client stopped reading long before the end of the 100 MB bodies.
    EXPECT_LT(server.bodyBytesSent("/huge-announced"), hundredMegabytes / 4);
    // The bound is a quarter of the body, not the 1 MiB cap, because socket buffers let the server
    // send more than the client has read.
    EXPECT_LT(server.bodyBytesSent("/huge-unannounced"), hundredMegabytes / 4);
}

TEST(HttpClient, LimitsAreTheCallersToSet) {
    TestHttpServer server;
    server.Serve("/two-hops", Response::Redirect("/one-hop"));
    server.Serve("/one-hop", Response::Redirect("/ok"));
    server.Serve("/ok", {200, "fine", "text/plain"});
    // Only the first four bytes count, giving "fine", the same size as the body of /ok.
    server.Serve("/claims-less", Response::LyingLength("fine and more", 4));
    server.Serve("/sixteen-kib", Response::Stream(16 * 1024, false));
    struct Case {
        const char* path;
        long maxRedirects;
        size_t maxBodyBytes;
        bool ok;
        size_t bodySize;
    };
    // /two-hops needs exactly two redirects, so 2 passes and 1 or 0 fail. The cap is inclusive:
    // 16384 bytes pass at 16384 and fail at 16383.
    const Case cases[] = {
        {"/two-hops", 2, 1 << 20, true, 4},
        {"/two-hops", 1, 1 << 20, false, 0},
        {"/two-hops", 0, 1 << 20, false, 0},
        // A length shorter than the body: the answer ends where its length says.
        {"/claims-less", 3, 1 << 20, true, 4},
        {"/sixteen-kib", 3, 16 * 1024, true, 16 * 1024},
        {"/sixteen-kib", 3, 16 * 1024 - 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " redirects " + std::to_string(c.maxRedirects) +
                     " cap " + std::to_string(c.maxBodyBytes));
        HttpLimits limits = ShortLimits();
        limits.maxRedirects = c.maxRedirects;
        limits.maxBodyBytes = c.maxBodyBytes;
        const platform::HttpResult result = HttpClient::Fetch(server.Url(c.path), limits);
        EXPECT_EQ(result.ok, c.ok) << result.error;
        EXPECT_EQ(result.body.size(), c.bodySize);
        EXPECT_LE(result.bufferBytes, c.maxBodyBytes);
    }
}

TEST_F(EngineTest, RequestsCompleteOnTheMainLoopAndCanBeAwaited) {
    TestHttpServer server;
    server.Serve("/slow", {200, "late", "text/plain", 300});
    auto request = platform::Http::Get(server.Url("/slow"));
    EXPECT_FALSE(request->isDone());
    // 600 frames with 5 ms sleeps wait at least three seconds of real time; the sleep gives the
    // server time to answer between frames.
    for (int frame = 0; frame < 600 && !request->isDone(); ++frame) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->result().ok);
    EXPECT_EQ(request->result().body, "late");
}

namespace {

class HttpTransfersTest : public EngineTest {
  protected:
    // Frames until every request is done (or thirty seconds have gone); returns the order in
    // which they finished.
    std::vector<size_t> FinishOrder(
        const std::vector<std::shared_ptr<platform::HttpRequest>>& requests) {
        std::vector<size_t> order;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (order.size() < requests.size() && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            // Requests that finish within the same frame are listed by index, so the order is only
            // as fine as one frame.
            for (size_t i = 0; i < requests.size(); ++i)
                if (requests[i]->isDone() &&
                    std::find(order.begin(), order.end(), i) == order.end())
                    order.push_back(i);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Shorter than requests if time ran out, so callers assert its size before reading any
        // result.
        return order;
    }
};

}  // namespace

TEST_F(HttpTransfersTest, ASlowOrDeadHostHoldsBackNoLaterTransfer) {
    TestHttpServer slowHost;
    TestHttpServer deadHost;
    TestHttpServer catalogueHost;
    slowHost.Serve("/picture.png", {200, "late picture", "image/png", 1500});
    deadHost.Serve("/picture.png", Silent());
    catalogueHost.Serve("/games.json", {200, R"({"games":[]})"});
    auto& client = engine().Module<HttpClient>();
    // The game's limits, but a dead host is cut off after 6 s of silence rather than 5: well
    // past the slow host's answer even on a busy machine.
    HttpLimits limits;
    limits.lowSpeedSeconds = 6;
    // The slow and dead hosts are asked first on purpose: index 2, the catalogue, would finish
    // last if transfers ran one after another.
    const std::vector<std::shared_ptr<platform::HttpRequest>> requests = {
        client.Get(slowHost.Url("/picture.png"), limits),
        client.Get(deadHost.Url("/picture.png"), limits),
        client.Get(catalogueHost.Url("/games.json"), limits),
    };
    const std::vector<size_t> order = FinishOrder(requests);
    ASSERT_EQ(order.size(), 3u);
    // The catalogue asked last comes back first; the dead host ends at its low-speed cut-off,
    // the slow one with its answer.
    EXPECT_EQ(order.front(), 2u);
    EXPECT_TRUE(requests[2]->result().ok) << requests[2]->result().error;
    EXPECT_FALSE(requests[1]->result().ok);
    EXPECT_TRUE(requests[0]->result().ok) << requests[0]->result().error;
    EXPECT_EQ(requests[0]->result().body, "late picture");
}

TEST_F(HttpTransfersTest, NoMoreThanTheBoundRunAtOnceAndTheRestWaitTheirTurn) {
    TestHttpServer server;
    server.Serve("/slow", {200, "done", "text/plain", 400});
    auto& client = engine().Module<HttpClient>();
    std::vector<std::shared_ptr<platform::HttpRequest>> requests;
    // Three times the bound, so two thirds of the requests must wait for a running one to finish.
    for (size_t i = 0; i < 3 * HttpClient::kMaxTransfers; ++i)
        requests.push_back(client.Get(server.Url("/slow")));
    const std::vector<size_t> order = FinishOrder(requests);
    ASSERT_EQ(order.size(), requests.size());
    for (const auto& request : requests)
        EXPECT_TRUE(request->result().ok) << request->result().error;
    // Equality checks both sides: the bound is never passed and it is really reached.
    EXPECT_EQ(server.peakOpenConnections(), static_cast<int>(HttpClient::kMaxTransfers));
}

TEST_F(HttpTransfersTest, APostCarriesItsBodyAndHeaders) {
    TestHttpServer server;
    server.Serve("/insert", {200, "", "text/plain"});
    server.Serve("/refuse", {400, "Code: 27. Cannot parse input", "text/plain"});
    // The length is given because the text holds a zero byte, where a plain C string would end: 7
    // bytes of JSON, a newline, the zero, 6 letters and 0xff make 16.
    const std::string body("{\"a\":1}\n\0binary\xff", 16);
    auto accepted = engine().Module<HttpClient>().Post(server.Url("/insert?query=x"), body,
                                                       {"Content-Encoding: gzip", "X-Batch: 7"});
    auto refused = engine().Module<HttpClient>().Post(server.Url("/refuse"), "junk", {});
    ASSERT_EQ(FinishOrder({accepted, refused}).size(), 2u);
    EXPECT_TRUE(accepted->result().ok) << accepted->result().error;
    // The server files requests by path, so the query in the URL is left out here.
    EXPECT_EQ(server.lastRequestBody("/insert"), body);
    const std::string head = server.lastRequestHead("/insert");
    // rfind with position 0 matches only at the very start, so this checks the request line.
    EXPECT_EQ(head.rfind("POST /insert?query=x ", 0), 0u) << head;
    EXPECT_NE(head.find("\r\nContent-Encoding: gzip"), std::string::npos) << head;
    EXPECT_NE(head.find("\r\nX-Batch: 7"), std::string::npos) << head;
    // A refusal keeps the status and the start of the server's reason, for the log.
    EXPECT_EQ(refused->result().status, 400);
    EXPECT_NE(refused->result().error.find("HTTP status 400: Code: 27"), std::string::npos)
        << refused->result().error;
    // A blocking POST says the same.
    EXPECT_EQ(HttpClient::Send({server.Url("/insert"), true, "x", {}}, ShortLimits()).status, 200);
    EXPECT_EQ(server.lastRequestBody("/insert"), "x");
}
