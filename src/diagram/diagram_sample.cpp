// The current fossil sample in the diagram window: the hub that every sample change runs
// through, the sample strip beside the current-sample line, and the pointer on the pictures.
#include "analogue/core/recon_plots.h"
#include "analogue/frmMAT.h"
#include "analogue/mat_plots.h"
#include "app/frmMain.h"
#include "data/core/records.h"
#include "diagram/diagram_plots.h"
#include "diagram/frmDiagram.h"
#include "display/core/envelope.h"
#include "display/plots.h"
#include "platform/core/numtext.h"
#include "platform/dialogs.h"
#include "platform/pointer.h"

#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

// Any k outside FossilDepths, negative or past the end, gives an empty label rather than an
// out-of-range read, so callers can pass a slider or counter value unchecked.
QString SampleLabel(int k) {
    return k >= 0 && k < int(Fossil.FossilDepths.size()) ? Fossil.FossilDepths[std::size_t(k)] : QString();
}

// Position of sample k in sample units: k, or its place between the first and last depth.
double SampleUnits(int k) {
    // The pictures' vertical axis runs at ten units per sample unit, as pictureMouseMove's 10 * k
    // shows, so SamplePosition is divided by 10 here; a position of 35 gives 3.5.
    return SamplePosition(k) / 10.0;
}

// All three text roles are set because labels, check boxes and combo boxes each paint their text
// with a different one.
void SetTextColour(QWidget* w, const QColor& c) {
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, c);
    palette.setColor(QPalette::Text, c);
    palette.setColor(QPalette::ButtonText, c);
    w->setPalette(palette);
}

} // namespace

// Every change of the current sample passes through here: the slider value becomes
// View.CurrentSample, the main window's combo shows its label, and each dependent picture redraws
// only if its flag says it is shown, except the MAT cursor, which is always called.
void frmDiagram::Slider1_Change() {
    View.CurrentSample = i16(Slider1->Value());
    frmMain& main = FormOf<frmMain>();
    main.Combo1->setText(SampleLabel(View.CurrentSample));
    // repaint paints at once instead of queueing, so the main window's label keeps pace while the
    // slider is dragged.
    main.Combo1->repaint();
    if (Flags.PollenDiagramShown) {
        DrawDiagramCursor();
        DrawDepthCursor();
        DrawDiagramSampleCursor();
    }
    if (Flags.ReconstructionDone) DrawReconstruction();
    DrawMATSampleCursor();
    if (Flags.EccShown) DrawECCScatter();
}

// A click redraws only the diagram's cursor line, the sample strip and the reconstruction, not the
// depth cursor or the MAT cursor.
void frmDiagram::Slider1_Click() {
    DrawDiagramCursor();
    DrawDiagramSampleCursor();
    if (Flags.ReconstructionDone) DrawReconstruction();
}

void frmDiagram::Slider1_MouseUp() {
    Slider1_Click();
}

// Returns quietly while the diagram window is not loaded; otherwise re-reads the sample from the
// slider, redraws the main window's score plot (with the trajectory only when there are more than
// two samples), recolours the strip and moves Frame3 to follow the current-sample line.
void DrawDiagramSampleCursor() {
    frmDiagram* f = IfLoaded<frmDiagram>();
    if (!f) return;
    frmMain& main = FormOf<frmMain>();
    main.Option5[1].setValue(true);
    View.CurrentSample = i16(f->Slider1->Value());
    const auto& a = View.DisplayAxes;
    DrawScorePlot(a[1], a[2], a[3]);
    if (Fossil.FossilSampleCount > 2) DrawFossilTrajectory(a[1], a[2], a[3]);

    const int k = f->Slider1->Value();
    const double y = SamplePosition(k);
    const PictureBox& p = *f->Picture1;
    // This converts the sample position into twips down Picture1: the fraction (y - ScaleTop) /
    // ScaleHeight times the height less 60, minus 90. For ScaleTop 0, ScaleHeight 100, height 5415
    // and y 50 this gives 0.5 * 5355 - 90 = 2587.5. A zero ScaleHeight gives 0 instead of dividing
    // by zero.
    const double t = p.ScaleHeight() == 0
                         ? 0.0
                         : float((y - p.ScaleTop()) * (HeightTwips(&p) - 60) / p.ScaleHeight() - 90);
    const int s = View.CurrentSample;
    ColourDiagramSampleBox();
    f->Check1->setCaption(SampleLabel(s));
    f->Combo2->setText(SampleLabel(s));
    // The strip sits 300 twips above the line, measured from Picture1's top; with Picture1 at 1320
    // and t = 2587.5 its top becomes 3607.5.
    SetTopTwips(f->Frame3, TopTwips(f->Picture1) + t - 300);
}

