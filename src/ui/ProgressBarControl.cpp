/*
 * Turns a CSV layout into bar items and drives them. parseLine gathers one record per item in a
 * t_parseState, then build makes the items through the create methods, which share adopt, and
 * applies the remaining settings. The items hang in one of two sprite sheets and not under the
 * control, so the control keeps its own list, steps the items each frame and passes its position
 * and rotation on to them. Values are changed later by item name.
 */
#include "src/ui/ProgressBarControl.h"

#include <climits>

#include "platform/render/SpriteSheet.h"
#include "src/app/DeviceUtil.h"
#include "src/data/CSV.h"

namespace {

// A field the line does not have reads as 0, so "range,50" gives the pair (50, 0).
double number(const CSV::t_csvdata* data, size_t i) {
    return i < data->fields.size() ? CSV::StringToNumber<double>(data->fields[i]) : 0.0;
}

// A whole-number setting: the value cut toward zero and held to the int range (a hostile file
// may write 1e300, which has no int).
int whole(const CSV::t_csvdata* data, size_t i) {
    const double v = number(data, i);
    // The tests are negated so that NaN, which fails every comparison, ends here: it is not below
    // 0 and becomes 0. A value of -1e300 becomes INT_MIN, and 1e300 is caught by the next line as
    // INT_MAX.
    if (!(v > static_cast<double>(INT_MIN))) return v < 0 ? INT_MIN : 0;
    if (!(v < static_cast<double>(INT_MAX))) return INT_MAX;
    return static_cast<int>(v);
}

// Reads fields 1 and 2, as field 0 is the key. Screen distances are doubled on a tablet, so (100,
// 20) becomes (200, 40); angles and pivots are passed with doubled false and keep their numbers.
b2Vec2 pair(const CSV::t_csvdata* data, bool doubled) {
    const float k = doubled && isiPad() ? 2.0f : 1.0f;
    return b2Vec2(static_cast<float>(number(data, 1)) * k, static_cast<float>(number(data, 2)) * k);
}

// These numbers are the cases of the switch in build, and 3 also decides there whether an item is
// cast to BarItem_RotatingItem. The result -1 means the key does not open a new item.
int itemKind(const std::string& key) {
    if (key == "BAR_ITEM_BG") return 0;
    if (key == "BAR_ITEM_GAUGE") return 1;
    if (key == "BAR_ITEM_MOVINGITEM") return 2;
    if (key == "BAR_ITEM_ROTATINGITEM") return 3;
    return -1;
}

}  // namespace

ProgressBarControl::~ProgressBarControl() {
    releaseAll();
}

// An item line opens a record and the setting lines after it fill that record until the next item
// line: "BAR_ITEM_GAUGE,hp,hp.png,add" followed by "maxval,200" gives the gauge hp a maximum of
// 200. Returning true goes on to the next line, which is also what empty lines and unknown keys
// after an item do. The user pointer must be a t_parseState.
bool ProgressBarControl::parseLine(CSV::t_csvdata* data, int32_t lineIndex, void* user) {
    (void)lineIndex;
    t_parseState* state = static_cast<t_parseState*>(user);
    if (data == nullptr || state == nullptr || data->fields.empty()) return true;
    const std::string& key = data->fields[0];
    // The sheet name and capacity describe the file as a whole, so they may come first.
    if (key == "PNG") {
        if (data->fields.size() > 1) state->pictureSheet = data->fields[1];
        return true;
    }
    if (key == "CAP") {
        state->cap = whole(data, 1);
        return true;
    }
    const int kind = itemKind(key);
    if (kind >= 0) {
        t_dataStruct item;
        item.kind = kind;
        if (data->fields.size() > 1) item.name = data->fields[1];
        if (data->fields.size() > 2) item.frameName = data->fields[2];
        item.additive = data->fields.size() > 3 && data->fields[3] == "add";
        state->items.push_back(item);
        return true;
    }
    // A setting with no item to apply to: the file is not a layout, read no further.
    if (state->items.empty()) return false;
    // The reference holds for this call only, since adding a further item may move the records.
    t_dataStruct& item = state->items.back();
    if (key == "link_id") {
        if (data->fields.size() > 1) item.linkId = data->fields[1];
    } else if (key == "range") {
        item.range = pair(data, true);
    } else if (key == "curval") {
        item.curValue = number(data, 1);
    } else if (key == "maxval") {
        item.maxValue = number(data, 1);
    } else if (key == "localspeed") {
        item.localSpeed = static_cast<float>(number(data, 1));
    } else if (key == "basepos") {
        item.basePos = pair(data, true);
    } else if (key == "rotation") {
        item.rotation = static_cast<float>(number(data, 1));
    } else if (key == "circular_range") {
        // Shares the range field with the plain key, so the later of the two lines sets the
        // numbers, but once circular is set a plain range line does not clear it.
        item.range = pair(data, false);
        item.circular = true;
    } else if (key == "extension") {
        item.extension = pair(data, true);
    } else if (key == "flip") {
        item.flip = whole(data, 1) != 0;
    } else if (key == "blink") {
        item.blink = whole(data, 1) != 0;
    } else if (key == "pivot") {
        item.pivot = pair(data, false);
    } else if (key == "angle_range") {
        item.angleRange = pair(data, false);
    }
    return true;
}

