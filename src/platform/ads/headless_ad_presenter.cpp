#include "platform/ads/headless_ad_presenter.h"

#include <algorithm>

namespace platform {

void HeadlessAdPresenter::Present(const AdPresentation& presentation) {
    m_showing.push_back({presentation});
    ++m_presentedCount;
}

void HeadlessAdPresenter::Dismiss(AdId id) {
    std::erase_if(m_showing, [id](const Showing& s) { return s.presentation.id == id; });
}

void HeadlessAdPresenter::ShowBanner(const BannerPresentation& banner) {
    m_banners.insert(banner.id);
}

void HeadlessAdPresenter::HideBanner(AdId id) {
    m_banners.erase(id);
}

void HeadlessAdPresenter::Update(float unscaledDeltaSeconds) {
    // The callbacks may dismiss (and so erase) entries: collect first, call afterwards.
    std::vector<std::function<void()>> calls;
    for (Showing& s : m_showing) {
        s.elapsed += unscaledDeltaSeconds;
        const double countdown = s.presentation.countdownSeconds;
        if (!s.countdownEnded && s.elapsed >= countdown) {
            s.countdownEnded = true;
            calls.push_back(s.presentation.countdownEnded);
        }
        if (s.countdownEnded && !s.closed && s.elapsed >= countdown + m_closeDelaySeconds) {
            s.closed = true;
            calls.push_back(s.presentation.closePressed);
        }
    }
    for (auto& call : calls)
        if (call) call();
    // The network dismisses what it closes; this also clears ads whose network is gone.
    std::erase_if(m_showing, [](const Showing& s) { return s.closed; });
}

}  // namespace platform
