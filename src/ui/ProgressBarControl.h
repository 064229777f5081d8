// A composite gauge read from a layout table: picture items that stand still, fill, slide or
// turn with a value. The control draws nothing itself; its items live in the two sheets it is
// given (normal and additive) and follow the control's position and rotation. Owners drive the
// items by name.
#pragma once

#include <box2d/b2_math.h>

#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "src/ui/ProgressBarItems.h"

namespace CSV {
struct t_csvdata;
}
namespace platform {
class SpriteSheet;
}

class ProgressBarControl : public platform::Node {
public:
    // One item as read from the layout table.
    struct t_dataStruct {
        int kind = -1;  // 0 still, 1 gauge, 2 moving, 3 rotating
        std::string linkId;
        std::string name;
        std::string frameName;
        bool additive = false;
        b2Vec2 extension{0, 0};
        b2Vec2 range{0, 0};
        double curValue = 0;
        double maxValue = 0;
        bool circular = false;
        float localSpeed = 1.0f;
        float rotation = 0;
        b2Vec2 basePos{0, 0};
        bool flip = false;
        bool blink = false;
        b2Vec2 pivot{0.5f, 0.5f};
        b2Vec2 angleRange{0, -180};
    };
    struct t_parseState {
        std::vector<t_dataStruct> items;
        std::string pictureSheet;
        int cap = 0;
    };

    ProgressBarControl() = default;
    ~ProgressBarControl() override;

    // A control built from the layout file, autoreleased for the caller to add; null when the
    // file defines no item (missing, unreadable, or not starting with an item).
    static ProgressBarControl* progressBarWithUIData(const std::string& fileName,
                                                     platform::SpriteSheet* sheet,
                                                     platform::SpriteSheet* addSheet);
    // The same from table lines already decoded (as the file holds them once unscrambled).
    static ProgressBarControl* progressBarWithText(const char* text, platform::SpriteSheet* sheet,
                                                   platform::SpriteSheet* addSheet);
    static bool parseLine(CSV::t_csvdata* data, int32_t lineIndex, void* user);

    void init(platform::SpriteSheet* sheet, platform::SpriteSheet* addSheet);
    using platform::Node::init;
    void updateBar(float dt);

    void setPosition(const platform::Vec2& position) override;
    using platform::Node::setPosition;
    void setRotation(float degrees) override;

    void changeCurValue(unsigned value, const std::string& name, bool immediate);
    void changeMaxValue(unsigned value, const std::string& name);
    BarItem_Base* getBarItemByName(const std::string& name) const;
    BarItem_Base* getBarItemByIDX(int index) const;

    // Each answers the new item's index, or -1 when its frame is missing (nothing is added).
    int create_BarItem_BG(const std::string& name, const std::string& frameName, const b2Vec2& basePos,
                          const b2Vec2& range, bool additive);
    int create_BarItem_Gauge(const std::string& name, const std::string& frameName, const b2Vec2& basePos,
                             const b2Vec2& range, bool additive);
    int create_BarItem_MovingItem(const std::string& name, const std::string& frameName,
                                  const b2Vec2& basePos, const b2Vec2& range, bool additive);
    int create_BarItem_RotatingItem(const std::string& name, const std::string& frameName,
                                    const b2Vec2& basePos, const b2Vec2& range, bool additive);
    void releaseAll();

    const std::vector<BarItem_Base*>& items() const { return m_items; }

    std::vector<BarItem_Base*> m_items;
    float m_speed = 1.0f;
    platform::SpriteSheet* m_sheet = nullptr;
    platform::SpriteSheet* m_addSheet = nullptr;

private:
    static ProgressBarControl* build(const t_parseState& state, platform::SpriteSheet* sheet,
                                     platform::SpriteSheet* addSheet);
    int adopt(BarItem_Base* item, const std::string& name, const std::string& frameName,
              const b2Vec2& basePos, const b2Vec2& range, bool additive);
};
