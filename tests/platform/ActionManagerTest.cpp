/*
 * Checks how long actions live and what ends them: stopping by tag, hidden and off-stage nodes,
 * destroyed nodes, and callbacks that stop, remove, delete or restart things while the manager is
 * stepping its list. The tests run actions on probes, advance whole frames, then read the journal
 * of "what@frame" entries, the nodes' state and the manager's count of actions. The manager is
 * process-wide, so the checks on its size rely on the fixture emptying it after a test.
 */
#include "tests/platform/ActionTestSupport.h"

using namespace platform;
using namespace actiontest;

namespace {

// The first frame of an action is a zero step, so 31 frames bring it 0.5 s and a delay of 0.1 s
// ends on frame 7.
constexpr float kFrame = 1 / 60.f;

class ActionLifetime : public ActionFixture {};

FiniteTimeAction* tagged(FiniteTimeAction* a, int tag) {
    a->setTag(tag);
    return a;
}

TEST_F(ActionLifetime, TagLookupAndStopByTagStayWithinTheirNode) {
    Probe* a = addProbe();
    Probe* b = addProbe();
    Action* a5 = a->runAction(tagged(MoveTo::create(1, Vec2(10, 0)), 5));
    Action* a7 = a->runAction(tagged(DelayTime::create(1), 7));
    Action* b5 = b->runAction(tagged(MoveTo::create(1, Vec2(10, 0)), 5));
    EXPECT_EQ(a->getActionByTag(5), a5);
    EXPECT_EQ(a->getActionByTag(7), a7);
    EXPECT_EQ(b->getActionByTag(5), b5);
    EXPECT_EQ(b->getActionByTag(7), nullptr);

    // Tag 5 is in use on both nodes; only the action on a may go.
    a->stopActionByTag(5);
    EXPECT_EQ(a->getActionByTag(5), nullptr);
    EXPECT_EQ(a->numberOfRunningActions(), 1u);
    EXPECT_EQ(b->getActionByTag(5), b5);
    frames(31, kFrame);
    EXPECT_FLOAT_EQ(a->getPosition().x, 0) << "the stopped move does not step";
    EXPECT_FLOAT_EQ(b->getPosition().x, 5);
}

TEST_F(ActionLifetime, HiddenNodesRunOffStageNodesWait) {
    Probe* hidden = addProbe();
    hidden->setVisible(false);
    hidden->runAction(MoveTo::create(1, Vec2(60, 0)));
    Probe* offStage = Probe::make(&journal, &frameNo);
    // No parent holds this node, so it needs its own reference to outlive the pool drain at the
    // end of a frame.
    offStage->retain();
    offStage->runAction(MoveTo::create(1, Vec2(60, 0)));

    frames(31, kFrame);
    EXPECT_NEAR(hidden->getPosition().x, 30, 1e-3);
    EXPECT_FLOAT_EQ(offStage->getPosition().x, 0);

    stage->addChild(offStage);
    frame(kFrame);  // its zero step: its clock starts now
    frames(15, kFrame);
    EXPECT_NEAR(offStage->getPosition().x, 15, 1e-3);

    stage->removeChild(offStage, false);  // taken off stage without cleanup: held
    frames(10, kFrame);
    EXPECT_NEAR(offStage->getPosition().x, 15, 1e-3);
    EXPECT_EQ(offStage->numberOfRunningActions(), 1u);
    stage->addChild(offStage);
    // No new zero step this time: the clock resumes where it was held, and 15 frames add 0.25 s,
    // from 15 to 30.
    frames(15, kFrame);
    EXPECT_NEAR(offStage->getPosition().x, 30, 1e-3);

    stage->removeChild(offStage, true);  // with cleanup: gone
    EXPECT_EQ(offStage->numberOfRunningActions(), 0u);
    offStage->release();
}

TEST_F(ActionLifetime, DestroyingANodeStopsItsActions) {
    Probe* p = addProbe();
    p->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    p->runAction(Sequence::create(DelayTime::create(1), CallFunc::create(p, &Probe::mark)));
    // These frames also drain the pool, so no pending release is left for p when it is deleted.
    frames(2, kFrame);
    EXPECT_EQ(ActionManager::instance().size(), 2u);
    delete p;  // node singletons are deleted while in the tree
    EXPECT_EQ(ActionManager::instance().size(), 0u);
    frames(70, kFrame);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ActionLifetime, CallbackStoppingItsOwnNodeEndsEverythingAtOnce) {
    Probe* p = addProbe();
    Probe* other = addProbe();
    other->runAction(MoveTo::create(1, Vec2(60, 0)));
    p->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([p] {
                                                            p->note("stop");
                                                            p->stopAllActions();
                                                        }),
                                                        CallFunc::create(p, &Probe::mark))));
    p->runAction(FadeOut::create(1));
    // The stop comes after 0.1 s, and the remaining frames leave room for further rounds to show
    // up. By then the fade has covered about a tenth of its second, leaving the opacity near 230.
    frames(60, kFrame);
    EXPECT_EQ(journal, (Journal{"stop@7"})) << "nothing after the stop fires, not even the next round";
    EXPECT_EQ(p->numberOfRunningActions(), 0u);
    EXPECT_GT(p->getOpacity(), 200) << "the fade stopped too";
    EXPECT_EQ(other->numberOfRunningActions(), 1u);
    EXPECT_NEAR(other->getPosition().x, 59, 1e-3);
}

