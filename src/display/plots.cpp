#include "display/plots.h"

#include "diagram/diagram_plots.h"

void RedrawScoreDisplays() {
    const auto& a = View.DisplayAxes;
    if (Flags.EOFDone) {
        DrawLoadingPlot(a[1], a[2], a[3]);
        DrawScorePlot(a[1], a[2], a[3]);
    }
    if (Flags.FossilProjected) DrawFossilTrajectory(a[1], a[2], a[3]);
    // The pollen diagram ends by redrawing its EOF pane, which the next step draws once more.
    if (Flags.PollenDiagramShown) DrawPollenDiagram();
    if (Flags.EOFDiagramShown) DrawEOFDiagram();
}
