// The gauge layout file on arbitrary bytes: nothing crashes, every item the control keeps sits on
// the sheet its line asked for and answers to its name, values of any size move the items for a
// while without breaking them, and when the control goes nothing is left on either sheet. The
// frames the shipped swarm gauge names exist (on one blank picture), so the fuzzer reaches the
// item settings.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/data_file.h"
#include "platform/core/ActionManager.h"
#include "platform/core/Ref.h"
#include "platform/core/Scheduler.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteSheet.h"
#include "platform/render/Texture.h"
#include "src/ui/ProgressBarControl.h"

using fuzz_data::check;

namespace {

constexpr const char* kFileName = "UI_swarmgauge_enc.txt";

platform::SpriteSheet* g_sheet = nullptr;
platform::SpriteSheet* g_addSheet = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!fuzz_data::setUp()) return 1;
    platform::Texture* texture =
        platform::Texture::createWithImage(platform::Image(256, 64, std::vector<uint8_t>(256 * 64 * 4, 255)));
    texture->retain();
    struct Frame {
        const char* name;
        float x, y, w, h;
    };
    constexpr Frame kFrames[] = {
        {"ui_center.png", 0, 0, 256, 48},      {"gauge_speed.png", 0, 48, 200, 6},
        {"gauge_bonus.png", 0, 54, 200, 6},    {"gauge_blink.png", 0, 54, 200, 6},
        {"gauge_limit.png", 200, 48, 8, 16},   {"gauge_side_l.png", 208, 48, 12, 16},
        {"gauge_side_r.png", 220, 48, 12, 16}, {"gauge_life.png", 232, 48, 16, 16},
    };
    for (const Frame& f : kFrames)
        platform::FrameCache::instance().addSpriteFrame(
            platform::SpriteFrame::create(texture, platform::Rect(f.x, f.y, f.w, f.h)), f.name);
    g_sheet = platform::SpriteSheet::createWithTexture(texture);
    g_sheet->retain();
    g_addSheet = platform::SpriteSheet::createWithTexture(texture);
    g_addSheet->retain();
    platform::AutoreleasePool::drain();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzz_data::place(kFileName, data, size)) return 0;
    ProgressBarControl* control = ProgressBarControl::progressBarWithUIData(kFileName, g_sheet, g_addSheet);
    if (control != nullptr) {
        control->retain();
        const std::vector<BarItem_Base*>& items = control->items();
        check(g_sheet->getChildrenCount() + g_addSheet->getChildrenCount() == items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            BarItem_Base* item = items[i];
            check(item->getParent() == g_sheet || item->getParent() == g_addSheet);
            check(item->m_control == control);
            check(control->getBarItemByIDX(item->m_index) == item);
            BarItem_Base* named = control->getBarItemByName(item->m_name);
            check(named != nullptr && named->m_name == item->m_name);
        }
        // What the HUD does to its gauge: place and turn it, then change values and let the
        // items follow.
        control->setPosition(platform::Vec2(160, 460));
        control->setRotation(-90);
        const unsigned values[] = {0, 7, 100, UINT_MAX};
        for (unsigned v : values) {
            for (BarItem_Base* item : items) {
                control->changeMaxValue(v == 0 ? 1 : v, item->m_name);
                control->changeCurValue(v, item->m_name, v == 7);
            }
            for (int step = 0; step < 3; ++step) control->updateBar(0.25f);
        }
        control->release();
    }
    platform::Scheduler::instance().unscheduleAll();
    platform::ActionManager::instance().removeAllActions();
    platform::AutoreleasePool::drain();
    // The control took its items along.
    check(g_sheet->getChildrenCount() == 0 && g_addSheet->getChildrenCount() == 0);
    return 0;
}
