#include "diagram/frmDiagram.h"

#include "analogue/frmMAT.h"
#include "analogue/mat_plots.h"
#include "app/frmMain.h"
#include "data/core/records.h"
#include "diagram/diagram_plots.h"
#include "diagram/frmECC.h"
#include "display/plots.h"

#include <algorithm>
#include <cmath>

frmDiagram::frmDiagram() : Form(QStringLiteral("Diagram"), 10800, 7200) {
    QWidget* w = Client();
    Picture1 = new PictureBox(w, 120, 120, 7800, 6480);
    Picture2 = new PictureBox(w, 8040, 120, 2640, 6480);
    Slider1 = new Slider(w, 120, 6720, 5400, 330, 1, 10, 1);
    Slider2 = new Slider(w, 5640, 6720, 3000, 330, 0, 10, 2);
    Check1 = new CheckBox(w, QStringLiteral("Current sample"), 8760, 6720, 1920, 285);
    Slider1->Change = [this] { Slider1_Change(); };
    Slider2->Change = [this] { Slider2_Change(); };
    Check1->Click = [this] { Check1_Click(); };
    Slider2->MouseUp = [this](int, int, double, double) { Slider2_MouseUp(); };
}

void frmDiagram::Form_Load() {
    Slider1->setMin(1);
    // A window loaded before any fossil sample exists still has a valid one-step range.
    Slider1->setMax(std::max<int>(1, Fossil.FossilSampleCount));
    Slider1->setValue(View.CurrentSample);
}

void frmDiagram::Slider1_Change() {
    View.CurrentSample = i16(Slider1->Value());
    if (View.CurrentSample >= 0 && View.CurrentSample < i16(Fossil.FossilDepths.size()))
        FormOf<frmMain>().Combo1->setText(Fossil.FossilDepths[View.CurrentSample]);
    if (Flags.PollenDiagramShown) {
        DrawDiagramCursor();
        DrawDepthCursor();
        DrawDiagramSampleCursor();
    }
    if (Flags.ReconstructionDone) DrawReconstruction();
    DrawMATSampleCursor();
    if (Flags.EccShown) DrawECCScatter();
}

void frmDiagram::Slider2_Change() {
    const int value = Slider2->Value();
    FormOf<frmMain>().Slider4->setValue(value);
    View.ScoreRange = std::pow(2.0, value);
    const auto& a = View.DisplayAxes;
    DrawScorePlot(a[1], a[2], a[3]);
    DrawFossilTrajectory(a[1], a[2], a[3]);
    DrawEOFDiagram();
    if (Flags.EccShown) FormOf<frmECC>().Slider1->setValue(value);
}

// The current-sample box: the main window's "Sequential" or "Hide" and the reconstruction
// window's box follow it.
void frmDiagram::Check1_Click() {
    frmMain& main = FormOf<frmMain>();
    if (Check1->Value() == 1) {
        main.Option5[1].setValue(true);
        FormOf<frmMAT>().Check3->setValue(1);
    } else {
        main.Option5[2].setValue(true);
        FormOf<frmMAT>().Check3->setValue(0);
    }
    DrawDiagramCursor();
    DrawDepthCursor();
    if (Flags.EccShown) DrawECCScatter();
    DrawEOFDiagram();
}

// Releasing the zoom slider redraws the main window's score plot and trajectory at the zoom
// the change handler has already applied.
void frmDiagram::Slider2_MouseUp() {
    const auto& a = View.DisplayAxes;
    DrawScorePlot(a[1], a[2], a[3]);
    DrawFossilTrajectory(a[1], a[2], a[3]);
}

void frmDiagram::closeDown() {
    Flags.PollenDiagramShown = false;
    if (frmMain* main = IfLoaded<frmMain>()) main->Command14->setEnabled(true);
}

void frmDiagram::Form_Unload(int&) {
    closeDown();
}
void frmDiagram::Form_Terminate() {
    closeDown();
}
