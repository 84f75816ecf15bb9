/*
 * Serves configured house ads from memory, using timed jobs. Load stores an ad's state and
 * schedules FinishLoad, which draws the outcome; Show marks a ready ad as showing and hands it to
 * the presenter, whose callbacks return to Core and end in notices. Notices are jobs too, so they
 * leave from the worker thread or from OnFrame, depending on the scheduling. One mutex guards the
 * ads, jobs and reporter; it is not recursive, so it is released before a job, the reporter or the
 * presenter is called.
 */
#include "platform/ads/local_ad_network.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <unordered_map>
#include <vector>

#include "platform/ads/ad_presenter.h"
#include "platform/ads/headless_ad_presenter.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// Loading becomes Ready in DrawOutcome, and Ready becomes Showing in Show. A failed, closed,
// refused or destroyed ad has no phase: its entry is erased. Banners stay Ready while on screen,
// with bannerUp telling the difference.
enum class Phase { Loading, Ready, Showing };

struct AdState {
    AdFormat format = AdFormat::Banner;
    Phase phase = Phase::Loading;
    HouseAd ad;
    // Set when the ad becomes Ready; its lifetime counts from here, not from the load request.
    Clock::time_point loadedAt;
    bool countdownEnded = false;
    bool bannerUp = false;
    AdPosition position = AdPosition::Bottom;  // banners
    AdSize size;                               // banners
};

Clock::duration Seconds(double seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

AdNotice Notice(AdId id, AdNotice::Kind kind) {
    AdNotice notice;
    notice.id = id;
    notice.kind = kind;
    return notice;
}

AdNotice Failure(AdId id, int code, std::string message) {
    AdNotice notice = Notice(id, AdNotice::Kind::LoadFailed);
    notice.error = {code, std::move(message)};
    return notice;
}

}  // namespace

/// Shared by the network, its worker thread and the presenter's callbacks (weakly), so a close
/// pressed after the network is gone finds nothing instead of a dead object.
struct LocalAdNetwork::Core {
    // The caps are built from the config member, as the parameter is moved from by then; config
    // must stay declared ahead of them.
    Core(LocalAdNetworkConfig c, uint64_t seed)
        : config(std::move(c)),
          random(seed),
          interstitialCap(config.interstitialCap),
          rewardedCap(config.rewardedCap) {}

    /// The network's clock: the wall clock, or the frames' seconds with a frame clock.
    Clock::time_point Now() const;
    /// The same in seconds, for the caps.
    double NowSeconds() const;
    FrequencyCap* CapOf(AdFormat format);

    void Schedule(double delaySeconds, std::function<void()> job);
    void Emit(const AdNotice& notice);
    std::function<void()> TakeDueJobLocked();
    void RunWorker();
    void RunDueJobs();
    void FinishLoad(const AdLoadOrder& order);
    AdNotice DrawOutcome(const AdLoadOrder& order, AdState& state);
    void PutUpBanner(AdId id);
    bool ShowableLocked(const AdState& state);
    void Present(AdId id, const AdState& state);
    void CountdownEnded(AdId id);
    void ClosePressed(AdId id);
    void Clicked(AdId id);

    const LocalAdNetworkConfig config;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::multimap<Clock::time_point, std::function<void()>> jobs;  // equal times keep their order
    Reporter reporter;
    std::mt19937_64 random;
    std::unordered_map<AdId, AdState> ads;
    std::vector<std::function<void()>> mainJobs;  // presenter work from the worker
    std::shared_ptr<AdPresenter> presenter = std::make_shared<HeadlessAdPresenter>();
    std::weak_ptr<Core> self;
    FrequencyCap interstitialCap;
    FrequencyCap rewardedCap;
    // Set before the worker starts and not changed afterwards, so it is read without the mutex.
    bool frameClock = false;
    double frameSeconds = 0.0;  // with a frame clock: the seconds the frames have handed over
};

// Callers hold the mutex, because OnFrame changes frameSeconds under it. A frame clock stands
// still between frames: after 60 frames of 0.5 s it reads 30 s.
Clock::time_point LocalAdNetwork::Core::Now() const {
    return frameClock ? Clock::time_point{} + Seconds(frameSeconds) : Clock::now();
}

double LocalAdNetwork::Core::NowSeconds() const {
    return std::chrono::duration<double>(Now().time_since_epoch()).count();
}

