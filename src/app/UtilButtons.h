// Menu buttons built from sprite-sheet pictures (three images, a pressed picture named with
// "_clk"), invisible buttons cut from "emptyTex.png", the decoration and placement of a button
// in the 480 x 320 design space, and the slow drift of a button around its home position.
// The builders keep no reference: the caller adds the item to a menu.
#pragma once

#include <box2d/b2_math.h>

#include "platform/core/Geometry.h"
#include "platform/render/MenuItem.h"

namespace platform {
class Sprite;
}

namespace Util {

// Lets a menu button wander around `base`: legs from `from` to `to`, eased at both ends.
// Start it with from = to = base and update(100), which ends the first leg at once.
struct t_menuItemData {
    platform::MenuItem* node = nullptr;  // owned by its menu
    b2Vec2 from{0.0f, 0.0f};
    b2Vec2 to{0.0f, 0.0f};
    b2Vec2 base{0.0f, 0.0f};
    float progress = 0.0f;  // 0 to 1 along the leg
    float speed = 1.0f;     // progress per second
    // Set by a menu while the button shows in a dialog; such menus advance it only then.
    bool active = false;
    float radius = 10.0f;  // leg ends lie this far from base (doubled on a tablet)
    float minStep = 6.0f;  // least leg length (doubled on a tablet); keep <= 2 * radius

    // Advances; at the end of a leg picks the next one (random direction, speed 0.3 to 0.5).
    void update(float dt);
    // 0.5 + 0.5 sin((progress - 0.5) * 180 degrees).
    float getRate() const;
    platform::Vec2 getPosition() const;
};

// Three sprites cut from "emptyTex.png" with the rectangle (0, 0, size); null when one fails.
platform::MenuItemSprite* createInvisibleButton(platform::Ref* target, platform::SEL_MenuHandler handler,
                                                const platform::Size& size);

// Normal, selected and disabled images from named frames. A disabled name starting with '*'
// uses the rest of the name dimmed to (100, 100, 100). Additive draws all three with (770, 1).
// Null when a name is missing (null or empty) or a frame is not found.
platform::MenuItemSprite* createButton(platform::Ref* target, platform::SEL_MenuHandler handler,
                                       const char* normal, const char* selected, const char* disabled,
                                       bool additive = false, bool flipX = false, bool flipY = false);

// Adds the overlay frame (centre + offset, z 50) and the caption frame (above the button at
// height 47, 94 on a tablet, z 100) when named, sets base to the mapped design position and
// moves the button there. Answers the overlay sprite, or null without one.
platform::Sprite* setupBasicButton(t_menuItemData& data, const b2Vec2& designPosition, const char* overlay,
                                   const char* caption, const b2Vec2& overlayOffset);

template <class T>
platform::MenuItemSprite* createInvisibleButton(T* target, void (T::*handler)(platform::Ref*),
                                                const platform::Size& size) {
    return createInvisibleButton(target, static_cast<platform::SEL_MenuHandler>(handler), size);
}

template <class T>
platform::MenuItemSprite* createButton(T* target, void (T::*handler)(platform::Ref*), const char* normal,
                                       const char* selected, const char* disabled, bool additive = false,
                                       bool flipX = false, bool flipY = false) {
    return createButton(static_cast<platform::Ref*>(target), static_cast<platform::SEL_MenuHandler>(handler),
                        normal, selected, disabled, additive, flipX, flipY);
}

}  // namespace Util
