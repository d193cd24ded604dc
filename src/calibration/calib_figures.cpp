// The calibration window's figures: the two scatter figures with their fit, the stages that
// compute and draw Fig.3 .. Fig.8, the cell colouring and the full recolouring.
#include "analogue/frmMAT.h"
#include "calibration/core/calib_regression.h"
#include "calibration/core/calib_stages.h"
#include "calibration/frmCalib.h"
#include "display/core/colour_scale.h"
#include "platform/core/numtext.h"
#include "platform/dialogs.h"
#include "platform/pointer.h"

#include <cmath>

namespace {

// Both axes of every figure span 0 .. Side. The 201 grid nodes 25 .. 225 are spread over that
// span, so one node step is 1875 / 200 = 9.375 twips.
constexpr double Side = 1875; // the drawing area of a figure, twips

// Figure position of a grid node: node 25 on the left and bottom edges, node 225 on the right
// and top edges.
double nodeX(double x) {
    // Example: node 125 gives (125 - 25) * 1875 / 200 = 937.5, the middle of the figure.
    return (x - 25) * Side / 200;
}
double nodeY(double y) {
    // Y is flipped because the picture's origin is at the top: node 25 maps to 1875, the bottom
    // edge, and node 225 maps to 0, the top edge.
    return (1 - (y - 25) / 200) * Side;
}

// The colour setting is read on each call, so a changed setting shows on the next redraw.
QColor reconColour() {
    const Rgb& c = Colours.ColourRecon;
    return QColor(c.R, c.G, c.B);
}

double val(const TextBox* t) {
    return numtext::LeadingNumber(t->Text());
}

// The value is rounded to the given decimals before it is formatted. DrawScatter picks the
// decimals from the value's size.
QString rounded(float value, int decimals) {
    return numtext::NumberText(RoundToDecimals(value, decimals));
}

// Gives the level of one colour channel on the colour ramp for value, rounded half to even to an
// integer.
i16 rampLevel(int channel, double value) {
    return i16(numtext::RoundHalfEven(ColourRampLevel(i16(channel), value)));
}

} // namespace

// ---- shared drawing helpers ------------------------------------------------------------------

void frmCalib::paintWhite(PictureBox& p) {
    // The width is reset so that later Line and PSet calls draw one unit wide, whatever an earlier
    // drawing left.
    p.DrawWidth = 1;
    p.FilledBox(0, 0, Side, Side, Qt::white);
}

void frmCalib::blankFigure(PictureBox& p) {
    // Unlike paintWhite, this leaves the figure in the window's colour, the look of a figure with
    // nothing drawn.
    p.Blank(windowColour());
}

void frmCalib::startBar(int min, int max) {
    ProgressBar1->setMin(min);
    ProgressBar1->setMax(max);
    ProgressBar1->setVisible(true);
}

void frmCalib::stopBar() {
    // The value goes back to the minimum before the bar is hidden, so the next run does not show
    // the old position.
    ProgressBar1->setValue(ProgressBar1->Min());
    ProgressBar1->setVisible(false);
}

// Every cell of the shown nodes of one layer, times the figure's drawing factor.
void frmCalib::drawLayer(int index, int layer, double factor) {
    // The batch brackets all PSet calls for the 201 x 201 nodes and is released when the function
    // returns.
    PictureBatch batch(*Picture2[std::size_t(index)]);
    for (int x = 25; x <= 225; ++x)
        for (int y = 25; y <= 225; ++y) {
            // The factor scales the stored value for the ramp; the error and discrete models use
            // CalibRangeWidth / 20, so a width of 20 gives 1.
            float v = float(double(Grid.CalibMatrix(layer, x, y)) * factor);
            Rainbow(v, float(x), float(y), index);
        }
}

