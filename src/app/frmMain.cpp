/*
 * Builds and initialises the main window. The constructor creates the plot pictures and their
 * stereo partners; the display, browsing and analysis frames; the import buttons, timers and
 * menus; and it connects each control event to a member handler. Form_Load then sets the shared
 * analysis, view and flag state to start values and disables most controls, leaving reference
 * import and Quit usable. Every way out of the window (Quit button, menu, unload, terminate) goes
 * through quit(), which unloads all forms and ends the program. The tightness slider keeps
 * Envelope.EnvelopeTolerance and its moving value label in step.
 */
#include "app/frmMain.h"

#include "analogue/frmMAT.h"
#include "app/frmAbout1.h"
#include "app/shutdown.h"
#include "data/core/records.h"
#include "diagram/frmDiagram.h"
#include "display/colour_schemes.h"
#include "display/envelope_run.h"
#include "display/frmControl.h"
#include "display/plots.h"
#include "platform/core/numtext.h"
#include "platform/dialogs.h"
#include "platform/pointer.h"

#include <cmath>

namespace {
// Used only to turn the default tilt of 15 degrees into radians for View.ViewAngles.
constexpr double Pi = 3.1415926535898;

// Design geometry, in twips. The plots stand on the left, one above the other; the display,
// browsing frames and Quit stand to their right and move right when the stereo partners are
// shown; the analysis frames, the import buttons and the zoom slider stand below and stay.
// The plot pictures are square: their user scale runs over the same range in x and y, so a
// turning view keeps its proportions, and the two pairs are equally wide, so that the stereo
// layout moves everything by one picture width.
constexpr int PlotLeft = 120, PlotWidth = 4200;
constexpr int Plot1Top = 120, Plot1Height = 4200;
// Starts one 120-twip gap below the first plot: 120 + 4200 + 120 = 4440.
constexpr int Plot2Top = 4440, Plot2Height = 4200;
// Also one gap right of the plots: 120 + 4200 + 120 = 4440.
constexpr int RightColumn = 4440, RightWidth = 3600;
// One gap right of the right column: 4440 + 3600 + 120 = 8160.
constexpr int ButtonColumn = 8160, ButtonWidth = 2280;
// Below the zoom slider, which ends at 4440 + 4200 + 60 + 330 = 9030, leaving a 150-twip gap.
constexpr int BottomBand = 9180;
} // namespace

// The width 10560 is the button column's right edge (8160 + 2280 = 10440) plus a 120-twip margin.
frmMain::frmMain() : Form(QStringLiteral("Strativ 2.3.3"), 10560, 11160) {
    buildControls();
    buildMenus();
}

