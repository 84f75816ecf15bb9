/*
 * Plays the game with random input on a headless engine and turns the session into one line of
 * JSON and an exit code. Each pass of the main loop lets Step choose the input and then runs one
 * engine frame. Pauses, pedal holds and coin top-ups are scheduled as frame numbers. The choices
 * share one seeded generator, so adding or dropping a single draw shifts the ones after it for the
 * same seed. Counts gather in a Summary handed from method to method, and the log counts join it
 * once the engine is gone.
 */
#include "monkey_player.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include <unistd.h>

#include "ads/ad_managers.h"
#include "economy/coin_manager.h"
#include "gameplay/game_play_manager.h"
#include "log_watch.h"
#include "monkey_device.h"
#include "platform/ads/ads_config.h"
#include "platform/ads/ads_sdk.h"
#include "platform/ads/local_ad_network.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/headless_backend.h"
#include "platform/device/incoming_links.h"
#include "platform/input/input_system.h"
#include "platform/ui/pedal_control.h"
#include "platform/ui/ui_system.h"
#include "scenes/ad_overlay_presenter.h"
#include "scenes/game_scenes.h"
#include "screens/screen_table.h"
#include "services/coin_transaction.h"
#include "ui/popup_ui.h"
#include "ui/ui_controller.h"

namespace {

// Separate pointers, so a held pedal is not let go by a tap elsewhere.
constexpr int kTapPointer = 21;
constexpr int kPedalPointer = 22;
constexpr int kDragPointer = 23;

constexpr double kAdLatencySeconds = 0.001;
constexpr int64_t kHeapSampleFrames = 60;
constexpr double kWarmUpSeconds = 600.0;
constexpr double kTopUpSeconds = 300.0;
constexpr int kTopUpCoins = 25000;
constexpr int kCoinsEnough = 100000;  // no top-up above this, so spending is felt
// These chances are rolled once per action, not once per frame, so how often they come true also
// depends on the pauses between actions.
constexpr double kBackChance = 0.03;
constexpr double kBackChanceDriving = 0.005;
constexpr double kDragChance = 0.1;
constexpr double kRaceLinkChance = 0.01;
constexpr double kPedalChance = 0.95;
constexpr float kDragReach = 400.0f;  // canvas units

// "Menu/Panel/Play": where a control sits, for counting distinct controls.
std::string PathOf(const platform::GameObject& control) {
    std::string path = control.name();
    for (const platform::GameObject* o = control.parent(); o; o = o->parent())
        path = o->name() + "/" + path;
    return path;
}

const platform::GameObject& RootOf(const platform::GameObject& control) {
    const platform::GameObject* o = &control;
    while (o->parent()) o = o->parent();
    return *o;
}

// Rounds to the nearest multiple of the step: 12.347 with a step of 0.1 becomes about 12.3.
double RoundTo(double value, double step) {
    return std::round(value / step) * step;
}

}  // namespace

// An hour's session warms up for 600 seconds, while one of 900 seconds takes a third, 300, so that
// a short soak still has time left in which growth can show.
double MonkeyPlayer::WarmUpSeconds(double sessionSeconds) {
    return std::min(kWarmUpSeconds, sessionSeconds / 3.0);
}

// A negative heap peak means the sanitizer gave no reading, and the peak memory of the process is
// compared instead. Both sides of the subtraction must come from the same source.
double MonkeyPlayer::Summary::peakGrowthMb() const {
    if (heapPeakMb >= 0.0) return heapPeakMb - heapPeakAtWarmUpMb;
    return atEnd.peakMb - atWarmUp.peakMb;
}

// Five percent of the warm-up peak, but at least 8 MB: a peak of 100 MB allows 8, one of 400 MB
// allows 20. The floor applies below 160 MB. The source is picked by the same test as in
// peakGrowthMb, so the two figures can be compared.
double MonkeyPlayer::Summary::allowedGrowthMb() const {
    return std::max(8.0, (heapPeakMb >= 0.0 ? heapPeakAtWarmUpMb : atWarmUp.peakMb) * 0.05);
}

