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

  private:
    void closeDown();
};