ProgressBarControl* ProgressBarControl::progressBarWithUIData(const std::string& fileName,
                                                              platform::SpriteSheet* sheet,
                                                              platform::SpriteSheet* addSheet) {
    t_parseState state;
    CSV::parseCSVFile(fileName, &ProgressBarControl::parseLine, &state, true);
    return build(state, sheet, addSheet);
}

ProgressBarControl* ProgressBarControl::progressBarWithText(const char* text, platform::SpriteSheet* sheet,
                                                            platform::SpriteSheet* addSheet) {
    t_parseState state;
    // Null text leaves the state empty, and build then returns null as it does for a layout
    // without items.
    if (text != nullptr) CSV::parseCSVFileFromRaw(text, &ProgressBarControl::parseLine, &state, false);
    return build(state, sheet, addSheet);
}

// Returns null only when there are no records. Items that could not be built are skipped, so the
// control may hold fewer than the layout lists. It is autoreleased, so the caller must add it to
// the tree or retain it.
ProgressBarControl* ProgressBarControl::build(const t_parseState& state, platform::SpriteSheet* sheet,
                                              platform::SpriteSheet* addSheet) {
    if (state.items.empty()) return nullptr;
    ProgressBarControl* control = new ProgressBarControl();
    control->autorelease();
    control->init(sheet, addSheet);
    for (const t_dataStruct& d : state.items) {
        int index = -1;
        switch (d.kind) {
            case 0:
                index = control->create_BarItem_BG(d.name, d.frameName, d.basePos, d.range, d.additive);
                break;
            case 1:
                index = control->create_BarItem_Gauge(d.name, d.frameName, d.basePos, d.range, d.additive);
                break;
            case 2:
                index =
                    control->create_BarItem_MovingItem(d.name, d.frameName, d.basePos, d.range, d.additive);
                break;
            default:
                index =
                    control->create_BarItem_RotatingItem(d.name, d.frameName, d.basePos, d.range, d.additive);
                break;
        }
        BarItem_Base* item = control->getBarItemByIDX(index);
        // A dropped item has index -1, which no item in the list carries, so its settings are
        // skipped.
        if (item == nullptr) continue;
        item->setFlipX(d.flip);
        item->m_control = control;
        item->m_circular = d.circular;
        if (d.circular) item->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
        item->m_extension = d.extension;
        item->setExtendedData(d.curValue, d.maxValue, d.linkId);
        item->m_localSpeed = d.localSpeed;
        item->m_baseRotation = d.rotation;
        item->setRotation(d.rotation);
        item->setupBlinking(d.blink, 0.3f, 0.3f, 0);
        if (d.kind == 3) {
            // Comes after the circular setting because both set the anchor, and for a rotating
            // item the pivot has to win. The cast holds because kind 3 is built only by
            // create_BarItem_RotatingItem.
            item->setAnchorPoint(platform::Vec2(d.pivot.x, d.pivot.y));
            static_cast<BarItem_RotatingItem*>(item)->extra_init(d.angleRange.x, d.angleRange.y);
        }
    }
    return control;
}

// Must run before the create methods, since adopt takes the sheet for each item from these two
// pointers.
void ProgressBarControl::init(platform::SpriteSheet* sheet, platform::SpriteSheet* addSheet) {
    m_sheet = sheet;
    m_addSheet = addSheet;
    schedule(&ProgressBarControl::updateBar);
}

