/*
 * Serves device requests on the desktop through SDL and the system clock, logging links, shares
 * and the first vibration request. Headless runs stop after the log line, before SDL is asked to
 * open anything or touch the clipboard. Quitting is passed to the engine.
 */
#include "platform/device/desktop_device.h"

#include <SDL.h>

#include <chrono>
#include <ctime>
#include <string>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace platform {

int64_t DesktopDevice::LocalTimeMilliseconds() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    int64_t ms = duration_cast<milliseconds>(now.time_since_epoch()).count();
    // The seconds value serves only to find the zone offset in force now; the milliseconds come
    // from the same clock reading. At UTC+2 tm_gmtoff is 7200, so 7,200,000 ms are added.
    return ms + static_cast<int64_t>(local.tm_gmtoff) * 1000;
}

void DesktopDevice::OpenURL(const std::string& url) {
    if (!Device::IsOpenableURL(url)) {
        Log::Warning("refused to open a link that is not http, https or market: " + url);
        return;
    }
    Log::Info("opening link " + url);
    // Headless runs have no desktop to hand the link to.
    if (!m_engine.backend().IsHeadless() && SDL_OpenURL(url.c_str()) != 0)
        Log::Warning(std::string("the desktop could not open the link: ") + SDL_GetError());
}

void DesktopDevice::Quit() {
    m_engine.Quit();
}

void DesktopDevice::Vibrate(const std::vector<int>& /*pattern*/) {
    // exchange returns the old flag while setting it: the first call gets false and logs, later
    // ones get true and leave.
    if (std::exchange(m_saidNoMotor, true)) return;
    Log::Info("vibration: this device has none; buzzes are skipped");
}

void DesktopDevice::Share(const std::string& file, const std::string& subject,
                          const std::string& text) {
    Log::Info("sharing " + file + " (" + subject + ": " + text + ")");
    if (!m_engine.backend().IsHeadless()) SDL_OpenURL(("file://" + file).c_str());
}

bool DesktopDevice::ShareLink(const std::string& url, const std::string& subject,
                              const std::string& text) {
    // A race link runs to kilobytes: the log says what it was, not all of it.
    Log::Info("sharing a link of " + std::to_string(url.size()) + " characters (" + subject + ": " +
              text + ")");
    if (m_engine.backend().IsHeadless()) return false;
    // SDL returns 0 on success; on failure the caller gets false, so it won't announce a copy that
    // did not happen.
    if (SDL_SetClipboardText(url.c_str()) != 0) {
        Log::Warning(std::string("the link could not go to the clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace platform