bool MonkeyPlayer::Summary::passed() const {
    return ended && unexpectedLines == 0 && peakGrowthMb() <= allowedGrowthMb();
}

std::string MonkeyPlayer::Summary::ToJson() const {
    // The ordered type writes the keys in the order they are set below.
    nlohmann::ordered_json j;
    j["result"] = passed() ? "ok" : "fail";
    j["simulated_seconds"] = RoundTo(simulatedSeconds, 0.01);
    j["wall_seconds"] = RoundTo(wallSeconds, 0.001);
    j["frames"] = frames;
    j["screens"] = screens;
    j["presses"] = presses;
    j["distinct_controls"] = distinctControls.size();
    j["runs"] = runs;
    j["restarts"] = restarts;
    j["links_opened"] = links;
    j["shares"] = shares;
    j["race_links_shared"] = raceLinksShared;
    j["race_links_opened"] = raceLinksOpened;
    j["coins_given"] = coinsGiven;
    j["expected_lines"] = expectedLines;
    j["unexpected_lines"] = unexpectedLines;
    j["unexpected_samples"] = unexpectedSamples;
    j["warm_up_seconds"] = RoundTo(warmUpSeconds, 0.01);
    j["rss_mb_warm_up"] = RoundTo(atWarmUp.residentMb, 0.1);
    j["rss_mb_end"] = RoundTo(atEnd.residentMb, 0.1);
    j["peak_rss_mb_warm_up"] = RoundTo(atWarmUp.peakMb, 0.1);
    j["peak_rss_mb"] = RoundTo(atEnd.peakMb, 0.1);
    // The heap keys appear only when the sanitizer gave a reading, so a reader of the JSON must
    // accept their absence.
    if (heapPeakMb >= 0.0) {
        j["sanitizer_heap_peak_mb_warm_up"] = RoundTo(heapPeakAtWarmUpMb, 0.1);
        j["sanitizer_heap_peak_mb"] = RoundTo(heapPeakMb, 0.1);
    }
    j["peak_growth_mb"] = RoundTo(peakGrowthMb(), 0.1);
    j["allowed_growth_mb"] = RoundTo(allowedGrowthMb(), 0.1);
    j["ended"] = ended;
    return j.dump();
}

int MonkeyPlayer::Run(const CommandLine& options) {
    // Declared before the engine and read after the engine's block, so lines logged while the
    // engine shuts down are counted too.
    LogWatch watch;
    // Without a data dir the soak starts from a fresh install of its own and leaves the
    // player's progress alone.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("dorvela-monkey-" + std::to_string(::getpid()));
    platform::EngineOptions engineOptions;
    engineOptions.dataDir =
        options.dataDir.empty() ? scratch : std::filesystem::path(options.dataDir);
    engineOptions.cacheDir = engineOptions.dataDir / "cache";
    engineOptions.seed = options.seed;
    // A directory left by an earlier process with the same id would not be a fresh install. A
    // named data dir is kept as it is.
    if (options.dataDir.empty()) std::filesystem::remove_all(scratch);
    // The cache lies inside the data dir, so this creates both.
    std::filesystem::create_directories(engineOptions.cacheDir);
    Summary summary;
    {
        // The engine lives in its own block: it must be gone before the scratch directory is
        // removed and the log counts are read.
        platform::Engine engine(engineOptions, std::make_unique<platform::HeadlessBackend>());
        auto device = std::make_unique<MonkeyDevice>(engine);
        // Ownership moves to the engine on the next line, so the monkey keeps a reference for
        // reading the counts and quit requests.
        MonkeyDevice& deviceRef = *device;
        engine.SetDevice(std::move(device));
        GameScenes::Register(engine.sceneLoader());
        Quillon::AdMobIntegration::InitializeAdManagers();
        MonkeyPlayer monkey(engine, deviceRef, options.seed);
        monkey.Play(options.monkeyHours * 3600.0, summary);
    }
    // With an error code, a failed clean-up raises no exception and leaves the soak's result
    // alone.
    std::error_code ignored;
    if (options.dataDir.empty()) std::filesystem::remove_all(scratch, ignored);
    summary.expectedLines = watch.expectedCount();
    summary.unexpectedLines = watch.unexpectedCount();
    summary.unexpectedSamples = watch.unexpectedSamples();
    std::printf("%s\n", summary.ToJson().c_str());
    std::fflush(stdout);
    return summary.passed() ? 0 : 1;
}