void frmCalib::Rainbow(float& value, float x, float y, int index) {
    // Nodes outside 25 .. 225 are ignored, so callers may pass any coordinates.
    if (x < 25 || x > 225 || y < 25 || y > 225) return;
    // The sign is dropped, so negative cells are coloured like positive ones. The caller's
    // variable is overwritten with the absolute value.
    value = std::fabs(value);
    const double z = double(Colours.ZEnhance) * double(value);
    for (int c = 0; c < 3; ++c)
        Colours.CellRGB[c] = rampLevel(c, z);
    // Cells at or below threshold / 1.25 stay unpainted and keep the white from paintWhite.
    // Example: threshold 10 gives 8, so z = 8 is skipped and z = 8.1 is drawn.
    if (float(Colours.ColourThreshold / 1.25) >= float(z)) return;
    Picture2[std::size_t(index)]->PSet(nodeX(x), nodeY(y),
                                       QColor(Colours.CellRGB[0], Colours.CellRGB[1], Colours.CellRGB[2]));
}

// ---- scatter figures ---------------------------------------------------------------------------

// Fig.1 or Fig.2 painted white with the valid pairs of its file as dots. A range with equal ends
// has no place for any pair: the figure stays white.
void frmCalib::drawPairDots(int file) {
    PictureBox& p = *Picture1[std::size_t(file)];
    PictureBatch batch(p);
    paintWhite(p);
    const double min = val(Text1), max = val(Text2);
    if (min == max) return;
    p.FillStyle = PictureBox::FillSolid;
    p.FillColor = reconColour();
    // Maps a value linearly onto 0 .. Side. With min 0 and max 10, the value 2.5 gives 468.75. A
    // range with min above max mirrors the axis.
    const auto at = [min, max](float v) { return (double(v) - min) * Side / (max - min); };
    // Rows are capped at CalibPairRows, the size of the pair table, however many rows the file
    // record claims.
    const int rows = std::min(CalibFields.PairFiles[std::size_t(file)].Rows, CalibPairRows);
    for (int r = 1; r <= rows; ++r) {
        const float x = Grid.CalibPairs(file, r, 1), y = Grid.CalibPairs(file, r, 2);
        // A pair with either value missing is skipped rather than drawn at the missing-value
        // position.
        if (x == float(Missing) || y == float(Missing)) continue;
        // Y is flipped so that larger values sit higher; the radius is 30 twips. Pairs beyond the
        // range fall outside the drawing area.
        p.Circle(at(x), Side - at(y), 30, reconColour());
    }
}

void frmCalib::DrawScatter(int file) {
    // The range is checked before the boxes are read and again at the end, after they may have
    // been refilled from the reconstruction window.
    ValidateRange();
    // Drawing pair file 0, or finding an empty box, takes both range ends from the reconstruction
    // window.
    if (file == 0 || Text1->Text().isEmpty() || Text2->Text().isEmpty()) {
        const frmMAT& mat = FormOf<frmMAT>();
        Text2->setText(mat.Text2->Text());
        Text1->setText(mat.Text1->Text());
    }
    drawPairDots(file);
    // The count and names of pair file 1 are shown again, unless the generated model stands in for
    // it.
    if (!generatedModel()) showPairFile(1);
    // PictDrawn(1) stands for Fig.1 (file 0) and PictDrawn(2) for Fig.2 (file 1). Drawing Fig.2
    // unticks the fit-line box and enables it.
    if (file == 1) {
        PictDrawn(2) = 1;
        Check1->setValue(0);
        Check1->setEnabled(true);
    } else {
        PictDrawn(1) = 1;
        if (!Flags.ClimateInterpolated) Check4->setEnabled(true);
    }
    Picture1[std::size_t(file)]->setEnabled(true);
    // The width is positive whatever the order of the ends: 30 and 10 give 20. The layer drawing
    // factors are derived from it.
    Grid.CalibRangeWidth = float(std::fabs(val(Text1) - val(Text2)));
    // A redraw leaves the generated model; ResetModel unticks Check4.
    if (generatedModel()) ResetModel();
    ValidateRange();
    if (file != 1) return;

    // The fit of pair file 1. Without a line of its own (under two pairs, or all of one X) no
    // caption may show an earlier file's line, and nothing may be built on it.
    const int n = int(numtext::LeadingNumber(Label12[1]->Caption()));
    CalibFields.PairFit1 = n > 1 && PairFileFits(1, n);
    if (!CalibFields.PairFit1) {
        Label13[1]->setCaption(QString());
        Label17->setCaption(QString());
        Label19->setCaption(QString());
        Picture2[0]->setEnabled(false);
        Command3->setEnabled(false);
        return;
    }
    Regression(1);
    const float b = Grid.FitIntercept[1];
    // The intercept shows 3 decimals below 100 and 2 from 100 on. A negative intercept always gets
    // 3, and 123.456 shows as 123.46.
    Label17->setCaption(
        QStringLiteral("y = %1 x + %2").arg(rounded(Grid.FitSlope[1], 3), rounded(b, b < 100 ? 3 : 2)));
    ResidualSpread(n);
    const float sd = Grid.FitResidualSD[1];
    // Fewer decimals as the residual SD grows: 0.123456 shows with 5, 2500 with 2, 20000 with 1.
    const int d = sd < 10 ? 5 : sd < 100 ? 4 : sd < 1000 ? 3 : sd < 10000 ? 2 : 1;
    Label19->setCaption(rounded(sd, d));
    Label13[1]->setCaption(rounded(Grid.FitCorrelation[1], 4));
    // Fig.3 is offered only when both range ends are filled in.
    if (!Text1->Text().isEmpty() && !Text2->Text().isEmpty()) {
        Picture2[0]->setEnabled(true);
        if (!Flags.ClimateInterpolated) GuideFocus(Picture2[0]);
    }
}

