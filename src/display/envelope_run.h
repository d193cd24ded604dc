#pragma once
// The envelope analysis as the main window runs it: ComputeEnvelope (declared with the plots)
// draws the directions, marks the extreme sites and the samples outside and redraws every view
// that shows them; ResetEnvelope clears the marks.

#include "display/plots.h"

void ResetEnvelope();
// Every view that shows the envelope's marks drawn again from the marks in force (the plots and
// the diagram window's pictures, the reconstruction curve, the current-sample boxes of the
// reconstruction and diagram windows), and the button offering what the display holds: "Reset
// envelope" while an envelope is in force (EnvelopeInForce), "Envelop" otherwise. Run after
// anything the envelope is computed from changed without a computation (the EOFs in use, the
// tightness), which may withdraw an envelope or bring back one computed on what is now in use.
// The reconstruction window's results follow the EOFs in use with it (frmMAT::ShowResultsInForce).
void ShowEnvelopeInForce();