MonkeyPlayer::MonkeyPlayer(platform::Engine& engine, MonkeyDevice& device, uint64_t seed)
    : m_engine(engine),
      m_device(device),
      m_ui(engine.Module<platform::UISystem>()),
      m_random(seed) {
    // The house network answers in wall-clock time, and the soak runs about a thousand times
    // faster than the game's clock: answer at once, or no ad would ever load in it.
    platform::AdsConfig ads = platform::AdsConfig::LoadDefault();
    ads.network.loadLatencySeconds = kAdLatencySeconds;
    engine.Module<platform::AdsSdk>().SetNetwork(
        std::make_unique<platform::LocalAdNetwork>(ads.network, seed));
    // Ads drawn as a player sees them, so the monkey can press their controls too.
    m_adViewer = AdOverlayPresenter::Install(engine);
}

MonkeyPlayer::~MonkeyPlayer() = default;

void MonkeyPlayer::Play(double seconds, Summary& summary) {
    const auto began = std::chrono::steady_clock::now();
    summary.warmUpSeconds = WarmUpSeconds(seconds);
    bool warmedUp = false;
    Boot();
    // The session is measured in unscaled time, so a changed time scale in the game neither
    // stretches nor shortens it.
    while (m_engine.time().unscaledTime < seconds) {
        Step(summary);
        if (!m_engine.RunFrame()) {
            summary.ended = false;
            break;
        }
        // Taking the request also clears it, so one quit leads to one restart.
        if (m_device.TakeQuitRequest()) {
            ++summary.restarts;
            Boot();
        }
        if (m_engine.time().frameCount % kHeapSampleFrames == 0) SampleHeap();
        // Taken once, on the first pass that reaches the warm-up time; later growth is measured
        // from here.
        if (!warmedUp && m_engine.time().unscaledTime >= summary.warmUpSeconds) {
            summary.atWarmUp = ProcessMemory::Now();
            summary.heapPeakAtWarmUpMb = m_heapPeakMb;
            warmedUp = true;
        }
    }
    // The release is followed by one more frame, so the session does not end with a pedal held
    // down.
    LetGoOfPedal();
    m_engine.RunFrame();
    SampleHeap();
    summary.atEnd = ProcessMemory::Now();
    summary.heapPeakMb = m_heapPeakMb;
    // A session cut off before the warm-up ended compares the final readings with themselves,
    // which gives a growth of 0.
    if (!warmedUp) {
        summary.atWarmUp = summary.atEnd;
        summary.heapPeakAtWarmUpMb = m_heapPeakMb;
    }
    summary.simulatedSeconds = m_engine.time().unscaledTime;
    summary.frames = m_engine.time().frameCount;
    summary.links = m_device.linksOpened();
    summary.shares = m_device.shares();
    summary.raceLinksShared = m_device.linksShared();
    summary.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

// A start of the game as after a quit: the boot scene again, the game running at speed.
void MonkeyPlayer::Boot() {
    LetGoOfPedal();
    // The engine itself is not restarted, so a time scale left by the previous game would carry
    // over into the new one.
    m_engine.time().timeScale = 1.0f;
    m_engine.sceneLoader().LoadNow(GameScenes::kBoot);
    m_wasPlaying = false;
}

void MonkeyPlayer::Step(Summary& summary) {
    const int64_t frame = m_engine.time().frameCount;
    const bool playing = GamePlayManager::instance && GamePlayManager::instance->isPlaying();
    // Counts the change from not playing to playing, so a run adds one however many frames it
    // lasts.
    if (playing && !m_wasPlaying) ++summary.runs;
    m_wasPlaying = playing;
    NoteScreens(summary);
    // Checked on each frame, ahead of the wait for the next action, so a hold can end between two
    // actions. Zero means that no pedal is held.
    if (m_pedalUntil > 0 && frame >= m_pedalUntil) LetGoOfPedal();
    if (frame >= m_nextTopUp) TopUpCoins(summary);
    if (frame < m_nextAction) return;
    Act(summary);
    m_nextAction = frame + NextPause(playing);
}

void MonkeyPlayer::Act(Summary& summary) {
    std::vector<platform::GameObject*> controls = m_ui.ReachableControls();
    // Uses the list gathered before the action, since a press may change what is on view.
    NoteAd(summary, controls);
    std::vector<platform::GameObject*> pedals, others;
    for (platform::GameObject* c : controls)
        (c->GetComponent<platform::PedalControl>() ? pedals : others).push_back(c);
    // In a run the thumbs mostly stay on the pedals, so runs get somewhere.
    const bool driving = !pedals.empty();
    // Back is rolled first: 3 in 100 actions without pedals, 5 in 1000 with them, as leaving a run
    // too often would keep runs short.
    if (Chance() < (driving ? kBackChanceDriving : kBackChance)) {
        platform::InputSystem::Current().PressBack();
        ++summary.presses;
        summary.distinctControls.insert("back");
        return;
    }
    if (driving && Chance() < kPedalChance) {
        // With a pedal already down this action only lifts it, and a later one may press again.
        // HoldPedal therefore never starts while another hold is on.
        if (m_pedalUntil > 0) return LetGoOfPedal();
        return HoldPedal(*pedals[static_cast<size_t>(Range(0, static_cast<int>(pedals.size())))],
                         summary);
    }
    if (!driving && Chance() < kRaceLinkChance) return OpenRaceLink(summary);
    // When pedals are the only controls, the pool falls back to them. While driving, about 5 in
    // 100 actions get this far (0.995 * 0.05).
    std::vector<platform::GameObject*>& pool = others.empty() ? controls : others;
    if (pool.empty()) return;
    platform::GameObject& control =
        *pool[static_cast<size_t>(Range(0, static_cast<int>(pool.size())))];
    if (Chance() < kDragChance) return Drag(control);
    Press(control, summary);
}

void MonkeyPlayer::Press(platform::GameObject& control, Summary& summary) {
    // A tap that the UI turns down is not counted as a press.
    if (!m_ui.TapControl(control, kTapPointer)) return;
    ++summary.presses;
    summary.distinctControls.insert(PathOf(control));
}

void MonkeyPlayer::HoldPedal(platform::GameObject& pedal, Summary& summary) {
    auto at = m_ui.ControlCenter(pedal);
    if (!at) return;
    m_ui.PointerDown(*at, kPedalPointer);
    m_pedalAt = *at;
    // Holds for 20 to 899 frames, unless a later action or a restart lifts the thumb first.
    m_pedalUntil = m_engine.time().frameCount + Range(20, 900);
    ++summary.presses;
    summary.distinctControls.insert(PathOf(pedal));
}

// Lifts the thumb where it pressed, whatever has become of the pedal since.
void MonkeyPlayer::LetGoOfPedal() {
    // Does nothing when no pedal is held, so Boot and the end of Play can call it without
    // checking.
    if (m_pedalUntil == 0) return;
    m_ui.PointerUp(m_pedalAt, kPedalPointer);
    m_pedalUntil = 0;
}

void MonkeyPlayer::Drag(platform::GameObject& control) {
    auto at = m_ui.ControlCenter(control);
    if (!at) return;
    // Each axis is drawn separately: a draw of 500 moves 200 canvas units, and -1000 moves 400 the
    // other way. The whole drag happens between two frames and is not counted as a press.
    const platform::Vector2 by{static_cast<float>(Range(-1000, 1001)) / 1000.0f * kDragReach,
                               static_cast<float>(Range(-1000, 1001)) / 1000.0f * kDragReach};
    m_ui.PointerDown(*at, kDragPointer);
    m_ui.PointerMove(*at + by * 0.5f, kDragPointer);
    m_ui.PointerMove(*at + by, kDragPointer);
    m_ui.PointerUp(*at + by, kDragPointer);
}

void MonkeyPlayer::OpenRaceLink(Summary& summary) {
    std::string link = m_device.lastLink();
    if (link.empty()) return;
    // The position is at most the length less one, so it is a valid index; the check for an empty
    // link above is what guarantees that. A cut at 0 hands over an empty link.
    const auto at = static_cast<size_t>(Range(0, static_cast<int>(link.size())));
    // A quarter of the links are cut, about another quarter (0.75 * 0.33) get one character
    // replaced, and the remaining half go through unchanged.
    if (Chance() < 0.25)
        link.resize(at);  // cut short
    else if (Chance() < 0.33)
        link[at] = static_cast<char>(Range(33, 127));  // a letter changed
    platform::IncomingLinks::Push(link);
    ++summary.raceLinksOpened;
}

// Gives coins through the wallet now and then, so purchases keep happening.
void MonkeyPlayer::TopUpCoins(Summary& summary) {
    // Set before the balance check, so a rich player is looked at again 18000 frames later (300 *
    // 60) and not on the next frame.
    m_nextTopUp = m_engine.time().frameCount + static_cast<int64_t>(kTopUpSeconds * 60.0);
    // A balance of 99999 still gets the full amount and ends at 124999.
    if (CoinManager::AMOUNT() >= kCoinsEnough) return;
    CoinManager::Earn(kTopUpCoins, CoinTransaction::kDeveloper);
    summary.coinsGiven += kTopUpCoins;
}

// Counts each screen (and the popup window) as it comes into view.
void MonkeyPlayer::NoteScreens(Summary& summary) {
    std::set<std::string> onView;
    if (UIController* ui = UIController::instance.get()) {
        for (std::string_view name : ScreenTable::Names()) {
            UIController::Screen* screen = ScreenTable::Find(*ui, name);
            if (screen && *screen && (*screen)->activeInHierarchy()) onView.emplace(name);
        }
    }
    using Tavrino::PopupUI;
    if (PopupUI::instance && PopupUI::instance->popup &&
        PopupUI::instance->popup->activeInHierarchy())
        onView.emplace("popup");
    // Only names missing from the previous frame's set count, so a screen that stays adds one and
    // a screen that returns adds another. The set is replaced after this comparison.
    for (const std::string& name : onView)
        if (!m_onView.count(name)) ++summary.screens[name];
    m_onView = std::move(onView);
}

// An ad overlay is its own canvas; the monkey sees one when it can press something on it.
void MonkeyPlayer::NoteAd(Summary& summary, const std::vector<platform::GameObject*>& controls) {
    const bool onView = std::any_of(controls.begin(), controls.end(), [](platform::GameObject* c) {
        return RootOf(*c).name() == "AdOverlay";
    });
    // Counts when the overlay becomes pressable. Views are compared between actions, not frames,
    // so an ad that comes and goes between two actions is missed.
    if (onView && !m_adOnView) ++summary.screens["ad"];
    m_adOnView = onView;
}

void MonkeyPlayer::SampleHeap() {
    // Without a sanitizer reading the peak keeps its starting value, which is what peakGrowthMb
    // tests for.
    if (auto heap = ProcessMemory::SanitizerHeapMb()) m_heapPeakMb = std::max(m_heapPeakMb, *heap);
}

// Quick hands in the garage; in a run, longer stretches of driving between actions.
int MonkeyPlayer::NextPause(bool driving) {
    // The upper bound is excluded: 30 to 239 frames in a run, 6 to 59 elsewhere.
    return driving ? Range(30, 240) : Range(6, 60);
}

int MonkeyPlayer::Range(int minInclusive, int maxExclusive) {
    // An empty range gives its lower bound, as the distribution needs a minimum no greater than
    // its maximum. For an empty list that is index 0, so callers must check for emptiness first.
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(m_random);
}

double MonkeyPlayer::Chance() {
    // The result can be 0 but stays below 1, so comparing with less-than makes a chance of 0 never
    // come true.
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_random);
}
