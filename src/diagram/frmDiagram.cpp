/*
 * Builds the sizable pollen-diagram window: its pictures, sliders, frames and menus, and the
 * handlers that tie each control's events to this form's methods. The constructor runs
 * buildControls, buildMenus and connectHandlers in that order, because the handlers bind to the
 * controls and menu items the first two create. Form_Load sets the pictures' scales and the
 * sliders' ranges from the fossil and reference data and then sets loaded_; from then on,
 * client-area resizes caught by the event filter re-place the controls and redraw the diagram.
 * Menu commands switch the curve style, copy pictures, save EOF curve files and toggle the CONISS
 * dendrogram in the EOF pane, and closing clears the shown flags that other windows consult.
 */
#include "diagram/frmDiagram.h"

#include "app/frmMain.h"
#include "data/core/records.h"
#include "data/data_files.h"
#include "diagram/core/coniss.h"
#include "diagram/core/eof_curve_file.h"
#include "diagram/diagram_plots.h"
#include "diagram/frmECC.h"
#include "display/plots.h"
#include "platform/core/numtext.h"
#include "platform/dialogs.h"
#include "platform/pointer.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Design client area; the resize keeps each control's distance from the right or bottom edge
// as it is in this design.
constexpr double DesignWidth = 11475, DesignHeight = 7545;
// Each gap is the design size less a control's design extent; for example, 11475 - 4020 = 7455 is
// Picture1's width and 7545 - 2130 = 5415 its height in buildControls, so placeControls reproduces
// the design layout at the design size.
constexpr double Picture1WidthGap = 4020, Picture1HeightGap = 2130, HScrollTopGap = 585;
constexpr double Slider1HeightGap = 2370, Picture2LeftGap = 3435, Frame1LeftGap = 3435;
constexpr double Frame1TopGap = 825, Frame2LeftGap = 3435, Frame3LeftGap = 3675, Picture3TopGap = 225;
// The smallest outer window, in twips, and what the caption, menu bar and borders add around
// the client area.
constexpr double MinimumWidth = 6000, MinimumHeight = 4000;
// Form_Resize subtracts these from the outer minimum to get the smallest client area.
constexpr double NonClientWidth = 120, NonClientHeight = 720;

} // namespace

// The event filter is installed last, and Form_Resize is gated on loaded_ as well, so client
// resizes made while the window is built do not run a layout.
frmDiagram::frmDiagram() : Form(QStringLiteral("Diagram"), int(DesignWidth), int(DesignHeight)) {
    buildControls();
    buildMenus();
    connectHandlers();
    // A sizable window: the client area follows the window, which starts at the design size.
    adjustSize(); // the design client area and the menu bar above it
    // The fitted size is noted before any client size limits are lifted; resize then restores it,
    // so the window opens at the design size but can shrink or grow afterwards.
    const QSize whole = size();
    Client()->setMinimumSize(0, 0);
    Client()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Minimum sizes in twips become pixels rounded up; at 15 twips per pixel, 6000 by 4000 twips
    // gives 400 by 267 pixels.
    setMinimumSize(int(std::ceil(MinimumWidth / TwipsPerPixel)),
                   int(std::ceil(MinimumHeight / TwipsPerPixel)));
    resize(whole);
    Client()->installEventFilter(this);
}

