#pragma once
// The calibration chart, the print options and the two confidence-coefficient dialogs.

#include "platform/controls.h"
#include "platform/forms.h"

class frmOutPut2 : public Form {
  public:
    frmOutPut2();
    void Slider2_Change();

    Slider* Slider2; // Z-axis enhancement, mirrored with the reconstruction window's
};

class frmPrintSetup : public Form {
  public:
    frmPrintSetup();
};

class frmCC1 : public Form {
  public:
    frmCC1();
};

class frmCC2 : public Form {
  public:
    frmCC2();
};
