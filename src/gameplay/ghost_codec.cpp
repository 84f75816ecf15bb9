/*
 * Turns a recorded track into one self-checking byte string and back. Encode checks the track's
 * fields, PackFrames turns the frames into small numbers channel by channel, and the deflated
 * result goes behind a header, with the total size in front and a CRC at the end. Decode undoes
 * this from the outside in: size cap, magic, version, total and checksum come first, and only then
 * does ReadBody read the fields and UnpackFrames rebuild the frames. Both directions walk a frame
 * through EachChannel, so its visiting order is part of the stored format.
 */
#include "gameplay/ghost_codec.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/store/compression.h"

namespace {

constexpr std::string_view kMagic = "DGH";
// The stride is written as a single byte, so this cap has to stay below 256.
constexpr int kMaxStride = 64;
constexpr int64_t kMaxDistance = 10'000'000;

// How a channel is stored: its unit per stored step and the largest value a real run reaches.
struct Channel {
    float scale;  // stored steps per unit
    float limit;  // largest magnitude, in units
};
// The limit times the scale is the largest stored step, here 10,000,000, and UnpackFrames derives
// its bounds from it.
constexpr Channel kPosition{100.0f, 100'000.0f};       // centimetres, within 100 km
constexpr Channel kRotation{10.0f, 10'000'000.0f};     // tenths of a degree
constexpr Channel kWheelPosition{100.0f, 20.0f};       // centimetres, beside the body
constexpr Channel kWheelSpin{1.0f, 1'000'000'000.0f};  // degrees

// Reads and writes one value of every channel of a frame, in the fixed order of the format.
using Visit = std::function<void(const Channel&, float&)>;

// The frame is not const because unpacking writes through the same references that packing reads.
// `wheels` indexes a fixed array unchecked, so callers must have held it to
// GhostFrame::kMaxWheels. Reordering the visits makes ghosts already stored under this version
// decode into the wrong fields.
void EachChannel(GhostFrame& frame, int wheels, const Visit& visit) {
    visit(kPosition, frame.position.x);
    visit(kPosition, frame.position.y);
    visit(kRotation, frame.rotation);
    for (int i = 0; i < wheels; ++i) {
        GhostWheel& w = frame.wheels[static_cast<size_t>(i)];
        visit(kWheelPosition, w.position.x);
        visit(kWheelPosition, w.position.y);
        visit(kWheelSpin, w.spin);
    }
}

// Has to match the number of visits EachChannel makes: three for the body and three a wheel, so 15
// with four wheels.
int ChannelCount(int wheels) {
    return 3 + 3 * wheels;
}

// Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC 0x02.
void PutVarint(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

// Folds the sign into the lowest bit so that small negative numbers stay short too: 0, -1, 1, -2
// become 0, 1, 2, 3. The shift is done unsigned because shifting out the sign bit must not
// overflow.
uint64_t ZigZag(int64_t v) {
    return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63);
}

int64_t UnZigZag(uint64_t v) {
    return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
}

// Bytes read front to back; every read says whether it had the bytes.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : m_rest(bytes) {}
    bool Byte(uint8_t& out) {
        if (m_rest.empty()) return false;
        out = static_cast<uint8_t>(m_rest.front());
        m_rest.remove_prefix(1);
        return true;
    }
    // Ten bytes of seven bits could carry 70 bits, so the tenth, at shift 63, may hold only 0 or
    // 1. False means either that the bytes ran out or that the number is too long.
    bool Varint(uint64_t& out) {
        out = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t b = 0;
            if (!Byte(b)) return false;
            out |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return shift < 63 || b <= 1;  // no bits past the 64th
        }
        return false;
    }
    // The result is a view into the reader's own bytes, valid only while they live. On failure
    // nothing is consumed.
    bool Take(size_t n, std::string_view& out) {
        if (m_rest.size() < n) return false;
        out = m_rest.substr(0, n);
        m_rest.remove_prefix(n);
        return true;
    }
    bool AtEnd() const { return m_rest.empty(); }
    size_t Remaining() const { return m_rest.size(); }

  private:
    std::string_view m_rest;
};

// The length fits its single byte because Encode has already passed the ID through IsSafeId.
void PutId(std::string& out, const std::string& id) {
    out.push_back(static_cast<char>(id.size()));
    out += id;
}

// Writes one channel through all frames before starting the next, so similar numbers lie side by
// side for the deflater. Steps of 100, 110, 120, 131 are written as 100, -90, 0, 1, since the two
// values before the first count as 0. One value that is not finite or is past its limit refuses
// the whole track.
std::optional<std::string> PackFrames(const GhostTrack& track) {
    std::string packed;
    const int channels = ChannelCount(track.wheelCount);
    for (int c = 0; c < channels; ++c) {
        int64_t before = 0, last = 0;
        for (GhostFrame frame : track.frames) {
            int index = 0;
            int64_t value = 0;
            bool fits = true;
            EachChannel(frame, track.wheelCount, [&](const Channel& channel, float& v) {
                if (index++ != c) return;
                // Tested before rounding, because llround has no defined result for NaN or for a
                // value too large for its type.
                fits = std::isfinite(v) && std::abs(v) <= channel.limit;
                value = fits ? std::llround(static_cast<double>(v) * channel.scale) : 0;
            });
            if (!fits) return std::nullopt;
            // The change of the change: nearly 0 along a smooth path, so it deflates to little.
            PutVarint(packed, ZigZag(value - 2 * last + before));
            before = last;
            last = value;
        }
    }
    return packed;
}

// Mirrors PackFrames: the same channel order and the same two remembered values, both starting at
// 0 for each channel. `count` sizes the allocation, so the caller must have bounded it.
bool UnpackFrames(std::string_view packed, GhostTrack& track, size_t count) {
    Reader in(packed);
    track.frames.assign(count, GhostFrame{});
    const int channels = ChannelCount(track.wheelCount);
    for (int c = 0; c < channels; ++c) {
        int64_t before = 0, last = 0;
        for (GhostFrame& frame : track.frames) {
            uint64_t raw = 0;
            if (!in.Varint(raw)) return false;
            const int64_t change = UnZigZag(raw);
            bool fits = true;
            int index = 0;
            EachChannel(frame, track.wheelCount, [&](const Channel& channel, float& v) {
                if (index++ != c) return;
                // With three neighbouring values within the bound, value - 2 * last + before
                // cannot exceed 1 + 2 + 1 = 4 bounds, so a larger change cannot come from a valid
                // track.
                const auto bound = static_cast<int64_t>(channel.limit * channel.scale);
                // Checked before the sum, which could otherwise overflow.
                if (change > 4 * bound || change < -4 * bound) {
                    fits = false;
                    return;
                }
                const int64_t value = change + 2 * last - before;
                fits = value <= bound && value >= -bound;
                before = last;
                last = value;
                v = static_cast<float>(static_cast<double>(value) / channel.scale);
            });
            if (!fits) return false;
        }
    }
    // Bytes left over mean the stream does not match the frame and wheel counts, so that is
    // refused as well.
    return in.AtEnd();
}

// Any length up to 255 is taken here; ReadBody puts the ID through IsSafeId afterwards.
bool ReadId(Reader& in, std::string& out) {
    uint8_t length = 0;
    std::string_view id;
    if (!in.Byte(length) || !in.Take(length, id)) return false;
    out = std::string(id);
    return true;
}

using Decoded = GhostCodec::Decoded;
using Error = GhostCodec::Error;

Decoded Fail(Error error) {
    return {std::nullopt, error};
}

// The header after the version byte, and the frames.
Decoded ReadBody(Reader& in) {
    GhostTrack track;
    uint8_t stride = 0, wheels = 0;
    uint64_t distance = 0, frames = 0, packedSize = 0;
    if (!in.Byte(stride) || !in.Byte(wheels) || !ReadId(in, track.mapID) ||
        !ReadId(in, track.carID) || !in.Varint(distance) || !in.Varint(frames) ||
        !in.Varint(packedSize))
        return Fail(Error::Truncated);
    // These limits come before the numbers are narrowed to int or multiplied below, so neither
    // step can overflow.
    if (stride < 1 || stride > kMaxStride || wheels < 1 || wheels > GhostFrame::kMaxWheels ||
        !GhostCodec::IsSafeId(track.mapID) || !GhostCodec::IsSafeId(track.carID) ||
        distance > static_cast<uint64_t>(kMaxDistance) || frames < 1 ||
        frames > GhostTrack::kMaxFrames)
        return Fail(Error::BadContents);
    track.stride = stride;
    track.wheelCount = wheels;
    track.distance = static_cast<int>(distance);
    std::string_view packed;
    // Compared while still 64 bits wide, before the cast to size_t could cut it down.
    if (packedSize > GhostCodec::kMaxBytes) return Fail(Error::TooLarge);
    if (!in.Take(static_cast<size_t>(packedSize), packed)) return Fail(Error::Truncated);
    if (!in.AtEnd()) return Fail(Error::BadContents);
    // Each value takes at least one byte: more than ten a value is no stream of ours.
    const size_t values = static_cast<size_t>(frames) * static_cast<size_t>(ChannelCount(wheels));
    auto unpacked = platform::Compression::Inflate(
        packed, std::min(GhostCodec::kMaxUnpackedBytes, values * 10));
    if (!unpacked || !UnpackFrames(*unpacked, track, static_cast<size_t>(frames)))
        return Fail(Error::BadContents);
    return {std::move(track), Error::None};
}

// Lowest byte first, as Encode writes it; the caller must pass at least four bytes.
uint32_t ReadCrc(std::string_view four) {
    uint32_t crc = 0;
    for (int i = 3; i >= 0; --i)
        crc = (crc << 8) | static_cast<uint8_t>(four[static_cast<size_t>(i)]);
    return crc;
}

}  // namespace

