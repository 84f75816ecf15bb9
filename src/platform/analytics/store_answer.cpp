#include "platform/analytics/store_answer.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "platform/net/http_request.h"

namespace platform {

namespace {

// ClickHouse's codes for a row it cannot read or store: parsing, types, values out of range,
// unknown fields. A batch refused with one of them is split until the rows are found.
constexpr std::initializer_list<int> kRowCodes = {6,  25, 26, 27,  32,  38,  41, 53,
                                                  69, 70, 72, 117, 131, 321, 349};
// Its codes for a wrong address, user, table or query: no batch gets in until people mend it.
constexpr std::initializer_list<int> kSetupCodes = {16,  47,  60,  62,  73,  81,  115, 164,
                                                    192, 193, 194, 195, 291, 497, 516};

bool Among(int code, std::initializer_list<int> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool HasStoreHeader(const HttpResult& result) {
    return std::any_of(result.headers.begin(), result.headers.end(), [](const auto& header) {
        return header.first.rfind("x-clickhouse-", 0) == 0;
    });
}

bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
}

StoreAnswer Answer(StoreAnswer::Kind kind, const HttpResult& result, std::string reason,
                   std::time_t now) {
    StoreAnswer answer;
    answer.kind = kind;
    answer.fromStore = HasStoreHeader(result) || StoreAnswer::ErrorCode(result) >= 0;
    answer.reason = std::move(reason);
    if (const std::string* wait = result.Header("retry-after"))
        answer.retryAfterSeconds = StoreAnswer::RetryAfterSeconds(*wait, now);
    return answer;
}

std::string Explanation(const HttpResult& result) {
    if (result.status == 0) return result.error.empty() ? "no answer" : result.error;
    std::string text = "HTTP status " + std::to_string(result.status);
    if (!result.body.empty()) text += ": " + result.body.substr(0, 200);
    return text;
}

}  // namespace

int StoreAnswer::ErrorCode(const HttpResult& result) {
    if (const std::string* code = result.Header("x-clickhouse-exception-code"))
        return std::atoi(code->c_str());
    // "Code: 117, e.displayText() = DB::Exception: ..." (18.x), "Code: 117. DB::Exception" later.
    if (result.body.rfind("Code: ", 0) != 0 || result.body.find("Exception") == std::string::npos)
        return -1;
    char* end = nullptr;
    const long code = std::strtol(result.body.c_str() + 6, &end, 10);
    return end == result.body.c_str() + 6 ? -1 : static_cast<int>(code);
}

double StoreAnswer::RetryAfterSeconds(const std::string& value, std::time_t now) {
    char* end = nullptr;
    const double seconds = std::strtod(value.c_str(), &end);
    if (end != value.c_str() && *end == '\0') return std::max(0.0, seconds);
    std::tm date{};
    if (!strptime(value.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &date)) return 0;
    return std::max(0.0, static_cast<double>(timegm(&date) - now));
}

StoreAnswer StoreAnswer::Of(const HttpResult& result, std::time_t now) {
    const long status = result.status;
    const int code = ErrorCode(result);
    if (status >= 200 && status < 300 && result.error.empty()) {
        // An insert is answered with an empty body and the store's own headers.
        if (HasStoreHeader(result) && Blank(result.body))
            return Answer(Kind::Delivered, result, "", now);
        return Answer(
            Kind::Retry, result,
            "HTTP status " + std::to_string(status) + " that is not the store's acknowledgement",
            now);
    }
    if (Among(code, kSetupCodes) || status == 401 || status == 403 || status == 404)
        return Answer(Kind::Misconfigured, result, Explanation(result), now);
    if (Among(code, kRowCodes) || status == 400 || status == 413)
        return Answer(Kind::Refused, result, Explanation(result), now);
    return Answer(Kind::Retry, result, Explanation(result), now);
}

}  // namespace platform
