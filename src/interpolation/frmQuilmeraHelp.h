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

  protected:
    // Escape closes the window: without a window manager it has no close box, and it would stay
    // over the tool's controls.
    void keyPressEvent(QKeyEvent* event) override;
};
