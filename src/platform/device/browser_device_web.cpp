/*
 * Carries device requests from C++ to the browser page through small JavaScript functions embedded
 * with EM_JS. Strings and the vibration pattern cross as pointers that the script copies out
 * during the call, so they need to stay valid only until it returns. A handler the page has set on
 * Module takes links and shares; without one, links fall back to window.open and shares do
 * nothing. The page address travels the other way, in a buffer the C++ side frees.
 */
#include "platform/device/browser_device.h"

#include <emscripten.h>

#include <cstdlib>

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

EM_JS(void, dorvela_share_link, (const char* url, const char* subject, const char* text), {
    if (Module.dorvelaShareLink) Module.dorvelaShareLink(UTF8ToString(url), UTF8ToString(subject), UTF8ToString(text));
});

// The page's address without its query and fragment, as a string the caller frees; null under
// Node (the simulator), which has no page.
EM_JS(char*, dorvela_page_address, (), {
    if (typeof location === 'undefined' || !location.origin || location.origin === 'null') return 0;
    const address = location.origin + location.pathname;
    const size = lengthBytesUTF8(address) + 1;
    const copy = _malloc(size);
    stringToUTF8(address, copy, size);
    return copy;
});

// The pattern pointer is a byte address while HEAP32 is indexed in 4-byte ints, hence the shift:
// address 1024 starts at index 256.
EM_JS(void, dorvela_vibrate, (const int* pattern, int count), {
    // Node (the simulator) has no navigator; a browser without a motor has no vibrate.
    if (typeof navigator === 'undefined' || !navigator.vibrate) return;
    const steps = [];
    for (let i = 0; i < count; ++i) steps.push(HEAP32[(pattern >> 2) + i]);
    navigator.vibrate(steps);
});
// clang-format on

void BrowserDevice::OpenURL(const std::string& url) {
    // Store links come back rewritten as web addresses, so what opens can differ from `url`.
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

bool BrowserDevice::ShareLink(const std::string& url, const std::string& subject,
                              const std::string& text) {
    Log::Info("sharing a link of " + std::to_string(url.size()) + " characters (" + subject + ")");
    dorvela_share_link(url.c_str(), subject.c_str(), text.c_str());
    // The page's handler reports nothing back, so this never claims the clipboard case.
    return false;
}

std::string BrowserDevice::PageAddress() {
    char* address = dorvela_page_address();
    if (!address) return {};
    std::string copy(address);
    // The script allocated this with _malloc on the same heap, so free matches it, once the text
    // is copied.
    std::free(address);
    return copy;
}

void BrowserDevice::Vibrate(const std::vector<int>& pattern) {
    // An empty array would tell navigator.vibrate to cancel a buzz in progress, so an empty
    // pattern is dropped here.
    if (!pattern.empty()) dorvela_vibrate(pattern.data(), static_cast<int>(pattern.size()));
}

}  // namespace platform
