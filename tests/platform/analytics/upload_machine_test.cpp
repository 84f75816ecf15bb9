// The upload machine against a small local server, on a clock of the test's own: each answer a
// store or what stands in front of it can give, what stays in the outbox, when the next try
// comes, and what finally arrives.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

#include "platform/analytics/analytics_outbox.h"
#include "platform/analytics/store_answer.h"
#include "platform/analytics/upload_machine.h"
#include "platform/net/http_client.h"
#include "support/engine_fixture.h"
#include "support/test_http_server.h"
#include "support/upload_machine_rig.h"
#include "support/upload_rows.h"

using platform::AnalyticsOutbox;
using platform::StoreAnswer;
using platform::UploadMachine;
using Response = TestHttpServer::Response;

namespace {

// Taken from the rig, so the checks on waiting times follow the settings the machine really runs
// with.
constexpr double kMin = UploadMachineRig::kRetryMin;
constexpr double kMax = UploadMachineRig::kRetryMax;

// The only kind of answer that counts as delivery: an empty 200 that carries the store's header.
Response Ack() {
    Response ack(200, "", "text/plain; charset=UTF-8");
    ack.headers = {"X-ClickHouse-Server-Display-Name: test"};
    return ack;
}

// A refusal in ClickHouse's words, with its header.
Response StoreError(int status, const std::string& text) {
    // Adds the tail that ends the store's messages, so callers give only the code and the reason.
    Response refusal(status, text + ", e.what() = DB::Exception\n", "text/plain; charset=UTF-8");
    refusal.headers = {"X-ClickHouse-Server-Display-Name: test"};
    return refusal;
}

std::string Row(int n) {
    // Event 3 carries what the refusing store below will not take.
    return R"({"time":"2026-12-24 10:00:00","event":"e)" + std::to_string(n) + "\"" +
           (n == 3 ? R"(,"bogus":1)" : "") + "}";
}

// The pause expected after the fault: none, a jittered wait that doubles, the longest wait at
// once, or the time the server itself asked for.
enum class Wait { None, Backoff, Longest, RetryAfter };

// One faulty answer and what must follow from it while it lasts. The three counts after the wait
// are the numbers in each row of the table below.
struct Case {
    const char* name;
    std::function<Response(const std::string& body)> fault;
    Wait wait;
    size_t keptDuringFault;  // of the first five events
    size_t setAside;         // events refused for good
    int warnings;            // lines that ask people to act
};

std::vector<Case> Cases() {
    Response html(200, "<html><body>Wi-Fi login</body></html>", "text/html");
    Response garbage;
    // Sent as it stands in place of an HTTP reply, so the client has no status to go by.
    garbage.rawReply = "\x16\x03\x01 this is no HTTP at all\r\n\r\n";
    // Gets no answer at all, so the try has to end by itself and then count as an ordinary
    // failure.
    Response hang;
    hang.silent = true;
    Response tooMany(429, "slow down", "text/plain");
    tooMany.headers = {"Retry-After: 40"};
    // Turns a fixed response into a function that ignores the body. It captures by copy, because
    // the responses above are gone once Cases returns.
    const auto always = [](Response response) {
        return [response](const std::string&) { return response; };
    };
    // The last row differs from the refused one: when every batch is refused, splitting and
    // setting aside would discard everything, so all five events are kept, the wait is the longest
    // and one line asks for help.
    return {
        {"200 with an HTML page", always(html), Wait::Backoff, 5, 0, 0},
        {"401 wrong password",
         always(StoreError(401, "Code: 193, e.displayText() = DB::Exception: Wrong password")),
         Wait::Longest, 5, 0, 1},
        {"404 no table yet",
         always(
             StoreError(404, "Code: 60, e.displayText() = DB::Exception: Table t doesn't exist")),
         Wait::Longest, 5, 0, 1},
        {"403 from a proxy", always(Response(403, "Forbidden", "text/html")), Wait::Longest, 5, 0,
         1},
        {"408", always(Response(408, "", "text/plain")), Wait::Backoff, 5, 0, 0},
        {"425", always(Response(425, "", "text/plain")), Wait::Backoff, 5, 0, 0},
        {"429 with Retry-After", always(tooMany), Wait::RetryAfter, 5, 0, 0},
        {"500", always(StoreError(500, "Code: 241, e.displayText() = DB::Exception: Memory limit")),
         Wait::Backoff, 5, 0, 0},
        {"502 from a proxy", always(Response(502, "<html>Bad Gateway</html>", "text/html")),
         Wait::Backoff, 5, 0, 0},
        {"garbage", always(garbage), Wait::Backoff, 5, 0, 0},
        {"hang", always(hang), Wait::Backoff, 5, 0, 0},
        {"a refused row",
         [](const std::string& body) {
             // The answer depends on the batch, so halving can find the culprit: 1 to 5 becomes 1,
             // 2 and 3, 4, 5, and the latter becomes 3 and 4, 5. Event 3 ends up alone and is set
             // aside, while the other four are delivered.
             return UploadRows::Gunzip(body).find("bogus") == std::string::npos
                        ? Ack()
                        : StoreError(500,
                                     "Code: 117, e.displayText() = DB::Exception: Unknown field "
                                     "found while parsing JSONEachRow format: bogus: (at row 1)");
         },
         Wait::None, 0, 1, 1},
        {"413 for more than two events",
         [](const std::string& body) {
             // Five events are too many, and so is the half with three, but pieces of one or two
             // pass. Size is no fault of the events, so none is set aside and no one is warned.
             const std::string lines = UploadRows::Gunzip(body);
             return std::count(lines.begin(), lines.end(), '\n') > 2
                        ? Response(413, "<html>Request Entity Too Large</html>", "text/html")
                        : Ack();
         },
         Wait::None, 0, 0, 0},
        {"400 from a proxy for every batch", always(Response(400, "Bad Request", "text/html")),
         Wait::Longest, 5, 0, 1},
    };
}