void frmCalib::Regression(int file) {
    // The pair count is read back from the file's count caption, so showPairFile must have run
    // first.
    FitPairFile(file, int(numtext::LeadingNumber(Label12[std::size_t(file)]->Caption())));
}

void frmCalib::DrawFittingLine(int file) {
    // Only a line fitted to this file's own pairs is drawn.
    if (!CalibFields.PairFit1) return;
    const double min = val(Text1), max = val(Text2);
    if (min == max) return;
    PictureBox& p = *Picture1[std::size_t(file)];
    p.DrawWidth = 1;
    // The line in the dots' own mapping, so that it lies over them also on a reversed range.
    const double a = Grid.FitSlope[1], b = Grid.FitIntercept[1];
    const auto at = [min, max](double v) { return (v - min) * Side / (max - min); };
    // The line runs from x = min at the left edge to x = max at the right edge. Example: slope 1,
    // intercept 0 and range 0 .. 10 give the diagonal from (0, 1875) to (1875, 0). In grey mode it
    // is black.
    p.Line(0, Side - at(a * min + b), Side, Side - at(a * max + b), Colours.GreyMode ? Qt::black : Qt::red);
    GuideFocus(Picture2[0]);
}

void frmCalib::Check1_Click() {
    // Unticking redraws Fig.2 without the line; ticking draws the line over the dots already
    // there.
    if (Check1->Value() == 0) {
        DrawScatter(1);
        if (PictDrawn(3) == 0) GuideFocus(Picture2[0]);
    } else {
        DrawFittingLine(1);
    }
}

void frmCalib::chRangeRedraw() {
    // The range reaches the window typed or copied from the reconstruction window; neither the
    // redraw nor the reset takes the focus from where the user works.
    FocusHold hold(*this);
    Grid.CalibRangeWidth = float(std::fabs(val(Text1) - val(Text2)));
    const bool redraw = PictDrawn(1) == 1 || PictDrawn(2) == 1;
    // Equal ends would leave the scatter figures white, so while one is shown the last accepted
    // range ends are put back.
    if (redraw && val(Text1) == val(Text2)) {
        const QString min = CalibFields.AcceptedRangeMin, max = CalibFields.AcceptedRangeMax;
        Text1->setText(min);
        Text2->setText(max);
    }
    // The grid follows the range before anything is drawn or run on it, so that every result
    // belongs to the range it is labelled with.
    takeRange();
    if (PictDrawn(1) == 1) {
        drawPairDots(0);
        if (!Flags.ClimateInterpolated) Check4->setEnabled(true);
        // The Label1 captions follow the minimum only when Fig.1 is redrawn, and Label2 follows
        // the maximum only with Fig.2.
        for (::Label* l : Label1)
            l->setCaption(Text1->Text());
    }
    if (PictDrawn(2) == 1) {
        drawPairDots(1);
        for (::Label* l : Label2)
            l->setCaption(Text2->Text());
    }
    if (generatedModel()) ResetModel();
    // Every stage from Fig.3 on was built on the old range and is cleared.
    ResetRange();
}

