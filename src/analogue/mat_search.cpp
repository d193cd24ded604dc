// The reconstruction window's analogue search: the settings as the controls hold them, the
// search batches, the reset chain of the settings, the parameter and the range boxes, and the
// leave-one-out error model.
#include "analogue/frmMAT.h"

#include "analogue/core/accuracy_pairs.h"
#include "analogue/core/analogue_search.h"
#include "analogue/core/recon_plots.h"
#include "analogue/mat_plots.h"
#include "app/about_window.h"
#include "app/frmMain.h"
#include "calibration/frmCalib.h"
#include "chart/chart_windows.h"
#include "diagram/frmDiagram.h"
#include "display/core/nice_bounds.h"
#include "display/frmColor.h"
#include "eof/frmCorrelVar.h"
#include "interpolation/interpolation_windows.h"
#include "platform/core/numtext.h"
#include "platform/pointer.h"

#include <algorithm>
#include <utility>

namespace {

// Nothing reconstructed and nothing to draw: the report printed in place of the curve.
const char* const NoAnalogueLines[] = {" No analogues through", " the whole sequence.", " Change threshold."};

void EnableAll(std::initializer_list<QWidget*> widgets, bool on) {
    for (QWidget* w : widgets)
        w->setEnabled(on);
}

// The last parameter whose name equals the text (exact), or `current` when none does.
i16 ParameterNamed(const QString& text, i16 current) {
    for (int p = 1; p <= Climate.ClimateParamCount && p < int(Climate.ClimateParamNames.size()); ++p)
        if (Climate.ClimateParamNames[std::size_t(p)] == text) current = i16(p);
    return current;
}

// The climate axis of a parameter whose reconstructions run from `low` to `high`. Values that
// are all 0 round to the range 0..0, on which nothing can be drawn: the first search would then
// leave no curve on show, and with it no way to another parameter or a new search. Such a range
// takes the smallest step of the rounding, 5, upwards.
std::pair<float, float> AxisRange(float low, float high) {
    const float lower = NiceLowerBound(low, high), upper = NiceUpperBound(high, low);
    if (lower == upper && low != 9999.0f) return {lower, lower + 5};
    return {lower, upper};
}

} // namespace

void WithdrawReconstructionOnOtherAxes() {
    if (!IsLoaded<frmMAT>()) return;
    const bool results =
        Flags.ReconstructionDone || Flags.ErrorModelDone || Flags.CalibDone || Flags.HistDone;
    if (results && Recon.SearchAxes && *Recon.SearchAxes != EOFAxesInUse()) Unload<frmMAT>();
}

// ---- the analogue settings --------------------------------------------------------------------

AnalogueSettings frmMAT::CurrentSettings() const {
    AnalogueSettings s;
    s.eofScores = !Option1[0].Value() && Option1[1].Value();
    s.enhancement = Check2->Value() != 1 ? Enhancement::None
                    : Option2[0].Value() ? Enhancement::SquareRoot
                                         : Enhancement::Log;
    s.maxAnalogues = Slider1->Value();
    s.slotColumns = Slider1->Max();
    s.minAnalogues = Slider3->Value();
    s.threshold =
        AnalogueThresholdFor(Slider2->Value(), Check2->Value() == 1, Option2[0].Value(), Option2[1].Value());
    s.inverseWeighting = Check1->Value() == 1;
    s.squareRootWeights = !Option3[0].Value() && Option3[1].Value();
    return s;
}

int frmMAT::ParameterShown() const {
    return ParameterNamed(Combo1->Text(), View.CurrentParam);
}

AnalogueShown frmMAT::AnalogueInputsShown() const {
    return {CurrentSettings(), EOFAxesInUse(), Climate.Stamp};
}

void frmMAT::DefineThreshold() {
    const int value = Slider2->Value();
    Recon.AnalogueThreshold =
        AnalogueThresholdFor(value, Check2->Value() == 1, Option2[0].Value(), Option2[1].Value());
    Label2->setCaption(QStringLiteral("Threshold: ") + numtext::NumberText(value / 100.0));
}

void frmMAT::requestSearch() {
    if (batchDepth_ > 0)
        searchPending_ = true;
    else
        SearchAnalogues();
}

SearchBatch::SearchBatch(frmMAT& window) : window_(window) {
    ++window_.batchDepth_;
}

