/*
 * Fills outer space around the player from one layout of large and drifting small planets that
 * repeats from cell to cell. init draws the layout; setPlayerPos tests for hits, then turns
 * placements of nearby cells into a bounded pool of planet records and sums their gravity.
 * updateSmallPlanetMovement moves the placements and lets the records follow. A large planet that
 * is hit becomes m_target, which suspends hits, gravity and movement.
 * reorderAndCleanUpPlanetarySystem needs that target to shift the layout, so clearTarget has to
 * come after it.
 */
#include "src/world/PlanetMgr.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Director.h"
#include "platform/core/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteSheet.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"
#include "src/app/DeviceUtil.h"
#include "src/app/Util.h"
#include "src/audio/SoundMgr.h"
#include "src/fx/ParticleMgr.h"
#include "src/fx/ParticleSmallPlanet.h"
#include "src/progress/UserPref.h"
#include "src/world/OuterSphereObj.h"
#include "src/world/PlanetDataContainer.h"

namespace {

constexpr float kLayoutHalf = 1000;
// Leaves 1000 - 872 = 128 units free at each edge of the layout, half of kLargeSpacing.
constexpr float kLargeSpread = 872;   // large and small candidates are drawn in +-872
constexpr float kLargeSpacing = 256;  // between large planets, and from the zone at the origin
constexpr float kSmallSpacing = 24;
constexpr float kSmallFromLarge = 136;
// Leaves 1000 - 744 = 256 units at each edge, a full kLargeSpacing.
constexpr float kRecentredBox = 744;  // large planets kept within +-744 after a re-centring
// Draws tried for one planet position before the last one is taken as it is. The densest
// packing asked for (20 planets 256 apart in the re-centred box) fills about a third of it, so
// a draw succeeds often; the bound only guards the loop.
constexpr int kMaxDraws = 20000;
constexpr int kParticleSmallPlanetHit = 19;

float tabletFactor() {
    return isiPad() ? 2.0f : 1.0f;
}

platform::Size winSize() {
    return platform::Director::instance().getWinSize();
}

// Brings a coordinate back into -1000..1000 by whole layout widths: 1300 becomes -700. Exactly
// 1000 or -1000 stays as it is.
float wrapAxis(float v) {
    while (v > kLayoutHalf) v -= 2 * kLayoutHalf;
    while (v < -kLayoutHalf) v += 2 * kLayoutHalf;
    return v;
}

b2Vec2 drawLayoutPosition() {
    const float x = Util::rand_float(-kLargeSpread, kLargeSpread);
    const float y = Util::rand_float(-kLargeSpread, kLargeSpread);
    return {x, y};
}

// Draws until accept(candidate) holds, at most kMaxDraws times.
template <typename F>
b2Vec2 drawUntil(F&& accept) {
    b2Vec2 candidate = drawLayoutPosition();
    for (int n = 1; n < kMaxDraws && !accept(candidate); ++n) candidate = drawLayoutPosition();
    // The loop can end on its count with the last candidate untested, so accept is asked once
    // more. It may therefore run twice on one candidate and must not change anything.
    if (!accept(candidate))
        platform::logLine("planet : no free place found, a planet stands close to another\n");
    return candidate;
}

float distance(const b2Vec2& a, const b2Vec2& b) {
    return (a - b).Length();
}

// A sheet on an empty picture, so the field exists (drawing nothing) without its pictures.
platform::SpriteSheet* emptySheet() {
    platform::Image pixel(1, 1, std::vector<uint8_t>(4, 0));
    platform::Texture* texture = platform::Texture::createWithImage(std::move(pixel));
    // The texture is autoreleased; the sheet's own reference is the one that keeps it.
    return platform::SpriteSheet::createWithTexture(texture);
}

}  // namespace

PlanetMgr::~PlanetMgr() {
    releaseAll();
}

int32_t PlanetMgr::typeOf(const t_planetDef& def) {
    // A record without a sphere reports type 0.
    return def.sphere != nullptr ? def.sphere->getType() : 0;
}

