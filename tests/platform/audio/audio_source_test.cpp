#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "audio_test_support.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

class AudioSourceTest : public EngineTest {
  protected:
    AudioSource& Source(float seconds, bool loop) {
        auto& source = Make("speaker").AddComponent<AudioSource>();
        source.playOnAwake = false;
        source.SetClip(AudioClip::FromSamples(Tone(seconds, 8000), 1, 8000, "tone"));
        source.SetLoop(loop);
        return source;
    }
};

TEST_F(AudioSourceTest, SilentSourcesKeepTheirWholeStateAndSayItOnce) {
    AudioSource& source = Source(0.5f, false);
    Make("second").AddComponent<AudioSource>();
    EXPECT_FALSE(AudioSystem::Current().hasDevice());
    int lines = 0;
    for (auto& line : m_log.lines()) lines += line.find("silent") != std::string::npos;
    EXPECT_EQ(lines, 1);

    source.SetVolume(1.7f);
    EXPECT_EQ(source.volume(), 1.0f);
    source.SetPitch(0.6f);
    EXPECT_EQ(source.pitch(), 0.6f);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    Frames(30);  // 0.5 s of real time at pitch 0.6: 0.3 s into the clip
    EXPECT_NEAR(source.time(), 0.3f, 0.02f);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    Frames(60);
    EXPECT_NEAR(source.time(), 0.3f, 0.02f);
    source.UnPause();
    Frames(30);
    EXPECT_FALSE(source.isPlaying());  // the clip has run out
    EXPECT_FALSE(source.isPaused());
}

TEST_F(AudioSourceTest, LoopsKeepPlayingAndStopOrDisableEndsThem) {
    AudioSource& source = Source(0.2f, true);
    source.Play();
    Frames(60);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_LT(source.time(), 0.2f);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    source.UnPause();  // nothing to resume
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    source.Play();  // a disabled source does not play
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeAndAMissingClip) {
    auto& playing = Make("a").AddComponent<AudioSource>();
    EXPECT_FALSE(playing.isPlaying());  // no clip: nothing to play
    GameObject& o = Make("b");
    o.SetActive(false);
    auto& source = o.AddComponent<AudioSource>();
    source.SetClip(AudioClip::FromSamples(Tone(1.0f, 8000), 1, 8000, "tone"));
    o.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    source.SetClip(AudioClip::FromSamples(Tone(1.0f, 8000), 1, 8000, "other"));
    EXPECT_FALSE(source.isPlaying());  // a new clip stops the old one
}

// OpenAL Soft's wave writer stands in for a sound card: what a source plays ends up in a file.
TEST(AudioOutput, APlayingSourceReachesTheDevice) {
    TempDir dir;
    auto conf = dir.path() / "alsoft.conf";
    auto out = dir.path() / "out.wav";
    std::ofstream(conf) << "drivers=wave\n[wave]\nfile=" << out.string() << "\n";
    ::setenv("ALSOFT_CONF", conf.c_str(), 1);
    {
        LogCapture log;
        Engine engine;
        ASSERT_TRUE(engine.Module<AudioSystem>().hasDevice()) << "wave writer did not open";
        auto& source = engine.scene().CreateObject("speaker").AddComponent<AudioSource>();
        source.playOnAwake = false;
        // Long enough to be still playing however slowly a busy machine mixes.
        source.SetClip(AudioClip::FromSamples(Tone(60.0f, 22050), 1, 22050, "tone"));
        source.Play();
        EXPECT_TRUE(source.isPlaying());
        // The writer mixes in real time: wait until a tenth of a second of it has been played.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (source.time() < 0.1f && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(source.isPlaying());
        EXPECT_GE(source.time(), 0.1f);
    }
    ::unsetenv("ALSOFT_CONF");
    std::ifstream in(out, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1000u);
    // Past the header, the mix must carry the tone, not silence.
    int peak = 0;
    for (size_t i = 64; i + 1 < bytes.size(); i += 2)
        peak = std::max(peak, std::abs(static_cast<int16_t>(bytes[i] | bytes[i + 1] << 8)));
    EXPECT_GT(peak, 2000);
}

}  // namespace
