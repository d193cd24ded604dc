#pragma once
// The interpolation map's shared drawing procedures. The map (frmQuilmera.Picture1) and the
// magnifier (frmQuilmeraMag.Picture2) keep a frozen background of white ground, world outline,
// stations and targets; analogue marks and hover highlights are drawn above it and vanish at
// the next clear.

#include <QColor>

class PictureBox;

namespace map_colours {
inline const QColor Outline{126, 126, 126};
inline const QColor Station{0, 255, 0};
inline const QColor TargetFill{255, 255, 0};
inline const QColor TargetBorder{255, 100, 0};
inline const QColor MissingFill{200, 200, 200};
inline const QColor MissingBorder{126, 126, 0};
inline const QColor Red{255, 0, 0};
inline const QColor Blue{0, 0, 255};
} // namespace map_colours

// The search radius in degrees: the leading number of the interpolation window's radius box.
double SearchRadius();

// Draws chunk `chunk` (1..12) of the world outline on `picture` in its current user scale. Rows
// wholly off the picture are skipped (they would not show) and rows reaching far beyond it are
// cut at a margin in user coordinates, so that a very small extent still draws true lines.
void DrawOutlineChunk(PictureBox& picture, int chunk);

// The whole world outline on a white map, frozen; the reconstruction window's progress bar
// runs from 10 to 130 in twelve steps meanwhile.
void DrawWorldOutline();
// Full redraw of the map from the range boxes: outline and stations, and the targets with the
// analogue marks once the target file has been read.
void RedrawInterpolationMap();
// The targets and the missing-climate marks on the current background, frozen.
void DrawTargetSites();
// Grey discs on the targets whose first climate value is missing, frozen.
void MarkMissingTargets();
// The analogues of the current fossil sample on the map and the magnifier, while a
// reconstruction is shown and the map window is active.
void ShowAnaloguesOnMap();
// Sets the map's scale from its range boxes; false (and the scale kept) when they give no width
// or height. Either way the boxes then read the extent the map is drawn on.
bool ScaleMapFromBoxes();
// The magnifier's square of half-side 1.2 x `radius` around (x, y) framed on the map's background,
// with the analogue marks drawn again above it.
void FrameMagnifiedSquare(float x, float y, double radius);
// Whether a point lies strictly inside the square of half-side `tolerance` around (x, y), the
// bounds taken in single precision.
bool UnderPointer(float lon, float lat, float x, float y, double tolerance);
// The hover highlight of target t on the map and, when it is loaded, the magnifier.
void HighlightTarget(int t);