platform::Node* PlanetMgr::init(int32_t stageId) {
    const char* sheetFile = isiPad() ? "outerplanets-hd.pvr" : "outerplanets.pvr";
    platform::SpriteSheet* root = platform::SpriteSheet::create(sheetFile);
    if (root == nullptr) {
        platform::logLine("planet : no sheet %s, the planets are not drawn\n", sheetFile);
        // The run goes on with an empty sheet, because the spheres still need a sheet to stand in.
        root = emptySheet();
    }
    m_root = root;
    // This reference belongs to the manager and is given back in releaseAll. Glows and bursts are
    // added to the root's parent, so they appear only once the caller has put the root into the
    // scene.
    m_root->retain();
    m_target = -1;
    m_diveTarget = {};
    m_layout.clear();

    const PlanetDataContainer* data = PlanetDataContainer::Instance();
    int32_t type = data->getPlanetTypeForStage(stageId);
    if (type == 0) {
        // Without a planet type the field would have no zone to start from; the first one keeps
        // the run going and the journey still finds every planet of the layout. A data file
        // that gave nothing has already said so.
        if (!data->m_stageOfType.empty())
            platform::logLine("planet : no planet type leads to stage %d, starting from planet %d\n",
                              int(stageId), int(PT_PLANET_1));
        type = PT_PLANET_1;
    }
    m_currentType = type;
    m_currentPos = {0, 0};
    m_currentKind = 0;
    m_currentReserved = -1;
    m_currentDrift = {0, 0};

    Util::reseed();

    const b2Vec2 origin(0, 0);
    // Large planets are placed before the small ones, which then have to keep clear of them. The
    // origin is kept free too, since m_currentPos puts the starting planet there.
    for (int k = 0; k < kLargeCount; ++k) {
        const b2Vec2 p = drawUntil([&](const b2Vec2& c) {
            if (distance(c, origin) < kLargeSpacing) return false;
            for (const t_planetPlacement& q : m_layout)
                if (distance(c, {q.x, q.y}) < kLargeSpacing) return false;
            return true;
        });
        t_planetPlacement placement;
        placement.x = p.x;
        placement.y = p.y;
        placement.kind = 0;
        // Four planets in a row share a type: k = 0 to 3 give PT_PLANET_1, k = 4 to 7 the next
        // type.
        placement.type = PT_PLANET_1 + k / 4;
        m_layout.push_back(placement);
    }
    for (int k = 0; k < kSmallCount; ++k) {
        const b2Vec2 p = drawUntil([&](const b2Vec2& c) {
            for (const t_planetPlacement& q : m_layout) {
                // A small planet may stand as near as 24 units to another small one but has to
                // keep 136 from a large one.
                const float limit = q.kind == 1 ? kSmallSpacing : kSmallFromLarge;
                if (distance(c, {q.x, q.y}) < limit) return false;
            }
            return true;
        });
        t_planetPlacement placement;
        placement.x = p.x;
        placement.y = p.y;
        placement.kind = 1;
        placement.type = PT_SMALL;
        const b2Vec2 drift = Util::rand_dir();
        const float speed = Util::rand_float(1, 100);
        placement.vx = drift.x * speed;
        placement.vy = drift.y * speed;
        m_layout.push_back(placement);
    }
    m_captured = {};
    return m_root;
}

void PlanetMgr::setPlayerPos(const b2Vec2& position, bool withGravity) {
    // The test must see the previous position: compared after storing, the position would
    // always be unchanged and the flight would never feel gravity or see new planets.
    const bool unchanged = m_hasPlayerPos && position.x == m_playerPos.x && position.y == m_playerPos.y;
    m_playerPos = position;
    m_hasPlayerPos = true;
    // Runs even when the player stands still, so emitters that have finished are let go all the
    // same.
    clearDeadEmitter(false);
    if (unchanged) return;
    if (withGravity) {
        // Hits come first: one on a large planet sets m_target, and onChangeCanvas then returns at
        // once, leaving the planets and the gravity as they were.
        checkCollisionToPlanet();
        onChangeCanvas(true);
    } else {
        onChangeCanvas(false);
    }
}

