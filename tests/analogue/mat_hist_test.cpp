/*
 * Drives the reconstruction window's histogram matrix through its button and menus. SetUp fills
 * the global records with three samples, a 0..20 climate axis in 0.1 steps and a calibration slice
 * with three set cells. window() places the pictures, turns the histogram button on and marks a
 * calibration as returned. Each test then clicks, and checks Flags.HistDone, the Hist record, the
 * menu states, the picture pixels, and that the progress bar and mouse pointer are back to idle.
 * Failing input must leave all of these unchanged, and the save menu items must write the same
 * bytes as the file builders.
 */
#include "analogue/core/hist_matrix.h"
#include "analogue/core/recon_files.h"
#include "analogue/frmMAT.h"
#include "analogue/mat_files.h"
#include "app/frmMain.h"
#include "calibration/frmCalib.h"
#include "platform/pointer.h"
#include "support/window_test.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace {

// Three evenly spaced samples reconstructed at 10 on the axis 0..20 (column 100 of 200), a
// calibration whose column 100 has its mode at 100 and its average at 102, and a square
// histogram picture (200 levels).
class MatHistogram : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The main window is created here because the save tests read its progress bar.
        FormOf<frmMain>();
        // The pointer is reset both here and in TearDown, so a busy pointer left by one test
        // cannot pass another test's idle check.
        SetMousePointer(PointerDefault);
        Colours.ZEnhance = 1;
        // 200 steps of 0.1 from 0 to 20 put the value 10 at column (10 − 0) / 0.1 = 100.
        Grid.HorizSteps = 200;
        Grid.StepWidth = 0.1;
        Returned.RangeMin = 0;
        Returned.RangeMax = 20;
        Returned.StepWidth = 0.1;
        const int n = 3;
        Fossil.FossilSampleCount = n;
        Fossil.FossilEvenSpacing = true;
        Fossil.FossilDepths = {"", "1", "2", "3"};
        Fossil.FossilSampleEmpty.assign(n + 1, false);
        Fossil.DepthScaleTop = 5;
        Fossil.DepthScaleHeight = 30;
        Envelope.FossilOutsideEnvelope.assign(n + 1, false);
        Climate.ClimateParamCount = 1;
        Climate.ClimateParamNames = {"Site", "Tjan"};
        Recon.ReconValues = Table::Constant(n + 1, 2, 10);
        Recon.ReconErrorLow = Table::Constant(n + 1, 2, 8);
        Recon.ReconErrorHigh = Table::Constant(n + 1, 2, 12);
        Recon.AnalogueCount.assign(n + 1, 3);
        View.CurrentSample = 1;
        View.CurrentParam = 1;
        // Nine slices of 251 × 251. The test reads 3.5 back at histogram column 100 from cell (8,
        // 125, 125).
        Grid.CalibMatrix.Allocate(9, 251, 251);
        Grid.CalibMatrix(8, 125, 125) = 3.5f;
        Grid.CalibMatrix(8, 125, 126) = 1.5f;
        Grid.CalibMatrix(8, 125, 127) = -2.25f;
    }
    void TearDown() override {
        SetMousePointer(PointerDefault);
        WindowTest::TearDown();
    }

    frmMAT& window() {
        frmMAT& f = FormOf<frmMAT>();
        // Both pictures are 3000 × 3000 twips. A square picture gives 200 levels, matching
        // VertStepsFor's 200 · height / width.
        PlaceTwips(f.Picture1, 3000, 840, 3000, 3000);
        PlaceTwips(f.Picture3, 9600, 840, 3000, 3000);
        f.Picture3->setVisible(true);
        f.Command4->setVisible(true);
        f.Command4->setEnabled(true);
        // The window's range is set to match the returned 0..20.
        f.Text1->setText("0");
        f.Text2->setText("20");
        // The window's load and the range withdrew everything: a calibration of Tjan is returned.
        MarkCalibrationReturned(1);
        // The smoothing starts at 1; NewSmoothingDropsTheMatrixAndAllowsARebuild changes it to 2.
        f.Slider6->setValue(1);
        // Both Check4 boxes start off; ConfidenceViewWithModeMarksBuildsToo ticks the first.
        f.Check4[0]->setValue(0);
        f.Check4[1]->setValue(0);
        return f;
    }

    // Any non-white pixel shows that something was drawn.
    static bool allWhite(const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (QColor(image.pixel(x, y)) != QColor(255, 255, 255)) return false;
        return true;
    }
    // True only when all three histogram menu items match on.
    static bool histogramMenus(const frmMAT& f, bool on) {
        for (MenuItem* m : {f.mnuSaveMorvith, f.mnuSaveMorvith2, f.mnuCopy3})
            if (m->Enabled() != on) return false;
        return true;
    }
    static void expectIdle() {
        EXPECT_FALSE(FormOf<frmMAT>().ProgressBar1->isVisibleTo(&FormOf<frmMAT>()));
        EXPECT_EQ(FormOf<frmMAT>().ProgressBar1->Value(), 0);
        EXPECT_EQ(MousePointer(), PointerDefault);
    }
    // The file without its "Date/Time: " line, which holds the moment of writing.
    static QList<QByteArray> withoutStamp(const QByteArray& bytes) {
        // Splitting on '\n' keeps each '\r', so lines compare exactly. A file with a single line
        // is kept whole.
        QList<QByteArray> lines = bytes.split('\n');
        if (lines.size() > 1) lines.removeAt(1);
        return lines;
    }
};

