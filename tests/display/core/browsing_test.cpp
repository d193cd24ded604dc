/*
 * Tests the list-stepping helpers used for browsing. The axis list keeps element 0 as a spare
 * place and the stepped entries at 1..count. Items are numbered 1..count and wrap at both ends.
 * Name lookup searches 1..count and falls back to the current item.
 */
#include "display/core/browsing.h"

#include <gtest/gtest.h>

namespace {

// Returns elements 1..count. Element 0 is left out because it is the spare place and not part of
// the list.
std::vector<i16> entries(const std::vector<i16>& axes, int count) {
    return {axes.begin() + 1, axes.begin() + 1 + count};
}

// Stepping the five entries {1, 2, 3, 5, 7} forward moves the first to the end and also leaves it
// in element 0. Stepping back undoes that, and a second step back brings 7 to the front and into
// element 0.
TEST(AxisStepping, NextAndPrevRotateTheWholeList) {
    std::vector<i16> axes{0, 1, 2, 3, 5, 7, 9};
    StepAxesNext(axes, 5);
    EXPECT_EQ(entries(axes, 5), (std::vector<i16>{2, 3, 5, 7, 1}));
    EXPECT_EQ(axes[0], 1); // the spare place keeps the entry that moved
    EXPECT_EQ(axes[6], 9); // entries beyond the count stay
    StepAxesPrev(axes, 5);
    EXPECT_EQ(entries(axes, 5), (std::vector<i16>{1, 2, 3, 5, 7}));
    StepAxesPrev(axes, 5);
    EXPECT_EQ(entries(axes, 5), (std::vector<i16>{7, 1, 2, 3, 5}));
    EXPECT_EQ(axes[0], 7);
}

// With a count of 2, the two entries swap and element 0 takes the one that moved: {0, 1, 2, 3}
// becomes {1, 2, 1, 3}. Element 3, beyond the count, is untouched.
TEST(AxisStepping, TwoAxesSwapAndLeaveTheThird) {
    std::vector<i16> axes{0, 1, 2, 3};
    StepAxesNext(axes, 2);
    EXPECT_EQ(axes, (std::vector<i16>{1, 2, 1, 3}));
    StepAxesPrev(axes, 2);
    EXPECT_EQ(axes, (std::vector<i16>{1, 1, 2, 3}));
}

// A count of zero, a negative count, or a count for which the vector has no element at index count
// leaves the whole vector as it was.
TEST(AxisStepping, ACountBeyondTheListChangesNothing) {
    std::vector<i16> axes{0, 1, 2, 3};
    for (int count : {0, -1, 4, 9}) {
        StepAxesNext(axes, count);
        StepAxesPrev(axes, count);
        EXPECT_EQ(axes, (std::vector<i16>{0, 1, 2, 3})) << count;
    }
}

TEST(ItemStepping, WrapsAtBothEnds) {
    struct Case {
        i16 current, count;
        int button;
        i16 expected;
    };
    // Button 1 steps forward and button 0 steps back, wrapping between 1 and count. With a count
    // of 1 the item stays at 1, and with a count of 0 the current item is returned unchanged.
    const Case cases[] = {{1, 5, 1, 2}, {5, 5, 1, 1}, {1, 5, 0, 5}, {3, 5, 0, 2},
                          {1, 1, 1, 1}, {1, 1, 0, 1}, {2, 5, 7, 1}, {3, 0, 1, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(StepItem(c.current, c.count, c.button), c.expected)
            << c.current << " of " << c.count << ", button " << c.button;
}

// Among elements 1..count, the last one whose name is exactly equal is returned. If none is equal,
// the current item is returned.
TEST(NameLookup, TheLastEqualNameWinsAndNoMatchKeepsTheCurrentItem) {
    const Names names{"", "Oak", "Pine", "oak", "Pine", "Elm"};
    EXPECT_EQ(LastMatch(names, 5, "Pine", 1), 4);
    EXPECT_EQ(LastMatch(names, 5, "Oak", 3), 1);
    EXPECT_EQ(LastMatch(names, 5, "oak", 1), 3); // exact, case-sensitive
    EXPECT_EQ(LastMatch(names, 5, "Ash", 2), 2);
    EXPECT_EQ(LastMatch(names, 3, "Pine", 1), 2); // only 1..count are compared
    EXPECT_EQ(LastMatch(names, 5, "", 5), 5);     // element 0 is never a match
}

} // namespace
