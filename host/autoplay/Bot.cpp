#include "host/autoplay/Bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/core/Camera.h"
#include "platform/core/Director.h"
#include "platform/core/Scene.h"
#include "platform/render/MenuItem.h"
#include "src/app/DeviceUtil.h"
#include "src/app/GameScene.h"
#include "src/app/ZoruGlobal.h"
#include "src/enemies/EnemyManager.h"
#include "src/progress/ScoreKeeper.h"
#include "src/scenes/HowToScene.h"
#include "src/scenes/MainMenuScene.h"
#include "src/scenes/TutorialFinScene.h"
#include "src/swarm/ConsumableManager.h"
#include "src/ui/GameOverMenuUI.h"
#include "src/ui/PauseMenuUI.h"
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
// Frames a board or the pause menu is looked at before a tap (it fades in, its buttons settle),
// and before the yes of a confirmation is tapped (it slides out of the pressed button).
constexpr int kBoardSettleFrames = 40;
constexpr int kConfirmSlideFrames = 45;
// A tap that changed nothing is tried again after this many frames.
constexpr int kBoardRetryFrames = 120;
// The flick: three frames (50 ms) over 90 points, twice on a tablet.
constexpr int kFlickFrames = 3;
constexpr float kFlickLength = 90.0f;
// The strip along the left edge where the HUD's pause button lies (around the middle), in
// points of the phone's design size.
constexpr float kPauseStripWidth = 50.0f;
constexpr float kPauseStripHalfHeight = 85.0f;

float tabletFactor() {
    return isiPad() ? 2.0f : 1.0f;
}

// Points of the portrait surface (the design size, portrait).
b2Vec2 viewSize() {
    const platform::Size design = platform::Director::instance().getDesignSize();
    return b2Vec2(design.width, design.height);
}

// The first layer of the running scene that is of type T; null when none shows.
template <typename T>
T* shownLayer() {
    const platform::Scene* shown = platform::Director::instance().getRunningScene();
    if (shown == nullptr) return nullptr;
    for (platform::Node* child : shown->getChildren())
        if (auto* layer = dynamic_cast<T*>(child)) return layer;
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

Bot::Bot(TouchSink sink, long seed) : m_sink(std::move(sink)), m_pilot(seed) {}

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
        m_onTutorialEnd = false;
        onGame();
    } else {
        release();
        m_lastState = -1;
        m_boardOpen = false;
        m_pauseOpen = false;
        onMenu();
    }
    m_tally.observe();
}

// --- the front end ---------------------------------------------------------------------------------

