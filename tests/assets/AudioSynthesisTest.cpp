// The sound and music generators in-process: effects are repeatable and move the way their
// events do, music loops join up, and the track styles keep the promises of the score (named
// lengths, one key and tempo per planet, boss tracks faster and darker).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/assetgen/Music.h"
#include "tools/assetgen/MusicComposer.h"
#include "tools/assetgen/Sounds.h"
#include "tools/assetgen/SynthSignal.h"
#include "tools/assetgen/SynthWav.h"

using namespace assetgen;

namespace {

constexpr double kRate = 44100.0;

// Energy-weighted zero-crossing rate of a stretch (fractions of the length): a cheap stand-in
// for "how high does it sound", good enough to tell rising from falling and rumble from hiss.
double crossingsPerSecond(const std::vector<float>& x, double from, double to) {
    // 441 samples are 10 ms, so a 1000 Hz tone crosses zero about 20 times in a window, and 20 *
    // 100 * 0.5 gives back 1000. The factor 0.5 is there because each cycle crosses twice.
    const size_t window = 441;
    const size_t a = static_cast<size_t>(static_cast<double>(x.size()) * from);
    const size_t b = static_cast<size_t>(static_cast<double>(x.size()) * to);
    double weighted = 0.0, energy = 0.0;
    // Only whole windows count: a remainder under 441 samples is dropped, and a stretch shorter
    // than one window ends up as 0.
    for (size_t s = a; s + window <= b; s += window) {
        double e = 0.0;
        int crossings = 0;
        for (size_t i = s; i < s + window; ++i) {
            e += static_cast<double>(x[i]) * x[i];
            // The i > s test keeps x[i - 1] inside the window, and inside the vector when s is 0.
            // Zero counts as positive, so digital silence has no crossings.
            if (i > s && (x[i] >= 0.0f) != (x[i - 1] >= 0.0f)) ++crossings;
        }
        // Weighting by energy keeps a quiet, noisy tail from outvoting the loud part of the sound.
        weighted += e * crossings * (kRate / window) * 0.5;
        energy += e;
    }
    return energy > 0.0 ? weighted / energy : 0.0;
}

double rmsBetween(const std::vector<float>& x, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(x[i]) * x[i];
    // An empty range gives 0 instead of a division by zero. The caller must keep `to` within the
    // vector.
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

const t_trackStyle& track(const std::string& file) {
    // gtest's ASSERT macros need a void function, so a missing track is reported with EXPECT and
    // the caller goes on with a default style. That style is static because a reference to it is
    // returned.
    const t_trackStyle* t = findTrack(file);
    EXPECT_NE(t, nullptr) << file;
    static const t_trackStyle none;
    return t ? *t : none;
}

}  // namespace

TEST(AudioEffects, TheSameNameGivesTheSameBytes) {
    const std::vector<uint8_t> first = renderSound("breaking_the_shell.wav");
    // More than the 44 header bytes must be there, otherwise two empty results would pass as equal
    // below.
    ASSERT_GT(first.size(), 44u);
    EXPECT_EQ(renderSound("breaking_the_shell.wav"), first);
    EXPECT_NE(renderSound("bounce_by_obstacle.wav"), first);
    EXPECT_TRUE(renderSound("no_such_sound.wav").empty());
}

TEST(AudioEffects, EveryRecipeHasItsOwnFile) {
    std::set<std::string> names;
    for (const auto& r : soundRecipes()) {
        EXPECT_TRUE(names.insert(r.file).second) << r.file << " twice";
        EXPECT_NE(r.draw, nullptr) << r.file;
    }
}

TEST(AudioEffects, MoveTheWayTheirEventsDo) {
    enum SHAPE { FALLS, RISES, LOW, BRIGHT };
    const std::pair<const char*, SHAPE> cases[] = {
        {"morvalind_die.wav", FALLS},
        {"28954__quibbet__btn144.wav", FALLS},
        {"hit_by_monster.wav", FALLS},
        {"jumping_out.wav", RISES},
        {"torpedo_pickup.wav", RISES},
        {"getting_life.wav", RISES},
        {"pick_up_power.wav", RISES},
        {"torpedo_explode.wav", LOW},
        {"boss_die.wav", LOW},
        {"monster_hive_destroying.wav", LOW},
        {"wave.wav", LOW},
        {"bulbies_hit_to_freeze.wav", BRIGHT},
        {"shield_break.wav", BRIGHT},
        {"boss_spike.wav", BRIGHT},
    };
    for (const auto& [file, shape] : cases) {
        SCOPED_TRACE(file);
        const std::vector<float> x = renderSoundSamples(file);
        ASSERT_FALSE(x.empty());
        // The first 30% is compared with the stretch from 50% to 80%, leaving out the last fifth.
        // A falling sound that starts at 1000 must be under 700 by then, and a rising one above
        // 1300.
        const double early = crossingsPerSecond(x, 0.0, 0.3), late = crossingsPerSecond(x, 0.5, 0.8);
        const double overall = crossingsPerSecond(x, 0.0, 1.0);
        switch (shape) {
            case FALLS:
                EXPECT_LT(late, early * 0.7);
                break;
            case RISES:
                EXPECT_GT(late, early * 1.3);
                break;
            case LOW:
                EXPECT_LT(overall, 600.0);
                break;
            case BRIGHT:
                EXPECT_GT(overall, 3000.0);
                break;
        }
    }
}

TEST(AudioEffects, ExplosionsOutlastClicks) {
    const double boom = static_cast<double>(renderSoundSamples("torpedo_explode.wav").size()) / kRate;
    const double click = static_cast<double>(renderSoundSamples("press_the_other_button.wav").size()) / kRate;
    EXPECT_GT(boom, 0.5);
    EXPECT_LT(click, 0.15);
}

TEST(AudioWav, ClampsAndRoundsTo16Bits) {
    const std::vector<uint8_t> b = encodeWav16({0.0f, 1.5f, -1.5f, 0.5f}, 22050);
    ASSERT_EQ(b.size(), 44u + 8u);
    // Samples are stored low byte first, so sample 1 is put together from bytes 46 and 47.
    auto sample = [&](size_t i) { return static_cast<int16_t>(b[44 + 2 * i] | b[45 + 2 * i] << 8); };
    EXPECT_EQ(sample(0), 0);
    EXPECT_EQ(sample(1), 32767);
    // Clamping to -1 and scaling by 32767 gives -32767, so the value -32768 is not reached. Below,
    // 0.5 scales to 16383.5 and rounds up to 16384.
    EXPECT_EQ(sample(2), -32767);
    EXPECT_EQ(sample(3), 16384);
    EXPECT_EQ(b[24] | b[25] << 8 | b[26] << 16, 22050);
}

TEST(AudioMusic, WhatRingsPastTheEndIsHeardAtTheStart) {
    // Two bars; only the second has a chord. Its release and reverb cross the loop point, so
    // the silent first bar must carry them, joining the end without a step.
    t_trackStyle s;
    s.bpm = 120.0f;
    s.bars = 2;
    s.pad = ".x";
    s.bubbles = ".";
    s.padAttack = 0.3f;
    const t_stereo loop = composeTrack(s, false);
    ASSERT_EQ(loop.left.size(), loopFrames(s));
    // Two bars of four beats at 120 beats per minute last 2 * 4 * 0.5 = 4 seconds.
    ASSERT_EQ(loop.left.size(), static_cast<size_t>(4 * kRate));
    const size_t half = static_cast<size_t>(0.5 * kRate), bar = static_cast<size_t>(2 * kRate);
    // Measures from 2.5 s to 3.5 s, starting after the 0.3 s attack, so that the level is that of
    // the held chord.
    const double held = rmsBetween(loop.left, bar + half, bar + 3 * half);
    const double tail = rmsBetween(loop.left, 0, half);
    EXPECT_GT(held, 0.0);
    EXPECT_GT(tail, held * 0.1);
    EXPECT_LT(rmsBetween(loop.left, bar - half, bar), tail);  // and it dies away before bar 2

    double typicalStep = 0.0;
    // The average step between neighbouring samples just before the end is the yardstick: the jump
    // from the last sample back to the first may be at most four times as large. The small
    // constant keeps the limit above zero for a flat ending.
    for (size_t i = loop.left.size() - 1000; i < loop.left.size(); ++i)
        typicalStep += std::fabs(loop.left[i] - loop.left[i - 1]) / 1000.0;
    EXPECT_LT(std::fabs(loop.left.front() - loop.left.back()), 4.0 * typicalStep + 1e-6);
}

TEST(AudioMusic, ALoopJoinsUpLikeAnyOtherDownbeat) {
    const t_trackStyle& s = track("Morvalind_Comic_intro_10s_music2.mp3");
    const t_stereo loop = composeTrack(s);
    const size_t n = loop.left.size();
    ASSERT_EQ(n, static_cast<size_t>(10 * kRate));
    const size_t barFrames = n / static_cast<size_t>(s.bars);
    for (const std::vector<float>* ch : {&loop.left, &loop.right}) {
        const std::vector<float>& x = *ch;
        float otherBars = 0.0f;
        // Starts at 1 because the boundary of bar 0 is the loop point itself, which is what gets
        // judged. The largest step at the inner bar lines shows what an ordinary downbeat looks
        // like in this channel.
        for (int b = 1; b < s.bars; ++b) {
            const size_t at = static_cast<size_t>(b) * barFrames;
            otherBars = std::max(otherBars, std::fabs(x[at] - x[at - 1]));
        }
        EXPECT_LE(std::fabs(x.front() - x.back()), 2.0f * otherBars + 1e-3f);
        // The reverb bed is already there at the start, as it is at the end.
        const size_t half = static_cast<size_t>(0.5 * kRate);
        const double head = rmsBetween(x, 0, half), end = rmsBetween(x, n - half, n);
        EXPECT_GT(head, end * 0.5);
        EXPECT_LT(head, end * 2.0);
    }
}

TEST(AudioMusic, StylesAreConsistentAndAsLongAsNamed) {
    ASSERT_EQ(musicTracks().size(), 13u);
    for (const auto& t : musicTracks()) {
        SCOPED_TRACE(t.file);
        EXPECT_EQ(checkStyle(t), "");
        const double seconds = static_cast<double>(loopFrames(t)) / kRate;
        std::smatch named;
        const std::string name = t.file;
        // In "Morvalind_Comic_intro_10s_music2.mp3" this finds "_10s_" and captures 10, so the
        // loop must be 441000 frames.
        if (std::regex_search(name, named, std::regex("_([0-9]+)s[_.]"))) {
            EXPECT_DOUBLE_EQ(seconds, std::stod(named[1]));
        } else {
            EXPECT_GE(seconds, 50.0);  // "about a minute"
            EXPECT_LE(seconds, 75.0);
        }
    }
    t_trackStyle broken;
    broken.bars = 4;
    broken.arp = "xx";
    EXPECT_NE(checkStyle(broken), "");
}

TEST(AudioMusic, EveryPlanetHasItsOwnKeyAndTempoAndItsBossIsFasterAndDarker) {
    std::set<std::pair<int, t_mode>> keys;
    std::set<float> tempi;
    for (int planet = 1; planet <= 4; ++planet) {
        const std::string k = std::to_string(planet);
        const t_trackStyle& stage = track("Morvalind_gameplay_Planet_" + k + ".mp3");
        const t_trackStyle& boss = track("Morvalind_Planet_" + k + "_intense_30s.mp3");
        // The remainder by 12 drops the octave: roots 45 and 57 both become 9 and would count as
        // the same key if their modes match. The same root in another mode is a different key.
        EXPECT_TRUE(keys.insert({stage.root % 12, stage.mode}).second) << "planet " << k << " repeats a key";
        EXPECT_TRUE(tempi.insert(stage.bpm).second) << "planet " << k << " repeats a tempo";
        EXPECT_GT(boss.bpm, stage.bpm) << "planet " << k;
        EXPECT_LT(boss.padCutoff, stage.padCutoff) << "planet " << k;
    }
}
