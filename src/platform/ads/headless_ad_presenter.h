#pragma once

#include <set>
#include <vector>

#include "platform/ads/ad_presenter.h"

namespace platform {

/// The presenter used while nothing draws ads (headless runs, before a UI installs its own):
/// it plays a viewer who watches every full-screen ad to the end, counting the countdown in
/// frame (unscaled) time and pressing close `closeDelaySeconds` after it has run out. Banners
/// are only remembered.
class HeadlessAdPresenter : public AdPresenter {
  public:
    explicit HeadlessAdPresenter(double closeDelaySeconds = 0.5)
        : m_closeDelaySeconds(closeDelaySeconds) {}

    void Present(const AdPresentation& presentation) override;
    void Dismiss(AdId id) override;
    void ShowBanner(const BannerPresentation& banner) override;
    void HideBanner(AdId id) override;
    void Update(float unscaledDeltaSeconds) override;

    /// Full-screen ads presented so far, all told.
    int presentedCount() const { return m_presentedCount; }
    bool IsShowingFullScreen() const { return !m_showing.empty(); }
    size_t bannerCount() const { return m_banners.size(); }

  private:
    struct Showing {
        AdPresentation presentation;
        double elapsed = 0.0;
        bool countdownEnded = false;
        bool closed = false;
    };

    double m_closeDelaySeconds;
    std::vector<Showing> m_showing;
    std::set<AdId> m_banners;
    int m_presentedCount = 0;
};

}  // namespace platform
