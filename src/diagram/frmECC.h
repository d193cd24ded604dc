#pragma once
// The EOF-climate correlation window: the coefficient of every EOF with every climate parameter
// as a scrollable table, and the scatter of the selected pair. It imports a climate file itself
// when none is loaded and hands the table to the reconstruction window.

#include "data/core/records.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/picture.h"

#include <array>

class frmECC : public Form {
  public:
    frmECC();
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_Terminate() override;
    void Form_MouseMove(int button, int shift, double x, double y) override;

    // Redraws the table with the cell under (x, y) of the cell area (twips) in bold; (0, 0) and
    // (-1, -1) leave no cell bold. Sets the scroll bars' ranges first.
    void ShowSoukan(double x, double y);
    void Picture2_MouseDown(int button, int shift, double x, double y);
    void Picture3_MouseDown(int button, int shift, double x, double y);
    void mnuCopy_Click();
    void Text1_Change();
    void Slider1_Change();
    void Frame1_MouseMove();

    // The scatter's climate axis and captions for the selected parameter.
    void ScatterSetup();
    // A new climate table: the coefficients are computed afresh on it, and the table and the
    // scatter are drawn again. The window's own load computes them itself.
    void ClimateTableChanged();

    std::array<PictureBox*, 2> Picture0; // corner; parameter names
    PictureBox *Picture1, *Picture2, *Picture3;
    Frame *Frame1, *Frame2;
    ScrollBar *HScroll1, *VScroll1;
    std::array<TextBox*, 2> Text1; // lower and upper bound of the climate axis
    std::array<Label*, 2> Label1;  // score axis ends
    std::array<Label*, 2> Label2;  // score axis title, climate axis title
    Slider* Slider1;               // zoom exponent, mirrored with the diagram window's
    MenuItem *RB, *mnuCopy;

    TableF EccCorrelations; // (EOF axis, parameter)
    bool EccBoundsUpdating = false;

    // A window whose own load has unloaded it again (the user declined the climate import) is
    // never shown, whoever asks.
    void setVisible(bool visible) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    bool importClimate();
    void closeDown();
    int rowsThatFit() const;
    int columnsThatFit() const;
};
