// Turns a track's description (key, mode, tempo, chord cycle, which layers play in which bar,
// their patterns) into a seamless stereo loop of whole bars. Notes that ring past the end and
// the effect tails are folded back onto the start, so the last sample leads into the first as
// in the middle of the piece. Does not encode (MusicEncoder) or name tracks (Music).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen {

using t_mode = std::array<int, 7>;  // semitones of the seven scale steps above the tonic
inline constexpr t_mode kIonian{0, 2, 4, 5, 7, 9, 11};
inline constexpr t_mode kDorian{0, 2, 3, 5, 7, 9, 10};
inline constexpr t_mode kPhrygian{0, 1, 3, 5, 7, 8, 10};
inline constexpr t_mode kLydian{0, 2, 4, 6, 7, 9, 11};
inline constexpr t_mode kMixolydian{0, 2, 4, 5, 7, 9, 10};
inline constexpr t_mode kAeolian{0, 2, 3, 5, 7, 8, 10};
inline constexpr t_mode kHarmonicMinor{0, 2, 3, 5, 7, 8, 11};

// A melody note: position and length in sixteenths from the start of the melody's cycle,
// pitch as a scale step above the tonic (7 is the octave; negative goes below).
struct t_melodyNote {
    int step = 0;
    int degree = 0;
    int length = 4;
};

enum class ARP { UP, DOWN, UP_DOWN, ALTERNATE, RANDOM };

// Arrangement strings hold one character per bar: '.' silent, 'o' soft, 'x' full (a shorter
// string repeats). Pattern strings hold one character per sixteenth of a bar.
struct t_trackStyle {
    const char* file = "";
    float bpm = 90.0f;
    int bars = 16;
    int root = 50;  // MIDI note of the tonic
    t_mode mode = kAeolian;
    std::vector<int> chords{0};  // the scale step each chord is built on, one per chordBars
    int chordBars = 1;
    int chordSize = 3;  // 3 triads, 4 sevenths
    uint64_t seed = 1;

    const char* pad = "x";
    const char* arp = ".";
    const char* bass = ".";
    const char* lead = ".";
    const char* bell = ".";   // the lead's melody doubled an octave up on a bell
    const char* drums = ".";  // 'o': only the hats and shaker
    const char* bubbles = "o";
    const char* swell = ".";

    float padLevel = 0.06f;
    int padCentre = 62;         // MIDI note the pad's voicing gathers around
    float padCutoff = 1400.0f;  // Hz; lower is darker and more underwater
    float padResonance = 0.8f;
    float padMotion = 0.5f;  // octaves the cutoff swings over the loop
    float padAttack = 0.8f;  // seconds

    ARP arpPattern = ARP::UP;
    int arpRate = 2;  // sixteenths per arpeggio note
    int arpOctaves = 2;
    int arpBase = 67;  // lowest arpeggio note is the first chord tone at or above this
    float arpLevel = 0.12f;
    float arpBright = 0.35f;
    float arpDecay = 0.28f;

    // 'x' root, 'o' root an octave up, '5' the fifth, '-' hold the previous note, '.' rest.
    const char* bassPattern = "x-------x-------";
    float bassLevel = 0.13f;
    float bassGrit = 0.0f;
    int bassBase = 36;

    // 'x' full, 'o' soft, '.' none; in the hat pattern 'O' is an open hat.
    const char* kick = "x.......x.......";
    const char* snare = "................";
    const char* hat = "..x...x...x...x.";
    const char* shaker = "................";
    float drumLevel = 0.4f;
    float kickPunch = 0.0f;
    float swing = 0.0f;  // 0..1: delay of the off-beat sixteenths

    std::vector<t_melodyNote> melody{};  // empty: one is composed from the seed
    int melodyBars = 8;
    int leadOctave = 1;  // octaves above the tonic for scale step 0
    float leadLevel = 0.11f;
    float bellLevel = 0.08f;

    int echoSteps = 3;  // the echo repeats after this many sixteenths
    float echoFeedback = 0.35f;
    float reverbRoom = 0.82f;
    float reverbMix = 0.9f;
    float bubbleRate = 1.5f;  // per bar at full level
};

struct t_stereo {
    std::vector<float> left, right;
};

// The loop is round(bars * 4 beats * 60 / bpm * rate) frames long, peak normalised unless
// asked not to (to compare the levels of layers).
t_stereo composeTrack(const t_trackStyle& style, bool normalise = true);
// Frames of the loop, for checks.
size_t loopFrames(const t_trackStyle& style);
// The melody the lead plays: the given one, or one composed from the seed over melodyBars.
std::vector<t_melodyNote> melodyOf(const t_trackStyle& style);

}  // namespace assetgen
