#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gameplay/ghost_track.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class GameObject;
}

/// The ghost on a run's copy of the map: a see-through copy of a car that follows a recorded
/// run, from the moment the run's car is put at the start to where that run ended. It shows the
/// friend's ghost of a race from a link, else the course's own best (when the "HAYALET" switch
/// is on). Passing where the ghost's run ended says so: "YENİ REKOR!" over your own ghost.
class GhostCar : public platform::Component {
  public:
    static constexpr const char* kBeatOwn = "YENİ REKOR!";
    static constexpr const char* kBeatFriend = "ARKADAŞINI GEÇTİN!";

    /// The track followed; null when the run has no ghost.
    const GhostTrack* track() const { return m_track ? &*m_track : nullptr; }
    /// The ghost's body (the look's root); null without a ghost.
    platform::GameObject* body() const { return m_look.get(); }
    /// The friend's name over the ghost, or empty for the player's own.
    const std::string& name() const { return m_name; }
    /// Fixed steps of the run seen so far, counted as the recorder counts them.
    int steps() const { return m_steps; }

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

  private:
    bool BuildLook();
    void Follow(float seconds);

    std::optional<GhostTrack> m_track;
    std::string m_name;
    platform::Ref<platform::GameObject> m_look;
    std::vector<platform::Ref<platform::GameObject>> m_wheels;
    platform::Ref<platform::GameObject> m_label;
    int m_steps = 0;
    bool m_passed = false;
};