// A line is counted once even if it holds both phrases. Other log lines, such as those about
// ordinary retries, do not count as a call to act.
int WarningsIn(const LogCapture& log) {
    int warnings = 0;
    for (const auto& line : log.lines())
        warnings += line.find("refuses every batch") != std::string::npos ||
                    line.find("set aside") != std::string::npos;
    return warnings;
}

}  // namespace

TEST(UploadMachine, EveryAnswerIsKeptRetriedOrSetAsideAsItMeansAndEachEventArrivesOnce) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        TestHttpServer server;
        // The handler answers requests outside the test's own flow, so the fault switch and the
        // arrival counts are touched only under this lock.
        std::mutex mutex;
        bool faulty = true;
        std::map<int64_t, int> arrived;  // seq: times the store took it
        server.ServeWith("/insert", [&](const std::string& body) {
            std::lock_guard lock(mutex);
            Response answer = faulty ? c.fault(body) : Ack();
            // Arrivals are counted only for a real acknowledgement. The HTML page also has status
            // 200, but it took no events.
            const bool acknowledged =
                answer.status == 200 && answer.body.empty() && !answer.headers.empty();
            if (acknowledged)
                for (const auto& row : UploadRows::Of(body)) ++arrived[row["seq"].get<int64_t>()];
            return answer;
        });
        UploadMachineRig rig(server.Url("/insert?query=INSERT"));
        for (int i = 1; i <= 5; ++i) rig.outbox().Append(Row(i));
        // At least one and not exactly one: in the splitting cases the halves follow within this
        // same call.
        ASSERT_GE(rig.Pump(), 1);  // a full batch goes at once
        EXPECT_EQ(rig.outbox().waitingEvents(), c.keptDuringFault);
        EXPECT_EQ(rig.outbox().setAsideEvents(), c.setAside);

        // When the next try comes: not a moment before its wait, then at once.
        const double wait = rig.machine().retryDelaySeconds();
        switch (c.wait) {
            case Wait::None:
                EXPECT_EQ(wait, 0);
                break;
            case Wait::Backoff:
                EXPECT_GE(wait, kMin / 2);
                EXPECT_LE(wait, kMin);
                break;
            case Wait::Longest:
                EXPECT_EQ(wait, kMax);
                break;
            case Wait::RetryAfter:
                EXPECT_EQ(wait, 40);
                break;
        }
        if (c.wait != Wait::None) {
            // The clock is the test's own, so the edge can be checked exactly: 0.01 seconds early
            // nothing is sent, and at the full wait one try goes out.
            rig.Advance(wait - 0.01);
            EXPECT_EQ(rig.Pump(), 0);
            rig.Advance(0.01);
            EXPECT_EQ(rig.Pump(), 1);
            const double second = rig.machine().retryDelaySeconds();
            if (c.wait == Wait::Backoff) {
                // The first wait lay between kMin / 2 and kMin, and the second lies between kMin
                // and 2 * kMin. Jitter takes off at most half of the doubled value.
                EXPECT_GE(second, kMin);  // doubled, jittered
                EXPECT_LE(second, 2 * kMin);
            } else {
                // The longest wait has nowhere to grow, and the server repeats its 40 seconds, so
                // neither of them changes.
                EXPECT_EQ(second, wait);
            }
            EXPECT_EQ(rig.outbox().waitingEvents(), 5u);
        }

        {
            // The lock ends with this block. Held on through Drain, it would block the handler and
            // no request would be answered.
            std::lock_guard lock(mutex);
            faulty = false;
        }
        // New events join those kept from the fault, to show that the machine recovers and does
        // not merely repeat its old batch.
        for (int i = 6; i <= 12; ++i) rig.outbox().Append(Row(i));
        rig.Drain();
        EXPECT_EQ(rig.outbox().waitingEvents(), 0u);
        std::map<int64_t, int> expected;
        // Each of the twelve is expected once; only where the store refused a row for good is
        // event 3 missing.
        for (int64_t seq = 1; seq <= 12; ++seq)
            if (!(c.setAside && seq == 3)) expected[seq] = 1;
        std::lock_guard lock(mutex);
        EXPECT_EQ(arrived, expected);
        EXPECT_EQ(WarningsIn(log), c.warnings);
    }
}

