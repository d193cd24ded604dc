#pragma once
// The pollen diagram window: one column per fossil taxon against the common vertical sample
// axis, the taxon names written upward above it, the EOF score pane (or the CONISS dendrogram)
// beside it, and the controls of the current sample. Its sample slider is the one place the
// current fossil sample is set: every window that moves the sample writes this slider.

#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/picture.h"

#include <QStatusBar>

#include <array>

class frmDiagram : public Form {
  public:
    frmDiagram();
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_Terminate() override;
    void Form_Resize();
    void Form_MouseMove(int button, int shift, double x, double y) override;

    // Frame, layout and styles.
    void HScroll1_Change();
    void Slider3_Change();
    void StyleChosen(MenuItem* item);
    void mnuECC_Click();
    // The drawing's copies and the name strip's pop-up.
    void mnuCopyDiagram_Click();
    void mnuCopyTaxaName_Click();
    void Picture4_MouseDown(int button, int shift, double x, double y);
    void Picture4_MouseMove();
    // The current sample.
    void Slider1_Change();
    void Slider1_Click();
    void Slider1_MouseUp();
    void Check1_Click();
    void Combo2_Click();
    void UpDown1_DownClick(); // next sample (the axis runs downwards)
    void UpDown1_UpClick();   // previous sample
    void UpDown1_MouseMove();
    void Frame3_MouseMove();
    void Picture1_MouseDown(int button, int shift, double x, double y);
    void Picture2_MouseDown(int button, int shift, double x, double y);
    void Picture1_MouseMove(int button, int shift, double x, double y);
    void Picture2_MouseMove(int button, int shift, double x, double y);
    void Picture1_MouseUp(int button, int shift, double x, double y);
    void Picture2_MouseUp(int button, int shift, double x, double y);
    // The EOF pane.
    void Combo1_Click();
    void Slider2_Change();
    void Slider2_MouseUp();
    void mnuCopyEOF_Click();
    void SaveEOF();
    void SaveAllEOF();
    void nmuConiss_Click();
    bool ConissShown() const { return conissShown_; }

    // The drawing style whose menu item is checked.
    enum Style { StyleBar, StyleArea, StyleDot, StyleBarCurve, StyleDotCurve };
    Style DiagramStyle() const;
    // The scroll position of the diagram in percent units.
    int ScrollPosition() const { return HScroll1->Value(); }
    // Gives a picture the window's vertical sample axis.
    void ApplySampleAxis(PictureBox& picture) const;

    PictureBox *Picture1, *Picture2, *Picture3, *Picture4;
    ScrollBar* HScroll1;
    Slider* Slider1; // current sample, vertical, 1 at the top
    Slider* Slider2; // zoom exponent, mirrored with the main and correlation windows
    Slider* Slider3; // horizontal scale, 1..10
    Frame *Frame1, *Frame2, *Frame3;
    std::array<Label*, 3> Label3; // score range: left end, centre, right end
    Label *Label2, *Label4;
    ComboBox* Combo1; // EOF chooser
    ComboBox* Combo2; // sample labels
    UpDown* UpDown1;
    CheckBox* Check1; // current sample shown
    QStatusBar* StatusBar1;

    MenuItem *mnuDrawMode, *mnuBar, *mnuArea, *mnuDot, *mnuCurve, *mnuDotCurve;
    MenuItem *nmuTools, *nmuConiss, *mnuECC;
    MenuItem *RB1, *mnuCopyDiagram;
    MenuItem *RB2, *mnuCopyEOF, *mnuSaveEOF, *mnuSaveAllEOF;
    MenuItem *RB3, *mnuCopyTaxaName;

    bool CursorDragging = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void buildControls();
    void buildMenus();
    void connectHandlers();
    void closeDown();
    void placeControls();
    void pictureMouseMove(double y);
    void pictureMouseUp();
    void setPaneControlsVisible(bool on);
    bool resizing_ = false;
    bool conissShown_ = false;
    bool loaded_ = false;
};
