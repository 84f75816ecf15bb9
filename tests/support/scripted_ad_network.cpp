/*
 * A scripted ad backend: calls from the engine's side are noted in lists and sets under m_mutex,
 * and calls from the test's side become notices for the attached reporter. Nothing is reported on
 * its own, so a Load stays pending until the test completes or fails that id. The lock is released
 * before the reporter runs, which lets the reporter call back into this object.
 */
#include "support/scripted_ad_network.h"

#include <algorithm>
#include <memory>

#include "platform/ads/ads_sdk.h"
#include "platform/core/engine.h"

using platform::AdFormat;
using platform::AdId;
using platform::AdNotice;

ScriptedAdNetwork& ScriptedAdNetwork::Install(platform::Engine& engine) {
    auto fake = std::make_unique<ScriptedAdNetwork>();
    // Taken before the move: the object keeps its address when ownership passes on, so the
    // reference holds for as long as the SDK keeps the network.
    ScriptedAdNetwork& ref = *fake;
    engine.Module<platform::AdsSdk>().SetNetwork(std::move(fake));
    return ref;
}

std::vector<platform::AdLoadOrder> ScriptedAdNetwork::loads() const {
    std::lock_guard lock(m_mutex);
    return m_loads;
}

int ScriptedAdNetwork::LoadCount(AdFormat format) const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(
        std::count_if(m_loads.begin(), m_loads.end(),
                      [format](const auto& order) { return order.format == format; }));
}

AdId ScriptedAdNetwork::LastLoad(AdFormat format) const {
    std::lock_guard lock(m_mutex);
    // Searches from the newest order backwards, so the first match is the latest load of that
    // format.
    for (auto it = m_loads.rbegin(); it != m_loads.rend(); ++it)
        if (it->format == format) return it->id;
    return 0;
}

int ScriptedAdNetwork::ShowCount(AdId id) const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(std::count(m_shows.begin(), m_shows.end(), id));
}

int ScriptedAdNetwork::TotalShows() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_shows.size());
}

bool ScriptedAdNetwork::IsDestroyed(AdId id) const {
    std::lock_guard lock(m_mutex);
    return m_destroyed.contains(id);
}

std::vector<AdId> ScriptedAdNetwork::initializations() const {
    std::lock_guard lock(m_mutex);
    return m_inits;
}

bool ScriptedAdNetwork::iOSPause() const {
    std::lock_guard lock(m_mutex);
    return m_iOSPause;
}

void ScriptedAdNetwork::Report(AdNotice notice) const {
    // Works on a copy fetched under the lock and calls it unlocked; m_mutex is not recursive, so a
    // reporter that called Load or Show would otherwise deadlock. Without a reporter the notice is
    // dropped.
    Reporter report = reporter();
    if (report) report(notice);
}

void ScriptedAdNetwork::CompleteInitialize(AdId id) {
    Report({id, AdNotice::Kind::Initialized, {}, {}});
}

void ScriptedAdNetwork::CompleteLoad(AdId id) {
    {
        // The id is marked complete before the notice goes out, so a handler that asks CanShow at
        // once already gets true.
        std::lock_guard lock(m_mutex);
        m_completed.insert(id);
    }
    Report({id, AdNotice::Kind::Loaded, {}, {}});
}

void ScriptedAdNetwork::FailLoad(AdId id, std::string message, int code) {
    Report({id, AdNotice::Kind::LoadFailed, {code, std::move(message)}, {}});
}

void ScriptedAdNetwork::Impression(AdId id) {
    Report({id, AdNotice::Kind::ImpressionRecorded, {}, {}});
}

void ScriptedAdNetwork::Click(AdId id) {
    Report({id, AdNotice::Kind::Clicked, {}, {}});
}

void ScriptedAdNetwork::Close(AdId id) {
    Report({id, AdNotice::Kind::Closed, {}, {}});
}

void ScriptedAdNetwork::Reward(AdId id, std::string type, double amount) {
    Report({id, AdNotice::Kind::Rewarded, {}, {std::move(type), amount}});
}

void ScriptedAdNetwork::SetCanShow(AdId id, bool canShow) {
    std::lock_guard lock(m_mutex);
    // Allowing merely lifts an earlier ban; an ad that has not completed loading, or was
    // destroyed, still cannot show.
    if (canShow)
        m_cannotShow.erase(id);
    else
        m_cannotShow.insert(id);
}

ScriptedAdNetwork::Reporter ScriptedAdNetwork::reporter() const {
    std::lock_guard lock(m_mutex);
    return m_reporter;
}

void ScriptedAdNetwork::Attach(Reporter reporter) {
    std::lock_guard lock(m_mutex);
    m_reporter = std::move(reporter);
}

void ScriptedAdNetwork::Initialize(AdId id) {
    std::lock_guard lock(m_mutex);
    m_inits.push_back(id);
}

void ScriptedAdNetwork::Load(const platform::AdLoadOrder& order) {
    std::lock_guard lock(m_mutex);
    m_loads.push_back(order);
}

bool ScriptedAdNetwork::CanShow(AdId id) {
    std::lock_guard lock(m_mutex);
    return m_completed.contains(id) && !m_destroyed.contains(id) && !m_cannotShow.contains(id);
}

void ScriptedAdNetwork::Show(AdId id) {
    std::lock_guard lock(m_mutex);
    // Recorded without asking CanShow, and repeated shows of one id each count.
    m_shows.push_back(id);
}

void ScriptedAdNetwork::Destroy(AdId id) {
    std::lock_guard lock(m_mutex);
    m_destroyed.insert(id);
}

void ScriptedAdNetwork::SetiOSAppPauseWhileFullScreen(bool pause) {
    std::lock_guard lock(m_mutex);
    m_iOSPause = pause;
}
