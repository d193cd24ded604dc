// The colour-scale editor and the scheme switches that bring it into line.
#include "app/frmMain.h"
#include "display/colour_schemes.h"
#include "display/frmColor.h"
#include "platform/pointer.h"
#include "support/window_test.h"

#include <algorithm>
#include <ostream>

namespace {

// Shows the main window, then the colour editor, so tests can use both the editor's controls and
// the main window's menu. Channel index 0 is red, 1 is green and 2 is blue, both in Picture2 and
// in Colours.ColourBreaks.
class ColourEditor : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        main = &FormOf<frmMain>();
        main->Show();
        editor = &FormOf<frmColor>();
        editor->Show();
    }
    // A breakpoint at fraction f lies at x = f * W(c). Heights are given as fractions of H(c): 0.2
    // marks the full level and 0.8 the zero level of corner 3.
    double W(int c) const { return editor->Picture2[std::size_t(c)]->ScaleWidth(); }
    double H(int c) const { return editor->Picture2[std::size_t(c)]->ScaleHeight(); }
    // Counts the flagged handles over all channels. Tests use it to show that a press takes at
    // most one handle and a release drops it.
    int grabbed() const {
        int n = 0;
        for (const auto& channel : editor->HandleGrabbed)
            n += int(std::count(channel.begin(), channel.end(), true));
        return n;
    }
    frmMain* main = nullptr;
    frmColor* editor = nullptr;
};

TEST_F(ColourEditor, AHandleIsWithinReachUpTo59Twips) {
    // Red corner 1 lies at 0.45 of the width, at the full level.
    const double x = W(0) * Colours.ColourBreaks[0][1], y = 0.2 * H(0);
    struct Case {
        double dx, dy;
        bool grabbed;
    };
    // Each axis is limited on its own, so 59 off in both x and y still reaches the handle while 60
    // along a single axis misses. No release comes between presses, yet the count stays at 1 or 0,
    // so each press drops any earlier grab.
    for (const Case& c : {Case{59, 59, true}, Case{-59, -59, true}, Case{60, 0, false}, Case{0, 60, false},
                          Case{0, -60, false}}) {
        editor->Picture2_MouseDown(0, x + c.dx, y + c.dy);
        EXPECT_EQ(editor->HandleGrabbed[0][1], c.grabbed) << c.dx << ", " << c.dy;
        EXPECT_EQ(grabbed(), c.grabbed ? 1 : 0);
    }
}

TEST_F(ColourEditor, HandlesOnTopOfEachOtherCanBeParted) {
    // In grey, corners 0, 1 and 2 of blue lie stacked at 0. A press 10 across and 5 below the full
    // level reaches all three but takes one, and the checks below show it takes corner 1.
    editor->Command1->click(); // grey: blue corners 0, 1 and 2 at 0, corner 3 at 0.6
    EXPECT_TRUE(Colours.GreyMode);
    editor->Picture2_MouseDown(2, 10, 0.2 * H(2) + 5);
    EXPECT_EQ(grabbed(), 1);
    editor->Picture2_MouseMove(2, 0.3 * W(2), 0.2 * H(2));
    editor->Picture2_MouseUp(2, 0.3 * W(2), 0.2 * H(2));
    // A float comparison within a tolerance is used, because the breakpoint is computed back from
    // the drag position.
    EXPECT_FLOAT_EQ(Colours.ColourBreaks[2][1], 0.3f);
    EXPECT_EQ(Colours.ColourBreaks[2][2], 0.0f);
    EXPECT_EQ(grabbed(), 0);
    EXPECT_TRUE(Colours.ColourChanged);
    // The other one is still there to be taken; red and green copy blue after every move.
    editor->Picture2_MouseDown(2, 0, 0.2 * H(2));
    // No move comes between this press and release, yet the breakpoint still lands at the release
    // position. From the stack at 0, corner 2 is the one taken this time.
    editor->Picture2_MouseUp(2, 0.5 * W(2), 0.2 * H(2));
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(Colours.ColourBreaks[c][k], Colours.ColourBreaks[2][k]) << c << k;
    EXPECT_FLOAT_EQ(Colours.ColourBreaks[2][2], 0.5f);
    EXPECT_FLOAT_EQ(Colours.ColourBreaks[2][1], 0.3f);
    // Label2 belongs to blue, and its captions show the breakpoint as a whole percentage.
    EXPECT_EQ(editor->Label2[2]->Caption(), "50");
}

