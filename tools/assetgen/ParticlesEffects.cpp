// The particle files, one recipe each. How the game drives a file decides its duration:
// pooled effects and one-off bursts are restarted or removed when done, so they must end; the
// shared emitters have their rate set to 0 and particles added one at a time, and the ambient
// systems run all along, so those never end.
#include <utility>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Particles.h"

namespace assetgen::particles {

namespace {

using platform::Color4F;
using platform::Vec2;

// The game is held upright in portrait, so the player's "up" is the window's -x.
constexpr Vec2 kPlayerUp{-1, 0};

Color4F colour(Rgb c, float alpha) {
    return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), alpha};
}
// r, g and b run from 0 to 255 but alpha stays 0 to 1, so an opaque tint ends in 1, not 255.
Color4F colour255(int r, int g, int b, float alpha) { return colour(rgb255(r, g, b), alpha); }
// Transparent as a colour; as a variance it means no variation in any channel, which is how
// colourVariance() uses it by default.
constexpr Color4F kClear{0, 0, 0, 0};

// Reads as the recipe it builds; every setter returns the builder.
class Recipe {
public:
    // The amount is left open here: a recipe goes on with one of burst(), byHand() and stream(),
    // which set the same three fields, so the last one called wins. The recipes pass true with the
    // dot, spark, shard and fire pictures, whose light adds to what lies behind, and false with
    // the bubble, which is blended normally. Fields that no setter touches keep the platform's
    // defaults.
    Recipe(std::string file, const char* texture, bool additive) {
        m_effect.file = std::move(file);
        m_effect.definition.texture = texture;
        s().blend = additive ? platform::BlendFunc::additive() : platform::BlendFunc::normal();
        // 180 degrees to either side covers the full circle, so a recipe without direction()
        // throws its particles out all round.
        s().angleVariance = 180;
    }
    // Emits count particles over `seconds`, then ends.
    Recipe& burst(int count, float seconds) {
        // The pool equals the burst, so there is room even if no particle dies before the last is
        // born. BabyDeath's 24 over 0.1 s make a rate of 240 a second. seconds is a divisor and
        // must be above 0.
        s().totalParticles = count;
        s().duration = seconds;
        s().emissionRate = static_cast<float>(count) / seconds;
        return *this;
    }
    // Never ends and emits nothing by itself: the game adds particles one at a time.
    Recipe& byHand(int pool) {
        // Gives the same settings as stream(pool, 0, kDurationInfinite). The pool limits how many
        // hand-added particles can be alive together.
        s().totalParticles = pool;
        s().duration = platform::t_particleSettings::kDurationInfinite;
        s().emissionRate = 0;
        return *this;
    }
    // Emits `rate` a second for `seconds`, or for ever when seconds is infinite.
    Recipe& stream(int pool, float rate, float seconds) {
        // The pool has to hold what is alive at once, at most about rate times the longest life:
        // the rift gate's 80 a second, living up to 1.3 s, make 104, within its 120.
        s().totalParticles = pool;
        s().duration = seconds;
        s().emissionRate = rate;
        return *this;
    }
    Recipe& life(float value, float variance) {
        s().life = value;
        s().lifeVariance = variance;
        return *this;
    }
    Recipe& direction(float degrees, float variance) {
        // 0 degrees is the window's +x, so 180 is up for the player and 0 is down. The variance
        // goes to both sides: 180 with 40 spans 140 to 220.
        s().angle = degrees;
        s().angleVariance = variance;
        return *this;
    }
    Recipe& speed(float value, float variance) {
        s().speed = value;
        s().speedVariance = variance;
        return *this;
    }
    // Negative pulls back towards the birth point: bursts that slow down as they spread.
    Recipe& radial(float value, float variance = 0) {
        // The pull acts for the whole life, so weigh it against speed and life together: ice
        // shards start at 150 and lose 120 * 0.8 = 96, ending near 54. A much stronger pull or
        // longer life would bring them back.
        s().radialAcceleration = value;
        s().radialAccelerationVariance = variance;
        return *this;
    }
    Recipe& swirl(float value, float variance) {
        // Pushes at right angles to the line from the birth point. Warriors use 40 with variance
        // 40, so the push lies between 0 and 80 and the sparks all curve the same way.
        s().tangentialAcceleration = value;
        s().tangentialAccelerationVariance = variance;
        return *this;
    }
    Recipe& gravity(Vec2 g) {
        // Given in the window's axes, so the recipes write it as a multiple of kPlayerUp: a factor
        // of 12 gives (-12, 0), which rises for the player, and a negative factor sinks.
        s().gravity = g;
        return *this;
    }
    Recipe& spread(Vec2 v) {
        // Reaches this far to either side of the emitter: {300, 170} scatters births over 600 x
        // 340 points, slightly more than the 570 x 320 view.
        s().positionVariance = v;
        return *this;
    }
    Recipe& size(float start, float startVariance, float end, float endVariance = 0) {
        s().startSize = start;
        s().startSizeVariance = startVariance;
        s().endSize = end;
        s().endSizeVariance = endVariance;
        return *this;
    }
    Recipe& spin(float startVariance, float end, float endVariance) {
        // The base start spin stays at its default, so the variance alone gives the random first
        // tilt. An end of 0 with variance 360 makes some particles turn one way and some the
        // other.
        s().startSpinVariance = startVariance;
        s().endSpin = end;
        s().endSpinVariance = endVariance;
        return *this;
    }
    Recipe& colours(Color4F start, Color4F end) {
        s().startColor = start;
        s().endColor = end;
        return *this;
    }
    Recipe& colourVariance(Color4F start, Color4F end = kClear) {
        s().startColorVariance = start;
        s().endColorVariance = end;
        return *this;
    }
    // Radial mode: particles circle the birth point, the radius going from start to end.
    Recipe& orbit(float startRadius, float startVariance, float endRadius, float degreesPerSecond,
                  float variance) {
        // In this mode the position comes from a radius and an angle, so speed(), gravity(),
        // radial() and swirl() don't steer the particle. The rift gate's light turns 240 degrees
        // in its 1 s of life, two thirds of a circle, while its radius shrinks from about 70 to 0.
        s().mode = platform::PARTICLE_MODE::RADIAL;
        s().startRadius = startRadius;
        s().startRadiusVariance = startVariance;
        s().endRadius = endRadius;
        s().rotatePerSecond = degreesPerSecond;
        s().rotatePerSecondVariance = variance;
        return *this;
    }
    // Ends the chain with a copy. The chains run on a temporary Recipe that is gone when the
    // statement ends, so a reference to the member would be left dangling.
    t_effect done() const { return m_effect; }

private:
    platform::t_particleSettings& s() { return m_effect.definition.settings; }
    t_effect m_effect;
};

