#pragma once
// The accuracy window: the leave-one-out estimate of every station against its observation for
// one climate column, with Pearson's r; hovering marks the station on the map, "Save matrix"
// writes the pairs for the calibration window.

#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/picture.h"

#include <array>

class frmQuilmeraCorrel : public Form {
  public:
    frmQuilmeraCorrel();
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    void Form_Terminate() override;

    // Public operations.
    void DrawScatterQuilmera();
    void AutoScale();

    void Combo1_Change();
    void Combo1_Click();
    void Combo1_LostFocus();
    // Makes the reconstruction window show the parameter chosen here.
    void ShowParameterInReconstruction();
    void Text1_Change(int index);
    void Picture3_MouseMove(int button, int shift, double x, double y);
    void Picture3_MouseDown(int button, int shift, double x, double y);
    void mnuSave_Click();
    void mnuCopyScatter_Click();
    // The station under the pointer in the scatter is marked blue on the map and the magnifier;
    // the mark goes with that selection: when the pointer leaves the scatter or opens its pop-up
    // menu, when the scatter is drawn anew and when the window closes.
    void ClearStationHighlight();

    PictureBox* Picture3;
    std::array<TextBox*, 2> Text1{}; // lower and upper bound of both axes
    std::array<Label*, 2> Label1{};  // the same bounds beside the vertical axis
    ComboBox* Combo1;                // the column shown
    Label *Label2, *Label3;          // "R=" and r
    MenuItem *RightButton, *mnuSave, *mnuCopyScatter;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The map and the magnifier without anything drawn over them but the analogue marks.
    void clearMapOverlays();
    bool highlighted_ = false;
};
