/*
 * Checks the chart window on screen: its map picture, colour bar, profile picture, labels,
 * sliders, popup menus, clipboard copies and matrix saving. Tests fill CalibrationChart through
 * chart_fixture or set single cells, open the window as ChartTest::open does, then read pixels
 * back at positions from MapX and MapY, which spread columns and rows 50..450 across 5055 twips.
 * Overlays are counted against the picture's frozen background, so the section line and the mode
 * and average curves can be told apart from the map cells.
 */
#include "chart/chart_test_base.h"

#include "display/core/colour_scale.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <string>

namespace {

const QColor Red(255, 0, 0), Blue(0, 0, 255), White(255, 255, 255);

// The picture position of chart column i and row j, as the map lays them out.
double MapX(int i) {
    // 400 column steps span 5055 twips, with column 50 at 0; MapY turns rows around, putting row
    // 50 at 5055 and row 450 at 0.
    return (i - 50) * 5055.0 / 400;
}
double MapY(int j) {
    return (1 - (j - 50) / 400.0) * 5055;
}

// Pixels where the map picture differs from its frozen map: the overlays.
int OverlayPixels(const PictureBox& p) {
    // The background holds the map without overlays, so every pixel that differs belongs to the
    // section line or a curve.
    const QImage& a = p.Image();
    const QImage& b = p.Background();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

class ChartWindow : public ChartTest {};

TEST_F(ChartWindow, ProbabilityFigureOpensWithBarAndWithoutCurves) {
    chart_fixture::FillDiagonal(25);
    frmOutPut2& f = open(false);
    EXPECT_TRUE(f.Option1[0].Value());
    EXPECT_TRUE(f.Picture3->isVisible());
    EXPECT_EQ(f.Slider1->Value(), 50);
    // Slider 50 puts the section in the middle, and "15" is half of the range 0 to 30.
    EXPECT_EQ(f.Label3->Caption(), QStringLiteral("15"));
    EXPECT_EQ(f.Label5->Caption(), QStringLiteral("15"));
    EXPECT_TRUE(f.MapPainted);
    // Only the section line lies over the map: one pixel column at most.
    EXPECT_LE(OverlayPixels(*f.Picture1), f.Picture1->height());
    // Coloured cells inside the regions, white outside.
    EXPECT_NE(f.Picture1->Point(MapX(250), MapY(250)), White);
    // Column 100, row 400 lies far off the diagonal ridge of spread 25, outside both regions.
    EXPECT_EQ(f.Picture1->Point(MapX(100), MapY(400)), White);
}

TEST_F(ChartWindow, ConfidenceFigureOpensWithBothCurvesAndNoBar) {
    chart_fixture::FillDiagonal(25);
    frmOutPut2& f = open(true);
    EXPECT_TRUE(f.Option1[1].Value());
    EXPECT_FALSE(f.Picture3->isVisible());
    // The mode curve lies on top of the average curve on the diagonal.
    EXPECT_EQ(f.Picture1->Point(MapX(150), MapY(CalibrationChart.ChartModeRow[150])), Red);
    // The curves add more than two picture heights of pixels on top of the section line.
    EXPECT_GT(OverlayPixels(*f.Picture1), 2 * f.Picture1->height());
    // Unticking both leaves the section line alone.
    f.Check1->setValue(0);
    f.Check4->setValue(0);
    // Exactly one pixel column remains: the section line alone.
    EXPECT_EQ(OverlayPixels(*f.Picture1), f.Picture1->height());
}

TEST_F(ChartWindow, SectionLabelsFollowTheSlider) {
    chart_fixture::FillDiagonal(25);
    // Set before opening; the enhancement label then reads "0 %".
    FormOf<frmMAT>().Slider5->setValue(0);
    frmOutPut2& f = open(false);
    f.Slider1->setValue(33);
    // Slider 33 reads 33 % of the range 0 to 30 = 9.9.
    EXPECT_EQ(f.Label3->Caption(), QStringLiteral("9.9"));
    EXPECT_EQ(f.Label5->Caption(), QStringLiteral("9.9"));
    EXPECT_EQ(f.Label1[1]->Caption(), QStringLiteral("0"));
    EXPECT_EQ(f.Label2[0]->Caption(), QStringLiteral("30"));
    // The enhancement 0 stands centred over the profile's left edge.
    EXPECT_EQ(f.Label4->Caption(), QStringLiteral("0 %"));
    EXPECT_NEAR(LeftTwips(f.Label4) + WidthTwips(f.Label4) / 2, LeftTwips(f.Picture2), 15);
    // Enhancement 200 moves the label's centre 1375 twips right, across the profile picture's full
    // width.
    f.Slider2->setValue(200);
    EXPECT_NEAR(LeftTwips(f.Label4) + WidthTwips(f.Label4) / 2, LeftTwips(f.Picture2) + 1375, 15);
}

// Bands of rows with one class each, in every column.
void ClassBands() {
    // Class values on each side of the 0.5 and 1.5 boundaries, plus 3; (r − 50) / 80 picks bands
    // 0..4, and row 450, which would give 5, is clamped into band 4.
    const float bands[5] = {0.49f, 0.5f, 1.49f, 1.5f, 3.0f};
    for (int c = 50; c <= 450; ++c)
        for (int r = 50; r <= 450; ++r) {
            CalibrationChart.ChartConfidenceClass(c, r) = bands[std::min(4, (r - 50) / 80)];
            // Every cell gets the same probability of 0.02, so only the class decides the colour.
            CalibrationChart.ChartProbability(c, r) = 0.02f;
        }
}

struct MapCase {
    const char* name;
    bool grey, probability;
    int enhancement;
    QColor bands[5]; // at classes 0.49, 0.5, 1.49, 1.5, 3
};

class ChartMapColours : public ChartTest, public ::testing::WithParamInterface<MapCase> {};

TEST_P(ChartMapColours, ByClassAndView) {
    const MapCase& c = GetParam();
    ClassBands();
    FormOf<frmMAT>().Slider5->setValue(c.enhancement);
    LoadSchemeValues(c.grey);
    // The confidence view unless the case is a probability one.
    frmOutPut2& f = open(!c.probability);
    for (int b = 0; b < 5; ++b)
        EXPECT_EQ(f.Picture1->Point(MapX(120), MapY(90 + 80 * b)), c.bands[b]) << "band " << b;
}

const QColor LightGreen(200, 255, 200), DarkGreen(50, 127, 50), Grey200(200, 200, 200),
    Grey100(100, 100, 100);
const QColor RampHalf(255, 191, 0), Black(0, 0, 0);

INSTANTIATE_TEST_SUITE_P(
    Views, ChartMapColours,
    ::testing::Values(
        MapCase{"ConfidenceColour", false, false, 100, {White, DarkGreen, DarkGreen, LightGreen, LightGreen}},
        MapCase{"ConfidenceGrey", true, false, 100, {White, Grey100, Grey100, Grey200, Grey200}},
        // 0.02 x 1.25 x 100 % x 20 = 0.5 on the ramp; inside a region only.
        MapCase{"ProbabilityColour", false, true, 100, {White, White, RampHalf, RampHalf, RampHalf}},
        MapCase{"ProbabilityWithoutEnhancementColour", false, true, 0, {White, White, Black, Black, Black}},
        MapCase{"ProbabilityWithoutEnhancementGrey", true, true, 0, {White, White, White, White, White}}),
    [](const ::testing::TestParamInfo<MapCase>& info) { return std::string(info.param.name); });

TEST_F(ChartWindow, ColourBarIsWhiteBelowTheCutLevel) {
    chart_fixture::FillDiagonal(25);
    frmOutPut2& f = open(false);
    const int c = f.SectionColumn();
    const int width = f.Picture3->Image().width();
    auto barPixel = [&](int x) { return f.Picture3->Image().pixelColor(x, 5); };
    // A level of 0.02 at 100 % cuts the ramp at 50 %: white to the middle, ramp colours after.
    CalibrationChart.ChartRegionLevels(c, 1) = 0.02f;
    f.DrawChartColourBar();
    EXPECT_EQ(barPixel(0), White);
    // Sampled 2 pixels either side of the middle rather than on it.
    EXPECT_EQ(barPixel(width / 2 - 2), White);
    EXPECT_NE(barPixel(width / 2 + 2), White);
    // 0.04 is 100 % of the ramp: all white.
    CalibrationChart.ChartRegionLevels(c, 1) = 0.04f;
    f.DrawChartColourBar();
    for (int x = 0; x < width; ++x)
        ASSERT_EQ(barPixel(x), White) << x;
}

TEST_F(ChartWindow, ProfileBarsByProbability) {
    frmOutPut2& f = open(false);
    const int c = f.SectionColumn();
    auto& p = CalibrationChart.ChartProbability;
    // q = p x 1.25 x 100 x 20: 0, 0.5, 11.5 and 150.
    p(c, 200) = 0.0002f;
    p(c, 300) = 0.0046f;
    p(c, 400) = 0.06f;
    f.DrawPicture2();
    // A row's pixel line is MapY / 15, rounded: 15 twips to a pixel.
    auto at = [&](int row, int px) { return f.Picture2->Image().pixelColor(px, int(MapY(row) / 15 + 0.5)); };
    const int last = f.Picture2->Image().width() - 1;
    EXPECT_EQ(at(100, 0), White);
    // A bar of 0.5 still colours pixel 0 but not pixel 2.
    EXPECT_EQ(at(200, 0), Blue);
    EXPECT_EQ(at(200, 2), White);
    EXPECT_EQ(at(300, 10), Blue); // p = 11
    EXPECT_EQ(at(300, 11), White);
    // 150 runs past the picture's width, so the bar reaches the last pixel.
    EXPECT_EQ(at(400, last), Blue);
}

TEST_F(ChartWindow, NoSectionLineAtTheMapEdges) {
    chart_fixture::FillDiagonal(25);
    frmOutPut2& f = open(false);
    // Slider values 0 and 100 are the map's edges, where no section line is drawn.
    for (int s : {0, 100}) {
        f.Slider1->setValue(s);
        EXPECT_EQ(OverlayPixels(*f.Picture1), 0) << s;
    }
    f.Slider1->setValue(1);
    EXPECT_EQ(OverlayPixels(*f.Picture1), f.Picture1->height());
}

TEST_F(ChartWindow, EnhancementIsMirroredOneWay) {
    chart_fixture::FillDiagonal(25);
    frmOutPut2& f = open(false);
    f.Slider2->setValue(150);
    // The chart's slider drives the reconstruction window's slider, but not the other way round.
    EXPECT_EQ(FormOf<frmMAT>().Slider5->Value(), 150);
    FormOf<frmMAT>().Slider5->setValue(80);
    EXPECT_EQ(f.Slider2->Value(), 150);
    // Releasing the slider hands the enhancement to the colour views.
    f.Slider2_MouseUp(1, 0, 0, 0);
    // Slider value 150 becomes an enhancement of 1.5.
    EXPECT_FLOAT_EQ(Colours.ZEnhance, 1.5f);
    EXPECT_TRUE(Colours.ColourChanged);
}

TEST_F(ChartWindow, ReturnFromPrintOptionsSkipsOnePendingRepaint) {
    chart_fixture::FillDiagonal(25);
    frmOutPut2& f = open(true);
    const QPointF cell(MapX(250), MapY(250));
    // 30 twips right of the diagonal cell, off the section line through column 250 and off the
    // curves there.
    ASSERT_EQ(f.Picture1->Point(cell.x() + 30, cell.y()), LightGreen);
    f.PrintOptions_Click();
    EXPECT_EQ(f.Check3->Value(), 1);
    LoadSchemeValues(true);
    Colours.ColourChanged = true;
    // Check3, set by PrintOptions_Click, makes this first activation skip its repaint and clear
    // itself, so the cell stays light green under the grey scheme.
    f.Form_Activate();
    EXPECT_EQ(f.Picture1->Point(cell.x() + 30, cell.y()), LightGreen);
    EXPECT_EQ(f.Check3->Value(), 0);
    f.Form_Activate();
    // Only the second activation repaints with the grey scheme.
    EXPECT_EQ(f.Picture1->Point(cell.x() + 30, cell.y()), Grey200);
    EXPECT_TRUE(Colours.ColourChanged); // the other colour views still repaint
}

TEST_F(ChartWindow, RightButtonPopsUpTheCopyMenus) {
    chart_fixture::FillDiagonal(25);
    frmOutPut2& f = open(true);
    // Buttons 1 and 4 pop up nothing; button 2 pops up each picture's own copy menu.
    f.Picture1_MouseDown(1, 0, 0, 0);
    f.Picture2_MouseDown(4, 0, 0, 0);
    EXPECT_EQ(dialogs.PopupCount(), 0);
    f.Picture1_MouseDown(2, 0, 0, 0);
    EXPECT_EQ(dialogs.LastPopup(), f.Fig1->Menu());
    f.Picture2_MouseDown(2, 0, 0, 0);
    EXPECT_EQ(dialogs.LastPopup(), f.Fig2->Menu());
}

TEST_F(ChartWindow, OkExitAndCloseUnloadAndRestoreTheHoverState) {
    chart_fixture::FillDiagonal(25);
    open(true).Command1_Click();
    EXPECT_FALSE(IsLoaded<frmOutPut2>());
    // Hover state 5 is cleared first, so Exit setting it back to 1 is visible.
    FormOf<frmCalib>().SetHoverState(5, 0);
    open(true).Exit_Click();
    EXPECT_FALSE(IsLoaded<frmOutPut2>());
    EXPECT_EQ(FormOf<frmCalib>().HoverState(5), 1);
}

TEST_F(ChartWindow, CopiesPutThePicturesOnTheClipboard) {
    chart_fixture::FillDiagonal(25);
    frmOutPut2& f = open(true);
    f.CopyFig1_Click();
    // Compared in RGB32, so only pixels count and not the image format.
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              f.Picture1->Image().convertToFormat(QImage::Format_RGB32));
    f.Copy2_Click();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), f.Picture2->Image().size());
}