void PlanetMgr::onChangeCanvas(bool withGravity) {
    if (m_target != -1) return;
    const platform::Size win = winSize();
    // A window side under 1000 is widened by half, so planets exist before they come into sight:
    // 480 gives a view of 720, or 360 to each side of the player.
    const float vw = win.width < 1000 ? win.width * 1.5f : win.width;
    const float vh = win.height < 1000 ? win.height * 1.5f : win.height;
    auto cellOf = [](float v) { return int32_t(std::floor((v + kLayoutHalf) / kCellSize)); };
    // cx and cy belong to the view's left and top edges. A right or bottom edge in a different
    // cell adds the next cell in that direction, at most one per axis, so one, two or four cells
    // are visited.
    const int32_t cx = cellOf(m_playerPos.x - vw / 2), cxRight = cellOf(m_playerPos.x + vw / 2);
    const int32_t cy = cellOf(m_playerPos.y + vh / 2), cyBottom = cellOf(m_playerPos.y - vh / 2);
    int32_t cells[4][2];
    int cellCount = 0;
    cells[cellCount][0] = cx;
    cells[cellCount++][1] = cy;
    if (cxRight != cx) {
        cells[cellCount][0] = cx + 1;
        cells[cellCount++][1] = cy;
    }
    if (cyBottom != cy) {
        cells[cellCount][0] = cx;
        cells[cellCount++][1] = cy - 1;
    }
    if (cxRight != cx && cyBottom != cy) {
        cells[cellCount][0] = cx + 1;
        cells[cellCount++][1] = cy - 1;
    }
    for (int c = 0; c < cellCount; ++c) {
        for (size_t i = 0; i < m_layout.size(); ++i) {
            const t_planetPlacement& p = m_layout[i];
            // The cell and the layout index together name one copy of a placement. The same index
            // in two cells gives two separate records.
            const t_tag tag{cells[c][0], cells[c][1], int32_t(i)};
            if (isHiddenBonus(p.type)) {
                // A bonus planet that must not show is not created, and a record already standing
                // for it is hidden and loses its glow.
                if (t_planetDef* shown = getPlanetbyTag(tag)) {
                    if (shown->sphere != nullptr) shown->sphere->setVisible(false);
                    dropAura(*shown);
                }
                continue;
            }
            createPlanet({p.x + kCellSize * float(tag.x), p.y + kCellSize * float(tag.y)}, 100, p.type, tag,
                         false);
        }
    }
    // The planet the player is leaving gets a record of its own. The record stays after its fade,
    // so this does not run again until deleteAllPlanets drops it.
    if (m_leftPlanet == nullptr) {
        createPlanet(m_currentPos, 100, m_currentType, t_tag{}, true);
        m_fade = 0;
    }
    if (withGravity)
        calculateGravity();
    else
        m_gravity = {0, 0};
}

void PlanetMgr::createPlanet(const b2Vec2& position, float value, int32_t type, const t_tag& tag,
                             bool isLeftPlanet) {
    if (isLeftPlanet && m_leftPlanet != nullptr) return;
    const platform::Size win = winSize();
    // Planets are made only within the longer window side plus 128 units of the player: 608 for a
    // window of 480 by 320.
    const float reach = std::max(win.width + 128, win.height + 128);
    if (distance(position, m_playerPos) >= reach) return;
    if (!isLeftPlanet && getPlanetbyTag(tag) != nullptr) return;

    const bool large = type < PT_SMALL;
    const int32_t limit = large ? kLargeCount : kSmallCount;
    if (!isLeftPlanet) {
        // The left planet neither takes over a record nor counts against the limit. It also stays
        // out of m_planets, so it has no pull and cannot be hit.
        if (t_planetDef* def = getUnusedPlanet(position, limit)) {
            def->x = position.x;
            def->y = position.y;
            def->kind = large ? 0 : 1;
            def->value = value;
            def->touched = false;
            def->sphere->reconstructToDiffPlanet(type);
            // Has to follow the rebuild, because the base layer puts the sphere back at (0, 0).
            def->sphere->updateSetting();
            def->sphere->setVisible(true);
            // The old glow is stopped before giveAura overwrites the pointer; otherwise it would
            // stay active in the queue with no record able to stop it.
            dropAura(*def);
            if (large) giveAura(*def, type);
            def->tag = tag;
            return;
        }
        if (int32_t(m_planets.size()) >= limit) return;
    }
    auto* def = new t_planetDef();
    def->kind = large ? 0 : 1;
    def->x = position.x;
    def->y = position.y;
    def->value = value;
    def->tag = tag;
    def->sphere = OuterSphereObj::create();
    // The record's own reference, given back in deletePlanet.
    def->sphere->retain();
    // The sphere needs its record before updateSetting, which does nothing without one.
    def->sphere->setPlanetDef(def);
    def->sphere->init(m_root, type);
    def->sphere->updateSetting();
    if (large) giveAura(*def, type);
    if (isLeftPlanet)
        m_leftPlanet = def;
    else
        m_planets.push_back(def);
}