TEST_F(ColourEditor, ThePointerShowsAHandleWithinReach) {
    const double x = W(0) * Colours.ColourBreaks[0][1], y = 0.2 * H(0);
    // An offset of 50 in x and y is within reach, so the pointer shows a left-right resize. At 60
    // across it returns to the default.
    editor->Picture2_MouseMove(0, x + 50, y - 50);
    EXPECT_EQ(MousePointer(), PointerSizeWE);
    editor->Picture2_MouseMove(0, x + 60, y);
    EXPECT_EQ(MousePointer(), PointerDefault);
    // A move without a press changes no breakpoint.
    EXPECT_FLOAT_EQ(Colours.ColourBreaks[0][1], 0.45f);
}

TEST_F(ColourEditor, DraggingIsNotLimitedToTheEditor) {
    const double y = 0.8 * H(1);
    editor->Picture2_MouseDown(1, W(1) * Colours.ColourBreaks[1][3], y);
    // The release lies beyond the picture's width, and the breakpoint keeps 1.2 instead of being
    // clamped to 1. The label reads 120.
    editor->Picture2_MouseUp(1, 1.2 * W(1), y);
    EXPECT_FLOAT_EQ(Colours.ColourBreaks[1][3], 1.2f);
    EXPECT_EQ(editor->Label1[3]->Caption(), "120");
}

TEST_F(ColourEditor, TheBarIsWhiteUpToTheThreshold) {
    // A slider value of 25 gives a threshold of 0.25, and the bar is white at 0.24 of its width
    // but not at 0.27.
    editor->Slider1->setValue(25);
    EXPECT_FLOAT_EQ(Colours.ColourThreshold, 0.25f);
    EXPECT_EQ(editor->Label3->Caption(), "25");
    PictureBox& bar = *editor->Picture1;
    const double w = bar.ScaleWidth(), h = bar.ScaleHeight() / 2;
    EXPECT_EQ(bar.Point(0, h), QColor(Qt::white));
    EXPECT_EQ(bar.Point(0.24 * w, h), QColor(Qt::white));
    EXPECT_NE(bar.Point(0.27 * w, h), QColor(Qt::white));
    // 0.5 lies in the colour scheme's orange: full red, green 191, no blue.
    const QColor orange = bar.Point(0.5 * w, h);
    EXPECT_EQ(orange.red(), 255);
    EXPECT_NEAR(orange.green(), 191, 4);
    EXPECT_EQ(orange.blue(), 0);
    // The label stands centred over a quarter of the bar.
    EXPECT_NEAR(LeftTwips(editor->Label3) + WidthTwips(editor->Label3) / 2, LeftTwips(&bar) + 0.25 * w + 30,
                TwipsPerPixel);
}

TEST_F(ColourEditor, ResetRestoresTheColourScheme) {
    editor->Command1->click();
    editor->Picture2_MouseDown(2, W(2) * 0.6, 0.8 * H(2));
    editor->Picture2_MouseUp(2, W(2) * 0.9, 0.8 * H(2));
    editor->Slider1->setValue(40);
    // ColourChanged is cleared here so the check that follows shows that reset itself sets it
    // again.
    Colours.ColourChanged = false;
    editor->Command3->click();
    EXPECT_FALSE(Colours.GreyMode);
    const float colour[3][4] = {
        {0.30f, 0.45f, 0.65f, 0.95f}, {0.15f, 0.30f, 0.45f, 0.65f}, {0, 0.15f, 0.25f, 0.35f}};
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(Colours.ColourBreaks[c][k], colour[c][k]);
    EXPECT_EQ(editor->Slider1->Value(), 10);
    EXPECT_FLOAT_EQ(Colours.ColourThreshold, 0.1f);
    // Reset returns to the colour scheme, so red's channel editor and its labels, hidden in grey,
    // show again. The main window's Colour item is checked.
    EXPECT_TRUE(editor->Picture2[0]->isVisibleTo(editor));
    EXPECT_TRUE(editor->Label1[2]->isVisibleTo(editor));
    EXPECT_TRUE(Colours.ColourChanged);
    EXPECT_TRUE(main->mnuColor->Checked());
}

