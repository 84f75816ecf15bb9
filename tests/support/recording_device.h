#pragma once

#include <string>
#include <vector>

#include "platform/device/device_service.h"

/// A device that records what the game asked of it and shows a clock the test sets.
class RecordingDevice : public platform::DeviceService {
  public:
    struct Share {
        std::string file, subject, text;
    };
    int64_t localTimeMs = 0;
    std::vector<std::string> openedUrls;
    std::vector<Share> shares;
    int quits = 0;
    bool canQuit = true;
    std::vector<std::vector<int>> vibrations;
    std::vector<Share> links;  // `file` holds the link
    bool clipboard = true;     // whether ShareLink says the link went to a clipboard

    int64_t LocalTimeMilliseconds() override { return localTimeMs; }
    void OpenURL(const std::string& url) override { openedUrls.push_back(url); }
    void Quit() override { ++quits; }
    bool CanQuit() override { return canQuit; }
    std::string PackageIdentifier() override { return "com.dorvela.test"; }
    std::string PlatformKind() override { return "linux"; }
    void Share(const std::string& file, const std::string& subject,
               const std::string& text) override {
        shares.push_back({file, subject, text});
    }
    void Vibrate(const std::vector<int>& pattern) override { vibrations.push_back(pattern); }
    bool ShareLink(const std::string& url, const std::string& subject,
                   const std::string& text) override {
        links.push_back({url, subject, text});
        return clipboard;
    }
};