void PlanetMgr::giveAura(t_planetDef& def, int32_t type) {
    platform::Node* parent = m_root != nullptr ? m_root->getParent() : nullptr;
    if (parent == nullptr) return;
    platform::ParticleSystem* aura = ParticleSmallPlanet::node(type);
    if (aura == nullptr) return;
    aura->setTexture(platform::TextureCache::instance().addImage("fire.png"));
    const float k = tabletFactor();
    const platform::Size win = winSize();
    aura->setScale(k);
    // The glow hangs beside the sheet and not in it, so it takes the planet's scaled position plus
    // half the window. Large planets do not drift, so setting this once is enough.
    aura->setPosition(def.x * k + win.width / 2, def.y * k + win.height / 2);
    parent->addChild(aura, 10);
    aura->retain();
    // The queue takes over the retained reference from the start, though the glow is still alive;
    // clearDeadEmitter(false) passes over it while it is active or has particles. def.aura is only
    // a borrowed pointer.
    m_deadEmitters.push_back(aura);
    def.aura = aura;
}

void PlanetMgr::dropAura(t_planetDef& def) {
    // The queue of dead emitters removes it once its last particle is gone.
    if (def.aura != nullptr) def.aura->stopSystem();
    def.aura = nullptr;
}

t_planetDef* PlanetMgr::getUnusedPlanet(const b2Vec2& position, int32_t limit) {
    const platform::Size win = winSize();
    // A record more than twice the longer window side away is given up at once, whether or not the
    // pool is full: beyond 960 units for a window of 480 by 320.
    const float far = 2 * std::max(win.width, win.height);
    t_planetDef* farthest = nullptr;
    float farthestDistance = -1;
    for (t_planetDef* def : m_planets) {
        const float d = distance({def->x, def->y}, m_playerPos);
        if (d > far) return def;
        if (d > farthestDistance) {
            farthestDistance = d;
            farthest = def;
        }
    }
    // In a full pool the farthest record gives way only to a nearer planet. With the farthest at
    // 500 units, a new planet at 300 takes its record and one at 600 gets nothing.
    if (int32_t(m_planets.size()) >= limit && farthest != nullptr &&
        farthestDistance > distance(position, m_playerPos))
        return farthest;
    return nullptr;
}

t_planetDef* PlanetMgr::getPlanetbyTag(const t_tag& tag) {
    for (t_planetDef* def : m_planets)
        if (def->tag == tag) return def;
    return nullptr;
}

void PlanetMgr::calculateGravity() {
    if (m_target != -1) return;
    m_gravity = {0, 0};
    bool captured = false;
    t_tag capture;
    for (const t_planetDef* def : m_planets) {
        const int32_t type = typeOf(*def);
        if (isHiddenBonus(type)) continue;
        const bool bonus = type == PT_BONUS;
        const bool recent = !bonus && (type == m_zoneType || type == m_prevZoneType);
        const bool small = type > 19999;
        const b2Vec2 d(def->x - m_playerPos.x, def->y - m_playerPos.y);
        const float dist = d.Length();
        const b2Vec2 n = Util::normalize(d);
        // Distances under 76.8 count as 76.8, which caps the pull close to a planet at 5950 /
        // 42.6, about 140.
        const float c = std::max(dist, 76.8f);
        // The first small planet in the pool within 6.4 units is captured. The tag is stored after
        // the loop, so its pull drops to a tenth from the next call on, and stays so until another
        // planet is captured or the tag is reset.
        if (small && !captured && dist <= 6.4f) {
            captured = true;
            capture = def->tag;
        }
        const float q = c / 20.625f;
        // The pull falls roughly with the square of the distance and steps down at 192 units: just
        // inside it is 5950 / 261, about 22.8, and at 192 it is 4250 / 261, about 16.3.
        float g = (dist >= 192 ? 4250.0f : 5950.0f) / (1 + 3 * q * q);
        if (def->tag == m_captured) g *= 0.1f;

        auto deflect = [&](float k) {
            // From 300 units on the planet pushes straight away with the plain g, without the
            // factor k.
            if (dist >= 300) {
                m_gravity -= g * n;
                return;
            }
            const float a = Util::orientedAngle(m_heading, n);
            // Nearer planets push at right angles to the line towards them. The sign of the angle
            // between the heading and that line picks the side, so the flight is bent past the
            // planet and not braked.
            const b2Vec2 side = Util::rotate(n, a < 0 ? -90.0f : 90.0f);
            m_gravity -= (k * g) * side;
        };

        // The order of the cases matters: small planets pull whatever the flight time or the
        // bonus, and a shown bonus planet overrides the rules for recent and late flights below
        // it.
        if (small) {
            m_gravity += g * n;
        } else if (m_bonusShown) {
            // While the bonus planet shows, it pulls a hundredfold once the flight has lasted more
            // than 5. Until then it deflects like the other large planets: 50 times g under 150
            // units, 12.5 times from there to 300.
            if (bonus && m_flightTime > 5)
                m_gravity += (100 * g) * n;
            else
                deflect(dist >= 150 ? 12.5f : 50.0f);
        } else if (m_flightTime <= 5 || recent) {
            // Early in the flight, and for the last two zone types at other times, the planet is
            // steered around, so the player does not drop straight back into a zone just left.
            deflect(12.5f);
        } else if (m_flightTime >= 15 && dist < 400) {
            // A long flight is drawn to a nearby planet: at 192 units the pull is 30 * 16.3, about
            // 489.
            m_gravity += (30 * g) * n;
        } else {
            m_gravity += g * n;
        }
    }
    if (captured) m_captured = capture;
}

