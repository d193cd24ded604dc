// The reconstruction window's current level (level list, arrows and the marker dragged on the
// pictures), its display switches and picture copies, and the histogram matrix.
#include "analogue/frmMAT.h"

#include "analogue/core/hist_matrix.h"
#include "analogue/core/recon_plots.h"
#include "analogue/core/results_in_force.h"
#include "analogue/mat_plots.h"
#include "calibration/frmCalib.h"
#include "diagram/diagram_plots.h"
#include "diagram/frmDiagram.h"
#include "interpolation/interpolation_windows.h"
#include "platform/core/numtext.h"
#include "platform/dialogs.h"
#include "platform/pointer.h"

#include <QClipboard>
#include <QGuiApplication>

#include <cmath>
#include <optional>

namespace {

QString FossilDepth(int k) {
    return k >= 0 && k < int(Fossil.FossilDepths.size()) ? Fossil.FossilDepths[std::size_t(k)] : QString();
}

// Height position p(k) of level k on the depth axis, in levels: the sample number with even
// spacing, otherwise the depth scaled so that the first and last samples sit at 1 and N. Empty
// when a depth label is not a number.
std::optional<double> LevelPosition(int k) {
    if (Fossil.FossilEvenSpacing) return double(k);
    const int n = Fossil.FossilSampleCount;
    const auto d = numtext::StrictNumber(FossilDepth(k));
    const auto d1 = numtext::StrictNumber(FossilDepth(1));
    const auto dn = numtext::StrictNumber(FossilDepth(n));
    if (!d || !d1 || !dn) return std::nullopt;
    // One depth for the whole core: no range to scale by, so the levels stand by number.
    if (*dn == *d1) return double(k);
    return 1 + (n - 1) * (*d - *d1) / (*dn - *d1);
}

void PutOnClipboard(const PictureBox& picture) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    clipboard->clear();
    clipboard->setImage(picture.Background());
}

} // namespace

// ---- the current level ------------------------------------------------------------------------

void frmMAT::Combo3_Click() {
    QPalette palette = Combo3->palette();
    palette.setColor(QPalette::Text, Qt::black);
    Combo3->setPalette(palette);
    for (int k = 1; k <= Fossil.FossilSampleCount; ++k)
        if (Combo3->Text() == FossilDepth(k)) View.CurrentSample = i16(k);
    FormOf<frmDiagram>().Slider1->setValue(View.CurrentSample);
    if (UpDown1->isEnabled() && UpDown1->isVisible()) UpDown1->setFocus();
}

void frmMAT::UpDown1_DownClick() {
    const int n = Fossil.FossilSampleCount;
    View.CurrentSample = i16(View.CurrentSample >= n ? 1 : View.CurrentSample + 1);
    FormOf<frmDiagram>().Slider1->setValue(View.CurrentSample);
    if (Flags.ClimateInterpolated) ShowAnaloguesOnMap();
}

void frmMAT::UpDown1_UpClick() {
    const int n = Fossil.FossilSampleCount;
    View.CurrentSample = i16(View.CurrentSample <= 1 ? n : View.CurrentSample - 1);
    FormOf<frmDiagram>().Slider1->setValue(View.CurrentSample);
    if (Flags.ClimateInterpolated) ShowAnaloguesOnMap();
}

void frmMAT::UpDown1_MouseMove() {
    LevelDragging = false;
    SetMousePointer(PointerDefault);
    if (Check3->Value() == 1) DrawMATSampleCursor();
}

void frmMAT::Picture1_MouseDown(int button, int, double, double) {
    if (button == 2) Dialogs().PopupMenu(*mnuRB1->Menu());
    if (button == 1 && MousePointer() == PointerSizeNS) LevelDragging = true;
}

void frmMAT::Picture3_MouseDown(int button, int, double, double) {
    if (button == 2) Dialogs().PopupMenu(*mnuRB3->Menu());
    if (button == 1 && MousePointer() == PointerSizeNS) LevelDragging = true;
}

