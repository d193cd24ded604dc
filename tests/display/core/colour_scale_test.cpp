/*
 * Tests how the colour ramp turns a value into per-channel levels under the colour and grey
 * schemes that LoadSchemeValues writes into the shared Colours record. Each test first resets all
 * records, because that record persists across tests. Further cases check the ramp at its corner
 * breakpoints and with breakpoints out of order. A last case checks that a switch to grey and back
 * restores every breakpoint and colour.
 */
#include "display/core/colour_scale.h"
#include "platform/core/numtext.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// The caller's convention: level per channel, rounded halves-to-even to a 16-bit integer.
Rgb rampColour(double value) {
    Rgb c;
    i16* out[3] = {&c.R, &c.G, &c.B};
    for (i16 ch = 0; ch < 3; ++ch)
        *out[ch] = *numtext::ToInt16(ColourRampLevel(ch, value));
    return c;
}

struct RampCase {
    bool grey;
    double value;
    Rgb expected;
};

// "ColourAt0_95", "GreyAtMinus0_5": the scheme and the value.
std::string CaseName(const RampCase& c) {
    // Example: 0.0 prints as "0.000000". Trimming the zeros leaves "0." and then the bare dot is
    // dropped, so the name ends in "0". Likewise 0.95 becomes "0_95".
    std::string value = std::to_string(c.value);
    value.erase(value.find_last_not_of('0') + 1);
    if (value.back() == '.') value.pop_back();
    std::string name = c.grey ? "GreyAt" : "ColourAt";
    for (char ch : value)
        name += ch == '-' ? std::string("Minus") : ch == '.' ? std::string("_") : std::string(1, ch);
    return name;
}

void PrintTo(const RampCase& c, std::ostream* os) {
    *os << CaseName(c);
}

class ColourRamp : public ::testing::TestWithParam<RampCase> {
  protected:
    // LoadSchemeValues and the ramp both use the global Colours record, so each case starts from
    // the reset state.
    void SetUp() override { ResetAllRecords(); }
};

TEST_P(ColourRamp, GivesTheLevelsOfTheScheme) {
    const RampCase& c = GetParam();
    LoadSchemeValues(c.grey);
    EXPECT_EQ(rampColour(c.value), c.expected) << "value " << c.value << (c.grey ? " grey" : " colour");
}

// In the colour scheme, 0.5 gives orange {255, 191, 0}, while 0.95 and values outside 0..1 give
// black. The grey scheme runs from white at 0 down to black by 0.6, and negative values are black
// too.
INSTANTIATE_TEST_SUITE_P(
    Schemes, ColourRamp,
    ::testing::Values(RampCase{false, 0.0, {0, 0, 0}}, RampCase{false, 0.2, {0, 85, 255}},
                      RampCase{false, 0.4, {170, 255, 0}}, RampCase{false, 0.5, {255, 191, 0}},
                      RampCase{false, 0.95, {0, 0, 0}}, RampCase{false, 1.5, {0, 0, 0}},
                      RampCase{false, -0.1, {0, 0, 0}}, RampCase{true, 0.0, {255, 255, 255}},
                      RampCase{true, 0.2, {170, 170, 170}}, RampCase{true, 0.6, {0, 0, 0}},
                      RampCase{true, 0.9, {0, 0, 0}}, RampCase{true, -0.5, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<RampCase>& info) { return CaseName(info.param); });

// For every channel the level is exactly 255 at corners 1 and 2 and exactly 0 at corner 3.
TEST(ColourRampEdges, CornerOneIsFullAndCornerThreeIsZero) {
    ResetAllRecords();
    LoadSchemeValues(false);
    for (i16 ch = 0; ch < 3; ++ch) {
        EXPECT_EQ(ColourRampLevel(ch, Colours.ColourBreaks[ch][1]), 255.0) << "channel " << ch;
        EXPECT_EQ(ColourRampLevel(ch, Colours.ColourBreaks[ch][3]), 0.0) << "channel " << ch;
        // corner 2 is already on the falling side: exactly 255 there, below it just after
        EXPECT_EQ(ColourRampLevel(ch, Colours.ColourBreaks[ch][2]), 255.0) << "channel " << ch;
    }
}

TEST(ColourRampEdges, BreakpointsOutOfOrderNeverDivideByZero) {
    ResetAllRecords();
    // The corners fall instead of rising, leaving two equal pairs. Every level read across the
    // range must still land within 0..255.
    float breaks[4] = {0.5f, 0.5f, 0.2f, 0.2f};
    for (int k = 0; k < 4; ++k)
        Colours.ColourBreaks[0][k] = breaks[k];
    for (double v : {0.0, 0.2, 0.35, 0.5, 0.7}) {
        const double level = ColourRampLevel(0, v);
        EXPECT_TRUE(level >= 0 && level <= 255) << v;
    }
}

TEST(ColourSchemeValues, SwitchingToGreyAndBackRestoresEveryBreakpoint) {
    ResetAllRecords();
    LoadSchemeValues(false);
    float before[3][4];
    // The test treats the 3 channels by 4 corners as one contiguous run of 12 floats, so copying
    // and comparing them flat covers every breakpoint.
    std::copy(&Colours.ColourBreaks[0][0], &Colours.ColourBreaks[0][0] + 12, &before[0][0]);
    LoadSchemeValues(true);
    EXPECT_TRUE(Colours.GreyMode);
    // The grey scheme clears the threshold and sets the highlight to black. Switching back must
    // restore the threshold of 0.1, all breakpoints and the fossil colour.
    EXPECT_EQ(Colours.ColourThreshold, 0.0f);
    EXPECT_EQ(Colours.ColourHighlight, (Rgb{0, 0, 0}));
    LoadSchemeValues(false);
    EXPECT_FALSE(Colours.GreyMode);
    EXPECT_EQ(Colours.ColourThreshold, 0.1f);
    EXPECT_TRUE(std::equal(&before[0][0], &before[0][0] + 12, &Colours.ColourBreaks[0][0]));
    EXPECT_EQ(Colours.ColourFossil, (Rgb{255, 150, 0}));
}

} // namespace