// More intervals than the old read-out's eleven slots: no failure, and the text runs on below the
// frame (each interval's own line is checked in the core and on the printed page).
TEST_F(ChartWindow, ManyIntervalsReadOutWithoutFailure) {
    chart_fixture::FillDiagonal(25);
    frmOutPut2& f = open(true);
    const int c = f.SectionColumn();
    for (int r = 0; r <= 501; ++r)
        CalibrationChart.ChartConfidenceClass(c, r) = 0;
    for (int k = 0; k < 13; ++k)
        for (int r : {60 + 25 * k, 61 + 25 * k})
            CalibrationChart.ChartConfidenceClass(c, r) = 2;
    // Moving the section away and back redraws the read-out with the new classes.
    f.Slider1->setValue(49);
    f.Slider1->setValue(50);
    const QImage& s = f.Surface->Image();
    // The window's face colour, taken from near the surface's bottom-right corner.
    const QColor face = s.pixelColor(s.width() - 2, s.height() - 2);
    int below = 0;
    // Twips from 4800 down and from 8280 to 9720 across, divided by 15 into pixels; any non-face
    // pixel there is read-out text below the frame.
    for (int y = int(4800 / 15); y < s.height(); ++y)
        for (int x = int(8280 / 15); x < int(9720 / 15); ++x)
            below += s.pixelColor(x, y) != face;
    EXPECT_GT(below, 0);
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_EQ(f.Slider1->Value(), 50);
}

TEST_F(ChartWindow, SaveMatrixCancelledWritesNothing) {
    chart_fixture::FillDiagonal(25);
    frmOutPut2& f = open(true);
    // No path: the save dialog is cancelled.
    dialogs.ExpectSave(std::nullopt);
    f.SaveMatrix_Click();
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
