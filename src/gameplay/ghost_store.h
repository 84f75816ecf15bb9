#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "gameplay/ghost_track.h"
#include "platform/core/engine_module.h"

namespace platform {
class Engine;
}

/// The ghost of the best run on each course: one file a course, `ghosts/<map ID>.ghost` in the
/// data dir, in GhostCodec's bytes, each replaced whole (AtomicFile), so a killed game leaves
/// the old ghost or the new one. The settings store holds only numbers, and a ghost is a few
/// kilobytes. Without a data dir (a shot) the ghosts live in memory. A damaged file reads as
/// no ghost and is replaced by the next best run. The "HAYALET" switch of the settings screen
/// is stored under "ghost" (on for a new player).
class GhostStore : public platform::EngineModule {
  public:
    static constexpr const char* kSwitchKey = "ghost";

    explicit GhostStore(platform::Engine& engine);
    /// The running engine's store (made on first use).
    static GhostStore& Current();

    static bool IsOn();
    static void SetIsOn(bool on);

    /// The ghost stored for `mapID`; nothing when there is none or its file is damaged.
    std::optional<GhostTrack> Load(const std::string& mapID);
    /// Replaces the ghost of the track's map; false when it could not be stored.
    bool Save(const GhostTrack& track);
    void Remove(const std::string& mapID);

  private:
    std::filesystem::path FileOf(const std::string& mapID) const;

    std::filesystem::path m_folder;  // empty: in memory
    std::map<std::string, std::string> m_memory;
};
