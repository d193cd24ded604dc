#pragma once
// The calibration chart window, the print options dialog and the two confidence-coefficient
// dialogs, and the print commands that the chart and the calibration window share.

#include "chart/core/print_options.h"
#include "data/core/records.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/picture.h"

#include <QLineF>

#include <array>
#include <functional>

class PrinterSurface;

// An outline or line fixed in a window's design (twips of the client area), drawn on the window's
// own surface.
struct SurfaceRect {
    double Left, Top, Width, Height;
};

// The calibration chart: the map of CalibrationChart in the probability or confidence view, a
// section profile, the intervals of the section, a colour bar, the mode and average curves.
class frmOutPut2 : public Form {
  public:
    frmOutPut2();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

    // Drawing procedures.
    void DrawChartMap();
    void DrawChartColourBar();
    void DrawPicture2();
    void DrawSectionCursor();
    void ShowAve();
    void ShowMode();
    void ShowIntervals();
    void WipeInterval();
    // Prints the chart on one page and ends the document.
    void PrintChart(PrinterSurface& printer, i16 pageOffsetX, i16 pageOffsetY);

    // Handlers.
    void Option1_Click(int index);
    void Check1_Click();
    void Check2_Click();
    void Check4_Click();
    void Slider1_Change();
    void Slider1_MouseMove(int button, int shift, double x, double y);
    void Slider2_Change();
    void Slider2_MouseMove(int button, int shift, double x, double y);
    void Slider2_MouseUp(int button, int shift, double x, double y);
    void Picture1_MouseDown(int button, int shift, double x, double y);
    void Picture2_MouseDown(int button, int shift, double x, double y);
    void Command1_Click();
    void Exit_Click();
    void SaveMatrix_Click();
    void ColourSetting_Click();
    void CopyFig1_Click();
    void Copy1_Click();
    void CopyFig2_Click();
    void Copy2_Click();
    void PrintOptions_Click();
    void Print_Click();

    // The chart column of the section: 4 x Slider1 + 50.
    int SectionColumn() const;

    // --- controls ------------------------------------------------------------------------------
    PictureBox* Surface;            // the window's own surface, under every control
    PictureBox* Picture1;           // the map
    PictureBox* Picture2;           // the section profile
    PictureBox* Picture3;           // the colour bar (probability view only)
    Slider* Slider1;                // section in % of the estimate axis
    Slider* Slider2;                // Z-axis enhancement in %, mirrored into the reconstruction window's
    ::Label* Label3;                // section value under Slider1
    ::Label* Label4;                // enhancement value under Slider2
    ::Label* Label5;                // section value under the map
    std::array<::Label*, 2> Label1; // lower range end: 0 observed axis, 1 estimate axis
    std::array<::Label*, 2> Label2; // upper range end: 0 observed axis, 1 estimate axis
    OptionArray Option1;            // 0 "Pobability", 1 "Confidence"
    CheckBox* Check1;               // "Show mode"
    CheckBox* Check2;               // hidden "Show intervals", ticked at load
    CheckBox* Check3;               // hidden "PrintOptions": skip the colour repaint once
    CheckBox* Check4;               // "Show average"
    CommandButton* Command1;        // "OK"
    ProgressBar* ProgressBar1;
    // The section picture's design width: 1375 twips are not a whole number of pixels, and the
    // read-out and the printed page place their marks from the design edge.
    static constexpr double Picture2Width = 1375;
    // The etched frame of the interval read-out, on the window surface.
    SurfaceRect Shape1{8280, 960, 1440, 3720};
    QLineF Line1{8295, 960, 8295, 4680}, Line2{8280, 975, 9720, 975};
    QLineF Line3{9720, 960, 9720, 4695}, Line4{8280, 4680, 9720, 4680};

    // --- menus ---------------------------------------------------------------------------------
    MenuItem *File, *SaveMatrix, *PrintOptions, *Print, *Exit;
    MenuItem *Edit, *ColourSetting, *Copy, *CopyFig1, *CopyFig2;
    MenuItem *RB, *Fig1, *Copy1, *Fig2, *Copy2;

    // --- form-level fields ---------------------------------------------------------------------
    bool MapPainted = false;
    float MapScaleWidth = 0, MapScaleHeight = 0;
    std::array<i16, 3> IntervalBarOffsets{};
    QString ModeValueText;

  private:
    void overlayRefresh();
    void intervalRefresh();
    void sectionReadOut();
    void enhancementReadOut();
    void drawSurfaceFrame();
};

// The print options: dot size, frame thickness, zoom, font size and title.
class frmPrintSetup : public Form {
  public:
    frmPrintSetup();
    void Form_Load() override;
    void Text1_Change();
    void Text2_Change();
    void Text3_Change();
    void Text4_Change();
    void Text5_Change();
    void Command1_Click();
    void Command2_Click();

    Frame* Frame1;
    ::Label *Label1, *Label2, *Label3, *Label4, *Label5;
    TextBox *Text1, *Text2, *Text3, *Text4, *Text5;
    CommandButton *Command1, *Command2; // "OK", "Cancel"

    PrintOptionsRecord SavedPrintOptions; // the options when the dialog loaded, for "Cancel"
};

// A confidence-coefficient dialog: edits the caption of the calibration window's Label4(index).
class CoefficientDialog : public Form {
  public:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    void Command1_Click();

    // Shows the dialog over the window it edits for (centred on it, kept above it).
    void ShowOver(QWidget& owner);
    // The user has been in the dialog since it was shown or since its last refusal: a return to
    // the calibration window then closes it. The activation that the opening click or the
    // refusal's message box gives the calibration window does not.
    bool Visited() const { return visited_; }

    TextBox* Text1;
    ::Label* Label1;
    CommandButton* Command1; // "OK"

  protected:
    CoefficientDialog(int index, const QString& hint, int hintWidth);

  private:
    int index_;
    bool visited_ = false;
};

class frmCC1 : public CoefficientDialog {
  public:
    frmCC1();
};

class frmCC2 : public CoefficientDialog {
  public:
    frmCC2();
};

// --- print commands of the chart and the calibration window ----------------------------------

// "Print Options": ticks the window's hidden print-options box and shows the options dialog.
void ShowPrintOptions(CheckBox& printOptionsTick);

// "&Print": refuses invalid options, shows the print dialog, then prints the page. A cancelled
// dialog ends silently; a failure restores the pointer, abandons the document and names the
// printer or file in an "Error" box.
void PrintPageCommand(const std::function<void(PrinterSurface&)>& page);

// The calibration window's figures on one page, at its window arrangement, with the fitting line,
// frames, title, axis-end labels, statistics and captions; ends the document.
void PrintAllFigures(PrinterSurface& printer, float pageOffsetX, float pageOffsetY);