void frmMAT::Picture2_MouseDown(int button, int, double, double) {
    if (button == 2) Dialogs().PopupMenu(*mnuRB2->Menu());
}

void frmMAT::Picture4_MouseDown(int button, int, double, double) {
    if (button == 2) Dialogs().PopupMenu(*mnuRB4->Menu());
}

void frmMAT::Picture1_MouseMove(int, int, double, double y) {
    pictureMouseMove(*Picture1, false, y);
}
void frmMAT::Picture3_MouseMove(int, int, double, double y) {
    pictureMouseMove(*Picture3, true, y);
}

void frmMAT::pictureMouseMove(PictureBox& picture, bool histogram, double y) {
    const int n = Fossil.FossilSampleCount;
    if (n < 1) return;
    Slider& levels = *FormOf<frmDiagram>().Slider1;
    const int s = levels.Value();
    double Y = y;
    if (histogram) {
        // Into Picture1's vertical scale.
        if (Picture3->ScaleHeight() == 0) return;
        Y = Picture1->ScaleTop() +
            (Y - Picture3->ScaleTop()) * Picture1->ScaleHeight() / Picture3->ScaleHeight();
    }
    const bool even = Fossil.FossilEvenSpacing;
    const std::optional<double> ps = LevelPosition(s);
    if (!ps) return; // a depth label that is not a number: no marker to find
    const double marker = even ? 10.0 * s : 10.0 * numtext::RoundHalfEven(*ps);
    const double h = std::abs(picture.ScaleHeight());
    const double tolerance = even ? h * 10 / 50 : h * 10 / 500;
    if (tolerance > (Y - marker) * (Y - marker)) {
        SetMousePointer(PointerSizeNS);
        ShowAnaloguesOnMap();
    } else if (!LevelDragging) {
        SetMousePointer(PointerDefault);
    }
    if (!LevelDragging) return;

    int level;
    if (even) {
        level = int(numtext::RoundHalfEven(Y / 10));
    } else {
        double best = 99999;
        level = 0;
        for (int k = 1; k <= n; ++k) {
            const std::optional<double> pk = LevelPosition(k);
            if (!pk) return;
            const double d = (*pk - Y / 10) * (*pk - Y / 10);
            if (d < best) {
                best = d;
                level = k;
            }
        }
    }
    // A level the sample slider does not take is not applied.
    if (level >= levels.Min() && level <= levels.Max()) levels.setValue(level);
}

void frmMAT::pictureMouseUp() {
    LevelDragging = false;
    SetMousePointer(PointerDefault);
    if (Flags.PollenDiagramShown) {
        DrawDiagramCursor();
        DrawDepthCursor();
        DrawDiagramSampleCursor();
    }
    DrawReconstruction();
    DrawMATSampleCursor();
}

void frmMAT::Picture1_MouseUp(int, int, double, double) {
    pictureMouseUp();
}
void frmMAT::Picture3_MouseUp(int, int, double, double) {
    pictureMouseUp();
}

// ---- display switches and copies --------------------------------------------------------------

void frmMAT::Check3_Click() {
    FormOf<frmDiagram>().Check1->setValue(Check3->Value() == 1 ? 1 : 0);
    if (Flags.EccShown) DrawECCScatter();
    DrawReconstruction();
    DrawMATSampleCursor();
}

void frmMAT::Check4_Click(int) {
    DrawReconstruction();
}

void frmMAT::Check5_Click() {
    EnableErrorBarMenus(Check5->Value() == 1);
    DrawMATSampleCursor();
    if (Flags.ReconstructionDone) DrawReconstruction();
    if (Command3->isEnabled() && Command3->isVisible())
        Command3->setFocus();
    else if (Command1->isEnabled() && Command1->isVisible())
        Command1->setFocus();
}

void frmMAT::Option4_Click(int) {
    DrawMATMatrices();
    DrawReconstruction();
}

