// A window-sized node that can receive touches and accelerometer samples while it is on stage.
// It draws nothing itself (ColorLayer does) and does not hit-test: its handlers see raw touches.
#pragma once

#include "platform/core/Node.h"
#include "platform/input/Accelerometer.h"
#include "platform/input/TouchDelegate.h"

namespace platform {

class Layer : public Node,
              public TargetedTouchDelegate,
              public StandardTouchDelegate,
              public AccelerometerDelegate {
public:
    static Layer* create();
    ~Layer() override;
    // Sizes the layer to the window; its lower-left corner sits at its position.
    bool init() override;

    // Receivers are registered while the layer is both enabled and on stage.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setAccelerometerEnabled(bool enabled);
    bool isAccelerometerEnabled() const { return m_accelerometerEnabled; }

    // Called when touches switch on while on stage, or on entering with touches on. The default
    // is a standard (multi-touch) receiver at priority 0; override to register targeted instead.
    virtual void registerWithTouchDispatcher();

    void onEnter() override;
    void onExit() override;

    // Touch handlers: the defaults claim nothing and ignore everything.
    bool ccTouchBegan(Touch* touch) override;
    void didAccelerate(double x, double y, double z) override;

protected:
    Layer();

private:
    // Removes this layer from both lists, whichever way it registered.
    void unregisterTouches();

    bool m_touchEnabled = false;
    bool m_accelerometerEnabled = false;
};

}  // namespace platform
