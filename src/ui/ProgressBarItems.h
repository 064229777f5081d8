// The pictures a gauge is made of: a still picture, a bar that shows a share of its picture, an
// item that slides (straight or round an arc) and one that turns, each in proportion to a value.
// Every item keeps a shown value that walks towards its target at a fixed number of units a
// second, so the gauge moves smoothly when the game changes a value; an item can instead follow
// another item's share by name.
#pragma once

#include <box2d/b2_math.h>

#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/render/Sprite.h"

class ProgressBarControl;

namespace platform {
class SpriteSheet;
}

class BarItem_Base : public platform::Sprite {
public:
    BarItem_Base() = default;
    ~BarItem_Base() override = default;

    // Becomes a sprite of the frame in the sheet at drawing order `index`. False (and the item
    // stays empty, joined to nothing) when the frame is not in the frame cache.
    bool init(platform::SpriteSheet* sheet, const std::string& frameName, int index,
              std::vector<BarItem_Base*>* items, const std::string& name, const std::string& linkName,
              const b2Vec2& range, double curValue, double maxValue);
    using platform::Sprite::init;

    // One step, called by the control (not scheduled by itself).
    void update(float dt) override;
    virtual void extra_init() {}
    virtual void updateBarItem(float dt) { (void)dt; }

    void setBasePosition(const b2Vec2& point);
    void setCurrentValue(double value, bool immediate);
    void setMaxValue(double value);
    void setExtendedData(double cur, double max, const std::string& linkName);
    // shown / max in [0, 1]; 0 without a maximum.
    float getRate() const;
    void setAdvPosition(const b2Vec2& point);
    void setAdvRotation(float angle);
    void setupBlinking(bool on, float duration, float duration2, uint8_t lowOpacity);

    ProgressBarControl* m_control = nullptr;
    int m_index = 0;
    std::string m_linkName;
    std::string m_name;
    b2Vec2 m_extension{0, 0};
    b2Vec2 m_range{0, 0};
    double m_targetValue = 0;
    double m_shownValue = 0;
    double m_maxValue = 0;
    float m_localSpeed = 1.0f;
    platform::Rect m_frameRect;
    b2Vec2 m_basePos{0, 0};
    float m_baseRotation = 0;
    bool m_dirty = true;
    BarItem_Base* m_linked = nullptr;
    bool m_changed = false;
    b2Vec2 m_controlPos{0, 0};
    float m_controlRotation = 0;
    bool m_circular = false;
    bool m_blinking = false;

protected:
    // The start every moving kind shares: false when nothing needs recomputing; else the share
    // and range to show, from the linked item when there is one, otherwise from the item's own
    // value after stepping it towards its target.
    bool beginUpdate(float dt, float& rate, b2Vec2& range);
};

class BarItem_BG : public BarItem_Base {};

class BarItem_Gauge : public BarItem_Base {
public:
    void updateBarItem(float dt) override;
};

class BarItem_MovingItem : public BarItem_Base {
public:
    void updateBarItem(float dt) override;
};

class BarItem_RotatingItem : public BarItem_Base {
public:
    using BarItem_Base::extra_init;
    void extra_init(float angleFrom, float angleTo);
    void updateBarItem(float dt) override;

    float m_angleFrom = 0;
    float m_angleTo = 180;
};