void frmMAT::Slider5_Change() {
    Colours.ZEnhance = float(Slider5->Value() / 100.0);
    if (CalibrationInForce() && Option4[0].Value()) DrawMATMatrices();
    Colours.ColourChanged = true;
    // Only an open calibration window is asked to recolour: loading it here would withdraw
    // the very result that is shown.
    if (frmCalib* calib = IfLoaded<frmCalib>(); calib && Flags.CalibDone)
        calib->Check7->setValue(1 - calib->Check7->Value());
    Colours.ColourChanged = false;
}

void frmMAT::Slider6_Change() {
    Label6->setCaption(QStringLiteral("Smoothing level: %1").arg(Slider6->Value()));
    DrawReconstruction();
    DrawMATSampleCursor();
    if (Flags.HistDone) {
        blankPicture3();
        dropHistogram();
    }
    // The histogram can be built again at the new smoothing level while its calibration is in force.
    ShowSlot();
}

// ---- the histogram matrix ----------------------------------------------------------------------

void frmMAT::Command4_Click() {
    // The histogram is built on the calibration returned for the parameter shown, or not at all.
    if (!CalibrationInForce()) {
        ShowSlot();
        ErrorMessage(
            QStringLiteral("The calibrated matrix was withdrawn when its parameter, settings, EOFs or "
                           "error model changed: no histogram was built."));
        return;
    }
    HistogramRequest request;
    request.param = ParameterShown();
    // The histogram's columns are the calibration matrix's grid columns.
    request.lo = Returned.RangeMin;
    request.hi = Returned.RangeMax;
    request.smoothing = Slider6->Value();
    // The picture's shape decides the vertical resolution: a square picture gives HorizSteps levels.
    request.vertSteps = VertStepsFor(WidthTwips(Picture3), HeightTwips(Picture3), Grid.HorizSteps);
    // A build that could not finish (no level or grid step, no calibration) is not started, so
    // the picture, the record and the menus stay as they were.
    if (CheckHistogram(request) != HistogramProblem::None) return;

    const QColor white(255, 255, 255);
    Picture3->setBackColor(white);
    Picture3->Blank(white);
    Picture3->Cls();
    BusyPointer busy;
    const int rv = request.vertSteps;
    ProgressBar1->setMax(rv);
    ProgressBar1->setVisible(true);

    ScaleToHistogramGrid(*Picture3, rv);

    const bool probability = Option4[0].Value();
    const int steps = Grid.HorizSteps;
    BuildHistogramMatrix(request, [&](int y) {
        ProgressBar1->setValue(rv - y);
        PictureBatch batch(*Picture3);
        for (int x = 0; x <= steps; ++x) {
            float value = Hist.HistMatrix(1, x, y); // a copy: the coloured dot overwrites it
            i16 column = i16(x), level = i16(y);
            if (probability) {
                if (std::fabs(value) >= 1.0f) PlotColouredDot(value, column, level);
            } else {
                PlotWeightedDot(value, column, level);
            }
        }
    });

    Flags.HistDone = true;
    Hist.Param = i16(request.param);
    Hist.Smoothing = request.smoothing;
    Hist.Search = Recon.SearchStamp;
    Hist.Calibration = Returned.Stamp;
    EnableHistogramMenus(true);
    if (!probability && Check4[0]->Value() == 1) DrawMATProbability();
    // The matrix becomes the background, so later overlays do not erase it.
    Picture3->Freeze();
    Picture3->Cls();
    ShowSlot(); // the histogram in force: "Morvith 2.5" disabled
    DrawReconstruction();
    DrawMATSampleCursor();
    Flags.HistDone = true;
    PanelHeights[3] = Picture3->ScaleHeight();
    ProgressBar1->setVisible(false);
    ProgressBar1->setValue(0);
}

void frmMAT::mnuCopy1_Click() {
    if (ReconstructionInForce()) PutOnClipboard(*Picture1);
}
void frmMAT::mnuCopy2_Click() {
    if (ErrorModelInForce()) PutOnClipboard(*Picture2);
}
void frmMAT::mnuCopy3_Click() {
    if (HistogramInForce()) PutOnClipboard(*Picture3);
}
void frmMAT::mnuCopy4_Click() {
    if (CalibrationInForce()) PutOnClipboard(*Picture4);
}