// A monster family's death: sentinels puff into soft light, warriors burst into swirling sparks.
t_effect familyDeath(const char* file, char family, bool warrior) {
    // One palette serves both kinds, so a family keeps its light colour at the start. Warriors get
    // more, faster and tumbling sparks that fade towards glow; sentinels get fewer dots,
    // shorter-lived, that fade towards main.
    const t_palette& p = palette(family);
    if (warrior)
        return Recipe(file, kSpark, true)
            .burst(48, 0.15f)
            .life(1.0f, 0.3f)
            .speed(130, 50)
            .radial(-70)
            .swirl(40, 40)
            .size(22, 8, 3, 1)
            .spin(90, 0, 360)
            .colours(colour(p.light, 1), colour(p.glow, 0))
            .colourVariance({0.1f, 0.1f, 0.1f, 0})
            .done();
    return Recipe(file, kDot, true)
        .burst(36, 0.1f)
        .life(0.8f, 0.3f)
        .speed(90, 40)
        .radial(-60)
        .size(18, 7, 2, 1)
        .colours(colour(p.light, 1), colour(p.main, 0))
        .colourVariance({0.1f, 0.1f, 0.1f, 0})
        .done();
}

// A star taken: a ring of twinkles in the star's colour.
t_effect starBurst(const char* file, Color4F tint, int count = 20) {
    Color4F end = tint;
    end.a = 0;
    return Recipe(file, kSpark, true)
        .burst(count, 0.1f)
        .life(0.8f, 0.3f)
        .speed(70, 30)
        .radial(-50)
        .size(14, 5, 2, 1)
        .spin(45, 0, 270)
        .colours(tint, end)
        .done();
}

