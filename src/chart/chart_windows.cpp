#include "chart/chart_windows.h"

#include "analogue/frmMAT.h"

frmOutPut2::frmOutPut2() : Form(QStringLiteral("Calibration chart"), 10200, 7800) {
    Slider2 = new Slider(Client(), 120, 7320, 2400, 330, 0, 200, 100);
    Slider2->Change = [this] { Slider2_Change(); };
}

void frmOutPut2::Slider2_Change() {
    FormOf<frmMAT>().Slider5->setValue(Slider2->Value());
}
frmPrintSetup::frmPrintSetup() : Form(QStringLiteral("Print options"), 4800, 3600) {}
frmCC1::frmCC1() : Form(QStringLiteral("Confidence coefficient 1"), 3600, 1800) {}
frmCC2::frmCC2() : Form(QStringLiteral("Confidence coefficient 2"), 3600, 1800) {}
