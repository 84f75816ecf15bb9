#pragma once

#include <functional>
#include <string>

#include "platform/ads/ad_types.h"

namespace platform {

/// One thing an ad network reports: a load outcome, an impression, a click, a close, a reward,
/// or the end of an initialisation.
struct AdNotice {
    enum class Kind {
        Initialized,
        Loaded,
        LoadFailed,
        ImpressionRecorded,
        Clicked,
        Closed,
        Rewarded
    };
    AdId id = 0;
    Kind kind = Kind::Loaded;
    AdError error;  // LoadFailed
    Reward reward;  // Rewarded
};

/// What the network is asked to load.
struct AdLoadOrder {
    AdId id = 0;
    AdFormat format = AdFormat::Banner;
    std::string unitId;
    AdSize size;                               // banners
    AdPosition position = AdPosition::Bottom;  // banners
};

/// The inside of an ads SDK: the ad network that fetches and presents ads. AdsSdk owns one and
/// is its only caller; game code never sees it.
///
/// Threading: every call comes from the main thread. The network may report from any thread it
/// likes (a real SDK reports from its own); AdsSdk hands every notice to the main loop before
/// anything else sees it, so a network never has to.
class AdNetwork {
  public:
    using Reporter = std::function<void(const AdNotice&)>;

    virtual ~AdNetwork() = default;
    /// Where to report; given once, before any other call. Safe to call from any thread.
    virtual void Attach(Reporter reporter) = 0;
    /// Starts the network; reports Initialized with `id` when done.
    virtual void Initialize(AdId id) = 0;
    /// Reports Loaded or LoadFailed for `order.id`. A banner that loaded is on screen until
    /// Destroy; it reports its impression itself.
    virtual void Load(const AdLoadOrder& order) = 0;
    /// Whether the loaded full-screen ad `id` can still be shown.
    virtual bool CanShow(AdId id) = 0;
    /// Shows the loaded full-screen ad `id`; it reports ImpressionRecorded, Clicked, Rewarded
    /// (rewarded ads, when earned) and finally Closed.
    virtual void Show(AdId id) = 0;
    /// Forgets `id` (taking a banner or a shown ad off the screen); nothing more is reported
    /// for it.
    virtual void Destroy(AdId id) = 0;
    /// Tells the network to pause the app while a full-screen ad is up (only iOS acts on it).
    virtual void SetiOSAppPauseWhileFullScreen(bool /*pause*/) {}
    /// Once a frame on the main thread, with the frame's real (unscaled) seconds.
    virtual void OnFrame(float /*unscaledDeltaSeconds*/) {}
};

}  // namespace platform
