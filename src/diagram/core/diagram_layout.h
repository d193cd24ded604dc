#pragma once
// What the pollen diagram draws, worked out without any picture: the horizontal column layout,
// the scale ticks of a column, the upright or italic taxon names, the score-axis ticks of the EOF
// pane and the level ticks of the CONISS dendrogram.

#include "data/core/records.h"

#include <vector>

// The horizontal scroll bar's range after a layout, in percent units (32-bit: hundreds of wide
// columns at a small scale overflow 16 bits).
struct DiagramScroll {
    int max = 0;         // overflow T - W rounded; zero or negative when everything fits
    int largeChange = 0; // visible width W rounded
    bool visible = false;
};

// Fills Diagram.TaxonColumnX, DiagramScaleX, ColumnGap and LastColumnMax for the scale slider's
// value (1..10) and the diagram picture's user width. A column is as wide as its taxon's largest
// percentage over all samples, empty ones included. Reads only what the fossil tables hold.
DiagramScroll LayoutColumns(int scaleValue, double scaleWidth = 500);

// Percent marks of a column of the given width: 0 always, then 10, 20, ... while the width is
// greater than the mark plus 5.
std::vector<int> ColumnTicks(float width);

// One flag per taxon 1..count (entry 0 unused): 1 italic, 0 upright. Names ending exactly in
// "ae" or "AE" stand upright; when none does, the whole list stands upright.
std::vector<int> TaxonNameItalics(const Names& names, int count);

// Level ticks of the dendrogram for a top level L: the whole numbers 1, 2, ... while below 1.2 L
// (1 always). Where one pixel column of the pane spans more than one level unit, the ticks step
// by the whole units of a column, so every column that holds a tick still gets one but a pane of
// raw counts (L near 1e9) costs one tick per column, not one per unit.
std::vector<double> ConissLevelTicks(double topLevel, double unitsPerPixel);
