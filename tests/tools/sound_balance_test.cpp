// How the generated sounds play in the game: the engine loop wraps without a click at every
// pitch a car drives it at, and the clips sit in their level bands at a fresh install's
// volumes. Level targets, as heard (file level times the game's source volume):
//   music                      RMS about -30 dBFS (the files are made at -18, played at 0.25)
//   pickups and UI effects     loudest 100 ms 6..16 dB above the music, so they cut through it
//   engine                     3 dB or more above the music at idle, at most 18 dB at full load
//   backfire                   0..12 dB above the engine at full load: a pop, not a blast
//   horns                      within -3..+9 dB of the engine at full load

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/sound_manager.h"
#include "support/engine_fixture.h"
#include "test_paths.h"
#include "tools/wav_file.h"
#include "vehicle/car_controller2d.h"

namespace {

using tools::ReadWav;
using tools::Wav;

double Db(double amplitude) {
    return 20 * std::log10(std::max(1e-9, amplitude));
}

std::vector<double> Normalised(const Wav& w) {
    std::vector<double> out(w.samples.size());
    std::transform(w.samples.begin(), w.samples.end(), out.begin(),
                   [](std::int16_t v) { return v / 32768.0; });
    return out;
}

double RmsOf(const std::vector<double>& s, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count; ++i) sum += s[i] * s[i];
    return std::sqrt(sum / double(std::max<size_t>(1, count)));
}

/// The loudest 100 ms of a clip (the whole clip when it is shorter), in dBFS.
double LoudestDb(const std::vector<double>& s) {
    const size_t window = std::min<size_t>(4410, s.size());
    double best = 0;
    for (size_t at = 0; at + window <= s.size(); at += 441)
        best = std::max(best, RmsOf(s, at, window));
    return Db(best);
}

/// The loop played twice in a row as a looping source reads it, resampled at `pitch` with
/// linear interpolation; `join` is set to the first output sample past the loop point.
std::vector<double> PlayTwice(const std::vector<double>& loop, double pitch, size_t& join) {
    std::vector<double> out;
    const double length = double(loop.size());
    join = 0;
    for (double pos = 0; pos < 2 * length - 1; pos += pitch) {
        const size_t i = size_t(pos);
        const double f = pos - double(i);
        out.push_back(loop[i % loop.size()] * (1 - f) + loop[(i + 1) % loop.size()] * f);
        if (join == 0 && pos >= length) join = out.size() - 1;
    }
    return out;
}

double Quantile(std::vector<double> v, double q) {
    const auto at = v.begin() + long(q * double(v.size() - 1));
    std::nth_element(v.begin(), at, v.end());
    return *at;
}

TEST(EngineLoop, WrapsWithoutAClickAtEveryCarsPitchAndHasNoOffset) {
    const Wav wav = ReadWav("engine_loop.wav");
    ASSERT_EQ(wav.error, "");
    const std::vector<double> loop = Normalised(wav);
    ASSERT_GT(loop.size(), 4410u);
    double mean = 0;
    for (double v : loop) mean += v;
    mean /= double(loop.size());
    EXPECT_LT(std::abs(mean), 1e-3) << "the engine loop has a DC offset";

    std::ifstream in(std::string(DORVELA_SOURCE_DIR) + "/content/cars.json");
    const auto cars = nlohmann::json::parse(in)["cars"];
    ASSERT_FALSE(cars.empty());
    std::vector<double> pitches;
    for (const auto& car : cars)
        for (const char* end : {"minPitch", "maxPitch"})
            pitches.push_back(car["engineSound"][end].get<double>());
    for (double pitch : pitches) {
        SCOPED_TRACE("pitch " + std::to_string(pitch));
        size_t join = 0;
        const std::vector<double> played = PlayTwice(loop, pitch, join);
        ASSERT_GT(join, 2u);
        std::vector<double> steps, bends;
        for (size_t i = 2; i < played.size(); ++i) {
            steps.push_back(std::abs(played[i] - played[i - 1]));
            bends.push_back(std::abs(played[i] - 2 * played[i - 1] + played[i - 2]));
        }
        // Around the loop point the wave moves and bends as it does elsewhere.
        const double stepBound = Quantile(steps, 0.999), bendBound = Quantile(bends, 0.999);
        for (size_t i = join - 1; i <= join + 1; ++i) {
            EXPECT_LE(std::abs(played[i] - played[i - 1]), stepBound) << "a step at the loop point";
            EXPECT_LE(std::abs(played[i] - 2 * played[i - 1] + played[i - 2]), bendBound)
                << "a kink at the loop point";
        }
    }
}

class SoundBalance : public EngineTest {
  protected:
    /// The game's source volumes on a fresh install.
    void SetUp() override {
        auto& sound = Make("Sound").AddComponent<SoundManager>();
        music = SoundManager::MusicVolume() * sound.musicVolumeMultiplier;
        effects = SoundManager::SoundVolume() * sound.soundVolumeMultiplier;
        vehicle = SoundManager::VehicleVolume() * sound.vehicleVolumeMultiplier;
    }
    double Heard(const std::string& file, double gain, bool loudest) {
        const Wav w = ReadWav(file);
        EXPECT_EQ(w.error, "") << file;
        const auto s = Normalised(w);
        return (loudest ? LoudestDb(s) : Db(RmsOf(s, 0, s.size()))) + Db(gain);
    }
    double music = 0, effects = 0, vehicle = 0;
};

TEST_F(SoundBalance, EffectsAndTheEngineSitInTheirBandsAboveTheMusic) {
    const Tavrino::CarSystem2D::EngineSound engine;
    const double musicDb =
        std::max({Heard("music_menu.wav", music, false), Heard("music_game.wav", music, false),
                  Heard("music_winter.wav", music, false)});
    EXPECT_NEAR(musicDb, -30, 3) << "the music bed";
    struct Band {
        std::string file;
        double gain;
        double low, high;  // dB above the reference
        bool againstEngine;
    };
    const double fullEngine = Heard("engine_loop.wav", engine.maxVolume * vehicle, false);
    const double idleEngine = Heard("engine_loop.wav", engine.minVolume * vehicle, false);
    EXPECT_GE(idleEngine - musicDb, 3) << "the idling engine drowns in the music";
    EXPECT_LE(fullEngine - musicDb, 18) << "the engine drowns the music";
    const std::vector<Band> bands = {
        {"coin.wav", effects, 6, 16, false},
        {"fuel.wav", effects, 6, 16, false},
        {"click.wav", effects, 6, 16, false},
        {"purchase.wav", effects, 6, 16, false},
        {"not_enough_money.wav", effects, 6, 16, false},
        {"backfire.wav", vehicle, 0, 12, true},
        {"horn_0.wav", vehicle, -3, 9, true},
        {"horn_1.wav", vehicle, -3, 9, true},
        {"horn_2.wav", vehicle, -3, 9, true},
    };
    for (const Band& band : bands) {
        const double above =
            Heard(band.file, band.gain, true) - (band.againstEngine ? fullEngine : musicDb);
        EXPECT_GE(above, band.low) << band.file << " is too quiet";
        EXPECT_LE(above, band.high) << band.file << " is too loud";
    }
}

}  // namespace
