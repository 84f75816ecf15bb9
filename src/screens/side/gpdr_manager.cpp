#include "screens/side/gpdr_manager.h"

#include "economy/coin_manager.h"
#include "platform/device/device_service.h"
#include "services/analytics.h"
#include "services/consent_gate.h"
#include "ui/ui_controller.h"

bool GPDRManager::IsAccepted() {
    return ConsentGate::IsAccepted();
}

void GPDRManager::SetIsAccepted(bool value) {
    ConsentGate::SetIsAccepted(value);
}

void GPDRManager::Awake() {
    ConsentGate::Hold();
}

void GPDRManager::Start() {
    if (IsAccepted()) {
        ContinueGame();
        // The menu stands on view from the start, without the fade that reports a screen; now
        // that analytics listen, it is reported as every later screen is.
        UIController* ui = UIController::instance.get();
        if (ui && ui->menu && ui->menu->activeInHierarchy()) Analytics::LogScreen(ui->menu->name());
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
    ConsentGate::StartServices(analyticsUpload);
    CoinManager::ReportStartingBalance();
}
