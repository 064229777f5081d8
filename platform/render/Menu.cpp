/*
 * Follows one touch at a time from press to release over a set of child items. ccTouchBegan()
 * picks an item and stores it with the touch; the later handlers ignore other touches and test the
 * finger against that same item. A release over it activates it, while a cancelled touch or
 * leaving the stage just ends the press.
 */
#include "platform/render/Menu.h"

#include "platform/input/Touch.h"
#include "platform/input/TouchDispatcher.h"

namespace platform {

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    Menu* menu = new Menu();
    if (!menu->initWithArray(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setPosition(0, 0);
    for (MenuItem* item : items)
        if (item) addChild(item);
    setTouchEnabled(true);
    return true;
}

Menu::~Menu() {
    if (m_selectedItem) m_selectedItem->release();
}

void Menu::registerWithTouchDispatcher() {
    TouchDispatcher::instance().addTargetedDelegate(this, kHandlerPriority, true);
}

bool Menu::isShownOnScreen() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// Tests the items' own visibility but not the menu's or its ancestors'; ccTouchBegan() checks
// those first. Children that are not menu items are passed over.
MenuItem* Menu::itemForPoint(const Vec2& scenePoint) const {
    const std::vector<Node*>& children = getChildren();
    // Last drawn is on top, so it answers first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->containsScenePoint(scenePoint)) return item;
    }
    return nullptr;
}

// The parent test covers an item removed from the menu mid-touch: it is still retained here, but
// must no longer fire.
bool Menu::trackedItemTakes(const Vec2& scenePoint) const {
    const MenuItem* item = m_selectedItem;
    return item && item->getParent() == this && item->isVisible() && item->isEnabled() && isShownOnScreen() &&
           item->containsScenePoint(scenePoint);
}

bool Menu::ccTouchBegan(Touch* touch) {
    // A second finger is refused while the first is tracked.
    if (m_trackedTouch || !m_enabled || !isShownOnScreen()) return false;
    MenuItem* item = itemForPoint(touch->getLocation());
    if (!item) return false;
    assignRetained(m_selectedItem, item);
    m_trackedTouch = touch;
    item->selected();
    return true;
}

void Menu::ccTouchMoved(Touch* touch) {
    if (touch != m_trackedTouch || !m_selectedItem) return;
    bool over = trackedItemTakes(touch->getLocation());
    // Calls the item only when the finger crosses its edge, not on each move.
    if (over != m_selectedItem->isSelected()) {
        if (over)
            m_selectedItem->selected();
        else
            m_selectedItem->unselected();
    }
}

void Menu::ccTouchEnded(Touch* touch) {
    if (touch != m_trackedTouch || !m_selectedItem) return;
    // Must be worked out before the state is cleared, since trackedItemTakes() reads
    // m_selectedItem.
    bool over = trackedItemTakes(touch->getLocation());
    // Take the item out of the menu's state first: the handler may replace the scene, remove
    // this menu or the item, or start another touch.
    MenuItem* item = m_selectedItem;
    m_selectedItem = nullptr;
    m_trackedTouch = nullptr;
    // Keeps the menu alive through the handler. The item's reference passes from m_selectedItem to
    // the local pointer and is given up after activate(). The menu's own release() comes last
    // because it may destroy this object.
    retain();
    item->unselected();
    if (over) item->activate();
    item->release();
    release();
}

void Menu::ccTouchCancelled(Touch* touch) {
    if (touch == m_trackedTouch) stopTracking();
}

void Menu::stopTracking() {
    m_trackedTouch = nullptr;
    if (!m_selectedItem) return;
    MenuItem* item = m_selectedItem;
    m_selectedItem = nullptr;
    item->unselected();
    item->release();
}

void Menu::onExit() {
    // The dispatcher forgets this menu now, so the touch it tracks will not end here.
    stopTracking();
    Layer::onExit();
}

}  // namespace platform
