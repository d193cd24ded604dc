#pragma once
// The EOF plots of the main window and the redraw fan-outs that other windows call. Each
// procedure draws into the named pictures of the main window from the program-wide records; the
// three EOF numbers name the first, second and third displayed axis.

#include "data/core/records.h"

// Taxon loadings in frmMain.Picture1(0), its stereo partner in Picture1(1), and the axes-count
// line in Picture3.
void DrawLoadingPlot(i16 axis1, i16 axis2, i16 axis3);
void DrawLoadingPlotStereo(i16 axis1, i16 axis2, i16 axis3);

// Reference-site scores in frmMain.Picture2(0) and its partner Picture2(1), frozen as the
// pictures' backgrounds so that the trajectory and the current-sample mark are an overlay.
void DrawScorePlot(i16 axis1, i16 axis2, i16 axis3);
void DrawScorePlotStereo(i16 axis1, i16 axis2, i16 axis3);
void HighlightCurrentSite();
void HighlightCurrentSiteStereo();

// The fossil samples as a path over the score plot, never frozen.
void DrawFossilTrajectory(i16 axis1, i16 axis2, i16 axis3);
void DrawFossilTrajectoryStereo(i16 axis1, i16 axis2, i16 axis3);
void HighlightCurrentSample();
void HighlightCurrentSampleStereo();

// Redraws every score display that exists (main window plots, diagram window).
void RedrawScoreDisplays();
// Envelope of the reference sites along random directions over the axes in use.
void ComputeEnvelope();
