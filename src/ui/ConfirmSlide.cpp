/*
 * Moves the pair with timed actions and hands it to its spring once it stands out. The record's
 * active flag says which of the two owns the position: slide() clears it for the move, settle()
 * sets it at the end, and update() skips records without it. A slide back leaves it clear and
 * hides the item.
 */
#include "src/ui/ConfirmSlide.h"

#include "platform/core/Actions.h"
#include "platform/core/Log.h"
#include "platform/render/MenuItem.h"
#include "src/ui/GameOverMenuLinks.h"

namespace {

constexpr float kSlideTime = 0.3f;

// Where a slide out ends the record rests, its spring centred there.
void settle(Util::t_menuItemData& data) {
    const platform::Vec2 p = data.node->getPosition();
    data.base = data.to = data.from = b2Vec2(p.x, p.y);
    data.update(100);
    data.active = true;
}

void slide(Util::t_menuItemData& data, const platform::Vec2& to, bool hide) {
    platform::MenuItem* item = data.node;
    // Drops a slide still under way together with its ending, which could otherwise hide an item
    // that is sliding out again.
    item->stopAllActions();
    item->setVisible(true);
    data.active = false;
    item->setEnabled(!hide);
    // The ending writes through this pointer later, so the menu's record must outlive the action.
    Util::t_menuItemData* record = &data;
    platform::CallFuncN* done =
        hide ? platform::CallFuncN::create([record](platform::Node* sender) {
            sender->setVisible(false);
            record->active = false;
        })
             : platform::CallFuncN::create([record](platform::Node*) { settle(*record); });
    item->runAction(platform::Sequence::create(platform::MoveTo::create(kSlideTime, to), done));
}

}  // namespace

namespace ConfirmSlide {

void update(Util::t_menuItemData& yes, Util::t_menuItemData& no, float dt) {
    for (Util::t_menuItemData* data : {&yes, &no}) {
        if (data->node == nullptr || !data->active) continue;
        data->update(dt);
        data->node->setPosition(data->getPosition());
    }
}

void slideOut(Util::t_menuItemData& yes, Util::t_menuItemData& no, const platform::Vec2& from, float reach,
              float spread) {
    Util::t_menuItemData* records[2] = {&yes, &no};
    const float side[2] = {-spread, spread};
    for (int n = 0; n < 2; ++n) {
        if (records[n]->node == nullptr) continue;
        records[n]->node->setPosition(from);
        // From (146, 100) with reach 50 and spread 25, yes ends at (196, 75) and no at (196, 125).
        slide(*records[n], platform::Vec2(from.x + reach, from.y + side[n]), false);
    }
}

void slideBack(Util::t_menuItemData& yes, Util::t_menuItemData& no, const platform::Vec2& into) {
    for (Util::t_menuItemData* data : {&yes, &no})
        if (data->node != nullptr) slide(*data, into, true);
}

// Any other mode, such as the 0 of a menu with nothing chosen, does nothing.
void carryOut(int32_t mode) {
    switch (mode) {
        case 2:
            GameOverMenuLinks::restartRun(false);
            break;
        case 3:
            GameOverMenuLinks::restartRun(true);
            break;
        case 1:
            platform::logLine("change Scene\n");
            GameOverMenuLinks::goHome();
            break;
        default:
            break;
    }
}

}  // namespace ConfirmSlide
