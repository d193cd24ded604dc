// The " Envelope analysis " frame of the main window: the "Envelop" / "Reset envelope" button
// and the computation it starts. The caption of the button is the state of the display.
#include "display/envelope_run.h"

#include "analogue/frmMAT.h"
#include "analogue/mat_plots.h"
#include "app/frmMain.h"
#include "diagram/diagram_plots.h"
#include "display/core/envelope.h"
#include "platform/core/random.h"
#include "platform/pointer.h"

#include <algorithm>

namespace {

const QString EnvelopCaption = QStringLiteral("Envelop");
const QString ResetCaption = QStringLiteral("Reset envelope");

// Moves the progress bar to direction i, repainting only when the shown percentage changes:
// a repaint per direction would cost more than the directions themselves.
class EnvelopeProgress {
  public:
    explicit EnvelopeProgress(ProgressBar& bar) : bar_(bar) {}
    void operator()(int i) {
        const int percent = int(100LL * i / EnvelopeDirectionTotal);
        if (percent == percent_) return;
        percent_ = percent;
        bar_.setValue(i);
    }

  private:
    ProgressBar& bar_;
    int percent_ = -1;
};

// The current-sample boxes of the reconstruction and diagram windows take the envelope's colour
// of the current sample from the marks in force, at once, not at the next change of sample.
void colourSampleBoxes() {
    ColourMATSampleCursor();
    ColourDiagramSampleBox();
}

} // namespace

void ResetEnvelope() {
    // No envelope is in force until the next computation, whatever the axes.
    Envelope.Inputs.reset();
    // Cleared whenever there is anything to clear: a single site or sample can carry a mark too.
    if (Ref.RefSiteCount >= 1) Envelope.SiteOnEnvelope.assign(std::size_t(Ref.RefSiteCount) + 1, false);
    if (Fossil.FossilSampleCount >= 1)
        Envelope.FossilOutsideEnvelope.assign(std::size_t(Fossil.FossilSampleCount) + 1, false);
    if (Flags.PollenDiagramShown) {
        DrawPollenDiagram();
        DrawEOFDiagram();
    }
    FormOf<frmMain>().Command11->setCaption(EnvelopCaption);
    colourSampleBoxes();
}

void ComputeEnvelope() {
    frmMain& m = FormOf<frmMain>();
    // The timers would redraw the plots half-way; they run again afterwards if they ran before.
    const bool rotating = m.Timer1->Enabled(), stepping = m.Timer2->Enabled();
    m.Timer1->setEnabled(false);
    m.Timer2->setEnabled(false);
    m.Command11->setEnabled(false);
    ResetEnvelope();
    Envelope.EnvelopeTolerance = float(m.Slider1->Value() / 10.0);

    m.ProgressBar1->setVisible(true);
    m.ProgressBar1->setValue(0);
    m.ProgressBar1->setMax(EnvelopeDirectionTotal);
    SetMousePointer(PointerHourglass);

    EnvelopeProgress progress(*m.ProgressBar1);
    if (View.MoreAxes) {
        m.ProgressBar1->setValue(1);
        DrawEnvelopeDirections(ProgramRandom(), true, View.AxisCount, [&progress](int i) { progress(i); });
    } else {
        DrawEnvelopeDirections(ProgramRandom(), false, View.AxisCount);
    }
    m.Picture2[0]->FillStyle = PictureBox::FillSolid;
    MarkEnvelope(View.AxisCount, Envelope.EnvelopeTolerance, [&progress](int i) { progress(i); });

    const std::vector<i16>& a = View.MoreAxes ? View.DisplayAxes : View.SelectedAxes;
    DrawLoadingPlot(a[1], a[2], a[3]);
    DrawScorePlot(a[1], a[2], a[3]);
    DrawFossilTrajectory(a[1], a[2], a[3]);
    Flags.EnvelopeDone = true;
    if (Flags.PollenDiagramShown) {
        DrawPollenDiagram();
        DrawEOFDiagram();
    }
    if (Flags.ReconstructionDone) DrawReconstruction();
    colourSampleBoxes();

    if (rotating) m.Timer1->setEnabled(true);
    if (stepping) m.Timer2->setEnabled(true);
    m.ProgressBar1->setValue(0);
    m.ProgressBar1->setVisible(false);
    SetMousePointer(PointerDefault);
    m.Command11->setCaption(ResetCaption);
    m.Command11->setEnabled(true);
}

void ShowEnvelopeInForce() {
    RedrawScoreDisplays();
    colourSampleBoxes();
    FormOf<frmMain>().Command11->setCaption(EnvelopeInForce() ? ResetCaption : EnvelopCaption);
    // Whatever changed the EOFs in use passes here: the reconstruction window's results follow
    // them as the envelope does (its curve carries the envelope's marks too). Never loads a window
    // that is not on show.
    if (frmMAT* mat = IfLoaded<frmMAT>()) mat->ShowResultsInForce();
}

void frmMain::Command11_Click() {
    if (Command11->Caption() == EnvelopCaption) {
        Command11->setEnabled(false);
        ComputeEnvelope();
    } else {
        ResetEnvelope();
        const auto& a = View.DisplayAxes;
        DrawScorePlot(a[1], a[2], a[3]);
        if (Fossil.FossilSampleCount > 2) DrawFossilTrajectory(a[1], a[2], a[3]);
        if (Flags.ReconstructionDone) DrawReconstruction();
    }
    Command11->setEnabled(true);
    Command14->setEnabled(true);
}
