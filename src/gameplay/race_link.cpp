#include "gameplay/race_link.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// Frames kept per recorded frame, tried in turn until the link fits.
constexpr std::array<int, 5> kThinning = {1, 2, 3, 4, 6};

int ValueOf(char c) {
    const size_t at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// The ghost's part of a link: after "yaris=" up to the next parameter; the whole text when it
// names no key (the ghost alone).
std::string_view PayloadOf(std::string_view link) {
    const size_t key = link.find(RaceLink::kKey);
    if (key == std::string_view::npos) return link;
    std::string_view rest = link.substr(key + RaceLink::kKey.size());
    return rest.substr(0, rest.find('&'));
}

}  // namespace

std::string RaceLink::Base64Url(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() * 4 + 2) / 3);
    uint32_t bits = 0;
    int count = 0;
    for (char c : bytes) {
        bits = (bits << 8) | static_cast<uint8_t>(c);
        count += 8;
        while (count >= 6) {
            count -= 6;
            out.push_back(kAlphabet[(bits >> count) & 63]);
        }
    }
    if (count > 0) out.push_back(kAlphabet[(bits << (6 - count)) & 63]);
    return out;
}

std::optional<std::string> RaceLink::FromBase64Url(std::string_view text) {
    if (text.size() % 4 == 1) return std::nullopt;  // no byte count leaves a single letter over
    std::string out;
    out.reserve(text.size() * 3 / 4);
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        const int value = ValueOf(c);
        if (value < 0) return std::nullopt;
        bits = (bits << 6) | static_cast<uint32_t>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<char>((bits >> count) & 0xff));
        }
    }
    // The bits past the last whole byte are 0 in every link we make.
    if ((bits & ((1u << count) - 1)) != 0) return std::nullopt;
    return out;
}

std::optional<std::string> RaceLink::Make(const GhostTrack& track, const std::string& page) {
    for (int factor : kThinning) {
        std::optional<std::string> bytes = GhostCodec::Encode(track.Thinned(factor));
        if (!bytes) return std::nullopt;
        std::string link = page + "#" + std::string(kKey) + Base64Url(*bytes);
        if (link.size() <= kMaxChars) return link;
    }
    return std::nullopt;
}

GhostCodec::Decoded RaceLink::Read(std::string_view link) {
    using Error = GhostCodec::Error;
    if (link.size() > kMaxChars) return {std::nullopt, Error::TooLarge};
    // Spaces and line ends a messenger wraps a link in.
    while (!link.empty() && (link.back() == ' ' || link.back() == '\n' || link.back() == '\r'))
        link.remove_suffix(1);
    while (!link.empty() && (link.front() == ' ' || link.front() == '\n')) link.remove_prefix(1);
    std::optional<std::string> bytes = FromBase64Url(PayloadOf(link));
    if (!bytes) return {std::nullopt, Error::Foreign};
    return GhostCodec::Decode(*bytes);
}