void ColourDiagramSampleBox() {
    frmDiagram* f = IfLoaded<frmDiagram>();
    if (!f) return;
    // A sample outside the envelope turns Check1 dark red and Combo2 the highlight colour; inside
    // it, both are black.
    const bool outside = SampleOutsideEnvelope(View.CurrentSample);
    const Rgb& h = Colours.ColourHighlight;
    SetTextColour(f->Check1, outside ? QColor(200, 0, 0) : QColor(Qt::black));
    SetTextColour(f->Combo2, outside ? QColor(h.R, h.G, h.B) : QColor(Qt::black));
}

void frmDiagram::Check1_Click() {
    frmMain& main = FormOf<frmMain>();
    // The check box keeps main's Option5[1] and Option5[2] opposite each other and sets the MAT
    // window's Check3 to match, before the cursors and the ECC scatter are redrawn.
    if (Check1->Value() == 1) {
        main.Option5[1].setValue(true);
        main.Option5[2].setValue(false);
        FormOf<frmMAT>().Check3->setValue(1);
    } else {
        main.Option5[1].setValue(false);
        main.Option5[2].setValue(true);
        FormOf<frmMAT>().Check3->setValue(0);
    }
    DrawDiagramCursor();
    DrawDepthCursor();
    if (Flags.EccShown) DrawECCScatter();
}

void frmDiagram::Combo2_Click() {
    // The text is reset to black first, so the outside-envelope colour does not linger on a newly
    // chosen label.
    SetTextColour(Combo2, Qt::black);
    // Each sample's label is compared with the typed or chosen text. With duplicate labels the
    // last match wins, and with no match the current sample stays as it was.
    for (int j = 1; j <= Fossil.FossilSampleCount; ++j)
        if (SampleLabel(j) == Combo2->Text()) View.CurrentSample = i16(j);
    Slider1->setValue(View.CurrentSample);
    UpDown1->setFocus();
}

void frmDiagram::UpDown1_DownClick() {
    const int n = Fossil.FossilSampleCount;
    // Down steps to the next sample, wrapping from the last (or beyond) to the first; with 5
    // samples, 3 becomes 4 and 5 becomes 1.
    View.CurrentSample = i16(View.CurrentSample >= n ? 1 : View.CurrentSample + 1);
    Slider1->setValue(View.CurrentSample);
}

void frmDiagram::UpDown1_UpClick() {
    const int n = Fossil.FossilSampleCount;
    // Up steps to the previous sample, wrapping from 1 (or below) to the last; with 5 samples, 1
    // becomes 5.
    View.CurrentSample = i16(View.CurrentSample <= 1 ? n : View.CurrentSample - 1);
    Slider1->setValue(View.CurrentSample);
}

// ---- the pointer ----------------------------------------------------------------------------------

void frmDiagram::Picture1_MouseDown(int button, int, double, double) {
    // Button 2 opens the picture's pop-up menu. Button 1 starts a drag only when pictureMouseMove
    // has already set the north-south pointer because the pointer is near the current-sample line.
    if (button == 2) Dialogs().PopupMenu(*RB1->Menu());
    if (button == 1 && MousePointer() == PointerSizeNS) CursorDragging = true;
}

void frmDiagram::Picture2_MouseDown(int button, int, double, double) {
    if (button == 2) Dialogs().PopupMenu(*RB2->Menu());
    if (button == 1 && MousePointer() == PointerSizeNS) CursorDragging = true;
}

