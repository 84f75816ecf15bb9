#pragma once

#include <optional>
#include <string>

#include "gameplay/ghost_track.h"
#include "platform/core/engine_module.h"

namespace platform {
class Engine;
}

/// A race against a friend's ghost, opened from a link: the runs on the friend's course show
/// the friend's ghost (named "ARKADAŞIN") instead of the player's own, retries included,
/// until the player goes back to the garage. Nothing of it is stored.
class FriendRace : public platform::EngineModule {
  public:
    static constexpr const char* kName = "ARKADAŞIN";

    explicit FriendRace(platform::Engine&) {}
    static FriendRace& Current();

    void Begin(GhostTrack track) { m_track = std::move(track); }
    void End() { m_track.reset(); }
    bool IsOn() const { return m_track.has_value(); }
    /// The friend's ghost for a run on `mapID`; null when the race is on another course or off.
    const GhostTrack* TrackFor(const std::string& mapID) const {
        return m_track && m_track->mapID == mapID ? &*m_track : nullptr;
    }

  private:
    std::optional<GhostTrack> m_track;
};