void frmMain::buildControls() {
    QWidget* w = Client();

    for (int i = 0; i < 2; ++i) {
        // The partner is created first so that it lies behind its main picture.
        const int k = 1 - i;
        // Index 0 is the main picture and index 1 its partner; both pairs get the same rectangle
        // here.
        Picture1[k] = new PictureBox(w, PlotLeft, Plot1Top, PlotWidth, Plot1Height);
        Picture2[k] = new PictureBox(w, PlotLeft, Plot2Top, PlotWidth, Plot2Height);
    }
    Slider4 = new Slider(w, PlotLeft, Plot2Top + Plot2Height + 60, PlotWidth, 330, 0, 8, 2);
    Slider4->setPageStep(1);

    // " Display mode "
    Frame5 = new Frame(w, QStringLiteral(" Display mode "), RightColumn, 60, RightWidth, 2940);
    Option4.Add(Frame5, 0, QStringLiteral("2-D"), 120, 270, 900, 285);
    Option4.Add(Frame5, 1, QStringLiteral("3-D"), 1080, 270, 900, 285);
    Option4[0].setValue(true);
    Check1 = new CheckBox(Frame5, QStringLiteral("Stereo"), 2040, 270, 1080, 285);
    Check2 = new CheckBox(Frame5, QStringLiteral("Pause"), 120, 585, 900, 285);
    Check3 = new CheckBox(Frame5, QStringLiteral("Reverse"), 1080, 585, 1200, 285);
    Check4 = new CheckBox(Frame5, QStringLiteral("Tick / Label"), 120, 900, 1800, 285);
    Label[0] = new ::Label(Frame5, QStringLiteral("Rotate"), 120, 1290, 780, 255);
    Slider2[1] = new Slider(Frame5, 1020, 1230, 2460, 330, -180, 180, 0);
    Label[1] = new ::Label(Frame5, QStringLiteral("Tilt"), 120, 1770, 780, 255);
    // The tilt slider's default of 15 matches the 15-degree tilt Form_Load stores in
    // View.ViewAngles.
    Slider2[2] = new Slider(Frame5, 1020, 1710, 2460, 330, 0, 90, 15);
    Label3 = new ::Label(Frame5, QStringLiteral("Velocity"), 120, 2250, 780, 255);
    Slider3 = new Slider(Frame5, 1020, 2190, 2460, 330, 0, 100, 0);
    for (Slider* s : {Slider2[1], Slider2[2], Slider3})
        s->setPageStep(5);

    // " Taxa ", " Reference sites ", " Fossil data ": a list, Prev./Next and three display modes.
    auto browseFrame = [&](const QString& caption, int top, ComboBox*& combo,
                           std::array<CommandButton*, 2>& prevNext, OptionArray& options,
                           ComboBox::Style style) {
        // Frames are 1380 high and stacked 1440 apart (tops at 3060, 4500 and 5940), leaving 60
        // between them; the first sits just below the display frame, which ends at 60 + 2940 =
        // 3000.
        Frame* f = new Frame(w, caption, RightColumn, top, RightWidth, 1380);
        combo = new ComboBox(f, 120, 270, 3360, 315, style);
        prevNext[0] = new CommandButton(f, QStringLiteral("Prev."), 120, 660, 900, 315);
        prevNext[1] = new CommandButton(f, QStringLiteral("Next"), 1080, 660, 900, 315);
        // Wide enough for the captions in the program font.
        options.Add(f, 0, QStringLiteral("Show all"), 120, 1020, 1140, 285);
        options.Add(f, 1, QStringLiteral("Sequential"), 1290, 1020, 1320, 285);
        options.Add(f, 2, QStringLiteral("Hide"), 2640, 1020, 900, 285);
        options[2].setValue(true);
        return f;
    };
    Frame3 = browseFrame(QStringLiteral(" Taxa "), 3060, Combo3, Command1, Option2, ComboBox::DropDownCombo);
    Frame4 = browseFrame(QStringLiteral(" Reference sites "), 4500, Combo4, Command2, Option3,
                         ComboBox::DropDownCombo);
    Frame6 = browseFrame(QStringLiteral(" Fossil data "), 5940, Combo1, Command13, Option5,
                         ComboBox::DropDownCombo);
    Combo1->setEnabled(false);

    // Placed 60 below the last browsing frame: 5940 + 1380 + 60 = 7380.
    Command7 = new CommandButton(w, QStringLiteral("Quit"), RightColumn, 7380, RightWidth, 375);

    // " EOF analysis "
    Frame7 = new Frame(w, QStringLiteral(" EOF analysis "), PlotLeft, BottomBand, 4200, 1560);
    Command4[0] = new CommandButton(Frame7, QStringLiteral("Prev."), 120, 300, 900, 375);
    Command4[1] = new CommandButton(Frame7, QStringLiteral("Next"), 1080, 300, 900, 375);
    Command3 = new CommandButton(Frame7, QStringLiteral("Axis settings"), 2160, 300, 1920, 375);
    Option6.Add(Frame7, 0, QStringLiteral("Automatic change"), 120, 810, 1920, 285);
    Option6.Add(Frame7, 1, QStringLiteral("Manual change"), 120, 1140, 1920, 285);
    Option6[0].setValue(true);
    Label7 = new ::Label(Frame7, QStringLiteral("Interval (sec.)"), 2160, 780, 1800, 255);
    // Seconds between automatic EOF changes, from 1 to 15; Form_Load turns the value into Timer2's
    // interval in milliseconds.
    Slider5 = new Slider(Frame7, 2160, 1080, 1920, 330, 1, 15, 1);
    Slider5->setPageStep(2);

    // " Envelope analysis "
    Frame2 = new Frame(w, QStringLiteral(" Envelope analysis "), RightColumn, BottomBand, RightWidth, 1560);
    Command11 = new CommandButton(Frame2, QStringLiteral("Envelop"), 240, 300, 1335, 375);
    Command14 = new CommandButton(Frame2, QStringLiteral("Diagram"), 1680, 300, 1200, 375);
    Label4 = new ::Label(Frame2, QString(), 240, 735, 300, 225);
    // Positions 0 to 10 map to a tolerance of value / 10, from 0.0 to 1.0, in Slider1_Change.
    Slider1 = new Slider(Frame2, 240, 960, 1935, 330, 0, 10, 5);
    Slider1->setPageStep(1);
    Label1 = new ::Label(Frame2, QStringLiteral("Tight"), 240, 1290, 600, 225);
    Label2 = new ::Label(Frame2, QStringLiteral("Loose"), 1620, 1290, 600, 225);

    // Imports and the reconstruction, beside the analysis frames.
    Command5 = new CommandButton(w, QStringLiteral("Import reference data"), ButtonColumn, BottomBand + 60,
                                 ButtonWidth, 435);
    Command6 = new CommandButton(w, QStringLiteral("Import fossil data"), ButtonColumn, BottomBand + 555,
                                 ButtonWidth, 435);
    Command6->setEnabled(false);
    Command8 = new CommandButton(w, QStringLiteral("Reconstruction"), ButtonColumn, BottomBand + 1050,
                                 ButtonWidth, 435);

    // The number of axes in use, written by the axis control panel.
    Picture3 = new PictureBox(w, PlotLeft, BottomBand + 1620, 7560, 255);
    // Matching the window colour makes the strip show only what is written into it.
    Picture3->setBackColor(palette().color(QPalette::Window));
    ProgressBar1 = new ProgressBar(w, ButtonColumn, BottomBand + 1620, ButtonWidth, 255);

    Timer1 = new Timer(this);
    Timer2 = new Timer(this);

    // Handlers of this window.
    Command7->Click = [this] { Command7_Click(); };
    Command8->Click = [this] { Command8_Click(); };
    Command11->Click = [this] { Command11_Click(); };
    Command14->Click = [this] { Command14_Click(); };
    Slider1->Change = [this] { Slider1_Change(); };
    Check4->Click = [this] { Check4_Click(); };
    Combo1->Change = [this] { Combo1_Change(); };
    Command5->Click = [this] { Command5_Click(); };
    Command6->Click = [this] { Command6_Click(); };
    for (int i = 0; i < 2; ++i) {
        // The index is captured by value, so each picture reports its own slot and the handler can
        // pick that slot's pop-up menu.
        Picture1[i]->MouseDown = [this, i](int b, int s, double x, double y) {
            Picture1_MouseDown(i, b, s, x, y);
        };
        Picture2[i]->MouseDown = [this, i](int b, int s, double x, double y) {
            Picture2_MouseDown(i, b, s, x, y);
        };
    }

    // The EOF display. The mouse handlers of the sliders ignore button, shift and position.
    Option4.Click = [this](int i) { Option4_Click(i); };
    Option6.Click = [this](int i) { Option6_Click(i); };
    Check1->Click = [this] { Check1_Click(); };
    Check2->Click = [this] { Check2_Click(); };
    for (int i : {1, 2}) {
        Slider2[i]->MouseDown = [this, i](int, int, double, double) { Slider2_MouseDown(i); };
        Slider2[i]->Change = [this, i] { Slider2_Change(i); };
        Slider2[i]->MouseMove = [this, i](int, int, double, double) { Slider2_MouseMove(i); };
        Slider2[i]->MouseUp = [this, i](int, int, double, double) { Slider2_MouseUp(i); };
    }
    Slider3->Click = [this] { Slider3_Click(); };
    Slider3->MouseMove = [this](int, int, double, double) { Slider3_MouseMove(); };
    Slider3->MouseUp = [this](int, int, double, double) { Slider3_MouseUp(); };
    // The zoom has no change handler: the diagram window writes it without a redraw here.
    Slider4->Click = [this] { Slider4_Click(); };
    Slider4->MouseMove = [this](int, int, double, double) { Slider4_MouseMove(); };
    Slider4->MouseUp = [this](int, int, double, double) { Slider4_MouseUp(); };
    Slider5->Click = [this] { Slider5_Click(); };
    Timer1->Tick = [this] { Timer1_Timer(); };
    Timer2->Tick = [this] { Timer2_Timer(); };
    for (int i = 0; i < 2; ++i) {
        Command4[i]->Click = [this, i] { Command4_Click(i); };
        Command1[i]->Click = [this, i] { Command1_Click(i); };
        Command2[i]->Click = [this, i] { Command2_Click(i); };
        Command13[i]->Click = [this, i] { Command13_Click(i); };
    }

    // Browsing.
    Option2.Click = [this](int i) { Option2_Click(i); };
    Option3.Click = [this](int i) { Option3_Click(i); };
    Option5.Click = [this](int i) { Option5_Click(i); };
    Combo3->Click = [this] { Combo3_Click(); };
    Combo4->Click = [this] { Combo4_Click(); };
    Combo1->Click = [this] { Combo1_Click(); };
    Command3->Click = [this] { Command3_Click(); };
}

