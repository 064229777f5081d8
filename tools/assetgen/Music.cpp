// The styles of the thirteen tracks. One family sound throughout: slow
// detuned pads under water, glassy plucked arpeggios with echoes, round bass, soft drums and
// bubbles; each planet has its own key, mode and tempo, the boss tracks are faster and darker.
#include "tools/assetgen/Music.h"

#include <algorithm>
#include <cstring>

#include "tools/assetgen/MusicEncoder.h"
#include "tools/assetgen/MusicMix.h"

namespace assetgen {

namespace {

// The title theme's melody in D major (step 0 = D4), eight bars over I vi IV V I vi ii V.
// It rises to the sixth, falls home, climbs to the octave and ends on the ninth, which
// resolves up into the first note again when the track loops.
const std::vector<t_melodyNote> kThemeMelody = {
    {0, 2, 4},    {4, 4, 4},   {8, 5, 6},   {14, 4, 2},   // F# A B A
    {16, 2, 8},   {24, 1, 4},  {28, 0, 4},                // F# E D
    {32, 3, 4},   {36, 5, 4},  {40, 7, 6},  {46, 6, 2},   // G B D C#
    {48, 4, 12},  {60, 1, 2},  {62, 2, 2},                // A ... E F#
    {64, 4, 4},   {68, 7, 4},  {72, 9, 6},  {78, 8, 2},   // A D F# E
    {80, 7, 8},   {88, 5, 4},  {92, 4, 4},                // D B A
    {96, 3, 4},   {100, 5, 4}, {104, 4, 4}, {108, 3, 4},  // G B A G
    {112, 1, 12},                                         // E
};

std::vector<t_trackStyle> buildTracks() {
    // A bar is 16 sixteenths, or four beats, so a track runs for bars * 4 * 60 / bpm seconds: the
    // theme's 20 bars at 80 bpm give 60 s. Its melody notes are start, scale step and length, in
    // sixteenths: {8, 5, 6} begins at 8 and ends at 14, where {14, 4, 2} takes over. The last one,
    // {112, 1, 12}, ends at 124, inside the 8 * 16 = 128 that melodyBars spans.
    std::vector<t_trackStyle> t;

    // 0: the title theme. Calm, major, the melody from the first bar.
    t.push_back({.file = "Morvalind_opt2_Theme.mp3",
                 .bpm = 80.0f,
                 .bars = 20,
                 .root = 50,
                 .mode = kIonian,
                 .chords = {0, 5, 3, 4, 0, 5, 1, 4},
                 .seed = 100,
                 .arp = "oooooooxxxxxxxxxoooo",
                 .bass = "....xxxxxxxxxxxxoooo",
                 .lead = "xxxxxxxxxxxxxxxx....",
                 .bell = "........xxxxxxxx....",
                 .drums = "........xxxxxxxo....",
                 .bubbles = "o",
                 .swell = "...................x",
                 .padLevel = 0.06f,
                 .padCentre = 57,
                 .padCutoff = 1600.0f,
                 .padAttack = 1.0f,
                 .arpPattern = ARP::UP_DOWN,
                 .arpRate = 2,
                 .arpOctaves = 2,
                 .arpBase = 50,
                 .arpLevel = 0.08f,
                 .arpBright = 0.3f,
                 .arpDecay = 0.35f,
                 .bassPattern = "x-------x---5---",
                 .bassLevel = 0.12f,
                 .kick = "x.........x.....",
                 .hat = "....o.......o...",
                 .shaker = "..o...o...o...o.",
                 .drumLevel = 0.45f,
                 .melody = kThemeMelody,
                 .melodyBars = 8,
                 .leadOctave = 1,
                 .leadLevel = 0.12f,
                 .bellLevel = 0.07f,
                 .echoSteps = 6,
                 .echoFeedback = 0.3f});

    // 1: planet 10000 (blue). D dorian, unhurried, deep.
    t.push_back({.file = "Morvalind_gameplay_Planet_4.mp3",
                 .bpm = 96.0f,
                 .bars = 24,
                 .root = 50,
                 .mode = kDorian,
                 .chords = {0, 3, 0, 6},
                 .chordBars = 2,
                 .chordSize = 4,
                 .seed = 201,
                 .arp = "ooooxxxxxxxxxxxxxxxxxxxx",
                 .bass = "....xxxxxxxxxxxxxxxxxxxx",
                 .lead = "........xxxxxxxx........",
                 .bell = "................xxxxxxxx",
                 .drums = "....ooooxxxxxxxxxxxxxxoo",
                 .bubbles = "x",
                 .swell = ".......x................",
                 .padCentre = 60,
                 .padCutoff = 1200.0f,
                 .arpPattern = ARP::ALTERNATE,
                 .arpRate = 2,
                 .arpBase = 62,
                 .arpBright = 0.3f,
                 .bassPattern = "x-----o-x-----5-",
                 .kick = "x.......x.......",
                 .hat = "..o...o...o...o.",
                 .shaker = "x.o.x.o.x.o.x.o.",
                 .leadOctave = 1,
                 .leadLevel = 0.1f});

    // 2: the bonus planet, against the clock: bright, bouncy, 90 s.
    t.push_back({.file = "Moster's_Base_music_90s.mp3",
                 .bpm = 128.0f,
                 .bars = 48,
                 .root = 48,
                 .mode = kIonian,
                 .chords = {0, 4, 5, 3},
                 .seed = 302,
                 .arp = "ooooxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxooooooooxxxx",
                 .bass = "....xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx........xxxx",
                 .lead = "....................xxxxxxxxxxxxxxxx............",
                 .bell = "....................................xxxxxxxx....",
                 .drums = "....xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxooooooooxxxx",
                 .bubbles = "o",
                 .swell = "...................x...................x.......x",
                 .padCentre = 60,
                 .padCutoff = 1800.0f,
                 .arpPattern = ARP::UP_DOWN,
                 .arpRate = 1,
                 .arpBase = 60,
                 .arpLevel = 0.08f,
                 .arpBright = 0.4f,
                 .arpDecay = 0.2f,
                 .bassPattern = "x-.x-.x-x-.x-.5-",
                 .bassLevel = 0.14f,
                 .kick = "x...x...x...x...",
                 .snare = "....o.......o...",
                 .hat = "..x...x...x...x.",
                 .shaker = "xoxoxoxoxoxoxoxo",
                 .drumLevel = 0.45f,
                 .leadOctave = 1,
                 .leadLevel = 0.1f,
                 .echoSteps = 3});

    // 3: planet 10002 (green). G mixolydian, playful, swung sixteenths.
    t.push_back({.file = "Morvalind_gameplay_Planet_2.mp3",
                 .bpm = 112.0f,
                 .bars = 28,
                 .root = 55,
                 .mode = kMixolydian,
                 .chords = {0, 6, 3, 0},
                 .seed = 403,
                 .arp = "ooooxxxxxxxxxxxxxxxx....xxxx",
                 .bass = "....xxxxxxxxxxxxxxxx....xxxx",
                 .lead = "........xxxxxxxxxxxxxxxx....",
                 .bell = "....................xxxx....",
                 .drums = "....xxxxxxxxxxxxxxxxoooooxxx",
                 .bubbles = "x",
                 .swell = "...................x...x....",
                 .padCentre = 62,
                 .padCutoff = 1500.0f,
                 .arpPattern = ARP::UP,
                 .arpRate = 1,
                 .arpBase = 62,
                 .arpLevel = 0.08f,
                 .arpBright = 0.25f,
                 .arpDecay = 0.2f,
                 .bassPattern = "x-.x-.x-..x-.x-.",
                 .kick = "x.....x...x.....",
                 .snare = "....o.......o...",
                 .hat = "o.x.o.x.o.x.o.x.",
                 .swing = 0.25f,
                 .leadOctave = 1,
                 .leadLevel = 0.1f,
                 .echoSteps = 3});

    // 4: planet 10003 (orange). F lydian, warm and floating.
    t.push_back({.file = "Morvalind_gameplay_Planet_3.mp3",
                 .bpm = 100.0f,
                 .bars = 24,
                 .root = 53,
                 .mode = kLydian,
                 .chords = {0, 1, 5, 4},
                 .chordSize = 4,
                 .seed = 504,
                 .arp = "xxxxxxxxxxxxxxxxxxxxxxxx",
                 .bass = "....xxxxxxxxxxxxxxxxxxxx",
                 .lead = "........xxxxxxxx........",
                 .bell = "................xxxxxxxx",
                 .drums = "....xxxxxxxxxxxxxxxxxxoo",
                 .bubbles = "o",
                 .swell = ".......x...............x",
                 .padCentre = 60,
                 .padCutoff = 1800.0f,
                 .arpPattern = ARP::RANDOM,
                 .arpRate = 2,
                 .arpBase = 60,
                 .arpBright = 0.35f,
                 .bassPattern = "x-------x---o---",
                 .kick = "x.......x..x....",
                 .hat = "..x...x...x...x.",
                 .shaker = "o.o.o.o.o.o.o.o.",
                 .leadOctave = 1,
                 .leadLevel = 0.1f});

    // 5: planet 10004 (purple). B minor, slow, dark and mysterious.
    t.push_back({.file = "Morvalind_gameplay_Planet_1.mp3",
                 .bpm = 84.0f,
                 .bars = 20,
                 .root = 47,
                 .mode = kAeolian,
                 .chords = {0, 5, 2, 6},
                 .seed = 605,
                 .arp = "ooooxxxxxxxxxxxxxxxx",
                 .bass = "....xxxxxxxxxxxxxxxx",
                 .lead = "........xxxxxxxx....",
                 .bell = "....xxxx............",
                 .drums = "....oooxxxxxxxxxxxoo",
                 .bubbles = "x",
                 .swell = ".......x............",
                 .padCentre = 59,
                 .padCutoff = 1000.0f,
                 .padResonance = 1.0f,
                 .arpPattern = ARP::DOWN,
                 .arpRate = 2,
                 .arpBase = 59,
                 .arpBright = 0.4f,
                 .arpDecay = 0.35f,
                 .kick = "x.......x.......",
                 .hat = "....o.......o...",
                 .leadOctave = 1,
                 .leadLevel = 0.11f,
                 .echoSteps = 3,
                 .echoFeedback = 0.45f});

    // 6-9: the bosses. Minor and harmonic minor, driving bass, four on the floor, dark pads.
    t.push_back({.file = "Morvalind_Planet_4_intense_30s.mp3",
                 .bpm = 128.0f,
                 .bars = 16,
                 .root = 50,
                 .mode = kHarmonicMinor,
                 .chords = {0, 5, 3, 4},
                 .seed = 706,
                 .arp = "x",
                 .bass = "x",
                 .lead = "........xxxxxxxx",
                 .drums = "x",
                 .bubbles = ".",
                 .swell = ".......x.......x",
                 .padLevel = 0.055f,
                 .padCentre = 57,
                 .padCutoff = 800.0f,
                 .padResonance = 1.6f,
                 .padMotion = 0.8f,
                 .arpPattern = ARP::UP,
                 .arpRate = 1,
                 .arpBase = 62,
                 .arpLevel = 0.09f,
                 .arpBright = 0.5f,
                 .arpDecay = 0.16f,
                 .bassPattern = "x.x.x.x.x.x.x.x.",
                 .bassLevel = 0.2f,
                 .bassGrit = 0.5f,
                 .kick = "x...x...x...x...",
                 .snare = "....x.......x...",
                 .hat = "xoxoxoxoxoxoxoxo",
                 .drumLevel = 0.38f,
                 .kickPunch = 0.5f,
                 .leadOctave = 1,
                 .leadLevel = 0.09f,
                 .echoSteps = 3,
                 .reverbRoom = 0.7f});
    // Keeps root 55 of the gameplay track with the same planet number, but goes from mixolydian to
    // phrygian and from 112 to 144 bpm. The 18 bars are 72 beats, and 72 * 60 / 144 = 30 s, the
    // length in the file name. A new tempo therefore needs a new bar count, and with it new
    // per-bar strings.
    t.push_back({.file = "Morvalind_Planet_2_intense_30s.mp3",
                 .bpm = 144.0f,
                 .bars = 18,
                 .root = 55,
                 .mode = kPhrygian,
                 .chords = {0, 1, 0, 6},
                 .seed = 807,
                 .arp = "x",
                 .bass = "x",
                 .lead = "........xxxxxxxx..",
                 .drums = "xxxxxxxxxxxxxxxxox",
                 .bubbles = ".",
                 .swell = ".......x.........x",
                 .padLevel = 0.055f,
                 .padCentre = 58,
                 .padCutoff = 900.0f,
                 .padResonance = 1.5f,
                 .padMotion = 0.8f,
                 .arpPattern = ARP::ALTERNATE,
                 .arpRate = 1,
                 .arpBase = 62,
                 .arpLevel = 0.09f,
                 .arpBright = 0.45f,
                 .arpDecay = 0.15f,
                 .bassPattern = "x..x..x.x..x..x.",
                 .bassLevel = 0.2f,
                 .bassGrit = 0.4f,
                 .kick = "x..x..x...x..x..",
                 .snare = "....x.......x...",
                 .hat = "x.x.x.x.x.x.x.x.",
                 .drumLevel = 0.38f,
                 .kickPunch = 0.4f,
                 .leadOctave = 1,
                 .leadLevel = 0.09f,
                 .echoSteps = 3,
                 .reverbRoom = 0.7f});
    // Root 53 again matches the gameplay track of the same number, now aeolian instead of lydian.
    // At 160 bpm it takes 20 bars to fill the 30 s: 80 * 60 / 160. The lead is marked for bars 5
    // to 12 and the bell for 13 to 20, so one starts where the other stops. The snare has a single
    // mark per bar, at step 8, where the other three boss tracks have two.
    t.push_back({.file = "Morvalind_Planet_3_intense_30s.mp3",
                 .bpm = 160.0f,
                 .bars = 20,
                 .root = 53,
                 .mode = kAeolian,
                 .chords = {0, 6, 5, 6},
                 .seed = 908,
                 .arp = "x",
                 .bass = "x",
                 .lead = "....xxxxxxxx........",
                 .bell = "............xxxxxxxx",
                 .drums = "x",
                 .bubbles = ".",
                 .swell = "...x.......x.......x",
                 .padLevel = 0.055f,
                 .padCentre = 60,
                 .padCutoff = 900.0f,
                 .padResonance = 1.4f,
                 .padMotion = 0.9f,
                 .arpPattern = ARP::RANDOM,
                 .arpRate = 1,
                 .arpBase = 60,
                 .arpLevel = 0.08f,
                 .arpBright = 0.5f,
                 .arpDecay = 0.14f,
                 .bassPattern = "x-x-x-x-x-x-x-x-",
                 .bassLevel = 0.19f,
                 .bassGrit = 0.6f,
                 .kick = "x.........x.....",
                 .snare = "........x.......",
                 .hat = "x.x.x.x.x.x.x.x.",
                 .drumLevel = 0.4f,
                 .kickPunch = 0.5f,
                 .leadOctave = 1,
                 .leadLevel = 0.09f,
                 .echoSteps = 3,
                 .reverbRoom = 0.7f});
    // Shares root 47 with its gameplay track, moving from aeolian to phrygian and from 84 to 144
    // bpm; 18 bars again make 30 s. The bass has its x marks at steps 0, 3, 6, 8, 11 and 14, which
    // is a 3 + 3 + 2 group filling half a bar, played twice. The kick marks the four beats at 0,
    // 4, 8 and 12 and adds one more at 14.
    t.push_back({.file = "Morvalind_Planet_1_intense_30s.mp3",
                 .bpm = 144.0f,
                 .bars = 18,
                 .root = 47,
                 .mode = kPhrygian,
                 .chords = {0, 1, 6, 5},
                 .seed = 1009,
                 .arp = "x",
                 .bass = "x",
                 .lead = "........xxxxxxxx..",
                 .drums = "x",
                 .bubbles = ".",
                 .swell = ".......x.........x",
                 .padLevel = 0.055f,
                 .padCentre = 57,
                 .padCutoff = 750.0f,
                 .padResonance = 1.6f,
                 .padMotion = 0.8f,
                 .arpPattern = ARP::DOWN,
                 .arpRate = 1,
                 .arpBase = 59,
                 .arpLevel = 0.09f,
                 .arpBright = 0.5f,
                 .arpDecay = 0.15f,
                 .bassPattern = "x-.x-.x-x-.x-.x-",
                 .bassLevel = 0.2f,
                 .bassGrit = 0.5f,
                 .kick = "x...x...x...x.x.",
                 .snare = "....x.......x...",
                 .hat = "oxoxoxoxoxoxoxox",
                 .drumLevel = 0.38f,
                 .kickPunch = 0.5f,
                 .leadOctave = 1,
                 .leadLevel = 0.09f,
                 .echoSteps = 3,
                 .reverbRoom = 0.7f});

    // 10: the flight between planets: weightless, bright, no drums, 15 s.
    t.push_back({.file = "Morvalind_Travel_to_Zone_15s.mp3",
                 .bpm = 64.0f,
                 .bars = 4,
                 .root = 52,
                 .mode = kLydian,
                 .chords = {0, 1},
                 .chordBars = 2,
                 .chordSize = 4,
                 .seed = 1110,
                 .arp = "x",
                 .bass = "o",
                 .bubbles = "x",
                 .padCentre = 64,
                 .padCutoff = 2200.0f,
                 .padMotion = 0.6f,
                 .arpPattern = ARP::UP,
                 .arpRate = 1,
                 .arpOctaves = 3,
                 .arpBase = 64,
                 .arpLevel = 0.07f,
                 .arpBright = 0.4f,
                 .arpDecay = 0.3f,
                 .bassPattern = "x---------------",
                 .echoSteps = 3,
                 .echoFeedback = 0.5f,
                 .bubbleRate = 4.0f});

    // 11: game over: A minor, slow, a falling melody, no drums.
    t.push_back({.file = "Morvalind_Game_Over.mp3",
                 .bpm = 64.0f,
                 .bars = 16,
                 .root = 45,
                 .mode = kAeolian,
                 .chords = {0, 5, 3, 4},
                 .seed = 1211,
                 .arp = "oooooooooooooooo",
                 .bass = "o",
                 .lead = "....xxxxxxxx....",
                 .bell = "........xxxxxxxx",
                 .bubbles = "o",
                 .padCentre = 57,
                 .padCutoff = 900.0f,
                 .padAttack = 1.4f,
                 .arpPattern = ARP::DOWN,
                 .arpRate = 4,
                 .arpBase = 57,
                 .arpDecay = 0.5f,
                 .bassPattern = "x---------------",
                 .leadOctave = 1,
                 .leadLevel = 0.1f,
                 .echoSteps = 4,
                 .echoFeedback = 0.4f});

    // 12: the story comic: E minor, a music box over a slow heartbeat, 10 s.
    t.push_back({.file = "Morvalind_Comic_intro_10s_music2.mp3",
                 .bpm = 96.0f,
                 .bars = 4,
                 .root = 52,
                 .mode = kAeolian,
                 .chords = {0, 5, 2, 6},
                 .seed = 1312,
                 .arp = "x",
                 .drums = "x",
                 .bubbles = "o",
                 .padCentre = 59,
                 .padCutoff = 1100.0f,
                 .padAttack = 0.5f,
                 .arpPattern = ARP::UP,
                 .arpRate = 2,
                 .arpBase = 64,
                 .arpLevel = 0.1f,
                 .arpBright = 0.6f,
                 .arpDecay = 0.4f,
                 .kick = "x..x............",
                 .hat = "................",
                 .drumLevel = 0.3f});
    // findTrack() goes by file name, not by position, so the names must stay distinct. Seeds
    // follow the position as 100 + 101 * index: index 7 has 807 and index 12 has 1312. Bars and
    // tempo also fix the other lengths given in file names: 48 bars at 128 bpm are 90 s, 4 at 64
    // are 15 s and 4 at 96 are 10 s.
    return t;
}

}  // namespace

// Builds the list on the first call and hands out the same one afterwards, so references and
// pointers into it stay valid while the program runs. The first call must not come from a static
// initializer in another file: buildTracks() reads kThemeMelody, which is itself set up during
// static initialization and might not exist yet.
const std::vector<t_trackStyle>& musicTracks() {
    // The language runs this initializer once even if several threads arrive together; the late
    // ones wait for it. Since the list is const from then on, reading it needs no lock.
    static const std::vector<t_trackStyle> tracks = buildTracks();
    return tracks;
}

// Compares the whole name, case and extension included: "Morvalind_Game_Over.mp3" is found,
// "morvalind_game_over.mp3" is not. The result points into the static list, so the caller must not
// delete it, and must expect nullptr for an unknown name.
const t_trackStyle* findTrack(const std::string& file) {
    // The loop variable has to be a reference: with a copy, the returned address would dangle as
    // soon as the function ends.
    for (const auto& t : musicTracks())
        if (file == t.file) return &t;
    return nullptr;
}

// Returns the first problem found as a short text, or an empty string when the style passes. It
// covers tempo, bar count, the presence of chords and the string lengths. It does not look at
// which characters the strings hold, nor at levels, melody or seed.
std::string checkStyle(const t_trackStyle& style) {
    // Both ends are allowed. With four beats to a bar, 30 bpm makes a bar of 8 s and 240 bpm one
    // of 1 s; the tracks above lie between 64 and 160.
    if (style.bpm < 30.0f || style.bpm > 240.0f) return "tempo out of range";
    // Comes before the arrangement check, which casts bars to size_t; a negative count would turn
    // into a huge length there.
    if (style.bars < 1) return "no bars";
    // One chord is enough, and the number is not tied to bars: the travel track has two chords for
    // 4 bars, the theme eight for 20.
    if (style.chords.empty()) return "no chords";
    // Pairs each string with the word used in the message, so one loop can test them all; a new
    // per-bar field needs a row here to be checked. strlen() needs a real string in every field,
    // also in those an entry leaves out: no track above sets pad, so its default is what gets
    // measured.
    const std::pair<const char*, const char*> arrangement[] = {
        {"pad", style.pad},   {"arp", style.arp},     {"bass", style.bass},       {"lead", style.lead},
        {"bell", style.bell}, {"drums", style.drums}, {"bubbles", style.bubbles}, {"swell", style.swell}};
    for (const auto& [name, text] : arrangement) {
        const size_t n = std::strlen(text);
        // A single character stands for the whole track; otherwise there must be one for each bar.
        // With 18 bars, a lead of 16 characters returns "lead arrangement has 16 bars, not 1 or
        // 18". An empty string has length 0 and fails, so even the bosses' bubbles carry one
        // character, ".".
        if (n != 1 && n != static_cast<size_t>(style.bars))
            return std::string(name) + " arrangement has " + std::to_string(n) + " bars, not 1 or " +
                   std::to_string(style.bars);
    }
    // Bass is in both tables, by bar above and by sixteenth here; the words "arrangement" and
    // "pattern" in the message tell the two apart. The arpeggio has no row because arpPattern is
    // an enum value, not a string.
    const std::pair<const char*, const char*> patterns[] = {{"bass", style.bassPattern},
                                                            {"kick", style.kick},
                                                            {"snare", style.snare},
                                                            {"hat", style.hat},
                                                            {"shaker", style.shaker}};
    // The length is 16 whatever the bar count, since a pattern describes a single bar. One
    // character is no shorthand here, which is why the comic track spells out sixteen dots for its
    // hat.
    for (const auto& [name, text] : patterns)
        if (std::strlen(text) != 16) return std::string(name) + " pattern is not 16 sixteenths";
    // An empty string means no fault was found, so callers test the result with empty().
    return {};
}

std::vector<uint8_t> renderMusic(const std::string& file) {
    const t_trackStyle* style = findTrack(file);
    // An unknown name is not logged; the empty vector is the only sign, so the caller has to test
    // for it before using the bytes.
    if (!style) return {};
    const t_stereo loop = composeTrack(*style);
    // Only the sample rate is set, and the other encoder options keep their defaults. The rate
    // must be the one the samples were composed at, or pitch and length both change: samples made
    // for 48000 per second but labelled 24000 would last twice as long and sound an octave lower.
    return encodeMp3(loop.left, loop.right, {.sampleRate = kMusicRate});
}

}  // namespace assetgen