TEST_F(MatHistogram, ButtonBuildsAndDrawsTheMatrix) {
    frmMAT& f = window();
    f.Option4[0].setValue(true);
    f.Command4->Click();
    EXPECT_TRUE(Flags.HistDone);
    EXPECT_TRUE(histogramMenus(f, true));
    EXPECT_FALSE(f.Command4->isEnabled());
    // The square picture yields 200 levels, so levels 0, 100 and 200 are checked.
    EXPECT_EQ(Hist.VertSteps, 200);
    // Every level has the curve at column 100 and so its calibration column.
    for (int y : {0, 100, 200}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(Hist.HistMatrix(1, 100, y), 3.5f);
        EXPECT_EQ(Hist.HistLevelFrom[std::size_t(y)], 100);
        EXPECT_EQ(Hist.HistLevelTo[std::size_t(y)], 102);
    }
    EXPECT_FALSE(allWhite(f.Picture3->Background()));
    // The stored panel height must follow the picture's scale height after drawing.
    EXPECT_DOUBLE_EQ(f.PanelHeights[3], f.Picture3->ScaleHeight());
    expectIdle();
    EXPECT_TRUE(dialogs.Messages().empty());
}

// On a window's range narrower than the calibration's, a histogram column is wider than a pixel
// and its cells still meet: every level holds the whole calibration column here, so each row of
// the picture is painted without a break from the window's left edge to its right.
TEST_F(MatHistogram, CellsMeetOnANarrowerWindow) {
    // Filling rows 25 to 225 puts a cell on every one of the 201 levels.
    for (int row = 25; row <= 225; ++row)
        Grid.CalibMatrix(8, 125, row) = 2.5f;
    frmMAT& f = window();
    // The range 14 to 20 is 60 steps of 0.1, so each histogram column is several pixels wide.
    f.Text1->setText("14"); // 60 of the calibration's 200 steps across the picture
    // Changing the range withdraws the calibration, so it is marked as returned again before the
    // slot is shown.
    MarkCalibrationReturned(1);
    f.ShowSlot();
    f.Option4[1].setValue(true);
    f.Command4->Click();
    ASSERT_TRUE(Flags.HistDone);
    const QImage& image = f.Picture3->Background();
    const QColor light(200, 255, 200);
    int brokenRows = 0, paintedRows = 0;
    // A row counts as broken if the light cell colour covers only part of its width.
    for (int y = 0; y < image.height(); ++y) {
        int painted = 0;
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == light) ++painted;
        if (painted > 0) ++paintedRows;
        if (painted > 0 && painted < image.width()) ++brokenRows;
    }
    EXPECT_GT(paintedRows, image.height() * 9 / 10);
    EXPECT_EQ(brokenRows, 0);
}

