// The EOF display of the main window on a small fixture: where the dots, rings, highlights and
// the trajectory land, the frozen score background, the stereo partners and layout, the rotation
// timer, the axis stepping, browsing and the copies.
#include "analogue/core/analogue_search.h"
#include "app/frmMain.h"
#include "diagram/frmDiagram.h"
#include "display/core/envelope.h"
#include "display/core/view_geometry.h"
#include "display/plot_frame.h"
#include "display/plots.h"
#include "support/window_test.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineF>

#include <cmath>

namespace {

// A point in the first three EOF coordinates; the same values fill the score tables and give the
// positions the tests expect marks at.
struct Point3 {
    double x, y, z;
};

// Each test starts with the main form and the fixture below already loaded, and reads back pixels
// by user coordinates of a picture box rather than by pixel.
class EofDisplay : public WindowTest {
  protected:
    // The base set-up runs first; the fixture is written into the shared tables only after the
    // main form has been obtained, so every test sees the same starting data.
    void SetUp() override {
        WindowTest::SetUp();
        main = &FormOf<frmMain>();
        loadFixture();
    }

    // Three taxa, three sites and four samples, placed well apart from each other and from the
    // axes so that every mark can be found by its colour. The tables are eight EOFs wide so that
    // the axis stepping can show EOFs beyond the third.
    void loadFixture() {
        // Covariance by default; the tests that need the correlation matrix switch it themselves.
        Pca.UseCorrelation = false;
        Pca.EOFTaxonCount = 3;
        Ref.RefTaxonCount = 3;
        // The tables are indexed from 1, and entry 0 is a placeholder, so each table has one more
        // row than it has items: 4 rows for three taxa or sites, 5 for four samples.
        Ref.RefTaxonNames = {"", "Pinus", "Betula", "Quercus"};
        // Column 0 and row 0 stay zero; columns 1 to 3 get the x, y and z of each taxon.
        Eof.EOFLoadings = Table::Zero(4, 8);
        const Point3 taxa[] = {{1.5, 1.5, 0.5}, {-1.5, 2, -1}, {2, -1.5, 1}};
        for (int k = 1; k <= 3; ++k) {
            // The comma initialiser writes the first four columns in order: a leading 0, then x, y
            // and z.
            Eof.EOFLoadings.row(k).head(4) << 0, taxa[k - 1].x, taxa[k - 1].y, taxa[k - 1].z;
            // The extra EOFs get distinct non-zero values so that stepping to them moves every
            // point, for example taxon 2 on EOF 5 gets 0.25 × 5 × 2 = 2.5.
            for (int e = 4; e < 8; ++e)
                Eof.EOFLoadings(k, e) = 0.25 * e * k;
        }

        Ref.RefSiteCount = 3;
        Ref.RefSiteNames = {"", "Alpha", "Beta", "Gamma"};
        Eof.RefScores = Table::Zero(4, 8);
        for (int i = 1; i <= 3; ++i) {
            // The point arrays are indexed from 0, so site i comes from sites[i - 1].
            const Point3 s = sites[i - 1];
            Eof.RefScores.row(i).head(4) << 0, s.x, s.y, s.z;
        }
        // No site is on the envelope by default; a test sets one entry to get a ring.
        Envelope.SiteOnEnvelope.assign(4, false);

        Fossil.FossilSampleCount = 4;
        // The depths are strings, and the sample combo shows and matches them as text.
        Fossil.FossilDepths = {"", "10", "20", "30", "40"};
        // No sample is empty by default, so the trajectory is one unbroken path.
        Fossil.FossilSampleEmpty.assign(5, false);
        Eof.FossilScores = Table::Zero(5, 8);
        for (int i = 1; i <= 4; ++i) {
            const Point3 s = samples[i - 1];
            Eof.FossilScores.row(i).head(4) << 0, s.x, s.y, s.z;
        }
        // Every sample starts inside the envelope, so no sample has a ring.
        Envelope.FossilOutsideEnvelope.assign(5, false);
        // The marks set below are those of the axes, tightness and scores in use.
        Envelope.Inputs = EnvelopeInputsInUse(View.AxisCount, Envelope.EnvelopeTolerance);
        // With EOFDone set the redraws draw the plots; the tick-label test shows that with it
        // cleared a redraw touches no picture.
        Flags.EOFDone = true;
    }

    // Draws the plots with FossilProjected as the fixture leaves it, so no trajectory is asked
    // for.
    void drawAll() { RedrawScoreDisplays(); }
    void drawAllWithTrajectory() {
        // Setting FossilProjected first makes the same redraw add the trajectory overlay over the
        // score plot.
        Flags.FossilProjected = true;
        RedrawScoreDisplays();
    }

    // qRgb makes the colour fully opaque; the comparisons below drop the alpha byte anyway.
    static QRgb rgb(const Rgb& c) { return qRgb(c.R, c.G, c.B); }
    // Pixels of a colour in the square of the given half-side around a user point.
    static int countNear(const PictureBox& p, double x, double y, int half, const Rgb& colour) {
        return countNear(p.Image(), p, x, y, half, rgb(colour));
    }
    static int countNear(const QImage& image, const PictureBox& p, double x, double y, int half,
                         QRgb colour) {
        // The user point is mapped to pixels and rounded to the nearest pixel, which is the centre
        // of the square.
        const QPointF c = p.toPixel(x, y);
        const int cx = int(std::lround(c.x())), cy = int(std::lround(c.y()));
        int n = 0;
        // The square is (2 × half + 1) pixels on a side, so half 4 checks 81 pixels and half 0 a
        // single pixel; pixels off the image are skipped by valid.
        for (int py = cy - half; py <= cy + half; ++py)
            for (int px = cx - half; px <= cx + half; ++px)
                if (image.valid(px, py) && (image.pixel(px, py) & 0xffffff) == (colour & 0xffffff)) ++n;
        return n;
    }
    // The colour at a user point with alpha masked off, to be compared with colour() or a masked
    // qRgb.
    static QRgb at(const PictureBox& p, double x, double y) { return p.Point(x, y).rgb() & 0xffffff; }
    static QRgb colour(const Rgb& c) { return rgb(c) & 0xffffff; }

