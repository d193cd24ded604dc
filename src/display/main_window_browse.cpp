// Browsing in the main window: which taxa, sites and samples the plots name, the current one of
// each, stepped with Prev./Next or picked from the lists, and the buttons that open the diagram
// window and the axis control panel.
#include "app/frmMain.h"
#include "diagram/diagram_plots.h"
#include "diagram/frmDiagram.h"
#include "display/core/browsing.h"
#include "display/frmControl.h"
#include "display/plot_frame.h"
#include "display/plots.h"

namespace {

void enableBrowsing(bool on, CommandButton* prev, CommandButton* next, ComboBox* combo) {
    prev->setEnabled(on);
    next->setEnabled(on);
    combo->setEnabled(on);
}

void redrawSites() {
    const auto& a = View.DisplayAxes;
    DrawScorePlot(a[1], a[2], a[3]);
    if (Fossil.FossilSampleCount > 2) DrawFossilTrajectory(a[1], a[2], a[3]);
}

} // namespace

void frmMain::Option2_Click(int) {
    const auto& a = View.DisplayAxes;
    DrawLoadingPlot(a[1], a[2], a[3]);
    enableBrowsing(Option2[1].Value(), Command1[0], Command1[1], Combo3);
}

void frmMain::Option3_Click(int) {
    redrawSites();
    enableBrowsing(Option3[1].Value(), Command2[0], Command2[1], Combo4);
}

void frmMain::Option5_Click(int) {
    redrawSites();
    enableBrowsing(Option5[1].Value(), Command13[0], Command13[1], Combo1);
    // The diagram window's current-sample box follows "Sequential" and "Hide"; writing it loads
    // that window hidden when it is not loaded.
    if (Option5[1].Value())
        FormOf<frmDiagram>().Check1->setValue(1);
    else if (Option5[2].Value())
        FormOf<frmDiagram>().Check1->setValue(0);
}

void frmMain::Command1_Click(int index) {
    View.CurrentTaxon = StepItem(View.CurrentTaxon, Ref.RefTaxonCount, index);
    Combo3->setText(plotframe::Name(Ref.RefTaxonNames, View.CurrentTaxon));
    const auto& a = View.DisplayAxes;
    DrawLoadingPlot(a[1], a[2], a[3]);
}

void frmMain::Command2_Click(int index) {
    View.CurrentSite = StepItem(View.CurrentSite, Ref.RefSiteCount, index);
    Combo4->setText(plotframe::Name(Ref.RefSiteNames, View.CurrentSite));
    redrawSites();
}

void frmMain::Command13_Click(int index) {
    View.CurrentSample = StepItem(View.CurrentSample, Fossil.FossilSampleCount, index);
    // The diagram window's sample slider sets the sample everywhere and redraws what shows it.
    FormOf<frmDiagram>().Slider1->setValue(View.CurrentSample);
}

void frmMain::Combo3_Click() {
    MoveRedDot();
}

void frmMain::Combo4_Click() {
    if (::Enabled(Combo4)) {
        View.CurrentSite = LastMatch(Ref.RefSiteNames, Ref.RefSiteCount, Combo4->Text(), View.CurrentSite);
        redrawSites();
    }
    Command2[1]->setFocus();
}

void frmMain::Combo1_Click() {
    if (::Enabled(Combo1))
        View.CurrentSample =
            LastMatch(Fossil.FossilDepths, Fossil.FossilSampleCount, Combo1->Text(), View.CurrentSample);
    Command13[1]->setFocus();
    FormOf<frmDiagram>().Slider1->setValue(View.CurrentSample);
    MoveRedDot();
}

void frmMain::Combo1_Change() {
    if (::Enabled(Combo1)) MoveRedDot();
}

void frmMain::MoveRedDot() {
    const auto& a = View.DisplayAxes;
    if (::Enabled(Combo3)) {
        View.CurrentTaxon =
            LastMatch(Ref.RefTaxonNames, Ref.RefTaxonCount, Combo3->Text(), View.CurrentTaxon);
        DrawLoadingPlot(a[1], a[2], a[3]);
    }
    if (Flags.FossilProjected) {
        // Clearing restores the frozen score plots. The partner is cleared too: its trajectory
        // is an overlay as well, and a highlight left there would stay beside the new one.
        Picture2[0]->Cls();
        Picture2[1]->Cls();
        DrawFossilTrajectory(a[1], a[2], a[3]);
        Picture2[0]->update();
    }
}

void frmMain::Command14_Click() {
    FormOf<frmDiagram>().Show();
    LayoutDiagramColumns();
    DrawPollenDiagram();
    DrawRotatedTaxonNames();
    Command14->setEnabled(false);
}

void frmMain::Command3_Click() {
    FormOf<frmControl>().Show();
}