void frmDiagram::Picture1_MouseMove(int, int, double x, double y) {
    // X adds the scrolled-off part (scroll value times the column scale) to the pointer's x, so it
    // can be compared with the unscrolled column edges s * c[i].
    const double X = x + HScroll1->Value() * Diagram.DiagramScaleX;
    const float s = Diagram.DiagramScaleX;
    const std::vector<float>& c = Diagram.TaxonColumnX;
    // N is capped at c.size() - 2 so that c[i + 1] stays in range; with 12 edges and 15 taxa, N is
    // 10 and the highest edge read is c[11].
    const int N = std::min<int>(Fossil.FossilTaxonCount, int(c.size()) - 2);
    const Names& names = Fossil.FossilTaxonNames;
    for (int i = 1; i <= N; ++i)
        if (float(s * c[std::size_t(i)]) < X && X < float(s * c[std::size_t(i) + 1]) && i < int(names.size()))
            Picture1->setToolTip(names[std::size_t(i)]);
    // Past the left edge of the last column the last taxon is named, since no right edge is tested
    // there.
    if (N >= 1 && X > float(s * c[std::size_t(N)]) && N < int(names.size()))
        Picture1->setToolTip(names[std::size_t(N)]);
    pictureMouseMove(y);
}

void frmDiagram::Picture2_MouseMove(int, int, double, double y) {
    pictureMouseMove(y);
}

void frmDiagram::pictureMouseMove(double Y) {
    const int n = Fossil.FossilSampleCount;
    if (n < 1) return;
    const int k = Slider1->Value();
    const bool even = SamplesByNumber();
    // The line lies at 10 * k for evenly spaced samples; otherwise it lies at ten times the
    // sample's position rounded half to even.
    const double line = even ? 10.0 * k : 10.0 * numtext::RoundHalfEven(SampleUnits(k));
    // The pointer counts as near the line when the squared distance is below ScaleHeight / 5; for
    // ScaleHeight 500, that means closer than 10 units. Away from the line, the pointer is reset
    // only when no drag is under way.
    if (float(Picture1->ScaleHeight() * 10 / 50) > float((Y - line) * (Y - line)))
        SetMousePointer(PointerSizeNS);
    else if (!CursorDragging)
        SetMousePointer(PointerDefault);
    if (!CursorDragging) return;

    int choice = 0;
    if (even) {
        // Evenly spaced: Y / 10 rounded half to even names the sample, so Y 34 gives 3 and Y 35
        // gives 4. Otherwise the nearest sample by squared distance wins, with the lower number
        // winning ties because the comparison is strict.
        choice = int(numtext::RoundHalfEven(double(float(Y / 10))));
    } else {
        float best = 99999;
        for (int j = 1; j <= n; ++j) {
            const float e = float((SampleUnits(j) - Y / 10) * (SampleUnits(j) - Y / 10));
            if (e < best) {
                best = e;
                choice = j;
            }
        }
    }
    // Past the first or the last sample the pointer names no sample: nothing is applied.
    if (choice >= 1 && choice <= n) Slider1->setValue(choice);
}

void frmDiagram::pictureMouseUp() {
    // Ends the drag and redraws the cursors and the strip once at the final sample.
    CursorDragging = false;
    SetMousePointer(PointerDefault);
    DrawDiagramCursor();
    DrawDepthCursor();
    DrawDiagramSampleCursor();
}

void frmDiagram::Picture1_MouseUp(int, int, double, double) {
    pictureMouseUp();
}
void frmDiagram::Picture2_MouseUp(int, int, double, double) {
    pictureMouseUp();
}

void frmDiagram::Form_MouseMove(int, int, double, double) {
    // Any move over the form itself ends a drag, so a button released outside the pictures cannot
    // leave CursorDragging set.
    CursorDragging = false;
    SetMousePointer(PointerDefault);
    if (Check1->Value() == 1) DrawDiagramSampleCursor();
}

void frmDiagram::Frame3_MouseMove() {
    // Frame3 and UpDown1 report moves through the event filter; they are treated as moves over the
    // form, so entering the strip ends a drag as well.
    Form_MouseMove(0, 0, 0, 0);
}

void frmDiagram::UpDown1_MouseMove() {
    Form_MouseMove(0, 0, 0, 0);
}