void PlanetMgr::checkCollisionToPlanet() {
    if (m_target != -1) return;
    const float k = tabletFactor();
    for (t_planetDef* def : m_planets) {
        const int32_t type = typeOf(*def);
        if (isHiddenBonus(type)) continue;
        const b2Vec2 d(def->x - m_playerPos.x, def->y - m_playerPos.y);
        const float dist = d.Length();
        if (type < PT_SMALL) {
            if (dist > 96) continue;
            const float a = std::fabs(Util::orientedAngle(m_heading, Util::normalize(d)));
            // Within 70.4 units the planet only has to lie ahead, under 90 degrees off the
            // heading; from there to 96 units it has to be within 50. At 60 degrees a planet 60
            // units away is entered and one 80 away is not.
            if (a < 90 && (dist <= 70.4f || a <= 50)) {
                // The target is an index into m_layout and not a pointer, so it still holds after
                // the records are deleted.
                m_target = def->tag.index;
                m_targetPos = {def->x, def->y};
                m_diveTarget.index = m_target;
                m_diveTarget.planetType = type;
                m_diveTarget.stageId = PlanetDataContainer::Instance()->getStageId(type);
                m_diveTarget.position = m_targetPos;
                return;
            }
        } else if (dist < 8) {
            // The flag allows one burst and one sound per contact; it clears when the player is 8
            // units or more away.
            if (!def->touched) {
                def->touched = true;
                if (ParticleMgr::m_instance != nullptr)
                    ParticleMgr::m_instance->triggerParticle(kParticleSmallPlanetHit,
                                                             b2Vec2(def->x * k, def->y * k), true);
                if (SoundMgr::m_instance != nullptr)
                    SoundMgr::m_instance->playEffect(SFX_OUTER_WORLD_HIT_BUBBLE);
            }
        } else {
            def->touched = false;
        }
    }
}

void PlanetMgr::clearTarget() {
    // With -1 the updates that stand still during a dive run again.
    m_target = -1;
    m_diveTarget = {};
}