SearchBatch::~SearchBatch() {
    if (--window_.batchDepth_ == 0 && window_.searchPending_) {
        window_.searchPending_ = false;
        // Only a reconstruction on show is searched again; a reset may have been followed by
        // something that withdrew it.
        if (Flags.ReconstructionDone) window_.SearchAnalogues();
    }
}

void frmMAT::SearchAnalogues() {
    // The search needs a climate table, reference sites and fossil samples; without them there
    // is nothing to reconstruct.
    if (Climate.ClimateParamCount < 1 || Ref.RefSiteCount < 1 || Fossil.FossilSampleCount < 1) return;
    ProgressBar1->setMax(Fossil.FossilSampleCount);
    ProgressBar1->setVisible(true);
    {
        BusyPointer busy;
        ::SearchAnalogues(CurrentSettings(), [this](int done) { ProgressBar1->setValue(done); });
        ProgressBar1->setValue(0);
        View.CurrentParam = ParameterNamed(Combo1->Text(), View.CurrentParam);
        // The range is taken from the current parameter; one outside the table falls back to the
        // first, so that no range is read from beyond the table.
        if (View.CurrentParam < 1 || View.CurrentParam > Climate.ClimateParamCount) View.CurrentParam = 1;
        // A climate table with fewer columns than its count has no range for the missing ones.
        const std::size_t p = std::size_t(View.CurrentParam);
        const bool ranged = p < Recon.ParAxisMin.size() && p < Recon.ParAxisMax.size();
        const float axisMin = ranged ? Recon.ParAxisMin[p] : 9999.0f;
        const float axisMax = ranged ? Recon.ParAxisMax[p] : -9999.0f;
        const auto [lower, upper] = AxisRange(axisMin, axisMax);
        Text1->setText(numtext::NumberText(lower));
        Text2->setText(numtext::NumberText(upper));
        DrawReconstruction();
        DrawMATSampleCursor();
        if (axisMin == 9999.0f) {
            Text1->setText(QString());
            Text2->setText(QString());
            Picture1->Scale(0, Picture1->ScaleTop(), Picture1->ScaleWidth(), Picture1->ScaleHeight());
            Picture1->Cls();
            Picture1->CurrentX = Picture1->ScaleLeft();
            Picture1->CurrentY = Picture1->ScaleTop();
            for (const char* line : NoAnalogueLines)
                Picture1->Print(QString::fromLatin1(line));
        }
        PanelHeights[1] = Picture1->ScaleHeight();
        ProgressBar1->setVisible(false);
    }
    if (Flags.ClimateInterpolated) {
        // A table already handed over is not handed over again; a run's table not yet handed over
        // still can be. A closed tool has nothing to hand over: its load leaves the button off.
        if (frmQuilmera* tool = IfLoaded<frmQuilmera>(); tool && !Flags.RunClimatePending)
            tool->Command1->setEnabled(false);
        ShowAnaloguesOnMap();
    }
    EnableAll({Check3, Combo1, Combo3, Text1, Text2, UpDown1, Command3}, true);
    if (Command3->isVisible()) Command3->setFocus();
}

void frmMAT::Check1_Click() {
    const bool on = Check1->Value() == 1;
    EnableAll({&Option3[0], &Option3[1]}, on);
    Reset();
}

void frmMAT::Check2_Click() {
    const bool on = Check2->Value() == 1;
    EnableAll({&Option2[0], &Option2[1]}, on);
    Reset();
}

void frmMAT::Option2_Click(int) {
    Reset();
}
void frmMAT::Option3_Click(int) {
    Reset();
}

void frmMAT::Slider1_Change() {
    if (Slider1->Value() == 0) Slider1->setValue(1); // this handler runs again with 1
    if (Slider1->Value() < Slider3->Value()) Slider3->setValue(Slider1->Value());
    Label1->setCaption(QStringLiteral("No.of analogues: %1-%2").arg(Slider3->Value()).arg(Slider1->Value()));
    Reset();
}

void frmMAT::Slider3_Change() {
    if (Slider3->Value() > Slider1->Value())
        Slider1->setValue(Slider3->Value()); // its handler resets
    else
        Reset();
    Label1->setCaption(QStringLiteral("No.of analogues: %1-%2").arg(Slider3->Value()).arg(Slider1->Value()));
}

void frmMAT::Slider2_Change() {
    DefineThreshold();
    Reset();
}

