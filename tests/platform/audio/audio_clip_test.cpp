/*
 * Checks how clips are built from raw bytes and from files. Tone gives the samples, WavBytes wraps
 * them in a WAV header, and the result goes straight to FromWav or is written into a TempDir for
 * Load. The two routes fail differently: FromWav and FromOgg throw std::runtime_error, while Load
 * hands back an empty clip and logs the file name. The Ogg test cuts and damages one real asset
 * read from DORVELA_ASSET_DIR.
 */
#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "audio_test_support.h"
#include "support/engine_fixture.h"
#include "test_paths.h"

using platform::AudioClip;

namespace {

TEST(AudioClip, ReadsSixteenBitPcmMonoAndStereo) {
    auto mono = AudioClip::FromWav(WavBytes(Tone(0.5f, 22050), 1, 22050), "mono");
    EXPECT_EQ(mono->channels(), 1);
    EXPECT_EQ(mono->frequency(), 22050);
    // samples() counts per channel, so 0.5 s at 22050 Hz is 11025, and length() is that count over
    // the frequency.
    EXPECT_EQ(mono->samples(), 11025);
    EXPECT_NEAR(mono->length(), 0.5f, 1e-6f);

    std::vector<int16_t> stereo = {100, -100, 200, -200, 300, -300};
    auto clip = AudioClip::FromWav(WavBytes(stereo, 2, 8000, /*extraChunk=*/true), "stereo");
    EXPECT_EQ(clip->channels(), 2);
    // Six interleaved values over two channels make three samples, while data() keeps all six in
    // file order.
    EXPECT_EQ(clip->samples(), 3);
    EXPECT_EQ(clip->data(), stereo);
    EXPECT_NE(mono->id(), clip->id());
}

TEST(AudioClip, RejectsWhatItCannotPlayAndSaysWhy) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    // The patched offsets are those of a plain WAV header: channel count at 22, bits per sample at
    // 34, data chunk from 36. Both fields are little-endian, so changing the low byte is enough.
    std::vector<uint8_t> eightBit = WavBytes({1, 2, 3}, 1, 8000);
    eightBit[34] = 8;  // bits per sample
    std::vector<uint8_t> threeChannels = WavBytes({1, 2, 3}, 1, 8000);
    threeChannels[22] = 3;
    std::vector<uint8_t> truncated = WavBytes(Tone(0.1f, 8000), 1, 8000);
    // 800 mono samples take 1600 bytes; the data chunk still announces them all, but only 1590
    // remain.
    truncated.resize(truncated.size() - 10);
    std::vector<uint8_t> noData = WavBytes({}, 1, 8000);
    // Keeps the 12-byte RIFF header and the 24-byte fmt chunk and nothing after them.
    noData.resize(36);
    const Case cases[] = {
        {"not riff", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a RIFF/WAVE"},
        {"8-bit", eightBit, "only 16-bit PCM"},
        {"3 channels", threeChannels, "1 or 2 channels"},
        {"truncated", truncated, "past the end"},
        {"no data", noData, "no data chunk"},
    };
    for (const Case& c : cases) {
        try {
            AudioClip::FromWav(c.bytes, c.name);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
}

TEST(AudioClip, LoadNeverGivesNullAndLogsAFileItCannotUse) {
    LogCapture log;
    TempDir dir;
    auto missing = AudioClip::Load(dir.path() / "missing.wav");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->length(), 0.0f);
    EXPECT_TRUE(log.Contains("missing.wav"));

    auto bytes = WavBytes(Tone(0.25f, 16000), 1, 16000);
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before Load opens the file.
    std::ofstream(dir.path() / "beep.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    auto beep = AudioClip::Load(dir.path() / "beep.wav");
    EXPECT_EQ(beep->name(), "beep");
    EXPECT_NEAR(beep->length(), 0.25f, 1e-6f);
}

TEST(AudioClip, OggVorbisDecodesWhatItHasAndRefusesWhatItIsNot) {
    std::ifstream in(std::filesystem::path(DORVELA_ASSET_DIR) / "sounds/music_menu.ogg",
                     std::ios::binary);
    const std::vector<uint8_t> music((std::istreambuf_iterator<char>(in)), {});
    // An unreadable asset leaves music empty; stopping here keeps the offsets used below inside
    // the vector.
    ASSERT_GT(music.size(), 10000u);
    const auto whole = AudioClip::FromOgg(music, "whole");
    EXPECT_EQ(whole->channels(), 1);
    EXPECT_GT(whole->length(), 20.0f);
    // A download cut short still plays up to the cut.
    const std::vector<uint8_t> half(music.begin(),
                                    music.begin() + static_cast<long>(music.size() / 2));
    const auto cut = AudioClip::FromOgg(half, "half");
    // The bounds are loose because Vorbis spends a varying number of bytes per second, so half the
    // file is not exactly half the sound.
    EXPECT_GT(cut->samples(), whole->samples() / 4);
    EXPECT_LT(cut->samples(), whole->samples());

    std::vector<uint8_t> notVorbis = music;
    // The first Ogg page has a 27-byte header and one length byte, so the first packet begins at
    // 28. Zeroing twelve bytes wipes its Vorbis signature but leaves the page marker in place.
    std::fill(notVorbis.begin() + 28, notVorbis.begin() + 40,
              uint8_t{0});  // the identification header
    for (const std::vector<uint8_t>& bytes :
         {std::vector<uint8_t>{}, WavBytes(Tone(0.1f, 8000), 1, 8000), notVorbis}) {
        EXPECT_THROW(AudioClip::FromOgg(bytes, "bad"), std::runtime_error);
    }

    LogCapture log;
    TempDir dir;
    std::ofstream(dir.path() / "broken.ogg", std::ios::binary)
        .write(reinterpret_cast<const char*>(notVorbis.data()),
               static_cast<std::streamsize>(notVorbis.size()));
    const auto broken = AudioClip::Load(dir.path() / "broken.ogg");
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(broken->data().empty());
    EXPECT_TRUE(log.Contains("broken.ogg"));
}

}  // namespace

namespace {

// A loaded file reads its header at once and its samples on first use; the header may sit
// behind chunks longer than the part read first.
TEST(AudioClip, LoadedFileGivesItsLengthAtOnceAndItsSamplesOnUse) {
    TempDir dir;
    const std::vector<int16_t> tone = Tone(0.5f, 8000);
    struct Case {
        const char* name;
        size_t metadataBytes;  // a LIST chunk between the format and the samples
    };
    for (const Case& c : {Case{"plain", 0}, Case{"long_metadata", 20000}}) {
        std::vector<uint8_t> bytes = WavBytes(tone, 1, 8000);
        if (c.metadataBytes > 0) {
            std::vector<uint8_t> chunk = {'L', 'I', 'S', 'T'};
            // Chunk sizes are little-endian: 20000 is 0x4E20 and is stored as 20 4E 00 00.
            for (int i = 0; i < 4; ++i)
                chunk.push_back(static_cast<uint8_t>(c.metadataBytes >> (8 * i)));
            chunk.resize(chunk.size() + c.metadataBytes, 'x');
            // With 20000 bytes of metadata this moves the data chunk from offset 36 to 20044.
            bytes.insert(bytes.begin() + 36, chunk.begin(), chunk.end());  // after the fmt chunk
        }
        const auto file = dir.path() / (std::string(c.name) + ".wav");
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        auto clip = AudioClip::Load(file);
        // The header values are checked before data(), whose first call is what needs the samples.
        EXPECT_EQ(clip->channels(), 1) << c.name;
        EXPECT_EQ(clip->samples(), static_cast<int>(tone.size())) << c.name;
        EXPECT_NEAR(clip->length(), 0.5f, 1e-6f) << c.name;
        EXPECT_EQ(clip->data(), tone) << c.name;
    }
}

}  // namespace
