/*
 * Gives each off-screen monster one of 30 slots and moves that slot's arrow along the screen's
 * edge every frame. updateIndicator first frees slots whose monster is gone or visible, then
 * offers the remaining off-screen monsters to addEnemyToList, and last places the arrows. Slots
 * hold plain pointers to monsters that EnemyManager deletes, so a pointer may be followed only
 * after it has been found in the current enemy list. One extra slot after the monsters' slots
 * holds the bonus key's arrow, built in init, which has to run before the arrows can work.
 */
#include "src/enemies/EnemyIndicator.h"

#include <cstdio>

#include "platform/core/ActionComposite.h"
#include "platform/core/ActionFade.h"
#include "platform/core/Camera.h"
#include "platform/core/Director.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteSheet.h"
#include "src/app/DeviceUtil.h"
#include "src/app/Util.h"
#include "src/app/ZoruGlobal.h"
#include "src/enemies/Enemy.h"
#include "src/enemies/EnemyManager.h"
#include "src/progress/ScoreKeeper.h"
#include "src/world/JellyFish.h"
#include "src/world/Player.h"

namespace {

constexpr float kHidden = EnemyIndicator::kHiddenPosition;

// Maps the side number reported by Util::findCollideRayAtSquare to the arrow's rotation in
// degrees. A negative side does not get this far, because updateIndicator skips it.
float sideRotation(int side) {
    switch (side) {
        case 0:
            return -90.0f;
        case 1:
            return 90.0f;
        case 2:
            return 0.0f;
        case 3:
            return 180.0f;
        default:
            return 0.0f;
    }
}

}  // namespace

EnemyIndicator::EnemyIndicator() = default;

EnemyIndicator::~EnemyIndicator() {
    removeArrows();
    if (m_normalFrame != nullptr) m_normalFrame->release();
    if (m_bossFrame != nullptr) m_bossFrame->release();
}

void EnemyIndicator::init(platform::Camera* camera, Player* player) {
    m_camera = camera;
    m_player = player;
    auto& cache = platform::FrameCache::instance();
    m_normalFrame = cache.spriteFrameByName("indicator_w.png");
    m_bossFrame = cache.spriteFrameByName("indicator_boss.png");
    // Both frames are held until the destructor, because updateIndicator swaps between them for as
    // long as the indicator lives.
    if (m_normalFrame != nullptr) m_normalFrame->retain();
    if (m_bossFrame != nullptr) m_bossFrame->retain();

    platform::Sprite* key = platform::Sprite::createWithSpriteFrameName("mob_key_indicator.png");
    if (key != nullptr) {
        key->retain();
        key->setPosition(0, 0);
        key->setVisible(false);
        // One pulse takes 0.6 seconds and dips only to opacity 175, so the key arrow never fades
        // out completely.
        key->runAction(platform::RepeatForever::create(platform::Sequence::create(
            platform::FadeTo::create(0.3f, 255), platform::FadeTo::create(0.3f, 175))));
        if (ZoruGlobal::m_batchNode02 != nullptr) ZoruGlobal::m_batchNode02->addChild(key, 100);
        // The key's slot lies just past the range that isExistEnemy and findEmptyList search, so
        // it cannot be given to a monster.
        m_slots[kKeySlot].sprite = key;
    }
    schedule(&EnemyIndicator::updateIndicator);
}

void EnemyIndicator::onExit() {
    removeArrows();
    platform::Node::onExit();
}

// Both onExit and the destructor call this. Each pointer is cleared after its release, so the
// second pass finds nothing left to release.
void EnemyIndicator::removeArrows() {
    for (t_slot& slot : m_slots) {
        if (slot.sprite == nullptr) continue;
        slot.sprite->stopAllActions();
        slot.sprite->removeFromParentAndCleanup(true);
        slot.sprite->release();
        slot.sprite = nullptr;
    }
}

// Compares addresses only and never follows them, so stale slot pointers do no harm here. A null
// argument would match the first free slot.
int EnemyIndicator::isExistEnemy(Enemy* enemy) const {
    for (int i = 0; i < kEnemySlots; ++i) {
        if (m_slots[i].enemy == enemy) return i;
    }
    return -1;
}

int EnemyIndicator::findEmptyList() const {
    for (int i = 0; i < kEnemySlots; ++i) {
        if (m_slots[i].enemy == nullptr) return i;
    }
    return -1;
}

