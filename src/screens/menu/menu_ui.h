#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Button;
class GameObject;
class RelativeJoint2D;
class Text;
class Rigidbody2D;
}  // namespace platform

/// The main menu in the garage: pages through the cars, buys the one on display, and leads to the
/// map choice, upgrades, modifications, missions, settings, the daily reward, sharing and
/// quitting.
class MenuUI : public platform::Component {
  public:
    platform::Ref<platform::GameObject> missionNotification;
    /// The badge on the daily reward's door; active while today's prize waits.
    platform::Ref<platform::GameObject> dailyNotification;
    /// The quit control; shown only where the game can quit (not in a browser).
    platform::Ref<platform::GameObject> quitButton;
    platform::Ref<platform::RelativeJoint2D> camJoint;
    platform::Ref<platform::Rigidbody2D> garageCameraPositionRB;
    platform::Ref<platform::GameObject> respawnPoint;
    platform::Ref<platform::GameObject> garageRespawnPoint;
    platform::Ref<platform::Button> buy;
    /// Under the buy button: how many coins the car on display still needs; empty when enough.
    platform::Ref<platform::Text> missingCoins;
    platform::Ref<platform::Button> play;

    void NextCar();
    void PreviousCar();
    void CarBuy();
    void Play();
    void CarUpgrade();
    void Modify();
    void Mission();
    /// The daily reward's calendar.
    void Daily();
    /// The course of the day.
    void DailyCourse();
    void Settings();
    void Share();
    void Quit();
    void UpdateButtons();
    void UpdateMissionNotificationStatus();
    void UpdateDailyNotificationStatus();
    void ShowModifyUI();

    void Awake() override;
    void OnEnable() override;
    /// Lights the daily badge when midnight passes with the menu up.
    void Update() override;

  private:
    bool SelectedCarLocked() const;
    bool RefuseLockedCar(const char* body) const;
    void Swap(platform::Ref<platform::GameObject>& screen);

    int m_dailyBadgeDay = 0;
};
