/*
 * Counts links and shares before passing them to the desktop device, and keeps the latest race
 * link so that the soak can open it again.
 */
#include "monkey_device.h"

void MonkeyDevice::OpenURL(const std::string& url) {
    ++m_links;
    m_desktop.OpenURL(url);
}

void MonkeyDevice::Share(const std::string& file, const std::string& subject,
                         const std::string& text) {
    ++m_shares;
    m_desktop.Share(file, subject, text);
}

bool MonkeyDevice::ShareLink(const std::string& url, const std::string& subject,
                             const std::string& text) {
    ++m_linksShared;
    m_lastLink = url;
    return m_desktop.ShareLink(url, subject, text);
}
