#pragma once
// The reconstruction window: the climate table of the reference sites, the analogue search and
// its settings, the leave-one-out error model, the current level and the hand-over to the
// calibration window. Its pictures are drawn by the procedures of mat_plots.h.

#include "analogue/core/analogue_search.h"
#include "analogue/core/results_in_force.h"
#include "data/core/labelled_table.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/picture.h"

#include <array>

class frmMAT : public Form {
  public:
    frmMAT();

    // Window events.
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize();
    void Form_Unload(int& cancel) override;
    void Form_Terminate() override;
    void Form_MouseMove(int button, int shift, double x, double y) override;

    // Public operations, called from inside the window.
    void Inport_climate_data();
    // Installs a climate table read from a file that has passed every check (rows, site names);
    // the climate import of the correlation window hands its table over through it too.
    void InstallClimateTable(LabelledTable&& table, const QString& file, Names&& mismatches);
    // The one way a climate table enters the program, read from a file or handed back by the
    // interpolation run: everything computed from the table it replaces (reconstruction, error
    // model, calibration with its windows, histogram) is withdrawn, the table is installed, the
    // parameter list refilled, the analogue settings enabled, and the correlation table follows.
    enum class ClimateSource { File, InterpolationRun };
    void ReplaceClimateTable(ClimateTable&& table, ClimateSource source);
    // "Use pre-interpolated..." is usable while no climate table is loaded; "Launch Quilmera 1.1"
    // is usable here, and locked only by a climate-file import and the tool's hand-over.
    void EnableInterpolationLaunch();
    // This window's part of withdrawing the climate table (WithdrawRunClimate): every result made
    // from it and the parameter list go.
    void WithdrawClimateTable();
    void DefineThreshold();
    void SearchAnalogues();
    void GenerateErrorModel();
    void Reset();
    void ChangePara();
    void HistResize();
    // The analogue settings as the controls hold them.
    AnalogueSettings CurrentSettings() const;
    // What a search or an error model run now would be computed from: the settings as the
    // controls hold them, the EOFs in use and the climate table in use.
    AnalogueShown AnalogueInputsShown() const;
    // The parameter the list names (its last exact match), or CurrentParam while it names none:
    // the parameter every figure and file of the window is of.
    int ParameterShown() const;
    // Puts in the slot of Picture2 and Picture4 the figure in force (SlotShows), with its caption
    // and its display switches, clears a histogram that is not in force (its record stays, and
    // both matrices are drawn afresh when they are in force again), and enables their saves,
    // copies and "Morvith 2.5" as they are.
    void ShowSlot();
    // Sets every view and button of the window from the in-force tests, after the EOFs in use may
    // have changed (a choice in the open axis panel, its "OK", "Reflect" or close box): the curve
    // and the analogue count only while the search is in force, the slot as ShowSlot puts it,
    // "Generate error model", "Quendrix 3.0" and "Morvith 2.5" only while what they build on is
    // in force; the calibration window (with its chart) closes when the error model it calibrates
    // is not. Nothing is dropped: the EOFs chosen back bring every result back.
    void ShowResultsInForce();

    // Handlers: settings and range (reset chain).
    void Check1_Click();
    void Check2_Click();
    void Option1_Click(int index);
    void Option2_Click(int index);
    void Option3_Click(int index);
    void Slider1_Change();
    void Slider2_Change();
    void Slider3_Change();
    void Combo1_Click();
    void Combo1_Change();
    void Combo1_LostFocus();
    void Text1_Change();
    void Text2_Change();
    void Text1_LostFocus();
    void Text2_LostFocus();

    // Handlers: buttons, layout and hand-overs.
    void Command1_Click();
    void Command3_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command4_Click(); // "Morvith 2.5": builds and draws the histogram matrix
    void mnuColor_Click();
    void Slider7_Change();
    void Frame5_MouseMove();

