#pragma once
// The calibration window.

#include "platform/controls.h"
#include "platform/forms.h"

class frmCalib : public Form {
  public:
    frmCalib();
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    void Form_Terminate() override;

    MenuItem *mnuAbout, *ColourSetting;
    TextBox *Text1, *Text2; // the calibration range, copied from the reconstruction window
    CheckBox* Check7;       // hidden: a change of its value asks for the figures' recolouring
    Slider* Slider3;        // smoothing level in % of the range
    Slider* Slider4;        // hidden: spread of the generated model in % of the range

  private:
    void closeDown();
};
