// A layer of menu items that takes a touch when it lands on a visible, enabled item, shows that
// item pressed while the finger stays on it, and fires it when released there. It does not lay
// items out: callers place them in the menu's space (the menu itself sits at (0, 0)).
#pragma once

#include <vector>

#include "platform/core/Layer.h"
#include "platform/render/MenuItem.h"

namespace platform {

class Menu : public Layer {
public:
    // Below any panel's -128, so a panel's own menu answers before the panel.
    static constexpr int kHandlerPriority = -129;

    // Null items are skipped, so callers may pass a button that could not be made.
    template <class... Items>
    static Menu* create(Items*... items) {
        return createWithArray(std::vector<MenuItem*>{items...});
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    ~Menu() override;
    virtual bool initWithArray(const std::vector<MenuItem*>& items);

    // The touch switch: a disabled menu takes no touch.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // The topmost visible, enabled item whose box holds the scene point; null when none.
    MenuItem* itemForPoint(const Vec2& scenePoint) const;
    // The item holding the current touch; null when no touch is being tracked.
    MenuItem* getSelectedItem() const { return m_selectedItem; }

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;
    void onExit() override;

protected:
    Menu() = default;

private:
    // The menu and every ancestor are visible.
    bool isShownOnScreen() const;
    // The tracked item still takes taps at this scene point.
    bool trackedItemTakes(const Vec2& scenePoint) const;
    // Ends tracking without firing.
    void stopTracking();

    bool m_enabled = true;
    MenuItem* m_selectedItem = nullptr;  // retained while tracked
    Touch* m_trackedTouch = nullptr;
};

}  // namespace platform
