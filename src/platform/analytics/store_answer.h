#pragma once

#include <ctime>
#include <string>

namespace platform {

struct HttpResult;

/// What the analytics store's answer to a batch means for the batch. Only ClickHouse's own
/// acknowledgement of an insert delivers it: a 200 from anything else in the way (a captive
/// portal's page, a wrong address, a load balancer's error page) is not one.
struct StoreAnswer {
    enum class Kind {
        Delivered,      ///< the store took every row
        Retry,          ///< not now: no answer, a time-out, overload, a server fault, not the store
        Misconfigured,  ///< the address, the user or the table is wrong: only people can mend it
        Refused,        ///< something in the batch's rows will not go in
    };

    Kind kind = Kind::Retry;
    /// The wait the server asked for (Retry-After), in seconds; 0 when it asked none.
    double retryAfterSeconds = 0;
    /// The answer carries the store's own mark: a refusal the store made, not a proxy's.
    bool fromStore = false;
    /// Why, for the log.
    std::string reason;

    /// `now` reads a Retry-After given as a date.
    static StoreAnswer Of(const HttpResult& result, std::time_t now);
    /// The store's error code in an answer's body or headers ("Code: 117, ..."), or -1.
    static int ErrorCode(const HttpResult& result);
    /// Seconds from `now` that a Retry-After value asks for (a number or an HTTP date); 0 for none.
    static double RetryAfterSeconds(const std::string& value, std::time_t now);
};

}  // namespace platform