// Null for a banner, which ShowableLocked takes as not showable: banners go up by themselves once
// loaded, without Show.
FrequencyCap* LocalAdNetwork::Core::CapOf(AdFormat format) {
    if (format == AdFormat::Interstitial) return &interstitialCap;
    if (format == AdFormat::Rewarded) return &rewardedCap;
    return nullptr;
}

void LocalAdNetwork::Core::Schedule(double delaySeconds, std::function<void()> job) {
    {
        std::lock_guard lock(mutex);
        jobs.emplace(Now() + Seconds(delaySeconds), std::move(job));
    }
    // The worker may be asleep until a later job, so it has to look again at which comes first.
    wake.notify_one();
}

// Notices leave from where the timers run, in the order they were emitted.
void LocalAdNetwork::Core::Emit(const AdNotice& notice) {
    Schedule(0.0, [this, notice] {
        // The reporter is looked up at delivery, not at emission, so a notice queued before Attach
        // reaches the reporter attached since. Calling a copy outside the lock lets it call back
        // into the network without deadlock.
        Reporter report;
        {
            std::lock_guard lock(mutex);
            report = reporter;
        }
        if (report) report(notice);
    });
}

// The earliest job whose time has come, taken off the list; empty when none is due.
std::function<void()> LocalAdNetwork::Core::TakeDueJobLocked() {
    // A job due exactly now counts as due. A frame clock relies on this: a notice emitted with no
    // delay carries the very time the frame stands at.
    if (jobs.empty() || Now() < jobs.begin()->first) return {};
    auto job = std::move(jobs.begin()->second);
    jobs.erase(jobs.begin());
    return job;
}

void LocalAdNetwork::Core::RunWorker() {
    std::unique_lock lock(mutex);
    // The flag is checked between jobs, so one under way finishes and those still queued are left
    // unrun. After any wake-up the loop decides afresh.
    while (!stopping) {
        if (auto job = TakeDueJobLocked()) {
            lock.unlock();
            job();
            lock.lock();
        } else if (jobs.empty()) {
            wake.wait(lock);
        } else {
            wake.wait_until(lock, jobs.begin()->first);
        }
    }
}

// Main thread, once a frame. A job may schedule more that are due at once (a finished load
// emits its notice); they run in this same pass, as on the worker.
void LocalAdNetwork::Core::RunDueJobs() {
    for (;;) {
        std::function<void()> job;
        {
            std::lock_guard lock(mutex);
            job = TakeDueJobLocked();
        }
        if (!job) return;
        job();
    }
}

void LocalAdNetwork::Core::FinishLoad(const AdLoadOrder& order) {
    AdNotice outcome;
    {
        std::lock_guard lock(mutex);
        auto it = ads.find(order.id);
        if (it == ads.end() || it->second.phase != Phase::Loading) return;  // destroyed meanwhile
        outcome = DrawOutcome(order, it->second);
        if (outcome.kind == AdNotice::Kind::LoadFailed) ads.erase(it);
        if (outcome.kind == AdNotice::Kind::Loaded && order.format == AdFormat::Banner)
            mainJobs.push_back([this, id = order.id] { PutUpBanner(id); });
    }
    Emit(outcome);
}

// The caller holds the mutex, which also guards the random engine. The checks run in order: with a
// failure rate of 0.1 and a fill rate of 0.8, 10% of loads fail, 90% x 0.2 = 18% get no fill and
// 72% load. Only a load changes the state.
AdNotice LocalAdNetwork::Core::DrawOutcome(const AdLoadOrder& order, AdState& state) {
    if (order.unitId.empty())
        return Failure(order.id, AdErrorCode::kInvalidRequest, "Invalid ad unit id.");
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    if (chance(random) < config.failureRate)
        return Failure(order.id, AdErrorCode::kNetworkError, "Network error.");
    // The empty check also protects the pick below, where size() - 1 would wrap around to a huge
    // index.
    if (config.houseAds.empty() || chance(random) >= config.fillRate)
        return Failure(order.id, AdErrorCode::kNoFill, "No fill.");
    std::uniform_int_distribution<size_t> pick(0, config.houseAds.size() - 1);
    state.ad = config.houseAds[pick(random)];
    state.phase = Phase::Ready;
    state.loadedAt = Now();
    return Notice(order.id, AdNotice::Kind::Loaded);
}