void PlanetMgr::updateSmallPlanetMovement(float dt) {
    if (m_target != -1) return;
    m_flightTime += dt;
    for (size_t i = 0; i < m_layout.size(); ++i) {
        t_planetPlacement& p = m_layout[i];
        if (p.kind != 1) continue;
        // Only the first planet found in contact is handled in a step, in layout order, because
        // the loop breaks after one bounce.
        for (size_t j = 0; j < m_layout.size(); ++j) {
            if (j == i) continue;
            t_planetPlacement& o = m_layout[j];
            if (isHiddenBonus(o.type)) continue;
            const float limit = o.kind == 1 ? 16.0f : 104.0f;
            const b2Vec2 away(p.x - o.x, p.y - o.y);
            if (away.Length() >= limit) continue;
            const b2Vec2 m = Util::normalize(away);
            const float speed = b2Vec2(p.vx, p.vy).Length();
            // A bounce turns the velocity along the line between the two and keeps the speed. At
            // (10, 0) beside a small planet at (0, 0), a velocity of (0, 30) becomes (30, 0); the
            // other, at speed 20, leaves with (-20, 0). Large planets do not move.
            p.vx = m.x * speed;
            p.vy = m.y * speed;
            if (o.kind == 1) {
                const float otherSpeed = b2Vec2(o.vx, o.vy).Length();
                o.vx = -m.x * otherSpeed;
                o.vy = -m.y * otherSpeed;
            }
            break;
        }
        // The wrap comes before the step, so a placement can stand slightly outside the layout
        // until the next call.
        p.x = wrapAxis(p.x) + dt * p.vx;
        p.y = wrapAxis(p.y) + dt * p.vy;
    }
    for (t_planetDef* def : m_planets) {
        if (def->kind != 1 || def->tag.index < 0 || size_t(def->tag.index) >= m_layout.size()) continue;
        const t_planetPlacement& p = m_layout[size_t(def->tag.index)];
        // The placement holds the position within the layout; the record adds the offset of its
        // own cell.
        def->x = p.x + kCellSize * float(def->tag.x);
        def->y = p.y + kCellSize * float(def->tag.y);
        def->sphere->updateSetting();
    }
    if (m_leftPlanet != nullptr && m_leftPlanet->sphere != nullptr && m_leftPlanet->sphere->isVisible()) {
        // The planet left behind fades out over one second: at 0.25 its opacity is 0.75 * 255, cut
        // to 191. Once hidden, it no longer enters this branch.
        m_fade += dt;
        if (m_fade >= 1) {
            m_leftPlanet->sphere->setVisible(false);
            dropAura(*m_leftPlanet);
            m_fade = 1;
            m_leftPlanet->sphere->applyOpacity(0);
        } else {
            m_leftPlanet->sphere->applyOpacity(uint8_t((1 - m_fade) * 255));
        }
    }
}

void PlanetMgr::applyOpacity(uint8_t opacity) {
    for (t_planetDef* def : m_planets)
        if (def->sphere != nullptr) def->sphere->applyOpacity(opacity);
}

void PlanetMgr::updateBonusPlanetStatus() {
    m_bonusShown = UserPref::Instance()->checkIsShowBonusPlanet();
}

void PlanetMgr::initDeathParticle() {
    platform::Node* parent = m_root != nullptr ? m_root->getParent() : nullptr;
    if (parent == nullptr) return;
    platform::ParticleSystem* burst = platform::ParticleSystem::create("outerplanet_dies.plist");
    if (burst == nullptr) return;
    const platform::Size win = winSize();
    burst->setScale(tabletFactor());
    burst->setPosition(win.width / 2, win.height / 2);
    parent->addChild(burst, 10);
    burst->retain();
    // The queue holds the burst's reference and lets it go when the last particle has died.
    m_deadEmitters.push_back(burst);
}

void PlanetMgr::clearDeadEmitter(bool all) {
    auto finished = [all](platform::ParticleSystem* e) {
        if (!all && (e->particleCount() > 0 || e->isActive())) return false;
        e->removeFromParentAndCleanup(true);
        e->release();
        return true;
    };
    // remove_if asks the predicate once per emitter, so each reference is released exactly once
    // although the release happens inside the test.
    m_deadEmitters.erase(std::remove_if(m_deadEmitters.begin(), m_deadEmitters.end(), finished),
                         m_deadEmitters.end());
    if (all) {
        // Planet records no longer own a glow once the queue let every one go.
        for (t_planetDef* def : m_planets) def->aura = nullptr;
        // An emitter may have been freed above, and dropAura would otherwise call stopSystem on
        // it.
        if (m_leftPlanet != nullptr) m_leftPlanet->aura = nullptr;
        if (ParticleMgr::m_instance != nullptr)
            ParticleMgr::m_instance->resetstopEmitter(kParticleSmallPlanetHit, -1);
    }
}

void PlanetMgr::deletePlanet(t_planetDef* def) {
    if (def == nullptr) return;
    // Only stops the glow; the queue still owns it and removes it later.
    dropAura(*def);
    if (def->sphere != nullptr) {
        // The sphere may outlive the record if something else holds it, so it must not keep
        // pointing at freed memory.
        def->sphere->setPlanetDef(nullptr);
        def->sphere->cleanUp();
        def->sphere->release();
    }
    delete def;
}

