// Whole-number settings of a gauge layout hold out-of-range values: a count or switch written as
// 1e300 (or -1e300) reads as the nearest int, a fraction below one is still "off", and a file
// with such lines builds its items as usual.
#include <gtest/gtest.h>

#include <climits>

#include "src/data/CSV.h"
#include "src/ui/ProgressBarControl.h"

namespace {

ProgressBarControl::t_parseState read(const char* text) {
    ProgressBarControl::t_parseState state;
    CSV::parseCSVFileFromRaw(text, &ProgressBarControl::parseLine, &state, false);
    return state;
}

TEST(GaugeLayoutNumbers, HugeWholeNumbersHoldToTheIntRange) {
    struct Case {
        const char* value;
        int cap;
        bool on;
    };
    const Case cases[] = {
        {"1e300", INT_MAX, true}, {"-1e300", INT_MIN, true}, {"4294967296", INT_MAX, true},
        {"0.5", 0, false},        {"-0.9", 0, false},        {"12", 12, true},
    };
    for (const Case& c : cases) {
        const std::string v = c.value;
        const ProgressBarControl::t_parseState state =
            read(("CAP, " + v + "\nBAR_ITEM_BG, a, bar.png\nflip, " + v + "\nblink, " + v + "\n").c_str());
        EXPECT_EQ(state.cap, c.cap) << v;
        ASSERT_EQ(state.items.size(), 1u) << v;
        EXPECT_EQ(state.items[0].flip, c.on) << v;
        EXPECT_EQ(state.items[0].blink, c.on) << v;
    }
}

}  // namespace
