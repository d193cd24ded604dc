#pragma once
// The envelope analysis as the main window runs it: ComputeEnvelope (declared with the plots)
// draws the directions, marks the extreme sites and the samples outside and redraws every view
// that shows them; ResetEnvelope clears the marks.

#include "display/plots.h"

void ResetEnvelope();
// After the EOFs in use changed without a computation: redraws every view on the display axes,
// with the envelope only where it was computed on the EOFs now in use (EnvelopeInForce), and
// the button offers what the display holds: "Envelop" once the marks belong to other EOFs.
void ShowAxesInUse();