void frmDiagram::buildControls() {
    QWidget* w = Client();
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9);
    setFont(f);
    // Positions are left, top, width and height in twips of the design client area.
    Picture1 = new PictureBox(w, 360, 1320, 7455, 5415);
    Picture4 = new PictureBox(w, 360, -240, 7455, 1575);
    HScroll1 = new ScrollBar(w, 360, 6960, 7455, 255, 0, 0, 0, Qt::Horizontal);
    // The sample slider stands in the margin left of the diagram, not over its first column.
    Slider1 = new Slider(w, 360 - 255, 1440, 255, 5175, 0, 10, 0, Qt::Vertical);
    Slider1->setInvertedAppearance(true); // the first sample at the top, as on the pictures
    Slider1->setInvertedControls(true);
    Slider1->setPageStep(1); // one sample per step, by keys or clicks on the track
    Picture2 = new PictureBox(w, 8040, 1320, 1695, 5415);
    Frame2 = new Frame(w, QString(), 8040, 840, 1815, 615);
    Slider2 = new Slider(Frame2, 0, 0, 1695, 255, 0, 10, 1);
    Label3[0] = new Label(Frame2, QStringLiteral("Label3"), 0, 240, 375, 255);
    Label3[1] = new Label(Frame2, QStringLiteral("0"), 600, 240, 495, 255);
    Label3[2] = new Label(Frame2, QStringLiteral("Label3"), 1200, 240, 615, 255);
    Frame1 = new Frame(w, QString(), 8040, 6720, 1695, 615);
    // The whole caption inside the frame, left of the chooser.
    Label2 = new Label(Frame1, QStringLiteral(" EOF No."), 0, 240, 840, 255);
    // A list only: a typed text would name no EOF.
    Combo1 = new ComboBox(Frame1, 840, 195, 855, 345, ComboBox::DropDownList);
    Frame3 = new Frame(w, QString(), 7800, 1200, 3975, 855);
    UpDown1 = new UpDown(Frame3, 0, 240, 240, 375, 0, 10, 0);
    Check1 = new CheckBox(Frame3, QStringLiteral("Check1"), 2040, 280, 1335, 255);
    // Check1 starts checked, which lets Form_MouseMove keep the sample strip refreshed.
    Check1->setValue(1);
    // Unlike Combo1, this combo allows typed text, which Combo2_Click matches against the sample
    // labels.
    Combo2 = new ComboBox(Frame3, 2280, 240, 1215, 345);
    Combo2->setText(QStringLiteral("Combo2"));
    Slider3 = new Slider(Frame3, 2160, 600, 1455, 255, 0, 10, 5);
    Label4 = new Label(w, QStringLiteral("Label4"), 8160, 240, 1695, 255);
    Picture3 = new PictureBox(w, 0, 7320, 1575, 375);
    StatusBar1 = new QStatusBar(w);
    StatusBar1->setSizeGripEnabled(false);
    PlaceTwips(StatusBar1, 0, 7290, DesignWidth, 255);
    // The drawings lie above the frames that border them: the sample strip travels over the EOF
    // pane (its controls stand left and right of it), and the name strip and the frames reach a
    // pixel into the pictures' edges.
    Picture1->raise();
    Picture2->raise();
    // These two get the form's filter so their mouse moves reach eventFilter. The mouse tracking
    // below makes moves arrive without a button held, which the pointer-shape logic needs.
    for (QWidget* c : {static_cast<QWidget*>(Frame3), static_cast<QWidget*>(UpDown1)})
        c->installEventFilter(this);
    Picture1->setMouseTracking(true);
    Picture2->setMouseTracking(true);
    Picture4->setMouseTracking(true);
    Frame3->setMouseTracking(true);
    UpDown1->setMouseTracking(true);
}

