// soundgen: synthesises every sound of the game as 16-bit mono WAV into the folder given as its
// only argument. Deterministic: the same build writes the same files.

#include <exception>
#include <iostream>
#include <string>

#include "engine_loop.h"
#include "music_loop.h"
#include "sound_effects.h"
#include "wav_writer.h"

int main(int argc, char** argv) {
    // The program name counts in argc, so one argument gives 2. A wrong call returns 2, which a
    // build script can tell from the 1 returned when writing fails.
    if (argc != 2) {
        std::cerr << "usage: soundgen SOUND_DIR\n";
        return 2;
    }
    // WavWriter::Write throws when a file cannot be written. The first failure ends the run with
    // the message on stderr; nothing here removes the files written before it, and the later ones
    // are not attempted.
    try {
        const std::filesystem::path dir = argv[1];
        using soundgen::WavWriter;
        const soundgen::SoundEffects fx;
        WavWriter::Write(dir / "engine_loop.wav", soundgen::EngineLoop().Render());
        WavWriter::Write(dir / "backfire.wav", fx.Backfire());
        WavWriter::Write(dir / "coin.wav", fx.Coin());
        WavWriter::Write(dir / "fuel.wav", fx.Fuel());
        // Horn indexes its voice table with `i` unchecked, and that table is sized by the same
        // kHorns, giving horn_0.wav to horn_2.wav.
        for (int i = 0; i < soundgen::SoundEffects::kHorns; ++i) {
            WavWriter::Write(dir / ("horn_" + std::to_string(i) + ".wav"), fx.Horn(i));
        }
        WavWriter::Write(dir / "click.wav", fx.Click());
        WavWriter::Write(dir / "purchase.wav", fx.Purchase());
        WavWriter::Write(dir / "not_enough_money.wav", fx.NotEnoughMoney());
        WavWriter::Write(dir / "low_fuel.wav", fx.LowFuel());
        WavWriter::Write(dir / "trick.wav", fx.Trick());
        WavWriter::Write(dir / "hard_landing.wav", fx.HardLanding());
        // One renderer serves all three songs, since Render is const and works on its own buffer.
        const soundgen::MusicLoop music;
        WavWriter::Write(dir / "music_menu.wav", music.Render(soundgen::MusicLoop::Menu()));
        WavWriter::Write(dir / "music_game.wav", music.Render(soundgen::MusicLoop::Game()));
        WavWriter::Write(dir / "music_winter.wav", music.Render(soundgen::MusicLoop::Winter()));
    } catch (const std::exception& e) {
        std::cerr << "soundgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
