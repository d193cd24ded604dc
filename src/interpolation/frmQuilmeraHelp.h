#pragma once
// The interpolation tool's help window: the layouts of the station file and the target file.

#include "platform/controls.h"
#include "platform/forms.h"

class frmQuilmeraHelp : public Form {
  public:
    frmQuilmeraHelp();

    Frame *Frame1, *Frame2;
    Label *Label1, *Label2, *Label7, *Label10, *Label5, *Label6, *Label8;
    Label *Label3[2], *Label4[2];
};