void frmDiagram::buildMenus() {
    mnuDrawMode = AddMenu(QStringLiteral("Curve Style(&S)"));
    mnuBar = AddItem(mnuDrawMode, QStringLiteral("&Bar"));
    mnuArea = AddItem(mnuDrawMode, QStringLiteral("&Curve"));
    mnuDot = AddItem(mnuDrawMode, QStringLiteral("&Dot (>0.5%)"));
    AddSeparator(mnuDrawMode);
    mnuCurve = AddItem(mnuDrawMode, QStringLiteral("Bar and curve"));
    mnuDotCurve = AddItem(mnuDrawMode, QStringLiteral("Dot and curve"));
    // The five style items are checkable but not grouped; StyleChosen keeps exactly one of them
    // checked.
    for (MenuItem* m : {mnuBar, mnuArea, mnuDot, mnuCurve, mnuDotCurve})
        m->Action()->setCheckable(true);
    // Bar and curve is marked at the start, matching DiagramStyle's fallback.
    mnuCurve->setChecked(true);

    nmuTools = AddMenu(QStringLiteral("Tools(&T)"));
    nmuConiss = AddItem(nmuTools, QStringLiteral("&CONISS"));
    // The mark is set from conissShown_ in nmuConiss_Click, not trusted from the click.
    nmuConiss->Action()->setCheckable(true);
    AddSeparator(nmuTools);
    mnuECC = AddItem(nmuTools, QStringLiteral("&EOF-Climate correlation"));

    // The pop-up menus of the pictures live hidden in the bar.
    RB1 = AddMenu(QStringLiteral("RightButton1"));
    mnuCopyDiagram = AddItem(RB1, QStringLiteral("&Copy"));
    RB2 = AddMenu(QStringLiteral("RightButton2"));
    mnuCopyEOF = AddItem(RB2, QStringLiteral("&Copy"));
    AddSeparator(RB2);
    mnuSaveEOF = AddItem(RB2, QStringLiteral("&Save This EOF Only"));
    mnuSaveAllEOF = AddItem(RB2, QStringLiteral("Save &All EOF"));
    RB3 = AddMenu(QStringLiteral("RightButton3"));
    mnuCopyTaxaName = AddItem(RB3, QStringLiteral("&Copy"));
    // Hidden from the bar, these menus appear only through PopupMenu on a right click.
    for (MenuItem* m : {RB1, RB2, RB3})
        m->setVisible(false);
}

void frmDiagram::connectHandlers() {
    HScroll1->Change = [this] { HScroll1_Change(); };
    Slider3->Change = [this] { Slider3_Change(); };
    for (MenuItem* m : {mnuBar, mnuArea, mnuDot, mnuCurve, mnuDotCurve})
        m->Click = [this, m] { StyleChosen(m); };
    mnuECC->Click = [this] { mnuECC_Click(); };
    nmuConiss->Click = [this] { nmuConiss_Click(); };
    mnuCopyDiagram->Click = [this] { mnuCopyDiagram_Click(); };
    mnuCopyEOF->Click = [this] { mnuCopyEOF_Click(); };
    mnuSaveEOF->Click = [this] { SaveEOF(); };
    mnuSaveAllEOF->Click = [this] { SaveAllEOF(); };
    mnuCopyTaxaName->Click = [this] { mnuCopyTaxaName_Click(); };

    Slider1->Change = [this] { Slider1_Change(); };
    Slider1->Click = [this] { Slider1_Click(); };
    Slider1->MouseUp = [this](int, int, double, double) { Slider1_MouseUp(); };
    Check1->Click = [this] { Check1_Click(); };
    Combo2->Click = [this] { Combo2_Click(); };
    UpDown1->DownClick = [this] { UpDown1_DownClick(); };
    UpDown1->UpClick = [this] { UpDown1_UpClick(); };
    Picture1->MouseDown = [this](int b, int s, double x, double y) { Picture1_MouseDown(b, s, x, y); };
    Picture2->MouseDown = [this](int b, int s, double x, double y) { Picture2_MouseDown(b, s, x, y); };
    Picture1->MouseMove = [this](int b, int s, double x, double y) { Picture1_MouseMove(b, s, x, y); };
    Picture2->MouseMove = [this](int b, int s, double x, double y) { Picture2_MouseMove(b, s, x, y); };
    Picture1->MouseUp = [this](int b, int s, double x, double y) { Picture1_MouseUp(b, s, x, y); };
    Picture2->MouseUp = [this](int b, int s, double x, double y) { Picture2_MouseUp(b, s, x, y); };
    Picture4->MouseDown = [this](int b, int s, double x, double y) { Picture4_MouseDown(b, s, x, y); };
    Picture4->MouseMove = [this](int, int, double, double) { Picture4_MouseMove(); };

    Combo1->Click = [this] { Combo1_Click(); };
    Slider2->Change = [this] { Slider2_Change(); };
    Slider2->MouseUp = [this](int, int, double, double) { Slider2_MouseUp(); };
}

