#include "display/core/rotation_timer.h"
#include "display/core/view_geometry.h"

#include <gtest/gtest.h>

namespace {

// The rotate slider and the angle as the main window keeps them: a tick moves the angle, a change
// of the slider's whole degree puts the angle on that degree.
struct RotateSlider {
    int value = 0;
    double angle = 0;
    void tick(float step, bool paused, bool reverse) {
        angle = RotationTickAngle(angle, step, paused, reverse);
        const int degree = WholeDegreeBelow(angle);
        if (degree != value) {
            value = degree;
            angle = value * ViewPi / 180;
        }
    }
};

std::vector<int> ticks(RotateSlider s, int n, float step, bool paused, bool reverse) {
    std::vector<int> values;
    for (int i = 0; i < n; ++i) {
        s.tick(step, paused, reverse);
        values.push_back(s.value);
    }
    return values;
}

TEST(RotationTimer, ForwardAdvancesADegreeEverySecondTick) {
    EXPECT_EQ(ticks({}, 4, 0.01f, false, false), (std::vector<int>{0, 1, 1, 2}));
}

TEST(RotationTimer, ReverseMovesADegreeEveryTick) {
    EXPECT_EQ(ticks({}, 2, 0.01f, false, true), (std::vector<int>{-1, -2}));
}

TEST(RotationTimer, PassingPiJumpsToTheOtherEnd) {
    EXPECT_EQ(RotationTickAngle(ViewPi - 0.001, 0.01f, false, false), -ViewPi);
    EXPECT_EQ(RotationTickAngle(-ViewPi + 0.001, 0.01f, false, true), ViewPi);
    EXPECT_EQ(RotationTickAngle(ViewPi, 0.01f, true, false), ViewPi); // exactly pi stays
    RotateSlider s{179, 179 * ViewPi / 180 + 0.0170};
    s.tick(0.01f, false, false);
    EXPECT_EQ(s.value, -180);
    EXPECT_EQ(s.angle, -ViewPi);
    RotateSlider r{-180, -ViewPi};
    r.tick(0.01f, false, true);
    EXPECT_EQ(r.value, 180);
}

TEST(RotationTimer, PausedOrStillTheSliderKeepsEveryWholeDegree) {
    // Degrees whose round trip through radians lands just below the whole number.
    int below = 0;
    for (int v = -180; v <= 180; ++v) {
        const double angle = v * ViewPi / 180;
        if (angle * 180 / ViewPi < v) ++below;
        EXPECT_EQ(WholeDegreeBelow(angle), v) << v;
        RotateSlider paused{v, angle}, still{v, angle};
        EXPECT_EQ(ticks(paused, 3, 0.01f, true, false), (std::vector<int>{v, v, v})) << v;
        EXPECT_EQ(ticks(still, 3, 0.0f, false, false), (std::vector<int>{v, v, v})) << v;
    }
    EXPECT_GT(below, 0); // the fixture does contain such degrees (13, 26, 91...)
}

TEST(RotationTimer, TheSmallestVelocityStillMoves) {
    // 1/4000 radian per tick: about 70 ticks per degree, but it does get there.
    std::vector<int> values = ticks({}, 80, 1 / 4000.0f, false, false);
    EXPECT_EQ(values.front(), 0);
    EXPECT_EQ(values.back(), 1);
}

} // namespace
