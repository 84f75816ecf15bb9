#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "gameplay/ghost_codec.h"
#include "gameplay/ghost_track.h"

/// A race link: the address of the game's page with a ghost in its fragment,
/// "<page>#yaris=<the ghost's bytes in URL-safe base64>". The fragment never reaches a web
/// server, and the page hands it to the game. A link is capped at kMaxChars: a long run's
/// ghost travels with fewer frames a second (its file keeps them all).
class RaceLink {
  public:
    static constexpr std::string_view kKey = "yaris=";
    static constexpr size_t kMaxChars = 24000;

    /// The link to `track` on `page`; nothing when the track cannot be packed or, even at its
    /// thinnest, would not fit the cap.
    static std::optional<std::string> Make(const GhostTrack& track, const std::string& page);
    /// The ghost a link carries. Takes a whole link, or just the part after "yaris="; anything
    /// that is not exactly one of ours is refused with the reason.
    static GhostCodec::Decoded Read(std::string_view link);

    static std::string Base64Url(std::string_view bytes);
    /// Nothing for text with a character outside the URL-safe alphabet or a length no bytes have.
    static std::optional<std::string> FromBase64Url(std::string_view text);
};
