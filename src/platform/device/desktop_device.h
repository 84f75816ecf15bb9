#pragma once

#include "platform/device/device_service.h"

namespace platform {

class Engine;

/// The Linux desktop: links and shared files go to the desktop's handler (SDL_OpenURL) and
/// their paths are logged; quitting ends the engine's loop.
class DesktopDevice : public DeviceService {
  public:
    explicit DesktopDevice(Engine& engine) : m_engine(engine) {}
    int64_t LocalTimeMilliseconds() override;
    void OpenURL(const std::string& url) override;
    void Quit() override;
    std::string PackageIdentifier() override { return "com.dorvela.game"; }
    std::string PlatformKind() override { return "linux"; }
    void Share(const std::string& file, const std::string& subject,
               const std::string& text) override;
    /// A desktop has no motor: said once in the log, then nothing.
    void Vibrate(const std::vector<int>& pattern) override;
    /// The desktop has no share sheet: the link goes to the clipboard (headless runs only log it).
    bool ShareLink(const std::string& url, const std::string& subject,
                   const std::string& text) override;

  private:
    Engine& m_engine;
    bool m_saidNoMotor = false;
};

}  // namespace platform
