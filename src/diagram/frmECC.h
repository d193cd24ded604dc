#pragma once
// The EOF-climate correlation window.

#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/picture.h"

class frmECC : public Form {
  public:
    frmECC();
    void Form_Load() override;

    PictureBox* Picture1;
    Slider* Slider1; // zoom exponent, follows the diagram window
};