// ---- error models ---------------------------------------------------------------------------

bool frmCalib::errorModelReady() const {
    return generatedModel() || CalibFields.PairFit1;
}

bool frmCalib::runPossible() const {
    // Fig.1 must be drawn. The error model then comes either from the generated model or from a
    // drawn Fig.2 with its own fit.
    return PictDrawn(1) == 1 && (generatedModel() || (PictDrawn(2) == 1 && CalibFields.PairFit1));
}

namespace {
const QString NoSpreadMessage =
    QStringLiteral("The error model has no spread: the standard deviation of its line is 0.");
}

bool frmCalib::GaussianModel() {
    PictureBox& p = *Picture2[0];
    // Fig.3 is disabled while it is rebuilt, so that a click on it cannot start a run from a
    // half-built model.
    p.setEnabled(false);
    paintWhite(p);
    bool built = false;
    {
        BusyPointer busy;
        startBar(0, 250);
        built = BuildErrorModel([this](int x) { ProgressBar1->setValue(x); });
        // Layer 1 holds the error model and is drawn on Fig.3.
        if (built) drawLayer(0, 1, Grid.CalibRangeWidth / 20.0);
        stopBar();
    }
    if (!built) {
        // Nothing can be built on an empty model: the run stops here.
        ErrorMessage(NoSpreadMessage);
        return false;
    }
    PictDrawn(3) = 1;
    p.setEnabled(true);
    // Fig.4 is offered only with Fig.1 drawn, because the discrete model bins pair file 0.
    if (PictDrawn(1) == 1) {
        Picture2[1]->setEnabled(true);
        GuideFocus(Picture2[1]);
    }
    return true;
}

bool frmCalib::GenerateModelLayer() {
    PictureBox& p = *Picture2[0];
    p.setEnabled(false);
    paintWhite(p);
    bool built = false;
    {
        BusyPointer busy;
        startBar(0, 250);
        // The spread comes from Slider4, the percent of range that Label22 shows.
        built = GenerateErrorModel(Slider4->Value(), [this](int x) { ProgressBar1->setValue(x); });
        if (built) drawLayer(0, 1, Grid.CalibRangeWidth / 20.0);
        stopBar();
    }
    // Both captions are set whether or not the build succeeded.
    Label17->setCaption(QStringLiteral("y = x"));
    Label19->setCaption(numtext::NumberText(Grid.FitResidualSD[1]));
    if (!built) {
        ErrorMessage(NoSpreadMessage);
        return false;
    }
    PictDrawn(3) = 1;
    if (PictDrawn(1) == 1) {
        Picture2[1]->setEnabled(true);
        GuideFocus(Picture2[1]);
    }
    p.setEnabled(true);
    return true;
}

void frmCalib::MultipleMatrix(int a, int b, int c, int index, float scale) {
    BusyPointer busy;
    startBar(0, 250);
    paintWhite(*Picture2[std::size_t(index)]);
    // MultiplyLayers writes layer c from layers a and b; layer c is then drawn on the figure at
    // index.
    MultiplyLayers(a, b, c, [this](int x) { ProgressBar1->setValue(x); });
    drawLayer(index, c, scale);
    stopBar();
}

