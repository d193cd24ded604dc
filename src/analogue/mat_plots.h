#pragma once
// Pictures of the reconstruction window that other windows redraw.

#include "data/core/records.h"

#include <QString>

class PictureBox;
class QColor;

// What the shared slot of Picture2 and Picture4 shows: nothing, the error model's scatter, or the
// returned calibration over it. Its caption, pop-up menu and display switches follow the figure.
enum class SlotFigure { None, Scatter, Calibration };
SlotFigure SlotShows();
// The search and the error model, in force for what the reconstruction window shows (its
// settings, the EOFs in use and the climate table); false while it is not loaded.
bool ReconstructionInForce();
bool ErrorModelInForce();
// The returned calibration and the histogram built on it, in force for what the reconstruction
// window shows (its parameter, smoothing level and histogram picture); false while it is not loaded.
bool CalibrationInForce();
bool HistogramInForce();
// The caption of the scatter of parameter p: its own correlation, empty without a pair.
QString ScatterCaption(int p);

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
// Only its envelope colour, from the marks in force, while the window is loaded.
void ColourMATSampleCursor();
// The average curve over Picture4 and Picture3.
void DrawMATCurve();
// The mode curve over Picture4 and Picture3.
void DrawMATProbability();

// The matrix pictures in grid coordinates: Picture4 in grid nodes on both axes (rows upwards),
// Picture3 in histogram columns across (column c is node c + 25) and levels down. The
// reconstruction window's climate axis spans the pictures, and the returned calibration's grid
// lies on it at its own values (node k at RangeMin + (k - 25) x StepWidth of `Returned`), so a
// calibration on another range than the window's is not stretched over the window's range.
void ScaleToCalibrationGrid(PictureBox& p4);
void ScaleToHistogramGrid(PictureBox& p3, int vertSteps);
// One cell of a matrix picture at a grid node (column, row) of the picture's grid coordinates:
// the box half a grid step either side of the node, at least one pixel. Neighbouring cells meet
// edge to edge, so the picture stays whole whether the window's range shows the calibration's
// grid larger or smaller than one pixel a step.
void DrawGridCell(PictureBox& picture, int column, int row, const QColor& colour);

// One ramp-coloured point of the histogram picture; `value` is left holding 20 times the
// probability part of the cell, so callers pass a copy.
void PlotColouredDot(float& value, i16& x, i16& y);
// One two-level point of the histogram picture (light from 2, dark from 1, none below).
void PlotWeightedDot(float& value, i16& x, i16& y);