void PlanetMgr::deleteAllPlanets() {
    for (t_planetDef* def : m_planets) deletePlanet(def);
    m_planets.clear();
    deletePlanet(m_leftPlanet);
    m_leftPlanet = nullptr;
}

// Makes the planet entered the new centre of the layout for the next flight. Without a valid
// target only the records, the capture and the emitters are cleared.
void PlanetMgr::reorderAndCleanUpPlanetarySystem() {
    deleteAllPlanets();
    const int32_t t = m_target;
    if (t >= 0 && size_t(t) < m_layout.size()) {
        // The last two zone types are remembered, because calculateGravity deflects the player
        // from both.
        m_prevZoneType = m_zoneType;
        m_zoneType = m_layout[size_t(t)].type;
        const float sx = m_layout[size_t(t)].x, sy = m_layout[size_t(t)].y;
        for (t_planetPlacement& p : m_layout) {
            // Everything shifts so that the target lands on the origin. With the target at (300,
            // -200), a planet at (-900, 100) moves to (-1200, 300) and wraps to (800, 300).
            p.x = wrapAxis(p.x - sx);
            p.y = wrapAxis(p.y - sy);
        }
        const t_planetPlacement& entered = m_layout[size_t(t)];
        // Copied while the placement still stands at the origin, before it is moved elsewhere
        // below; the left planet of the next flight is created from these values.
        m_currentPos = {entered.x, entered.y};
        m_currentKind = entered.kind;
        m_currentType = entered.type;
        m_currentReserved = entered.reserved;
        m_currentDrift = {entered.vx, entered.vy};

        // The zone entered now stands at the origin: the others keep their distance from it as
        // they keep it from each other, so no zone waits right where the next flight begins.
        auto clearOfLarge = [&](const b2Vec2& c, size_t self) {
            for (size_t j = 0; j < m_layout.size(); ++j) {
                if (j == self || m_layout[j].kind != 0) continue;
                const b2Vec2 q = j == size_t(t) ? b2Vec2(0, 0) : b2Vec2(m_layout[j].x, m_layout[j].y);
                if (distance(c, q) < kLargeSpacing) return false;
            }
            return true;
        };
        auto fits = [&](const b2Vec2& c, size_t self) {
            return std::fabs(c.x) <= kRecentredBox && std::fabs(c.y) <= kRecentredBox &&
                   clearOfLarge(c, self);
        };
        for (size_t i = 0; i < m_layout.size(); ++i) {
            t_planetPlacement& p = m_layout[i];
            if (p.kind != 0 || i == size_t(t)) continue;
            // Only large planets that break a rule are drawn again. One at (800, 300) lies outside
            // the 744 box and gets a new place, checked against all other large planets, those not
            // yet visited included.
            if (fits({p.x, p.y}, i)) continue;
            const b2Vec2 c = drawUntil([&](const b2Vec2& cand) { return fits(cand, i); });
            p.x = c.x;
            p.y = c.y;
        }
        // The placement entered goes elsewhere in the layout, clear of every large planet.
        const b2Vec2 c = drawUntil([&](const b2Vec2& cand) {
            for (size_t j = 0; j < m_layout.size(); ++j)
                if (j != size_t(t) && m_layout[j].kind == 0 &&
                    distance(cand, {m_layout[j].x, m_layout[j].y}) <= kLargeSpacing)
                    return false;
            return true;
        });
        // The same index and type stay in the layout, so a zone of this kind can be found again
        // somewhere else.
        m_layout[size_t(t)].x = c.x;
        m_layout[size_t(t)].y = c.y;
    }
    m_captured = {};
    // The records stopped their glows when they were deleted; this removes them at once without
    // waiting for the last particles.
    clearDeadEmitter(true);
}

void PlanetMgr::releaseAll() {
    // Emitters go first, which also clears the records' glow pointers before the records are
    // deleted.
    clearDeadEmitter(true);
    deleteAllPlanets();
    if (m_root != nullptr) {
        // Detached before the last reference goes, so the parent never holds a freed node.
        m_root->removeAllChildrenWithCleanup(true);
        m_root->removeFromParentAndCleanup(true);
        m_root->release();
        // A second call finds no emitters, records or root, so the destructor can follow an
        // earlier releaseAll.
        m_root = nullptr;
    }
}
