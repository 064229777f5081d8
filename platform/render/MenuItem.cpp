/*
 * Holds the state of a tappable item and maps it to what is drawn. The base class keeps the
 * target, handler and two flags, and hit-tests by bringing the point into its own space. The
 * sprite variant runs the base setters first, then updateImagesVisibility() reads the flags to
 * choose one image among its children.
 */
#include "platform/render/MenuItem.h"

#include <cmath>

#include "platform/core/Log.h"

namespace platform {

// --- MenuItem -----------------------------------------------------------------------------------

MenuItem::MenuItem() {
    // Puts the item's position at the middle of its box.
    m_anchorPoint = {0.5f, 0.5f};
}

MenuItem* MenuItem::create(Ref* target, SEL_MenuHandler handler) {
    MenuItem* item = new MenuItem();
    if (!item->initWithTarget(target, handler)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItem::initWithTarget(Ref* target, SEL_MenuHandler handler) {
    setTarget(target, handler);
    return true;
}

void MenuItem::setTarget(Ref* target, SEL_MenuHandler handler) {
    m_target = target;
    m_handler = handler;
}

// Does nothing without a target or a handler, so an item may be created with neither. The target
// is a plain pointer and must still exist when the item fires.
void MenuItem::activate() {
    if (m_enabled && m_target && m_handler) (m_target->*m_handler)(this);
}

void MenuItem::selected() {
    m_selected = true;
}

void MenuItem::unselected() {
    m_selected = false;
}

void MenuItem::setEnabled(bool enabled) {
    m_enabled = enabled;
}

// Undoes the item's transform instead of transforming its box, so rotated and skewed items test
// exactly. With scale 2 and the box origin at scene (10, 20), the point (60, 50) becomes local
// (25, 15), inside a 100 x 40 box.
bool MenuItem::containsScenePoint(const Vec2& scenePoint) const {
    AffineTransform t = nodeToWorldTransform();
    // A collapsed item (scale 0 on some axis) covers no area; its inverse would be meaningless.
    if (std::fabs(t.a * t.d - t.b * t.c) < 1e-12f) return false;
    Vec2 local = t.inverse().apply(scenePoint);
    return Rect(0, 0, m_contentSize.width, m_contentSize.height).containsPoint(local);
}

// --- MenuItemSprite -----------------------------------------------------------------------------

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                       SEL_MenuHandler handler) {
    MenuItemSprite* item = new MenuItemSprite();
    if (!item->initWithImages(normal, selected, disabled, target, handler)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled, Ref* target,
                                    SEL_MenuHandler handler) {
    if (!normal) {
        logLine("menu item: no normal image\n");
        return false;
    }
    initWithTarget(target, handler);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// The slot is a reference to one of the three image members and is overwritten before the check
// below, which thus sees the new assignment. If A is both normal and selected, setting selected to
// B keeps A as a child for the normal slot. A null image empties the slot.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (slot == image) return;
    Node* old = slot;
    slot = image;
    // The same node may fill two slots; it stays a child while any slot holds it.
    bool oldStillUsed = old == m_normalImage || old == m_selectedImage || old == m_disabledImage;
    if (old && !oldStillUsed) removeChild(old, true);
    // A node already here through another slot is not added twice.
    if (image && image->getParent() != this) {
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image);
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(m_normalImage, image);
    // The normal image alone sets the tap box, whichever image is showing.
    setContentSize(m_normalImage ? m_normalImage->getContentSize() : Size());
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(m_selectedImage, image);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(m_disabledImage, image);
}

void MenuItemSprite::setOpacity(uint8_t opacity) {
    MenuItem::setOpacity(opacity);
    // A node filling two slots is set twice, to the same value.
    for (Node* image : {m_normalImage, m_selectedImage, m_disabledImage})
        if (image) image->setOpacity(opacity);
}

void MenuItemSprite::setColor(const Color3B& color) {
    MenuItem::setColor(color);
    for (Node* image : {m_normalImage, m_selectedImage, m_disabledImage})
        if (image) image->setColor(color);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

// Disabled outranks selected: a pressed item that is disabled shows the disabled image, or the
// normal one if there is none, but not the selected one. Comparing nodes rather than slots keeps a
// shared node visible when either of its slots is the one shown.
void MenuItemSprite::updateImagesVisibility() {
    Node* shown = m_normalImage;
    if (!m_enabled) {
        if (m_disabledImage) shown = m_disabledImage;
    } else if (m_selected && m_selectedImage) {
        shown = m_selectedImage;
    }
    for (Node* image : {m_normalImage, m_selectedImage, m_disabledImage})
        if (image) image->setVisible(image == shown);
}

}  // namespace platform