void Bot::onMenu() {
    if (platform::Director::instance().isInTransition()) {
        m_menuWait = kMenuSettleFrames;
        return;
    }
    if (m_menuWait > 0) {
        --m_menuWait;
        return;
    }
    m_menuWait = kMenuSettleFrames;
    // The end of the tutorial zone: home leads to the main menu, where play starts a real run.
    if (TutorialFinScene* end = shownLayer<TutorialFinScene>()) {
        if (platform::MenuItem* home = end->getHomeItem().node; usable(home)) {
            if (!m_onTutorialEnd) m_tally.tutorialLeft();
            m_onTutorialEnd = true;
            tapButton(home);
        }
        return;
    }
    m_onTutorialEnd = false;
    MainMenuScene* menu = ZoruGlobal::m_mainMenuScene;
    if (menu == nullptr) {
        // A how-to page moves on through its skip button (it leads into the run).
        if (const HowToScene* page = shownLayer<HowToScene>()) {
            if (platform::MenuItem* skip = page->getSkipItem().node; usable(skip)) {
                tapButton(skip);
                return;
            }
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

// --- the boards over a run ---------------------------------------------------------------------------

bool Bot::onGameOverBoard(GameOverMenuUI* board) {
    const bool open = board != nullptr && board->m_isOpen;
    if (!open) {
        if (m_boardOpen) {
            // The board closed on the bot's choice: the run starts again.
            if (m_boardChoseContinue)
                m_tally.continued();
            else
                m_tally.restarted();
            ++m_runsStarted;
            m_pilot.forget();
        }
        m_boardOpen = false;
        return false;
    }
    release();
    if (!m_boardOpen) {
        m_boardOpen = true;
        m_tally.gameOver();
        m_boardStep = BOARD_CHOOSE;
        m_boardWait = kBoardSettleFrames;
    }
    // It fades in for two seconds; until then its buttons take no tap.
    if (!board->isVisible() || board->m_fadeTimer > 0) return true;
    if (m_boardWait > 0) {
        --m_boardWait;
        return true;
    }
    if (m_boardStep == BOARD_CHOOSE) {
        // Restart and continue in turn, continue only where a checkpoint is saved.
        platform::MenuItem* checkpoint = board->m_checkpointItem.node;
        const bool canContinue = usable(checkpoint);
        const bool wantContinue = canContinue && !m_boardChoseContinue;
        if (wantContinue) {
            m_boardChoseContinue = true;
            tapButton(checkpoint);
            m_boardWait = kBoardRetryFrames;
            return true;
        }
        if (usable(board->m_restartItem.node)) {
            m_boardChoseContinue = false;
            tapButton(board->m_restartItem.node);
            m_boardStep = BOARD_CONFIRM;
            m_boardWait = kConfirmSlideFrames;
        }
        return true;
    }
    // Confirming the restart: the yes that slid out of the restart button.
    if (board->m_confirmMode == 2 && usable(board->m_yesItem.node)) {
        tapButton(board->m_yesItem.node);
        m_boardWait = kBoardRetryFrames;
        return true;
    }
    // The tap on restart missed: choose again.
    m_boardStep = BOARD_CHOOSE;
    return true;
}

bool Bot::onPauseMenu(PauseMenuUI* pause) {
    if (pause == nullptr || !pause->isOpen()) {
        m_pauseOpen = false;
        return false;
    }
    release();
    if (!m_pauseOpen) {
        m_pauseOpen = true;
        m_tally.pauseHandled();
        m_menuWait = kBoardSettleFrames;
    }
    if (m_menuWait > 0) {
        --m_menuWait;
        return true;
    }
    if (usable(pause->m_resumeItem.node)) tapButton(pause->m_resumeItem.node);
    m_menuWait = kBoardRetryFrames;
    return true;
}

// --- a run -------------------------------------------------------------------------------------------

void Bot::onGame() {
    Player* player = Player::m_instance;
    GameScene* scene = GameScene::running();
    if (onGameOverBoard(scene->getGameOverMenuUI())) return;
    ScoreUI* hud = ScoreUI::m_instance;
    if (hud != nullptr && onPauseMenu(hud->getPauseMenu())) return;

    const int16_t state = player->m_state;
    if (state != m_lastState) {
        if (m_lastState == -1) ++m_runsStarted;
        if (state == PS_NEW_STAGE) {
            m_tally.zoneEntered();
            m_pilot.forget();
        }
        if (state == PS_JUMP_OUT) ++m_jumps;
    }
    m_lastState = state;
    if (m_flickCooldown > 0) --m_flickCooldown;

    if (m_flickFrame > 0) {
        flick();
        return;
    }
    if ((state != PS_INNER && state != PS_INNER_RIM) || player->m_jelly == nullptr ||
        player->m_jelly->getCurrentLife() < 1) {
        release();
        return;
    }
    const bool jumpAllowed = hud != nullptr && hud->isOKToJump();
    if (jumpAllowed && state == PS_INNER_RIM && m_pilot.readyToFlick(*player->m_jelly) &&
        m_flickCooldown == 0) {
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
    const JellyFish& jelly = *player->m_jelly;
    const ScoreUI* hud = ScoreUI::m_instance;
    const b2Vec2 head = jelly.getPosition();
    b2Vec2 target = m_pilot.aim(jelly, hud != nullptr && hud->isOKToJump());
    // The finger must land on the screen and off the pause button: a point too far out is
    // brought in along the same line.
    b2Vec2 view = viewForWorld(target);
    for (int i = 0; i < 8 && !steerable(view); ++i) {
        target = head + 0.75f * (target - head);
        view = viewForWorld(target);
    }
    if (!steerable(view)) {
        const b2Vec2 size = viewSize();
        const float k = tabletFactor();
        view = b2Vec2(std::clamp(view.x, kPauseStripWidth * k + 1, size.x - 1),
                      std::clamp(view.y, 1.0f, size.y - 1));
    }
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
    return b2Vec2(k * world.y - cy + win.height / 2, k * world.x - cx + win.width / 2);
}

bool Bot::steerable(const b2Vec2& view) {
    const b2Vec2 size = viewSize();
    if (view.x < 1 || view.y < 1 || view.x > size.x - 1 || view.y > size.y - 1) return false;
    const float k = tabletFactor();
    return !(view.x < kPauseStripWidth * k && std::fabs(view.y - size.y / 2) < kPauseStripHalfHeight * k);
}

std::string Bot::summary() const {
    char tail[256];
    const int16_t state = Player::m_instance != nullptr ? Player::m_instance->m_state : -1;
    std::snprintf(
        tail, sizeof tail,
        ", strikes %d, runs started %d, restarts %d, continues %d, flicks %d, jumps %d, eggs broken %ld, "
        "bonus planets %d, pauses %d, tutorial ends left %d, planet %d, state %d",
        m_tally.strikes(), m_runsStarted, m_tally.restarts(), m_tally.continues(), m_flicks, m_jumps,
        m_tally.eggsBroken(), m_tally.bonusPlanets(), m_tally.pauses(), m_tally.tutorialLeft(),
        static_cast<int>(ZoruGlobal::m_currentPlanetID), static_cast<int>(state));
    return "autoplay: frames " + std::to_string(m_frames) + ", zones entered " +
           std::to_string(m_tally.zonesEntered()) + ", " + m_tally.fields() + tail;
}

}  // namespace autoplay