void frmCalib::DescreteModel() {
    PictureBox& p = *Picture2[1];
    p.setEnabled(false);
    paintWhite(p);
    // Pair file 0's rows are binned first; layers 1 and 0 then give layer 2, which is drawn on
    // Fig.4.
    BinCalibrationData(CalibFields.PairFiles[0].Rows);
    MultipleMatrix(1, 0, 2, 1, Grid.CalibRangeWidth / 20);
    PictDrawn(4) = 1;
    Picture2[2]->setEnabled(true);
    GuideFocus(Picture2[2]);
    p.setEnabled(true);
}

void frmCalib::Check4_Click() {
    // Any change of the box first clears pair file 1's figure and every later stage.
    ResetData(1);
    if (generatedModel()) {
        Command1[1]->setEnabled(false);
        // While the model is on, the run button sits at Picture3[1]; it goes back to Picture3[0]
        // when the model is off.
        Command3->move(Picture3[1]->pos());
        Command3->setEnabled(true);
        for (::Label* l : {Label1[1], Label1[2], Label2[1], Label2[2]})
            l->setEnabled(false);
        Check1->setEnabled(false);
        Slider4->setVisible(true);
        Slider4->setEnabled(true);
        Picture1[1]->FilledBox(0, 0, Side, Side, windowColour());
        Label12[1]->setCaption(QString());
        Label13[1]->setCaption(QString());
        // The model's X name is pair file 0's Y name.
        Label14[1]->setCaption(Label15[0]->Caption());
        Label15[1]->setCaption(QStringLiteral("Error model"));
        Label21[1]->setCaption(QStringLiteral("Generated error model"));
        Label22->setVisible(true);
        Label22->setCaption(QStringLiteral("Std.Dev.: %1 % of range").arg(Slider4->Value()));
        // Fig.2 counts as not drawn, so runPossible relies on generatedModel instead.
        PictDrawn(2) = 0;
        GenerateModelLayer();
        mnuCommonOutput->setEnabled(false);
        Command3->setEnabled(true);
    } else {
        ResetModel();
        Command3->move(Picture3[0]->pos());
        // Fig.2 is redrawn only when pair file 1 holds at least one valid pair.
        if (numtext::LeadingNumber(Label12[1]->Caption()) >= 1) DrawScatter(1);
        mnuCommonOutput->setEnabled(false);
        // Back on pair file 1, the run needs that file's own line.
        Command3->setEnabled(runPossible());
    }
    GuideFocus(Command3);
}

void frmCalib::Slider4_Change() {
    FocusHold hold(*this);
    ResetData(1);
    if (generatedModel()) {
        Command1[1]->setEnabled(false);
        Label22->setCaption(QStringLiteral("Std.Dev.: %1 % of range").arg(Slider4->Value()));
        // The model is rebuilt only while Fig.1 is drawn.
        if (PictDrawn(1) == 1) GenerateModelLayer();
    }
    if (PictDrawn(3) == 1 && runPossible()) Command3->setEnabled(true);
}

// ---- smoothing and normalisation ------------------------------------------------------------

void frmCalib::Smoothing() {
    Picture2[2]->setEnabled(false);
    const int level = Slider3->Value();
    PictureBox& p = *Picture2[2];
    paintWhite(p);
    // The factor shrinks as the level grows. Example: level 5 and width 20 give 2.5 / 5 * 0.75 * 1
    // = 0.375.
    const float factor = float((2.5 / level) * 0.75 * Grid.CalibRangeWidth / 20);
    {
        BusyPointer busy;
        startBar(0, 250);
        SmoothDiscreteModel(level, [this](int x) { ProgressBar1->setValue(x); });
        // Layer 4, the smoothed model, is drawn on Fig.5.
        drawLayer(2, 4, factor);
        stopBar();
    }
    PictDrawn(5) = 1;
    Picture2[3]->setEnabled(true);
    if (PictDrawn(4) == 1) GuideFocus(Picture2[3]);
    p.setEnabled(true);
}

