#pragma once

#include <memory>
#include <utility>

#include "platform/device/desktop_device.h"

/// The device a soak runs on: links and shares go to the headless desktop (which only logs
/// them), but a quit is held as a request for the soak to start the game again, so the
/// process lives on for the whole session.
class MonkeyDevice : public platform::DeviceService {
  public:
    explicit MonkeyDevice(platform::Engine& engine) : m_desktop(engine) {}
    int64_t LocalTimeMilliseconds() override { return m_desktop.LocalTimeMilliseconds(); }
    void OpenURL(const std::string& url) override;
    void Quit() override { m_quitRequested = true; }
    std::string PackageIdentifier() override { return m_desktop.PackageIdentifier(); }
    std::string PlatformKind() override { return m_desktop.PlatformKind(); }
    void Share(const std::string& file, const std::string& subject,
               const std::string& text) override;
    void Vibrate(const std::vector<int>& pattern) override { m_desktop.Vibrate(pattern); }
    bool ShareLink(const std::string& url, const std::string& subject,
                   const std::string& text) override;

    /// True once after the game asked to quit.
    bool TakeQuitRequest() { return std::exchange(m_quitRequested, false); }
    int linksOpened() const { return m_links; }
    int shares() const { return m_shares; }
    /// Race links handed over, and the latest, which the soak opens now and then as a friend
    /// who got it would.
    int linksShared() const { return m_linksShared; }
    const std::string& lastLink() const { return m_lastLink; }

  private:
    platform::DesktopDevice m_desktop;
    bool m_quitRequested = false;
    int m_links = 0;
    int m_shares = 0;
    int m_linksShared = 0;
    std::string m_lastLink;
};
