/*
 * Keeps the player's consent as an integer setting and switches the services that wait for it.
 * SetIsAccepted only stores the answer and starts nothing; StartServices does not look at the
 * stored answer, so asking IsAccepted is left to the caller.
 */
#include "services/consent_gate.h"

#include "ads/reklam_script.h"
#include "platform/analytics/analytics_service.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/settings_store.h"
#include "services/our_other_games.h"

namespace {

constexpr const char* kAcceptedKey = "gpdr_accepted";

void SwitchAnalytics(bool on) {
    auto& analytics = platform::Engine::Current().Module<platform::AnalyticsService>();
    analytics.SetAnalyticsCollectionEnabled(on);
    analytics.SetPerformanceReportingEnabled(on);
    analytics.SetDeviceStatsEnabled(on);
}

}  // namespace

bool ConsentGate::IsAccepted() {
    return platform::Settings::GetInt(kAcceptedKey, 0) == 1;
}

void ConsentGate::SetIsAccepted(bool value) {
    platform::Settings::SetInt(kAcceptedKey, value ? 1 : 0);
}

void ConsentGate::Hold() {
    SwitchAnalytics(false);
}

void ConsentGate::StartServices(const platform::AnalyticsUploadSettings& upload) {
    platform::Log::Info("Continue");
    // Undoes an earlier Hold before the upload starts, so collection is already on by then.
    SwitchAnalytics(true);
    platform::Engine::Current().Module<platform::AnalyticsService>().StartUpload(upload);
    ReklamScript::Init();
    Tavrino::OurOtherGames::GetInstance().Fetch();
}