// Dots and slashes are refused along with everything else outside the set, which lets GhostStore
// build a file name straight from the ID.
bool GhostCodec::IsSafeId(std::string_view id) {
    if (id.empty() || id.size() > kMaxIdLength) return false;
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::optional<std::string> GhostCodec::Encode(const GhostTrack& track) {
    if (track.frames.empty() || track.frames.size() > GhostTrack::kMaxFrames ||
        track.wheelCount < 1 || track.wheelCount > GhostFrame::kMaxWheels || track.stride < 1 ||
        track.stride > kMaxStride || !IsSafeId(track.mapID) || !IsSafeId(track.carID) ||
        track.distance < 0 || track.distance > kMaxDistance)
        return std::nullopt;
    auto packed = PackFrames(track);
    if (!packed) return std::nullopt;
    const std::string deflated = platform::Compression::Deflate(*packed);
    std::string tail;
    tail.push_back(static_cast<char>(track.stride));
    tail.push_back(static_cast<char>(track.wheelCount));
    PutId(tail, track.mapID);
    PutId(tail, track.carID);
    PutVarint(tail, static_cast<uint64_t>(track.distance));
    PutVarint(tail, track.frames.size());
    PutVarint(tail, deflated.size());
    tail += deflated;
    // The whole size leads, so a cut-off copy is told from a changed one; it counts itself.
    size_t total = kMagic.size() + 1 + tail.size() + 4;
    std::string size;
    // The size field counts its own bytes, so its length depends on the value it holds. A tail of
    // 200 bytes starts at 208, which needs two bytes and makes 210; that also takes two bytes, so
    // the second pass settles.
    for (;;) {
        size.clear();
        PutVarint(size, total);
        if (kMagic.size() + 1 + size.size() + tail.size() + 4 == total) break;
        total = kMagic.size() + 1 + size.size() + tail.size() + 4;
    }
    std::string out(kMagic);
    out.push_back(static_cast<char>(kVersion));
    out += size;
    out += tail;
    // The sum covers the magic, version and size too, so it has to be taken once they are all in
    // place.
    const uint32_t crc = platform::Compression::Crc32(out);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((crc >> (8 * i)) & 0xff));
    if (out.size() > kMaxBytes) return std::nullopt;
    return out;
}