void frmCalib::NormalizeH() {
    PictureBox& p = *Picture2[3];
    p.setEnabled(false);
    p.Cls();
    {
        BusyPointer busy;
        startBar(0, 250);
        // With Check5 ticked, the row pass is not drawn and Fig.6 counts as not drawn, yet its
        // weights are still stored for the column pass.
        const bool skip = Check5->Value() == 1;
        const CalibSampleWeights w =
            NormalizeRows(Slider5->Value(), skip, [this](int y) { ProgressBar1->setValue(y); });
        // NormalizeV reads these weights, so NormalizeH must run before it.
        CalibFields.RowSampleWeight = w.row;
        CalibFields.ColumnSampleWeight = w.column;
        if (skip) {
            PictDrawn(6) = 0;
        } else {
            paintWhite(p);
            drawLayer(3, 5, 1.25 * 20);
            PictDrawn(6) = 1;
        }
        stopBar();
    }
    p.setEnabled(true);
}

void frmCalib::NormalizeV() {
    PictureBox& p = *Picture2[4];
    p.setEnabled(false);
    p.Cls();
    {
        BusyPointer busy;
        startBar(0, 250);
        paintWhite(p);
        // Layer 6 is produced from the thresholds and the weights stored by the row pass.
        NormalizeColumns(Slider6->Value(), {CalibFields.RowSampleWeight, CalibFields.ColumnSampleWeight},
                         [this](int x) { ProgressBar1->setValue(x); });
        // The colours come from the probabilities' absolute values, the median mark aside.
        drawLayer(4, 6, 0.75 * 20);
        stopBar();
    }
    PictDrawn(7) = 1;
    mnuCommonOutput->setEnabled(true);
    p.setEnabled(true);
    Picture2[5]->setEnabled(true);
    GuideFocus(Picture2[5]);
}

void frmCalib::Slider3_Change() {
    FocusHold hold(*this);
    Label7->setCaption(numtext::NumberText(Slider3->Value()));
    // The chain reruns from the smoothing through Fig.8 and the colouring of Fig.7, each stage
    // working on the layer the one before wrote.
    if (PictDrawn(5) != 1) return;
    ResetFromSmoothing();
    Smoothing();
    NormalizeH();
    NormalizeV();
    ComputeConfidenceRegions();
    FitSusono();
}

void frmCalib::Slider3_MouseMove() {
    Label7->setCaption(numtext::NumberText(Slider3->Value()));
}

void frmCalib::Slider5_Change() {
    FocusHold hold(*this);
    Label23->setCaption(QStringLiteral("Threshold: %1 sample(s)").arg(Slider5->Value()));
    if (PictDrawn(6) != 1) return;
    ResetFromNormalizeH();
    NormalizeH();
    NormalizeV();
    ComputeConfidenceRegions();
    FitSusono();
}

void frmCalib::Slider6_Change() {
    FocusHold hold(*this);
    Label24->setCaption(QStringLiteral("Threshold: %1 sample(s)").arg(Slider6->Value()));
    if (PictDrawn(7) != 1) return;
    ResetFromNormalizeV();
    NormalizeV();
    ComputeConfidenceRegions();
    FitSusono();
}

void frmCalib::Check5_Click() {
    // The test is on Fig.7, not Fig.6, because a skipped row pass leaves Fig.6 marked undrawn.
    if (PictDrawn(7) != 1) return;
    ResetFromNormalizeH();
    NormalizeH();
    NormalizeV();
    ComputeConfidenceRegions();
    FitSusono();
}

// ---- confidence regions ---------------------------------------------------------------------

