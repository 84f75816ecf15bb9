#pragma once

#include <cstdint>
#include <string>

namespace platform {

/// The value records of the ads SDK: what units pass in and get back.

/// Identifies one banner view, one loaded (or loading) full-screen ad or one initialisation.
using AdId = uint64_t;

enum class AdFormat { Banner, Interstitial, Rewarded };

/// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

/// A banner's size in density-independent pixels.
struct AdSize {
    int width = 320;
    int height = 50;

    /// The standard 320x50 banner.
    static AdSize Banner() { return {320, 50}; }
    friend bool operator==(const AdSize&, const AdSize&) = default;
};

/// An ad request. Ours are always empty: no keywords, no extras, no targeting.
struct AdRequest {};

/// Why a load failed, with the SDK's text form.
struct AdError {
    int code = 0;
    std::string message;

    std::string GetMessage() const { return message; }
    /// "Code: 3, Message: No fill."
    std::string ToString() const {
        return "Code: " + std::to_string(code) + ", Message: " + message;
    }
};

/// Error codes the SDK reports.
struct AdErrorCode {
    static constexpr int kInternalError = 0;
    static constexpr int kInvalidRequest = 1;
    static constexpr int kNetworkError = 2;
    static constexpr int kNoFill = 3;
};

/// What a rewarded ad pays when the user has earned it.
struct Reward {
    std::string Type;
    double Amount = 0.0;
};

}  // namespace platform