void frmMain::buildMenus() {
    mnuFile = AddMenu(QStringLiteral("File(&F)"));
    mnuSaveMother = AddSubmenu(mnuFile, QStringLiteral("&Save"));
    mnuSaveL = AddItem(mnuSaveMother, QStringLiteral("&Loading"));
    AddSeparator(mnuSaveMother);
    mnuSaveS = AddItem(mnuSaveMother, QStringLiteral("Score (&Reference)"));
    mnuSaveF = AddItem(mnuSaveMother, QStringLiteral("Score (&Fossil)"), QStringLiteral("Ctrl+S"));
    AddSeparator(mnuFile);
    mnuQuit = AddItem(mnuFile, QStringLiteral("&Quit"), QStringLiteral("Ctrl+Q"));

    mnuControlPanel = AddMenu(QStringLiteral("Edit(&E)"));
    mnuControl = AddItem(mnuControlPanel, QStringLiteral("&Axis Settings"));
    AddSeparator(mnuControlPanel);
    mnuColorSettings = AddSubmenu(mnuControlPanel, QStringLiteral("&Colour Settings"));
    mnuColor = AddItem(mnuColorSettings, QStringLiteral("&Colour"));
    mnuColor->setChecked(true);
    mnuGrey = AddItem(mnuColorSettings, QStringLiteral("&Grey"));
    mnuGrey->setChecked(false);

    mnuAboutStrativ = AddMenu(QStringLiteral("About Strativ(&A)"));
    mnuAbout = AddItem(mnuAboutStrativ, QStringLiteral("&About Strativ 2.3"));

    // The pop-up menus of the plots hang under an invisible top-level menu.
    mnuRB = AddMenu(QStringLiteral("RightButton"));
    mnuRB->setVisible(false);
    // The "(0)" submenus serve picture index 0 and the "(1)" submenus index 1; only the index-0
    // ones carry Save items.
    mnuFig1L = AddSubmenu(mnuRB, QStringLiteral("Fig1(0)"));
    mnuCopy1L = AddItem(mnuFig1L, QStringLiteral("&Copy"));
    AddSeparator(mnuFig1L);
    mnuSaveL2 = AddItem(mnuFig1L, QStringLiteral("&Save Matrix"));
    mnuFig1R = AddSubmenu(mnuRB, QStringLiteral("Fig1(1)"));
    mnuCopy1R = AddItem(mnuFig1R, QStringLiteral("&Copy"));
    mnuFig2L = AddSubmenu(mnuRB, QStringLiteral("Fig2(0)"));
    mnuCopy2L = AddItem(mnuFig2L, QStringLiteral("&Copy"));
    AddSeparator(mnuFig2L);
    mnuSaveS2 = AddItem(mnuFig2L, QStringLiteral("Save Matrix (&Reference)"));
    mnuSaveF2 = AddItem(mnuFig2L, QStringLiteral("Save Matrix (&Fossil)"));
    mnuFig2R = AddSubmenu(mnuRB, QStringLiteral("Fig2(1)"));
    mnuCopy2R = AddItem(mnuFig2R, QStringLiteral("Copy"));

    mnuQuit->Click = [this] { mnuQuit_Click(); };
    mnuControl->Click = [this] { mnuControl_Click(); };
    mnuColor->Click = [this] { mnuColor_Click(); };
    mnuGrey->Click = [this] { mnuGrey_Click(); };
    mnuAbout->Click = [this] { mnuAbout_Click(); };
    // The File menu item and the pop-up item for the same matrix call one save routine, so they
    // always write the same data.
    mnuSaveL->Click = [this] { SaveLoading(); };
    mnuSaveL2->Click = [this] { SaveLoading(); };
    mnuSaveS->Click = [this] { sSaveScore(); };
    mnuSaveS2->Click = [this] { sSaveScore(); };
    mnuSaveF->Click = [this] { fSaveScore(); };
    mnuSaveF2->Click = [this] { fSaveScore(); };
    mnuCopy1L->Click = [this] { mnuCopy1L_Click(); };
    mnuCopy1R->Click = [this] { mnuCopy1R_Click(); };
    mnuCopy2L->Click = [this] { mnuCopy2L_Click(); };
    mnuCopy2R->Click = [this] { mnuCopy2R_Click(); };
}