    // Handlers: the current level, display switches and copies.
    void Combo3_Click();
    void UpDown1_DownClick();
    void UpDown1_UpClick();
    void UpDown1_MouseMove();
    void Picture1_MouseDown(int button, int shift, double x, double y);
    void Picture3_MouseDown(int button, int shift, double x, double y);
    void Picture1_MouseMove(int button, int shift, double x, double y);
    void Picture3_MouseMove(int button, int shift, double x, double y);
    void Picture1_MouseUp(int button, int shift, double x, double y);
    void Picture3_MouseUp(int button, int shift, double x, double y);
    void Picture2_MouseDown(int button, int shift, double x, double y);
    void Picture4_MouseDown(int button, int shift, double x, double y);
    void Check3_Click();
    void Check4_Click(int index);
    void Check5_Click();
    void Option4_Click(int index);
    void Slider5_Change();
    void Slider6_Change();
    void mnuCopy1_Click();
    void mnuCopy2_Click();
    void mnuCopy3_Click();
    void mnuCopy4_Click();

    // The window's outer height and width in twips, as the layout rules count them (the client
    // area plus the caption, menu bar and borders).
    double WindowHeight() const;
    double WindowWidth() const;
    // As a user's resize of the window would: the resize handler runs.
    void SetWindowHeight(double twips);
    void SetWindowWidth(double twips);

    // --- controls ------------------------------------------------------------------------------
    CommandButton *Command8, *Command1; // "Launch Quilmera 1.1", "Use pre-interpolated..."
    Frame* Frame1;                      // " Define chord distance by: "
    OptionArray Option1;                // 0 "Taxa proportions", 1 "EOF values"
    CommandButton* Command7;            // "Axis settings"
    ComboBox* Combo2;                   // first EOF axis in use (display only)
    Frame* Frame2;                      // " Options "
    ::Label* Label1;                    // number of analogues
    std::array<::Label*, 2> Label3;     // "Min.", "Max."
    Slider *Slider3, *Slider1;          // minimum and maximum number of analogues
    ::Label* Label2;                    // threshold
    Slider* Slider2;                    // threshold x 100
    CheckBox* Check1;                   // "Inversed weighting"
    Frame* Frame3;
    OptionArray Option3; // 0 "Squared distance", 1 "Distance"
    CheckBox* Check2;    // "Enhancing minor taxa"
    Frame* Frame4;
    OptionArray Option2; // 0 "Square root", 1 "Log"
    ::Label* Label6;     // smoothing
    Slider* Slider6;     // smoothing level
    PictureBox* Picture1;
    Frame* Frame5; // current-level panel
    UpDown* UpDown1;
    CheckBox* Check3;                   // current-sample link; caption the current depth label
    ComboBox* Combo3;                   // level list
    ::Label* Label4;                    // analogues of the current level
    CommandButton *Command3, *Command6; // "Generate error model", "Quendrix 3.0"
    PictureBox *Picture2, *Picture4;
    ::Label* Label7; // "R ="
    Frame* Frame6;   // probability-view switches
    ::Label* Label5;
    Slider* Slider5;                 // Z enhancement
    OptionArray Option4;             // 0 "Probability", 1 "Confidence"
    std::array<CheckBox*, 2> Check4; // "Show Mode", "Show Average"
    CommandButton* Command4;         // "Morvith 2.5"
    PictureBox* Picture3;
    TextBox* Text1;   // lower bound of the climate axis
    ComboBox* Combo1; // climate parameter
    TextBox* Text2;   // upper bound of the climate axis
    CheckBox* Check5; // "Show conventional error bars"
    Slider* Slider7;  // width of the four panels
    ProgressBar* ProgressBar1;
    PictureBox *Picture99, *Picture0; // never shown: their widths are the error-model shifts

