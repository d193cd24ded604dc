#pragma once
// The calibration window: two pair files of estimates and observations, their scatter figures
// and fits, the stages of the probability calibration on the fixed 251-node grid (each drawing
// one figure), the reset chain that withdraws a returned result, the pair import, the matrix
// saves, the hand-over to the calibration chart and the return to the reconstruction window.
//
// The layers themselves are computed by the widget-free cores of calibration/core; the window
// reads its controls, calls a core, draws the layer and keeps the drawn state of its figures.

#include "calibration/core/calib_stages.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/picture.h"

#include <QString>

#include <array>

class frmCalib : public Form {
  public:
    frmCalib();

    // --- window life cycle and range ---------------------------------------------------------
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    void Form_Terminate() override;
    void Form_Click() override;
    void Form_MouseMove(int button, int shift, double x, double y) override;
    void Text1_Click();
    void Text2_Click();
    void Text1_Change();
    void Text2_Change();
    void Text1_LostFocus();
    void Text2_LostFocus();
    void ValidateRange();
    void Command10_Click(); // "Return"
    void Command2_Click();  // "Close"
    void Quit_Click();
    void mnuAbout_Click();
    void ColourSetting_Click();

    // --- pairs in and result out ---------------------------------------------------------------
    void TransferData();
    void ReturnData();
    void Command1_Click(int index); // "Import Vest-Vobs file" (index 1)
    // The interpolation tool's accuracy window has counted the station pairs anew
    // (Accuracy.ScatterPairCount): pair file 1's count follows while it holds those pairs.
    void StationPairsCounted();

    // --- scatter figures and fit ---------------------------------------------------------------
    void DrawScatter(int file);
    void Regression(int file);
    void DrawFittingLine(int file);
    void chRangeRedraw();
    void Check1_Click();

    // --- stages (each draws its figure) ---------------------------------------------------------
    // The stages report false when they leave nothing to build on (an error model without
    // spread); the run then stops.
    bool GaussianModel();
    bool GenerateModelLayer();
    void DescreteModel();
    void MultipleMatrix(int a, int b, int c, int index, float scale);
    void Check4_Click();
    void Slider4_Change();
    void Smoothing();
    void NormalizeH();
    void NormalizeV();
    void Slider3_Change();
    void Slider3_MouseMove();
    void Slider5_Change();
    void Slider6_Change();
    void Check5_Click();
    void ComputeConfidenceRegions();
    void FitSusono();
    void CalibShowMode();
    void CalibShowAve();
    void Check2_Click();
    void Check6_Click();
    void Slider1_Change();
    void Slider2_Change();
    void Slider1_MouseMove();
    void Slider2_MouseMove();
    void Label4_Change(int index);
    void Label4_Click(int index);
    void Label4_DblClick(int index);

    // --- run and resets -----------------------------------------------------------------------
    void Command3_Click(); // "Start"
    // "Start" and "Return" build on the reconstruction window's error model: while it is not in
    // force they say so (`notDone`: what is not done) and do nothing.
    bool ErrorModelToBuildOn(const QString& notDone);
    void Picture2_Click(int index);
    void ResetRange();
    void ResetData(int file);
    void ResetModel();
    void ResetFromSmoothing();
    void ResetFromNormalizeH();
    void ResetFromNormalizeV();
    void ResetCoefficient();
    // Moves the focus to the next step of the run, unless a FocusHold is in force: the user is
    // working in a control that keeps it (a range box being typed into, a slider moved by keys).
    void GuideFocus(QWidget* w);
    struct FocusHold {
        explicit FocusHold(frmCalib& w) : w_(w) { ++w_.holdFocus_; }
        ~FocusHold() { --w_.holdFocus_; }
        FocusHold(const FocusHold&) = delete;
        FocusHold& operator=(const FocusHold&) = delete;
        frmCalib& w_;
    };

    // --- saves, chart, colours, copies --------------------------------------------------------
    // A range typed and not yet taken is taken before a result leaves the window: the dialog or
    // window that opens would take it anyway, and the result would leave under a grid it was not
    // computed on. Returns false, after saying so (`notDone`: what is not done), when taking it
    // withdrew the result.
    bool ResultKeptAfterTyping(const QString& notDone);
    QString ResultWithdrawnMessage(const QString& notDone) const;
    void SaveProbabilityMatrix();
    void SaveConfidenceMatrix();
    void mnuCommonOutput_Click();
    void SaveMartixProb_Click();
    void SaveMatrixConfi_Click();
    // Fills CalibrationChart from layer 6 for Fig.7 (index 4) or Fig.8 (index 5), presets the
    // chart window's view controls for that figure and shows it. Nothing happens while the
    // figure is not drawn.
    void ShowDetail(int index);
    void DetailProb_Click();
    void DetailConfi_Click();
    void Rainbow(float& value, float x, float y, int index);
    void ResetColour();
    void Check7_Click();
    void Copy_Click();
    void CopyFigure(int figure); // 1..8
    void Picture1_MouseDown(int index, int button, int shift, double x, double y);
    void Picture2_MouseDown(int index, int button, int shift, double x, double y);
    void Picture1_MouseMove(int index, int button, int shift, double x, double y);
    void Picture2_MouseMove(int index, int button, int shift, double x, double y);
    void PrintOptions_Click();
    void PrintAll_Click();

    // Hover state of Fig.7 (index 4) and Fig.8 (index 5): 0 while the pointer moves over the
    // drawn figure, 1 otherwise (the chart window sets Fig.8's back to 1 when it loads and
    // unloads). The pointing hand shows that a click opens the calibration chart.
    int HoverState(int index) const { return hover_[std::size_t(index)]; }
    void SetHoverState(int index, int state);