void frmMain::Form_Load() {
    Picture1[0]->ForeColor = Qt::black;
    Pca.UseCorrelation = true;
    Grid.HorizSteps = 200;
    UseColourScheme();
    View.LabelFontSize = 7;
    ProgressBar1->setVisible(false);
    ProgressBar1->setValue(0);
    ProgressBar1->setMin(0);
    SetMousePointer(PointerDefault);

    for (CommandButton* b : {Command11, Command14, Command1[0], Command1[1], Command2[0], Command2[1],
                             Command3, Command4[0], Command4[1], Command8, Command13[0], Command13[1]})
        b->setEnabled(false);
    for (MenuItem* m : {mnuControl, mnuCopy1R, mnuCopy1L, mnuCopy2R, mnuCopy2L, mnuSaveL, mnuSaveS, mnuSaveF,
                        mnuSaveL2, mnuSaveS2, mnuSaveF2})
        m->setEnabled(false);

    // Value 1 gives a start tolerance of 1 / 10 = 0.1. No envelope is recomputed, because the
    // envelope button still reads "Envelop".
    Slider1->setValue(1); // its change handler sets the tolerance and places Label4
    Slider4->setValue(2);
    Slider5->setValue(5);
    // The zoom slider has no change handler, so the score range is derived here: position 2 gives
    // 2^2 = 4, and the slider's 0 to 8 span covers 1 to 256.
    View.ScoreRange = std::pow(2.0, Slider4->Value());
    Label4->setCaption(numtext::NumberText(Slider1->Value() / 10.0));

    for (OptionArray* a : {&Option2, &Option3, &Option5, &Option4, &Option6})
        for (int i = 0; i < a->Count(); ++i)
            (*a)[i].setEnabled(false);
    for (Slider* s : {Slider1, Slider2[1], Slider2[2], Slider3, Slider4, Slider5})
        s->setEnabled(false);

    // The 2-D mode chosen here agrees with the two axes set next.
    Option4[0].setValue(true);
    Option4[1].setValue(false);
    View.AxisCount = 2;

    Combo3->setText(QString());
    Combo4->setText(QString());
    Combo1->setText(QString());
    for (ComboBox* c : {Combo3, Combo4, Combo1})
        c->setEnabled(false);

    for (CheckBox* c : {Check1, Check2, Check3, Check4})
        c->setEnabled(false);
    Check4->setValue(1);

    for (::Label* l : {Label[0], Label[1], Label1, Label2, Label3, Label4, Label7})
        l->setEnabled(false);

    Pca.EOFOnReference = false;
    Pca.EOFOnFossil = false;

    // Slider5 was set to 5 above, so Timer2 gets 5 × 1000 = 5000 ms; the slider must be set before
    // this line for the two to agree.
    Timer1->setInterval(10);
    Timer2->setInterval(Slider5->Value() * 1000);
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);

    // 15 × π / 180 ≈ 0.2618 rad, the same tilt as the Tilt slider's default position.
    View.ViewAngles[2] = 15 * Pi / 180;
    Ref.RefSiteCount = 0;
    Fossil.FossilSampleCount = 0;
    View.RotationStep = 0.01f;
    Slider3->setValue(40);
    // Re-derived from the slider, this equals the 0.1 that Slider1_Change already stored.
    Envelope.EnvelopeTolerance = float(Slider1->Value() / 10.0);

    Flags.EOFDone = Flags.FossilProjected = Flags.EnvelopeDone = false;
    Flags.PollenDiagramShown = Flags.EOFDiagramShown = false;
    Flags.ReconstructionDone = Flags.ErrorModelDone = Flags.CalibDone = Flags.HistDone = false;
    Colours.GreyMode = false;

    // Both lists start with axes 0 to 3 in order.
    View.SelectedAxes.assign({0, 1, 2, 3});
    View.DisplayAxes.assign({0, 1, 2, 3});

    View.MoreAxes = false;
    // Taxon, site and sample positions count from 1.
    View.CurrentTaxon = View.CurrentSite = View.CurrentSample = 1;
    Pca.EigenOrder = 1000;

    LoadSchemeBreaks(false);

    Flags.ClimateLoaded = Flags.CalibWindowOpen = Flags.HistDone = false;
    View.CurrentParam = 1;
    Flags.ClimateInterpolated = Flags.AccuracyWindowActive = Flags.RangeSyncInProgress = false;
    Flags.RunClimatePending = false;
}