TEST_F(ColourEditor, OKKeepsTheEditsForTheNextOpening) {
    editor->Slider1->setValue(30);
    // OK unloads the editor. The next FormOf opens a new one that still shows the slider at 30.
    editor->Command2->click();
    EXPECT_FALSE(IsLoaded<frmColor>());
    EXPECT_EQ(FormOf<frmColor>().Slider1->Value(), 30);
}

// The scheme switched from the main window's menu while the editor is open: the editor shows
// the scheme now in force at once, as a fresh drawing of it does, not when next activated.
struct SwitchCase {
    const char* name;
    bool greyFirst; // the editor's own "Grey scale" before the main window's switch
    bool toGrey;    // the main window's Edit > Colour Settings > Grey, else > Colour
    bool dragFirst; // a blue handle dragged first: the switch restores it, the threshold unchanged
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class SchemeSwitch : public ColourEditor, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SchemeSwitch, TheEditorRedrawsAtOnce) {
    const SwitchCase& c = GetParam();
    if (c.greyFirst) editor->Command1->click();
    if (c.dragFirst) {
        editor->Picture2_MouseDown(2, W(2) * Colours.ColourBreaks[2][3], 0.8 * H(2));
        editor->Picture2_MouseUp(2, W(2) * 0.9, 0.8 * H(2));
        ASSERT_FLOAT_EQ(Colours.ColourBreaks[2][3], 0.9f);
    }
    (c.toGrey ? main->mnuGrey : main->mnuColor)->Trigger();
    ASSERT_EQ(Colours.GreyMode, c.toGrey);

    // QImage is implicitly shared, so copy() detaches each image and the redraw below cannot
    // change the saved ones.
    auto shown = [this] {
        std::vector<QImage> images{editor->Picture1->Image().copy()};
        for (PictureBox* p : editor->Picture2)
            images.push_back(p->Image().copy());
        return images;
    };
    // Collects the threshold caption and then every breakpoint label row in a fixed order, so the
    // two lists can be compared element by element.
    auto labels = [this] {
        std::vector<QString> texts{editor->Label3->Caption()};
        for (const auto* row : {&editor->Label0, &editor->Label1, &editor->Label2})
            for (const ::Label* l : *row)
                texts.push_back(l->Caption());
        return texts;
    };
    const std::vector<QImage> before = shown();
    const std::vector<QString> captions = labels();
    editor->DrawColourBar();
    editor->DrawChannelCurves();
    editor->PlaceBreakpointLabels();
    const std::vector<QImage> fresh = shown();
    for (std::size_t i = 0; i < fresh.size(); ++i)
        EXPECT_EQ(before[i], fresh[i]) << (i == 0 ? "the colour bar" : "channel editor ") << i;
    EXPECT_EQ(captions, labels());
    // Only the grey scheme hides red's editor and its labels.
    EXPECT_EQ(editor->Picture2[0]->isVisibleTo(editor), !c.toGrey);
    EXPECT_EQ(editor->Label1[0]->isVisibleTo(editor), !c.toGrey);
}

// Covers a switch each way, and a switch to the scheme already in force after a drag. The gtest
// name of each instance is its case name.
INSTANTIATE_TEST_SUITE_P(Menu, SchemeSwitch,
                         ::testing::Values(SwitchCase{"ColourToGrey", false, true, false},
                                           SwitchCase{"GreyToColour", true, false, false},
                                           SwitchCase{"EditedGreyToGrey", true, true, true},
                                           SwitchCase{"EditedColourToColour", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
