// The view controls of the main window: 2-D or 3-D, the stereo layout, the rotate and tilt
// sliders, the automatic rotation, the zoom of the score plots and the stepping of the displayed
// axes, by hand or by the axis timer.
#include "analogue/frmMAT.h"
#include "app/frmMain.h"
#include "diagram/diagram_plots.h"
#include "diagram/frmDiagram.h"
#include "display/core/browsing.h"
#include "display/core/rotation_timer.h"
#include "display/core/view_geometry.h"
#include "display/envelope_run.h"
#include "display/frmControl.h"
#include "display/plots.h"

#include <cmath>

namespace {

void redrawPlots(const std::vector<i16>& axes, bool trajectory) {
    DrawLoadingPlot(axes[1], axes[2], axes[3]);
    DrawScorePlot(axes[1], axes[2], axes[3]);
    if (trajectory) DrawFossilTrajectory(axes[1], axes[2], axes[3]);
}

} // namespace

void frmMain::Option4_Click(int index) {
    // The axis control panel is loaded hidden when it is not loaded yet; its load disables this
    // window, which is enabled again below.
    frmControl& panel = FormOf<frmControl>();
    panel.Combo1[3]->setEnabled(index == 1);
    panel.Label4->setEnabled(index == 1);
    if (index == 0) {
        Timer1->setEnabled(false);
        if (!View.MoreAxes) {
            View.AxisCount = 2;
        } else if (View.AxisCount < 3) {
            View.MoreAxes = false;
            Timer2->setEnabled(false);
        }
    } else {
        if (Check2->Value() == 0) Timer1->setEnabled(true);
        if (!View.MoreAxes) {
            View.AxisCount = 3;
        } else if (View.AxisCount < 4) {
            View.MoreAxes = false;
            Timer2->setEnabled(false);
        }
    }
    // Without more axes the panel shows them unticked, and the plots show the panel's three axes
    // from now on, not where the axis stepping left them (which could name one EOF twice).
    if (!View.MoreAxes) {
        if (panel.Check1->Value() == 1) panel.Check1->setValue(0);
        for (int i = 1; i <= 3 && i < int(View.DisplayAxes.size()) && i < int(View.SelectedAxes.size()); ++i)
            View.DisplayAxes[std::size_t(i)] = View.SelectedAxes[std::size_t(i)];
    }
    panel.ListAxesInUse(index == 1 ? 3 : 2, true);
    setEnabled(true);
    // Without more axes the plots show the EOFs chosen for the analysis, not the stepped ones.
    const std::vector<i16>& axes = View.MoreAxes ? View.DisplayAxes : View.SelectedAxes;
    DrawLoadingPlot(axes[1], axes[2], axes[3]);
    DrawScorePlot(axes[1], axes[2], axes[3]);
    if (Flags.EnvelopeDone && !View.MoreAxes) ComputeEnvelope();
    if (Fossil.FossilSampleCount > 2) DrawFossilTrajectory(axes[1], axes[2], axes[3]);
    // The dimension is the number of EOFs a search on EOF values sums over, unless the axis list
    // of "Set more axes" stays in force.
    WithdrawReconstructionOnOtherAxes();
    // Every view shows what is in force on the EOFs now in use.
    ShowEnvelopeInForce();
}

void frmMain::Check2_Click() {
    Timer1->setEnabled(Check2->Value() != 1);
}

void frmMain::Slider2_MouseDown(int index) {
    Timer1->setEnabled(false);
    View.ViewAngles[index] = Slider2[index]->Value() * ViewPi / 180;
}

void frmMain::Slider2_Change(int index) {
    View.ViewAngles[index] = Slider2[index]->Value() * ViewPi / 180;
    redrawPlots(View.DisplayAxes, Fossil.FossilSampleCount > 2);
}

void frmMain::Slider2_MouseMove(int index) {
    Slider2_Change(index);
}

void frmMain::Slider2_MouseUp(int index) {
    View.ViewAngles[index] = Slider2[index]->Value() * ViewPi / 180;
    Timer1->setEnabled(true);
}