// Level 0 lies in the picture's top row only when both end samples are empty; otherwise a margin
// of 2.5 % of the levels lies above it.
TEST_F(MatHistogram, NoMarginsWhenBothEndSamplesAreEmpty) {
    const auto topRowWhite = [](const QImage& image) {
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, 0)) != QColor(255, 255, 255)) return false;
        return true;
    };
    for (bool bothEmpty : {false, true}) {
        SCOPED_TRACE(bothEmpty);
        // Both end samples are set together: either both are empty or neither is.
        Fossil.FossilSampleEmpty[1] = Fossil.FossilSampleEmpty[3] = bothEmpty;
        frmMAT& f = window();
        f.Option4[0].setValue(true);
        f.Command4->Click();
        ASSERT_TRUE(Flags.HistDone);
        EXPECT_EQ(topRowWhite(f.Picture3->Background()), !bothEmpty);
        EXPECT_FALSE(allWhite(f.Picture3->Background()));
        // Unloading means the second pass starts from a freshly loaded window.
        Unload<frmMAT>();
    }
}

TEST_F(MatHistogram, ConfidenceViewWithModeMarksBuildsToo) {
    frmMAT& f = window();
    f.Option4[1].setValue(true);
    f.Check4[0]->setValue(1);
    f.Command4->Click();
    EXPECT_TRUE(Flags.HistDone);
    EXPECT_FALSE(allWhite(f.Picture3->Background()));
    expectIdle();
}