TEST_F(ActionLifetime, CallbackRemovingItsNodeFromTheTreeIsSafe) {
    // The tree holds the only reference: removal deletes the node once the callback is over.
    bool destroyed = false;
    Probe* p = addProbe(&destroyed);
    Probe* later = addProbe();
    later->runAction(MoveTo::create(1, Vec2(60, 0)));
    p->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([&](Node* sender) {
                                      sender->removeFromParentAndCleanup(true);
                                      EXPECT_FALSE(destroyed) << "kept alive through the callback";
                                      // Uses the node after its removal, which needs the reference
                                      // that keeps it alive until the callback returns.
                                      static_cast<Probe*>(sender)->note("removed");
                                  }),
                                  CallFunc::create(p, &Probe::mark)));
    frames(10, kFrame);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(journal, (Journal{"removed@7"}));
    EXPECT_EQ(ActionManager::instance().size(), 1u);
    EXPECT_NEAR(later->getPosition().x, 9, 1e-3) << "actions after it in the list still step";
}

TEST_F(ActionLifetime, CallbackDeletingAnotherNodeSkipsThatNodesActions) {
    Probe* killer = addProbe();
    bool destroyed = false;
    Probe* victim = addProbe(&destroyed);
    victim->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create(victim, &Probe::mark)));
    killer->runAction(
        Sequence::create(DelayTime::create(0.05f), CallFunc::create([victim] { delete victim; })));
    // The victim's mark is due at 0.1 s, after the killer deletes it at 0.05 s; 20 frames go well
    // past both.
    frames(20, kFrame);
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(ActionManager::instance().size(), 0u);
}

TEST_F(ActionLifetime, CallbackRestartingItsOwnSequenceStartsItAfresh) {
    Probe* p = addProbe();
    // Declared first and captured by reference: the lambda is built before the sequence it
    // restarts exists, and reads the pointer only when it fires.
    Sequence* loop = nullptr;
    loop = Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] {
                                p->note("again");
                                // The stop comes first so that the sequence is not still running
                                // when it is handed back to runAction. The new run takes its zero
                                // step in the same frame, so the rounds are 30 frames apart: 31,
                                // 61, 91.
                                p->stopAllActions();
                                p->runAction(loop);
                            }));
    p->runAction(loop);
    frames(100, kFrame);
    EXPECT_EQ(journal, (Journal{"again@31", "again@61", "again@91"}));
    EXPECT_EQ(p->numberOfRunningActions(), 1u);
}

TEST_F(ActionLifetime, AnActionRunsOnOneNodeAtATime) {
    Probe* a = addProbe();
    Probe* b = addProbe();
    MoveTo* move = MoveTo::create(1, Vec2(60, 0));
    move->retain();  // stopping it drops the manager's reference
    a->runAction(move);
    b->runAction(move);  // refused: it is running on a
    EXPECT_EQ(b->numberOfRunningActions(), 0u);
    frames(31, kFrame);
    EXPECT_NEAR(a->getPosition().x, 30, 1e-3);
    EXPECT_FLOAT_EQ(b->getPosition().x, 0);
    a->stopAction(move);
    b->runAction(move);  // stopped, it may run again, from b's own start
    frames(31, kFrame);
    EXPECT_NEAR(b->getPosition().x, 30, 1e-3);
    b->stopAllActions();
    move->release();
}

}  // namespace
