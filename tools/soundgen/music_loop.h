#pragma once

#include <vector>

#include "dsp.h"

namespace soundgen {

/// What a music loop plays: tempo, one chord per bar, a lead line in eighths, and its style.
struct Song {
    int bpm = 100;                         // 100 and 120 give a whole number of samples per beat
    std::vector<std::vector<int>> chords;  // MIDI notes, lowest first; one entry per bar
    std::vector<int> melody;               // MIDI note or -1 per eighth, from the first bar
    int melodyFromBar = 0;                 // the lead comes in here (and again half way)
    bool driving = false;                  // four-on-the-floor and arpeggios for the runs
};

/// Renders a song as a seamless loop: every note, tail and echo that runs past the end sounds
/// over the start, as it would when the loop goes round.
class MusicLoop {
  public:
    static Song Menu();
    static Song Game();
    /// The snowy pass's run: the drive's pulse in D minor, the lead an octave up like bells.
    static Song Winter();

    Buffer Render(const Song& song) const;

  private:
    void Drums(Buffer& out, const Song& s, long beat) const;
    void Harmony(Buffer& out, const Song& s, long beat) const;
    void BassLine(Buffer& out, const Song& s, long beat) const;
    void Lead(Buffer& out, const Song& s, long beat) const;
};

}  // namespace soundgen