void frmCalib::ComputeConfidenceRegions() {
    PictureBox& p = *Picture2[5];
    p.setEnabled(false);
    LoadDotColours();
    {
        BusyPointer busy;
        startBar(0, 250);
        ::ComputeConfidenceRegions(Slider1->Value(), Slider2->Value(),
                                   [this](int x) { ProgressBar1->setValue(x); });
        PictureBatch batch(p);
        paintWhite(p);
        const QColor dots[2] = {QColor(Colours.DotR[0], Colours.DotG[0], Colours.DotB[0]),
                                QColor(Colours.DotR[1], Colours.DotG[1], Colours.DotB[1])};
        for (int i = 25; i <= 225; ++i)
            for (int j = 25; j <= 225; ++j) {
                // Layer 7 holds the region class. An absolute value of 2 or more takes the first
                // dot colour, exactly 1 the second, and anything else stays white.
                const float c = std::fabs(Grid.CalibMatrix(7, i, j));
                if (c >= 2)
                    p.PSet(nodeX(i), nodeY(j), dots[0]);
                else if (c == 1)
                    p.PSet(nodeX(i), nodeY(j), dots[1]);
            }
        // The dots are frozen, so the Cls in Check2_Click removes only the curves drawn afterwards
        // and keeps the regions.
        p.Freeze();
        stopBar();
    }
    PictDrawn(8) = 1;
    mnuCommonOutput->setEnabled(true);
    Check2->setEnabled(true);
    Check6->setEnabled(true);
    // The curves are drawn over the frozen dots, each as its box asks.
    CalibShowMode();
    CalibShowAve();
    p.setEnabled(true);
    Command10->setEnabled(true);
}

namespace {
void drawPieces(PictureBox& p, const std::vector<CurvePiece>& pieces, const QColor& colour) {
    p.DrawWidth = 1;
    PictureBatch batch(p);
    for (const CurvePiece& c : pieces) {
        // A piece with both ends on one node is a single point; any other piece is a line between
        // the two node positions.
        if (c.x1 == c.x2 && c.row1 == c.row2)
            p.PSet(nodeX(c.x1), nodeY(c.row1), colour);
        else
            p.Line(nodeX(c.x1), nodeY(c.row1), nodeX(c.x2), nodeY(c.row2), colour);
    }
}
} // namespace

void frmCalib::CalibShowMode() {
    if (PictDrawn(8) != 1 || Check2->Value() != 1) return;
    drawPieces(*Picture2[5], ModeCurvePieces(), Colours.GreyMode ? Qt::black : Qt::red);
}

void frmCalib::CalibShowAve() {
    if (PictDrawn(8) != 1 || Check6->Value() != 1) return;
    drawPieces(*Picture2[5], AverageCurvePieces(), Colours.GreyMode ? Qt::black : Qt::blue);
}

void frmCalib::Check2_Click() {
    // The average is drawn before the mode, so the mode curve lies on top where they meet.
    Picture2[5]->Cls();
    CalibShowAve();
    CalibShowMode();
}
void frmCalib::Check6_Click() {
    Check2_Click();
}

void frmCalib::FitSusono() {
    // In grey mode Fig.7 keeps the colours drawLayer gave it.
    if (Colours.GreyMode) return;
    BusyPointer busy;
    // The bar spans 25 .. 225, so it follows the column index directly.
    startBar(25, 225);
    PictureBox& p = *Picture2[4];
    PictureBatch batch(p);
    for (int x = 25; x <= 225; ++x) {
        ProgressBar1->setValue(x);
        for (int y = 25; y <= 225; ++y) {
            const double v =
                double(std::fabs(Grid.CalibMatrix(6, x, y))) * 1.25 * 20 * double(Colours.ZEnhance);
            // Cells inside a region (class 1 or more) take the ramp colour; every other cell is
            // painted white over what Fig.7 showed.
            if (std::fabs(Grid.CalibMatrix(7, x, y)) >= 1) {
                for (int c = 0; c < 3; ++c)
                    Colours.CellRGB[c] = rampLevel(c, v);
            } else {
                Colours.CellRGB[0] = Colours.CellRGB[1] = Colours.CellRGB[2] = 255;
            }
            p.PSet(nodeX(x), nodeY(y), QColor(Colours.CellRGB[0], Colours.CellRGB[1], Colours.CellRGB[2]));
        }
    }
    stopBar();
}

