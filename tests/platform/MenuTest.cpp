/*
 * Sends touches to menus in a small node tree and checks which item's handler fires, which image
 * shows and who else gets the touch. The fixture owns a root node with a target whose handler
 * records each sender. stage() adds a menu and enters the root, since menus take touches only
 * while on stage. A swallowing panel and a catch-all layer count what reaches them, which tells a
 * touch that was swallowed from one that merely hit nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TouchTestSupport.h"
#include "platform/core/Layer.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/render/Menu.h"
#include "platform/render/MenuItem.h"

using namespace platform;
using namespace touch_test;

namespace {

constexpr float kW = 40, kH = 20;  // the item's picture size

struct Target : Node {
    static Target* make() {
        auto* t = new Target();
        t->autorelease();
        return t;
    }
    // Records the sender before running the hook, as the hook may remove the menu that holds it.
    void onTap(Ref* sender) {
        senders.push_back(sender);
        if (onTapped) onTapped();
    }
    // Holds no references; the tests compare only addresses and the count.
    std::vector<Ref*> senders;
    std::function<void()> onTapped;
};

Node* image(float w = kW, float h = kH) {
    Node* n = Node::create();
    n->setContentSize({w, h});
    return n;
}

// A panel that swallows every touch, as the game-over panel does.
struct Panel : Layer {
    static Panel* make() {
        auto* p = new Panel();
        p->init();
        p->autorelease();
        return p;
    }
    // Registers ahead of priority 0 and swallows, so whatever the panel claims goes no further.
    void registerWithTouchDispatcher() override {
        TouchDispatcher::instance().addTargetedDelegate(this, -128, true);
    }
    bool ccTouchBegan(Touch*) override {
        ++taken;
        return true;
    }
    int taken = 0;
};

// Catches whatever no menu swallowed.
struct Underneath : Layer {
    static Underneath* make() {
        auto* u = new Underneath();
        u->init();
        u->setTouchEnabled(true);
        u->autorelease();
        return u;
    }
    void ccTouchesBegan(const TouchSet& touches) override { taken += static_cast<int>(touches.size()); }
    int taken = 0;
};

class Menus : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        root = Node::create();
        // Gives the fixture its own reference, so the tree survives a test that drains the pool.
        // The target lives on as a child of the root.
        root->retain();
        target = Target::make();
        root->addChild(target);
    }
    void TearDown() override {
        // Leaving the stage first takes the tree's layers off the dispatcher before the release
        // can delete them.
        root->onExit();
        root->release();
        InputFixture::TearDown();
    }
    // Default arguments are evaluated at every call, so each button gets three images of its own.
    // That matters because an image can have only one parent.
    MenuItemSprite* button(Node* normal = image(), Node* selected = image(), Node* disabled = image()) {
        return MenuItemSprite::create(normal, selected, disabled, target, &Target::onTap);
    }
    Menu* stage(Node* holder, Menu* menu) {
        holder->addChild(menu);
        // Enters the root only once. The menu is already attached at this point and enters along
        // with it.
        if (!root->isRunning()) root->onEnter();
        return menu;
    }

    Node* root = nullptr;
    Target* target = nullptr;
};

// Where a point of the item's own box lands in the scene, worked out independently of Node:
// anchor at the centre, then scale, then clockwise rotation, then the position.
Vec2 sceneOf(Vec2 local, Vec2 position, float degrees, float sx, float sy) {
    float r = degrees * 3.14159265358979f / 180;
    float x = (local.x - kW / 2) * sx, y = (local.y - kH / 2) * sy;
    return {position.x + x * std::cos(r) + y * std::sin(r), position.y - x * std::sin(r) + y * std::cos(r)};
}

struct t_hitCase {
    float rotation, scaleX, scaleY;
    Vec2 local;  // a point in the item's box coordinates
    bool hits;
};

// Points lie near the edges but not on them, where rounding would decide the result. At scale 2,
// local x 40.5 is 41 scene units from the centre and the edge is at 40, so it misses.
const t_hitCase kHitCases[] = {
    // Turned -90: the long side runs up the screen.
    {-90, 1, 1, {39, 10}, true},
    {-90, 1, 1, {1, 19}, true},
    {-90, 1, 1, {41, 10}, false},
    {-90, 1, 1, {20, 21}, false},
    {-90, 1, 1, {-1, 10}, false},
    // Turned 30 degrees: corners inside, just past each edge outside.
    {30, 1, 1, {39, 19}, true},
    {30, 1, 1, {0.5f, 0.5f}, true},
    {30, 1, 1, {41, 10}, false},
    {30, 1, 1, {20, -1}, false},
    // Scaled: the box grows with the item.
    {0, 2, 2, {39.5f, 10}, true},
    {0, 2, 2, {40.5f, 10}, false},
    {-90, 1.5f, 0.5f, {1, 1}, true},
    {-90, 1.5f, 0.5f, {20, 20.5f}, false},
    {30, 2, 0.5f, {39.5f, 19.5f}, true},
    {30, 2, 0.5f, {-0.5f, 10}, false},
};

TEST_F(Menus, HitTestFollowsTheItemsRotationAndScale) {
    MenuItemSprite* item = button();
    Menu* menu = stage(root, Menu::create(item));
    const Vec2 at{200, 150};
    item->setPosition(at);
    for (const t_hitCase& c : kHitCases) {
        SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << " scale " << c.scaleX << "x"
                                        << c.scaleY << " local " << c.local.x << "," << c.local.y);
        item->setRotation(c.rotation);
        item->setScaleX(c.scaleX);
        item->setScaleY(c.scaleY);
        Vec2 p = sceneOf(c.local, at, c.rotation, c.scaleX, c.scaleY);
        EXPECT_EQ(menu->itemForPoint(p) == item, c.hits);
        // The sender list grows over all cases, so each tap is judged by the difference it makes.
        // This also checks that a real tap agrees with itemForPoint.
        size_t before = target->senders.size();
        tap(p);
        EXPECT_EQ(target->senders.size() - before, c.hits ? 1u : 0u);
    }
}

TEST_F(Menus, DriftingItemInATurnedParentIsHitWhereItIsNow) {
    Node* board = Node::create();
    board->setPosition(100, 50);
    board->setRotation(90);
    root->addChild(board);
    MenuItemSprite* item = button();
    Menu* menu = stage(board, Menu::create(item));
    item->setPosition(30, 0);
    // The board turns its +x axis down the screen: the item's centre is at (100, 20).
    EXPECT_EQ(menu->itemForPoint({100, 20}), item);
    // Moves the centre to (100, -10). The 40-long side now covers y from -30 to 10, so the old
    // point at y 20 must miss.
    item->setPosition(60, 0);
    EXPECT_EQ(menu->itemForPoint({100, 20}), nullptr);
    tap({100, -10});
    EXPECT_EQ(target->senders, std::vector<Ref*>{item});
}

TEST_F(Menus, HandlerFiresOnlyOnReleaseOverTheItemThatTookTheTouch) {
    Node* normal = image();
    Node* pressed = image();
    MenuItemSprite* item = button(normal, pressed);
    MenuItemSprite* other = button();
    stage(root, Menu::create(item, other));
    item->setPosition(100, 100);
    other->setPosition(200, 100);

    began(1, {100, 100});
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());
    moved(1, {150, 100});  // off the item: shown released
    EXPECT_FALSE(pressed->isVisible());
    EXPECT_TRUE(normal->isVisible());
    moved(1, {101, 101});  // back on: pressed again
    EXPECT_TRUE(pressed->isVisible());
    moved(1, {200, 100});  // onto the other item, which did not take the touch
    // The release is over a button, yet nothing fires: the other item did not take this touch, and
    // the one that did is no longer under it.
    ended(1, {200, 100});
    EXPECT_TRUE(target->senders.empty());
    EXPECT_FALSE(other->isSelected());
    EXPECT_TRUE(normal->isVisible());

    began(2, {100, 100});
    moved(2, {300, 300});
    // No move back is sent before the release, so the position of the release itself must decide
    // that the handler fires.
    ended(2, {101, 99});  // released back over it
    EXPECT_EQ(target->senders, std::vector<Ref*>{item});
    EXPECT_FALSE(item->isSelected());
}

TEST_F(Menus, HiddenAncestorOrHiddenItemTakesNoTouch) {
    Underneath* under = Underneath::make();
    root->addChild(under);
    Node* holder = Node::create();
    root->addChild(holder);
    MenuItemSprite* item = button();
    Menu* menu = stage(holder, Menu::create(item));
    item->setPosition(100, 100);

    // The item itself stays visible here, so the hit test has to look at its ancestors too. The
    // rising count in the layer underneath proves the touch was passed on.
    holder->setVisible(false);
    tap({100, 100});
    EXPECT_TRUE(target->senders.empty());
    EXPECT_EQ(under->taken, 1);

    holder->setVisible(true);
    item->setVisible(false);
    tap({100, 100});
    EXPECT_TRUE(target->senders.empty());
    EXPECT_EQ(under->taken, 2);

    item->setVisible(true);
    // Everything is visible again; the menu's own switch alone must now let the touch through.
    menu->setEnabled(false);
    tap({100, 100});
    EXPECT_EQ(under->taken, 3);

    menu->setEnabled(true);
    tap({100, 100});
    EXPECT_EQ(target->senders.size(), 1u);
    EXPECT_EQ(under->taken, 3);  // swallowed
}

TEST_F(Menus, DisabledItemShowsItsDisabledImageAndLetsTheTapThrough) {
    Node* normal = image();
    Node* disabled = image();
    MenuItemSprite* below = button();
    MenuItemSprite* above = button(normal, image(), disabled);
    stage(root, Menu::create(below, above));
    below->setPosition(100, 100);
    above->setPosition(100, 100);

    tap({100, 100});
    EXPECT_EQ(target->senders, std::vector<Ref*>{above});  // the later item lies on top

    above->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(normal->isVisible());
    tap({100, 100});
    // With the upper item disabled, the same tap falls to the item below it instead of being lost.
    EXPECT_EQ(target->senders, (std::vector<Ref*>{above, below}));
    // Calls the item directly, without a touch, so the refusal must lie in the item and not just
    // in the menu's hit test.
    above->activate();
    EXPECT_EQ(target->senders.size(), 2u);  // a disabled item never fires
}

struct t_panelCase {
    const char* name;
    bool panelRegistersFirst;
};

// Runs both orders of registration because a rule based on who registered first would pass one and
// fail the other. The menu must win in both although the panel has a high priority and swallows.
TEST_F(Menus, MenuAnswersBeforeTheSwallowingPanelThatHoldsIt) {
    for (t_panelCase c : {t_panelCase{"panel first", true}, t_panelCase{"menu first", false}}) {
        SCOPED_TRACE(c.name);
        TouchDispatcher::instance().reset();
        root->removeAllChildrenWithCleanup();
        target->senders.clear();
        // The target is a child of the root as well and was removed with the rest, so it is put
        // back.
        root->addChild(target);

        Panel* panel = Panel::make();
        MenuItemSprite* item = button();
        item->setPosition(100, 100);
        panel->addChild(Menu::create(item));
        // Entering registers the panel before its children; switching its touches on once
        // they are on stage registers it after its menu.
        if (c.panelRegistersFirst) panel->setTouchEnabled(true);
        root->addChild(panel);
        // In the second round the root is already running, and addChild alone brings the panel on
        // stage.
        if (!root->isRunning()) root->onEnter();
        if (!c.panelRegistersFirst) panel->setTouchEnabled(true);

        tap({100, 100});
        EXPECT_EQ(target->senders, std::vector<Ref*>{item});
        // The menu swallows the tap it takes, so the panel sees nothing. The next tap misses the
        // item and goes to the panel.
        EXPECT_EQ(panel->taken, 0);
        tap({300, 300});
        EXPECT_EQ(panel->taken, 1);
    }
}

TEST_F(Menus, HandlerMayRemoveTheMenu) {
    MenuItemSprite* item = button();
    Menu* menu = stage(root, Menu::create(item));
    item->setPosition(50, 50);
    // With the pool drained, this removal drops the tree's reference while the touch is still
    // being handled. The menu and item must last until the handler has returned, and the second
    // tap must find no receiver.
    target->onTapped = [&] { root->removeChild(menu); };
    AutoreleasePool::drain();  // the tree alone holds the menu
    tap({50, 50});
    tap({50, 50});
    EXPECT_EQ(target->senders.size(), 1u);
}

TEST_F(Menus, ItemTakesItsSizeFromTheNormalImageAndPassesOpacityOn) {
    Node* normal = image(30, 12);
    Node* selected = image(50, 50);
    normal->setPosition(7, 7);
    MenuItemSprite* item = button(normal, selected, nullptr);
    ASSERT_NE(item, nullptr);
    // The normal image alone sets the size; the 50x50 selected image has no say. The normal image
    // is also moved to the origin with a zero anchor so that it covers the item's box exactly.
    EXPECT_EQ(item->getContentSize(), Size(30, 12));
    EXPECT_EQ(normal->getPosition(), Vec2(0, 0));
    EXPECT_EQ(normal->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(normal->getParent(), item);
    item->setOpacity(80);
    EXPECT_EQ(normal->getOpacity(), 80);
    EXPECT_EQ(selected->getOpacity(), 80);
    item->setEnabled(false);  // no disabled image: the normal one stands in
    EXPECT_TRUE(normal->isVisible());
    // The normal image is the one that cannot be left out, as the size comes from it; without it
    // no item is made.
    EXPECT_EQ(MenuItemSprite::create(nullptr, image(), image()), nullptr);
}

TEST_F(Menus, CreateSkipsMissingItemsAndSitsAtTheOrigin) {
    MenuItemSprite* missing = nullptr;
    // The null in the middle is skipped and does not end the list: the button after it still
    // counts, which gives 2.
    Menu* menu = Menu::create(button(), missing, button());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getChildrenCount(), 2u);
    EXPECT_EQ(menu->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(menu->isTouchEnabled());
}

}  // namespace
