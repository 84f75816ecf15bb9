/*
 * Describes three songs as data and renders any such Song into one looping buffer. Render sizes
 * the buffer from tempo and chord count, then four layers add their notes to it on a shared grid
 * of samples per beat. Notes are mixed in with wrapping on, so tails past the last bar land on the
 * first. Echo, saturation and levelling follow once all layers are in. The `driving` flag picks
 * between two arrangements in each layer.
 */
#include "music_loop.h"

#include <cstddef>
#include <cstdint>

#include "instruments.h"

namespace soundgen {

namespace {
namespace in = instruments;
// The 16 arpeggio steps, the 8 bass eighths and the division by 8 in Lead also assume four beats,
// so this cannot change alone.
constexpr int kBeatsPerBar = 4;
}  // namespace

Song MusicLoop::Menu() {
    // A relaxed F major turn for the garage.
    const std::vector<int> fmaj7 = {53, 57, 60, 64}, dm7 = {50, 53, 57, 60},
                           bbmaj7 = {46, 50, 53, 57}, c = {48, 52, 55, 58}, am7 = {45, 48, 52, 55},
                           csus = {48, 53, 55, 60};
    Song s;
    s.bpm = 100;
    s.chords = {fmaj7, dm7, bbmaj7, c, fmaj7, am7, bbmaj7, csus,
                fmaj7, dm7, bbmaj7, c, fmaj7, am7, bbmaj7, csus};
    // 32 eighths make four bars. A -1 starts no note, but it does not cut the one still ringing.
    s.melody = {72, -1, 77, -1, 79, 77, -1, 74, 77, -1, -1, -1, 72, -1, 74, -1,
                70, -1, 74, -1, 77, -1, 74, 72, 72, -1, -1, -1, -1, -1, -1, -1};
    // With 16 chords the phrase fills bars 4 to 7 and 12 to 15, counted from zero, leaving the
    // bars between to the backing.
    s.melodyFromBar = 4;
    return s;
}

Song MusicLoop::Game() {
    // An upbeat A minor drive: Am F C G.
    const std::vector<int> am = {57, 60, 64}, f = {53, 57, 60}, cmaj = {55, 60, 64},
                           g = {55, 59, 62};
    Song s;
    s.bpm = 120;
    // Four passes of four chords make 16 bars, so both entries of the lead, at bars 4 and 12, fall
    // on the first chord.
    for (int i = 0; i < 4; ++i) s.chords.insert(s.chords.end(), {am, f, cmaj, g});
    s.melody = {76, -1, 76, 74, 72, -1, 69, -1, 72, -1, 72, 74, 76, -1, 72, -1,
                79, -1, 79, 76, 74, -1, 72, -1, 74, -1, -1, 71, 74, -1, -1, -1};
    s.melodyFromBar = 4;
    s.driving = true;
    return s;
}

Song MusicLoop::Winter() {
    // Dm Bb F C, then Dm Bb Gm A: the same pulse as the drive, colder.
    const std::vector<int> dm = {50, 57, 62, 65}, bb = {46, 53, 58, 62}, f = {53, 57, 60, 65},
                           c = {48, 55, 60, 64}, gm = {55, 58, 62}, a = {57, 61, 64};
    Song s;
    s.bpm = 120;
    for (int i = 0; i < 2; ++i) s.chords.insert(s.chords.end(), {dm, bb, f, c, dm, bb, gm, a});
    s.melody = {86, -1, 81, -1, 84, 86, -1, 81, 82, -1, 77, -1, 79, -1, 81, -1,
                81, -1, 77, 81, 84, -1, 81, -1, 79, -1, 76, -1, 81, -1, -1, -1};
    s.melodyFromBar = 4;
    s.driving = true;
    return s;
}

Buffer MusicLoop::Render(const Song& song) const {
    // All positions derive from this whole number of samples: 26460 at 100 bpm, 22050 at 120. A
    // tempo that does not divide evenly loses the fraction here, but the layers stay aligned.
    const long beat = long(kRate * 60 / song.bpm);
    Buffer out(size_t(beat * kBeatsPerBar * long(song.chords.size())), 0.0f);
    Drums(out, song, beat);
    Harmony(out, song, beat);
    BassLine(out, song, beat);
    Lead(out, song, beat);
    // The echo repeats after three quarters of a beat, 19845 samples at 100 bpm. It runs before
    // Saturate and Normalise so that the final level includes it.
    LoopedEcho(out, beat * 3 / 4, 0.3f, song.driving ? 0.12f : 0.25f);
    for (float& x : out) x = Saturate(x, 1.2f);
    Normalise(out, -18, -1);
    return out;
}

void MusicLoop::Drums(Buffer& out, const Song& s, long beat) const {
    const long bars = long(s.chords.size());
    // The kick takes no seed, so one rendering serves every hit.
    const Buffer kick = in::Kick(s.driving ? 0.9f : 0.6f);
    for (long bar = 0; bar < bars; ++bar) {
        const long at = bar * kBeatsPerBar * beat;
        for (int b = 0; b < kBeatsPerBar; ++b) {
            const long t = at + b * beat;
            if (s.driving || b == 0 || b == 2) MixInto(out, kick, t, 1, true);
            if (b == 1 || b == 3) {
                // The seed follows bar and beat: bar 2, beat 3 gives 17. As b stays below 7, no
                // two of these hits share a seed.
                MixInto(out,
                        s.driving ? in::Clap(0.5f, uint32_t(bar * 7 + b))
                                  : in::Snare(0.3f, uint32_t(bar * 7 + b)),
                        t, 1, true);
            }
            // Eighth-note hats, the off-beats a touch louder; an open hat closes each bar.
            const bool lastOff = b == 3 && s.driving;
            MixInto(out, in::HiHat(0.12f, false, uint32_t(bar * 31 + b)), t, 1, true);
            MixInto(out, in::HiHat(s.driving ? 0.25f : 0.16f, lastOff, uint32_t(bar * 37 + b)),
                    t + beat / 2, 1, true);
        }
        // Every second bar of the relaxed style gets a softer extra kick half a beat after the one
        // on beat 2, counted from zero.
        if (!s.driving && bar % 2 == 1) MixInto(out, kick, at + beat * 5 / 2, 0.7f, true);
    }
}

void MusicLoop::Harmony(Buffer& out, const Song& s, long beat) const {
    const double beatSeconds = double(beat) / kRate;
    for (size_t bar = 0; bar < s.chords.size(); ++bar) {
        const long at = long(bar) * kBeatsPerBar * beat;
        const std::vector<int>& chord = s.chords[bar];
        for (int note : chord) {
            // Pads are asked to last 0.4 s beyond the bar so that neighbouring chords overlap; the
            // last bar's excess wraps onto the first.
            MixInto(out, in::Pad(MidiHz(note), beatSeconds * kBeatsPerBar + 0.4, 0.05f), at, 1,
                    true);
        }
        if (s.driving) {
            // Sixteenth arpeggio up the chord and its octave.
            for (int step = 0; step < 16; ++step) {
                // Steps 8 to 15 go up another octave, but the chord index keeps running. With {57,
                // 60, 64}, step 0 gives 69 and step 8 takes index 2, giving 64 + 24 = 88. An empty
                // chord would divide by zero.
                const int note = chord[size_t(step) % chord.size()] + (step / 8 % 2 ? 12 : 0) + 12;
                // Multiplying before dividing keeps rounding from building up: at 22050 samples
                // per beat, step 1 lands on 5512 and step 2 on exactly 11025.
                MixInto(out, in::Pluck(MidiHz(note), 0.25, 0.07f), at + step * beat / 4, 1, true);
            }
        } else {
            // Keys on the one and on the and-of-two, a lazy push.
            for (long hit : {0L, beat * 5 / 2}) {
                for (int note : chord) {
                    MixInto(out, in::Keys(MidiHz(note + 12), beatSeconds * 1.6, 0.07f), at + hit, 1,
                            true);
                }
            }
        }
    }
}

void MusicLoop::BassLine(Buffer& out, const Song& s, long beat) const {
    const double beatSeconds = double(beat) / kRate;
    for (size_t bar = 0; bar < s.chords.size(); ++bar) {
        const long at = long(bar) * kBeatsPerBar * beat;
        // The bass follows the first listed note, an octave down (53 gives 41), so reordering a
        // chord changes the bass line. Each chord needs at least one note.
        const int root = s.chords[bar][0] - 12;
        if (s.driving) {
            for (int e = 0; e < 8; ++e) {
                // Root and upper octave alternate; 0.45 of a beat in a half-beat slot separates
                // the notes.
                MixInto(out, in::Bass(MidiHz(root + (e % 2 ? 12 : 0)), beatSeconds * 0.45, 0.3f),
                        at + e * beat / 2, 1, true);
            }
        } else {
            MixInto(out, in::Bass(MidiHz(root), beatSeconds * 1.5, 0.35f), at, 1, true);
            MixInto(out, in::Bass(MidiHz(root + 7), beatSeconds, 0.3f), at + 2 * beat, 1, true);
            // Starting at beat 3.5 and lasting half a beat, this note leads up to the next bar
            // line.
            MixInto(out, in::Bass(MidiHz(root + 12), beatSeconds * 0.5, 0.25f), at + beat * 7 / 2,
                    1, true);
        }
    }
}

void MusicLoop::Lead(Buffer& out, const Song& s, long beat) const {
    const long bars = long(s.chords.size());
    const long phraseBars = long(s.melody.size()) / 8;
    for (long start : {long(s.melodyFromBar), long(s.melodyFromBar) + bars / 2}) {
        for (size_t i = 0; i < s.melody.size(); ++i) {
            // The second test is the same for the whole phrase, so an entry that would run past
            // the last bar is dropped entirely, not wrapped. With 16 bars, 12 + 4 just fits.
            if (s.melody[i] < 0 || start + phraseBars > bars) continue;
            const long at = start * kBeatsPerBar * beat + long(i) * beat / 2;
            const double hz = MidiHz(s.melody[i]);
            MixInto(out, s.driving ? in::Pluck(hz, 0.5, 0.22f) : in::Bell(hz, 0.9, 0.2f), at, 1,
                    true);
        }
    }
}

}  // namespace soundgen
