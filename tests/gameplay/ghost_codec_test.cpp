/*
 * Checks that a recorded run survives being packed into bytes, and into a link short enough to
 * share, and that damaged or unsuitable input is refused. Recorded builds the synthetic run the
 * codec and link tests start from. The codec tests encode and decode it directly, while the link
 * test also thins its frames. The last two tests cover the layers beneath: the link's Base64
 * letters and the compression with its size cap and checksum.
 */
#include "gameplay/ghost_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "gameplay/race_link.h"
#include "platform/store/compression.h"

namespace {

// A run with a bit of everything: hills, a flip (the body turning past a full turn), wheels
// spinning fast and springs working.
GhostTrack Recorded(size_t frames, unsigned seed = 3) {
    // A fixed seed gives the same track on every run, so a failing frame can be reproduced. The
    // jitter keeps the motion from being perfectly smooth, which would be easier to compress than
    // a real run.
    std::mt19937 dice(seed);
    std::uniform_real_distribution<float> jitter(-0.01f, 0.01f);
    GhostTrack track;
    track.mapID = "Kq3Ldn8Tva";
    track.carID = "Car_01-x";
    track.wheelCount = 3;
    track.distance = 1234;
    for (size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) * GhostTrack::kStepSeconds;
        GhostFrame f;
        f.position = {5.0f + 14.0f * t, 3.0f * std::sin(t * 0.7f) + jitter(dice)};
        // From the third second the body gains 400 degrees a second, so at 4 seconds it has passed
        // a full turn. The angle is never wrapped, and the round trip must return it as it is and
        // not reduced to 0 to 360.
        f.rotation = 20.0f * std::sin(t) + (t > 3.0f ? 400.0f * (t - 3.0f) : 0.0f);
        for (int w = 0; w < track.wheelCount; ++w)
            f.wheels[static_cast<size_t>(w)] = {{-1.3f + 1.3f * w, -0.5f + jitter(dice)},
                                                -2000.0f * t + 7.0f * w};
        track.frames.push_back(f);
    }
    return track;
}

}  // namespace

TEST(GhostCodec, ATrackReadsBackToTheCentimetreAndTheTenthOfADegree) {
    const GhostTrack track = Recorded(900);
    const auto bytes = GhostCodec::Encode(track);
    ASSERT_TRUE(bytes);
    const GhostCodec::Decoded decoded = GhostCodec::Decode(*bytes);
    ASSERT_TRUE(decoded.track);
    EXPECT_EQ(decoded.error, GhostCodec::Error::None);
    const GhostTrack& back = *decoded.track;
    EXPECT_EQ(back.mapID, track.mapID);
    EXPECT_EQ(back.carID, track.carID);
    EXPECT_EQ(back.distance, track.distance);
    EXPECT_EQ(back.wheelCount, track.wheelCount);
    ASSERT_EQ(back.frames.size(), track.frames.size());
    for (size_t i = 0; i < track.frames.size(); ++i) {
        const GhostFrame &a = track.frames[i], &b = back.frames[i];
        // Each tolerance is half a storage step plus a little for float rounding: 0.005 for a
        // position kept to 0.01, 0.05 for a rotation kept to 0.1, and 0.5 for a spin kept to whole
        // degrees.
        ASSERT_NEAR(a.position.x, b.position.x, 0.0051f) << i;
        ASSERT_NEAR(a.position.y, b.position.y, 0.0051f) << i;
        ASSERT_NEAR(a.rotation, b.rotation, 0.051f) << i;
        for (int w = 0; w < track.wheelCount; ++w) {
            const auto k = static_cast<size_t>(w);
            ASSERT_NEAR(a.wheels[k].position.y, b.wheels[k].position.y, 0.0051f) << i;
            ASSERT_NEAR(a.wheels[k].spin, b.wheels[k].spin, 0.51f) << i;
        }
    }
}

TEST(GhostCodec, EveryChangedOrMissingByteIsRefused) {
    const std::string bytes = *GhostCodec::Encode(Recorded(120));
    // Flips the lowest bit of each byte in turn and also cuts the data at each length, starting
    // with nothing at all. A single flipped bit is the smallest damage possible, so no byte may go
    // unchecked.
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::string changed = bytes;
        changed[i] = static_cast<char>(changed[i] ^ 0x01);
        EXPECT_FALSE(GhostCodec::Decode(changed).track) << "byte " << i << " changed";
        EXPECT_FALSE(GhostCodec::Decode(bytes.substr(0, i)).track) << "cut at " << i;
    }
    EXPECT_FALSE(GhostCodec::Decode(bytes + "x").track) << "a byte more";
    EXPECT_EQ(GhostCodec::Decode(bytes.substr(0, 20)).error, GhostCodec::Error::Truncated);
    EXPECT_EQ(GhostCodec::Decode("GIF89a....").error, GhostCodec::Error::Foreign);
}

