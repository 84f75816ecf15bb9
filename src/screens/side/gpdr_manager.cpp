#include "screens/side/gpdr_manager.h"

#include "platform/device/device_service.h"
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
}
