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
    void Slider1_MouseUp();
    // The channel editors: index 0 red, 1 green, 2 blue; x, y in twips.
    void Picture2_MouseDown(int index, double x, double y);
    void Picture2_MouseMove(int index, double x, double y);
    void Picture2_MouseUp(int index, double x, double y);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    ::Label* Label3;
    Slider* Slider1;
    PictureBox* Picture1;
    std::array<PictureBox*, 3> Picture2;
    std::array<::Label*, 4> Label0, Label1, Label2;
    CommandButton *Command1, *Command2, *Command3;

    // (channel, corner): the handle is being dragged; all false while no button is held.
    std::array<std::array<bool, 4>, 3> HandleGrabbed{};

    void DrawChannelCurves();
    void DrawColourBar();
    void PlaceBreakpointLabels();

  private:
    // Handle positions of one corner of an editor, in twips.
    double handleX(int channel, int corner) const;
    double handleY(int channel, int corner) const;
    bool inReach(int channel, int corner, double x, double y) const;
    // Takes the pointer position into the grabbed corners of the editor.
    void moveGrabbed(int channel, double x);
};
