/*
 * Keeps one encoded ghost for each map, in a folder or, without a data dir, in memory. Both places
 * hold the same GhostCodec bytes, so Load and Save go through the same checks either way. Whether
 * m_folder is empty, settled in the constructor, decides which place is used.
 */
#include "gameplay/ghost_store.h"

#include "gameplay/ghost_codec.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/atomic_file.h"
#include "platform/store/settings_store.h"

GhostStore::GhostStore(platform::Engine& engine) {
    if (!engine.options().dataDir.empty()) m_folder = engine.options().dataDir / "ghosts";
}

GhostStore& GhostStore::Current() {
    return platform::Engine::Current().Module<GhostStore>();
}

bool GhostStore::IsOn() {
    return platform::Settings::GetInt(kSwitchKey, 1) != 0;
}

void GhostStore::SetIsOn(bool on) {
    platform::Settings::SetInt(kSwitchKey, on ? 1 : 0);
}

// Does no checking of its own: Load and Remove test the ID first, and Save relies on Encode having
// refused a bad one.
std::filesystem::path GhostStore::FileOf(const std::string& mapID) const {
    return m_folder / (mapID + ".ghost");
}

std::optional<GhostTrack> GhostStore::Load(const std::string& mapID) {
    // The ID names a file: anything but a plain ID is no course of ours.
    if (!GhostCodec::IsSafeId(mapID)) return std::nullopt;
    std::optional<std::string> bytes;
    if (m_folder.empty()) {
        if (auto found = m_memory.find(mapID); found != m_memory.end()) bytes = found->second;
    } else {
        bytes = platform::AtomicFile::Read(FileOf(mapID), GhostCodec::kMaxBytes);
    }
    if (!bytes) return std::nullopt;
    GhostCodec::Decoded decoded = GhostCodec::Decode(*bytes);
    // The ID inside the bytes must match as well, so a file renamed to another map's is not raced
    // there.
    if (!decoded.track || decoded.track->mapID != mapID) {
        platform::Log::Warning("ghost: the stored ghost of " + mapID +
                               " cannot be read; the next best run replaces it");
        return std::nullopt;
    }
    return std::move(decoded.track);
}

bool GhostStore::Save(const GhostTrack& track) {
    // Encoding comes before any write, so a refused track leaves the stored ghost untouched.
    std::optional<std::string> bytes = GhostCodec::Encode(track);
    if (!bytes) return false;
    if (m_folder.empty()) {
        m_memory[track.mapID] = std::move(*bytes);
        return true;
    }
    if (platform::AtomicFile::Write(FileOf(track.mapID), *bytes)) return true;
    platform::Log::Warning("ghost: the ghost of " + track.mapID + " could not be stored");
    return false;
}

void GhostStore::Remove(const std::string& mapID) {
    if (!GhostCodec::IsSafeId(mapID)) return;
    m_memory.erase(mapID);
    if (!m_folder.empty()) platform::AtomicFile::Remove(FileOf(mapID));
}
