#pragma once
// The pollen diagram window. Its sample slider is the one place the current fossil sample is
// set: every window that moves the sample writes this slider.

#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/picture.h"

class frmDiagram : public Form {
  public:
    frmDiagram();
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_Terminate() override;
    void Slider1_Change();
    void Slider2_Change();
    void Check1_Click();
    void Slider2_MouseUp();

    PictureBox *Picture1, *Picture2;
    Slider* Slider1;  // current sample
    Slider* Slider2;  // zoom exponent, mirrored with the main window's
    CheckBox* Check1; // current sample shown

  private:
    void closeDown();
};