void frmMAT::Option1_Click(int index) {
    if (!Option1[1].Value()) Combo2->setEnabled(false);
    frmCorrelVar& pretreatment = FormOf<frmCorrelVar>();
    Check2->setValue(pretreatment.Check1->Value());
    Option2[0].setValue(pretreatment.Option3[0].Value());
    Option2[1].setValue(pretreatment.Option3[1].Value());
    if (index == 0) {
        Check2->setEnabled(true);
        EnableAll({&Option2[0], &Option2[1]}, Check2->Value() == 1);
        Command7->setEnabled(false);
    } else {
        EnableAll({Check2, &Option2[0], &Option2[1]}, false);
        Command7->setEnabled(true);
    }
    // Results of the other distance must not stay on show: the whole reset runs, and with it the
    // search when a reconstruction is shown.
    Reset();
}

void frmMAT::Reset() {
    SearchBatch batch(*this);
    placeProgressBar();
    Picture2->setBackColor(windowColour());
    Picture3->setBackColor(windowColour());
    Picture2->Cls();
    blankPicture3();
    Flags.HistDone = false;
    Flags.ErrorModelDone = false;
    EnableScatterMenus(false);
    EnableAll({Command3, Command6}, false);
    if (ErrorModelShown) {
        SetLeftTwips(Frame5, LeftTwips(Frame5) - WidthTwips(Picture99));
        SavedWindowWidth = WindowWidth() - WidthTwips(Picture0);
        applyWindowSize(SavedWindowWidth, windowHeight_);
        Picture2->Cls();
        ErrorModelShown = false;
    }
    for (QWidget* c :
         {static_cast<QWidget*>(Frame6), static_cast<QWidget*>(Picture2), static_cast<QWidget*>(Command6),
          static_cast<QWidget*>(Picture4), static_cast<QWidget*>(Command4), static_cast<QWidget*>(Picture3)})
        c->setVisible(false);
    Command4->setEnabled(false);
    Flags.CalibDone = false;
    Slider7->setVisible(false);
    Label7->setVisible(false);
    EnableCalibrationMenus(false);
    EnableHistogramMenus(false);
    for (QWidget* c :
         {static_cast<QWidget*>(Picture1), static_cast<QWidget*>(Picture2), static_cast<QWidget*>(Picture3)})
        c->update();
    update();
    if (frmMain* main = IfLoaded<frmMain>()) main->update();
    if (frmDiagram* diagram = IfLoaded<frmDiagram>()) diagram->update();
    DefineThreshold();
    if (Flags.ReconstructionDone) requestSearch();
    Unload<frmCalib>();
}

void frmMAT::Combo1_Click() {
    ChangePara();
}
void frmMAT::Combo1_Change() {}

// Typing in the box changes nothing until it ends; then the box shows the parameter in use again:
// a parameter's exact name chooses it as a pick from the list would, and text that names none
// gives way to the name of the parameter shown, which the curve and the slot are of.
void frmMAT::Combo1_LostFocus() {
    const int shown = ParameterShown();
    if (shown < 1 || shown > Combo1->ListCount()) return;
    if (Combo1->Text() != Combo1->List(shown - 1))
        Combo1->setText(Combo1->List(shown - 1));
    else if (shown != View.CurrentParam)
        Combo1->setListIndex(shown - 1);
}

void frmMAT::ChangePara() {
    if (Flags.ReconstructionDone) {
        const int chosen = ParameterNamed(Combo1->Text(), 0);
        if (chosen >= 1) {
            View.CurrentParam = static_cast<i16>(chosen);
            Accuracy.ScatterColumn = static_cast<i16>(AccuracyColumnOfParameter(chosen));
        }
        const std::size_t p = std::size_t(std::max<int>(View.CurrentParam, 0));
        if (p >= 1 && p < Recon.ParAxisMin.size() && p < Recon.ParAxisMax.size()) {
            const auto [lower, upper] = AxisRange(Recon.ParAxisMin[p], Recon.ParAxisMax[p]);
            Text1->setText(numtext::NumberText(lower));
            Text2->setText(numtext::NumberText(upper));
        }
        DrawReconstruction();
    }
    // With an interpolated climate table the calibration's second pair file holds the
    // interpolation's accuracy pairs of the chosen parameter.
    if (Flags.ClimateInterpolated) TakeAccuracyPairs(Accuracy, Grid);
    if (Flags.AccuracyWindowActive) FormOf<frmQuilmeraCorrel>().Combo1->setText(Combo1->Text());
    if (UpDown1->isEnabled() && UpDown1->isVisible()) UpDown1->setFocus();
    // A calibration and a histogram are of one parameter: another one withdraws them, whether or
    // not its range boxes read the same range (then no range change withdraws them on the way).
    blankPicture3();
    dropHistogram();
    dropCalibration();
    if (Flags.ErrorModelDone) enableCalibrationEntry();
    ShowSlot();
    Unload<frmAbout2>();
    Unload<frmCC1>();
    Unload<frmCC2>();
    Unload<frmColor>();
    Unload<frmOutPut2>();
    Unload<frmPrintSetup>();
    Unload<frmCalib>();
    Flags.CalibWindowOpen = false;
}