void ProgressBarControl::updateBar(float dt) {
    // The speed scales time for all items together: a frame of 0.02 s at speed 2 steps them by
    // 0.04 s.
    for (BarItem_Base* item : m_items) item->update(dt * m_speed);
}

// The items are not children of this node, so moving it would not move them; each is told the new
// position. Only items already in the list are reached, so call this after they are built. The
// same goes for setRotation.
void ProgressBarControl::setPosition(const platform::Vec2& position) {
    platform::Node::setPosition(position);
    for (BarItem_Base* item : m_items) item->setAdvPosition(b2Vec2(position.x, position.y));
}

void ProgressBarControl::setRotation(float degrees) {
    platform::Node::setRotation(degrees);
    for (BarItem_Base* item : m_items) item->setAdvRotation(degrees);
}

// A name that no item carries is ignored without notice, here and in changeMaxValue.
void ProgressBarControl::changeCurValue(unsigned value, const std::string& name, bool immediate) {
    if (BarItem_Base* item = getBarItemByName(name)) item->setCurrentValue(value, immediate);
}

void ProgressBarControl::changeMaxValue(unsigned value, const std::string& name) {
    if (BarItem_Base* item = getBarItemByName(name)) item->setMaxValue(value);
}

// With duplicate names the first item in the layout is the one found, and the later ones cannot be
// reached by name.
BarItem_Base* ProgressBarControl::getBarItemByName(const std::string& name) const {
    for (BarItem_Base* item : m_items)
        if (item->m_name == name) return item;
    return nullptr;
}

BarItem_Base* ProgressBarControl::getBarItemByIDX(int index) const {
    for (BarItem_Base* item : m_items)
        if (item->m_index == index) return item;
    return nullptr;
}

// An item whose picture is missing is dropped at once: the control keeps only items that were
// built, so nothing it updates or releases later is an empty sprite.
int ProgressBarControl::adopt(BarItem_Base* item, const std::string& name, const std::string& frameName,
                              const b2Vec2& basePos, const b2Vec2& range, bool additive) {
    // The index is the slot the item will take. A failed item uses none up: if the second of three
    // has no picture, the results are 0, -1 and 1.
    const int index = static_cast<int>(m_items.size());
    platform::SpriteSheet* sheet = additive ? m_addSheet : m_sheet;
    // The item receives the address of the list itself, which stays the same while the list grows.
    if (!item->init(sheet, frameName, index, &m_items, name, std::string(), range, 0, 0)) {
        delete item;
        return -1;
    }
    // The sheet owns the item; the control's own reference keeps its list valid should the sheet
    // go first when the scene is torn down.
    item->setBasePosition(basePos);
    m_items.push_back(item);
    return index;
}

int ProgressBarControl::create_BarItem_BG(const std::string& name, const std::string& frameName,
                                          const b2Vec2& basePos, const b2Vec2& range, bool additive) {
    return adopt(new BarItem_BG(), name, frameName, basePos, range, additive);
}

int ProgressBarControl::create_BarItem_Gauge(const std::string& name, const std::string& frameName,
                                             const b2Vec2& basePos, const b2Vec2& range, bool additive) {
    return adopt(new BarItem_Gauge(), name, frameName, basePos, range, additive);
}

int ProgressBarControl::create_BarItem_MovingItem(const std::string& name, const std::string& frameName,
                                                  const b2Vec2& basePos, const b2Vec2& range, bool additive) {
    return adopt(new BarItem_MovingItem(), name, frameName, basePos, range, additive);
}

int ProgressBarControl::create_BarItem_RotatingItem(const std::string& name, const std::string& frameName,
                                                    const b2Vec2& basePos, const b2Vec2& range,
                                                    bool additive) {
    return adopt(new BarItem_RotatingItem(), name, frameName, basePos, range, additive);
}

// Also run by the destructor, so it must bear a second call; the cleared list makes that one
// harmless.
void ProgressBarControl::releaseAll() {
    for (BarItem_Base* item : m_items) {
        // The back pointer is cleared first, so an item that something else still holds does not
        // point to a destroyed control.
        item->m_control = nullptr;
        // The parent may already be gone when the scene is torn down, hence the test. Release
        // comes last so that the control's reference keeps the item alive through the removal.
        if (item->getParent() != nullptr) item->getParent()->removeChild(item, true);
        item->release();
    }
    m_items.clear();
    removeAllChildrenWithCleanup(true);
}