bool frmDiagram::eventFilter(QObject* watched, QEvent* e) {
    // A client resize lays out again only after Form_Load (loaded_) and not while Form_Resize is
    // itself resizing the window (resizing_), which prevents re-entry. Every event is still passed
    // on to Form::eventFilter.
    if (watched == Client() && e->type() == QEvent::Resize && !resizing_ && loaded_)
        Form_Resize();
    else if (e->type() == QEvent::MouseMove && watched == Frame3)
        Frame3_MouseMove();
    else if (e->type() == QEvent::MouseMove && watched == UpDown1)
        UpDown1_MouseMove();
    return Form::eventFilter(watched, e);
}

void frmDiagram::ApplySampleAxis(PictureBox& picture) const {
    // One sample gives the axis no extent; the pictures then span 0..20 with the sample at 10.
    const bool flat = Fossil.DepthScaleHeight == 0;
    // With a non-zero height, both pictures take the fossil depth scale, so Picture1 and Picture2
    // share one vertical axis.
    const double top = flat ? 0.0 : Fossil.DepthScaleTop, height = flat ? 20.0 : Fossil.DepthScaleHeight;
    picture.setScaleTop(top);
    picture.setScaleHeight(height);
}

// ---- life cycle -------------------------------------------------------------------------------

void frmDiagram::Form_Load() {
    // The horizontal range 0..500 is kept; the vertical 0..1 is only provisional until
    // ApplySampleAxis replaces it.
    Picture1->Scale(0, 0, 500, 1);
    ApplySampleAxis(*Picture1);
    const PictureBox& scores = *FormOf<frmMain>().Picture2[0];
    const double r = View.ScoreRange;
    // The EOF pane copies the horizontal scale of the main window's score picture. If that has no
    // width, it spans ±1.2 times the score range; for example, ScoreRange 4 gives -4.8..4.8. The
    // range read here is the one in force before Slider2 changes it below.
    if (scores.ScaleWidth() != 0)
        Picture2->Scale(scores.ScaleLeft(), 0, scores.ScaleWidth(), 1);
    else
        Picture2->Scale(-1.2 * r, 0, 2.4 * r, 1);
    ApplySampleAxis(*Picture2);
    Picture3->setBackColor(palette().color(QPalette::Window));
    Picture4->setBackColor(palette().color(QPalette::Window));

    // At least 1 keeps the slider's range valid with no samples, and the current sample is clamped
    // into 1..n.
    const int n = std::max<int>(1, Fossil.FossilSampleCount);
    Slider1->setMin(1);
    Slider1->setMax(n);
    Slider1->setValue(std::clamp<int>(View.CurrentSample, 1, n));

    Slider2->setValue(FormOf<frmMain>().Slider4->Value());
    // The score range is 2 to the power of the slider; a value of 3 gives 8, and the labels read
    // -8 and 8.
    View.ScoreRange = std::pow(2.0, Slider2->Value());
    Label3[0]->setCaption(numtext::NumberText(-View.ScoreRange));
    Label3[2]->setCaption(numtext::NumberText(View.ScoreRange));
    Label4->setVisible(false);

    Combo1->Clear();
    for (int k = 1; k <= Ref.RefTaxonCount; ++k)
        Combo1->AddItem(numtext::NumberText(k));
    // The pane starts on the second selected axis, or EOF 1, clamped to the number of EOFs listed.
    const int first = View.SelectedAxes.size() > 1 ? View.SelectedAxes[1] : 1;
    if (Ref.RefTaxonCount > 0)
        Combo1->setText(numtext::NumberText(std::clamp<int>(first, 1, Ref.RefTaxonCount)));

    Combo2->Clear();
    for (int i = 1; i <= Fossil.FossilSampleCount; ++i) {
        // Only non-empty samples are listed; a sample with no flag counts as not empty.
        const bool empty =
            i < int(Fossil.FossilSampleEmpty.size()) && Fossil.FossilSampleEmpty[std::size_t(i)];
        if (!empty && i < int(Fossil.FossilDepths.size()))
            Combo2->AddItem(Fossil.FossilDepths[std::size_t(i)]);
    }
    DrawDiagramSampleCursor();
    // Only one correlation window at a time, also when it outlived an earlier diagram window.
    mnuECC->setEnabled(!IsLoaded<frmECC>());
    // Set last, so no resize layout runs while the window is still loading.
    loaded_ = true;
}

