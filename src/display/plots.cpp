#include "display/plots.h"

// The plots draw nothing until their drawing code arrives with the EOF display; the callers
// already reach them by these names under their flags.
void DrawLoadingPlot(i16, i16, i16) {}
void DrawScorePlot(i16, i16, i16) {}
void DrawFossilTrajectory(i16, i16, i16) {}
void RedrawScoreDisplays() {}
void ComputeEnvelope() {}
