/*
 * Forwards the static Device calls to the device owned by the current engine, which is looked up
 * anew on each call, so those calls need a running engine. The two link checks work on the string
 * alone and need none.
 */
#include "platform/device/device_service.h"

#include "platform/core/engine.h"

namespace platform {

namespace {
DeviceService& Current() {
    return Engine::Current().device();
}
}  // namespace

int64_t Device::LocalTimeMilliseconds() {
    return Current().LocalTimeMilliseconds();
}
void Device::OpenURL(const std::string& url) {
    Current().OpenURL(url);
}
void Device::Quit() {
    Current().Quit();
}

bool Device::CanQuit() {
    return Current().CanQuit();
}
std::string Device::PackageIdentifier() {
    return Current().PackageIdentifier();
}
std::string Device::PlatformKind() {
    return Current().PlatformKind();
}
void Device::Share(const std::string& file, const std::string& subject, const std::string& text) {
    Current().Share(file, subject, text);
}

void Device::Vibrate(const std::vector<int>& pattern) {
    Current().Vibrate(pattern);
}

bool Device::ShareLink(const std::string& url, const std::string& subject,
                       const std::string& text) {
    return Current().ShareLink(url, subject, text);
}

std::string Device::PageAddress() {
    return Current().PageAddress();
}

std::optional<std::string> Device::BrowserLinkFor(const std::string& url) {
    constexpr std::string_view kStore = "market://details?id=";
    // rfind from position 0 is a prefix test. With id=abc the result ends in details?id=abc on the
    // store's site; a link with nothing after "id=" falls through and is refused below.
    if (url.rfind(kStore, 0) == 0 && url.size() > kStore.size())
        return "https://play.google.com/store/apps/details?id=" + url.substr(kStore.size());
    if (!IsOpenableURL(url) || url.rfind("market://", 0) == 0) return std::nullopt;
    return url;
}

bool Device::IsOpenableURL(const std::string& url) {
    for (const char* scheme : {"http://", "https://", "market://"})
        if (url.rfind(scheme, 0) == 0 && url.size() > std::char_traits<char>::length(scheme))
            return true;
    return false;
}

}  // namespace platform
