/*
 * Sends touches through the shared dispatcher and checks who hears them, in what order and for how
 * long. Targeted receivers are offered a began touch one by one and answer whether they claim it;
 * standard receivers get what was not swallowed, in batches. The targeted receivers write to one
 * common log, which the tests compare as a single string, while Standard keeps the touch ids of
 * each call. Several tests change the registrations, or destroy a receiver, from inside a handler,
 * because the dispatcher is then in the middle of its own list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TouchTestSupport.h"
#include "platform/core/Node.h"
#include "platform/input/TouchDispatcher.h"

using namespace platform;
using namespace touch_test;

namespace {

// Shared by the receivers so that the order between them shows. A test clears it midway when only
// later events matter.
std::vector<std::string> g_log;

std::string joined() {
    std::string s;
    // The separator goes in front of each entry but the first: "a" and "b:moved" give "a b:moved",
    // and an empty log gives an empty string.
    for (const std::string& e : g_log) s += (s.empty() ? "" : " ") + e;
    return s;
}

struct Targeted : TargetedTouchDelegate {
    explicit Targeted(std::string n, bool c = false) : name(std::move(n)), claims(c) {}
    bool ccTouchBegan(Touch* t) override {
        g_log.push_back(name);
        // The pointer itself is kept, so a test can check that later events carry the same Touch
        // object. Cancelled touches are logged but not kept here.
        seen.push_back(t);
        // The hook runs before claims is read, so it can decide the answer for this very touch.
        if (onBegan) onBegan(t);
        return claims;
    }
    void ccTouchMoved(Touch* t) override {
        g_log.push_back(name + ":moved");
        seen.push_back(t);
    }
    void ccTouchEnded(Touch* t) override {
        g_log.push_back(name + ":ended");
        seen.push_back(t);
        if (onEnded) onEnded(t);
    }
    void ccTouchCancelled(Touch*) override { g_log.push_back(name + ":cancelled"); }
    std::string name;
    bool claims;
    std::vector<Touch*> seen;
    std::function<void(Touch*)> onBegan, onEnded;
};

// Keeps one inner list per call, so a test sees both how many calls came and which touches each
// one grouped. Ids are copied out during the call, so the record does not depend on the touches
// afterwards.
struct Standard : StandardTouchDelegate {
    static std::vector<intptr_t> ids(const TouchSet& touches) {
        std::vector<intptr_t> out;
        for (const Touch* t : touches) out.push_back(t->getId());
        return out;
    }
    void ccTouchesBegan(const TouchSet& t) override { began.push_back(ids(t)); }
    void ccTouchesMoved(const TouchSet& t) override { moved.push_back(ids(t)); }
    void ccTouchesEnded(const TouchSet& t) override { ended.push_back(ids(t)); }
    std::vector<std::vector<intptr_t>> began, moved, ended;
};

// A receiver that is part of the tree, for the active-root rule.
struct NodeReceiver : Node, TargetedTouchDelegate {
    static NodeReceiver* make(std::string name) {
        auto* r = new NodeReceiver();
        r->name = std::move(name);
        r->autorelease();
        return r;
    }
    // The receiver unregisters as it dies, so the dispatcher is not left with a pointer to it.
    ~NodeReceiver() override { TouchDispatcher::instance().removeTargetedDelegate(this); }
    bool ccTouchBegan(Touch*) override {
        // Logged before the handler runs, since the name dies with the receiver; after the handler
        // no member is read.
        g_log.push_back(name);
        // A copy: the handler may destroy this receiver, and the member with it.
        std::function<void()> handler = onBegan;
        if (handler) handler();
        return false;
    }
    std::string name;
    std::function<void()> onBegan;
};

class TouchDispatch : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        g_log.clear();
    }
    TouchDispatcher& dispatcher = TouchDispatcher::instance();
};

// One registration and the answer its receiver will give. Swallowing is fixed when registering,
// claiming is decided per touch, and the offer stops only where both hold.
struct t_registration {
    int priority;
    bool swallows;
    bool claims;
};
struct t_offerCase {
    const char* name;
    std::vector<t_registration> registrations;  // receiver i is named by its index
    const char* offered;                        // who saw the began touch, in order
    bool standardGetsIt;
};

// The last row, traced: receiver 1 has the lowest priority, so it comes first and declines; 2 and
// 0 tie, so the later one, 2, goes next and declines; 0 claims and swallows. That gives "1 2 0"
// and nothing for the standard receiver.
const t_offerCase kOfferCases[] = {
    {"ascending priority", {{0, false, false}, {-5, false, false}, {10, false, false}}, "1 0 2", true},
    {"ties go to the later registration first",
     {{0, false, false}, {0, false, false}, {0, false, false}},
     "2 1 0",
     true},
    {"a claiming swallower stops the offer",
     {{-1, true, true}, {-2, false, true}, {5, false, false}},
     "1 0",
     false},
    {"a swallower that declines does not", {{-1, true, false}, {0, false, false}}, "0 1", true},
    {"a claim without swallowing passes on", {{-3, false, true}, {0, true, false}}, "0 1", true},
    {"ties and priorities mixed", {{0, true, true}, {-128, true, false}, {0, false, false}}, "1 2 0", false},
};

TEST_F(TouchDispatch, OffersBeganTouchByPriorityAndStopsAtClaimingSwallower) {
    for (const t_offerCase& c : kOfferCases) {
        SCOPED_TRACE(c.name);
        // Each row puts touch 1 down and never lifts it. A began for a touch already down is
        // ignored, so without a reset the next row would hear nothing.
        dispatcher.reset();
        g_log.clear();
        std::vector<std::unique_ptr<Targeted>> receivers;
        for (size_t i = 0; i < c.registrations.size(); ++i) {
            const t_registration& r = c.registrations[i];
            receivers.push_back(std::make_unique<Targeted>(std::to_string(i), r.claims));
            dispatcher.addTargetedDelegate(receivers.back().get(), r.priority, r.swallows);
        }
        Standard standard;
        dispatcher.addStandardDelegate(&standard, 0);
        began(1, {10, 10});
        EXPECT_EQ(joined(), c.offered);
        EXPECT_EQ(standard.began.size(), c.standardGetsIt ? 1u : 0u);
        // The receivers are locals of this pass, so they are unregistered before they are
        // destroyed.
        dispatcher.reset();
    }
}

TEST_F(TouchDispatch, LaterEventsGoOnlyToClaimers) {
    Targeted claimer("a", true), swallower("b", true), bystander("c", false);
    dispatcher.addTargetedDelegate(&claimer, -1, false);
    dispatcher.addTargetedDelegate(&swallower, 0, true);
    dispatcher.addTargetedDelegate(&bystander, 5, false);
    Standard standard;
    dispatcher.addStandardDelegate(&standard, 0);
    began(1, {5, 5});
    moved(1, {6, 6});
    ended(1, {7, 7});
    // The claim of a does not stop the offer, so b still gets the touch and swallows it, before c
    // or the standard receiver. The choice made at began holds for the moved and ended events too.
    EXPECT_EQ(joined(), "a b a:moved b:moved a:ended b:ended");
    EXPECT_TRUE(standard.began.empty());
    EXPECT_TRUE(standard.moved.empty());
    EXPECT_TRUE(standard.ended.empty());
}

TEST_F(TouchDispatch, StandardReceiversGetOnlyUnswallowedTouches) {
    Targeted leftHalf("left");
    // Claims touches left of scene x = 100 only.
    leftHalf.onBegan = [&](Touch* t) { leftHalf.claims = t->getLocation().x < 100; };
    dispatcher.addTargetedDelegate(&leftHalf, 0, true);
    Standard standard;
    dispatcher.addStandardDelegate(&standard, 0);

    const intptr_t ids[] = {11, 12};
    // Both fingers go down in one call, which the one-finger helpers cannot do. The view points
    // are (10, 50) and (10, 300), so the first is claimed at scene x 50 and the second is declined
    // at 300.
    Vec2 a = viewOf({50, 10}), b = viewOf({300, 10});
    float xs[] = {a.x, b.x}, ys[] = {a.y, b.y};
    dispatcher.handleTouchesBegin(2, ids, xs, ys);
    dispatcher.handleTouchesMove(2, ids, xs, ys);
    dispatcher.handleTouchesEnd(2, ids, xs, ys);

    using Ids = std::vector<intptr_t>;
    // The batch is split: touch 11 was swallowed, so each standard call carries 12 alone. The
    // targeted side is asked about both touches but hears the later events of 11 only.
    EXPECT_EQ(standard.began, std::vector<Ids>{Ids{12}});
    EXPECT_EQ(standard.moved, std::vector<Ids>{Ids{12}});
    EXPECT_EQ(standard.ended, std::vector<Ids>{Ids{12}});
    EXPECT_EQ(joined(), "left left left:moved left:ended");
}

TEST_F(TouchDispatch, TouchKeepsItsIdentityFromBeganToEnded) {
    Targeted r("r", true);
    dispatcher.addTargetedDelegate(&r, 0, false);
    const intptr_t one = 7, two = 8;
    float x0 = 10, y0 = 20, x1 = 15, y1 = 25, x2 = 30, y2 = 40;
    dispatcher.handleTouchesBegin(1, &one, &x0, &y0);
    dispatcher.handleTouchesBegin(1, &two, &x1, &y1);
    dispatcher.handleTouchesBegin(1, &one, &x2, &y2);  // repeated began: ignored
    dispatcher.handleTouchesMove(1, &one, &x1, &y1);
    const intptr_t unknown = 99;
    dispatcher.handleTouchesMove(1, &unknown, &x1, &y1);  // never began: ignored
    // The two ignored calls leave no entry, so this holds began of 7, began of 8 and moved of 7.
    ASSERT_EQ(r.seen.size(), 3u);
    Touch* first = r.seen[0];
    EXPECT_NE(first, r.seen[1]);
    EXPECT_EQ(r.seen[2], first);
    EXPECT_EQ(dispatcher.touchCount(), 2u);
    EXPECT_EQ(first->getId(), one);
    EXPECT_EQ(first->getLocationInView(), Vec2(15, 25));
    // Had the repeated began been taken up, the previous place would be (30, 40).
    EXPECT_EQ(first->getPreviousLocationInView(), Vec2(10, 20));
    EXPECT_EQ(first->getLocation(), Vec2(25, 15));  // landscape-left: (view.y, view.x)
    EXPECT_EQ(first->getPreviousLocation(), Vec2(20, 10));

    dispatcher.handleTouchesEnd(1, &one, &x2, &y2);
    ASSERT_EQ(r.seen.size(), 4u);
    EXPECT_EQ(r.seen[3], first);
    EXPECT_EQ(dispatcher.touchCount(), 1u);
    dispatcher.handleTouchesEnd(1, &two, &x2, &y2);
    EXPECT_EQ(dispatcher.touchCount(), 0u);
}

TEST_F(TouchDispatch, ReceiversChangedInsideAHandlerTakeEffectAfterTheTouch) {
    Targeted first("first"), removed("removed"), added("added");
    dispatcher.addTargetedDelegate(&first, -1, false);
    dispatcher.addTargetedDelegate(&removed, 0, false);
    first.onBegan = [&](Touch*) {
        dispatcher.removeTargetedDelegate(&removed);
        dispatcher.addTargetedDelegate(&added, -5, false);
        // Queries made inside the handler already reflect the change, although the added receiver
        // is not offered the touch in progress.
        EXPECT_FALSE(dispatcher.hasTargetedDelegate(&removed));
        EXPECT_TRUE(dispatcher.hasTargetedDelegate(&added));
    };
    tap({1, 1});
    EXPECT_EQ(joined(), "first");  // removed at once; added only from the next touch
    g_log.clear();
    first.onBegan = nullptr;
    tap({1, 1});
    EXPECT_EQ(joined(), "added first");
}

TEST_F(TouchDispatch, RemovedAndAddedAgainInsideAHandlerStaysRegistered) {
    Targeted self("self", true);
    dispatcher.addTargetedDelegate(&self, 0, false);
    self.onEnded = [&](Touch*) {
        // Removing and adding within one event must end as registered: the removal must not win
        // when the changes settle.
        dispatcher.removeTargetedDelegate(&self);
        dispatcher.addTargetedDelegate(&self, 3, false);
    };
    tap({1, 1});
    // The hook is taken off so the second tap only checks that the receiver still hears began and
    // ended.
    self.onEnded = nullptr;
    EXPECT_TRUE(dispatcher.hasTargetedDelegate(&self));
    g_log.clear();
    tap({1, 1});
    EXPECT_EQ(joined(), "self self:ended");
}

TEST_F(TouchDispatch, ReceiverDestroyedInItsOwnHandlerIsNotCalledAgain) {
    Node* root = Node::create();
    NodeReceiver* doomed = NodeReceiver::make("doomed");
    root->addChild(doomed);
    dispatcher.addTargetedDelegate(doomed, 0, false);
    Targeted after("after");
    dispatcher.addTargetedDelegate(&after, 1, false);
    doomed->onBegan = [root, doomed] { root->removeChild(doomed); };  // the last reference
    // Without this reference the drain would take root as well, and the receiver with it; the
    // release at the end gives it back.
    root->retain();
    AutoreleasePool::drain();  // only the tree holds the receiver now
    tap({1, 1});
    tap({1, 1});
    // The first tap reaches both receivers although the first one dies on the way; the second tap
    // finds only the other.
    EXPECT_EQ(joined(), "doomed after after");
    root->release();
}

TEST_F(TouchDispatch, ActiveRootLimitsReceiversToItsSubtree) {
    Node* incoming = Node::create();
    Node* outgoing = Node::create();
    Node* holder = Node::create();
    incoming->addChild(holder);
    NodeReceiver* inside = NodeReceiver::make("inside");
    NodeReceiver* outside = NodeReceiver::make("outside");
    // The receiver sits two levels below the active root, so looking at the direct parent alone
    // would wrongly filter it out.
    holder->addChild(inside);
    outgoing->addChild(outside);
    Targeted loose("loose");  // not a node: never filtered
    dispatcher.addTargetedDelegate(inside, 0, false);
    dispatcher.addTargetedDelegate(outside, 1, false);
    dispatcher.addTargetedDelegate(&loose, 2, false);

    dispatcher.setActiveRoot(incoming);
    tap({1, 1});
    EXPECT_EQ(joined(), "inside loose");
    g_log.clear();
    // With no active root the filter is off, and receivers from both trees hear the tap.
    dispatcher.setActiveRoot(nullptr);
    tap({1, 1});
    EXPECT_EQ(joined(), "inside outside loose");
}

TEST_F(TouchDispatch, CancelAllTouchesEndsEveryHeldTouch) {
    Targeted r("r", true);
    dispatcher.addTargetedDelegate(&r, 0, false);
    began(1, {1, 1});
    began(2, {2, 2});
    dispatcher.cancelAllTouches();
    // Two touches are down, so the one receiver is told twice, once for each touch it had claimed.
    EXPECT_EQ(joined(), "r r r:cancelled r:cancelled");
    EXPECT_EQ(dispatcher.touchCount(), 0u);
}

// While held (a scene change is on its way) nobody hears anything: what was down is cancelled,
// and a finger put down during the hold stays unheard until it lifts, even past the hold.
TEST_F(TouchDispatch, HoldingCancelsWhatIsDownAndLeavesNewTouchesUnheardUntilTheyLift) {
    Targeted r("r", true);
    Standard standard;
    dispatcher.addTargetedDelegate(&r, 0, false);
    dispatcher.addStandardDelegate(&standard, 0);
    began(1, {1, 1});
    g_log.clear();
    standard.began.clear();

    dispatcher.setHeld(true);
    EXPECT_EQ(joined(), "r:cancelled");
    ended(1, {1, 1});  // the finger that was down lifts: already cancelled
    began(2, {2, 2});
    moved(2, {3, 3});
    dispatcher.setHeld(false);
    ended(2, {3, 3});  // put down during the hold
    EXPECT_EQ(joined(), "r:cancelled");
    EXPECT_TRUE(standard.began.empty());
    EXPECT_TRUE(standard.ended.empty());
    EXPECT_EQ(dispatcher.touchCount(), 0u);

    // A fresh finger after the hold is heard as usual, which shows that only touch 2 was muted,
    // not the receiver.
    tap({4, 4}, 3);
    EXPECT_EQ(joined(), "r:cancelled r r:ended");
}

TEST_F(TouchDispatch, RegisteringTwiceIsRefused) {
    Targeted r("r");
    dispatcher.addTargetedDelegate(&r, 0, false);
    // The second call changes nothing: the receiver hears the tap once, not twice. It does not
    // claim, so no ended follows.
    dispatcher.addTargetedDelegate(&r, -10, false);
    tap({1, 1});
    EXPECT_EQ(joined(), "r");
}

}  // namespace
