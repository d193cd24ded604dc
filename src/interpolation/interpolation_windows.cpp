#include "interpolation/interpolation_windows.h"

#include "analogue/frmMAT.h"
#include "data/core/records.h"

frmQuilmera::frmQuilmera() : Form(QStringLiteral("Quilmera 1.1"), 12000, 7800) {
    Command1 = new CommandButton(Client(), QStringLiteral("Return to Strativ"), 120, 7320, 2055, 375);
}

// The map window takes its magnifier, accuracy and help windows with it.
void frmQuilmera::Form_Unload(int&) {
    Unload<frmQuilmeraMag>();
    Unload<frmQuilmeraCorrel>();
    Unload<frmQuilmeraHelp>();
}

frmQuilmeraMag::frmQuilmeraMag() : Form(QStringLiteral("Magnifier"), 6000, 6000) {}

frmQuilmeraCorrel::frmQuilmeraCorrel() : Form(QStringLiteral("Accuracy"), 7200, 6000) {
    Combo1 = new ComboBox(Client(), 120, 120, 2400, 315);
    // The reconstruction window shows the same parameter.
    Combo1->Change = [this] { FormOf<frmMAT>().Combo1->setText(Combo1->Text()); };
}
void frmQuilmeraCorrel::Form_Load() {
    Flags.AccuracyWindowActive = true;
}
void frmQuilmeraCorrel::Form_Activate() {
    Flags.AccuracyWindowActive = true;
}
void frmQuilmeraCorrel::Form_Unload(int&) {
    Flags.AccuracyWindowActive = false;
}
void frmQuilmeraCorrel::Form_Terminate() {
    Flags.AccuracyWindowActive = false;
}

frmQuilmeraHelp::frmQuilmeraHelp() : Form(QStringLiteral("File formats"), 7200, 6000) {}

// The map draws no marks until the interpolation tool's map exists.
void ShowAnaloguesOnMap() {
    if (!Flags.InterpolationMapActive || !Flags.ReconstructionDone) return;
}