// Main thread.
void LocalAdNetwork::Core::PutUpBanner(AdId id) {
    BannerPresentation banner;
    {
        std::lock_guard lock(mutex);
        auto it = ads.find(id);
        // The ad may have been destroyed or loaded anew since this job was queued, and a second
        // queued job must not put it up twice.
        if (it == ads.end() || it->second.phase != Phase::Ready || it->second.bannerUp) return;
        it->second.bannerUp = true;
        banner.id = id;
        banner.ad = it->second.ad;
        banner.position = it->second.position;
        banner.size = it->second.size;
    }
    std::weak_ptr<Core> weak = self;
    banner.clicked = [weak, id] {
        if (auto core = weak.lock()) core->Clicked(id);
    };
    presenter->ShowBanner(banner);
    Emit(Notice(id, AdNotice::Kind::ImpressionRecorded));
}

// The lifetime is exclusive: with 3600 s, an ad loaded 3600 s ago is already too old. Recording
// against the cap is left to Show.
bool LocalAdNetwork::Core::ShowableLocked(const AdState& state) {
    FrequencyCap* cap = CapOf(state.format);
    return cap && state.phase == Phase::Ready &&
           Now() - state.loadedAt < Seconds(config.adLifetimeSeconds) && cap->Allows(NowSeconds());
}

void LocalAdNetwork::Core::Present(AdId id, const AdState& state) {
    AdPresentation p;
    p.id = id;
    p.format = state.format;
    p.ad = state.ad;
    bool rewarded = state.format == AdFormat::Rewarded;
    p.countdownSeconds =
        rewarded ? config.rewardedCountdownSeconds : config.interstitialCountdownSeconds;
    // A rewarded ad may be closed early, since that just forfeits the reward.
    p.closableDuringCountdown = rewarded;
    std::weak_ptr<Core> weak = self;
    // Makes a callback from a Core method; locking the weak pointer keeps Core alive for the
    // length of the call.
    auto call = [weak, id](void (Core::*what)(AdId)) {
        return [weak, id, what] {
            if (auto core = weak.lock()) ((*core).*what)(id);
        };
    };
    p.countdownEnded = call(&Core::CountdownEnded);
    p.closePressed = call(&Core::ClosePressed);
    p.clicked = call(&Core::Clicked);
    presenter->Present(p);
}

void LocalAdNetwork::Core::CountdownEnded(AdId id) {
    std::lock_guard lock(mutex);
    if (auto it = ads.find(id); it != ads.end() && it->second.phase == Phase::Showing)
        it->second.countdownEnded = true;
}

void LocalAdNetwork::Core::ClosePressed(AdId id) {
    bool paid = false;
    {
        std::lock_guard lock(mutex);
        auto it = ads.find(id);
        if (it == ads.end() || it->second.phase != Phase::Showing) return;
        AdState& state = it->second;
        // An interstitial's close control does not exist before its countdown has run out.
        if (state.format == AdFormat::Interstitial && !state.countdownEnded) return;
        paid = state.format == AdFormat::Rewarded && state.countdownEnded;
        // Erased before Dismiss, so a second press finds nothing and the reward is paid at most
        // once.
        ads.erase(it);
    }
    presenter->Dismiss(id);
    // Jobs of equal time keep their order, so Rewarded is reported before Closed. With a 15 s
    // countdown, a close at 10 s gives Closed alone, one at 16 s gives both.
    if (paid) {
        AdNotice reward = Notice(id, AdNotice::Kind::Rewarded);
        reward.reward = config.reward;
        Emit(reward);
    }
    Emit(Notice(id, AdNotice::Kind::Closed));
}

void LocalAdNetwork::Core::Clicked(AdId id) {
    bool known;
    {
        std::lock_guard lock(mutex);
        known = ads.contains(id);
    }
    if (known) Emit(Notice(id, AdNotice::Kind::Clicked));
}

LocalAdNetwork::LocalAdNetwork(LocalAdNetworkConfig config, uint64_t seed, Scheduling scheduling)
    : m_core(std::make_shared<Core>(std::move(config), seed)), m_scheduling(scheduling) {
#ifdef DORVELA_NO_THREADS
    if (m_scheduling == Scheduling::WorkerThread) m_scheduling = Scheduling::MainThread;
#endif
    m_core->self = m_core;
    m_core->frameClock = m_scheduling == Scheduling::FrameClock;
    // Started last, when the fields it reads are in place. The raw pointer holds because the
    // destructor joins the thread before m_core is released.
    if (m_scheduling == Scheduling::WorkerThread)
        m_worker = std::thread([core = m_core.get()] { core->RunWorker(); });
}

