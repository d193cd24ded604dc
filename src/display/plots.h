#pragma once
// The EOF plots of the main window and the redraw fan-outs that other windows call. Each
// procedure draws into the named pictures of the main window from the program-wide records.

#include "data/core/records.h"

void DrawLoadingPlot(i16 axis1, i16 axis2, i16 axis3);
void DrawScorePlot(i16 axis1, i16 axis2, i16 axis3);
void DrawFossilTrajectory(i16 axis1, i16 axis2, i16 axis3);
// Redraws every score display that exists (main window plots, diagram window).
void RedrawScoreDisplays();
// Envelope of the reference sites along random directions over the axes in use.
void ComputeEnvelope();
