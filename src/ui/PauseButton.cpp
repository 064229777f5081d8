/*
 * Keeps the pause menu and its tap area on the HUD and finds them again by tag. Both lookups go
 * through the HUD's children, and a tap is passed to the current ScoreUI if there is one, so no
 * pointer to either node is held here.
 */
#include "src/ui/PauseButton.h"

#include "platform/core/Director.h"
#include "platform/render/FrameCache.h"
#include "platform/render/MenuItem.h"
#include "platform/render/SpriteFrame.h"
#include "src/app/DeviceUtil.h"
#include "src/app/UtilButtons.h"
#include "src/ui/PauseMenuUI.h"
#include "src/ui/ScoreUI.h"

void PauseButton::attachTo(platform::Node* hud) {
    if (hud == nullptr) return;
    // Earlier nodes go first, so a repeated call leaves one child per tag and the lookups cannot
    // return an old one.
    for (int tag : {kButtonTag, kMenuTag})
        if (platform::Node* old = hud->getChildByTag(tag)) hud->removeChild(old, true);

    if (PauseMenuUI* menu = PauseMenuUI::create()) hud->addChild(menu, 300, kMenuTag);

    platform::SpriteFrame* center = platform::FrameCache::instance().spriteFrameByName("ui_center.png");
    const platform::Size size = center != nullptr ? center->getOriginalSize() : platform::Size(256, 48);
    PauseButton* button = new PauseButton();
    platform::MenuItem* area = Util::createInvisibleButton(button, &PauseButton::tapped, size);
    if (!button->initWithArray({area})) {
        delete button;
        return;
    }
    button->autorelease();
    button->setPosition(platform::Vec2(0, 0));
    if (area != nullptr) {
        const float k = isiPad() ? 2.0f : 1.0f;
        const float H = platform::Director::instance().getWinSize().height;
        // After the quarter turn the picture's height runs along x: with the fallback height of 48
        // on a phone, x is 24 - 10 = 14.
        area->setRotation(-90);
        area->setPosition(platform::Vec2(size.height / 2 - 10 * k, H / 2));
    }
    hud->addChild(button, 250, kButtonTag);
}

PauseButton* PauseButton::buttonOf(platform::Node* hud) {
    return hud != nullptr ? dynamic_cast<PauseButton*>(hud->getChildByTag(kButtonTag)) : nullptr;
}

PauseMenuUI* PauseButton::menuOf(platform::Node* hud) {
    return hud != nullptr ? dynamic_cast<PauseMenuUI*>(hud->getChildByTag(kMenuTag)) : nullptr;
}

void PauseButton::tapped(platform::Ref* sender) {
    (void)sender;
    if (ScoreUI::m_instance != nullptr) ScoreUI::m_instance->pauseMenuCalled(this);
}