void frmMAT::rangeChain(bool lower) {
    Flags.RangeSyncInProgress = true;
    // The matrices go before the redraw, so that the scatter taking the slot brings its own caption.
    blankPicture3();
    dropHistogram();
    dropCalibration();
    leaveRange(lower);
    if (Flags.CalibWindowOpen) {
        frmCalib& calib = FormOf<frmCalib>();
        calib.Text1->setText(Text1->Text());
        calib.Text2->setText(Text2->Text());
    }
    Flags.RangeSyncInProgress = false;
}

// Leaving a range box redraws; what the slot shows follows what is in force. A box the focus only
// passed through (the histogram button hands it on when it disables itself) changed nothing, and
// the calibrated picture stays.
void frmMAT::leaveRange(bool lower) {
    if (Flags.ReconstructionDone) DrawReconstruction();
    if (lower) DrawMATSampleCursor();
    if (Flags.ErrorModelDone) {
        DrawScatterDiagram();
        enableCalibrationEntry();
    }
    ShowSlot();
}

void frmMAT::Text1_Change() {
    rangeChain(true);
}
void frmMAT::Text2_Change() {
    rangeChain(false);
}
void frmMAT::Text1_LostFocus() {
    leaveRange(true);
}
void frmMAT::Text2_LostFocus() {
    leaveRange(false);
}

// ---- the error model --------------------------------------------------------------------------

void frmMAT::Command3_Click() {
    GenerateErrorModel();
}

void frmMAT::GenerateErrorModel() {
    for (QWidget* c : {static_cast<QWidget*>(Picture2), static_cast<QWidget*>(Picture3),
                       static_cast<QWidget*>(Command4), static_cast<QWidget*>(Slider7)})
        c->setVisible(true);
    Command3->setEnabled(false);
    // The layout widens once; a second run while it is in effect keeps it.
    if (!ErrorModelShown) {
        SetLeftTwips(Frame5, LeftTwips(Frame5) + WidthTwips(Picture99));
        SavedWindowWidth = WindowWidth() + WidthTwips(Picture0);
        applyWindowSize(SavedWindowWidth, windowHeight_);
        ErrorModelShown = true;
    }
    update();
    if (Climate.ClimateParamCount < 1 || Ref.RefSiteCount < 1) return;

    placeProgressBar();
    ProgressBar1->setMax(Ref.RefSiteCount);
    ProgressBar1->setVisible(true);
    {
        BusyPointer busy;
        ::GenerateErrorModel(CurrentSettings(), [this](int done) { ProgressBar1->setValue(done); });
        ProgressBar1->setValue(0);
        const int chosen = ParameterNamed(Combo1->Text(), 0);
        if (chosen >= 1) {
            View.CurrentParam = static_cast<i16>(chosen);
            Accuracy.ScatterColumn = static_cast<i16>(AccuracyColumnOfParameter(chosen));
            // The accuracy window shows the column whose pairs the calibration now takes, as a
            // choice in the list here makes it do.
            if (Flags.AccuracyWindowActive) FormOf<frmQuilmeraCorrel>().Combo1->setText(Combo1->Text());
        }
        Picture2->Cls();
        DrawScatterDiagram();
        DrawMATSampleCursor();
        enableCalibrationEntry();
        for (QWidget* c :
             {static_cast<QWidget*>(Frame6), static_cast<QWidget*>(Slider7), static_cast<QWidget*>(Command6),
              static_cast<QWidget*>(Picture3), static_cast<QWidget*>(Label7)})
            c->setVisible(true);
        Command6->raise();
        if (Command6->isVisible()) Command6->setFocus();
        ProgressBar1->setVisible(false);
    }
}

// "Quendrix 3.0" calibrates the pairs of the error model in force: without any it has nothing to
// work on.
void frmMAT::enableCalibrationEntry() {
    Command6->setEnabled(ErrorModelInForce() && ErrorModelPairCount(View.CurrentParam) > 0);
}
