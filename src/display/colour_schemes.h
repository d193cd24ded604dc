#pragma once
// The two scheme switches: load a variant of the colour model, bring the menu ticks and the
// colour-scale window into line, and redraw every open view under its flag.

#include "display/core/colour_scale.h"

void UseColourScheme();
void UseGreyScheme();
// The redraw chain shared by both switches.
void RedrawColouredViews();
