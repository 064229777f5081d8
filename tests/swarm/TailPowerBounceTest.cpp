// The flash of a tail strike grows, then shrinks away to nothing: never mirrored at the end.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/Sprite.h"
#include "src/fx/AnimatedQuadManager.h"
#include "src/fx/TailPowerBounce.h"
#include "tests/fx/FxFixture.h"

namespace {

class TailPowerBounceTest : public fx_test::FxFixture {};

}  // namespace

TEST_F(TailPowerBounceTest, TheFlashShrinksToNothingAndNeverTurnsInsideOut) {
    struct Case {
        const char* name;
        TailPowerBounce* (*make)();
    };
    // The return type is spelled out because a lambda left to deduce TailPowerBounce2* would not
    // convert to the function pointer in Case.
    const Case cases[] = {{"tail", []() -> TailPowerBounce* { return new TailPowerBounce(0, 0); }},
                          {"mace", []() -> TailPowerBounce* { return new TailPowerBounce2(0, 0); }}};
    for (const Case& c : cases) {
        TailPowerBounce* flash = c.make();
        AnimatedQuadManager::add(flash);
        platform::Sprite* sprite = flash->getSprite();
        ASSERT_NE(sprite, nullptr) << c.name;
        float peak = 0;
        for (int i = 0; i < 20; ++i) {
            AnimatedQuadManager::update();
            EXPECT_GE(sprite->getScale(), 0.0f) << c.name << " update " << i + 1;
            // The peak is kept because a flash stuck at zero would pass both the sign check and
            // the final check without ever growing.
            peak = std::max(peak, sprite->getScale());
        }
        EXPECT_GT(peak, 1.0f) << c.name << ": it never grew";
        EXPECT_EQ(sprite->getScale(), 0.0f) << c.name << ": it does not end at nothing";
        // Runs one update past the end. The sprite is not read after it, so nothing here relies on
        // the sprite outliving the effect.
        AnimatedQuadManager::update();
    }
}