LocalAdNetwork::~LocalAdNetwork() {
    if (!m_worker.joinable()) return;
    {
        // Setting the flag under the mutex keeps it from falling between the worker's check and
        // its wait, where the wake-up would be lost.
        std::lock_guard lock(m_core->mutex);
        m_core->stopping = true;
    }
    m_core->wake.notify_one();
    m_worker.join();
}

void LocalAdNetwork::SetPresenter(std::shared_ptr<AdPresenter> presenter) {
    m_core->presenter = presenter ? std::move(presenter) : std::make_shared<HeadlessAdPresenter>();
}

AdPresenter& LocalAdNetwork::presenter() {
    return *m_core->presenter;
}

const LocalAdNetworkConfig& LocalAdNetwork::config() const {
    return m_core->config;
}

void LocalAdNetwork::Attach(Reporter reporter) {
    std::lock_guard lock(m_core->mutex);
    m_core->reporter = std::move(reporter);
}

void LocalAdNetwork::Initialize(AdId id) {
    m_core->Emit(Notice(id, AdNotice::Kind::Initialized));
}

void LocalAdNetwork::Load(const AdLoadOrder& order) {
    bool wasUp;
    {
        std::lock_guard lock(m_core->mutex);
        AdState& state = m_core->ads[order.id];
        wasUp = state.bannerUp;
        state = AdState{};
        state.format = order.format;
        state.position = order.position;
        state.size = order.size;
    }
    if (wasUp) m_core->presenter->HideBanner(order.id);  // a reloaded banner starts off screen
    // The job holds a raw pointer because Core owns the job list: a shared pointer would form a
    // cycle.
    m_core->Schedule(m_core->config.loadLatencySeconds,
                     [core = m_core.get(), order] { core->FinishLoad(order); });
}

bool LocalAdNetwork::CanShow(AdId id) {
    std::lock_guard lock(m_core->mutex);
    auto it = m_core->ads.find(id);
    return it != m_core->ads.end() && m_core->ShowableLocked(it->second);
}

void LocalAdNetwork::Show(AdId id) {
    std::optional<AdState> shown;
    {
        std::lock_guard lock(m_core->mutex);
        auto it = m_core->ads.find(id);
        if (it == m_core->ads.end() || it->second.phase == Phase::Showing) return;
        if (m_core->ShowableLocked(it->second)) {
            it->second.phase = Phase::Showing;
            // Recorded under the same lock as the check, so the cap and the phase change together.
            m_core->CapOf(it->second.format)->Record(m_core->NowSeconds());
            shown = it->second;
        } else {
            // An expired ad, or one past its kind's cap, is not shown; reporting it closed lets
            // its owner load a fresh one instead of waiting for a close that would never come.
            m_core->ads.erase(it);
        }
    }
    if (!shown) {
        m_core->Emit(Notice(id, AdNotice::Kind::Closed));
        return;
    }
    m_core->Present(id, *shown);
    m_core->Emit(Notice(id, AdNotice::Kind::ImpressionRecorded));
}

// An unknown id is ignored, and no notice is sent. A load still pending finds the entry gone and
// ends quietly. The copied state tells, after the erase, what has to leave the screen.
void LocalAdNetwork::Destroy(AdId id) {
    AdState state;
    {
        std::lock_guard lock(m_core->mutex);
        auto it = m_core->ads.find(id);
        if (it == m_core->ads.end()) return;
        state = it->second;
        m_core->ads.erase(it);
    }
    if (state.phase == Phase::Showing) m_core->presenter->Dismiss(id);
    if (state.bannerUp) m_core->presenter->HideBanner(id);
}

void LocalAdNetwork::OnFrame(float unscaledDeltaSeconds) {
    if (m_core->frameClock) {
        std::lock_guard lock(m_core->mutex);
        // Time moves first, so loads that fall due in this frame finish in it.
        m_core->frameSeconds += unscaledDeltaSeconds;
    }
    if (m_scheduling != Scheduling::WorkerThread) m_core->RunDueJobs();
    std::vector<std::function<void()>> jobs;
    {
        std::lock_guard lock(m_core->mutex);
        jobs.swap(m_core->mainJobs);
    }
    // These run after the due jobs, so without a worker a banner goes up in the frame its load
    // finishes; its impression, emitted here, leaves with the next frame's jobs.
    for (auto& job : jobs) job();
    m_core->presenter->Update(unscaledDeltaSeconds);
}

}  // namespace platform