// The single exit path shared by the Quit button, the Quit menu item, unload and terminate.
void frmMain::quit() {
    UnloadAllForms();
    EndProgram();
}

void frmMain::Command7_Click() {
    quit();
}
void frmMain::mnuQuit_Click() {
    quit();
}
// Closing the main window always ends the program: the cancel argument is left unset.
void frmMain::Form_Unload(int&) {
    quit();
}
void frmMain::Form_Terminate() {
    quit();
}

void frmMain::Form_MouseMove(int, int, double, double) {
    SetMousePointer(PointerDefault);
}

// The button stays disabled after the reconstruction window is shown.
void frmMain::Command8_Click() {
    FormOf<frmMAT>().Show();
    Command8->setEnabled(false);
}

void frmMain::mnuAbout_Click() {
    FormOf<frmAbout1>().Show();
}
void frmMain::mnuControl_Click() {
    FormOf<frmControl>().Show();
}
void frmMain::mnuColor_Click() {
    UseColourScheme();
}
void frmMain::mnuGrey_Click() {
    UseGreyScheme();
}

// For example, value 5 gives tolerance 0.5, and the label's left edge becomes the slider's left
// plus half of (slider width − 240). At value 10, the label ends 240 twips short of the slider's
// right edge.
void frmMain::Slider1_Change() {
    const int value = Slider1->Value();
    Envelope.EnvelopeTolerance = float(value / 10.0);
    Label4->setCaption(numtext::NumberText(Envelope.EnvelopeTolerance));
    // The value label follows the slider thumb.
    const float left = float(LeftTwips(Slider1) + (WidthTwips(Slider1) - 240) * value / 10.0);
    SetLeftTwips(Label4, left);
    // The envelope is recomputed at the new tolerance only while the button reads "Reset
    // envelope"; otherwise only the stored tolerance and the label change.
    if (Command11->Caption() == QStringLiteral("Reset envelope")) ComputeEnvelope();
    // An envelope computed at another tightness is withdrawn from every view, and one computed at
    // this one on the EOFs in use comes back.
    ShowEnvelopeInForce();
}

