#pragma once
// The envelope analysis as the main window runs it: ComputeEnvelope (declared with the plots)
// draws the directions, marks the extreme sites and the samples outside and redraws every view
// that shows them; ResetEnvelope clears the marks.

#include "display/plots.h"

void ResetEnvelope();
