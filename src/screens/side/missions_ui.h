#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

class MissionItemUI;

/// The missions screen: one row per mission, rebuilt from the missions whenever the screen is
/// enabled and after every prize. The follow row opens the game's page instead of paying; its
/// prize is paid when the player comes back to the game.
class MissionsUI : public platform::Component {
  public:
    platform::Ref<MissionItemUI> instagram;
    platform::Ref<MissionItemUI> totalGamePlay;
    platform::Ref<MissionItemUI> completedMissionCount;
    platform::Ref<MissionItemUI> purchasedCarCount;
    platform::Ref<MissionItemUI> collectFuel;
    platform::Ref<MissionItemUI> sessionLength;
    platform::Ref<MissionItemUI> coinCollect;
    platform::Ref<MissionItemUI> adanaPlayCount;
    platform::Ref<MissionItemUI> ankaraPlayCount;
    platform::Ref<MissionItemUI> istanbulPlayCount;
    platform::Ref<MissionItemUI> erzurumPlayCount;

    void UpdateView();
    /// The follow row's action: opens the page; the prize waits for the return.
    void FollowOnInstagram();
    /// Back to the main menu.
    void Close();

    void Awake() override;
    void OnEnable() override { UpdateView(); }
    /// Pays the follow prize on the first return after the page was opened.
    void OnApplicationFocus(bool hasFocus) override;
};
