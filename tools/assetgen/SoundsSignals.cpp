// Signals and interface sounds: chimes for rewards (rising), a fall for the death, springs and
// blips for bounces, clicks for buttons. Bell colours come from sine phase modulation.
#include "tools/assetgen/Sounds.h"
#include "tools/assetgen/SoundsKit.h"

namespace assetgen {

namespace {

// One struck bell-like note; ratio 2 is a clean chime, non-integer ratios sound metallic.
void chime(SoundCanvas& c, float start, float hz, float decay, float amp, float ratio = 2.0f,
           float index = 0.25f) {
    c.tone({.start = start,
            .length = decay * 5.0f,
            .freq = hz,
            .amp = amp,
            .attack = 0.002f,
            .decay = decay,
            .fmRatio = ratio,
            .fmIndex = index});
}

// A button's click: a very short high blip with a tick of noise.
void click(SoundCanvas& c, float start, float amp) {
    c.tone({.start = start,
            .length = 0.05f,
            .freq = 1800.0f,
            .freqEnd = 1200.0f,
            .glide = 0.01f,
            .amp = 0.7f * amp,
            .attack = 0.0005f,
            .decay = 0.008f});
    c.noise({.start = start,
             .length = 0.02f,
             .amp = 0.5f * amp,
             .attack = 0.0003f,
             .decay = 0.0015f,
             .freq = 4000.0f,
             .q = 1.5f});
    c.tone({.start = start,
            .length = 0.05f,
            .freq = 600.0f,
            .amp = 0.3f * amp,
            .attack = 0.0005f,
            .decay = 0.01f});
}

// A soft ring (preloaded, never played).
void circle(SoundCanvas& c) {
    chime(c, 0.0f, 660.0f, 0.18f, 0.8f, 2.0f, 0.2f);
    c.reverb({.room = 0.5f}, 0.3f);
}

// Contact with an obstacle: a soft rubbery bonk.
void obstacleBonk(SoundCanvas& c) {
    c.tone({.length = 0.14f,
            .freq = 520.0f,
            .freqEnd = 330.0f,
            .glide = 0.04f,
            .amp = 1.0f,
            .attack = 0.001f,
            .decay = 0.035f});
    c.tone({.length = 0.05f,
            .freq = 1040.0f,
            .wave = WAVE::TRIANGLE,
            .amp = 0.3f,
            .attack = 0.001f,
            .decay = 0.01f});
    c.noise({.length = 0.02f, .amp = 0.3f, .attack = 0.0005f, .decay = 0.004f, .freq = 1800.0f, .q = 1.0f});
}

// Bouncing off an obstacle: a pitched boing whose wobble dies away.
void bounceByObstacle(SoundCanvas& c) {
    c.tone({.length = 0.42f,
            .freq = 140.0f,
            .freqEnd = 420.0f,
            .glide = 0.08f,
            .wave = WAVE::TRIANGLE,
            .amp = 0.8f,
            .attack = 0.002f,
            .decay = 0.13f,
            .vibratoHz = 13.0f,
            .vibratoDepth = 3.0f,
            .vibratoFade = 0.15f,
            .cutoff = 3000.0f});
    c.tone({.length = 0.42f,
            .freq = 70.0f,
            .freqEnd = 210.0f,
            .glide = 0.08f,
            .amp = 0.4f,
            .attack = 0.002f,
            .decay = 0.12f,
            .vibratoHz = 13.0f,
            .vibratoDepth = 3.0f,
            .vibratoFade = 0.15f});
    c.tone(
        {.length = 0.15f, .freq = 120.0f, .freqEnd = 70.0f, .amp = 0.5f, .attack = 0.001f, .decay = 0.03f});
}

// The avatar dies: a long fall in pitch and a sad arpeggio down.
void morvalindDie(SoundCanvas& c) {
    c.tone({.length = 1.15f,
            .freq = 880.0f,
            .freqEnd = 110.0f,
            .glide = 1.0f,
            .wave = WAVE::TRIANGLE,
            .amp = 0.6f,
            .attack = 0.01f,
            .decay = 0.5f,
            .vibratoHz = 6.0f,
            .vibratoDepth = 0.5f});
    c.tone({.length = 1.15f,
            .freq = 440.0f,
            .freqEnd = 55.0f,
            .glide = 1.0f,
            .amp = 0.4f,
            .attack = 0.01f,
            .decay = 0.5f});
    const float notes[4] = {784.0f, 659.0f, 523.0f, 392.0f};  // G E C G, downward
    for (int i = 0; i < 4; ++i) chime(c, 0.15f * static_cast<float>(i), notes[i], 0.2f, 0.3f, 1.5f, 0.3f);
    c.noise({.length = 1.0f,
             .amp = 0.2f,
             .attack = 0.02f,
             .decay = 0.4f,
             .colour = NOISE::PINK,
             .filter = FILTER::LOW,
             .freq = 2000.0f,
             .freqEnd = 200.0f});
    c.reverb({.room = 0.6f}, 0.35f);
}

// The bonus key or a star: a quick rising chime.
void pickUpPower(SoundCanvas& c) {
    const float notes[5] = {1047.0f, 1319.0f, 1568.0f, 2093.0f, 2637.0f};  // C E G C E
    for (int i = 0; i < 5; ++i)
        chime(c, 0.055f * static_cast<float>(i), notes[i], 0.1f + 0.03f * static_cast<float>(i), 0.4f);
    c.noise({.start = 0.15f,
             .length = 0.2f,
             .amp = 0.1f,
             .decay = 0.05f,
             .filter = FILTER::HIGH,
             .freq = 7000.0f});
    c.reverb({.room = 0.5f}, 0.3f);
}

// A power item (ice, lightning, bomb, tail): a sparkling run upward with a swirl.
void spawnTheBabies(SoundCanvas& c) {
    const float notes[5] = {784.0f, 988.0f, 1175.0f, 1568.0f, 1976.0f};  // G major
    for (int i = 0; i < 5; ++i) {
        const float at = 0.045f * static_cast<float>(i);
        c.tone({.start = at,
                .length = 0.5f,
                .freq = notes[i],
                .wave = WAVE::TRIANGLE,
                .amp = 0.25f,
                .attack = 0.002f,
                .decay = 0.12f});
        chime(c, at, notes[i], 0.12f, 0.2f, 4.0f, 0.2f);
    }
    c.tone({.length = 0.35f,
            .freq = 400.0f,
            .freqEnd = 1600.0f,
            .glide = 0.3f,
            .amp = 0.25f,
            .attack = 0.02f,
            .decay = 0.12f});
    c.reverb({.room = 0.5f}, 0.3f);
}

// A life: a warm major arpeggio up that rings on.
void gettingLife(SoundCanvas& c) {
    const float notes[5] = {523.0f, 659.0f, 784.0f, 1047.0f, 1319.0f};  // C major
    for (int i = 0; i < 5; ++i) {
        const float at = 0.08f * static_cast<float>(i);
        c.tone({.start = at,
                .length = 0.9f - at,
                .freq = notes[i],
                .amp = 0.3f,
                .attack = 0.004f,
                .decay = 0.3f,
                .vibratoHz = 5.0f,
                .vibratoDepth = 0.15f});
        c.tone({.start = at,
                .length = 0.9f - at,
                .freq = notes[i],
                .wave = WAVE::TRIANGLE,
                .amp = 0.12f,
                .attack = 0.004f,
                .decay = 0.25f});
    }
    c.reverb({.room = 0.6f}, 0.35f);
}

// The shield: a rising whoosh into a humming force field.
void gettingShield(SoundCanvas& c) {
    c.noise({.length = 0.7f,
             .amp = 0.5f,
             .attack = 0.1f,
             .decay = 0.3f,
             .colour = NOISE::PINK,
             .freq = 300.0f,
             .freqEnd = 2500.0f,
             .q = 3.0f});
    c.tone({.length = 0.8f,
            .freq = 110.0f,
            .wave = WAVE::SAW,
            .amp = 0.35f,
            .attack = 0.1f,
            .decay = 0.35f,
            .vibratoHz = 4.0f,
            .vibratoDepth = 0.1f,
            .cutoff = 800.0f});
    c.tone({.length = 0.8f,
            .freq = 440.0f,
            .freqEnd = 880.0f,
            .glide = 0.3f,
            .amp = 0.3f,
            .attack = 0.05f,
            .decay = 0.3f,
            .fmRatio = 1.5f,
            .fmIndex = 0.5f});
    c.reverb({.room = 0.5f}, 0.25f);
}

// A tail bounce: a soft click-blip.
void tailBlip(SoundCanvas& c) {
    c.tone({.length = 0.08f,
            .freq = 1200.0f,
            .freqEnd = 800.0f,
            .glide = 0.02f,
            .amp = 0.8f,
            .attack = 0.0008f,
            .decay = 0.015f});
    c.noise({.length = 0.015f, .amp = 0.4f, .attack = 0.0003f, .decay = 0.002f, .freq = 3000.0f, .q = 1.5f});
}

// The HUD says the jump is allowed: a two-tone call that echoes.
void wingSignal(SoundCanvas& c) {
    chime(c, 0.0f, 988.0f, 0.12f, 0.5f, 2.0f, 0.2f);
    chime(c, 0.12f, 1319.0f, 0.2f, 0.5f, 2.0f, 0.2f);
    c.echo(0.12f, 0.3f, 0.4f);
    c.reverb({.room = 0.3f}, 0.15f);
}

// The avatar's wings appear: an airy fluttering sparkle.
void wingSignalOn(SoundCanvas& c) {
    c.noise({.length = 0.4f,
             .amp = 0.3f,
             .attack = 0.05f,
             .decay = 0.15f,
             .filter = FILTER::HIGH,
             .freq = 4000.0f});
    const float flutter[3] = {1568.0f, 1760.0f, 2093.0f};
    for (int i = 0; i < 8; ++i)
        chime(c, 0.035f * static_cast<float>(i), flutter[i % 3] * (1.0f + 0.03f * static_cast<float>(i)),
              0.04f, 0.25f, 3.0f, 0.2f);
    c.reverb({.room = 0.5f}, 0.3f);
}

// A baby is hit with no power: a soft pluck.
void babyPluck(SoundCanvas& c) {
    c.tone({.length = 0.1f,
            .freq = 660.0f,
            .freqEnd = 440.0f,
            .glide = 0.03f,
            .wave = WAVE::TRIANGLE,
            .amp = 0.8f,
            .attack = 0.001f,
            .decay = 0.025f,
            .cutoff = 3000.0f});
    c.tone({.length = 0.08f, .freq = 220.0f, .amp = 0.4f, .attack = 0.001f, .decay = 0.02f});
}

// The bonus countdown reaches 10 s: an alarm, beep beep, beeeep.
void last10Second(SoundCanvas& c) {
    const float starts[3] = {0.0f, 0.25f, 0.5f};
    const float lengths[3] = {0.12f, 0.12f, 0.3f};
    const float pitches[3] = {1046.0f, 1046.0f, 1397.0f};
    for (int i = 0; i < 3; ++i) {
        c.tone({.start = starts[i],
                .length = lengths[i],
                .freq = pitches[i],
                .wave = WAVE::SQUARE,
                .amp = 0.35f,
                .attack = 0.004f,
                .cutoff = 3500.0f});
        c.tone({.start = starts[i],
                .length = lengths[i],
                .freq = pitches[i] * 0.5f,
                .amp = 0.3f,
                .attack = 0.004f});
    }
    c.reverb({.room = 0.3f}, 0.15f);
}

// The darts item: a mechanical double click and a rising chirp.
void torpedoPickup(SoundCanvas& c) {
    c.noise({.length = 0.02f, .amp = 0.8f, .attack = 0.0003f, .decay = 0.003f, .freq = 2500.0f, .q = 3.0f});
    c.noise({.start = 0.05f,
             .length = 0.02f,
             .amp = 0.7f,
             .attack = 0.0003f,
             .decay = 0.003f,
             .freq = 1800.0f,
             .q = 3.0f});
    c.tone({.start = 0.08f,
            .length = 0.25f,
            .freq = 400.0f,
            .freqEnd = 1600.0f,
            .glide = 0.12f,
            .wave = WAVE::SQUARE,
            .amp = 0.35f,
            .decay = 0.08f,
            .cutoff = 3000.0f});
    chime(c, 0.2f, 1760.0f, 0.1f, 0.3f, 2.0f, 0.3f);
}

// Every menu button.
void pressTheOtherButton(SoundCanvas& c) {
    click(c, 0.0f, 1.0f);
}

// The buttons that start a game: the click and a rising two-note confirm.
void pressThePlayButton(SoundCanvas& c) {
    click(c, 0.0f, 0.8f);
    chime(c, 0.02f, 784.0f, 0.12f, 0.5f);
    chime(c, 0.1f, 1175.0f, 0.2f, 0.5f);
    c.reverb({.room = 0.4f}, 0.25f);
}

}  // namespace

void addSignalSounds(std::vector<t_soundRecipe>& out) {
    out.push_back({"circle.wav", 0.5f, 0.7f, &circle});
    out.push_back({"28911__quibbet__btn101.wav", 0.15f, 0.75f, &obstacleBonk});
    out.push_back({"bounce_by_obstacle.wav", 0.45f, 0.8f, &bounceByObstacle});
    out.push_back({"morvalind_die.wav", 1.2f, 0.85f, &morvalindDie});
    out.push_back({"pick_up_power.wav", 0.6f, 0.8f, &pickUpPower});
    out.push_back({"spawn_the_babies.wav", 0.7f, 0.8f, &spawnTheBabies});
    out.push_back({"getting_life.wav", 0.9f, 0.8f, &gettingLife});
    out.push_back({"getting_shield.wav", 0.8f, 0.8f, &gettingShield});
    out.push_back({"28904__quibbet__btn094.wav", 0.1f, 0.7f, &tailBlip});
    out.push_back({"morvalind_wing_signal.wav", 0.7f, 0.75f, &wingSignal});
    out.push_back({"wing_signal_on_the_morvalin.wav", 0.55f, 0.7f, &wingSignalOn});
    out.push_back({"28890__quibbet__btn080.wav", 0.12f, 0.7f, &babyPluck});
    out.push_back({"last_10_second.wav", 1.0f, 0.8f, &last10Second});
    out.push_back({"torpedo_pickup.wav", 0.45f, 0.8f, &torpedoPickup});
    out.push_back({"press_the_other_button.wav", 0.08f, 0.7f, &pressTheOtherButton});
    out.push_back({"press_the_play_button.wav", 0.5f, 0.75f, &pressThePlayButton});
}

}  // namespace assetgen