namespace {
// A coefficient slider's value shown in % beside it; with Fig.8 drawn the regions follow.
void coefficientChange(frmCalib& w, int index, bool recompute) {
    frmCalib::FocusHold hold(w);
    const Slider& slider = *(index == 0 ? w.Slider1 : w.Slider2);
    // The slider counts tenths of a percent, so 725 shows as 72.5.
    w.Label4[std::size_t(index)]->setCaption(numtext::NumberText(slider.Value() / 10.0));
    // The mouse-move variant only updates the caption.
    if (!recompute || w.PictDrawn(8) != 1) return;
    w.ResetCoefficient();
    w.ComputeConfidenceRegions();
    w.FitSusono();
}
} // namespace

void frmCalib::Slider1_Change() {
    coefficientChange(*this, 0, true);
}
void frmCalib::Slider2_Change() {
    coefficientChange(*this, 1, true);
}
void frmCalib::Slider1_MouseMove() {
    coefficientChange(*this, 0, false);
}
void frmCalib::Slider2_MouseMove() {
    coefficientChange(*this, 1, false);
}

void frmCalib::Label4_Change(int index) {
    ::Label& caption = *Label4[std::size_t(index)];
    // The caption is turned back into slider units. Example: 150 % gives 1500, which is clamped to
    // 1000 and shown as 100.
    const double value = numtext::RoundHalfEven(numtext::LeadingNumber(caption.Caption()) * 10);
    // The coefficient dialogs take any number; a coefficient lies within 0 .. 100 %.
    const int clamped = int(std::clamp(value, 0.0, 1000.0));
    // The caption is rewritten only when clamping changed the value. An in-range text such as
    // 72.54 stays as typed while the slider takes 725.
    if (clamped != value) caption.setCaption(numtext::NumberText(clamped / 10.0));
    (index == 0 ? Slider1 : Slider2)->setValue(clamped);
}

// ---- recolouring ------------------------------------------------------------------------------

void frmCalib::ResetColour() {
    update();
    BusyPointer busy;
    // The scatter figures are repainted as they are: a recolouring changes no state.
    for (int file = 0; file < 2; ++file) {
        if (PictDrawn(file + 1) == 1) drawPairDots(file);
        Picture1[std::size_t(file)]->update();
    }
    // The fit line is drawn after the dots, so it lies on top of them.
    if (PictDrawn(2) == 1 && Check1->Value() == 1) DrawFittingLine(1);
    // The regions are recomputed because they reload the dot colours.
    if (PictDrawn(8) == 1) ComputeConfidenceRegions();
    startBar(0, 250);
    const double width = Grid.CalibRangeWidth;
    // The factors for Fig.3 to Fig.7 are width / 20 twice, the smoothing factor, then 25 for Fig.6
    // and 25 for Fig.7.
    const double factors[5] = {width / 20, width / 20, 2.5 / Slider3->Value() * 0.75 * width / 20,
                               1.25 * 200 / 10, 1.25 * 200 / 10};
    const int layers[5] = {1, 2, 4, 5, 6};
    std::vector<int> shown;
    // Figure k is Picture2[k], and its drawn flag is PictDrawn(k + 3).
    for (int k = 0; k < 5; ++k)
        if (PictDrawn(k + 3) == 1) {
            paintWhite(*Picture2[std::size_t(k)]);
            shown.push_back(k);
        }
    for (int k : shown)
        Picture2[std::size_t(k)]->BeginBatch();
    // One pass over the nodes draws all shown figures, so the bar moves once per column for all of
    // them.
    for (int x = 25; x <= 225; ++x) {
        ProgressBar1->setValue(x);
        for (int y = 25; y <= 225; ++y)
            for (int k : shown) {
                float v = float(double(Grid.CalibMatrix(layers[k], x, y)) * factors[k]);
                Rainbow(v, float(x), float(y), k);
            }
    }
    for (int k : shown)
        Picture2[std::size_t(k)]->EndBatch();
    if (PictDrawn(7) == 1) FitSusono();
    stopBar();
    // FitSusono leaves the bar at 25 .. 225, so the maximum goes back to 250.
    ProgressBar1->setMax(250);
}

void frmCalib::Check7_Click() {
    ResetColour();
}