// A shared bubble emitter: bubbles drift up for the player and fade as they grow.
t_effect bubbles(const char* file, int pool, float life, float size, float sizeVariance) {
    // The life variance and the end size scale with the arguments, so the bubble files keep the
    // same proportions: a life of 1.6 varies by 0.48 and a size of 8 grows to 12. Direction and
    // gravity both point up for the player. The start alpha varies by 0.15 around 0.65, so from
    // 0.5 to 0.8.
    return Recipe(file, kBubble, false)
        .byHand(pool)
        .life(life, life * 0.3f)
        .direction(180, 40)
        .speed(18, 10)
        .gravity(kPlayerUp * 12)
        .size(size, sizeVariance, size * 1.5f, sizeVariance)
        .colours({1, 1, 1, 0.65f}, {0.8f, 0.95f, 1, 0})
        .colourVariance({0, 0, 0, 0.15f})
        .done();
}

}  // namespace

// Builds the list afresh on each call. generateParticles() takes the entries in this order and
// reports a file name it has already seen instead of writing it, so names must be unique. It also
// reads each text back and compares, so a recipe must survive the round trip through the file
// format unchanged.
std::vector<t_effect> effects() {
    const t_palette& avatar = palette('j');
    const t_palette& bonus = palette('x');
    const t_palette& blue = palette('a');
    std::vector<t_effect> all;

    // --- pooled effects, restarted at a point for every play: finite bursts ------------------
    all.push_back(Recipe("BabyDeath.plist", kDot, true)
                      .burst(24, 0.1f)
                      .life(0.7f, 0.25f)
                      .speed(60, 30)
                      .radial(-40)
                      .size(14, 5, 2, 1)
                      .colours(colour(avatar.light, 1), colour(avatar.main, 0))
                      .done());
    all.push_back(Recipe("BabyHit.plist", kSpark, true)
                      .burst(12, 0.05f)
                      .life(0.4f, 0.1f)
                      .speed(90, 30)
                      .size(10, 3, 1)
                      .spin(90, 0, 180)
                      .colours({1, 1, 1, 1}, colour(avatar.glow, 0))
                      .done());
    all.push_back(Recipe("EnemyAllHit.plist", kSpark, true)
                      .burst(30, 0.1f)
                      .life(0.5f, 0.2f)
                      .speed(130, 50)
                      .radial(-80)
                      .size(16, 6, 0)
                      .spin(90, 0, 270)
                      .colours({1, 0.55f, 0.45f, 1}, {1, 0.12f, 0.1f, 0})
                      .done());
    // A name without a number is family a, and 2, 3 and 4 are b, c and d, for sentinels and
    // warriors alike.
    all.push_back(familyDeath("EnemySentinelDeath.plist", 'a', false));
    all.push_back(familyDeath("EnemySentinelDeath2.plist", 'b', false));
    all.push_back(familyDeath("EnemySentinelDeath3.plist", 'c', false));
    all.push_back(familyDeath("EnemySentinelDeath4.plist", 'd', false));
    all.push_back(familyDeath("EnemyWarriorDeath.plist", 'a', true));
    all.push_back(familyDeath("EnemyWarriorDeath2.plist", 'b', true));
    all.push_back(familyDeath("EnemyWarriorDeath3.plist", 'c', true));
    all.push_back(familyDeath("EnemyWarriorDeath4.plist", 'd', true));
    // Has the largest particles in the list: 32 + 12 = 44 points, still below the 64 of the
    // picture, so it isn't magnified. The last ones are gone after about 0.3 + 2.1 = 2.4 s.
    all.push_back(Recipe("ptc_bossdeath.plist", kDot, true)
                      .burst(140, 0.3f)
                      .life(1.6f, 0.5f)
                      .speed(200, 90)
                      .radial(-60)
                      .size(32, 12, 4, 2)
                      .colours({1, 0.95f, 0.8f, 1}, {1, 0.5f, 0.2f, 0})
                      .colourVariance({0.05f, 0.1f, 0.2f, 0})
                      .done());
    all.push_back(Recipe("EnemyBossDamage.plist", kDot, true)
                      .burst(30, 0.15f)
                      .life(0.8f, 0.2f)
                      .speed(50, 25)
                      .size(24, 8, 6, 2)
                      .colours({1, 0.3f, 0.25f, 0.9f}, {0.6f, 0, 0.05f, 0})
                      .done());
    // Always played tinted, start and end both the tint at full alpha: it fades by shrinking.
    all.push_back(Recipe("bonusplaneteffect.plist", kDot, true)
                      .burst(24, 0.1f)
                      .life(0.6f, 0.2f)
                      .speed(100, 40)
                      .radial(-80)
                      .size(18, 6, 0)
                      .colours({1, 1, 1, 1}, {1, 1, 1, 1})
                      .done());
    all.push_back(Recipe("ptc_ice_break.plist", kShard, true)
                      .burst(24, 0.05f)
                      .life(0.8f, 0.2f)
                      .speed(150, 50)
                      .radial(-120)
                      .size(14, 6, 4, 2)
                      .spin(180, 0, 540)
                      .colours({0.85f, 0.97f, 1, 1}, {0.5f, 0.8f, 1, 0})
                      .done());
    // fire.png carries its own colours: white keeps them.
    all.push_back(Recipe("ptc_fire_break.plist", kFire, true)
                      .burst(30, 0.1f)
                      .life(0.6f, 0.2f)
                      .speed(100, 40)
                      .size(22, 8, 4, 2)
                      .colours({1, 1, 1, 1}, {1, 0.4f, 0.2f, 0})
                      .done());
    all.push_back(Recipe("ptc_spike_break.plist", kShard, true)
                      .burst(16, 0.05f)
                      .life(0.5f, 0.15f)
                      .speed(120, 40)
                      .size(12, 4, 2)
                      .spin(180, 0, 360)
                      .colours(colour(blue.light, 1), colour(blue.main, 0))
                      .done());
    // Speed and pull have the same number, but the life of 0.35 s ends before the spark stops: it
    // covers about 70 - 12 = 58 points and still moves at 130.
    all.push_back(Recipe("ptc_powered_tail_spark.plist", kSpark, true)
                      .burst(20, 0.05f)
                      .life(0.35f, 0.15f)
                      .speed(200, 70)
                      .radial(-200)
                      .size(10, 4, 1)
                      .colours({1, 1, 0.85f, 1}, {1, 0.6f, 0.2f, 0})
                      .done());
    all.push_back(Recipe("smallplanet_hit.plist", kSpark, true)
                      .burst(16, 0.05f)
                      .life(0.6f, 0.2f)
                      .speed(50, 20)
                      .size(8, 3, 1)
                      .colours({1, 1, 1, 1}, colour(avatar.glow, 0))
                      .done());
    // Has the same tint as the orange star below; 30 sparks instead of 20 set it apart.
    all.push_back(starBurst("ptc_star_bonus.plist", colour255(255, 234, 120, 1), 30));
    all.push_back(starBurst("ptc_star_blue.plist", colour255(160, 170, 255, 1)));
    all.push_back(starBurst("ptc_star_green.plist", colour255(228, 255, 90, 1)));
    all.push_back(starBurst("ptc_star_orange.plist", colour255(255, 234, 120, 1)));
    all.push_back(starBurst("ptc_star_purple.plist", colour255(255, 145, 255, 1)));
    all.push_back(starBurst("ptc_star_white.plist", {1, 1, 1, 1}));
    // A thin ring that flies out evenly.
    all.push_back(Recipe("ptc_power_item.plist", kDot, true)
                      .burst(32, 0.05f)
                      .life(0.5f, 0.05f)
                      .speed(130, 10)
                      .radial(-150)
                      .size(12, 2, 2)
                      .colours({0.8f, 1, 1, 1}, colour(avatar.glow, 0))
                      .done());

    // --- shared emitters: particles added by hand, never ending --------------------------------
    all.push_back(bubbles("bubble01.plist", 200, 1.6f, 8, 3));
    // The finer the bubbles, the shorter their life and the larger the pool: 300 at size 4,
    // against 200 at size 8 and 150 at size 16.
    all.push_back(bubbles("bubble02.plist", 300, 1.2f, 4, 2));
    all.push_back(bubbles("bubble03.plist", 150, 2.2f, 16, 6));
    // Runs opposite to bubbles(): direction 0 and kPlayerUp * -40 = (40, 0) both point down for
    // the player, and the size shrinks from 10 to 4 instead of growing.
    all.push_back(Recipe("ptc_bossdeath_sink.plist", kBubble, false)
                      .byHand(250)
                      .life(2.0f, 0.5f)
                      .direction(0, 30)
                      .speed(20, 10)
                      .gravity(kPlayerUp * -40)
                      .size(10, 4, 4, 2)
                      .colours({0.8f, 0.85f, 0.9f, 0.8f}, {0.4f, 0.5f, 0.6f, 0})
                      .done());
    // The white start leaves the colours of fire.png as they are; the end colour takes out most of
    // the green and blue, so the flame turns red as it fades.
    all.push_back(Recipe("ptc_fire_move.plist", kFire, true)
                      .byHand(200)
                      .life(0.5f, 0.2f)
                      .speed(15, 10)
                      .size(18, 6, 4, 2)
                      .colours({1, 1, 1, 0.9f}, {1, 0.3f, 0.1f, 0})
                      .done());
    all.push_back(Recipe("monster_blood.plist", kDot, true)
                      .byHand(150)
                      .life(1.0f, 0.3f)
                      .speed(30, 15)
                      .size(10, 4, 18, 4)
                      .colours({0.85f, 0.1f, 0.18f, 0.9f}, {0.35f, 0, 0.08f, 0})
                      .done());

    // --- the rest -------------------------------------------------------------------------------
    // Dust over the whole view (570 x 320 points around the centre) for the outer flight.
    all.push_back(Recipe("outer_bg_particle_test.plist", kDot, true)
                      .stream(160, platform::t_particleSettings::kEmissionRateAuto,
                              platform::t_particleSettings::kDurationInfinite)
                      .life(4.0f, 1.5f)
                      .spread({300, 170})
                      .speed(4, 4)
                      .size(3, 2, 1.5f)
                      .colours({0.8f, 0.9f, 1, 0.5f}, {0.6f, 0.8f, 1, 0})
                      .colourVariance({0.1f, 0.1f, 0, 0.3f})
                      .done());
    // The rift gate: light spiralling into the gate while it is open.
    all.push_back(Recipe("riftgate.plist", kDot, true)
                      .stream(120, 80, 1.2f)
                      .life(1.0f, 0.3f)
                      .orbit(70, 15, 0, 240, 60)
                      .size(14, 5, 3)
                      .colours({0.6f, 0.95f, 1, 1}, {0.2f, 0.5f, 1, 0})
                      .colourVariance({0.1f, 0.05f, 0, 0})
                      .done());
    all.push_back(Recipe("outerplanet_dies.plist", kDot, true)
                      .burst(100, 0.2f)
                      .life(1.5f, 0.5f)
                      .speed(110, 50)
                      .radial(-40)
                      .size(20, 10, 2)
                      .colours({1, 0.95f, 0.85f, 1}, {0.6f, 0.8f, 1, 0})
                      .colourVariance({0.1f, 0.1f, 0.1f, 0})
                      .done());
    // A stream rather than a burst, so light pours out for a full second: 180 particles in all.
    // The shortest life is 2.0 - 0.6 = 1.4 s, so none has died when the last is born, and the pool
    // of 200 has to hold them all.
    all.push_back(Recipe("bonusplanetend.plist", kDot, true)
                      .stream(200, 180, 1.0f)
                      .life(2.0f, 0.6f)
                      .speed(220, 80)
                      .radial(-40)
                      .size(28, 12, 4, 2)
                      .colours(colour(bonus.light, 1), colour(bonus.main, 0))
                      .colourVariance({0.1f, 0.1f, 0.1f, 0})
                      .done());
    // Flown from the screen centre to the life icon over one second: a short-lived trail.
    all.push_back(Recipe("ptc_life_move.plist", kDot, true)
                      .stream(60, 60, 1.0f)
                      .life(0.5f, 0.15f)
                      .speed(12, 6)
                      .size(14, 4, 2)
                      .colours(colour(avatar.light, 1), colour(avatar.glow, 0))
                      .done());
    // Bubbles rising from the title letters, all along.
    all.push_back(Recipe("logo_bubble.plist", kBubble, false)
                      .stream(60, 12, platform::t_particleSettings::kDurationInfinite)
                      .life(2.5f, 0.8f)
                      .direction(180, 25)
                      .speed(25, 10)
                      .gravity(kPlayerUp * 10)
                      .size(6, 3, 10, 3)
                      .colours({1, 1, 1, 0.8f}, {0.8f, 0.95f, 1, 0})
                      .done());
    return all;
}

}  // namespace assetgen::particles
