// The ghost decoder on arbitrary bytes, as a race link or a ghost file arrives from a friend or
// a damaged disk. The first byte picks the form: even, the ghost's bytes as a file holds them;
// odd, the rest as the text of a link. A ghost it accepts must pack again and read back the
// same; a crash, a sanitizer report, an allocation beyond the fuzzer's memory limit or a hang
// is a fault.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "gameplay/ghost_codec.h"
#include "gameplay/race_link.h"
#include "platform/core/log.h"

namespace {

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "accepted ghost %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const GhostCodec::Decoded decoded =
        data[0] % 2 == 0 ? GhostCodec::Decode(rest) : RaceLink::Read(rest);
    if (!decoded.track) {
        if (decoded.error == GhostCodec::Error::None) Fault("refused without a reason");
        return 0;
    }
    const GhostTrack& track = *decoded.track;
    if (track.frames.empty() || track.frames.size() > GhostTrack::kMaxFrames ||
        track.wheelCount < 1 || track.wheelCount > GhostFrame::kMaxWheels)
        Fault("with counts out of range");
    const auto again = GhostCodec::Encode(track);
    if (!again) Fault("that cannot be packed again");
    const GhostCodec::Decoded back = GhostCodec::Decode(*again);
    if (!back.track || back.track->frames.size() != track.frames.size() ||
        back.track->mapID != track.mapID || back.track->carID != track.carID ||
        back.track->distance != track.distance || back.track->stride != track.stride)
        Fault("that reads back otherwise");
    return 0;
}