// Equal ends of the climate axis or a missing calibration would divide by zero or read beyond
// the calibration: the button then leaves the picture, the record and the menus as they were.
TEST_F(MatHistogram, UnusableInputLeavesEverythingAsItWas) {
    const struct {
        const char* name;
        void (*spoil)(frmMAT&);
    } cases[] = {
        // The histogram's columns are the calibration's grid, whatever the window's own range.
        {"calibration without a grid step", [](frmMAT&) { Returned.RangeMax = Returned.RangeMin; }},
        {"no calibration", [](frmMAT&) { Grid.CalibMatrix = Table3F(); }},
        {"flat picture", [](frmMAT& f) { PlaceTwips(f.Picture3, 9600, 840, 60000, 15); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmMAT& f = window();
        // Known values are set before the click so that unchanged ones prove the button did
        // nothing. VertSteps 7 is never produced by the setup.
        Flags.HistDone = false;
        f.EnableHistogramMenus(false);
        Hist.VertSteps = 7;
        c.spoil(f);
        f.Command4->Click();
        EXPECT_FALSE(Flags.HistDone);
        EXPECT_TRUE(histogramMenus(f, false));
        EXPECT_TRUE(f.Command4->isEnabled());
        EXPECT_EQ(Hist.VertSteps, 7);
        expectIdle();
        EXPECT_TRUE(dialogs.Messages().empty());
        // The calibration and RangeMax are restored so that each case carries only its own fault.
        Grid.CalibMatrix.Allocate(9, 251, 251);
        Returned.RangeMax = 20;
    }
}

TEST_F(MatHistogram, NewSmoothingDropsTheMatrixAndAllowsARebuild) {
    frmMAT& f = window();
    // The histogram is built once here, before the smoothing changes.
    f.Command4->Click();
    ASSERT_TRUE(Flags.HistDone);
    f.Slider6->setValue(2);
    EXPECT_FALSE(Flags.HistDone);
    EXPECT_TRUE(histogramMenus(f, false));
    EXPECT_TRUE(f.Command4->isEnabled());
    f.Command4->Click();
    EXPECT_TRUE(Flags.HistDone);
}

TEST_F(MatHistogram, MenuItemsWriteTheirFiles) {
    frmMAT& f = window();
    f.Command4->Click();
    Grid.CalibMatrix(6, 125, 125) = 0.5f;
    Ref.RefSiteCount = 2;
    // Two reference sites with Missing estimates leave the scatter without valid pairs.
    Climate.RefClimate = Table::Constant(3, 2, 4);
    Recon.RefClimateEstimate = Table::Constant(3, 2, Missing);
    // These settings are gathered from the window's controls, except for the smoothing and grid
    // numbers, which are fixed here. The builders are called with them directly.
    const MatrixFileSettings expected = [&] {
        MatrixFileSettings s;
        s.minAnalogues = f.Slider3->Value();
        s.maxAnalogues = f.Slider1->Value();
        s.threshold = f.Slider2->Value() / 100.0;
        s.inverseWeighting = f.Check1->Value() == 1;
        s.squaredDistance = f.Option3[0].Value();
        s.enhance = f.Check2->Value() == 1;
        s.squareRoot = f.Option2[0].Value();
        s.xSmoothing = 10;
        s.ySmoothing = 5;
        s.smoothedLevels = 1;
        s.lo = 0;
        s.step = 0.1;
        return s;
    }();
    const struct {
        MenuItem* item;
        QByteArray bytes;
    } cases[] = {
        {f.mnuSaveScatter, ScatterPairBytes(1)},
        {f.mnuSaveScatter2, ScatterPairBytes(1)},
        {f.mnuSaveQuendrix, QuendrixLightBytes("-", expected, 1)},
        {f.mnuSaveQuendrix2, QuendrixLightBytes("-", expected, 1)},
        {f.mnuSaveMorvith, MorvithMatrixBytes("-", expected, 1)},
        {f.mnuSaveMorvith2, MorvithMatrixBytes("-", expected, 1)},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        // Each case writes to its own file, file0.csv to file5.csv.
        const QString path = dir.filePath(QStringLiteral("file%1.csv").arg(n++));
        dialogs.ExpectSave(path);
        c.item->Click();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        // Files starting with "Strativ carry a time-stamp line and are compared without it. The
        // others are compared byte for byte.
        if (c.bytes.startsWith("\"Strativ"))
            EXPECT_EQ(withoutStamp(written), withoutStamp(c.bytes));
        else
            EXPECT_EQ(written, c.bytes);
        EXPECT_FALSE(FormOf<frmMain>().ProgressBar1->isVisibleTo(&FormOf<frmMain>()));
        EXPECT_EQ(FormOf<frmMain>().ProgressBar1->Value(), 0);
        EXPECT_EQ(MousePointer(), PointerDefault);
    }
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(MatHistogram, CancelOrAnUnwritableFile) {
    window().Command4->Click();
    Grid.CalibMatrix(6, 125, 125) = 0.5f;
    // Each save function is run twice: once cancelled, and once aimed at a folder that does not
    // exist.
    for (void (*save)() : {SaveScatter, SaveQuendrix, SaveMorvith}) {
        // The message count is taken again on each pass, so each pass adds at most one message.
        const std::size_t shown = dialogs.Messages().size();
        // A cancelled dialog writes no file and shows no message.
        dialogs.ExpectSave(std::nullopt);
        save();
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
        EXPECT_EQ(dialogs.Messages().size(), shown);

        const QString path = dir.filePath("missing/folder/matrix.csv");
        dialogs.ExpectSave(path);
        // The unwritable path must produce exactly one "Error" message naming it, and no file.
        dialogs.ExpectMessage(path);
        save();
        ASSERT_EQ(dialogs.Messages().size(), shown + 1);
        EXPECT_EQ(dialogs.Messages().back().title, "Error");
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_EQ(MousePointer(), PointerDefault);
        EXPECT_FALSE(FormOf<frmMain>().ProgressBar1->isVisibleTo(&FormOf<frmMain>()));
    }
}

} // namespace
