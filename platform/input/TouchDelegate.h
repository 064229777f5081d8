// The two kinds of touch receiver. Targeted receivers see one touch at a time and claim it at
// began; standard receivers see every unswallowed touch of a host call together.
// Neither kind registers itself: Layer, Menu or the receiver's own code call TouchDispatcher.
#pragma once

#include "platform/input/Touch.h"

namespace platform {

class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;
    // Answer true to claim the touch: its moved, ended or cancelled events then come here.
    virtual bool ccTouchBegan(Touch* touch) = 0;
    virtual void ccTouchMoved(Touch* touch) { (void)touch; }
    virtual void ccTouchEnded(Touch* touch) { (void)touch; }
    virtual void ccTouchCancelled(Touch* touch) { (void)touch; }
};

class StandardTouchDelegate {
public:
    virtual ~StandardTouchDelegate() = default;
    virtual void ccTouchesBegan(const TouchSet& touches) { (void)touches; }
    virtual void ccTouchesMoved(const TouchSet& touches) { (void)touches; }
    virtual void ccTouchesEnded(const TouchSet& touches) { (void)touches; }
    virtual void ccTouchesCancelled(const TouchSet& touches) { (void)touches; }
};

}  // namespace platform