    // --- menus ---------------------------------------------------------------------------------
    MenuItem *mnuFile, *mnuSaveMother, *mnuSaveCurve, *mnuSaveCurveVOnly, *mnuSaveCurveVandE;
    MenuItem *mnuSaveCurveAll, *mnuSaveCurveAllVOnly, *mnuSaveCurveAllVandE, *mnuSaveDistAna2;
    MenuItem *mnuSaveScatter, *mnuSaveQuendrix, *mnuSaveMorvith;
    MenuItem *mnuEdit, *mnuColor;
    MenuItem *mnuRB1, *mnuCopy1, *mnuSaveCurve2, *mnuSaveCurve2VOnly, *mnuSaveCurve2VandE;
    MenuItem *mnuSaveCurveAll2, *mnuSaveCurveAll2VOnly, *mnuSaveCurveAll2VandE, *mnuSaveDistAna;
    MenuItem *mnuRB2, *mnuCopy2, *mnuSaveScatter2;
    MenuItem *mnuRB3, *mnuCopy3, *mnuSaveMorvith2;
    MenuItem *mnuRB4, *mnuCopy4, *mnuSaveQuendrix2;

    // --- window state --------------------------------------------------------------------------
    double SavedWindowWidth = 0;  // twips; every resize restores it
    bool LevelDragging = false;   // the current-level marker is being dragged
    bool ErrorModelShown = false; // the error-model layout is in effect
    // Entries 1 and 3: the vertical scale extents of Picture1 and Picture3, restored on resize.
    std::array<double, 4> PanelHeights{};

    // The menu groups, each enabled while its state holds.
    void EnableCurveMenus(bool on);
    void EnableErrorBarMenus(bool on);
    void EnableScatterMenus(bool on);
    void EnableCalibrationMenus(bool on);
    void EnableHistogramMenus(bool on);

    // The main window's "Reconstruction" button shows this window: it is usable exactly while
    // the window is not on show.
    void setVisible(bool visible) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    friend class SearchBatch;
    void buildControls();
    void buildMenus();
    void connectHandlers();
    void closeDown();
    void applyWindowSize(double widthTwips, double heightTwips);
    void placeProgressBar();
    void blankPicture3();
    void dropHistogram();
    void dropCalibration();
    void withdrawReconstruction();
    void fitCorrelationCaption();
    void enableCalibrationEntry();
    void rangeChain(bool lower);
    void leaveRange(bool lower);
    void requestSearch();
    void pictureMouseMove(PictureBox& picture, bool histogram, double y);
    void pictureMouseUp();
    QColor windowColour() const;

    // One user action runs the search once: while handlers are nested the resets only ask for
    // it, and the outermost handler runs it at its end.
    int batchDepth_ = 0;
    bool searchPending_ = false;
    bool resizing_ = false;
    // A calibration or histogram kept but not shown, for it is not in force: when it is again, its
    // picture is drawn afresh from its matrix.
    bool calibrationHidden_ = false, histogramHidden_ = false;
    // The outer size in twips that the layout rules work with; the widgets follow it.
    double windowWidth_ = 0, windowHeight_ = 0;
};

// Withdraws the results on show when their distances on EOF values were summed over other EOFs
// than a search would take now (the 2-D/3-D choice, the axis panel): the window unloads, as after
// a new axis choice applied in the axis panel, so that no curve, error model or calibration made
// on one set of EOFs stays beside a search on another. Results on taxon proportions stay.
void WithdrawReconstructionOnOtherAxes();

// The interpolation tool's settings changed after the run whose table is in use, before its
// hand-over: the table no longer matches what the tool shows, so it is withdrawn with everything
// computed from it, and every window sees no climate table until the next run or import.
void WithdrawRunClimate();
// A new station import in the tool replaces the stations, targets and estimates an interpolated
// table in use was made from (its site names and coordinates, the calibration's station pairs): the
// table goes the same way.
void WithdrawInterpolatedClimate();
// Withdraws the climate table in use with everything computed from it.
void WithdrawClimate();

// Opens a batch of handlers for its scope; a search asked for inside runs when the outermost
// batch closes.
class SearchBatch {
  public:
    explicit SearchBatch(frmMAT& window);
    ~SearchBatch();
    SearchBatch(const SearchBatch&) = delete;
    SearchBatch& operator=(const SearchBatch&) = delete;

  private:
    frmMAT& window_;
};
