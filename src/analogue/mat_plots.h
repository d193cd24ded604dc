#pragma once
// Pictures of the reconstruction window that other windows redraw.

#include "data/core/records.h"

// The reconstruction curve on Picture1, the coordinates of the other three pictures, their
// curves, the current-sample lines and the scatter when the error model exists.
void DrawReconstruction();
// The error-model scatter on Picture2 and its correlation caption.
void DrawScatterDiagram();
// The calibration and histogram pictures in the probability or confidence view, with the curves
// and current-sample lines of a shown reconstruction over them.
void DrawMATMatrices();
// The current-sample box beside Picture1.
void DrawMATSampleCursor();
// The average curve over Picture4 and Picture3.
void DrawMATCurve();
// The mode curve over Picture4 and Picture3.
void DrawMATProbability();

// One ramp-coloured point of the histogram picture; `value` is left holding 20 times the
// probability part of the cell, so callers pass a copy.
void PlotColouredDot(float& value, i16& x, i16& y);
// One two-level point of the histogram picture (light from 2, dark from 1, none below).
void PlotWeightedDot(float& value, i16& x, i16& y);
