// Impacts, breaks and explosions: a low body (a sine falling in pitch), a noise burst for the
// material, crackle for debris.
#include "tools/assetgen/Sounds.h"
#include "tools/assetgen/SoundsKit.h"

namespace assetgen {

namespace {

// The body of every hit: a sine whose pitch drops fast, as a struck membrane's does.
void thump(SoundCanvas& c, float start, float hz, float hzEnd, float decay, float amp) {
    // Six decay constants bring the body down to e^-6, about -52 dB, before the layer ends. The
    // glide takes two, so the pitch lands on hzEnd while the sound is still at about 14% of its
    // level. A decay of 0.09 gives a 0.54 s layer with a 0.18 s drop. Fields left out keep
    // t_tone's defaults, here a sine with no filter.
    c.tone({.start = start,
            .length = decay * 6.0f,
            .freq = hz,
            .freqEnd = hzEnd,
            .glide = decay * 2.0f,
            .amp = amp,
            .attack = 0.001f,
            .decay = decay});
}

// Explosive power: a small purple blast.
void purpleBall(SoundCanvas& c) {
    thump(c, 0.0f, 180.0f, 55.0f, 0.09f, 1.0f);
    // The cutoff sweeps over the whole 0.45 s, not over the decay: after one 0.08 s time constant
    // it has only come down from 2500 to about 1700 Hz. The burst is bright while loud, and its
    // dark end is heard faintly.
    c.noise({.length = 0.45f,
             .amp = 0.9f,
             .decay = 0.08f,
             .colour = NOISE::PINK,
             .filter = FILTER::LOW,
             .freq = 2500.0f,
             .freqEnd = 300.0f});
    c.crackle({.length = 0.18f, .rate = 150.0f, .amp = 0.5f, .decay = 0.05f, .freq = 2500.0f});
    // Clips the sum of the layers, so the amps above decide how hard it bites as well as the
    // balance. It runs before reverb() so that the tail is added on top unclipped instead of being
    // squashed with the blast.
    c.drive(1.5f);
    c.reverb({.room = 0.3f, .damping = 0.5f}, 0.2f);
}

// A fragment hits an enemy: a tick with a little weight behind it.
void smallBulletHit(SoundCanvas& c) {
    // The pitch reaches 300 Hz after 30 ms, two decay constants, and holds there. The 4000 Hz
    // cutoff rounds off the square wave's upper harmonics.
    c.tone({.length = 0.08f,
            .freq = 900.0f,
            .freqEnd = 300.0f,
            .glide = 0.03f,
            .wave = WAVE::SQUARE,
            .amp = 0.35f,
            .decay = 0.015f,
            .cutoff = 4000.0f});
    c.noise({.length = 0.06f, .amp = 0.8f, .decay = 0.012f, .freq = 2000.0f, .q = 1.5f});
    thump(c, 0.0f, 160.0f, 90.0f, 0.035f, 0.7f);
}

// A boss dies: a deep blast, its groan falling away, debris raining for a second.
void bossDie(SoundCanvas& c) {
    thump(c, 0.0f, 90.0f, 30.0f, 0.35f, 1.0f);
    c.noise({.length = 1.5f,
             .amp = 1.2f,
             .decay = 0.5f,
             .colour = NOISE::BROWN,
             .filter = FILTER::LOW,
             .freq = 1200.0f,
             .freqEnd = 150.0f});
    c.noise({.length = 0.8f, .amp = 0.5f, .decay = 0.25f, .freq = 3000.0f, .freqEnd = 400.0f, .q = 0.8f});
    // With no glide given, the fall from 220 to 40 Hz takes the full 1.4 s, and 0.45 s in the
    // pitch is still near 127 Hz. The 0.8 semitone vibrato moves it a little under 5% each way.
    c.tone({.start = 0.05f,
            .length = 1.4f,
            .freq = 220.0f,
            .freqEnd = 40.0f,
            .wave = WAVE::SAW,
            .amp = 0.35f,
            .attack = 0.03f,
            .decay = 0.45f,
            .vibratoHz = 7.0f,
            .vibratoDepth = 0.8f,
            .cutoff = 1200.0f});
    // Makes 80 grains of 18 ms (six times grain). The spread of 0.7 scatters their pitch between
    // 540 and 3060 Hz, like pieces of different sizes.
    c.crackle({.start = 0.05f,
               .length = 1.0f,
               .rate = 80.0f,
               .amp = 0.8f,
               .decay = 0.35f,
               .grain = 0.003f,
               .freq = 1800.0f,
               .spread = 0.7f});
    c.drive(2.0f);
    c.reverb({.room = 0.7f, .damping = 0.4f}, 0.35f);
}

// Lava hits a baby: a splat that keeps sizzling.
void fireBallCrush(SoundCanvas& c) {
    c.noise({.length = 0.3f,
             .amp = 1.0f,
             .decay = 0.06f,
             .colour = NOISE::PINK,
             .filter = FILTER::LOW,
             .freq = 1800.0f,
             .freqEnd = 200.0f});
    thump(c, 0.0f, 240.0f, 80.0f, 0.05f, 0.6f);
    // The sizzle decays over 0.25 s against the splat's 0.06 s, so it is what remains once the
    // splat has gone. The 5 kHz high-pass keeps it clear of the low layers.
    c.noise({.start = 0.02f,
             .length = 0.55f,
             .amp = 0.35f,
             .attack = 0.01f,
             .decay = 0.25f,
             .filter = FILTER::HIGH,
             .freq = 5000.0f});
    // 150 grains of 4.8 ms add up to 0.72 s of sound within a 0.5 s span, so they run together
    // into a fizz instead of standing apart as clicks.
    c.crackle({.start = 0.02f,
               .length = 0.5f,
               .rate = 300.0f,
               .amp = 0.4f,
               .decay = 0.2f,
               .grain = 0.0008f,
               .freq = 6000.0f});
    c.drive(1.4f);
}

// The avatar loses a life: a heavy thud and a wobbling, falling cry.
void hitByMonster(SoundCanvas& c) {
    thump(c, 0.0f, 140.0f, 45.0f, 0.12f, 1.0f);
    c.noise({.length = 0.3f,
             .amp = 0.9f,
             .decay = 0.05f,
             .colour = NOISE::BROWN,
             .filter = FILTER::LOW,
             .freq = 800.0f});
    // The glide ends after 0.25 s, leaving the last 0.2 s centred on 150 Hz. The vibrato swings
    // 1.5 semitones either way, a factor of 2^(1.5/12) or about 9%.
    c.tone({.start = 0.01f,
            .length = 0.45f,
            .freq = 600.0f,
            .freqEnd = 150.0f,
            .glide = 0.25f,
            .wave = WAVE::TRIANGLE,
            .amp = 0.35f,
            .decay = 0.12f,
            .vibratoHz = 18.0f,
            .vibratoDepth = 1.5f,
            .cutoff = 2000.0f});
    c.drive(1.8f);
    c.reverb({.room = 0.3f}, 0.15f);
}

// A queen's water bullet hits the avatar: a wet slap with bubbles.
void hitByQueenBullet(SoundCanvas& c) {
    thump(c, 0.0f, 200.0f, 60.0f, 0.07f, 0.9f);
    c.noise({.length = 0.3f,
             .amp = 0.9f,
             .decay = 0.07f,
             .colour = NOISE::PINK,
             .freq = 1200.0f,
             .freqEnd = 400.0f,
             .q = 1.2f});
    // Slots are 50 ms apart and the jitter is at most 20 ms, so the bubbles keep their order and
    // start at least 30 ms apart. Each lasts 60 ms, so neighbours may overlap and add up.
    for (int i = 0; i < 3; ++i) {
        // Drawn one by one: the order of a call's arguments is the compiler's choice.
        const float start = 0.03f + 0.05f * static_cast<float>(i) + c.random().range(0.0f, 0.02f);
        // Both draws come from the canvas's one generator, so swapping them would give a different
        // sound from the same seed.
        const float hz = c.random().range(500.0f, 900.0f);
        c.bubble(start, hz, 0.3f);
    }
}

// The shield breaks: glass shattering over a thump, the power draining away.
void shieldBreak(SoundCanvas& c) {
    thump(c, 0.0f, 120.0f, 50.0f, 0.1f, 0.7f);
    c.noise({.length = 0.3f, .amp = 0.5f, .decay = 0.06f, .filter = FILTER::HIGH, .freq = 3000.0f});
    // crackle() takes three values from the same generator for each of its 110 grains, so changing
    // its rate or length also shifts the start and pitch of the shards drawn below.
    c.crackle({.length = 0.5f,
               .rate = 220.0f,
               .amp = 0.8f,
               .decay = 0.15f,
               .grain = 0.003f,
               .freq = 5000.0f,
               .spread = 0.6f});
    // These draws need no separate variables: initialisers in a braced list are evaluated left to
    // right, so start is drawn before freq. The ratio 2.76 is not a whole number, which puts the
    // side tones off the harmonic series and gives a glassy ring.
    for (int i = 0; i < 6; ++i)
        c.tone({.start = c.random().range(0.0f, 0.3f),
                .length = 0.4f,
                .freq = c.random().range(2000.0f, 4500.0f),
                .amp = 0.2f,
                .attack = 0.001f,
                .decay = 0.08f,
                .fmRatio = 2.76f,
                .fmIndex = 0.3f});
    c.tone({.length = 0.45f, .freq = 900.0f, .freqEnd = 300.0f, .amp = 0.25f, .decay = 0.15f});
    c.reverb({.room = 0.5f}, 0.25f);
}

// An egg breaks: two cracks, the shell crunching apart, the baby's little pop.
void breakingTheShell(SoundCanvas& c) {
    c.noise({.length = 0.04f, .amp = 1.0f, .attack = 0.0005f, .decay = 0.006f, .freq = 2500.0f, .q = 2.0f});
    c.tone(
        {.length = 0.1f, .freq = 420.0f, .freqEnd = 180.0f, .amp = 0.5f, .attack = 0.001f, .decay = 0.02f});
    // The first crack's noise ends at 40 ms, so a 5 ms gap parts the two. The higher centre, 3400
    // against 2500 Hz, keeps this one from sounding like a repeat.
    c.noise({.start = 0.045f,
             .length = 0.04f,
             .amp = 0.8f,
             .attack = 0.0005f,
             .decay = 0.005f,
             .freq = 3400.0f,
             .q = 2.0f});
    c.crackle({.start = 0.02f,
               .length = 0.22f,
               .rate = 260.0f,
               .amp = 0.7f,
               .decay = 0.08f,
               .grain = 0.0015f,
               .freq = 2200.0f,
               .spread = 0.6f});
    c.noise({.start = 0.01f,
             .length = 0.2f,
             .amp = 0.4f,
             .decay = 0.05f,
             .colour = NOISE::PINK,
             .freq = 1500.0f,
             .q = 0.8f});
    c.bubble(0.07f, 700.0f, 0.3f);
    c.drive(1.3f);
}

// A dart explodes: a low noise burst with a long decay.
void torpedoExplode(SoundCanvas& c) {
    thump(c, 0.0f, 110.0f, 35.0f, 0.2f, 1.0f);
    c.noise({.length = 0.9f,
             .amp = 1.2f,
             .decay = 0.25f,
             .colour = NOISE::BROWN,
             .filter = FILTER::LOW,
             .freq = 2000.0f,
             .freqEnd = 200.0f});
    c.noise({.length = 0.5f, .amp = 0.5f, .decay = 0.12f, .freq = 1500.0f, .freqEnd = 300.0f, .q = 0.7f});
    c.crackle({.length = 0.4f, .rate = 120.0f, .amp = 0.5f, .decay = 0.15f, .freq = 2000.0f});
    // The highest gain among these recipes. Saturation adds harmonics to the 110 to 35 Hz body, so
    // it can still be heard on small speakers.
    c.drive(2.2f);
    c.reverb({.room = 0.5f}, 0.25f);
}

// The bonus planet breaks apart: a long rumble, rocks tumbling, repeated blasts.
void monsterHiveDestroying(SoundCanvas& c) {
    c.noise({.length = 1.5f,
             .amp = 1.3f,
             .attack = 0.05f,
             .decay = 0.6f,
             .colour = NOISE::BROWN,
             .filter = FILTER::LOW,
             .freq = 400.0f});
    c.crackle({.length = 1.3f,
               .rate = 90.0f,
               .amp = 0.9f,
               .decay = 0.6f,
               .grain = 0.004f,
               .freq = 900.0f,
               .spread = 0.8f});
    const float blasts[5] = {0.0f, 0.25f, 0.5f, 0.8f, 1.1f};
    // Levels step down through 1.0, 0.85, 0.7, 0.55 and 0.4. Each thump runs 0.9 s, longer than
    // the gaps, so the blasts overlap. The bound must match the array, and an eighth blast would
    // get a negative amp (1 - 0.15 * 7 = -0.05).
    for (int i = 0; i < 5; ++i)
        thump(c, blasts[i], 90.0f, 40.0f, 0.15f, 1.0f - 0.15f * static_cast<float>(i));
    c.tone({.length = 1.4f,
            .freq = 110.0f,
            .freqEnd = 55.0f,
            .wave = WAVE::SAW,
            .amp = 0.3f,
            .attack = 0.05f,
            .decay = 0.5f,
            .cutoff = 500.0f});
    c.drive(1.8f);
    c.reverb({.room = 0.75f, .damping = 0.4f}, 0.35f);
}

// The screen shakes: a rumble pulsing like something huge stirring.
void monsterHiveShaking(SoundCanvas& c) {
    // Pulses begin 80 ms apart, 12.5 a second, but last 120 ms, so one is still fading as the next
    // begins and the rumble throbs without gaps. The last ends at 0.68 s.
    for (int i = 0; i < 8; ++i) {
        const float at = 0.08f * static_cast<float>(i);
        c.noise({.start = at,
                 .length = 0.12f,
                 .amp = 1.0f - 0.1f * static_cast<float>(i),
                 .attack = 0.01f,
                 .decay = 0.04f,
                 .colour = NOISE::BROWN,
                 .filter = FILTER::LOW,
                 .freq = 350.0f});
    }
    c.tone({.length = 0.8f,
            .freq = 45.0f,
            .amp = 0.6f,
            .attack = 0.02f,
            .decay = 0.3f,
            .vibratoHz = 9.0f,
            .vibratoDepth = 2.0f});
    c.crackle({.length = 0.7f, .rate = 40.0f, .amp = 0.4f, .decay = 0.3f, .grain = 0.004f, .freq = 700.0f});
    c.drive(1.5f);
}

// A spike ring fires, or a frozen enemy shatters: a metallic ring and flying shards.
void bossSpike(SoundCanvas& c) {
    // The two tones stand in a ratio of about 1.42 and both modulators use fractional ratios, so
    // the partials miss a harmonic series and sound like metal. The index fades with the
    // amplitude: a harsh strike settles toward plain sines.
    c.tone({.length = 0.6f,
            .freq = 1320.0f,
            .amp = 0.6f,
            .attack = 0.001f,
            .decay = 0.12f,
            .fmRatio = 1.41f,
            .fmIndex = 1.2f});
    c.tone({.length = 0.5f,
            .freq = 1870.0f,
            .amp = 0.4f,
            .attack = 0.001f,
            .decay = 0.09f,
            .fmRatio = 2.3f,
            .fmIndex = 0.8f});
    c.noise({.length = 0.2f,
             .amp = 0.5f,
             .attack = 0.01f,
             .decay = 0.06f,
             .freq = 2000.0f,
             .freqEnd = 6000.0f,
             .q = 1.5f});
    c.crackle({.length = 0.3f, .rate = 150.0f, .amp = 0.6f, .decay = 0.1f, .freq = 4500.0f});
    thump(c, 0.0f, 200.0f, 90.0f, 0.04f, 0.5f);
    c.reverb({.room = 0.45f}, 0.2f);
}

// The bonus planet's centre opens: crystal breaking, then a bright rising chime.
void shieldKeyStarBreaking(SoundCanvas& c) {
    c.crackle({.length = 0.4f, .rate = 250.0f, .amp = 0.7f, .decay = 0.12f, .freq = 5000.0f});
    thump(c, 0.0f, 150.0f, 60.0f, 0.1f, 0.6f);
    const float notes[4] = {1319.0f, 1661.0f, 1976.0f, 2637.0f};  // E major, upward
    // Starts fall at 0.05, 0.12, 0.19 and 0.26 s while each note lasts 0.7 s, so the run piles up
    // into a chord, with all four sounding from 0.26 to 0.75 s.
    for (int i = 0; i < 4; ++i)
        c.tone({.start = 0.05f + 0.07f * static_cast<float>(i),
                .length = 0.7f,
                .freq = notes[i],
                .amp = 0.35f,
                .attack = 0.002f,
                .decay = 0.25f,
                .fmRatio = 3.5f,
                .fmIndex = 0.25f});
    c.reverb({.room = 0.7f}, 0.35f);
}

// A monster dies: a pop and a falling blip.
void enemyDies(SoundCanvas& c) {
    // The glide lasts just over two decay constants, so most of the fall happens while the blip is
    // still loud enough to follow.
    c.tone({.length = 0.22f,
            .freq = 700.0f,
            .freqEnd = 140.0f,
            .glide = 0.18f,
            .wave = WAVE::SQUARE,
            .amp = 0.5f,
            .decay = 0.08f,
            .cutoff = 3000.0f});
    c.noise({.length = 0.1f, .amp = 0.7f, .decay = 0.03f, .colour = NOISE::PINK, .freq = 1200.0f});
    thump(c, 0.0f, 160.0f, 60.0f, 0.05f, 0.6f);
    c.bubble(0.05f, 400.0f, 0.25f);
}

}  // namespace

// Appends, leaving recipes already in out untouched. A file name must be unique among all recipes:
// generateSounds() reports a second one as a failure and skips it.
void addImpactSounds(std::vector<t_soundRecipe>& out) {
    out.push_back({"purple_ball.wav", 0.5f, 0.89f, &purpleBall});
    out.push_back({"small_bullet_hit.wav", 0.18f, 0.8f, &smallBulletHit});
    out.push_back({"boss_die.wav", 1.5f, 0.89f, &bossDie});
    out.push_back({"fire_ball_crush.wav", 0.6f, 0.85f, &fireBallCrush});
    out.push_back({"hit_by_monster.wav", 0.5f, 0.89f, &hitByMonster});
    out.push_back({"hit_by_queen_bullet.wav", 0.4f, 0.85f, &hitByQueenBullet});
    out.push_back({"shield_break.wav", 0.7f, 0.89f, &shieldBreak});
    out.push_back({"breaking_the_shell.wav", 0.4f, 0.85f, &breakingTheShell});
    out.push_back({"torpedo_explode.wav", 0.9f, 0.89f, &torpedoExplode});
    out.push_back({"monster_hive_destroying.wav", 1.5f, 0.89f, &monsterHiveDestroying});
    out.push_back({"monster_hive_shaking.wav", 0.8f, 0.85f, &monsterHiveShaking});
    out.push_back({"boss_spike.wav", 0.6f, 0.85f, &bossSpike});
    out.push_back({"shield_key_star_breaking.wav", 1.0f, 0.89f, &shieldKeyStarBreaking});
    out.push_back({"28954__quibbet__btn144.wav", 0.35f, 0.8f, &enemyDies});
}

}  // namespace assetgen
