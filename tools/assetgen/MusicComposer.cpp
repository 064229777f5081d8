/*
 * Renders one style into a stereo loop. Score turns bars, sixteenths and scale steps into frames
 * and MIDI notes. composeTrack walks the bars and asks MusicMix to sound each layer whose
 * arrangement level is above zero, into buffers longer than the loop by a tail. Then filterPads
 * must run before runEffects, because the filtered pads add to the reverb send that runEffects
 * reads. Last, the tail is folded onto the start and the peak scaled. Random choices come from
 * generators seeded by the style, so the order of draws is part of the result.
 */
#include "tools/assetgen/MusicComposer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "tools/assetgen/MusicMix.h"
#include "tools/assetgen/SynthFilter.h"
#include "tools/assetgen/SynthRandom.h"
#include "tools/assetgen/SynthReverb.h"
#include "tools/assetgen/SynthSignal.h"

namespace assetgen {

namespace {

constexpr float kRate = static_cast<float>(kMusicRate);
// Long enough for a pad's release, the echoes and the reverb to fall below hearing.
constexpr float kTailSeconds = 8.0f;
// Four beats of four sixteenths. The motif, accent and strong-beat arithmetic below assumes this
// 4/4 grid as well, so changing the number alone is not enough.
constexpr int kStepsPerBar = 16;

// The arrangement wraps, so "x." plays the even bars and rests in the odd ones. Digits give finer
// steps in ninths: '6' is 0.67. An empty string or an unlisted character is silence, and the early
// return also keeps the modulo from dividing by zero.
float levelOf(const char* arrangement, int bar) {
    const size_t n = std::strlen(arrangement);
    if (n == 0) return 0.0f;
    const char c = arrangement[static_cast<size_t>(bar) % n];
    if (c == 'x') return 1.0f;
    if (c == 'o') return 0.55f;
    if (c >= '1' && c <= '9') return static_cast<float>(c - '0') / 9.0f;
    return 0.0f;
}

// Same wrapping as levelOf, but per sixteenth and without digits. 'O' counts as a full hit here;
// playDrums looks at the character again to learn that the hat is open.
float hitOf(const char* pattern, int step) {
    const size_t n = std::strlen(pattern);
    if (n == 0) return 0.0f;
    const char c = pattern[static_cast<size_t>(step) % n];
    if (c == 'x' || c == 'X' || c == 'O') return 1.0f;
    if (c == 'o') return 0.55f;
    return 0.0f;
}

// Timing, harmony and pitch of one style.
class Score {
public:
    // Keeps a reference to the style, which must outlive the Score. The tempo must be above zero.
    // The step length stays fractional: at 90 bpm a sixteenth lasts 60 / 90 / 4 = 0.167 s, rarely
    // a whole number of frames.
    explicit Score(const t_trackStyle& style)
        : m_style(style), m_stepFrames(static_cast<double>(kRate) * 60.0 / style.bpm / 4.0) {}

    // Frame of a sixteenth counted from the start; off-beat sixteenths lag by the swing.
    size_t stepFrame(int step) const {
        // Multiplies from the start of the track and rounds once, so rounding errors do not add up
        // over the bars. A swing of 1 delays an odd step by half a sixteenth; even steps, and so
        // bar lines, never move.
        double t = step * m_stepFrames;
        if (step % 2 == 1) t += m_style.swing * 0.5 * m_stepFrames;
        return static_cast<size_t>(std::llround(t));
    }
    // A plain duration without swing, for lengths that are not tied to a position in the bar.
    size_t stepsFrames(int steps) const { return static_cast<size_t>(std::llround(steps * m_stepFrames)); }
    size_t loopFrames() const {
        // The same product stepFrame rounds for the step after the last bar, so the final bar ends
        // exactly on the loop point.
        return static_cast<size_t>(std::llround(m_style.bars * kStepsPerBar * m_stepFrames));
    }
    double stepFrames() const { return m_stepFrames; }

