/*
 * Calls Unload once for each secondary window class, from the first about window through the
 * calibration, chart and coefficient windows. The order matters only in that each window's own
 * unload handler runs at its turn.
 */
#include "app/shutdown.h"

#include "analogue/frmMAT.h"
#include "app/about_window.h"
#include "calibration/frmCalib.h"
#include "chart/chart_windows.h"
#include "diagram/frmDiagram.h"
#include "diagram/frmECC.h"
#include "display/frmColor.h"
#include "display/frmControl.h"
#include "eof/frmCorrelVar.h"
#include "interpolation/interpolation_windows.h"

void UnloadAllForms() {
    Unload<frmAbout1>();
    Unload<frmControl>();
    Unload<frmMAT>();
    Unload<frmColor>();
    Unload<frmECC>();
    Unload<frmCorrelVar>();
    Unload<frmQuilmera>();
    Unload<frmQuilmeraCorrel>();
    Unload<frmQuilmeraHelp>();
    Unload<frmQuilmeraMag>();
    Unload<frmPrintSetup>();
    Unload<frmOutPut2>();
    Unload<frmDiagram>();
    Unload<frmCalib>();
    Unload<frmCC1>();
    Unload<frmCC2>();
    Unload<frmAbout2>();
}
