#include "display/colour_schemes.h"

#include "analogue/mat_plots.h"
#include "app/frmMain.h"
#include "diagram/diagram_plots.h"
#include "display/frmColor.h"
#include "display/plots.h"

namespace {
void useScheme(bool grey) {
    LoadSchemeValues(grey);
    frmMain& main = FormOf<frmMain>();
    main.mnuColor->setChecked(!grey);
    main.mnuGrey->setChecked(grey);
    // Touching the colour-scale window loads it hidden when it is not loaded.
    frmColor& colour = FormOf<frmColor>();
    colour.Slider1->setValue(grey ? 0 : 10);
    colour.Picture2[0]->setVisible(!grey);
    colour.Picture2[1]->setVisible(!grey);
    for (int k = 0; k < 4; ++k) {
        colour.Label0[k]->setVisible(!grey);
        colour.Label1[k]->setVisible(!grey);
    }
    // The window shows the scheme now in force at once, whichever window switched it: its editors
    // and their labels take the new breakpoints, and the bar redraws even when the threshold
    // slider kept its value.
    colour.DrawChannelCurves();
    colour.PlaceBreakpointLabels();
    colour.DrawColourBar();
    RedrawColouredViews();
}
} // namespace

void UseColourScheme() {
    useScheme(false);
}
void UseGreyScheme() {
    useScheme(true);
}

void RedrawColouredViews() {
    RedrawScoreDisplays();
    // The current-sample level lists show a sample outside the envelope in the scheme's highlight.
    ColourMATSampleCursor();
    ColourDiagramSampleBox();
    if (Flags.ReconstructionDone) DrawReconstruction();
    if (Flags.ErrorModelDone) DrawScatterDiagram();
    if (Flags.CalibDone) DrawMATMatrices();
}
