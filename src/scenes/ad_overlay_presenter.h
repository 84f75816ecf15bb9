#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/ads/ad_presenter.h"
#include "platform/core/ref.h"

namespace platform {
class Engine;
class GameObject;
class Text;
}  // namespace platform

/// Draws the local ad network's house ads in the game's style. A full-screen ad gets a canvas
/// of its own over every screen: the picture, the headline and the call to action, a countdown
/// in real time, and the close control (a rewarded ad's from the start, since closing early
/// only forfeits the reward; an interstitial's once its countdown has run out). A banner is a
/// strip at its position on a canvas below the full-screen ads. The overlays survive scene
/// loads and take every press meant for what lies beneath.
///
/// Until this is installed the network keeps its headless viewer, which watches every ad to
/// the end: headless runs and the simulator rely on that.
class AdOverlayPresenter : public platform::AdPresenter {
  public:
    /// Full-screen ads draw above every screen; banners just below them.
    static constexpr int kOverlaySortingOrder = 1000;
    static constexpr int kBannerSortingOrder = 900;
    /// Canvas units per density-independent pixel of a banner's size.
    static constexpr float kBannerScale = 2.4f;

    /// Puts a new presenter on the engine's local ad network and registers its pictures; null
    /// when the ads SDK runs another network (a test's scripted one).
    static std::shared_ptr<AdOverlayPresenter> Install(platform::Engine& engine);

    void Present(const platform::AdPresentation& presentation) override;
    void Dismiss(platform::AdId id) override;
    void ShowBanner(const platform::BannerPresentation& banner) override;
    void HideBanner(platform::AdId id) override;
    void Update(float unscaledDeltaSeconds) override;

    /// The overlay of full-screen ad `id`, or null when it is not on screen.
    platform::GameObject* Overlay(platform::AdId id) const;
    /// Its close control (inactive while it is not offered), or null.
    platform::GameObject* CloseControl(platform::AdId id) const;
    /// The strip of banner `id`, or null.
    platform::GameObject* Banner(platform::AdId id) const;

  private:
    struct Showing {
        platform::AdPresentation presentation;
        platform::Ref<platform::GameObject> root;
        platform::Ref<platform::GameObject> close;
        platform::Ref<platform::Text> countdown;
        double elapsed = 0.0;
        bool countdownEnded = false;
    };
    /// Calls to action pressed on ads still showing, and where the last one led once its ad
    /// went: shared weakly with the buttons, which may outlive the presenter by a frame.
    struct Links {
        std::map<platform::AdId, std::string> pressed;
        std::string pending;
    };

    void BuildOverlay(Showing& showing, int layer);
    /// Opens the screen a pressed call to action led to, once the garage can show it.
    void OpenFollowedLink();
    void ShowCountdown(Showing& showing) const;
    static void Remove(platform::Ref<platform::GameObject>& root);

    std::map<platform::AdId, Showing> m_showing;
    std::map<platform::AdId, platform::Ref<platform::GameObject>> m_banners;
    std::shared_ptr<Links> m_links = std::make_shared<Links>();
};
