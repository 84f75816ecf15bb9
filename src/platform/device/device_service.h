#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// What the game asks of the device it runs on. The engine owns one; tests give it a recording
/// fake.
class DeviceService {
  public:
    virtual ~DeviceService() = default;
    /// Local wall-clock time as milliseconds since the epoch (the zone offset already applied).
    virtual int64_t LocalTimeMilliseconds() = 0;
    /// Opens a link outside the game; only http, https and market links are accepted.
    virtual void OpenURL(const std::string& url) = 0;
    /// Ends the game after the current frame.
    virtual void Quit() = 0;
    /// Whether quitting means anything here: a browser page cannot close itself, and a phone
    /// app is left through the phone, not a button of its own.
    virtual bool CanQuit() { return true; }
    virtual std::string PackageIdentifier() = 0;
    /// "linux", "android", "ios".
    virtual std::string PlatformKind() = 0;
    /// Offers a file to the device's share sheet with a subject and a text.
    virtual void Share(const std::string& file, const std::string& subject,
                       const std::string& text) = 0;
    /// Buzzes the device: milliseconds on, off, on, ...; a device without a motor does nothing.
    virtual void Vibrate(const std::vector<int>& pattern) = 0;
    /// Offers a link to send to someone: the share sheet where there is one, else the clipboard.
    /// True when the link went to the clipboard (the game then says so); false when a sheet
    /// took it or nothing could.
    virtual bool ShareLink(const std::string& url, const std::string& subject,
                           const std::string& text) = 0;
    /// The address of the page the game runs in, without its query or fragment; empty outside
    /// a browser.
    virtual std::string PageAddress() { return {}; }
};

/// Static view of the running engine's device, as game code calls it.
class Device {
  public:
    static int64_t LocalTimeMilliseconds();
    static void OpenURL(const std::string& url);
    static void Quit();
    static bool CanQuit();
    static std::string PackageIdentifier();
    static std::string PlatformKind();
    static void Share(const std::string& file, const std::string& subject, const std::string& text);
    static void Vibrate(const std::vector<int>& pattern);
    static bool ShareLink(const std::string& url, const std::string& subject,
                          const std::string& text);
    static std::string PageAddress();
    /// True for the link schemes the game may hand to the desktop.
    static bool IsOpenableURL(const std::string& url);
    /// The link a browser tab may open for `url`: http and https as they are, a store link
    /// ("market://details?id=...") as the store's web page; empty for anything else.
    static std::optional<std::string> BrowserLinkFor(const std::string& url);
};

}  // namespace platform