// Without a player or jelly the stage centre stands in for the avatar.
b2Vec2 EnemyIndicator::avatarPosition() const {
    Player* player = m_player != nullptr ? m_player : Player::m_instance;
    if (player == nullptr || player->m_jelly == nullptr) return b2Vec2(0, 0);
    return player->m_jelly->getPosition();
}

// Takes a free slot if there is one. Otherwise the newcomer replaces the farthest monster, but
// only when it is nearer to the avatar: with the farthest at 500 units (250000 squared), one at
// 400 (160000) gets the slot and one at exactly 500 does not.
void EnemyIndicator::addEnemyToList(Enemy* enemy) {
    const int free = findEmptyList();
    if (free >= 0) {
        t_slot& slot = m_slots[free];
        // A slot's sprite is made on first use and kept, hidden, when its monster leaves.
        // showsBoss stays with the sprite, since it records the picture now on it and not the kind
        // of monster.
        if (slot.sprite == nullptr) {
            slot.sprite = m_normalFrame != nullptr ? platform::Sprite::createWithSpriteFrame(m_normalFrame)
                                                   : platform::Sprite::create();
            slot.sprite->retain();
            slot.sprite->setPosition(0, 0);
            slot.sprite->setVisible(false);
            slot.showsBoss = false;
            if (ZoruGlobal::m_batchNode01 != nullptr && slot.sprite->getTexture() != nullptr)
                ZoruGlobal::m_batchNode01->addChild(slot.sprite, 100);
        }
        slot.sprite->setVisible(true);
        slot.enemy = enemy;
        return;
    }
    const b2Vec2 a = avatarPosition();
    // Once full, the slots stay full while monsters are offered: only a replaced slot changes.
    if (!m_offering || !m_slotDistancesKnown) {
        for (int i = 0; i < kEnemySlots; ++i)
            m_slotDistanceSq[i] = (m_slots[i].enemy->getPosition() - a).LengthSquared();
        // Distances are reused only inside updateIndicator's offering loop. A call from elsewhere
        // works them out afresh, as positions may have changed.
        m_slotDistancesKnown = m_offering;
    }
    int farthest = 0;
    float farthestDistance = -1.0f;
    for (int i = 0; i < kEnemySlots; ++i) {
        const float d = m_slotDistanceSq[i];
        if (d > farthestDistance) {
            farthestDistance = d;
            farthest = i;
        }
    }
    const float distance = (enemy->getPosition() - a).LengthSquared();
    if (farthestDistance > distance) {
        m_slots[farthest].enemy = enemy;
        // Keeps the stored distances in step, so the next monster offered is measured against the
        // newcomer and not the one it replaced.
        m_slotDistanceSq[farthest] = distance;
        if (m_slots[farthest].sprite != nullptr) m_slots[farthest].sprite->setVisible(true);
    }
}

// Also hands back the camera centre through the reference. With the centre at (100, 50) and a 480
// by 320 window, the rectangle starts at (-140, -110).
platform::Rect EnemyIndicator::screenRect(b2Vec2& centre) const {
    float cx = 0, cy = 0, cz = 0;
    if (m_camera != nullptr) m_camera->getCenterXYZ(&cx, &cy, &cz);
    centre.Set(cx, cy);
    const platform::Size win = platform::Director::instance().getWinSize();
    return platform::Rect(cx - 0.5f * win.width, cy - 0.5f * win.height, win.width, win.height);
}

