#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "gameplay/ghost_track.h"

/// A ghost's bytes, as its file and a race link hold them: a versioned header (the map and car
/// it was driven on and with, the distance, the frame count), the frames packed small (whole
/// centimetres and tenths of a degree, each channel as the change of its change, deflated),
/// and a CRC-32 over all of it. Decoding takes bytes from anyone: every count, size and value
/// is checked before it is used, and anything out of place is refused whole.
class GhostCodec {
  public:
    static constexpr int kVersion = 1;
    /// The most bytes a ghost may take, packed and unpacked: far more than the longest run.
    static constexpr size_t kMaxBytes = 512 * 1024;
    static constexpr size_t kMaxUnpackedBytes = 4 * 1024 * 1024;
    static constexpr size_t kMaxIdLength = 32;

    enum class Error {
        None,
        Truncated,    ///< shorter than its header says
        Foreign,      ///< not a ghost of this game at all
        Version,      ///< a version this build does not read
        Checksum,     ///< its bytes were changed on the way
        TooLarge,     ///< beyond the size caps
        BadContents,  ///< a count, an ID or a value out of range, or frames that do not add up
    };

    struct Decoded {
        std::optional<GhostTrack> track;
        Error error = Error::None;
    };

    /// The bytes of `track`; nothing for a track that cannot be stored faithfully (no frames,
    /// too many, an ID outside [A-Za-z0-9_-]{1,32}, a position that is not a finite number or
    /// lies beyond 100 km).
    static std::optional<std::string> Encode(const GhostTrack& track);
    static Decoded Decode(std::string_view bytes);
    /// True for an ID a ghost may carry (and a ghost file may be named after).
    static bool IsSafeId(std::string_view id);
};