    // Whether Fig.N (1..8) is drawn; Pict1Drawn .. Pict8Drawn.
    int& PictDrawn(int figure) { return pictDrawn_[std::size_t(figure)]; }
    int PictDrawn(int figure) const { return pictDrawn_[std::size_t(figure)]; }

    // --- controls ------------------------------------------------------------------------------
    std::array<CommandButton*, 2> Command1{};       // index 1 "Import Vest-Vobs file"; index 0 never shown
    CommandButton *Command3, *Command10, *Command2; // "Start", "Return", "Close"
    TextBox *Text1, *Text2;                         // the calibration range
    CheckBox* Check1;                               // "Show fitting line"
    CheckBox* Check2;                               // "Show mode"
    CheckBox* Check6;                               // "Show ave."
    CheckBox* Check4;                               // "Generate model"
    CheckBox* Check5;                               // "Skip"
    CheckBox* Check3; // hidden: the print options dialog is open; the next activation keeps its colours
    CheckBox* Check7; // hidden: a change of its value asks for the figures' recolouring
    Slider *Slider1, *Slider2; // confidence coefficients in tenths of a percent
    Slider* Slider3;           // smoothing level in % of the range
    Slider* Slider4;           // spread of the generated model in % of the range
    Slider* Slider5;           // row threshold in samples
    Slider* Slider6;           // column threshold in samples
    ProgressBar* ProgressBar1;
    std::array<::Label*, 2> Label4{}; // the confidence coefficients in %
    ::Label *Label20, *Label3, *Label6, *Label7, *Label22, *Label23, *Label24;
    std::array<::Label*, 4> Label5{}; // colour scale factors inside Fig.3 .. Fig.6
    ::Label *Label8, *Label10, *Label9, *Label11, *Label16, *Label17, *Label18, *Label19;
    std::array<::Label*, 2> Label12{};     // valid pairs of pair file 0 and 1
    std::array<::Label*, 2> Label13{};     // correlation of pair file 0 and 1
    std::array<::Label*, 2> Label14{};     // X axis names of pair file 0 and 1
    std::array<::Label*, 2> Label15{};     // Y axis names
    std::array<::Label*, 2> Label21{};     // source names
    std::array<::Label*, 14> Label1{};     // lower range ends of the figures' axes
    std::array<::Label*, 14> Label2{};     // upper range ends
    std::array<PictureBox*, 2> Picture1{}; // Fig.1, Fig.2
    std::array<PictureBox*, 6> Picture2{}; // Fig.3 .. Fig.8
    std::array<PictureBox*, 2> Picture3{}; // where "Start" sits without and with the generated model

    // --- menus ---------------------------------------------------------------------------------
    MenuItem *mnuFile, *mnuSaveMatrix, *mnuCommonOutput, *PrintOptions, *PrintAll, *Quit;
    MenuItem *mnuEdit, *ColourSetting, *Copy;
    std::array<MenuItem*, 9> CopyFig{}; // 1..8: "Fig.&1" .. "Fig.&8"
    MenuItem *mnuAboutMenu, *mnuAbout;
    MenuItem* RB;                        // "RightButton": the figures' pop-up menus, not in the menu bar
    std::array<MenuItem*, 9> FigMenu{};  // 1..8: "Fig1" .. "Fig8"
    std::array<MenuItem*, 9> CopyItem{}; // 1..8: Copy1 .. Copy8
    MenuItem *SaveMartixProb, *DetailProb, *SaveMatrixConfi, *DetailConfi;

    // The file name the window's file dialog holds (empty until a file was chosen or saved here).
    QString DialogFileName;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void buildControls();
    void buildMenus();
    void connectHandlers();
    void closeDown();
    void withdraw();
    QColor windowColour() const;
    void paintWhite(PictureBox& p);
    void blankFigure(PictureBox& p);
    void drawPairDots(int file);
    void showPairFile(int file);
    void drawLayer(int index, int layer, double factor);
    void startBar(int min, int max);
    void stopBar();
    void runFrom(int stage);
    bool errorModelReady() const;
    // A run can be made: Fig.1 drawn and an error model to build on (pair file 1 with a line of
    // its own, or the generated model).
    bool runPossible() const;
    // The range in the boxes, when it is one (both ends given and apart), becomes the accepted
    // range and sets the grid; false leaves everything as it was.
    bool takeRange();
    // The figures' range captions and the accepted range := the texts, as they stand.
    void acceptRangeText(const QString& min, const QString& max);
    int holdFocus_ = 0;
    bool validating_ = false; // ValidateRange is showing its message
    // A press on "Return" takes the focus from a range box first: a range typed there is taken and
    // withdraws the result, which disables "Return" before the press reaches it. The press then
    // says why nothing was returned. `resultBeforeLeaving_` holds whether the result was drawn as
    // the focus began to leave a box; `withdrawnOnLeaving_` whether leaving withdrew it, until
    // the events of that focus change are done.
    void rangeBoxLeft();
    bool resultBeforeLeaving_ = false;
    bool withdrawnOnLeaving_ = false;
    bool generatedModel() const { return Check4->Value() == 1; }
    std::array<int, 9> pictDrawn_{};
    std::array<int, 6> hover_{1, 1, 1, 1, 1, 1};
};

// The shared writer of the common output file: `CommonOutMatrix` with the head notes that the
// calibration window's controls hold. Kind is accepted and not used. Returns false when the file
// could not be written (an "Error" box has named it; no half file is left).
bool WriteCommonOutput(const QString& fileName, const QString& kind, float smoothingLevel, float coefficient1,
                       float coefficient2);
