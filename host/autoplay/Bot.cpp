#include "host/autoplay/Bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "platform/core/Camera.h"
#include "platform/core/Director.h"
#include "platform/core/Scene.h"
#include "platform/render/MenuItem.h"
#include "src/app/DeviceUtil.h"
#include "src/app/GameScene.h"
#include "src/app/ZoruGlobal.h"
#include "src/scenes/HowToScene.h"
#include "src/scenes/MainMenuScene.h"
#include "src/swarm/ConsumableManager.h"
#include "src/ui/ScoreUI.h"
#include "src/world/GameLayer.h"
#include "src/world/JellyFish.h"
#include "src/world/Player.h"

namespace autoplay {

namespace {

constexpr intptr_t kSteerFinger = 1;
constexpr intptr_t kFlickFinger = 2;
// Frames the menu is left alone after it appears or after a tap (its buttons fade and drift in).
constexpr int kMenuSettleFrames = 90;
// The flick: three frames (50 ms) over 90 points, twice on a tablet.
constexpr int kFlickFrames = 3;
constexpr float kFlickLength = 90.0f;
// Where the avatar waits for the flick: past the rim (1056), short of the edge (1320).
constexpr float kRimTarget = 1200.0f;
constexpr float kFlickFromRadius = 1100.0f;
constexpr float kWanderRadius = 900.0f;
// Five seconds for one egg.
constexpr int kEggPatienceFrames = 300;

float tabletFactor() {
    return isiPad() ? 2.0f : 1.0f;
}

// Points of the portrait surface (the design size, portrait).
b2Vec2 viewSize() {
    const platform::Size design = platform::Director::instance().getDesignSize();
    return b2Vec2(design.width, design.height);
}

b2Vec2 clampToView(b2Vec2 view) {
    const b2Vec2 size = viewSize();
    return b2Vec2(std::clamp(view.x, 1.0f, size.x - 1), std::clamp(view.y, 1.0f, size.y - 1));
}

// The skip button of the how-to page on screen; null when no page shows. Tapping the middle of a
// page does nothing, and a first-time player meets the pages between the story and the run.
platform::MenuItem* pageSkipButton() {
    const platform::Scene* shown = platform::Director::instance().getRunningScene();
    if (shown == nullptr) return nullptr;
    for (const platform::Node* child : shown->getChildren())
        if (const auto* page = dynamic_cast<const HowToScene*>(child)) return page->getSkipItem().node;
    return nullptr;
}

bool usable(const platform::MenuItem* item) {
    return item != nullptr && item->isVisible() && item->isEnabled();
}

b2Vec2 unit(b2Vec2 v) {
    const float length = v.Length();
    return length > 1e-6f ? b2Vec2(v.x / length, v.y / length) : b2Vec2(0, 1);
}

}  // namespace

Bot::Bot(TouchSink sink, long seed) : m_sink(std::move(sink)) {
    // The state srand48(seed) would give, kept apart from the game's.
    const uint64_t x = (static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 16) | 0x330E;
    m_random[0] = static_cast<unsigned short>(x & 0xFFFF);
    m_random[1] = static_cast<unsigned short>((x >> 16) & 0xFFFF);
    m_random[2] = static_cast<unsigned short>((x >> 32) & 0xFFFF);
}

float Bot::draw(float a, float b) {
    return a + (b - a) * static_cast<float>(erand48(m_random));
}

void Bot::send(TOUCH_PHASE phase, intptr_t id, float x, float y) {
    if (m_sink) m_sink({phase, id, x, y});
}

void Bot::tapScenePoint(float x, float y) {
    const platform::Vec2 view = platform::Director::instance().convertToUI(platform::Vec2(x, y));
    send(TOUCH_BEGAN, kSteerFinger, view.x, view.y);
    send(TOUCH_ENDED, kSteerFinger, view.x, view.y);
}

void Bot::tapButton(const platform::MenuItem* item) {
    const platform::Size size = item->getContentSize();
    const platform::Vec2 centre = item->convertToWorldSpace(platform::Vec2(size.width / 2, size.height / 2));
    tapScenePoint(centre.x, centre.y);
}

void Bot::beforeFrame(long frame, double clock) {
    (void)clock;
    m_frames = frame + 1;
    if (GameScene::running() != nullptr && Player::m_instance != nullptr) {
        onGame();
        return;
    }
    release();
    m_lastState = -1;
    onMenu(frame);
}

// --- the front end ---------------------------------------------------------------------------------

void Bot::onMenu(long frame) {
    (void)frame;
    MainMenuScene* menu = ZoruGlobal::m_mainMenuScene;
    if (platform::Director::instance().isInTransition()) {
        m_menuWait = kMenuSettleFrames;
        return;
    }
    if (m_menuWait > 0) {
        --m_menuWait;
        return;
    }
    m_menuWait = kMenuSettleFrames;
    if (menu == nullptr) {
        // A how-to page moves on through its skip button (it leads into the run).
        if (platform::MenuItem* skip = pageSkipButton(); usable(skip)) {
            tapButton(skip);
            return;
        }
        // The splash, the story or another page between the menu and a run: a tap in the
        // middle of the screen moves them on.
        const platform::Size win = platform::Director::instance().getWinSize();
        tapScenePoint(win.width / 2, win.height / 2);
        return;
    }
    // Continue when the menu offers it, else play.
    for (int index : {MainMenuScene::BUTTON_CONTINUE, MainMenuScene::BUTTON_PLAY}) {
        platform::MenuItem* item = menu->getButton(index).node;
        if (!usable(item)) continue;
        tapButton(item);
        return;
    }
}

// --- a run -------------------------------------------------------------------------------------------

void Bot::onGame() {
    Player* player = Player::m_instance;
    const int16_t state = player->m_state;
    if (state != m_lastState) {
        if (m_lastState == -1) ++m_runsStarted;
        if (state == PS_NEW_STAGE) ++m_zonesEntered;
        if (state == PS_JUMP_OUT) ++m_jumps;
    }
    m_lastState = state;
    if (m_flickCooldown > 0) --m_flickCooldown;

    if (m_flickFrame > 0) {
        flick();
        return;
    }
    if ((state != PS_INNER && state != PS_INNER_RIM) || player->m_jelly == nullptr) {
        release();
        return;
    }
    const ScoreUI* hud = ScoreUI::m_instance;
    const bool jumpAllowed = hud != nullptr && hud->isOKToJump();
    const b2Vec2 head = player->m_jelly->getPosition();
    if (jumpAllowed && state == PS_INNER_RIM && head.Length() > kFlickFromRadius && m_flickCooldown == 0) {
        // Lift the steering finger first; the flick is a finger of its own.
        release();
        const b2Vec2 outward = unit(player->m_position);
        const platform::Size win = platform::Director::instance().getWinSize();
        const float length = kFlickLength * tabletFactor();
        m_flickFrom = b2Vec2(win.width / 2 - outward.x * length / 2, win.height / 2 - outward.y * length / 2);
        m_flickTo = b2Vec2(m_flickFrom.x + outward.x * length, m_flickFrom.y + outward.y * length);
        m_flickFrame = 1;
        flick();
        return;
    }
    swim();
}

void Bot::swim() {
    Player* player = Player::m_instance;
    const b2Vec2 head = player->m_jelly->getPosition();
    const ScoreUI* hud = ScoreUI::m_instance;
    b2Vec2 target;
    if (hud != nullptr && hud->isOKToJump()) {
        target = kRimTarget * unit(head);
    } else if (!chooseEgg(head, target)) {
        if (m_wanderFrames <= 0) {
            m_wander = b2Vec2(draw(-kWanderRadius, kWanderRadius), draw(-kWanderRadius, kWanderRadius));
            m_wanderFrames = 120;
        }
        --m_wanderFrames;
        target = m_wander;
    }
    const b2Vec2 view = viewForWorld(target);
    // A finger that landed while the screen was still fading in reached no one: lift it and
    // put it down again, as a player would.
    const GameScene* scene = GameScene::running();
    if (m_steering && scene != nullptr && scene->getLayer() != nullptr &&
        scene->getLayer()->getPrimaryTouch() == nullptr) {
        send(TOUCH_ENDED, kSteerFinger, view.x, view.y);
        m_steering = false;
    }
    send(m_steering ? TOUCH_MOVED : TOUCH_BEGAN, kSteerFinger, view.x, view.y);
    m_steering = true;
}

bool Bot::chooseEgg(const b2Vec2& head, b2Vec2& target) {
    float best = 0;
    const SwarmConsumable* chosen = nullptr;
    for (const SwarmConsumable* item : ConsumableManager::getConsumableList()) {
        if (item == nullptr || !item->isEgg()) continue;
        if (std::find(std::begin(m_givenUp), std::end(m_givenUp), item) != std::end(m_givenUp)) continue;
        const float d = (item->getPositionB2() - head).LengthSquared();
        if (chosen == nullptr || d < best) {
            best = d;
            chosen = item;
        }
    }
    if (chosen == nullptr) return false;
    if (chosen != m_egg) {
        m_egg = chosen;
        m_eggFrames = 0;
    }
    if (++m_eggFrames > kEggPatienceFrames) {
        m_givenUp[m_nextGivenUp] = chosen;
        m_nextGivenUp = (m_nextGivenUp + 1) % 8;
        m_egg = nullptr;
    }
    target = chosen->getPositionB2();
    return true;
}

void Bot::flick() {
    const float t = float(m_flickFrame - 1) / float(kFlickFrames);
    const b2Vec2 gl(m_flickFrom.x + (m_flickTo.x - m_flickFrom.x) * t,
                    m_flickFrom.y + (m_flickTo.y - m_flickFrom.y) * t);
    const platform::Vec2 view = platform::Director::instance().convertToUI(platform::Vec2(gl.x, gl.y));
    if (m_flickFrame == 1) {
        send(TOUCH_BEGAN, kFlickFinger, view.x, view.y);
        ++m_flicks;
    } else if (m_flickFrame <= kFlickFrames) {
        send(TOUCH_MOVED, kFlickFinger, view.x, view.y);
    } else {
        const platform::Vec2 end =
            platform::Director::instance().convertToUI(platform::Vec2(m_flickTo.x, m_flickTo.y));
        send(TOUCH_ENDED, kFlickFinger, end.x, end.y);
        m_flickFrame = 0;
        m_flickCooldown = 30;
        return;
    }
    ++m_flickFrame;
}

void Bot::release() {
    if (!m_steering) return;
    m_steering = false;
    // Where the finger is does not matter for a release that is not a flick.
    const b2Vec2 size = viewSize();
    send(TOUCH_ENDED, kSteerFinger, size.x / 2, size.y / 2);
}

b2Vec2 Bot::viewForWorld(const b2Vec2& world) {
    const platform::Size win = platform::Director::instance().getWinSize();
    float cx = 0, cy = 0, cz = 0;
    if (Player::m_instance != nullptr && Player::m_instance->m_camera != nullptr)
        Player::m_instance->m_camera->getCenterXYZ(&cx, &cy, &cz);
    const float k = tabletFactor();
    // The player's own mapping read backwards: the view's components are crossed.
    return clampToView(b2Vec2(k * world.y - cy + win.height / 2, k * world.x - cx + win.width / 2));
}

std::string Bot::summary() const {
    char line[256];
    const int16_t state = Player::m_instance != nullptr ? Player::m_instance->m_state : -1;
    std::snprintf(line, sizeof line,
                  "autoplay: frames %ld, zones entered %d, runs started %d, flicks %d, jumps %d, planet %d, "
                  "state %d",
                  m_frames, m_zonesEntered, m_runsStarted, m_flicks, m_jumps,
                  static_cast<int>(ZoruGlobal::m_currentPlanetID), static_cast<int>(state));
    return line;
}

}  // namespace autoplay