void EnemyIndicator::updateIndicator(float dt) {
    (void)dt;
    // Stage positions are doubled on an iPad to match the display coordinates of the screen
    // rectangle.
    const float k = isiPad() ? 2.0f : 1.0f;
    b2Vec2 c;
    const platform::Rect screen = screenRect(c);
    // Tests a circle of radius 10 and not a point, so a monster just past the edge already counts
    // as visible.
    auto onScreen = [&](const b2Vec2& stagePosition) {
        return Util::intersectsCircleRect(platform::Vec2(k * stagePosition.x, k * stagePosition.y), 10.0f,
                                          screen);
    };

    bool alive[kEnemySlots] = {};
    // New monsters are offered in list order after the slots are refreshed; the list cannot
    // change during this walk.
    auto& enemies = EnemyManager::getEnemyList();
    for (Enemy* enemy : enemies) {
        const int slot = isExistEnemy(enemy);
        if (slot >= 0) alive[slot] = true;
    }
    for (int i = 0; i < kEnemySlots; ++i) {
        t_slot& slot = m_slots[i];
        if (slot.enemy == nullptr) continue;
        // The order of this test matters: a monster missing from the list may already be deleted,
        // so its position is read only when alive is set.
        if (alive[i] && !onScreen(slot.enemy->getPosition())) continue;
        if (slot.sprite != nullptr) slot.sprite->setVisible(false);
        slot.enemy = nullptr;
    }
    m_offering = true;
    // The avatar and the monsters have moved since the last frame, so the old distances are
    // dropped before any comparison.
    m_slotDistancesKnown = false;
    for (Enemy* enemy : enemies) {
        if (isExistEnemy(enemy) >= 0) continue;
        if (!onScreen(enemy->getPosition())) addEnemyToList(enemy);
    }
    m_offering = false;

    const b2Vec2 a = avatarPosition();
    const ScoreKeeper* keeper = ScoreKeeper::m_instance;
    const int state = m_player != nullptr ? m_player->m_state : PS_INNER;
    bool keyShown = false;
    // The key slot comes last, which is why its branch can leave with break without skipping any
    // monster.
    for (int i = 0; i <= kKeySlot; ++i) {
        t_slot& slot = m_slots[i];
        b2Vec2 target;
        if (i == kKeySlot) {
            if (slot.sprite == nullptr) break;
            // The key arrow is hidden first and shown again further down only if every condition
            // holds, so each early exit leaves it hidden.
            slot.sprite->setVisible(false);
            if (!ZoruGlobal::m_bonusPlanetMode) break;
            const bool keyPhase = keeper != nullptr && keeper->m_bonusState == 1;
            if (!keyPhase || keeper->m_bonusKeyTaken || state >= PS_JUMP_OUT) break;
            if (onScreen(b2Vec2(0, 0))) break;
            target.SetZero();
        } else {
            if (slot.enemy == nullptr) continue;
            target = slot.enemy->getPosition();
        }
        const b2Vec2 v = target - a;
        // A distant monster keeps its slot and only its arrow is hidden, so the arrow returns as
        // soon as the distance falls below the limit. The key has no such limit.
        if (i != kKeySlot && v.Length() >= kShowDistance) {
            if (slot.sprite != nullptr) slot.sprite->setVisible(false);
            continue;
        }
        if (slot.sprite == nullptr) continue;
        b2Vec2 hit(0, 0);
        const int side = Util::findCollideRayAtSquare(b2Vec2(0, 0), Util::normalize(v), screen, hit);
        if (side < 0) {
            // No edge point (no direction to point in): no arrow rather than one at a stale point.
            std::printf("ERROR::collision not found!!");
            slot.sprite->setVisible(false);
            continue;
        }
        slot.sprite->setVisible(true);
        // Pulls the arrow in from the edge. The key's factor comes to 0.855, which sets it further
        // inside than the monsters' arrows.
        hit *= i == kKeySlot ? 0.95f * 0.9f : 0.95f;
        const float margin = isiPad() ? 80.0f : 40.0f;
        // Only the left side has this extra margin. On a 480 wide screen with margin 40 the limit
        // is -200, so an arrow at -228 moves to -200.
        const float left = -0.5f * screen.size.width + margin;
        if (hit.x <= left) hit.x = left;
        if (i == kKeySlot) {
            // Stored before the camera centre is added, so getBonusIndicatorPos gives an offset
            // from the screen's centre.
            m_bonusIndicatorPos = hit;
            keyShown = true;
        }
        slot.sprite->setPosition(c.x + hit.x, c.y + hit.y);
        slot.sprite->setRotation(sideRotation(side));
        if (i != kKeySlot) {
            const bool boss = slot.enemy->isBoss();
            // The picture changes only when the slot passes between a boss and an ordinary
            // monster, not every frame.
            if (boss != slot.showsBoss) {
                platform::SpriteFrame* frame = boss ? m_bossFrame : m_normalFrame;
                if (frame != nullptr) slot.sprite->setDisplayFrame(frame);
                slot.showsBoss = boss;
            }
        }
    }
    if (ZoruGlobal::m_bonusPlanetMode && !keyShown) m_bonusIndicatorPos.Set(kHidden, kHidden);
}