    int chordDegree(int bar) const {
        const auto& c = m_style.chords;
        if (c.empty()) return 0;
        // Each chord lasts chordBars bars and the list then repeats: with chords {0, 5} and
        // chordBars 2, bars 0 and 1 give 0, bars 2 and 3 give 5, and bar 4 gives 0 again.
        return c[static_cast<size_t>(bar / std::max(1, m_style.chordBars)) % c.size()];
    }
    // MIDI note of a scale step above the tonic (any integer step).
    int pitch(int degree) const {
        // Floor division, since plain integer division would round negative steps towards zero and
        // leave a negative index into the mode. Step -1 gives octave -1 and inOctave 6; with root
        // 50 in Aeolian that is 50 - 12 + 10 = 48.
        const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
        const int inOctave = degree - octave * 7;
        return m_style.root + 12 * octave + m_style.mode[static_cast<size_t>(inOctave)];
    }
    // The chord tones of a bar as scale steps, stacked in thirds.
    std::vector<int> chordSteps(int bar) const {
        std::vector<int> steps;
        const int d = chordDegree(bar);
        // Every other scale step: a triad on step 4 is 4, 6, 8. There is at least one tone, which
        // the arpeggio relies on when it takes an index modulo the note count.
        for (int i = 0; i < std::max(1, m_style.chordSize); ++i) steps.push_back(d + 2 * i);
        return steps;
    }

private:
    const t_trackStyle& m_style;
    double m_stepFrames;
};

// Shifts by whole octaves into [low, high), keeping the note's name. The window must span at least
// 12 semitones, or the second loop can drop the note below low again. The callers use exactly 12,
// so each note has one possible place: 50 in [67, 79) becomes 74.
int placeNear(int note, int low, int high) {
    while (note < low) note += 12;
    while (note >= high) note -= 12;
    return note;
}

// A two-bar motif: rhythm in cells per beat, pitch as steps relative to the chord.
std::vector<t_melodyNote> makeMotif(SynthRandom& rng) {
    std::vector<t_melodyNote> motif;
    int offset = rng.below(3) * 2;  // start on a chord tone
    for (int beat = 0; beat < 8; ++beat) {
        const int at = beat * 4;
        int cell = rng.below(10);
        // The first beat may not rest or hold a long note, so a motif has at least one note.
        if (beat == 0 && cell >= 8) cell = 0;
        // When drawn, beat 6 becomes a two-beat note that also takes up beat 7, while beat 7
        // reached by itself becomes a rest.
        if (beat >= 6 && rng.chance(0.5f)) cell = beat == 6 ? 9 : 8;  // phrase ends long or resting
        auto note = [&](int step, int length) {
            // The current offset is stored first and then moved, so the draw decides the next
            // note's pitch. Six of the ten moves are single steps, which keeps the line mostly
            // smooth, and the clamp stops it from wandering out of range.
            motif.push_back({step, offset, length});
            const int moves[10] = {-1, -1, -1, 1, 1, 1, 2, -2, 3, 0};
            offset = std::clamp(offset + moves[rng.below(10)], -3, 9);
        };
        if (cell <= 3) {
            note(at, 4);
        } else if (cell <= 5) {
            note(at, 2);
            note(at + 2, 2);
        } else if (cell == 6) {
            note(at, 3);
            note(at + 3, 1);
        } else if (cell == 7) {
            note(at + 2, 2);  // syncopated
        } else if (cell == 9 && beat < 7) {
            // A half note: the extra increment skips the beat it covers. On beat 7 it would run
            // past the motif's two bars, so there cell 9 falls through and acts as a rest.
            note(at, 8);
            ++beat;
        }
        // cell 8: a rest
    }
    return motif;
}

// Lays the two motifs over the chords in two-bar blocks; eight bars make one A A B A. The chords
// are those of the first melodyBars bars, so later passes meet the same harmony when the whole
// chord cycle divides melodyBars.
std::vector<t_melodyNote> composeMelody(const t_trackStyle& style, const Score& score) {
    SynthRandom rng(style.seed * 7919u + 17u);
    // Elements of a braced list are evaluated left to right, so the two motifs take their draws
    // from the shared generator in a fixed order.
    const std::vector<t_melodyNote> motifs[2] = {makeMotif(rng), makeMotif(rng)};
    // A A B A': the shape a listener can hum after one pass.
    const int shape[4] = {0, 0, 1, 0};
    std::vector<t_melodyNote> out;
    const int blocks = std::max(1, style.melodyBars / 2);
    for (int b = 0; b < blocks; ++b) {
        const auto& motif = motifs[shape[b % 4]];
        const bool vary = b % 4 == 3;
        for (size_t n = 0; n < motif.size(); ++n) {
            const t_melodyNote& m = motif[n];
            const int bar = b * 2 + m.step / kStepsPerBar;
            const int chord = score.chordDegree(bar);
            int degree = chord + m.degree;  // motifs hold steps relative to the chord
            // Steps 0 and 8 of each bar, its first and third beats.
            if (m.step % 8 == 0) {
                // Strong beats land on a chord tone: the nearest of root, third and fifth.
                int best = degree, bestDistance = 99;
                for (int octave = -1; octave <= 2; ++octave)
                    for (int t : {0, 2, 4}) {
                        // Candidates come in rising order and only a strictly smaller distance
                        // wins, so a tie goes to the lower tone. On chord 3, degree 4 is one step
                        // from both 3 and 5 and becomes 3.
                        const int candidate = chord + t + 7 * octave;
                        if (std::abs(candidate - degree) < bestDistance) {
                            bestDistance = std::abs(candidate - degree);
                            best = candidate;
                        }
                    }
                degree = best;
            }
            // In the fourth block the last two notes may move a third down or up, so the closing A
            // is not a plain copy. This comes after the snap to chord tones, so the new pitch need
            // not be one.
            if (vary && n + 2 >= motif.size()) degree += (rng.below(3) - 1) * 2;
            out.push_back({b * 2 * kStepsPerBar + m.step, std::clamp(degree, -2, 11), m.length});
        }
    }
    return out;
}

// Gathers the chord into the octave from arpBase, sorts it, stacks copies an octave apart and then
// orders them by pattern. With root 50 in Aeolian, chord 0 and arpBase 67, the tones 50, 53, 57
// become 74, 77, 69, sorted 69, 74, 77; a second octave adds 81, 86, 89.
std::vector<int> arpNotes(const t_trackStyle& style, const Score& score, int bar) {
    std::vector<int> base;
    for (int s : score.chordSteps(bar))
        base.push_back(placeNear(score.pitch(s), style.arpBase, style.arpBase + 12));
    std::sort(base.begin(), base.end());
    std::vector<int> notes;
    for (int o = 0; o < std::max(1, style.arpOctaves); ++o)
        for (int n : base) notes.push_back(n + 12 * o);
    switch (style.arpPattern) {
        case ARP::UP:
            break;
        case ARP::DOWN:
            std::reverse(notes.begin(), notes.end());
            break;
        case ARP::UP_DOWN: {
            const size_t n = notes.size();
            // Appends the way down without the top and bottom notes, so neither sounds twice in a
            // row when the figure repeats: four notes give 0 1 2 3 2 1.
            for (size_t i = n - 1; i-- > 1;) {
                const int back = notes[i];
                notes.push_back(back);
            }
            break;
        }
        case ARP::ALTERNATE: {
            // Low and high halves interleaved: a rocking figure.
            std::vector<int> rocked;
            // The low half takes the extra note of an odd count: six notes give 0 3 1 4 2 5, five
            // give 0 3 1 4 2.
            const size_t half = (notes.size() + 1) / 2;
            for (size_t i = 0; i < half; ++i) {
                rocked.push_back(notes[i]);
                if (i + half < notes.size()) rocked.push_back(notes[i + half]);
            }
            notes = rocked;
            break;
        }
        case ARP::RANDOM: {
            // Random but the same every time this chord comes back, so it reads as a figure.
            SynthRandom rng(style.seed * 131u + static_cast<uint64_t>(score.chordDegree(bar)) * 977u);
            for (size_t i = notes.size(); i > 1; --i)
                std::swap(notes[i - 1], notes[static_cast<size_t>(rng.below(static_cast<int>(i)))]);
            break;
        }
    }
    return notes;
}

// Plays one bar of the bass pattern. Notes do not tie across the bar line: a hold stops at the
// last sixteenth, and a '-' that opens a bar is silent. Default "x-------x-------" gives two notes
// of eight sixteenths.
void playBass(const t_trackStyle& style, const Score& score, MusicMix& mix, int bar, float level) {
    const char* p = style.bassPattern;
    const int n = static_cast<int>(std::strlen(p));
    if (n == 0) return;
    const int root = placeNear(score.pitch(score.chordDegree(bar)), style.bassBase, style.bassBase + 12);
    const int fifth =
        placeNear(score.pitch(score.chordDegree(bar) + 4), style.bassBase + 5, style.bassBase + 17);
    for (int s = 0; s < kStepsPerBar; ++s) {
        const char c = p[s % n];
        if (c != 'x' && c != 'o' && c != '5') continue;
        int length = 1;
        while (s + length < kStepsPerBar && p[(s + length) % n] == '-') ++length;
        const int note = c == 'x' ? root : c == 'o' ? root + 12 : fifth;
        const int step = bar * kStepsPerBar + s;
        // The frame difference is unsigned, so it must not go below zero. The tightest case is an
        // off-beat sixteenth at swing 1: it lasts half a step, and taking off a quarter step still
        // leaves a quarter.
        const size_t at = score.stepFrame(step);
        // Detached a little, so repeated notes articulate.
        const size_t frames = score.stepFrame(step + length) - at - score.stepsFrames(1) / 4;
        mix.bass(at, frames, static_cast<float>(note), style.bassLevel * level, style.bassGrit);
    }
}

void playDrums(const t_trackStyle& style, const Score& score, MusicMix& mix, int bar, float level) {
    // Soft 'o' is 0.55 and falls under the threshold, which drops kick and snare. Digits split
    // between '5' (0.56, soft) and '6' (0.67, full). Soft bars share one fixed gain of 0.7
    // whatever their exact level.
    const bool full = level > 0.6f;
    const float l = style.drumLevel * (full ? level : 0.7f);
    for (int s = 0; s < kStepsPerBar; ++s) {
        const int step = bar * kStepsPerBar + s;
        const size_t at = score.stepFrame(step);
        if (full) {
            if (float v = hitOf(style.kick, s); v > 0.0f) mix.kick(at, l * v * 1.1f, style.kickPunch);
            if (float v = hitOf(style.snare, s); v > 0.0f) mix.snare(at, l * v * 0.5f);
        }
        if (float v = hitOf(style.hat, s); v > 0.0f) {
            const size_t n = std::strlen(style.hat);
            const bool open = n > 0 && style.hat[static_cast<size_t>(s) % n] == 'O';
            mix.hat(at, l * v * 0.22f, open);
        }
        if (float v = hitOf(style.shaker, s); v > 0.0f) mix.shaker(at, l * v * 0.25f);
    }
}

// Sweeps a low-pass over the finished pad buffers, adds the result to the dry mix and the reverb
// send, then frees them, so no pad can be added afterwards. A 42.7 s loop gets round(2.13) = 2
// sweeps.
void filterPads(const t_trackStyle& style, MusicMix& mix, size_t loop) {
    // One slow sweep per ~20 s, a whole number of times per loop so the loop point matches.
    const float cycles = std::max(1.0f, std::round(static_cast<float>(loop) / (kRate * 20.0f)));
    Svf left, right;
    auto& pl = mix.padLeft();
    auto& pr = mix.padRight();
    auto& dl = mix.dryLeft();
    auto& dr = mix.dryRight();
    auto& rv = mix.reverbSend();
    const float twoPi = 2.0f * static_cast<float>(std::numbers::pi);
    for (size_t i = 0; i < mix.frames(); ++i) {
        if ((i & 31) == 0) {
            // The phase wraps at the loop point, so the tail is filtered with the same cutoffs as
            // the opening it will be folded onto.
            const float phase = static_cast<float>(static_cast<double>(i % loop) / static_cast<double>(loop));
            // Motion is in octaves either way: 1400 Hz with 0.5 moves between about 990 and 1980
            // Hz. Updating every 32 frames spares the trigonometry per sample, and frame 0 sets
            // both filters before their first use.
            const float hz = style.padCutoff * std::exp2(style.padMotion * std::sin(twoPi * cycles * phase));
            left.set(hz, style.padResonance, kRate);
            right.set(hz, style.padResonance, kRate);
        }
        const float l = left.low(pl[i]), r = right.low(pr[i]);
        dl[i] += l;
        dr[i] += r;
        rv[i] += (l + r) * 0.5f * 0.6f;
    }
    mix.releasePads();
}

void runEffects(const t_trackStyle& style, const Score& score, MusicMix& mix) {
    // At least one frame of delay, even when echoSteps is 0.
    PingPongEcho echo(std::max<size_t>(1, score.stepsFrames(style.echoSteps)), style.echoFeedback, 0.35f);
    Reverb reverb({.room = style.reverbRoom, .damping = 0.45f, .width = 1.0f}, kRate);
    auto& dl = mix.dryLeft();
    auto& dr = mix.dryRight();
    auto& es = mix.echoSend();
    auto& rv = mix.reverbSend();
    for (size_t i = 0; i < mix.frames(); ++i) {
        float el, er, wl, wr;
        echo.process(es[i], el, er);
        // The echoes also feed the reverb, so repeats sit in the same room as the notes. The echo
        // reaches the dry mix at full level, governed by the sends alone, while reverbMix scales
        // the reverb.
        reverb.process(rv[i] + (el + er) * 0.3f, wl, wr);
        dl[i] += el + wl * style.reverbMix;
        dr[i] += er + wr * style.reverbMix;
    }
}

}  // namespace

size_t loopFrames(const t_trackStyle& style) {
    return Score(style).loopFrames();
}

std::vector<t_melodyNote> melodyOf(const t_trackStyle& style) {
    if (!style.melody.empty()) return style.melody;
    return composeMelody(style, Score(style));
}

t_stereo composeTrack(const t_trackStyle& style, bool normalise) {
    const Score score(style);
    const size_t loop = score.loopFrames();
    // A style without bars gives an empty result; further on, loop is used as a divisor.
    if (loop == 0) return {};
    MusicMix mix(loop + static_cast<size_t>(kTailSeconds * kRate), style.seed);
    SynthRandom rng(style.seed * 104729u + 3u);
    const std::vector<t_melodyNote> melody = melodyOf(style);
    const int melodySteps = std::max(1, style.melodyBars) * kStepsPerBar;
    const int leadRoot = 7 * style.leadOctave;

    for (int bar = 0; bar < style.bars; ++bar) {
        const int firstStep = bar * kStepsPerBar;
        const size_t barStart = score.stepFrame(firstStep);
        const size_t barFrames = score.stepFrame(firstStep + kStepsPerBar) - barStart;

        // A pad is struck only on the first bar of its chord and held for all chordBars, so the
        // arrangement's level on the bars between has no effect.
        if (float level = levelOf(style.pad, bar); level > 0.0f && bar % std::max(1, style.chordBars) == 0) {
            const size_t span =
                score.stepFrame(firstStep + kStepsPerBar * std::max(1, style.chordBars)) - barStart;
            const std::vector<int> steps = score.chordSteps(bar);
            for (size_t i = 0; i < steps.size(); ++i) {
                // The voicing stays within one octave around padCentre: 62 gives notes 57 to 68.
                // Chord changes therefore move the voices little. A triad is panned -0.6, 0 and
                // 0.6.
                const int note = placeNear(score.pitch(steps[i]), style.padCentre - 5, style.padCentre + 7);
                const float pan = steps.size() > 1 ? -0.6f + 1.2f * static_cast<float>(i) /
                                                                 static_cast<float>(steps.size() - 1)
                                                   : 0.0f;
                mix.pad(barStart, span, static_cast<float>(note), style.padLevel * level, style.padAttack,
                        1.6f, pan);
            }
            const int low =
                placeNear(score.pitch(score.chordDegree(bar)), style.padCentre - 17, style.padCentre - 5);
            mix.pad(barStart, span, static_cast<float>(low), style.padLevel * level * 0.6f, style.padAttack,
                    1.6f, 0.0f);
        }

        if (float level = levelOf(style.arp, bar); level > 0.0f) {
            const std::vector<int> notes = arpNotes(style, score, bar);
            const int rate = std::max(1, style.arpRate);
            for (int s = 0; s < kStepsPerBar; s += rate) {
                // Counted from the start of the track, so a figure that does not fit the bar runs
                // on across it. At rate 2 a bar takes 8 notes, and a six-note figure enters bar 1
                // at index 8, its third note.
                const int index = (firstStep + s) / rate;
                const float accent = s % 4 == 0 ? 1.0f : 0.78f;
                const t_send send{.pan = index % 2 == 0 ? -0.45f : 0.45f, .echo = 0.35f, .reverb = 0.35f};
                mix.pluck(score.stepFrame(firstStep + s),
                          static_cast<float>(notes[static_cast<size_t>(index) % notes.size()]),
                          style.arpLevel * level * accent, style.arpBright, style.arpDecay, send);
            }
        }

        if (float level = levelOf(style.bass, bar); level > 0.0f) playBass(style, score, mix, bar, level);
        if (float level = levelOf(style.drums, bar); level > 0.0f) playDrums(style, score, mix, bar, level);

        const float leadLevel = levelOf(style.lead, bar), bellLevel = levelOf(style.bell, bar);
        if (leadLevel > 0.0f || bellLevel > 0.0f) {
            // Start of the melody pass this bar falls in. With an eight-bar melody, bar 9 starts
            // at step 144 and its pass at 128, so a note at step 20 lands on 148 and plays here.
            const int cycleStart = (firstStep / melodySteps) * melodySteps;
            for (const t_melodyNote& m : melody) {
                const int step = cycleStart + m.step;
                // A note belongs to the bar it starts in, whose level it takes, and it keeps its
                // full length past the bar line.
                if (step < firstStep || step >= firstStep + kStepsPerBar) continue;
                const size_t at = score.stepFrame(step);
                const float note = static_cast<float>(score.pitch(leadRoot + m.degree));
                if (leadLevel > 0.0f)
                    mix.lead(at, score.stepFrame(step + m.length) - at, note, style.leadLevel * leadLevel,
                             {.pan = 0.1f, .echo = 0.3f, .reverb = 0.45f});
                if (bellLevel > 0.0f)
                    mix.bell(at, note + 12.0f, style.bellLevel * bellLevel, 0.45f,
                             {.pan = -0.2f, .echo = 0.4f, .reverb = 0.5f});
            }
        }

        if (float level = levelOf(style.bubbles, bar); level > 0.0f) {
            // Adding a random fraction before truncating lets a fractional rate show up as an
            // occasional extra bubble. With 1.5 * 0.55 = 0.825, a draw of 0.3 gives 1 bubble and a
            // draw of 0.1 gives none.
            const int count = static_cast<int>(style.bubbleRate * level + rng.uniform());
            for (int i = 0; i < count; ++i) {
                const size_t at =
                    barStart + static_cast<size_t>(rng.uniform() * static_cast<float>(barFrames));
                // Drawn one by one: the order of a call's arguments is the compiler's choice.
                const float freq = rng.range(300.0f, 1100.0f), amp = rng.range(0.05f, 0.1f);
                const float pan = rng.bipolar() * 0.8f;
                mix.bubble(at, freq, amp, {.pan = pan, .echo = 0.3f, .reverb = 0.6f});
            }
        }

        if (float level = levelOf(style.swell, bar); level > 0.0f)
            mix.swell(barStart, barFrames, 0.25f * level, 200.0f, 5000.0f);
    }

    filterPads(style, mix, loop);
    runEffects(style, score, mix);

    // Fold everything past the end onto the start: what rings out of the last bar is exactly
    // what the first bar hears when the track loops.
    t_stereo out;
    out.left.assign(mix.dryLeft().begin(), mix.dryLeft().begin() + static_cast<std::ptrdiff_t>(loop));
    out.right.assign(mix.dryRight().begin(), mix.dryRight().begin() + static_cast<std::ptrdiff_t>(loop));
    // The modulo lets the tail wrap more than once when the loop is shorter than it: a 3 s loop
    // takes the 8 s tail in three passes.
    for (size_t i = loop; i < mix.frames(); ++i) {
        out.left[i % loop] += mix.dryLeft()[i];
        out.right[i % loop] += mix.dryRight()[i];
    }
    // Measured after the fold, which can raise the peak. Both sides get the same gain to keep the
    // stereo balance; 0.89 leaves about 1 dB of headroom, and the threshold avoids dividing by the
    // peak of a silent track.
    const float peak = std::max(peakOf(out.left), peakOf(out.right));
    if (normalise && peak > 1e-9f) {
        scale(out.left, 0.89f / peak);
        scale(out.right, 0.89f / peak);
    }
    return out;
}

}  // namespace assetgen
