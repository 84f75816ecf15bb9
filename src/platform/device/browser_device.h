#pragma once

#include "platform/device/desktop_device.h"

namespace platform {

/// A phone's (or a desktop's) browser: links open in a new tab, http and https only; the shared
/// picture goes to the browser's share sheet where it has one and is downloaded where it has
/// not; vibration goes to the browser's motor where there is one. The page does the browser
/// side (its dorvelaOpenLink, dorvelaShare, dorvelaShareLink); the clock and quitting are the
/// desktop's.
class BrowserDevice : public DesktopDevice {
  public:
    using DesktopDevice::DesktopDevice;
    void OpenURL(const std::string& url) override;
    std::string PlatformKind() override { return "web"; }
    bool CanQuit() override { return false; }
    void Share(const std::string& file, const std::string& subject,
               const std::string& text) override;
    void Vibrate(const std::vector<int>& pattern) override;
    /// The browser's share sheet (the page falls back on the clipboard where there is none).
    bool ShareLink(const std::string& url, const std::string& subject,
                   const std::string& text) override;
    std::string PageAddress() override;
};

}  // namespace platform
