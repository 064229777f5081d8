#include "src/world/GameLayer.h"

#include <cmath>

#include "platform/core/Director.h"
#include "platform/input/Touch.h"
#include "platform/input/TouchDispatcher.h"

GameLayer::GameLayer() = default;

GameLayer::~GameLayer() = default;

GameLayer* GameLayer::node(bool fromCheckpoint) {
    auto* layer = new GameLayer();
    if (!layer->init(fromCheckpoint)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GameLayer::init(bool fromCheckpoint) {
    (void)fromCheckpoint;
    return initWithColor(platform::Color4B{0, 0, 0, 0});
}

void GameLayer::updates(float dt) {
    (void)dt;
}

void GameLayer::onEnter() {
    schedule(&GameLayer::updates);
    platform::ColorLayer::onEnter();
}

void GameLayer::onEnterTransitionDidFinish() {
    platform::ColorLayer::onEnterTransitionDidFinish();
}

void GameLayer::onExit() {
    unscheduleAllSelectors();
    platform::TouchDispatcher::instance().removeTargetedDelegate(this);
    platform::ColorLayer::onExit();
}

void GameLayer::registerWithTouchDispatcher() {
    platform::TouchDispatcher::instance().addTargetedDelegate(this, 0, false);
}

bool GameLayer::ccTouchBegan(platform::Touch* touch) {
    (void)touch;
    return true;
}
void GameLayer::ccTouchMoved(platform::Touch* touch) {
    (void)touch;
}
void GameLayer::ccTouchEnded(platform::Touch* touch) {
    (void)touch;
}
void GameLayer::ccTouchCancelled(platform::Touch* touch) {
    (void)touch;
}

void GameLayer::unscheduleStuff() {
    unschedule(&GameLayer::updates);
}
void GameLayer::reset(bool fromCheckpoint) {
    (void)fromCheckpoint;
}
void GameLayer::destroyAll() {}
void GameLayer::returnFromBackground() {}
bool GameLayer::isOkToTouch() const {
    return false;
}
void GameLayer::updateControlType() {
    m_padActive = false;
}

b2Vec2 GameLayer::getSwipeDir(b2Vec2 start, b2Vec2 end) const {
    (void)start;
    (void)end;
    return b2Vec2(0, 0);
}

float GameLayer::getTimeDifference(timeval start, timeval end) {
    const double ms =
        double(end.tv_sec - start.tv_sec) * 1000.0 + double(end.tv_usec - start.tv_usec) / 1000.0;
    return static_cast<float>(ms) + 0.5f;
}

void GameLayer::initBreakaway() {}
void GameLayer::finishPlanetDestroyedEffect() {}
void GameLayer::setShake(bool shake) {
    m_shake = shake;
    if (!shake) m_shakeSounded = false;
}
