#pragma once

#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/ads/ad_network.h"

namespace platform {
class Engine;
}

/// An ad network the test drives: it records what it is asked and reports only when told to.
/// The reporting calls may be made from any thread, as a real SDK's would be.
class ScriptedAdNetwork : public platform::AdNetwork {
  public:
    /// Puts a fresh fake under the engine's ads SDK; the SDK owns it.
    static ScriptedAdNetwork& Install(platform::Engine& engine);

    // What it was asked (main thread).
    std::vector<platform::AdLoadOrder> loads() const;
    int LoadCount(platform::AdFormat format) const;
    /// The id of the latest load of `format`; 0 if none.
    platform::AdId LastLoad(platform::AdFormat format) const;
    int ShowCount(platform::AdId id) const;
    int TotalShows() const;
    bool IsDestroyed(platform::AdId id) const;
    std::vector<platform::AdId> initializations() const;
    bool iOSPause() const;

    // What it reports (any thread).
    void CompleteInitialize(platform::AdId id);
    void CompleteLoad(platform::AdId id);
    void FailLoad(platform::AdId id, std::string message = "No fill.", int code = 3);
    void Impression(platform::AdId id);
    void Click(platform::AdId id);
    void Close(platform::AdId id);
    void Reward(platform::AdId id, std::string type, double amount);
    /// Overrides the answer to CanShow (by default true once the load has completed).
    void SetCanShow(platform::AdId id, bool canShow);
    /// The SDK's reporter, to report after the SDK or the engine has gone.
    Reporter reporter() const;

    void Attach(Reporter reporter) override;
    void Initialize(platform::AdId id) override;
    void Load(const platform::AdLoadOrder& order) override;
    bool CanShow(platform::AdId id) override;
    void Show(platform::AdId id) override;
    void Destroy(platform::AdId id) override;
    void SetiOSAppPauseWhileFullScreen(bool pause) override;

  private:
    void Report(platform::AdNotice notice) const;

    mutable std::mutex m_mutex;
    Reporter m_reporter;
    std::vector<platform::AdLoadOrder> m_loads;
    std::vector<platform::AdId> m_shows;
    std::vector<platform::AdId> m_inits;
    std::set<platform::AdId> m_completed;
    std::set<platform::AdId> m_destroyed;
    std::set<platform::AdId> m_cannotShow;
    bool m_iOSPause = false;
};
