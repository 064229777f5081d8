#include "host/autoplay/Pilot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "src/app/ZoruGlobal.h"
#include "src/enemies/Enemy.h"
#include "src/enemies/EnemyManager.h"
#include "src/progress/ScoreKeeper.h"
#include "src/swarm/ConsumableManager.h"
#include "src/world/BlockElements.h"
#include "src/world/JellyFish.h"

namespace autoplay {

namespace {

// Stage radii: where the avatar waits for the flick (past the rim at 1056, short of the edge at
// 1320 that bounces it back and takes the finger away until it is back inside), and how far out
// it may swim when it is not leaving.
constexpr float kRimTarget = 1200.0f;
constexpr float kFlickFromRadius = 1100.0f;
constexpr float kKeepInside = 1180.0f;
// Items lying farther out than this are left: reaching them risks the edge's bounce.
constexpr float kItemReach = 1240.0f;
// How far around a monster the avatar keeps away: its strike range plus this much, more for a
// boss, and its position is read a quarter second ahead.
constexpr float kMonsterMargin = 120.0f;
constexpr float kBossMargin = 210.0f;
constexpr float kLookAhead = 0.25f;
// Six seconds for one goal; a goal not reached in that time (behind an obstacle, kept away by a
// monster) is given up for a while.
constexpr int kGoalPatienceFrames = 360;
constexpr int kGivenUpFrames = 900;
// Hunting: monsters this near are hunted while a power lasts; the avatar passes this far beside
// a live one, so that its tails and the swarm behind it strike it and its head does not.
constexpr float kHuntRange = 300.0f;
constexpr float kPassBeside = 55.0f;

// Now and then the player gets rash for a few seconds: it charges the nearest monster head on,
// as if it were harmless, and heeds no other. Every ten seconds of play, a lapse with this
// chance; the charge goes for monsters this near.
constexpr int kAttentionSpanFrames = 600;
constexpr float kLapseChance = 0.35f;
constexpr float kLapseMinFrames = 120.0f;
constexpr float kLapseMaxFrames = 300.0f;
constexpr float kRashRange = 500.0f;

b2Vec2 unit(b2Vec2 v) {
    const float length = v.Length();
    return length > 1e-6f ? b2Vec2(v.x / length, v.y / length) : b2Vec2(0, 1);
}

b2Vec2 rotate(const b2Vec2& v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return b2Vec2(c * v.x - s * v.y, s * v.x + c * v.y);
}

bool alive(const Enemy* e) {
    return e != nullptr && !e->isDead() && !e->m_dying && !e->m_finished && !e->m_hidden;
}

bool isKey(const SwarmConsumable* item) {
    return item->getType() == CONSUMABLE_BONUS_KEY;
}

}  // namespace

Pilot::Pilot(long seed) {
    // A state of its own, apart from the bot's front-end draws and from the game's.
    const uint64_t x = (static_cast<uint64_t>(static_cast<uint32_t>(seed) ^ 0x5a17u) << 16) | 0x330E;
    m_random[0] = static_cast<unsigned short>(x & 0xFFFF);
    m_random[1] = static_cast<unsigned short>((x >> 16) & 0xFFFF);
    m_random[2] = static_cast<unsigned short>((x >> 32) & 0xFFFF);
}

float Pilot::draw(float a, float b) {
    return a + (b - a) * static_cast<float>(erand48(m_random));
}

void Pilot::attend() {
    if (m_lapseFrames > 0) {
        --m_lapseFrames;
        return;
    }
    if (++m_attentionFrames < kAttentionSpanFrames) return;
    m_attentionFrames = 0;
    if (draw(0, 1) < kLapseChance) m_lapseFrames = static_cast<int>(draw(kLapseMinFrames, kLapseMaxFrames));
}

void Pilot::forget() {
    m_goal = nullptr;
    m_goalFrames = 0;
    std::fill(std::begin(m_givenUp), std::end(m_givenUp), nullptr);
    m_prey = nullptr;
    m_rimFrames = 0;
    m_wanderFrames = 0;
}

bool Pilot::givenUp(const void* item) const {
    return std::find(std::begin(m_givenUp), std::end(m_givenUp), item) != std::end(m_givenUp);
}

void Pilot::gatherThreats(const b2Vec2& head) {
    m_threatCount = 0;
    for (const Enemy* e : EnemyManager::getEnemyList()) {
        if (!alive(e) || m_threatCount == kMaxThreats) continue;
        // A frozen monster shatters at the avatar's touch: prey, not a threat.
        if (e->m_frozen) continue;
        const b2Vec2 p = e->getPosition();
        // Far monsters do not matter this frame.
        if ((p - head).LengthSquared() > 700.0f * 700.0f) continue;
        t_threat& t = m_threats[m_threatCount++];
        t.position = p + kLookAhead * e->headVelocity();
        t.reach =
            std::sqrt(std::max(0.0f, e->m_headHitRangeSq)) + (e->isBoss() ? kBossMargin : kMonsterMargin);
        t.chasing = e->m_state == Enemy::STATE_CHASE;
    }
}

b2Vec2 Pilot::threatPush(const b2Vec2& p, float& pressure) const {
    b2Vec2 push(0, 0);
    pressure = 0;
    if (fearless() || m_lapseFrames > 0) return push;
    const b2Vec2 preyAt = m_prey != nullptr ? m_prey->getPosition() : b2Vec2(1e9f, 1e9f);
    for (int i = 0; i < m_threatCount; ++i) {
        const t_threat& t = m_threats[i];
        if (m_prey != nullptr && (t.position - preyAt).LengthSquared() < 60.0f * 60.0f) continue;
        const b2Vec2 away = p - t.position;
        const float d = away.Length();
        if (d >= t.reach) continue;
        const float closeness = (t.reach - d) / t.reach;
        const float weight = closeness * closeness * (t.chasing ? 1.5f : 1.0f);
        push += weight * unit(away);
        pressure += weight;
    }
    return push;
}

float Pilot::guard(const b2Vec2& p) const {
    float g = 0;
    if (m_lapseFrames > 0) return g;
    for (int i = 0; i < m_threatCount; ++i) {
        const float d = (m_threats[i].position - p).Length();
        const float r = m_threats[i].reach + 80.0f;
        if (d < r) g += r - d;
    }
    return g;
}

const SwarmConsumable* Pilot::chooseItem(const JellyFish& jelly) {
    const b2Vec2 head = jelly.getPosition();
    const b2Vec2 heading = unit(jelly.getVelocity());
    const int life = jelly.getCurrentLife();
    const bool bonus = ZoruGlobal::m_bonusPlanetMode;
    const ScoreKeeper* keeper = ScoreKeeper::m_instance;
    // On the bonus planet the key phase is short: the key first, then nothing but the way out.
    const bool keyPhase = bonus && keeper != nullptr && keeper->m_bonusState == 1;
    const SwarmConsumable* best = nullptr;
    float bestCost = 0;
    float goalCost = 0;
    bool goalSeen = false;
    for (const SwarmConsumable* item : ConsumableManager::getConsumableList()) {
        if (item == nullptr) continue;
        const b2Vec2 p = item->getPositionB2();
        if (p.LengthSquared() > kItemReach * kItemReach) continue;
        if (givenUp(item)) continue;
        const b2Vec2 to = p - head;
        const float distance = to.Length();
        // What lies ahead is cheaper than what needs a turn: the avatar swings round in an arc.
        const float behind = distance > 1.0f ? 0.5f * (1.0f - b2Dot(heading, (1.0f / distance) * to)) : 0.0f;
        float cost = distance * (1.0f + 0.6f * behind) + 3.0f * guard(p);
        switch (item->getType()) {
            case CONSUMABLE_BONUS_KEY:
                cost -= 5000;
                break;
            case CONSUMABLE_POWER_HEALTH:
                cost -= life <= 2 ? 700.0f : (life < 5 ? 250.0f : -200.0f);
                break;
            case CONSUMABLE_POWER_SHIELD:
                cost -= jelly.hasShield() ? 0.0f : 250.0f;
                break;
            case CONSUMABLE_POWER_TAIL:
                cost -= jelly.hasPoweredTail() ? 0.0f : 200.0f;
                break;
            case CONSUMABLE_POWER_SHOCK:
            case CONSUMABLE_POWER_FREEZING:
            case CONSUMABLE_POWER_LIGHTING:
            case CONSUMABLE_POWER_BOMB:
            case CONSUMABLE_POWER_DARTS:
            case CONSUMABLE_POWER_NET:
                cost -= 150;
                break;
            default:
                if (item->isStar()) cost -= 120;
                break;
        }
        if (keyPhase && !isKey(item)) continue;
        if (item == m_goal) {
            goalSeen = true;
            goalCost = cost;
        }
        if (best == nullptr || cost < bestCost) {
            best = item;
            bestCost = cost;
        }
    }
    // Keep the goal unless another is clearly better: switching every frame between two
    // near-equal goals reaches neither.
    if (goalSeen && best != m_goal && bestCost > goalCost - 150.0f) best = m_goal;
    if (best != m_goal) {
        m_goal = best;
        m_goalFrames = 0;
    }
    if (best != nullptr && !isKey(best) && ++m_goalFrames > kGoalPatienceFrames) {
        m_givenUp[m_nextGivenUp] = best;
        m_nextGivenUp = (m_nextGivenUp + 1) % int(std::size(m_givenUp));
        m_goal = nullptr;
        m_goalFrames = 0;
    }
    return best;
}

// The tutorial zone's later lessons are about striking monsters (with the tail, then with a
// power), and a strike there costs no life.
bool Pilot::fearless() {
    const ScoreKeeper* keeper = ScoreKeeper::m_instance;
    return ZoruGlobal::m_isTutorialZoneMode && keeper != nullptr && keeper->m_tutorialStage >= 3;
}

const Enemy* Pilot::choosePrey(const JellyFish& jelly) const {
    const b2Vec2 head = jelly.getPosition();
    const bool powered = jelly.getCurrentPower() != JP_NONE || jelly.hasPoweredTail() || fearless();
    const Enemy* best = nullptr;
    float bestD = 0;
    for (const Enemy* e : EnemyManager::getEnemyList()) {
        if (!alive(e) || e->isBoss() || e->m_kind == Enemy::KIND_QUEEN) continue;
        // Without a power only a frozen monster is worth a detour: it shatters at a touch.
        if (!powered && !e->m_frozen) continue;
        const b2Vec2 p = e->getPosition();
        if (p.LengthSquared() > kKeepInside * kKeepInside) continue;
        const float d = (p - head).Length();
        if (d > kHuntRange) continue;
        if (best == nullptr || d < bestD) {
            best = e;
            bestD = d;
        }
    }
    return best;
}

const Enemy* Pilot::chooseRashTarget(const b2Vec2& head) const {
    const Enemy* best = nullptr;
    float bestD = 0;
    for (const Enemy* e : EnemyManager::getEnemyList()) {
        if (!alive(e)) continue;
        const b2Vec2 p = e->getPosition();
        if (p.LengthSquared() > kKeepInside * kKeepInside) continue;
        const float d = (p - head).Length();
        if (d > kRashRange) continue;
        if (best == nullptr || d < bestD) {
            best = e;
            bestD = d;
        }
    }
    return best;
}

b2Vec2 Pilot::rimPoint(const b2Vec2& head) {
    // Out along the way the avatar is already farthest, turned to the side with fewer monsters;
    // the choice holds for a second so the course does not wobble.
    if (m_rimFrames <= 0 || m_rimDirection.LengthSquared() < 0.5f) {
        const b2Vec2 out = unit(head);
        float best = 0;
        b2Vec2 chosen = out;
        bool first = true;
        for (float turn : {0.0f, 0.5f, -0.5f, 1.0f, -1.0f}) {
            const b2Vec2 dir = rotate(out, turn);
            const b2Vec2 p = kRimTarget * dir;
            const float cost = (p - head).Length() + 4.0f * guard(p) + 2.0f * guard(0.5f * (p + head));
            if (first || cost < best) {
                best = cost;
                chosen = dir;
                first = false;
            }
        }
        m_rimDirection = chosen;
        m_rimFrames = 60;
    }
    --m_rimFrames;
    return kRimTarget * m_rimDirection;
}

b2Vec2 Pilot::obstaclePush(const b2Vec2& head) const {
    b2Vec2 push(0, 0);
    const BlockElements* blocks = BlockElements::m_instance;
    if (blocks == nullptr) return push;
    for (const t_BlockData* block : blocks->getBlocks()) {
        if (block == nullptr) continue;
        const b2Vec2 away = head - block->position();
        const float d = away.Length();
        // Killer obstacles are kept well clear; the others only not brushed.
        const float keep = block->radius + (block->get(BP_KILLER, 0) > 0 ? 90.0f : 45.0f);
        if (d >= keep) continue;
        push += ((keep - d) / keep) * unit(away);
    }
    return push;
}

b2Vec2 Pilot::aim(const JellyFish& jelly, bool jumpAllowed) {
    const b2Vec2 head = jelly.getPosition();
    gatherThreats(head);
    attend();
    if (++m_givenUpAge > kGivenUpFrames) {
        m_givenUpAge = 0;
        std::fill(std::begin(m_givenUp), std::end(m_givenUp), nullptr);
    }

    b2Vec2 goal;
    m_prey = nullptr;
    const SwarmConsumable* item = nullptr;
    if (jumpAllowed) {
        // A close item on the way still pays; the rim otherwise.
        item = chooseItem(jelly);
        if (item != nullptr && !isKey(item) && (item->getPositionB2() - head).Length() > 140.0f)
            item = nullptr;
        goal = item != nullptr ? item->getPositionB2() : rimPoint(head);
    } else {
        m_rimFrames = 0;
        m_prey = m_lapseFrames > 0 ? chooseRashTarget(head) : choosePrey(jelly);
        item = chooseItem(jelly);
        if (m_lapseFrames > 0 && m_prey != nullptr) {
            // Head on, as if the monster were harmless.
            goal = m_prey->getPosition();
        } else if (m_prey != nullptr && (item == nullptr || !isKey(item))) {
            const b2Vec2 p = m_prey->getPosition();
            if (m_prey->m_frozen) {
                goal = p;
            } else {
                // Beside it, on the side the avatar is already on.
                const b2Vec2 to = unit(p - head);
                const b2Vec2 side(-to.y, to.x);
                const float s = b2Dot(side, head - p) >= 0 ? 1.0f : -1.0f;
                goal = p + (s * kPassBeside) * side;
            }
        } else if (item != nullptr) {
            goal = item->getPositionB2();
        } else {
            if (m_wanderFrames <= 0) {
                m_wander = b2Vec2(draw(-800, 800), draw(-800, 800));
                m_wanderFrames = 150;
            }
            --m_wanderFrames;
            goal = m_wander;
        }
    }

    float pressure = 0;
    const b2Vec2 push = threatPush(head, pressure);
    b2Vec2 dir = unit(goal - head);
    const float distance = (goal - head).Length();
    b2Vec2 steer = dir + 3.0f * push + 1.5f * obstaclePush(head);
    // Kept inside the edge unless leaving is the plan.
    const float r = head.Length();
    if (!jumpAllowed && r > kKeepInside) steer += ((r - kKeepInside) / 60.0f) * unit(-head);
    if (pressure <= 0.0f && steer.LengthSquared() > 0.0f && distance < 100.0f &&
        b2Dot(unit(steer), dir) > 0.99f)
        return goal;
    dir = unit(steer);
    return head + std::max(40.0f, std::min(distance, 160.0f)) * dir;
}

bool Pilot::readyToFlick(const JellyFish& jelly) const {
    return jelly.getPosition().Length() > kFlickFromRadius;
}

}  // namespace autoplay