TEST(GhostCodec, WhatCannotBeStoredFaithfullyIsNotEncoded) {
    struct Case {
        const char* name;
        void (*spoil)(GhostTrack&);
    };
    const Case cases[] = {
        {"no frames", [](GhostTrack& t) { t.frames.clear(); }},
        {"a position that is not a number", [](GhostTrack& t) { t.frames[3].position.x = NAN; }},
        {"an endless rotation", [](GhostTrack& t) { t.frames[3].rotation = INFINITY; }},
        {"beyond any course", [](GhostTrack& t) { t.frames[3].position.y = 2e5f; }},
        {"a wheel far off the car", [](GhostTrack& t) { t.frames[3].wheels[0].position.x = 50; }},
        {"a map ID that could name another file", [](GhostTrack& t) { t.mapID = "../settings"; }},
        {"no car", [](GhostTrack& t) { t.carID.clear(); }},
        {"too many wheels", [](GhostTrack& t) { t.wheelCount = GhostFrame::kMaxWheels + 1; }},
        {"longer than half an hour",
         [](GhostTrack& t) { t.frames.resize(GhostTrack::kMaxFrames + 1, t.frames[0]); }},
    };
    for (const Case& c : cases) {
        // A fresh track for each case means that the one change made by spoil is the only cause
        // for refusal. Twenty frames are enough for the cases that touch frame 3.
        GhostTrack track = Recorded(20);
        c.spoil(track);
        EXPECT_FALSE(GhostCodec::Encode(track)) << c.name;
    }
}

TEST(RaceLink, ALongRunTravelsThinnerAndStillFits) {
    // Ten minutes of a bumpy run: too much for a link at every frame.
    const GhostTrack track = Recorded(10 * 60 * 25);
    const auto link = RaceLink::Make(track, "https://dorvela.github.io/oyna/");
    ASSERT_TRUE(link);
    EXPECT_LE(link->size(), RaceLink::kMaxChars);
    const GhostCodec::Decoded read = RaceLink::Read(*link);
    ASSERT_TRUE(read.track);
    EXPECT_GT(read.track->stride, 1);
    // Thinning may drop the frames after the last one kept, so the duration may differ by up to
    // one of the longer frame steps.
    EXPECT_NEAR(read.track->Duration(), track.Duration(), read.track->FrameSeconds());
    // Between its frames the thinner ghost stays near the run.
    for (float t = 0.0f; t < read.track->Duration(); t += 7.3f)
        EXPECT_LT(platform::Vector2::Distance(read.track->At(t).position, track.At(t).position),
                  0.15f)
            << t;
}

TEST(RaceLink, Base64RoundTripsEveryLengthAndRefusesOtherLetters) {
    std::string bytes;
    // Lengths 0 to 39 cover each remainder of a division by three, where the encoding ends
    // differently. The growing values wrap on the cast to a byte, so high and low bytes both
    // occur.
    for (int n = 0; n < 40; ++n) {
        EXPECT_EQ(RaceLink::FromBase64Url(RaceLink::Base64Url(bytes)), bytes) << n;
        bytes.push_back(static_cast<char>(n * 37 + 250));
    }
    // Refused are padding, a lone letter, whose six bits cannot fill a byte, a space, the + and /
    // of the ordinary alphabet, and bytes outside ASCII.
    for (const char* bad : {"ab=c", "a", "ab c", "abc+", "abc/", "ab\xc3\xa7"})
        EXPECT_FALSE(RaceLink::FromBase64Url(bad)) << bad;
    // The letters a and b stand for 26 and 27, twelve bits in all: 01101001 makes the byte and
    // 1011 is left over. Accepting it would let several texts stand for the same bytes.
    EXPECT_FALSE(RaceLink::FromBase64Url("ab")) << "bits past the last byte must be 0";
}

TEST(Compression, InflatingStopsAtItsCapAndRefusesWhatIsNotOneWholeStream) {
    const std::string zeros(8 << 20, '\0');
    const std::string bomb = platform::Compression::Deflate(zeros);
    EXPECT_LT(bomb.size(), 20000u);
    EXPECT_FALSE(platform::Compression::Inflate(bomb, 1 << 20)) << "past the cap";
    // The cap is inclusive: output of exactly 8 MiB passes, while the same stream is refused at 1
    // MiB.
    EXPECT_EQ(platform::Compression::Inflate(bomb, 8 << 20)->size(), zeros.size());
    EXPECT_FALSE(platform::Compression::Inflate(bomb.substr(0, bomb.size() - 1), 8 << 20));
    EXPECT_FALSE(platform::Compression::Inflate(bomb + "!", 8 << 20));
    // This is the standard check value of CRC-32 for these nine digits, so it pins down the
    // variant in use.
    EXPECT_EQ(platform::Compression::Crc32("123456789"), 0xCBF43926u);
}