void frmDiagram::closeDown() {
    // Shared by unload and terminate: clearing the flags stops other windows drawing into this
    // one, and main's Command14 is enabled again only if main is still loaded.
    Flags.PollenDiagramShown = false;
    Flags.EOFDiagramShown = false;
    if (frmMain* main = IfLoaded<frmMain>()) main->Command14->setEnabled(true);
}

void frmDiagram::Form_Unload(int&) {
    closeDown();
}
void frmDiagram::Form_Terminate() {
    closeDown();
}

// ---- resizing -----------------------------------------------------------------------------------

void frmDiagram::placeControls() {
    // Each control keeps its design distance from the right or bottom edge; Picture4 and HScroll1
    // take Picture1's width, and the sample axis is reapplied after the heights change.
    const double W = ClientWidthTwips(), H = ClientHeightTwips();
    SetWidthTwips(Picture1, W - Picture1WidthGap);
    SetHeightTwips(Picture1, H - Picture1HeightGap);
    SetWidthTwips(Picture4, WidthTwips(Picture1));
    SetTopTwips(HScroll1, H - HScrollTopGap);
    SetWidthTwips(HScroll1, WidthTwips(Picture1));
    SetHeightTwips(Slider1, H - Slider1HeightGap);
    ApplySampleAxis(*Picture1);
    SetLeftTwips(Picture2, W - Picture2LeftGap);
    SetHeightTwips(Picture2, HeightTwips(Picture1));
    ApplySampleAxis(*Picture2);
    SetTopTwips(Picture3, H - Picture3TopGap);
    SetTopTwips(Frame1, H - Frame1TopGap);
    SetLeftTwips(Frame1, W - Frame1LeftGap);
    SetLeftTwips(Frame2, W - Frame2LeftGap);
    SetLeftTwips(Frame3, W - Frame3LeftGap);
    PlaceTwips(StatusBar1, 0, H - 255, W, 255);
}

void frmDiagram::Form_Resize() {
    // A minimized window has no usable client size, so nothing is laid out.
    if (isMinimized()) return;
    resizing_ = true;
    // The window's minimum size keeps the pictures at least 500 twips in each direction; should
    // they still come out smaller, say so once and grow the window to that minimum.
    const double W = ClientWidthTwips(), H = ClientHeightTwips();
    if (W - Picture1WidthGap < 500 || H - Picture1HeightGap < 500) {
        Dialogs().MessageBox(QStringLiteral("Frame too small"), MsgButtons::OK, MsgIcon::None,
                             QStringLiteral("Error"));
        // The window grows to the client minimum plus the picture gap; at 15 twips per pixel, that
        // is (6000 - 120 + 4020) / 15 = 660 pixels wide and (4000 - 720 + 2130) / 15 = 360 pixels
        // high.
        resize(
            std::max(width(), int((MinimumWidth - NonClientWidth + Picture1WidthGap) / TwipsPerPixel)),
            std::max(height(), int((MinimumHeight - NonClientHeight + Picture1HeightGap) / TwipsPerPixel)));
    }
    placeControls();
    // resizing_ is cleared before drawing. The column layout comes first because the diagram and
    // the names are drawn from it, and the strip comes last so it sits over the new pictures.
    resizing_ = false;
    LayoutDiagramColumns();
    DrawPollenDiagram();
    DrawRotatedTaxonNames();
    DrawDiagramSampleCursor();
    frmMain& main = FormOf<frmMain>();
    // The progress bar and the pointer are reset in case drawing left them showing.
    main.ProgressBar1->setVisible(false);
    main.ProgressBar1->setValue(0);
    SetMousePointer(PointerDefault);
}

