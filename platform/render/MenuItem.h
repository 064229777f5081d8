// Tappable items of a Menu: a target and handler fired on release, enabled and selected states,
// and the three-image item (normal, selected, disabled). Items do not take touches themselves:
// their Menu hit-tests them and drives selected(), unselected() and activate().
#pragma once

#include "platform/core/Node.h"

namespace platform {

// A member of the target that receives the item that fired.
using SEL_MenuHandler = void (Ref::*)(Ref* sender);

class MenuItem : public Node {
public:
    static MenuItem* create(Ref* target, SEL_MenuHandler handler);
    template <class T>
    static MenuItem* create(T* target, void (T::*handler)(Ref*)) {
        return create(target, static_cast<SEL_MenuHandler>(handler));
    }
    virtual bool initWithTarget(Ref* target, SEL_MenuHandler handler);

    // The target is not retained: it is normally the scene or layer that owns the menu.
    void setTarget(Ref* target, SEL_MenuHandler handler);
    template <class T>
    void setTarget(T* target, void (T::*handler)(Ref*)) {
        setTarget(target, static_cast<SEL_MenuHandler>(handler));
    }

    // Calls the handler with this item as the sender, if the item is enabled.
    virtual void activate();
    // The finger is on the item / has left it.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return m_selected; }
    // A disabled item takes no taps.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    // Whether a scene point falls in the item's content box, through its full world transform
    // (rotation, scale, skew, position, ancestors and their cameras).
    bool containsScenePoint(const Vec2& scenePoint) const;

protected:
    MenuItem();

    Ref* m_target = nullptr;
    SEL_MenuHandler m_handler = nullptr;
    bool m_enabled = true;
    bool m_selected = false;
};

// An item shown by one of three images, any nodes (normally sprites): the normal one, the
// selected one while pressed, the disabled one while disabled (each falls back to the normal
// image when absent). The images are children at (0, 0) with anchor (0, 0); the item's
// content size is the normal image's.
class MenuItemSprite : public MenuItem {
public:
    // Null without a normal image.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                  SEL_MenuHandler handler);
    template <class T>
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, T* target,
                                  void (T::*handler)(Ref*)) {
        return create(normal, selected, disabled, target, static_cast<SEL_MenuHandler>(handler));
    }
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr) {
        return create(normal, selected, disabled, nullptr, nullptr);
    }
    virtual bool initWithImages(Node* normal, Node* selected, Node* disabled, Ref* target,
                                SEL_MenuHandler handler);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return m_normalImage; }
    Node* getSelectedImage() const { return m_selectedImage; }
    Node* getDisabledImage() const { return m_disabledImage; }

    // Applied to every image; children added by the caller keep their own.
    void setOpacity(uint8_t opacity) override;
    void setColor(const Color3B& color) override;

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;

private:
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();

    Node* m_normalImage = nullptr;
    Node* m_selectedImage = nullptr;
    Node* m_disabledImage = nullptr;
};

}  // namespace platform
