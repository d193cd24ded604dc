#pragma once
// The reconstruction window.

#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/picture.h"

#include <array>

class frmMAT : public Form {
  public:
    frmMAT();
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_Terminate() override;

    TextBox *Text1, *Text2; // lower and upper bound of the climate axis
    ComboBox* Combo1;       // climate parameter
    Frame* Frame5;          // current-sample box
    ComboBox* Combo3;       // level list
    UpDown* UpDown1;
    CheckBox* Check3; // current sample shown
    ::Label* Label4;  // number of analogues of the current sample
    std::array<CheckBox*, 2> Check4; // "Show Mode", "Show Average"
    CheckBox* Check5;                // "Show conventional error bars"
    OptionArray Option4;             // "Probability", "Confidence"
    Slider *Slider5, *Slider6;       // Z enhancement, smoothing level
    ::Label* Label7;                 // "R ="
    PictureBox *Picture1, *Picture2, *Picture3, *Picture4;
    ProgressBar* ProgressBar1;

    MenuItem *mnuFile, *mnuSave, *mnuSaveCurve, *mnuSaveCurveAll, *mnuSaveDistAna2, *mnuSaveScatter, *mnuColor;
    MenuItem *mnuRB, *mnuFig1, *mnuCopy1, *mnuSaveCurve2, *mnuSaveCurveAll2, *mnuSaveDistAna;
    MenuItem *mnuFig2, *mnuCopy2, *mnuSaveScatter2;

  private:
    void closeDown();
};