// ---- layout, scroll, scale and style ------------------------------------------------------------

void frmDiagram::HScroll1_Change() {
    // A scroll changes only the visible offset, so the columns are redrawn without a new layout.
    // Focus returns to Slider1 so the keys keep stepping samples.
    DrawPollenDiagram();
    DrawRotatedTaxonNames();
    Slider1->setFocus();
}

void frmDiagram::Slider3_Change() {
    // Values below 1 are raised to 1. Unlike a scroll, this change redoes the column layout before
    // drawing.
    if (Slider3->Value() < 1) Slider3->setValue(1);
    LayoutDiagramColumns();
    DrawPollenDiagram();
    DrawRotatedTaxonNames();
    Slider1->setFocus();
}

frmDiagram::Style frmDiagram::DiagramStyle() const {
    // Items are tested in this order; with none of the four checked, or with Bar and curve
    // checked, the result is StyleBarCurve.
    if (mnuBar->Checked()) return StyleBar;
    if (mnuArea->Checked()) return StyleArea;
    if (mnuDot->Checked()) return StyleDot;
    if (mnuDotCurve->Checked()) return StyleDotCurve;
    return StyleBarCurve;
}

void frmDiagram::StyleChosen(MenuItem* item) {
    // Checks the chosen item and unchecks the other four, then redraws only the diagram; the names
    // and the pane do not depend on the style.
    for (MenuItem* m : {mnuBar, mnuCurve, mnuArea, mnuDot, mnuDotCurve})
        m->setChecked(m == item);
    DrawPollenDiagram();
}

void frmDiagram::mnuECC_Click() {
    // The correlation window's load may decline and unload it again; it is then not shown.
    frmECC& ecc = FormOf<frmECC>();
    // Comparing the loaded instance's address with ecc confirms that the same window is still
    // loaded.
    if (IfLoaded<frmECC>() == &ecc) ecc.Show();
}

// ---- copies -------------------------------------------------------------------------------------

// The frozen drawing, without the current-sample line.
void frmDiagram::mnuCopyDiagram_Click() {
    QGuiApplication::clipboard()->clear();
    QGuiApplication::clipboard()->setImage(Picture1->Background());
}

void frmDiagram::mnuCopyTaxaName_Click() {
    // The names are drawn on white for the copy, then redrawn on the window colour, so the window
    // looks unchanged afterwards.
    Picture4->setBackColor(Qt::white);
    DrawRotatedTaxonNames();
    Picture4->CopyToClipboard();
    Picture4->setBackColor(palette().color(QPalette::Window));
    DrawRotatedTaxonNames();
}

void frmDiagram::Picture4_MouseDown(int button, int, double, double) {
    if (button == 2) Dialogs().PopupMenu(*RB3->Menu());
}

void frmDiagram::Picture4_MouseMove() {
    // Resets the pointer so a north-south pointer from the diagram does not linger over the names.
    SetMousePointer(PointerDefault);
}

// ---- the EOF pane's chooser, zoom and files -------------------------------------------------------

void frmDiagram::Combo1_Click() {
    // Redraws the pane for the chosen EOF and returns focus to the sample slider.
    DrawEOFDiagram();
    Slider1->setFocus();
}

void frmDiagram::Slider2_MouseUp() {
    frmMain& main = FormOf<frmMain>();
    // The zoom is pushed to main's Slider4, so both windows share one score range, 2 to the power
    // of the value. Here the trajectory is redrawn without the strip's more-than-two-samples test.
    main.Slider4->setValue(Slider2->Value());
    View.ScoreRange = std::pow(2.0, main.Slider4->Value());
    const auto& a = View.DisplayAxes;
    DrawScorePlot(a[1], a[2], a[3]);
    DrawFossilTrajectory(a[1], a[2], a[3]);
    DrawEOFDiagram();
}

