// Flip-book animations: which frame Animate shows at each frame time, the end state, and the
// animation cache.
#include <cmath>

#include "platform/core/ActionComposite.h"
#include "platform/core/ActionManager.h"
#include "platform/render/Animate.h"
#include "platform/render/Animation.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteFrame.h"
#include "tests/render/RenderTestSupport.h"

using namespace platform;
using rendertest::gradient;
using rendertest::loggedLines;

// Drives Animate by hand: each playback test puts an action on a node, steps the shared
// ActionManager with chosen time steps and then checks which SpriteFrame object is on display.
// Frames are compared by pointer, so the tests depend on Animate showing the very objects that
// strip() made. The remaining tests cover how Animation builds its frame list and how
// AnimationCache holds references, where the autorelease pool has to be drained before counts mean
// anything.
class AnimationTest : public rendertest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // The strip is 128 wide and a frame 16, so strip(n) stays inside the picture for n up to
        // 8, the longest case used below.
        texture = TextureCache::instance().addImage(gradient(128, 16), "strip");
    }

    // n frames side by side, 16 x 16 each.
    std::vector<SpriteFrame*> strip(int n) {
        std::vector<SpriteFrame*> frames;
        for (int i = 0; i < n; ++i)
            frames.push_back(SpriteFrame::create(texture, Rect(float(16 * i), 0, 16, 16)));
        return frames;
    }

    // The sprite has no parent to pass onEnter on to it, so it is called here; the tests call
    // onExit themselves when done.
    Sprite* onStage(SpriteFrame* first) {
        Sprite* s = Sprite::createWithSpriteFrame(first);
        s->onEnter();
        return s;
    }

    Texture* texture = nullptr;
};

TEST_F(AnimationTest, FrameShownFollowsTheClockAndTheLastOneStays) {
    struct t_case {
        int frames;
        float delay;
    } cases[] = {{7, 0.08f}, {8, 0.0375f}, {4, 0.1f}, {1, 0.2f}};
    const float dt = 1.0f / 60;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames of " << c.delay << " s");
        std::vector<SpriteFrame*> frames = strip(c.frames);
        Animation* animation = Animation::create(frames, c.delay);
        EXPECT_FLOAT_EQ(animation->getDuration(), c.frames * c.delay);
        // Starting on the last frame makes the check at k = 0 meaningful: with several frames,
        // only the zero step of the action can have switched the sprite to frames[0].
        Sprite* s = onStage(frames.back());
        Animate* animate = Animate::create(animation);
        s->runAction(animate);
        // Ten updates beyond the nominal end, to see that the last frame stays. For 7 frames of
        // 0.08 s that is lround(33.6) + 10 = 44. In the loop, 1e-4 absorbs rounding at exact
        // boundaries: with a delay of 0.1, k = 6 must give 1 and not 0.99999 cut down to 0.
        const int total = int(std::lround(c.frames * c.delay / dt)) + 10;
        for (int k = 0; k <= total; ++k) {
            ActionManager::instance().update(k == 0 ? 0 : dt);  // the first update is the zero step
            // Frame i shows from i * delay on: counted in whole frames of 1/60 s.
            int want = std::min(int(std::floor(k * dt / c.delay + 1e-4f)), c.frames - 1);
            ASSERT_EQ(s->getDisplayFrame(), frames[size_t(want)]) << "frame " << k;
        }
        EXPECT_EQ(s->numberOfRunningActions(), 0u);
        EXPECT_EQ(s->getDisplayFrame(), frames.back());  // nothing restored
        s->onExit();
    }
}

TEST_F(AnimationTest, RepeatingStartsOverAtTheFirstFrame) {
    std::vector<SpriteFrame*> frames = strip(3);
    Sprite* s = onStage(frames[0]);
    s->runAction(RepeatForever::create(Animate::create(Animation::create(frames, 0.1f))));
    ActionManager::instance().update(0);
    std::vector<SpriteFrame*> seen;
    for (int k = 0; k < 40; ++k) {
        ActionManager::instance().update(0.05f);
        seen.push_back(s->getDisplayFrame());
    }
    // Two updates per frame: 0,1,1,2,2,0,0,1,...
    for (size_t k = 0; k < seen.size(); ++k) EXPECT_EQ(seen[k], frames[((k + 1) / 2) % 3]) << k;
    s->onExit();
}

TEST_F(AnimationTest, AnimateOnANodeThatIsNoSpriteChangesNothing) {
    Node* n = Node::create();
    n->onEnter();
    // The action lasts 0.2 s and the loop runs well past that, so it has to end normally even
    // though there is no sprite to change.
    n->runAction(Animate::create(Animation::create(strip(2), 0.1f)));
    for (int k = 0; k < 20; ++k) ActionManager::instance().update(1.0f / 60);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    n->onExit();
    EXPECT_EQ(loggedLines([] { EXPECT_EQ(Animate::create(nullptr), nullptr); }), 1);
}

TEST_F(AnimationTest, FramesByNameAndNullFrames) {
    FrameCache::instance().addSpriteFrame(strip(1)[0], "gate_01.png");
    // The null entry is dropped, so it adds neither a frame nor playing time; the duration at the
    // end is 2 * 0.08.
    Animation* a = Animation::create({nullptr, strip(1)[0]}, 0.08f);
    EXPECT_EQ(a->getFrames().size(), 1u);
    EXPECT_TRUE(a->addFrameWithName("gate_01.png"));
    EXPECT_EQ(loggedLines([&] { EXPECT_FALSE(a->addFrameWithName("gate_99.png")); }), 1);
    EXPECT_EQ(a->getFrames().size(), 2u);
    EXPECT_FLOAT_EQ(a->getDuration(), 0.16f);
}

TEST_F(AnimationTest, CacheKeepsAnimationsByName) {
    AnimationCache& cache = AnimationCache::instance();
    EXPECT_EQ(cache.animationByName("rift_gate"), nullptr);
    Animation* rising = Animation::create(strip(7), 0.08f);
    Animation* falling = Animation::create(strip(7), 0.08f);
    cache.addAnimation(rising, "rift_gate");
    cache.addAnimation(falling, "rift_gate_rev");
    AutoreleasePool::drain();  // the cache holds them now
    EXPECT_EQ(cache.animationByName("rift_gate"), rising);
    EXPECT_EQ(cache.animationByName("rift_gate_rev"), falling);
    EXPECT_EQ(rising->getReferenceCount(), 1u);
    cache.addAnimation(falling, "rift_gate");  // replacing releases the old one
    EXPECT_EQ(cache.animationByName("rift_gate"), falling);
    // One reference for each name it is stored under. The old animation lost its last reference in
    // the replacement, so rising must not be used from here on.
    EXPECT_EQ(falling->getReferenceCount(), 2u);
    cache.removeAnimationByName("rift_gate");
    EXPECT_EQ(cache.count(), 1u);
}
