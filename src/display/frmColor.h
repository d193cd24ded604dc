#pragma once
// The colour-scale window: a colour bar, one trapezoid editor per channel and the threshold.

#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/picture.h"

#include <array>

class frmColor : public Form {
  public:
    frmColor();
    void Form_Load() override;
    void Form_Activate() override;
    void Slider1_Change();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    ::Label* Label3;
    Slider* Slider1;
    PictureBox* Picture1;
    std::array<PictureBox*, 3> Picture2;
    std::array<::Label*, 4> Label0, Label1, Label2;
    CommandButton *Command1, *Command2, *Command3;

    void DrawChannelCurves();
    void DrawColourBar();
    void PlaceBreakpointLabels();
};