void frmDiagram::Slider2_Change() {
    Slider2_MouseUp();
    // When the correlation window is shown, its zoom slider follows as well.
    if (Flags.EccShown) FormOf<frmECC>().Slider1->setValue(Slider2->Value());
}

void frmDiagram::mnuCopyEOF_Click() {
    QGuiApplication::clipboard()->clear();
    QGuiApplication::clipboard()->setImage(Picture2->Background());
}

namespace {

// The file is built whole and written at once: a failed write leaves no half file and says so.
void SaveCurveFile(const std::function<QByteArray()>& bytes) {
    const std::optional<QString> file = AskSaveFileName();
    // A cancelled file choice does nothing, and the bytes are not built.
    if (!file) return;
    ProgressBar& progress = *FormOf<frmMain>().ProgressBar1;
    {
        BusyPointer busy;
        // The bar's maximum is at least 1; the bar is hidden and reset before the write, whether
        // or not the write succeeds.
        progress.setMax(std::max<int>(1, Fossil.FossilSampleCount));
        progress.setVisible(true);
        const QByteArray content = bytes();
        progress.setVisible(false);
        progress.setValue(0);
        if (!WriteResultFile(*file, content)) return;
    }
}

} // namespace

void frmDiagram::SaveEOF() {
    // Only the curve of Diagram.DiagramEOF is written. The lambda defers building the bytes until
    // a file name has been chosen.
    SaveCurveFile([] { return EofCurveFileBytes(Diagram.DiagramEOF); });
}

void frmDiagram::SaveAllEOF() {
    SaveCurveFile([] { return AllEofCurveFileBytes(); });
}

// ---- CONISS -------------------------------------------------------------------------------------

void frmDiagram::setPaneControlsVisible(bool on) {
    // These controls and both save items concern EOF curves, so they are off while the dendrogram
    // fills the pane.
    for (QWidget* c : {static_cast<QWidget*>(Label3[0]), static_cast<QWidget*>(Label3[1]),
                       static_cast<QWidget*>(Label3[2]), static_cast<QWidget*>(Label2),
                       static_cast<QWidget*>(Slider2), static_cast<QWidget*>(Combo1)})
        c->setVisible(on);
    mnuSaveEOF->setEnabled(on);
    mnuSaveAllEOF->setEnabled(on);
}

void frmDiagram::nmuConiss_Click() {
    // The window's own state decides; a user's click has toggled the mark already, a call from
    // code has not.
    conissShown_ = !conissShown_;
    nmuConiss->setChecked(conissShown_);
    // Off: the EOF controls come back and the curve is redrawn. On: the controls are hidden, and a
    // progress bar over the samples and an hourglass cover the CONISS computation, whose callback
    // reports its step before the dendrogram and depth line are drawn.
    if (!conissShown_) {
        setPaneControlsVisible(true);
        DrawEOFDiagram();
    } else {
        setPaneControlsVisible(false);
        frmMain& main = FormOf<frmMain>();
        main.ProgressBar1->setMin(0);
        main.ProgressBar1->setMax(std::max<int>(1, Fossil.FossilSampleCount));
        main.ProgressBar1->setValue(0);
        main.ProgressBar1->setVisible(true);
        SetMousePointer(PointerHourglass);
        ComputeConiss([&main](int s) { main.ProgressBar1->setValue(s); });
        DrawConissDendrogram();
        DrawDepthCursor();
    }
    // Both paths end here, hiding the progress bar and restoring the default pointer.
    frmMain& main = FormOf<frmMain>();
    main.ProgressBar1->setVisible(false);
    main.ProgressBar1->setValue(0);
    SetMousePointer(PointerDefault);
}
