#include "interpolation/interpolation_windows.h"

#include "data/core/records.h"

frmQuilmera::frmQuilmera() : Form(QStringLiteral("Quilmera 1.1"), 12000, 7800) {}

// The map window takes its magnifier, accuracy and help windows with it.
void frmQuilmera::Form_Unload(int&) {
    Unload<frmQuilmeraMag>();
    Unload<frmQuilmeraCorrel>();
    Unload<frmQuilmeraHelp>();
}

frmQuilmeraMag::frmQuilmeraMag() : Form(QStringLiteral("Magnifier"), 6000, 6000) {}

frmQuilmeraCorrel::frmQuilmeraCorrel() : Form(QStringLiteral("Accuracy"), 7200, 6000) {}
void frmQuilmeraCorrel::Form_Load() { Flags.AccuracyWindowActive = true; }
void frmQuilmeraCorrel::Form_Activate() { Flags.AccuracyWindowActive = true; }
void frmQuilmeraCorrel::Form_Unload(int&) { Flags.AccuracyWindowActive = false; }
void frmQuilmeraCorrel::Form_Terminate() { Flags.AccuracyWindowActive = false; }

frmQuilmeraHelp::frmQuilmeraHelp() : Form(QStringLiteral("File formats"), 7200, 6000) {}
