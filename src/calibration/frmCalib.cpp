#include "calibration/frmCalib.h"

#include "analogue/frmMAT.h"
#include "app/about_window.h"
#include "chart/chart_windows.h"
#include "data/core/records.h"
#include "display/frmColor.h"

frmCalib::frmCalib() : Form(QStringLiteral("Quendrix 3.0"), 10800, 7800) {
    MenuItem* settings = AddMenu(QStringLiteral("&Settings"));
    ColourSetting = AddItem(settings, QStringLiteral("Colour Settings"));
    MenuItem* about = AddMenu(QStringLiteral("&About"));
    mnuAbout = AddItem(about, QStringLiteral("About Quendrix 3.0"));
    Text1 = new TextBox(Client(), QString(), 120, 7320, 735, 285);
    Text2 = new TextBox(Client(), QString(), 960, 7320, 735, 285);
    Check7 = new CheckBox(Client(), QStringLiteral("Check7"), 1800, 7320, 1200, 285);
    Check7->setVisible(false);
    Slider3 = new Slider(Client(), 120, 6720, 2400, 375, 1, 20, 10);
    Slider4 = new Slider(Client(), 2640, 5160, 375, 1935, 1, 20, 5, Qt::Vertical);
    Slider4->setVisible(false);
    ColourSetting->Click = [] { FormOf<frmColor>().Show(); };
    mnuAbout->Click = [] { FormOf<frmAbout2>().Show(); };
}

void frmCalib::Form_Load() {
    Colours.ZEnhance = float(FormOf<frmMAT>().Slider5->Value() / 100.0);
    Colours.ColourChanged = false;
}

void frmCalib::Form_Activate() {
    Flags.CalibWindowOpen = true;
}

// The calibration window takes its dependent windows with it.
void frmCalib::closeDown() {
    Flags.CalibWindowOpen = false;
    Unload<frmOutPut2>();
    Unload<frmColor>();
    Unload<frmCC1>();
    Unload<frmCC2>();
    Unload<frmPrintSetup>();
    Unload<frmAbout2>();
}

void frmCalib::Form_Unload(int&) {
    closeDown();
}
void frmCalib::Form_Terminate() {
    closeDown();
}