    // Picture2[0] is the score plot and Picture2[1] its stereo partner; the loading plot is
    // Picture1[0].
    PictureBox& scores() { return *main->Picture2[0]; }
    PictureBox& partner() { return *main->Picture2[1]; }

    static constexpr Point3 sites[3] = {{2, 1, 0.5}, {-2, -1, 1}, {1, -2.5, -1}};
    static constexpr Point3 samples[4] = {{-1, 2, 0}, {0.5, 2.5, 0.5}, {2.5, 2.5, -0.5}, {2.5, -0.5, 1}};
    // Set in SetUp before each test.
    frmMain* main = nullptr;
};

// --- score plot and trajectory pixels --------------------------------------------------------

TEST_F(EofDisplay, SiteDotsRingsAndTheHighlightSitWhereTheScoresPutThem) {
    // Entry 2 is the second site, point b below, which should gain a ring.
    Envelope.SiteOnEnvelope[2] = true;
    // Choosing "Sequential" for the sites redraws with the current site highlighted, here site 3,
    // point c.
    main->Option3[1].setValue(true); // "Sequential"
    View.CurrentSite = 3;
    drawAll();
    const Point3 a = sites[0], b = sites[1], c = sites[2];
    // An ordinary site: solid in the site colour, no ring.
    EXPECT_EQ(at(scores(), a.x, a.y), colour(Colours.ColourSite));
    // A 9 × 9 square around a holds no axis-coloured pixel, so a has no ring and lies clear of the
    // axis lines.
    EXPECT_EQ(countNear(scores(), a.x, a.y, 4, Colours.ColourAxis), 0);
    // A site on the envelope keeps its fill and gains a ring in the axis colour.
    EXPECT_EQ(at(scores(), b.x, b.y), colour(Colours.ColourSite));
    // More than four pixels rather than an exact count keeps the check independent of the ring's
    // thickness.
    EXPECT_GT(countNear(scores(), b.x, b.y, 4, Colours.ColourAxis), 4);
    // The current site is covered by the highlight dot; no other site is.
    EXPECT_EQ(at(scores(), c.x, c.y), colour(Colours.ColourHighlight));
    EXPECT_EQ(countNear(scores(), a.x, a.y, 4, Colours.ColourHighlight), 0);
    EXPECT_EQ(countNear(scores(), b.x, b.y, 4, Colours.ColourHighlight), 0);
    // Nothing is drawn far from every site.
    EXPECT_EQ(at(scores(), -3, 3), qRgb(255, 255, 255) & 0xffffff);
}

TEST_F(EofDisplay, DotsFollowTheRotationIn3D) {
    // Selecting the option alone redraws the plots in 3-D, with no call to drawAll.
    main->Option4[1].setValue(true); // "3-D" at the start-up tilt
    const Point3 a = sites[0];
    // The expected screen place comes from the same rotation functions; the comparison is in float
    // because the screen arrays hold floats.
    const double x = RotateToScreenX(a.x, a.y, a.z), y = RotateToScreenY(a.x, a.y, a.z);
    EXPECT_FLOAT_EQ(View.SiteScreenX[1], float(x));
    EXPECT_FLOAT_EQ(View.SiteScreenY[1], float(y));
    EXPECT_EQ(at(scores(), x, y), colour(Colours.ColourSite));
    // The unturned place is left empty.
    EXPECT_EQ(countNear(scores(), a.x, a.y, 1, Colours.ColourSite), 0);
}

TEST_F(EofDisplay, TrajectoryIsAnOverlayOnTheFrozenSites) {
    // Entry 3 is the third sample, s3 at (2.5, 2.5), which should get a ring.
    Envelope.FossilOutsideEnvelope[3] = true;
    drawAllWithTrajectory();
    const Point3 s1 = samples[0], s2 = samples[1], s3 = samples[2];
    // The midpoint of the segment from sample 1 (-1, 2) to sample 2 (0.5, 2.5) is (-0.25, 2.25), a
    // point the line must pass through.
    const double mx = (s1.x + s2.x) / 2, my = (s1.y + s2.y) / 2;
    EXPECT_EQ(at(scores(), mx, my), colour(Colours.ColourFossil));
    // The sample outside the envelope has a hollow ring: highlight pixels around its vertex, the
    // vertex itself still in the path's colour.
    EXPECT_GT(countNear(scores(), s3.x, s3.y, 4, Colours.ColourHighlight), 4);
    EXPECT_EQ(at(scores(), s3.x, s3.y), colour(Colours.ColourFossil));
    // Sample 2 is inside the envelope, so no highlight pixel lies within 4 pixels of it.
    EXPECT_EQ(countNear(scores(), s2.x, s2.y, 4, Colours.ColourHighlight), 0);

    // Clearing removes the path and leaves the frozen sites.
    scores().Cls();
    EXPECT_EQ(at(scores(), mx, my), qRgb(255, 255, 255) & 0xffffff);
    EXPECT_EQ(at(scores(), sites[0].x, sites[0].y), colour(Colours.ColourSite));
}

TEST_F(EofDisplay, AnEmptySampleBreaksThePath) {
    // Sample 3 is empty, so neither the segment into it nor the one out of it should be drawn.
    Fossil.FossilSampleEmpty[3] = true;
    drawAllWithTrajectory();
    auto mid = [](const Point3& a, const Point3& b) { return std::pair{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
    const auto [x12, y12] = mid(samples[0], samples[1]);
    const auto [x23, y23] = mid(samples[1], samples[2]);
    const auto [x34, y34] = mid(samples[2], samples[3]);
    EXPECT_EQ(at(scores(), x12, y12), colour(Colours.ColourFossil));
    // A 3 × 3 square at the midpoints (1.5, 2.5) and (2.5, 1) catches a line passing one pixel off
    // the exact midpoint.
    EXPECT_EQ(countNear(scores(), x23, y23, 1, Colours.ColourFossil), 0);
    EXPECT_EQ(countNear(scores(), x34, y34, 1, Colours.ColourFossil), 0);
}

TEST_F(EofDisplay, TheCurrentSampleCarriesASolidHighlightDot) {
    // Sample 2 gets both a ring and, as the current sample, the solid highlight dot.
    Envelope.FossilOutsideEnvelope[2] = true;
    main->Option5[1].setValue(true); // "Sequential"
    View.CurrentSample = 2;
    drawAllWithTrajectory();
    // The solid dot covers the ring and the vertex.
    EXPECT_EQ(at(scores(), samples[1].x, samples[1].y), colour(Colours.ColourHighlight));
    // No other sample carries the highlight, for example sample 4 at (2.5, -0.5).
    EXPECT_EQ(countNear(scores(), samples[3].x, samples[3].y, 4, Colours.ColourHighlight), 0);
}

TEST_F(EofDisplay, TheFirst3DTrajectoryShowsTheRealPositions) {
    // The very first trajectory of the run, drawn in 3-D, before anything has set FossilProjected.
    main->Option4[1].setValue(true);
    // Switching to 3-D on its own must have set FossilProjected, otherwise the trajectory below
    // would not have been drawn.
    ASSERT_TRUE(Flags.FossilProjected);
    for (int i = 1; i <= 4; ++i) {
        const Point3 s = samples[i - 1];
        EXPECT_FLOAT_EQ(View.SampleScreenX[i], float(RotateToScreenX(s.x, s.y, s.z))) << i;
        EXPECT_FLOAT_EQ(View.SampleScreenY[i], float(RotateToScreenY(s.x, s.y, s.z))) << i;
    }
    // In 3-D the segment joins the turned positions, so the midpoint is taken in screen
    // coordinates.
    const double mx = (View.SampleScreenX[1] + View.SampleScreenX[2]) / 2;
    const double my = (View.SampleScreenY[1] + View.SampleScreenY[2]) / 2;
    EXPECT_EQ(at(scores(), mx, my), colour(Colours.ColourFossil));
}

// --- loading plot --------------------------------------------------------------------------

// The loadings are standardised to a standard deviation of 1 under both matrices, so the range
// follows the zoom under both.
TEST_F(EofDisplay, LoadingRangeAndTicksFollowTheZoomUnderBothMatrices) {
    // Each case gives the matrix, the zoom slider value, and the loading range and tick step
    // expected for them.
    struct Case {
        bool correlation;
        int zoom;
        double range;
        int step;
    };
    // The range is 2 to the power of the zoom, from 1 at zoom 0 up to 32 at zoom 5, under either
    // matrix; the step is 2 for range 1, 1 for ranges 2 and 4, and 4 for ranges 16 and 32.
    for (const Case c : {Case{true, 2, 4, 1}, Case{false, 2, 4, 1}, Case{true, 0, 1, 2}, Case{true, 1, 2, 1},
                         Case{false, 4, 16, 4}, Case{true, 5, 32, 4}}) {
        SCOPED_TRACE(std::to_string(c.correlation) + " zoom " + std::to_string(c.zoom));
        Pca.UseCorrelation = c.correlation;
        main->Slider4->setValue(c.zoom);
        // ChangeRange recomputes both ranges from the slider value just set.
        main->ChangeRange();
        EXPECT_EQ(View.LoadingRange, c.range);
        EXPECT_EQ(View.LoadingTickStep, c.step);
        // The loading frame reaches 1.2 times the range, for example -4.8 for range 4.
        EXPECT_EQ(main->Picture1[0]->ScaleLeft(), -1.2 * c.range);
        // The score range takes the same power of two as the loading range.
        EXPECT_EQ(View.ScoreRange, std::pow(2.0, c.zoom));
    }
}

TEST_F(EofDisplay, UnderCorrelationATaxonBeyondOneIsDrawnInsideTheFrame) {
    Pca.UseCorrelation = true;
    // Taxa 1 and 2 now lie beyond 1 on one axis each, at (2.5, 1) and (-1, -2.5); taxon 3 keeps
    // (2, -1.5).
    Eof.EOFLoadings.row(1).head(3) << 0, 2.5, 1;
    Eof.EOFLoadings.row(2).head(3) << 0, -1, -2.5;
    main->Option2[2].setValue(true); // "Hide": only the dots
    drawAll();                       // at the starting zoom
    PictureBox& p = *main->Picture1[0];
    // The whole dot must fit inside the frame, so a centre must lie at least one dot radius inside
    // the 1.2 × range edge.
    const double edge = 1.2 * View.LoadingRange - plotframe::DotRadius(View.LoadingRange);
    for (int k = 1; k <= 3; ++k) {
        const double x = Eof.EOFLoadings(k, 1), y = Eof.EOFLoadings(k, 2);
        SCOPED_TRACE("taxon " + std::to_string(k));
        EXPECT_LT(std::abs(x), edge);
        EXPECT_LT(std::abs(y), edge);
        EXPECT_EQ(at(p, x, y), colour(Colours.ColourAxis));
    }
}

// Taxon 2 sits at (-1.5, 2); each option redraws the loading plot when it is set, and only mode 1
// paints the current taxon in the highlight colour.
TEST_F(EofDisplay, LoadingHighlightOnlyInSequential) {
    PictureBox& p = *main->Picture1[0];
    const double x = Eof.EOFLoadings(2, 1), y = Eof.EOFLoadings(2, 2);
    View.CurrentTaxon = 2;
    for (int mode : {0, 1, 2}) {
        main->Option2[mode].setValue(true);
        EXPECT_EQ(at(p, x, y), colour(mode == 1 ? Colours.ColourHighlight : Colours.ColourAxis)) << mode;
    }
}

TEST_F(EofDisplay, TickLabelSwitchesTheTicksAndRedrawsOnlyWhatExists) {
    // Range 4, step 1: a tick at every whole number, 0.033 r = 0.132 long, above the first axis
    // and right of the second.
    const std::pair<double, double> ticks[] = {{1, 0.09}, {-3, 0.09}, {0.09, 1}, {0.09, -3}};
    const QRgb white = qRgb(255, 255, 255) & 0xffffff;
    PictureBox* pictures[] = {main->Picture1[0], main->Picture2[0]};
    // The tick labels start switched on.
    ASSERT_EQ(main->Check4->Value(), 1);
    drawAll();
    for (PictureBox* p : pictures) {
        for (const auto& [x, y] : ticks)
            EXPECT_NE(at(*p, x, y), white) << x << ", " << y;
        // 0.5 lies halfway between the ticks at 0 and 1, so no tick is drawn there.
        EXPECT_EQ(at(*p, 0.5, 0.09), white); // between two ticks
    }
    main->Check4->setValue(0); // redraws every view that exists
    for (PictureBox* p : pictures) {
        for (const auto& [x, y] : ticks)
            EXPECT_EQ(at(*p, x, y), white) << x << ", " << y;
        // (1, 0) lies on the first axis line, which is drawn with or without ticks.
        EXPECT_NE(at(*p, 1, 0), white); // the axes stay
    }
    // With nothing computed the redraw touches no picture.
    Flags.EOFDone = false;
    Flags.FossilProjected = false;
    for (PictureBox* p : pictures)
        p->Blank(Qt::white);
    const QImage loading = pictures[0]->Image().copy(), scorePlot = pictures[1]->Image().copy();
    main->Check4->setValue(1);
    EXPECT_EQ(pictures[0]->Image(), loading);
    EXPECT_EQ(pictures[1]->Image(), scorePlot);
}

// --- stereo --------------------------------------------------------------------------------

TEST_F(EofDisplay, StereoOnAndOffRestoresEveryMovedControl) {
    // The widths and heights used below are in twips; entry 2 is Frame5 and entry 9 is Frame7.
    std::vector<QWidget*> moved{main->Frame3,      main->Frame4,      main->Frame5,      main->Frame6,
                                main->Command7,    main->Picture1[1], main->Picture2[1], main->Picture1[0],
                                main->Picture2[0], main->Frame7,      main->Slider4};
    std::vector<double> before;
    for (QWidget* w : moved)
        before.push_back(LeftTwips(w));
    const double width = main->ClientWidthTwips(), height = main->ClientHeightTwips();
    const double w = WidthTwips(main->Picture1[0]);

    main->Check1->setValue(1);
    // Turning stereo on widens the client area by one loading-plot width and puts each partner
    // directly to the right of its plot.
    EXPECT_DOUBLE_EQ(main->ClientWidthTwips(), width + w);
    EXPECT_DOUBLE_EQ(LeftTwips(main->Picture1[1]), LeftTwips(main->Picture1[0]) + w);
    EXPECT_DOUBLE_EQ(LeftTwips(main->Picture2[1]),
                     LeftTwips(main->Picture2[0]) + WidthTwips(main->Picture2[0]));
    EXPECT_DOUBLE_EQ(LeftTwips(main->Frame5), before[2] + w);
    EXPECT_DOUBLE_EQ(LeftTwips(main->Frame7), before[9]); // the analysis frames stay

    main->Check1->setValue(0);
    // Turning stereo off must put every moved control back at its old left edge and restore the
    // client size.
    for (std::size_t i = 0; i < moved.size(); ++i)
        EXPECT_DOUBLE_EQ(LeftTwips(moved[i]), before[i]) << i;
    EXPECT_DOUBLE_EQ(main->ClientWidthTwips(), width);
    EXPECT_DOUBLE_EQ(main->ClientHeightTwips(), height);
}

TEST_F(EofDisplay, PartnerTurnsThePointsByThreeDegreesEvenIn2D) {
    main->Check1->setValue(1);
    drawAll();
    for (int i = 1; i <= 3; ++i) {
        const float x = View.SiteScreenX[i], z = View.SiteScreenZ[i];
        EXPECT_FLOAT_EQ(View.SiteStereoX[i], float(StereoShiftX(x, z))) << i;
        EXPECT_NE(View.SiteStereoX[i], View.SiteScreenX[i]) << i;
        // A partner dot keeps the main dot's screen y and takes the shifted x.
        EXPECT_EQ(at(partner(), View.SiteStereoX[i], View.SiteScreenY[i]), colour(Colours.ColourSite)) << i;
    }
}

TEST_F(EofDisplay, PartnerSiteDotsAreSolidWhateverFillTheTrajectoryLeft) {
    main->Check1->setValue(1);
    Envelope.FossilOutsideEnvelope[4] = true; // the partner trajectory leaves its fill hollow
    drawAllWithTrajectory();
    // This asserts the precondition: the partner's fill is left transparent, so the check below
    // shows that the partner site dots set their own fill.
    ASSERT_EQ(partner().FillStyle, PictureBox::FillTransparent);
    // The stereo box redraws the partners on their own, without the main plot's set-up.
    main->Check1->setValue(0);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(at(partner(), View.SiteStereoX[i], View.SiteScreenY[i]), colour(Colours.ColourSite)) << i;
}

// With wrapping over four samples, six Next clicks end on sample 3 when browsing starts at sample
// 1: 2, 3, 4, 1, 2, 3.
TEST_F(EofDisplay, SequentialBrowsingLeavesOneHighlightInThePartner) {
    main->Check1->setValue(1);
    drawAllWithTrajectory();
    main->Option5[1].setValue(true); // "Sequential"
    for (int step = 0; step < 6; ++step)
        main->Command13[1]->click();
    const int current = View.CurrentSample;
    EXPECT_EQ(current, 3);
    for (int i = 1; i <= 4; ++i) {
        // Each partner position is the stereo shift of the sample's screen place, searched in a 5
        // × 5 square.
        const float sx = float(StereoShiftX(View.SampleScreenX[i], View.SampleScreenZ[i]));
        const int marks = countNear(partner(), sx, View.SampleScreenY[i], 2, Colours.ColourHighlight);
        if (i == current)
            EXPECT_GT(marks, 0) << i;
        else
            EXPECT_EQ(marks, 0) << i;
        const int mainMarks =
            countNear(scores(), View.SampleScreenX[i], View.SampleScreenY[i], 2, Colours.ColourHighlight);
        // The main plot likewise must show the highlight at the current sample only.
        EXPECT_EQ(mainMarks > 0, i == current) << i;
    }
}

// --- rotation, tilt, zoom and timers ---------------------------------------------------------

std::vector<int> tickRotation(frmMain& m, int n) {
    std::vector<int> values{m.Slider2[1]->Value()};
    for (int i = 0; i < n; ++i) {
        m.Timer1_Timer();
        values.push_back(m.Slider2[1]->Value());
    }
    return values;
}

// The whole-degree slider only moves when the angle passes a whole degree, which here happens on
// every second tick.
TEST_F(EofDisplay, RotationTimerStepsTheWholeDegreeSlider) {
    main->Option4[1].setValue(true);
    EXPECT_TRUE(main->Timer1->Enabled());
    EXPECT_EQ(tickRotation(*main, 4), (std::vector<int>{0, 0, 1, 1, 2}));
    // Each new degree redraws at that degree.
    EXPECT_DOUBLE_EQ(View.ViewAngles[1], 2 * ViewPi / 180);
    main->Slider2[1]->setValue(0);
    main->Check3->setValue(1); // "Reverse"
    // Reversed, the same ticks count down from the reset slider.
    EXPECT_EQ(tickRotation(*main, 2), (std::vector<int>{0, -1, -2}));
}

TEST_F(EofDisplay, RotationWrapsAtPi) {
    main->Option4[1].setValue(true);
    main->Slider2[1]->setValue(179);
    // 179 degrees plus 0.0170 radians, just under one degree, leaves the angle just below pi, so
    // the next tick crosses it.
    View.ViewAngles[1] += 0.0170; // just short of pi
    main->Timer1_Timer();
    // Crossing pi wraps the slider to -180 and the angle to exactly -pi.
    EXPECT_EQ(main->Slider2[1]->Value(), -180);
    EXPECT_DOUBLE_EQ(View.ViewAngles[1], -ViewPi);
    // Reversed, one tick from -180 wraps the other way to 180.
    main->Check3->setValue(1);
    main->Timer1_Timer();
    EXPECT_EQ(main->Slider2[1]->Value(), 180);
}

TEST_F(EofDisplay, PausedOrStillTheRotateSliderDoesNotDrift) {
    main->Option4[1].setValue(true);
    for (int degree : {13, 26, 91, -47}) {
        main->Slider2[1]->setValue(degree);
        main->Check2->setValue(1); // "Pause"
        EXPECT_FALSE(main->Timer1->Enabled());
        // The timer runs again, but while paused its ticks must leave the slider where it was set.
        main->Slider2_MouseUp(1); // releasing a slider restarts the timer, whose ticks change nothing
        EXPECT_TRUE(main->Timer1->Enabled());
        EXPECT_EQ(tickRotation(*main, 3), (std::vector<int>{degree, degree, degree, degree})) << degree;
        main->Check2->setValue(0);
        // A velocity of 0 only takes effect through Slider3_Click.
        main->Slider3->setValue(0); // velocity 0
        main->Slider3_Click();
        EXPECT_EQ(tickRotation(*main, 3), (std::vector<int>{degree, degree, degree, degree})) << degree;
        // The velocity is put back to 40 so that the next degree starts with rotation on.
        main->Slider3->setValue(40);
        main->Slider3_Click();
    }
}

TEST_F(EofDisplay, TicksIn2DDoNothing) {
    // The three toggles end with Pause unticked, which starts the timer even in 2-D.
    main->Check2->setValue(0);
    main->Check2->setValue(1);
    main->Check2->setValue(0); // unticking Pause starts the timer, also in 2-D
    EXPECT_TRUE(main->Timer1->Enabled());
    EXPECT_EQ(tickRotation(*main, 3), (std::vector<int>{0, 0, 0, 0}));
    // In 2-D the ticks leave the rotation angle at exactly zero.
    EXPECT_EQ(View.ViewAngles[1], 0);
}

TEST_F(EofDisplay, TiltSliderTurnsTheView) {
    main->Option4[1].setValue(true);
    // Pressing the tilt slider stops the rotation timer for as long as the button is held.
    main->Slider2_MouseDown(2);
    EXPECT_FALSE(main->Timer1->Enabled());
    main->Slider2[2]->setValue(60);
    // Setting the tilt slider to 60 turns the view to 60 degrees in radians and redraws at once.
    EXPECT_DOUBLE_EQ(View.ViewAngles[2], 60 * ViewPi / 180);
    const Point3 a = sites[0];
    EXPECT_FLOAT_EQ(View.SiteScreenY[1], float(RotateToScreenY(a.x, a.y, a.z)));
    main->Slider2_MouseUp(2);
    EXPECT_TRUE(main->Timer1->Enabled());
    // Releasing the slider restarts the timer but leaves ViewAngles[0] untouched.
    EXPECT_EQ(View.ViewAngles[0], 0);
}

TEST_F(EofDisplay, ZoomIsMirroredIntoTheDiagramWindow) {
    // With the diagram marked as shown, each zoom is also written into the diagram window's
    // slider.
    Flags.PollenDiagramShown = true;
    for (int zoom : {0, 8, 3}) {
        main->Slider4->setValue(zoom);
        main->Slider4_MouseUp();
        EXPECT_EQ(View.ScoreRange, std::pow(2.0, zoom));
        EXPECT_EQ(FormOf<frmDiagram>().Slider2->Value(), zoom);
        // The score frame reaches 1.2 times the range, for example -307.2 at zoom 8.
        EXPECT_EQ(scores().ScaleLeft(), -1.2 * std::pow(2.0, zoom));
    }
    EXPECT_FALSE(FormOf<frmDiagram>().isVisible()); // written, not shown
    // The diagram window's zoom comes back into the main window's slider and plots.
    FormOf<frmDiagram>().Slider2->setValue(5);
    EXPECT_EQ(main->Slider4->Value(), 5);
    EXPECT_EQ(View.ScoreRange, 32);
    EXPECT_EQ(scores().ScaleLeft(), -1.2 * 32);
}

// Counts the paintings of a widget on the screen.
class PaintCounter : public QObject {
  public:
    // The test resets this count after the pending paints have been flushed.
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        // Returning false lets each paint event go on to the widget.
        return false;
    }
};

TEST_F(EofDisplay, AnArrowKeyOnTheZoomRedrawsThePlotOnceAtTheNewRange) {
    // The form is shown so that paint events reach the score plot.
    main->Show();
    main->Slider4->setEnabled(true); // as the analysis leaves it
    drawAllWithTrajectory();
    PaintCounter counter;
    scores().installEventFilter(&counter);
    // Flushing the pending paints first keeps them out of the count.
    QCoreApplication::processEvents();
    const int zoom = main->Slider4->Value();
    const QPointF before = scores().toPixel(sites[0].x, sites[0].y);
    counter.paints = 0;

    // The right arrow raises the zoom slider by one step.
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(main->Slider4, &right);
    QCoreApplication::processEvents();

    EXPECT_EQ(main->Slider4->Value(), zoom + 1);
    EXPECT_EQ(View.ScoreRange, std::pow(2.0, zoom + 1));
    EXPECT_EQ(scores().ScaleLeft(), -1.2 * std::pow(2.0, zoom + 1));
    // The site is drawn where the new range puts it, and no longer where the old one did.
    const QPointF after = scores().toPixel(sites[0].x, sites[0].y);
    // The site must move by more than 3 pixels, otherwise the old and new places could not be told
    // apart.
    ASSERT_GT(QLineF(before, after).length(), 3);
    EXPECT_EQ(at(scores(), sites[0].x, sites[0].y), colour(Colours.ColourSite));
    EXPECT_NE(scores().Image().pixel(before.toPoint()) & 0xffffff, colour(Colours.ColourSite));
    // The key press must lead to exactly one paint, at the new range.
    EXPECT_EQ(counter.paints, 1);
}

TEST_F(EofDisplay, AZoomWipesTheOldFrozenPlot) {
    drawAllWithTrajectory();
    const QPointF old = scores().toPixel(sites[0].x, sites[0].y);
    ASSERT_EQ(scores().Image().pixel(old.toPoint()) & 0xffffff, colour(Colours.ColourSite));
    // ChangeRange is called after the slider value is set so that the range and the frozen plot
    // are rebuilt.
    main->Slider4->setValue(3);
    main->ChangeRange();
    scores().Cls(); // only the frozen plot remains: the new one, at half the size
    // After Cls the old place of site 1 is white, so nothing of the old frozen plot is left.
    EXPECT_EQ(scores().Image().pixel(old.toPoint()) & 0xffffff, qRgb(255, 255, 255) & 0xffffff);
    EXPECT_EQ(at(scores(), sites[0].x, sites[0].y), colour(Colours.ColourSite));
}

TEST_F(EofDisplay, AxisButtonsRotateTheList) {
    // Element 0 is a placeholder; the five axes in use are 1, 2, 3, 5 and 7.
    View.AxisCount = 5;
    View.DisplayAxes = {0, 1, 2, 3, 5, 7};
    main->Command4[1]->setEnabled(true);
    // Next moves the first axis to the back, so entries 1 to 5 read 2, 3, 5, 7, 1; the later
    // checks compare from entry 1 on.
    main->Command4_Click(1);
    EXPECT_EQ(View.DisplayAxes, (std::vector<i16>{1, 2, 3, 5, 7, 1}));
    // The plots show the first three.
    EXPECT_FLOAT_EQ(View.TaxonScreenX[1], float(Eof.EOFLoadings(1, 2)));
    EXPECT_FLOAT_EQ(View.SiteScreenY[1], float(Eof.RefScores(1, 3)));
    // The first Prev undoes Next; the second moves the last axis, 7, to the front.
    main->Command4_Click(0);
    EXPECT_EQ(std::vector<i16>(View.DisplayAxes.begin() + 1, View.DisplayAxes.end()),
              (std::vector<i16>{1, 2, 3, 5, 7}));
    main->Command4_Click(0);
    EXPECT_EQ(std::vector<i16>(View.DisplayAxes.begin() + 1, View.DisplayAxes.end()),
              (std::vector<i16>{7, 1, 2, 3, 5}));
    // The automatic axis timer steps forward, from 7, 1, 2, 3, 5 back to 1, 2, 3, 5, 7.
    main->Timer2_Timer(); // the automatic change steps like "Next"
    EXPECT_EQ(std::vector<i16>(View.DisplayAxes.begin() + 1, View.DisplayAxes.end()),
              (std::vector<i16>{1, 2, 3, 5, 7}));
}

TEST_F(EofDisplay, TwoOrThreeDRedrawsOnTheSelectedAxesWithoutMoreAxes) {
    View.DisplayAxes = {0, 3, 1, 2};
    main->Option4[1].setValue(true);
    // Choosing 3-D sets the axis count to 3; choosing 2-D then sets it to 2 and stops the rotation
    // timer.
    EXPECT_EQ(View.AxisCount, 3);
    EXPECT_FLOAT_EQ(View.SiteScreenX[1], float(RotateToScreenX(sites[0].x, sites[0].y, sites[0].z)));
    main->Option4[0].setValue(true);
    EXPECT_EQ(View.AxisCount, 2);
    EXPECT_FALSE(main->Timer1->Enabled());
    EXPECT_FLOAT_EQ(View.SiteScreenX[1], float(sites[0].x));
}

TEST_F(EofDisplay, SwitchingDimensionKeepsMoreAxesOnlyForALongerList) {
    struct Case {
        int index, axisCount;
        bool keeps;
    };
    // More axes are kept only when the axis count is larger than the chosen dimension: 2-D keeps
    // them at 3 but not at 2, 3-D keeps them at 4 but not at 3.
    for (const Case c : {Case{0, 2, false}, Case{0, 3, true}, Case{1, 3, false}, Case{1, 4, true}}) {
        View.MoreAxes = true;
        View.AxisCount = i16(c.axisCount);
        View.DisplayAxes = {0, 1, 2, 3, 4};
        main->Timer2->setEnabled(true);
        main->Option4_Click(c.index);
        EXPECT_EQ(View.MoreAxes, c.keeps) << c.index << " " << c.axisCount;
        // The axis timer follows MoreAxes, running only while it is kept.
        EXPECT_EQ(main->Timer2->Enabled(), c.keeps) << c.index << " " << c.axisCount;
        EXPECT_EQ(View.AxisCount, c.axisCount); // the count stays either way
    }
}

TEST_F(EofDisplay, AxisChangeModeSwitchesTimerAndButtons) {
    // Manual mode stops the axis timer, enables the Prev and Next buttons and disables the
    // interval slider; automatic mode does the reverse.
    main->Option6[1].setValue(true);
    EXPECT_FALSE(main->Timer2->Enabled());
    EXPECT_TRUE(main->Command4[0]->isEnabled());
    EXPECT_FALSE(::Enabled(main->Slider5));
    main->Option6[0].setValue(true);
    EXPECT_TRUE(main->Timer2->Enabled());
    EXPECT_FALSE(::Enabled(main->Command4[1]));
    main->Slider5->setValue(7);
    main->Slider5_Click();
    // The interval is the slider value in seconds, so 7 gives 7000 milliseconds.
    EXPECT_EQ(main->Timer2->Interval(), 7000);
}

// --- browsing ------------------------------------------------------------------------------

TEST_F(EofDisplay, PrevAndNextWrapRound) {
    // "Sequential" for the taxa enables the Prev and Next buttons.
    main->Option2[1].setValue(true);
    EXPECT_TRUE(main->Command1[1]->isEnabled());
    View.CurrentTaxon = 3;
    // Next from the last taxon wraps to taxon 1, and the combo shows its name from RefTaxonNames.
    main->Command1[1]->click();
    EXPECT_EQ(View.CurrentTaxon, 1);
    EXPECT_EQ(main->Combo3->Text(), "Pinus");
    main->Command1[0]->click();
    EXPECT_EQ(View.CurrentTaxon, 3);
    EXPECT_EQ(main->Combo3->Text(), "Quercus");

    main->Option3[1].setValue(true);
    View.CurrentSite = 1;
    // Prev from site 1 wraps to site 3.
    main->Command2[0]->click();
    EXPECT_EQ(View.CurrentSite, 3);
    EXPECT_EQ(main->Combo4->Text(), "Gamma");

    // Samples are stepped through the diagram window's slider, loaded hidden for it.
    drawAllWithTrajectory();
    main->Option5[1].setValue(true);
    View.CurrentSample = 4;
    // The diagram slider is put at the current sample before stepping.
    FormOf<frmDiagram>().Slider1->setValue(4);
    main->Command13[1]->click();
    // Next from sample 4 wraps to 1, and the diagram slider and the depth combo follow.
    EXPECT_EQ(View.CurrentSample, 1);
    EXPECT_EQ(FormOf<frmDiagram>().Slider1->Value(), 1);
    EXPECT_EQ(main->Combo1->Text(), "10");
    EXPECT_FALSE(FormOf<frmDiagram>().isVisible());
    main->Command13[0]->click();
    EXPECT_EQ(View.CurrentSample, 4);
    // Prev wraps back to 4, and the diagram's sample box stays ticked.
    EXPECT_EQ(FormOf<frmDiagram>().Check1->Value(), 1);
}

TEST_F(EofDisplay, ChoosingANameTakesTheLastMatch) {
    // "Alpha" names both site 1 and site 3; the choice must land on site 3.
    Ref.RefSiteNames = {"", "Alpha", "Beta", "Alpha"};
    main->Option3[1].setValue(true);
    main->Combo4->setText("Alpha");
    main->Combo4_Click();
    EXPECT_EQ(View.CurrentSite, 3);
    main->Combo4->setText("Nowhere");
    // A name that matches no site leaves the current site unchanged.
    main->Combo4_Click();
    EXPECT_EQ(View.CurrentSite, 3);
    // With the frame not on "Sequential" the combo is disabled and the choice is ignored.
    main->Option3[2].setValue(true);
    main->Combo4->setText("Beta");
    main->Combo4_Click();
    EXPECT_EQ(View.CurrentSite, 3);
}

TEST_F(EofDisplay, TypingIntoTheSampleListOnlyRedrawsTheHighlight) {
    drawAllWithTrajectory();
    main->Option5[1].setValue(true);
    View.CurrentSample = 2;
    // Setting the combo text alone, as typing does, must not change the current sample.
    main->Combo1->setText("40");
    EXPECT_EQ(View.CurrentSample, 2);
    EXPECT_EQ(at(scores(), samples[1].x, samples[1].y), colour(Colours.ColourHighlight));
    main->Combo1->setText("30");
    // Only a choice from the list moves the current sample, and the highlight moves with it.
    main->Combo1_Click(); // a choice from the list
    EXPECT_EQ(View.CurrentSample, 3);
    EXPECT_EQ(at(scores(), samples[2].x, samples[2].y), colour(Colours.ColourHighlight));
    // The old highlight at sample 2 is gone.
    EXPECT_EQ(countNear(scores(), samples[1].x, samples[1].y, 2, Colours.ColourHighlight), 0);
}

TEST_F(EofDisplay, TheFossilDisplayModeAndTheDiagramsSampleBoxFollowEachOther) {
    drawAllWithTrajectory();
    frmDiagram& diagram = FormOf<frmDiagram>();
    main->Option5[1].setValue(true);
    // Sequential mode ticks the diagram's sample box.
    EXPECT_EQ(diagram.Check1->Value(), 1);
    main->Option5[0].setValue(true); // "Show all" leaves the box alone
    EXPECT_EQ(diagram.Check1->Value(), 1);
    // The third mode clears the box and disables the sample combo.
    main->Option5[2].setValue(true);
    EXPECT_EQ(diagram.Check1->Value(), 0);
    EXPECT_FALSE(::Enabled(main->Combo1));
    // Ticking the box in the diagram switches the main window back to Sequential and enables the
    // combo and the Prev button.
    diagram.Check1->setValue(1);
    EXPECT_TRUE(main->Option5[1].Value());
    EXPECT_TRUE(::Enabled(main->Combo1));
    EXPECT_TRUE(::Enabled(main->Command13[0]));
}

// --- colour schemes --------------------------------------------------------------------------

TEST_F(EofDisplay, SchemeSwitchesRecolourOnlyTheViewsThatExist) {
    drawAllWithTrajectory();
    const Point3 a = sites[0];
    const double mx = (samples[0].x + samples[1].x) / 2, my = (samples[0].y + samples[1].y) / 2;
    // The grey scheme draws sites and loading dots in grey 100 and the trajectory in grey 150.
    main->mnuGrey->Trigger();
    EXPECT_EQ(at(scores(), a.x, a.y), qRgb(100, 100, 100) & 0xffffff);
    EXPECT_EQ(at(scores(), mx, my), qRgb(150, 150, 150) & 0xffffff);
    EXPECT_EQ(at(*main->Picture1[0], Eof.EOFLoadings(1, 1), Eof.EOFLoadings(1, 2)),
              qRgb(100, 100, 100) & 0xffffff);

    // Without an EOF analysis only the trajectory is drawn again, over the old score plot.
    Flags.EOFDone = false;
    // The loading plot is copied so that it can be checked as untouched by the colour switch.
    const QImage loading = main->Picture1[0]->Image().copy();
    main->mnuColor->Trigger();
    EXPECT_EQ(main->Picture1[0]->Image(), loading);
    EXPECT_EQ(at(scores(), a.x, a.y), qRgb(100, 100, 100) & 0xffffff);
    EXPECT_EQ(at(scores(), mx, my), colour(Colours.ColourFossil));
}

// --- pop-up menus and copies -----------------------------------------------------------------

TEST_F(EofDisplay, RightButtonShowsThePicturesMenu) {
    // The left button, 1, opens no menu; the right button is 2.
    main->Picture2_MouseDown(0, 1, 0, 0, 0);
    EXPECT_EQ(dialogs.PopupCount(), 0);
    // Each loading picture opens its own menu: index 0 the left one, index 1 the right one.
    const std::pair<int, MenuItem*> cases[] = {{0, main->mnuFig1L}, {1, main->mnuFig1R}};
    for (const auto& [index, menu] : cases) {
        main->Picture1_MouseDown(index, 2, 0, 0, 0);
        EXPECT_EQ(dialogs.LastPopup(), menu->Menu());
    }
    main->Picture2_MouseDown(1, 2, 0, 0, 0);
    EXPECT_EQ(dialogs.LastPopup(), main->mnuFig2R->Menu());
    // The three right clicks give exactly three pop-ups.
    EXPECT_EQ(dialogs.PopupCount(), 3);
}

TEST_F(EofDisplay, CopyTakesTheFrozenPlotWithItsOverlay) {
    drawAllWithTrajectory();
    // Both copies go to the clipboard, so it holds the score plot, the last one copied.
    main->mnuCopy1L_Click();
    main->mnuCopy2L_Click();
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    // Both images are converted to one format so that only their pixels are compared.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32),
              scores().Image().convertToFormat(QImage::Format_RGB32));
    const double mx = (samples[0].x + samples[1].x) / 2, my = (samples[0].y + samples[1].y) / 2;
    // With half 0 each count checks one pixel: the copy holds the trajectory at its midpoint and
    // site 1 at its place.
    EXPECT_EQ(countNear(copied, scores(), mx, my, 0, rgb(Colours.ColourFossil)), 1);
    EXPECT_EQ(countNear(copied, scores(), sites[0].x, sites[0].y, 0, rgb(Colours.ColourSite)), 1);
}

} // namespace
