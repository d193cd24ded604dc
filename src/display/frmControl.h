#pragma once
// The axis control panel: chooses the EOF axes in use. While it is open the main window is
// disabled, as for a dialog, without disabling the other windows.

#include "platform/controls.h"
#include "platform/forms.h"

class frmControl : public Form {
  public:
    frmControl();
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    void Form_Terminate() override;
    void Command1_Click(); // "OK"

    CommandButton* Command1;
};
