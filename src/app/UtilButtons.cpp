/*
 * Builds menu buttons from sprites, decorates and places them, and computes a slow drift around a
 * home point. setupBasicButton stores the home in base, and update picks each new leg around it.
 * getPosition then blends the leg's two ends by the eased rate. The drift never moves the node
 * here, so the caller applies getPosition after update.
 */
#include "src/app/UtilButtons.h"

#include <cmath>
#include <string>

#include "platform/render/Sprite.h"
#include "src/app/DeviceUtil.h"
#include "src/app/UtilMath.h"
#include "src/app/UtilRandom.h"
#include "src/app/UtilScreen.h"

namespace Util {

namespace {

bool missing(const char* name) {
    return name == nullptr || name[0] == '\0';
}

// Applied where radius and minStep are used, so the fields themselves stay in phone units.
float tabletFactor() {
    return isiPad() ? 2.0f : 1.0f;
}

}  // namespace

void t_menuItemData::update(float dt) {
    progress += dt * speed;
    if (progress < 1.0f) return;
    // Overshoot is dropped rather than carried over, and the old end becomes the new start, so the
    // position does not jump between legs.
    progress = 0.0f;
    from = to;
    const float r = radius * tabletFactor();
    const float step = minStep * tabletFactor();
    // Redraws until the new end is far enough from the old one. With radius 10 and minStep 6, ends
    // within about 35 degrees of the previous one on the circle are refused. A minStep above twice
    // the radius could never be met from a point on the circle, and the loop would not end.
    do {
        const b2Vec2 direction = rand_dir();
        to = b2Vec2(base.x + r * direction.x, base.y + r * direction.y);
    } while ((to - from).Length() < step);
    speed = rand_float(0.3f, 0.5f);
}

float t_menuItemData::getRate() const {
    // Progress 0 gives sin(-90) and rate 0, 0.25 gives about 0.15, 0.5 gives 0.5 and 1 gives 1.
    return 0.5f + 0.5f * std::sin(radians((progress - 0.5f) * 180.0f));
}

platform::Vec2 t_menuItemData::getPosition() const {
    const float rate = getRate();
    return {from.x + rate * (to.x - from.x), from.y + rate * (to.y - from.y)};
}

platform::MenuItemSprite* createInvisibleButton(platform::Ref* target, platform::SEL_MenuHandler handler,
                                                const platform::Size& size) {
    const platform::Rect rect(0, 0, size.width, size.height);
    platform::Sprite* normal = platform::Sprite::create("emptyTex.png", rect);
    platform::Sprite* selected = platform::Sprite::create("emptyTex.png", rect);
    platform::Sprite* disabled = platform::Sprite::create("emptyTex.png", rect);
    if (normal == nullptr || selected == nullptr || disabled == nullptr) return nullptr;
    return platform::MenuItemSprite::create(normal, selected, disabled, target, handler);
}

platform::MenuItemSprite* createButton(platform::Ref* target, platform::SEL_MenuHandler handler,
                                       const char* normal, const char* selected, const char* disabled,
                                       bool additive, bool flipX, bool flipY) {
    // Must come first, because building a std::string from a null disabled name is undefined.
    if (missing(normal) || missing(selected) || missing(disabled)) return nullptr;
    platform::Sprite* images[3] = {platform::Sprite::createWithSpriteFrameName(normal),
                                   platform::Sprite::createWithSpriteFrameName(selected), nullptr};

    // "*name": the disabled look reuses a picture, greyed.
    std::string disabledName = disabled;
    const bool dimmed = disabledName[0] == '*';
    if (dimmed) disabledName.erase(0, 1);
    images[2] = platform::Sprite::createWithSpriteFrameName(disabledName);
    // All three pictures are checked before the tint, flip and blend steps below dereference them.
    if (images[0] == nullptr || images[1] == nullptr || images[2] == nullptr) return nullptr;
    if (dimmed) {
        images[2]->setColor(platform::Color3B{100, 100, 100});
        images[2]->setOpacity(255);
    }

    for (platform::Sprite* image : images) {
        if (flipX || flipY) {
            image->setFlipX(flipX);
            image->setFlipY(flipY);
        }
        if (additive) image->setBlendFunc(platform::BlendFunc::additive());
    }
    return platform::MenuItemSprite::create(images[0], images[1], images[2], target, handler);
}

// Sets only base, so from and to must be copied from it after this call. A null node leaves the
// data untouched.
platform::Sprite* setupBasicButton(t_menuItemData& data, const b2Vec2& designPosition, const char* overlay,
                                   const char* caption, const b2Vec2& overlayOffset) {
    platform::MenuItem* button = data.node;
    if (button == nullptr) return nullptr;
    const platform::Size size = button->getContentSize();

    platform::Sprite* overlaySprite = nullptr;
    if (!missing(overlay)) {
        overlaySprite = platform::Sprite::createWithSpriteFrameName(overlay);
        if (overlaySprite != nullptr) {
            // Half the button's size is added, so a zero offset centres the overlay: an 80 x 60
            // button with offset (5, -3) puts it at (45, 27).
            overlaySprite->setPosition(overlayOffset.x + size.width / 2, overlayOffset.y + size.height / 2);
            button->addChild(overlaySprite, 50);
        }
    }
    if (!missing(caption)) {
        if (platform::Sprite* captionSprite = platform::Sprite::createWithSpriteFrameName(caption)) {
            captionSprite->setPosition(size.width / 2, isiPad() ? 94.0f : 47.0f);
            button->addChild(captionSprite, 100);
        }
    }

    data.base = relativePositionB2(designPosition);
    button->setPosition(relativePositionCCP(platform::Vec2(designPosition.x, designPosition.y)));
    return overlaySprite;
}

}  // namespace Util
