#include "screens/side/gpdr_manager.h"

#include "ads/reklam_script.h"
#include "platform/analytics/analytics_service.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/device_service.h"
#include "platform/store/settings_store.h"
#include "services/our_other_games.h"
#include "ui/ui_controller.h"

namespace {

constexpr const char* kAcceptedKey = "gpdr_accepted";

void SwitchAnalytics(bool on) {
    auto& analytics = platform::Engine::Current().Module<platform::AnalyticsService>();
    analytics.SetAnalyticsCollectionEnabled(on);
    analytics.SetPerformanceReportingEnabled(on);
    analytics.SetDeviceStatsEnabled(on);
}

}  // namespace

bool GPDRManager::IsAccepted() {
    return platform::Settings::GetInt(kAcceptedKey, 0) == 1;
}

void GPDRManager::SetIsAccepted(bool value) {
    platform::Settings::SetInt(kAcceptedKey, value ? 1 : 0);
}

void GPDRManager::Awake() {
    SwitchAnalytics(false);
}

void GPDRManager::Start() {
    if (IsAccepted()) {
        ContinueGame();
        return;
    }
    if (UIController* ui = UIController::instance.get()) {
        ui->HideUI(ui->menu);
        ui->ShowUI(ui->gpdr);
    }
}

void GPDRManager::Read() {
    platform::Device::OpenURL(uri);
}

void GPDRManager::Accept() {
    SetIsAccepted(true);
    if (UIController* ui = UIController::instance.get()) {
        ui->HideUI(ui->gpdr);
        ui->ShowUI(ui->menu);
    }
    ContinueGame();
}

void GPDRManager::Quit() {
    platform::Device::Quit();
}

void GPDRManager::ContinueGame() {
    platform::Log::Info("Continue");
    SwitchAnalytics(true);
    platform::Engine::Current().Module<platform::AnalyticsService>().StartUpload(analyticsUpload);
    ReklamScript::Init();
    Tavrino::OurOtherGames::GetInstance().Fetch();
}