void frmMain::Check4_Click() {
    RedrawScoreDisplays();
}

void frmMain::Picture1_MouseDown(int index, int button, int, double, double) {
    // Only button code 2 opens a pop-up. Index 0 gets the Fig1(0) menu and index 1 the Fig1(1)
    // menu.
    if (button == 2) Dialogs().PopupMenu(*(index == 0 ? mnuFig1L : mnuFig1R)->Menu());
}

void frmMain::Picture2_MouseDown(int index, int button, int, double, double) {
    // Index 0 gets the Fig2(0) menu, with its reference and fossil save items; index 1 gets the
    // copy-only Fig2(1) menu.
    if (button == 2) Dialogs().PopupMenu(*(index == 0 ? mnuFig2L : mnuFig2R)->Menu());
}

void frmMain::mnuCopy1L_Click() {
    CopyPictureToClipboard(*Picture1[0]);
}
void frmMain::mnuCopy1R_Click() {
    CopyPictureToClipboard(*Picture1[1]);
}
void frmMain::mnuCopy2L_Click() {
    CopyPictureToClipboard(*Picture2[0]);
}
void frmMain::mnuCopy2R_Click() {
    CopyPictureToClipboard(*Picture2[1]);
}

// All four copy menu items go through this one function with the picture they name.
void CopyPictureToClipboard(PictureBox& picture) {
    picture.CopyToClipboard();
}
