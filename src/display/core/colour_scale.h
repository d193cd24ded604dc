#pragma once
// The one definition of the colour scale: a trapezoid per channel over four breakpoints, and
// the two variants (colour and grey) of the palette and scale.

#include "data/core/records.h"

// Level 0..255 of one channel (0 red, 1 green, 2 blue) for a value under the current
// ColourBreaks. Applies no threshold; the slopes are not rounded.
double ColourRampLevel(i16 channel, double value);

// Loads one whole variant into ColourScheme: palette, breakpoints, threshold and GreyMode.
// Dot colours, ZEnhance and ColourChanged are left alone.
void LoadSchemeValues(bool grey);

// Sets the breakpoints and the threshold of one variant only (the main window's start-up sets
// them once more after the scheme switch).
void LoadSchemeBreaks(bool grey);

// The two dot colours (light, dark) of the current variant, as the dot figures set them.
void LoadDotColours();
