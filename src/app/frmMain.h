#pragma once
// The main window: the window the program starts into and lives in for the whole run.

#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/picture.h"

#include <array>

class frmMain : public Form {
  public:
    frmMain();

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_Terminate() override;
    void Form_MouseMove(int button, int shift, double x, double y) override;

    // Handlers of this window.
    void Command7_Click();
    void Command8_Click();
    void Command11_Click();
    void Command14_Click();
    void mnuQuit_Click();
    void mnuAbout_Click();
    void mnuControl_Click();
    void mnuColor_Click();
    void mnuGrey_Click();
    void Slider1_Change();
    void Check4_Click();
    void Combo1_Change();
    void Picture1_MouseDown(int index, int button, int shift, double x, double y);
    void Picture2_MouseDown(int index, int button, int shift, double x, double y);

    // The EOF display: 2-D or 3-D, stereo, rotation, tilt, zoom, the two timers and the stepping
    // of the displayed axes.
    void Option4_Click(int index);
    void Option6_Click(int index);
    void Check1_Click();
    void Check2_Click();
    void Slider2_MouseDown(int index);
    void Slider2_Change(int index);
    void Slider2_MouseMove(int index);
    void Slider2_MouseUp(int index);
    void Slider3_Click();
    void Slider3_MouseMove();
    void Slider3_MouseUp();
    void Slider4_Click();
    void Slider4_MouseMove();
    void Slider4_MouseUp();
    void Slider5_Click();
    void Timer1_Timer();
    void Timer2_Timer();
    void Command4_Click(int index);
    void ChangeRange();

    // Browsing of taxa, sites and samples, and the buttons that open the other windows.
    void Option2_Click(int index);
    void Option3_Click(int index);
    void Option5_Click(int index);
    void Command1_Click(int index);
    void Command2_Click(int index);
    void Command13_Click(int index);
    void Combo3_Click();
    void Combo4_Click();
    void Combo1_Click();
    void Command3_Click();
    void MoveRedDot();

    // Copies of the four plot pictures.
    void mnuCopy1L_Click();
    void mnuCopy1R_Click();
    void mnuCopy2L_Click();
    void mnuCopy2R_Click();

    // Imports, projection and result files.
    void Command5_Click();
    void Command6_Click();
    void DoProjection();
    void SaveLoading();
    void sSaveScore();
    void fSaveScore();

    // Controls, by name.
    CommandButton *Command5, *Command6, *Command7, *Command8;
    std::array<PictureBox*, 2> Picture1, Picture2;
    PictureBox* Picture3;
    Slider* Slider4;
    ProgressBar* ProgressBar1;
    Timer *Timer1, *Timer2;

    Frame* Frame7; // " EOF analysis "
    std::array<CommandButton*, 2> Command4;
    CommandButton* Command3;
    OptionArray Option6;
    ::Label* Label7;
    Slider* Slider5;

    Frame* Frame6; // " Fossil data "
    ComboBox* Combo1;
    std::array<CommandButton*, 2> Command13;
    OptionArray Option5;

    Frame* Frame5; // " Display mode "
    OptionArray Option4;
    CheckBox *Check1, *Check2, *Check3, *Check4;
    std::array<Slider*, 3> Slider2{}; // indices 1 (rotate) and 2 (tilt)
    std::array<::Label*, 2> Label;    // 0 "Rotate", 1 "Tilt"
    Slider* Slider3;
    ::Label* Label3;

    Frame* Frame3; // " Taxa "
    ComboBox* Combo3;
    std::array<CommandButton*, 2> Command1;
    OptionArray Option2;

    Frame* Frame4; // " Reference sites "
    ComboBox* Combo4;
    std::array<CommandButton*, 2> Command2;
    OptionArray Option3;

    Frame* Frame2; // " Envelope analysis "
    CommandButton *Command11, *Command14;
    Slider* Slider1;
    ::Label *Label1, *Label2, *Label4;

    // Menus.
    MenuItem *mnuFile, *mnuSaveMother, *mnuSaveL, *mnuSaveS, *mnuSaveF, *mnuQuit;
    MenuItem *mnuControlPanel, *mnuControl, *mnuColorSettings, *mnuColor, *mnuGrey;
    MenuItem *mnuAboutStrativ, *mnuAbout;
    MenuItem *mnuRB, *mnuFig1L, *mnuCopy1L, *mnuSaveL2, *mnuFig1R, *mnuCopy1R;
    MenuItem *mnuFig2L, *mnuCopy2L, *mnuSaveS2, *mnuSaveF2, *mnuFig2R, *mnuCopy2R;

  private:
    void buildControls();
    void buildMenus();
    void quit();
};

// Puts a picture's persistent image (frozen background included) on the clipboard.
void CopyPictureToClipboard(PictureBox& picture);
