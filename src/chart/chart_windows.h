#pragma once
// The calibration chart, the print options and the two confidence-coefficient dialogs.

#include "platform/forms.h"

class frmOutPut2 : public Form {
  public:
    frmOutPut2();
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
