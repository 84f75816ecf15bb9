#include "platform/device/browser_device.h"

#include <emscripten.h>

#include "platform/core/log.h"

namespace platform {

// clang-format off
EM_JS(void, dorvela_open_link, (const char* url), {
    const link = UTF8ToString(url);
    if (Module.dorvelaOpenLink) Module.dorvelaOpenLink(link);
    else if (typeof window !== 'undefined') window.open(link, '_blank', 'noopener,noreferrer');
});

EM_JS(void, dorvela_share_file, (const char* path, const char* subject, const char* text), {
    if (Module.dorvelaShare) Module.dorvelaShare(UTF8ToString(path), UTF8ToString(subject), UTF8ToString(text));
});

EM_JS(void, dorvela_vibrate, (const int* pattern, int count), {
    // Node (the simulator) has no navigator; a browser without a motor has no vibrate.
    if (typeof navigator === 'undefined' || !navigator.vibrate) return;
    const steps = [];
    for (let i = 0; i < count; ++i) steps.push(HEAP32[(pattern >> 2) + i]);
    navigator.vibrate(steps);
});
// clang-format on

void BrowserDevice::OpenURL(const std::string& url) {
    const std::optional<std::string> link = Device::BrowserLinkFor(url);
    if (!link) {
        Log::Warning("refused to open a link that is not http or https: " + url);
        return;
    }
    Log::Info("opening link " + *link);
    dorvela_open_link(link->c_str());
}

void BrowserDevice::Share(const std::string& file, const std::string& subject,
                          const std::string& text) {
    Log::Info("sharing " + file + " (" + subject + ")");
    dorvela_share_file(file.c_str(), subject.c_str(), text.c_str());
}

void BrowserDevice::Vibrate(const std::vector<int>& pattern) {
    if (!pattern.empty()) dorvela_vibrate(pattern.data(), static_cast<int>(pattern.size()));
}

}  // namespace platform
