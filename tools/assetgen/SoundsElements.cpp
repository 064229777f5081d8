// The elements and movement: electricity (buzz + crackle), ice (glassy partials), fire, water
// (bubbles and splashes), waves and the jumps in and out of a stage.
#include "tools/assetgen/Sounds.h"
#include "tools/assetgen/SoundsKit.h"

namespace assetgen {

namespace {

// Boss 3 seizes its prey: a rising zap over a crackling buzz.
void shootTheLightning(SoundCanvas& c) {
    // Each layer is a set of designated initializers: the names must stay in the order the struct
    // declares them, and a field left out keeps its default. The finished peak comes from the
    // recipe's level, so the amp values here mainly balance the layers against each other.
    c.tone({.length = 0.6f,
            .freq = 110.0f,
            .wave = WAVE::SAW,
            .amp = 0.5f,
            .attack = 0.01f,
            .decay = 0.3f,
            .vibratoHz = 35.0f,
            .vibratoDepth = 3.0f,
            .cutoff = 3500.0f});
    // An octave under the saw (110 / 2 = 55) with the same length and attack, so the two start as
    // one sound. The lower cutoff keeps this layer dark and leaves the bite to the saw.
    c.tone({.length = 0.6f,
            .freq = 55.0f,
            .wave = WAVE::SQUARE,
            .amp = 0.3f,
            .attack = 0.01f,
            .decay = 0.25f,
            .cutoff = 1500.0f});
    c.crackle({.length = 0.6f, .rate = 180.0f, .amp = 0.7f, .decay = 0.3f, .freq = 4000.0f, .spread = 0.7f});
    // Climbs three octaves, 300 * 8 = 2400, in a layer a third as long as the buzz, so the zap is
    // over while the buzz still rings.
    c.tone({.length = 0.2f,
            .freq = 300.0f,
            .freqEnd = 2400.0f,
            .glide = 0.15f,
            .amp = 0.4f,
            .decay = 0.08f,
            .fmRatio = 0.5f,
            .fmIndex = 0.8f});
    // The drive takes no layer and no start time, so it comes after the layers it is meant to
    // colour.
    c.drive(1.6f);
}

// A baby is hit under the lightning power: a short buzzing zap.
void bulbiesHit(SoundCanvas& c) {
    // A vibrato of 40 Hz is too fast to be heard as a wobble; it turns into roughness, which makes
    // the buzz.
    c.tone({.length = 0.25f,
            .freq = 180.0f,
            .wave = WAVE::SAW,
            .amp = 0.6f,
            .decay = 0.08f,
            .vibratoHz = 40.0f,
            .vibratoDepth = 4.0f,
            .cutoff = 4000.0f});
    c.crackle({.length = 0.2f, .rate = 250.0f, .amp = 0.6f, .decay = 0.07f, .freq = 5000.0f});
    // Drops two octaves, 1600 to 400, and fades faster than the saw, so it marks only the start of
    // the hit.
    c.tone({.length = 0.1f, .freq = 1600.0f, .freqEnd = 400.0f, .amp = 0.3f, .decay = 0.04f});
    c.drive(2.0f);
}

// Lightning without a chain: a buzzy crackle with sharp snaps.
void electricChain(SoundCanvas& c) {
    c.tone({.length = 0.55f,
            .freq = 98.0f,
            .wave = WAVE::SQUARE,
            .amp = 0.4f,
            .attack = 0.005f,
            .decay = 0.25f,
            .cutoff = 2500.0f});
    // A fifth above the square (98 * 1.5 = 147). Only this layer has vibrato, so the two keep
    // shifting against each other instead of fusing into one steady note.
    c.tone({.length = 0.55f,
            .freq = 147.0f,
            .wave = WAVE::SAW,
            .amp = 0.3f,
            .attack = 0.005f,
            .decay = 0.25f,
            .vibratoHz = 23.0f,
            .vibratoDepth = 1.5f,
            .cutoff = 3000.0f});
    // The loudest of the sustained layers, so the crackle leads and the two tones stay behind it.
    c.crackle({.length = 0.55f,
               .rate = 400.0f,
               .amp = 0.9f,
               .decay = 0.25f,
               .grain = 0.0012f,
               .freq = 3500.0f,
               .spread = 0.8f});
    // Each pass draws one number, so no order of arguments is at stake. The latest snap starts at
    // 0.35 and ends at 0.38, well inside the 0.55 of the layers around it.
    for (int i = 0; i < 4; ++i)
        c.noise({.start = c.random().range(0.0f, 0.35f),
                 .length = 0.03f,
                 .amp = 1.0f,
                 .attack = 0.0005f,
                 .decay = 0.004f,
                 .freq = 4000.0f,
                 .q = 3.0f});
    c.drive(1.8f);
}

// The powered tail bounces: a bright electric click.
void powertailHit(SoundCanvas& c) {
    // Jumps up one octave, 880 to 1760, within the first 0.05, so the ear takes it as a click with
    // a pitch rather than as a slide.
    c.tone({.length = 0.25f,
            .freq = 880.0f,
            .freqEnd = 1760.0f,
            .glide = 0.05f,
            .amp = 0.6f,
            .attack = 0.001f,
            .decay = 0.06f,
            .fmRatio = 2.0f,
            .fmIndex = 0.6f});
    c.crackle({.length = 0.12f, .rate = 200.0f, .amp = 0.5f, .decay = 0.04f, .freq = 6000.0f});
    c.noise({.length = 0.05f,
             .amp = 0.4f,
             .attack = 0.0005f,
             .decay = 0.01f,
             .filter = FILTER::HIGH,
             .freq = 4000.0f});
    // Falls an octave while the bright tone rises one, which gives the click some weight.
    c.tone(
        {.length = 0.2f, .freq = 220.0f, .freqEnd = 110.0f, .amp = 0.4f, .attack = 0.001f, .decay = 0.05f});
    c.reverb({.room = 0.3f}, 0.2f);
}

// A baby freezes: glassy partials shimmering, frost hissing.
void bulbiesHitToFreeze(SoundCanvas& c) {
    // The outer partials are an octave apart (1760 * 2 = 3520), with the others between them.
    const float partials[5] = {1760.0f, 2217.0f, 2637.0f, 3136.0f, 3520.0f};
    // Entries are staggered from 0 to 4 * 0.025 = 0.1, and the later, higher partials decay more
    // slowly, from 0.2 up to 0.36. The last one ends at 0.1 + 0.7 = 0.8, exactly the canvas length
    // in the recipe table, so another partial or a wider stagger needs a longer canvas there.
    for (int i = 0; i < 5; ++i)
        c.tone({.start = 0.025f * static_cast<float>(i),
                .length = 0.7f,
                .freq = partials[i],
                .amp = 0.25f,
                .attack = 0.004f,
                .decay = 0.2f + 0.04f * static_cast<float>(i),
                .vibratoHz = 6.0f,
                .vibratoDepth = 0.1f,
                .fmRatio = 3.01f,
                .fmIndex = 0.4f});
    c.crackle({.length = 0.4f, .rate = 100.0f, .amp = 0.4f, .decay = 0.15f, .freq = 7000.0f, .spread = 0.3f});
    // The high-pass sits above the highest partial's 3520 Hz, so the hiss stays clear of the
    // notes. Its slower attack lets the first partial strike before the frost swells.
    c.noise({.length = 0.6f,
             .amp = 0.2f,
             .attack = 0.05f,
             .decay = 0.2f,
             .filter = FILTER::HIGH,
             .freq = 6000.0f});
    c.reverb({.room = 0.6f, .damping = 0.2f}, 0.4f);
}

// Boss 4 drops lava: a heavy whoosh and a bubbling blorp.
void shootFireBall(SoundCanvas& c) {
    // The noise band sweeps up while the tone below sinks from 90 to 55 Hz; moving apart, they are
    // heard as a rush of air and a heavy body.
    c.noise({.length = 0.45f,
             .amp = 0.8f,
             .attack = 0.08f,
             .decay = 0.15f,
             .colour = NOISE::PINK,
             .freq = 400.0f,
             .freqEnd = 1800.0f,
             .q = 0.9f});
    // The 12 Hz vibrato is slow enough to be heard as separate wobbles, which makes the bubbling.
    c.tone({.length = 0.5f,
            .freq = 90.0f,
            .freqEnd = 55.0f,
            .amp = 0.7f,
            .attack = 0.02f,
            .decay = 0.15f,
            .vibratoHz = 12.0f,
            .vibratoDepth = 2.0f});
    c.crackle({.length = 0.5f, .rate = 120.0f, .amp = 0.35f, .decay = 0.2f, .freq = 2500.0f});
    c.drive(1.5f);
}

// A bonus egg breaks: a crack and a splash of bubbles.
void shootingWaterBullet(SoundCanvas& c) {
    // An attack of 0.0005 s is about 22 samples at 44.1 kHz, so the crack begins almost at once.
    c.noise({.length = 0.03f, .amp = 0.7f, .attack = 0.0005f, .decay = 0.005f, .freq = 3000.0f, .q = 2.0f});
    for (int i = 0; i < 4; ++i) {
        // Drawn one by one: the order of a call's arguments is the compiler's choice.
        const float start = 0.01f + c.random().range(0.0f, 0.19f);
        // The start is drawn before the pitch on each pass. The generator is seeded from the file
        // name, so the result repeats, but swapping the two draws or adding one changes the
        // bubbles that follow.
        const float hz = c.random().range(400.0f, 1100.0f);
        c.bubble(start, hz, 0.5f);
    }
    // The falling noise band lies under the bubbles, which start between 0.01 and 0.2, and joins
    // them into one splash.
    c.noise({.length = 0.25f,
             .amp = 0.5f,
             .decay = 0.06f,
             .colour = NOISE::PINK,
             .freq = 2500.0f,
             .freqEnd = 900.0f,
             .q = 1.0f});
    c.reverb({.room = 0.3f}, 0.2f);
}

// An "N" bonus egg: a bright double bloop.
void orangeEggBullet(SoundCanvas& c) {
    c.bubble(0.0f, 600.0f, 1.0f, 0.08f);
    // Enters at 0.06, a fifth higher (600 * 1.5 = 900) and quieter, so the pair is heard as one
    // rising double sound.
    c.bubble(0.06f, 900.0f, 0.6f);
    // Rises an octave, 500 to 1000, along with the step between the two bubbles.
    c.tone({.length = 0.15f,
            .freq = 500.0f,
            .freqEnd = 1000.0f,
            .glide = 0.08f,
            .wave = WAVE::TRIANGLE,
            .amp = 0.4f,
            .decay = 0.05f});
    c.noise({.length = 0.04f, .amp = 0.4f, .attack = 0.0005f, .decay = 0.01f, .freq = 2000.0f});
}

// A "P" bonus egg: a lower, grittier double bloop.
void redEggBullet(SoundCanvas& c) {
    // Same build as orangeEggBullet, two bubbles, a rising octave and a click, but pitched lower.
    // Keep the two recipes apart in pitch and tone, since that contrast tells the eggs apart by
    // ear.
    c.bubble(0.0f, 350.0f, 1.0f, 0.1f);
    c.bubble(0.07f, 520.0f, 0.6f);
    // The square wave brings the grit and the cutoff holds back its upper harmonics before the
    // drive adds more.
    c.tone({.length = 0.18f,
            .freq = 250.0f,
            .freqEnd = 500.0f,
            .glide = 0.1f,
            .wave = WAVE::SQUARE,
            .amp = 0.35f,
            .decay = 0.06f,
            .cutoff = 2000.0f});
    c.noise({.length = 0.05f, .amp = 0.5f, .attack = 0.0005f, .decay = 0.012f, .freq = 1500.0f});
    c.drive(1.6f);
}

// A small planet is touched: one round bubble.
void outerWorldHitBubble(SoundCanvas& c) {
    c.bubble(0.0f, 520.0f, 1.0f, 0.09f);
    // Starts an octave above the bubble (520 * 2 = 1040) and ends at three times its pitch (1560),
    // so it blends in as a short overtone instead of a second note.
    c.tone({.length = 0.05f, .freq = 1040.0f, .freqEnd = 1560.0f, .amp = 0.3f, .decay = 0.02f});
    c.reverb({.room = 0.4f}, 0.3f);
}

// Water rushing past (preloaded, never played).
void shootingWaterMoving(SoundCanvas& c) {
    // Fills the whole 0.7 canvas; the slow attack lets the water approach instead of striking.
    c.noise({.length = 0.7f,
             .amp = 0.8f,
             .attack = 0.15f,
             .decay = 0.3f,
             .colour = NOISE::PINK,
             .freq = 600.0f,
             .freqEnd = 1500.0f,
             .q = 1.2f});
    // The latest bubble starts at 0.55, which leaves it 0.15 before the canvas ends.
    for (int i = 0; i < 6; ++i) {
        // Drawn one by one: the order of a call's arguments is the compiler's choice.
        const float start = c.random().range(0.05f, 0.55f);
        const float hz = c.random().range(300.0f, 900.0f);
        c.bubble(start, hz, 0.35f);
    }
    // Comes after the bubbles so that it takes in both them and the noise.
    c.lowpass(4000.0f);
}

// A queen bullet bursts: a wet splat.
void waterBulletCrushed(SoundCanvas& c) {
    // A low-pass that closes from 3000 to 400 Hz dulls the burst as it fades, which makes it sound
    // wet rather than sharp.
    c.noise({.length = 0.25f,
             .amp = 1.0f,
             .attack = 0.001f,
             .decay = 0.05f,
             .colour = NOISE::PINK,
             .filter = FILTER::LOW,
             .freq = 3000.0f,
             .freqEnd = 400.0f});
    // The bubbles start no earlier than 0.01, just after the burst has hit, and no later than
    // 0.12, while its noise is still running.
    for (int i = 0; i < 3; ++i) {
        // Drawn one by one: the order of a call's arguments is the compiler's choice.
        const float start = c.random().range(0.01f, 0.12f);
        const float hz = c.random().range(600.0f, 1200.0f);
        c.bubble(start, hz, 0.3f, 0.04f);
    }
    // A quick falling thump under the noise; without it the splat would have little low end.
    c.tone(
        {.length = 0.12f, .freq = 300.0f, .freqEnd = 120.0f, .amp = 0.5f, .attack = 0.001f, .decay = 0.03f});
}

// The shock item: a deep whoomp and a ring of water sweeping outward.
void wave(SoundCanvas& c) {
    // Sinks an octave, 70 to 35, over the full 0.9 canvas. It has the highest amp here because
    // tones this low sound quieter to the ear than the same amplitude higher up.
    c.tone({.length = 0.9f, .freq = 70.0f, .freqEnd = 35.0f, .amp = 1.0f, .attack = 0.01f, .decay = 0.3f});
    // Sweeps upward against the sinking tone, so the sound seems to open outward from the boom.
    c.noise({.length = 0.8f,
             .amp = 0.8f,
             .attack = 0.02f,
             .decay = 0.25f,
             .colour = NOISE::PINK,
             .freq = 200.0f,
             .freqEnd = 3000.0f,
             .q = 1.1f});
    c.tone({.length = 0.4f,
            .freq = 300.0f,
            .freqEnd = 900.0f,
            .amp = 0.25f,
            .decay = 0.15f,
            .fmRatio = 0.5f,
            .fmIndex = 0.4f});
    c.reverb({.room = 0.6f}, 0.3f);
}

// The net item: a wobbling whoosh as the net spreads.
void netWave(SoundCanvas& c) {
    c.noise({.length = 0.7f,
             .amp = 0.7f,
             .attack = 0.05f,
             .decay = 0.3f,
             .colour = NOISE::PINK,
             .freq = 500.0f,
             .freqEnd = 2500.0f,
             .q = 2.0f});
    // This tone and the next are a fifth apart (330 * 1.5 = 495) and share envelope and vibrato
    // settings, so they wobble as one. Change those values in both layers together.
    c.tone({.length = 0.7f,
            .freq = 330.0f,
            .wave = WAVE::TRIANGLE,
            .amp = 0.4f,
            .attack = 0.02f,
            .decay = 0.3f,
            .vibratoHz = 9.0f,
            .vibratoDepth = 3.0f});
    c.tone({.length = 0.7f,
            .freq = 495.0f,
            .wave = WAVE::TRIANGLE,
            .amp = 0.25f,
            .attack = 0.02f,
            .decay = 0.3f,
            .vibratoHz = 9.0f,
            .vibratoDepth = 3.0f});
    c.reverb({.room = 0.5f}, 0.25f);
}

// An enemy is caught in the net: a springy twang.
void netSpawn(SoundCanvas& c) {
    // Drops a fifth, 330 to 220, in a short glide at the start, like a plucked string settling to
    // its pitch.
    c.tone({.length = 0.4f,
            .freq = 330.0f,
            .freqEnd = 220.0f,
            .glide = 0.05f,
            .wave = WAVE::SAW,
            .amp = 0.6f,
            .attack = 0.001f,
            .decay = 0.12f,
            .vibratoHz = 16.0f,
            .vibratoDepth = 1.0f,
            .vibratoFade = 0.15f,
            .cutoff = 2500.0f});
    // An octave below the pitch the twang settles on (220 / 2 = 110), so it supports that note and
    // not the one it starts from.
    c.tone({.length = 0.3f, .freq = 110.0f, .amp = 0.4f, .attack = 0.001f, .decay = 0.1f});
    c.noise({.length = 0.03f, .amp = 0.4f, .attack = 0.0005f, .decay = 0.008f, .freq = 2500.0f});
}

// Arrival in a stage: a falling whoosh that blooms into a chord over a low boom.
void jumpingIntoSealZone(SoundCanvas& c) {
    c.noise({.length = 0.8f,
             .amp = 0.7f,
             .attack = 0.02f,
             .decay = 0.35f,
             .colour = NOISE::PINK,
             .freq = 4000.0f,
             .freqEnd = 400.0f,
             .q = 1.2f});
    // The boom waits until 0.3, while the whoosh is still falling, and ends at 0.3 + 0.9 = 1.2,
    // the canvas length in the table.
    c.tone({.start = 0.3f,
            .length = 0.9f,
            .freq = 80.0f,
            .freqEnd = 40.0f,
            .amp = 1.0f,
            .attack = 0.005f,
            .decay = 0.35f});
    const float chord[3] = {392.0f, 494.0f, 587.0f};  // G major
    // Starts together with the boom, but the attack is ten times slower (0.05 against 0.005), so
    // the boom lands first and the chord opens over it. Moving the landing means changing the
    // start in both places.
    for (float hz : chord)
        c.tone({.start = 0.3f,
                .length = 0.9f,
                .freq = hz,
                .amp = 0.25f,
                .attack = 0.05f,
                .decay = 0.4f,
                .fmRatio = 2.0f,
                .fmIndex = 0.3f});
    // The bubbles begin after the landing at 0.3, and the latest, at 0.9, still has 0.3 of canvas
    // left.
    for (int i = 0; i < 5; ++i) {
        // Drawn one by one: the order of a call's arguments is the compiler's choice.
        const float start = c.random().range(0.35f, 0.9f);
        const float hz = c.random().range(400.0f, 1000.0f);
        c.bubble(start, hz, 0.25f);
    }
    c.reverb({.room = 0.75f}, 0.35f);
}

// The jump out: a rising swoosh.
void jumpingOut(SoundCanvas& c) {
    // Runs the opposite way to the noise in jumpingIntoSealZone, low to high instead of high to
    // low, so leaving mirrors arriving.
    c.noise({.length = 0.6f,
             .amp = 0.8f,
             .attack = 0.1f,
             .decay = 0.2f,
             .colour = NOISE::PINK,
             .freq = 300.0f,
             .freqEnd = 4000.0f,
             .q = 1.5f});
    // The glide takes up 0.4 of the 0.5 length, so the pitch climbs through nearly the whole layer
    // instead of jumping early.
    c.tone({.length = 0.5f,
            .freq = 200.0f,
            .freqEnd = 1200.0f,
            .glide = 0.4f,
            .amp = 0.4f,
            .attack = 0.05f,
            .decay = 0.2f});
    c.reverb({.room = 0.5f}, 0.25f);
}

// Leaving the stage through the rift: a rising shimmer.
void leavingSealZone(SoundCanvas& c) {
    const float notes[6] = {880.0f, 988.0f, 1175.0f, 1319.0f, 1568.0f, 1760.0f};  // A major pentatonic
    // Notes enter every 0.08, the last at 5 * 0.08 = 0.4, and it ends at 0.4 + 0.6 = 1.0, the
    // canvas length in the table. They overlap, so the run shimmers rather than sounding as
    // separate steps. Adding a note or widening the gap needs a longer canvas.
    for (int i = 0; i < 6; ++i)
        c.tone({.start = 0.08f * static_cast<float>(i),
                .length = 0.6f,
                .freq = notes[i],
                .amp = 0.22f,
                .attack = 0.005f,
                .decay = 0.25f,
                .fmRatio = 3.0f,
                .fmIndex = 0.3f});
    c.noise({.length = 0.9f,
             .amp = 0.15f,
             .attack = 0.2f,
             .decay = 0.3f,
             .filter = FILTER::HIGH,
             .freq = 3000.0f});
    // Rises two octaves, 150 to 600, beneath the notes. The slow attack, shared with the noise,
    // keeps both from covering the first note.
    c.tone({.length = 0.9f,
            .freq = 150.0f,
            .freqEnd = 600.0f,
            .amp = 0.3f,
            .attack = 0.2f,
            .decay = 0.3f,
            .vibratoHz = 5.0f,
            .vibratoDepth = 0.3f});
    c.reverb({.room = 0.8f}, 0.4f);
}

}  // namespace

// Adds its rows behind those already in the list, so soundRecipes fixes the order of the families.
// The file name is the key that findRecipe compares exactly, and it also seeds the noise: renaming
// a row changes how its random parts sound. With two rows of one name, only the first is found.
void addElementSounds(std::vector<t_soundRecipe>& out) {
    // Values go by position: file, canvas seconds, peak level, drawing function. The canvas must
    // reach past the latest start plus length in the recipe; here 0.7 covers layers of 0.6.
    out.push_back({"shoot_the_lightnin.wav", 0.7f, 0.85f, &shootTheLightning});
    out.push_back({"bulbies_hit.wav", 0.3f, 0.8f, &bulbiesHit});
    out.push_back({"electric_chain.wav", 0.6f, 0.85f, &electricChain});
    out.push_back({"powertail_hit.wav", 0.3f, 0.8f, &powertailHit});
    out.push_back({"bulbies_hit_to_freeze.wav", 0.8f, 0.8f, &bulbiesHitToFreeze});
    out.push_back({"shoot_fire_ball.wav", 0.6f, 0.85f, &shootFireBall});
    out.push_back({"shooting_water_bullet.wav", 0.35f, 0.8f, &shootingWaterBullet});
    out.push_back({"orange_egg_bullet.wav", 0.3f, 0.8f, &orangeEggBullet});
    out.push_back({"red_egg_bullet.wav", 0.3f, 0.8f, &redEggBullet});
    out.push_back({"outer_world_hit_bubble.wav", 0.25f, 0.75f, &outerWorldHitBubble});
    out.push_back({"shooting_water_moving.wav", 0.7f, 0.75f, &shootingWaterMoving});
    out.push_back({"water_bullet_crushed.wav", 0.3f, 0.8f, &waterBulletCrushed});
    out.push_back({"wave.wav", 0.9f, 0.89f, &wave});
    out.push_back({"net_wave.wav", 0.8f, 0.85f, &netWave});
    out.push_back({"net_spawn.wav", 0.45f, 0.8f, &netSpawn});
    // 1.2 follows from the recipe: the boom and chord start at 0.3 and last 0.9. Change the two
    // together.
    out.push_back({"jumping_into_seal_zone.wav", 1.2f, 0.85f, &jumpingIntoSealZone});
    out.push_back({"jumping_out.wav", 0.7f, 0.85f, &jumpingOut});
    out.push_back({"leaving_seal_zone.wav", 1.0f, 0.8f, &leavingSealZone});
}

}  // namespace assetgen
