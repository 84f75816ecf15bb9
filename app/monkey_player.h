#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "command_line.h"
#include "platform/core/ref.h"
#include "platform/core/vector2.h"
#include "process_memory.h"

namespace platform {
class Engine;
class GameObject;
class UISystem;
}  // namespace platform
class MonkeyDevice;
class AdOverlayPresenter;

/// `dorvela sim --monkey HOURS`: a seeded monkey that boots the game headless and, at random
/// moments, presses whatever the screen, popup or ad on view lets a player press, holds and
/// lets go of the pedals during runs, presses back now and then and tops up its coins so that
/// purchases happen. A quit request starts the game over instead of ending the process. It
/// ends with a summary and fails on an unexpected log line or on peak memory that grew after
/// the warm-up.
class MonkeyPlayer {
  public:
    struct Summary {
        double simulatedSeconds = 0.0;
        double wallSeconds = 0.0;
        int64_t frames = 0;
        std::map<std::string, int> screens;  // times each came into view
        int64_t presses = 0;
        std::set<std::string> distinctControls;
        int runs = 0;
        int restarts = 0;
        int links = 0;
        int shares = 0;
        int raceLinksShared = 0;
        /// Race links handed back to the game as a friend's would come, some of them damaged.
        int raceLinksOpened = 0;
        int64_t coinsGiven = 0;
        int64_t expectedLines = 0;
        int64_t unexpectedLines = 0;
        std::vector<std::string> unexpectedSamples;
        double warmUpSeconds = 0.0;
        ProcessMemory atWarmUp;
        ProcessMemory atEnd;
        // Under AddressSanitizer: the most heap held by the warm-up and by the end (sampled each
        // simulated second); negative in other builds. The growth check uses these there.
        double heapPeakAtWarmUpMb = -1.0;
        double heapPeakMb = -1.0;
        bool ended = true;  // false when the engine stopped on its own before the time was up

        /// Peak memory gained after the warm-up, in MB: of the heap under the sanitizer, else
        /// of resident memory.
        double peakGrowthMb() const;
        /// The growth the soak tolerates: a little for allocator slack.
        double allowedGrowthMb() const;
        bool passed() const;
        std::string ToJson() const;
    };

    /// The warm-up after which peak memory must hold: ten simulated minutes, or a third of a
    /// shorter session.
    static double WarmUpSeconds(double sessionSeconds);

    /// Returns the process exit code: 0 when the soak passed, 1 when it did not.
    static int Run(const CommandLine& options);

    MonkeyPlayer(platform::Engine& engine, MonkeyDevice& device, uint64_t seed);
    ~MonkeyPlayer();
    MonkeyPlayer(const MonkeyPlayer&) = delete;
    MonkeyPlayer& operator=(const MonkeyPlayer&) = delete;

    /// Plays for `seconds` of simulated (frame) time and fills `summary`.
    void Play(double seconds, Summary& summary);

  private:
    void Boot();
    void Step(Summary& summary);
    void Act(Summary& summary);
    void Press(platform::GameObject& control, Summary& summary);
    void HoldPedal(platform::GameObject& pedal, Summary& summary);
    void LetGoOfPedal();
    void Drag(platform::GameObject& control);
    void TopUpCoins(Summary& summary);
    /// Hands the game the race link it last shared, as a friend opening it would, or a copy
    /// of it damaged on the way.
    void OpenRaceLink(Summary& summary);
    void NoteScreens(Summary& summary);
    void NoteAd(Summary& summary, const std::vector<platform::GameObject*>& controls);
    void SampleHeap();
    int NextPause(bool driving);
    int Range(int minInclusive, int maxExclusive);
    double Chance();

    platform::Engine& m_engine;
    MonkeyDevice& m_device;
    platform::UISystem& m_ui;
    std::mt19937_64 m_random;
    std::shared_ptr<AdOverlayPresenter> m_adViewer;
    int64_t m_nextAction = 0;
    int64_t m_nextTopUp = 0;
    bool m_wasPlaying = false;
    std::set<std::string> m_onView;
    bool m_adOnView = false;
    platform::Ref<platform::GameObject> m_pedal;
    platform::Vector2 m_pedalAt;
    int64_t m_pedalUntil = 0;
    double m_heapPeakMb = -1.0;
};