GhostCodec::Decoded GhostCodec::Decode(std::string_view bytes) {
    if (bytes.size() > kMaxBytes) return Fail(Error::TooLarge);
    // Only as much of the magic as is there gets compared, so a file cut off after "DG" is
    // reported as Truncated and not as Foreign.
    const size_t lead = std::min(bytes.size(), kMagic.size());
    if (bytes.substr(0, lead) != kMagic.substr(0, lead)) return Fail(Error::Foreign);
    if (bytes.size() <= kMagic.size()) return Fail(Error::Truncated);
    if (static_cast<uint8_t>(bytes[kMagic.size()]) != kVersion) return Fail(Error::Version);
    Reader in(bytes.substr(kMagic.size() + 1));
    uint64_t total = 0;
    if (!in.Varint(total)) return Fail(Error::Truncated);
    // Bytes used by the magic, the version and the size field; the header fields start here.
    const size_t header = bytes.size() - in.Remaining();
    if (total > kMaxBytes) return Fail(Error::TooLarge);
    if (bytes.size() < total) return Fail(Error::Truncated);
    // The second test keeps `header` within the body once the four checksum bytes are taken off,
    // as the substr below requires.
    if (bytes.size() > total || total < header + 4) return Fail(Error::BadContents);
    const std::string_view body = bytes.substr(0, bytes.size() - 4);
    if (platform::Compression::Crc32(body) != ReadCrc(bytes.substr(bytes.size() - 4)))
        return Fail(Error::Checksum);
    Reader fields(body.substr(header));
    return ReadBody(fields);
}