void frmMain::Slider3_Click() {
    View.RotationStep = float(Slider3->Value() / 4000.0);
}
void frmMain::Slider3_MouseMove() {
    Slider3_Click();
}
void frmMain::Slider3_MouseUp() {
    Slider3_Click();
}

void frmMain::Slider4_Click() {
    ChangeRange();
}
void frmMain::Slider4_MouseMove() {
    ChangeRange();
}
void frmMain::Slider4_MouseUp() {
    ChangeRange();
}

void frmMain::ChangeRange() {
    const int value = Slider4->Value();
    View.ScoreRange = std::pow(2.0, value);
    const auto& a = View.DisplayAxes;
    if (Flags.EOFDone) {
        DrawScorePlot(a[1], a[2], a[3]);
        DrawLoadingPlot(a[1], a[2], a[3]);
    }
    if (Flags.FossilProjected) DrawFossilTrajectory(a[1], a[2], a[3]);
    if (Flags.PollenDiagramShown) {
        // The diagram window's zoom follows; its change handler redraws there.
        FormOf<frmDiagram>().Slider2->setValue(value);
        DrawEOFDiagram();
    }
}

void frmMain::Slider5_Click() {
    Timer2->setEnabled(true);
    Timer2->setInterval(Slider5->Value() * 1000);
}

void frmMain::Timer1_Timer() {
    if (!Option4[1].Value()) return;
    View.ViewAngles[1] =
        RotationTickAngle(View.ViewAngles[1], View.RotationStep, Check2->Value() != 0, Check3->Value() == 1);
    // A new whole degree raises the slider's change handler, which snaps the angle to it and
    // redraws; otherwise the fraction accumulates until the next degree.
    Slider2[1]->setValue(WholeDegreeBelow(View.ViewAngles[1]));
}

void frmMain::Option6_Click(int index) {
    setEnabled(true);
    const bool automatic = index == 0;
    if (index != 0 && index != 1) return;
    Timer2->setEnabled(automatic);
    Slider5->setEnabled(automatic);
    Label7->setEnabled(automatic);
    Command4[0]->setEnabled(!automatic);
    Command4[1]->setEnabled(!automatic);
}

void frmMain::Timer2_Timer() {
    Command4_Click(1);
}

void frmMain::Command4_Click(int index) {
    if (index == 1)
        StepAxesNext(View.DisplayAxes, View.AxisCount);
    else if (index == 0)
        StepAxesPrev(View.DisplayAxes, View.AxisCount);
    else
        return;
    const auto& a = View.DisplayAxes;
    if (Flags.EOFDone) {
        DrawLoadingPlot(a[1], a[2], a[3]);
        DrawScorePlot(a[1], a[2], a[3]);
    }
    if (Flags.FossilProjected) DrawFossilTrajectory(a[1], a[2], a[3]);
}

void frmMain::Check1_Click() {
    // Each partner lies behind its main picture, or stands right of it with the frames moved right
    // to make room; every move is undone by the opposite one.
    const double w = (Check1->Value() == 1 ? 1 : -1) * WidthTwips(Picture1[0]);
    const double w2 = (Check1->Value() == 1 ? 1 : -1) * WidthTwips(Picture2[0]);
    SetClientSizeTwips(float(ClientWidthTwips() + w), ClientHeightTwips());
    for (QWidget* c : std::initializer_list<QWidget*>{Frame3, Frame4, Frame5, Frame6, Command7, Picture1[1]})
        SetLeftTwips(c, float(LeftTwips(c) + w));
    SetLeftTwips(Picture2[1], float(LeftTwips(Picture2[1]) + w2));

    const auto& a = View.DisplayAxes;
    DrawLoadingPlotStereo(a[1], a[2], a[3]);
    DrawScorePlotStereo(a[1], a[2], a[3]);
    if (Fossil.FossilSampleCount > 2) DrawFossilTrajectoryStereo(a[1], a[2], a[3]);
}
