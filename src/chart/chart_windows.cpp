#include "chart/chart_windows.h"

frmOutPut2::frmOutPut2() : Form(QStringLiteral("Calibration chart"), 10200, 7800) {}
frmPrintSetup::frmPrintSetup() : Form(QStringLiteral("Print options"), 4800, 3600) {}
frmCC1::frmCC1() : Form(QStringLiteral("Confidence coefficient 1"), 3600, 1800) {}
frmCC2::frmCC2() : Form(QStringLiteral("Confidence coefficient 2"), 3600, 1800) {}
