/*
 * Builds layers and keeps their touch and accelerometer registrations in step with the stage. The
 * setters record what is wanted; a receiver is added or removed at once only while the layer runs,
 * otherwise onEnter does it later from the flags. onExit takes the receivers out again but keeps
 * the flags, so a layer that re-enters gets them back.
 */
#include "platform/core/Layer.h"

#include "platform/core/Director.h"
#include "platform/input/TouchDispatcher.h"

namespace platform {

Layer* Layer::create() {
    Layer* layer = new Layer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    // Handed to the pool only after init succeeds; the failure path above still owns the layer
    // outright and can delete it.
    layer->autorelease();
    return layer;
}

Layer::Layer() {
    m_anchorPoint = {0.5f, 0.5f};
    // Node::refreshLinear then uses a zero anchor, so rotation and scale also pivot on the
    // lower-left corner, not the centre.
    m_ignoreAnchor = true;
}

Layer::~Layer() {
    // A layer deleted while on stage never gets onExit.
    unregisterTouches();
    Accelerometer::instance().removeDelegate(this);
}

bool Layer::init() {
    setContentSize(Director::instance().getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (m_touchEnabled == enabled) return;
    m_touchEnabled = enabled;
    if (!m_running) return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        unregisterTouches();
}

void Layer::setAccelerometerEnabled(bool enabled) {
    if (m_accelerometerEnabled == enabled) return;
    m_accelerometerEnabled = enabled;
    if (!m_running) return;
    if (enabled)
        Accelerometer::instance().addDelegate(this);
    else
        Accelerometer::instance().removeDelegate(this);
}

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher::instance().addStandardDelegate(this, 0);
}

void Layer::unregisterTouches() {
    TouchDispatcher& dispatcher = TouchDispatcher::instance();
    dispatcher.removeTargetedDelegate(this);
    dispatcher.removeStandardDelegate(this);
}

void Layer::onEnter() {
    // Before the children enter, so among equal priorities a child layer answers first.
    if (m_touchEnabled) registerWithTouchDispatcher();
    if (m_accelerometerEnabled) Accelerometer::instance().addDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    if (m_touchEnabled) unregisterTouches();
    if (m_accelerometerEnabled) Accelerometer::instance().removeDelegate(this);
    Node::onExit();
}

bool Layer::ccTouchBegan(Touch* touch) {
    (void)touch;
    return false;
}

void Layer::didAccelerate(double x, double y, double z) {
    (void)x;
    (void)y;
    (void)z;
}

}  // namespace platform
