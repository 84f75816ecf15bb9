#include "services/utils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace Tavrino {

namespace {

constexpr int kMaxDecimals = 99;

// Digits of the whole part grouped by three from the right.
std::string Group(const std::string& digits, const std::string& separator) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

std::string Assemble(bool negative, const std::string& whole, const std::string& fraction) {
    const NumberCulture& c = Utils::Culture();
    const bool zero =
        std::all_of(whole.begin(), whole.end(), [](char d) { return d == '0'; }) &&
        std::all_of(fraction.begin(), fraction.end(), [](char d) { return d == '0'; });
    std::string out = negative && !zero ? c.negativeSign : std::string();
    out += Group(whole, c.groupSeparator);
    if (!fraction.empty()) out += c.decimalSeparator + fraction;
    return out;
}

// Adds one unit in the last place of a digit string; true when it carries out of the front.
bool Increment(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    return true;
}

}  // namespace

const NumberCulture& Utils::Culture() {
    static const NumberCulture turkish{"tr-TR", ".", ",", "-", "NaN", "∞", "-∞"};
    return turkish;
}

std::string Utils::IntToString(int value, int decimals) {
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    const int64_t wide = value;  // INT_MIN has no positive int
    const uint64_t magnitude = static_cast<uint64_t>(wide < 0 ? -wide : wide);
    return Assemble(wide < 0, std::to_string(magnitude),
                    std::string(static_cast<size_t>(decimals), '0'));
}

std::string Utils::FloatToString(float value, int decimals) {
    return DoubleToString(static_cast<double>(value), decimals);  // exact: every float is a double
}

std::string Utils::DoubleToString(double value, int decimals) {
    const NumberCulture& c = Culture();
    if (std::isnan(value)) return c.nanSymbol;
    if (std::isinf(value)) return value < 0 ? c.negativeInfinity : c.positiveInfinity;
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    // A double's exact decimal expansion ends within 1074 fractional digits, so printing 1100
    // of them is exact and the rounding below sees the true value.
    constexpr int kExactDigits = 1100;
    const double magnitude = std::fabs(value);
    // At most 309 whole digits, the point and the fraction.
    std::vector<char> buffer(320 + kExactDigits);
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*f", kExactDigits, magnitude);
    const std::string exact(buffer.data(), static_cast<size_t>(std::max(0, length)));
    const size_t point = exact.find('.');
    std::string whole = exact.substr(0, point);
    std::string fraction = exact.substr(point + 1, static_cast<size_t>(decimals));
    if (exact[point + 1 + static_cast<size_t>(decimals)] >= '5') {
        std::string digits = whole + fraction;
        if (Increment(digits)) digits.insert(digits.begin(), '1');
        whole = digits.substr(0, digits.size() - fraction.size());
        fraction = digits.substr(digits.size() - fraction.size());
    }
    return Assemble(std::signbit(value), whole, fraction);
}

}  // namespace Tavrino