TEST(UploadMachine, RowsCutAfterARefusalCarryTheCountOfEventsSetAside) {
    TestHttpServer server;
    std::vector<nlohmann::json> taken;
    std::mutex mutex;
    server.ServeWith("/insert", [&](const std::string& body) {
        std::lock_guard lock(mutex);
        if (UploadRows::Gunzip(body).find("bogus") != std::string::npos)
            return StoreError(500, "Code: 27, e.displayText() = DB::Exception: Cannot parse input");
        for (auto& row : UploadRows::Of(body)) taken.push_back(row);
        return Ack();
    });
    UploadMachineRig rig(server.Url("/insert"));
    // Two batches of five. The first holds event 3 and is split until that event is alone and can
    // be set aside.
    for (int i = 1; i <= 10; ++i) rig.outbox().Append(Row(i));
    rig.Pump();
    std::lock_guard lock(mutex);
    // Ten events less the refused one.
    ASSERT_EQ(taken.size(), 9u);
    // Events 1, 2, 4 and 5 arrive in halves that keep their lines, cut when nothing was set aside,
    // so they say 0. Events 6 to 10 were cut afterwards and say 1.
    for (const auto& row : taken) EXPECT_EQ(row["set_aside"], row["seq"] <= 5 ? 0 : 1) << row;
}

TEST(StoreAnswer, ReadsTheStoresOwnCodesWhateverTheStatusSays) {
    struct Case {
        long status;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        StoreAnswer::Kind kind;
    };
    using K = StoreAnswer::Kind;
    // The header that marks an answer as the store's own. Without it, neither an empty 200 nor a
    // code in the text is believed.
    const std::pair<std::string, std::string> store{"x-clickhouse-server-display-name", "ch"};
    // With the store's mark, its code outweighs the status: among the 500s are refusals of data,
    // faults of setup and passing trouble. The code may also come in a header of its own, with an
    // empty body.
    const Case cases[] = {
        {200, "", {store}, K::Delivered},
        {200, "", {}, K::Retry},  // empty, but not from the store
        {200, "Ok.\n", {store}, K::Retry},
        {500,
         "Code: 291, e.displayText() = DB::Exception: Access denied to database",
         {store},
         K::Misconfigured},
        {500,
         "Code: 164, e.displayText() = DB::Exception: Cannot insert in readonly mode",
         {store},
         K::Misconfigured},
        {400, "Code: 62, e.displayText() = DB::Exception: Syntax error", {store}, K::Misconfigured},
        {400,
         "Code: 26, e.displayText() = DB::Exception: Cannot parse JSON string",
         {store},
         K::Refused},
        {500, "Code: 252, e.displayText() = DB::Exception: Too many parts", {store}, K::Retry},
        {500, "", {{"x-clickhouse-exception-code", "117"}}, K::Refused},
        {503, "Code: 117 is what we call it", {}, K::Retry},  // not the store's words
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        platform::HttpResult result;
        result.status = c.status;
        result.ok = c.status == 200;
        result.body = c.body;
        result.headers = c.headers;
        EXPECT_EQ(StoreAnswer::Of(result, 0).kind, c.kind);
    }
    EXPECT_EQ(StoreAnswer::RetryAfterSeconds("120", 0), 120);
    // Retry-After may also be a date. The second argument is the present time in Unix seconds,
    // here 30 seconds before that date, so 30 is left to wait.
    EXPECT_EQ(StoreAnswer::RetryAfterSeconds("Wed, 21 Oct 2015 07:28:00 GMT", 1445412480 - 30), 30);
    // Text that is neither a number nor a date gives 0, which stands for no wait asked for.
    EXPECT_EQ(StoreAnswer::RetryAfterSeconds("soon", 0), 0);
}
