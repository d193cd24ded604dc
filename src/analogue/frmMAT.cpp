// The reconstruction window itself: its controls and menus, its geometry and life cycle, the
// menu groups, the panels that a geometry change invalidates, and the hand-overs to the other
// windows. The climate import, the search with its reset chain and the error model, and the
// current level with the histogram matrix live in mat_climate.cpp, mat_search.cpp and
// mat_level.cpp.
#include "analogue/frmMAT.h"

#include "analogue/mat_files.h"
#include "analogue/mat_plots.h"
#include "app/about_window.h"
#include "app/frmMain.h"
#include "calibration/frmCalib.h"
#include "diagram/frmDiagram.h"
#include "display/frmColor.h"
#include "display/frmControl.h"
#include "interpolation/interpolation_windows.h"
#include "platform/core/numtext.h"
#include "platform/dialogs.h"
#include "platform/pointer.h"

#include <QEvent>
#include <QLayout>

#include <algorithm>
#include <cmath>

namespace {

// Design client area, and what the caption, menu bar and borders add to it: at the design
// window height of 7830 twips the resize rules put every control at its design place.
constexpr double DesignClientWidth = 8085, DesignClientHeight = 7110;
constexpr double NonClientWidth = 120, NonClientHeight = 720;
constexpr double MinimumWindowHeight = 4500;
// Width of the four panels at the panel-width slider's value 10.
constexpr double PanelWidth = 2055;

void EnableAll(std::initializer_list<QWidget*> widgets, bool on) {
    for (QWidget* w : widgets)
        w->setEnabled(on);
}

void EnableAll(std::initializer_list<MenuItem*> items, bool on) {
    for (MenuItem* m : items)
        m->setEnabled(on);
}

QString FossilDepth(int k) {
    return k >= 0 && k < int(Fossil.FossilDepths.size()) ? Fossil.FossilDepths[std::size_t(k)] : QString();
}

bool SampleEmpty(int k) {
    return k >= 0 && k < int(Fossil.FossilSampleEmpty.size()) && Fossil.FossilSampleEmpty[std::size_t(k)];
}

// Makes the print of a control smaller until its caption fits its width.
void ShrinkToFit(QWidget& control) {
    for (QFont f = control.font(); control.sizeHint().width() > control.width();) {
        if (f.pixelSize() > 8)
            f.setPixelSize(f.pixelSize() - 1);
        else if (f.pixelSize() <= 0 && f.pointSizeF() > 6.5)
            f.setPointSizeF(f.pointSizeF() - 0.5);
        else
            break;
        control.setFont(f);
    }
}

} // namespace

// ---- construction --------------------------------------------------------------------------------

frmMAT::frmMAT() : Form(QStringLiteral("Reconstruction"), int(DesignClientWidth), int(DesignClientHeight)) {
    buildControls();
    buildMenus();
    connectHandlers();
    windowWidth_ = DesignClientWidth + NonClientWidth;
    windowHeight_ = DesignClientHeight + NonClientHeight;
    // The width is the program's to set; the height is the user's, down to the minimum.
    Client()->setMinimumHeight(int((MinimumWindowHeight - NonClientHeight) / TwipsPerPixel));
    Client()->setMaximumHeight(QWIDGETSIZE_MAX);
    Client()->installEventFilter(this);
}

void frmMAT::buildControls() {
    QWidget* w = Client();
    auto borderless = [](Frame* f) {
        f->setFlat(true);
        f->setStyleSheet(QStringLiteral("QGroupBox { border: none; margin: 0px; padding: 0px; }"));
    };

    Command8 = new CommandButton(w, QStringLiteral("Launch Quilmera 1.1"), 600, 240, 2055, 375);
    Command1 = new CommandButton(w, QStringLiteral("Use pre-interpolated..."), 600, 600, 2055, 375);

    Frame1 = new Frame(w, QStringLiteral(" Define chord distance by: "), 360, 1100, 2535, 1650);
    Option1.Add(Frame1, 0, QStringLiteral("Taxa proportions"), 240, 360, 1695, 255);
    Option1.Add(Frame1, 1, QStringLiteral("EOF values"), 240, 660, 1695, 255);
    Command7 = new CommandButton(Frame1, QStringLiteral("Axis settings"), 240, 1080, 2055, 375);
    Combo2 = new ComboBox(Frame1, 360, 1080, 1815, 345);
    Combo2->setText(QStringLiteral("Combo2"));
    Combo2->setEnabled(false);

    Frame2 = new Frame(w, QStringLiteral(" Options "), 360, 2880, 2535, 3945);
    Label1 = new ::Label(Frame2, QStringLiteral("No. of analogues"), 240, 300, 2055, 255);
    Label3[0] = new ::Label(Frame2, QStringLiteral("Min."), 240, 555, 375, 255);
    Label3[1] = new ::Label(Frame2, QStringLiteral("Max."), 240, 795, 375, 255);
    Slider3 = new Slider(Frame2, 600, 600, 1695, 255, 0, 20, 0);
    Slider1 = new Slider(Frame2, 600, 840, 1695, 255, 0, 20, 8);
    Label2 = new ::Label(Frame2, QStringLiteral("Threshold"), 240, 1200, 2055, 255);
    Slider2 = new Slider(Frame2, 240, 1440, 2055, 255, 0, 2000, 200);
    Check1 = new CheckBox(Frame2, QStringLiteral("Inversed weighting"), 240, 1800, 1935, 255);
    Check1->setValue(1);
    Frame3 = new Frame(Frame2, QString(), 480, 2160, 1815, 615);
    borderless(Frame3);
    Option3.Add(Frame3, 0, QStringLiteral("Squared distance"), 0, 0, 2415, 255);
    Option3.Add(Frame3, 1, QStringLiteral("Distance"), 0, 300, 1335, 255);
    Option3[0].setValue(true);
    Check2 = new CheckBox(Frame2, QStringLiteral("Enhancing minor taxa"), 240, 2880, 2175, 255);
    Frame4 = new Frame(Frame2, QString(), 360, 3120, 2055, 735);
    borderless(Frame4);
    Option2.Add(Frame4, 0, QStringLiteral("Square root"), 120, 120, 1575, 255);
    Option2.Add(Frame4, 1, QStringLiteral("Log"), 120, 420, 1095, 255);
    Option2[0].setValue(true);
    Option2[0].setEnabled(false);
    Option2[1].setEnabled(false);

    // As wide as the curve below it, so that "Smoothing level: 10" shows whole.
    Label6 = new ::Label(w, QStringLiteral("Smoothing"), 3240, 240, 2055, 255);
    Slider6 = new Slider(w, 3120, 480, 2295, 255, 1, 10, 3);
    Picture1 = new PictureBox(w, 3240, 840, 2055, 5415);

    Frame5 = new Frame(w, QString(), 3000, 5400, 4215, 975);
    borderless(Frame5);
    Frame5->setMouseTracking(true);
    Frame5->installEventFilter(this);
    UpDown1 = new UpDown(Frame5, 0, 240, 240, 375, 0, 10, 0);
    UpDown1->setMouseTracking(true);
    UpDown1->installEventFilter(this);
    Check3 = new CheckBox(Frame5, QStringLiteral("Check3"), 2400, 280, 1335, 255);
    Check3->setValue(1);
    Combo3 = new ComboBox(Frame5, 2640, 240, 1215, 345);
    Label4 = new ::Label(Frame5, QStringLiteral("No. of analogues: 88"), 2400, 600, 1815, 255);

    Command3 = new CommandButton(w, QStringLiteral("Generate error model"), 5640, 240, 2055, 375);
    Command6 = new CommandButton(w, QStringLiteral("Quendrix 3.0"), 5640, 240, 2055, 375);
    Picture2 = new PictureBox(w, 5640, 840, 2055, 2055);
    Picture4 = new PictureBox(w, 5640, 840, 2055, 2055);
    // The correlation read-out reaches to the histogram picture on its right, so that
    // "R1 = 0.9663 / R2 = 0.9663" shows whole.
    Label7 = new ::Label(w, QStringLiteral("R ="), 5640, 2955, 8040 - 5640, 255);
    Label7->setVisible(false);

    Frame6 = new Frame(w, QString(), 5640, 3200, 2055, 2295);
    Label5 = new ::Label(Frame6, QStringLiteral("Z-enhancement "), 240, 240, 1575, 255);
    Slider5 = new Slider(Frame6, 120, 480, 1815, 255, 0, 200, 100);
    Slider5->setPageStep(5);
    Option4.Add(Frame6, 0, QStringLiteral("Probability"), 240, 840, 1455, 255);
    Option4.Add(Frame6, 1, QStringLiteral("Confidence"), 240, 1160, 1455, 255);
    Option4[0].setValue(true);
    Check4[0] = new CheckBox(Frame6, QStringLiteral("Show Mode"), 240, 1560, 1335, 255);
    Check4[1] = new CheckBox(Frame6, QStringLiteral("Show Average"), 240, 1880, 1575, 255);
    Check4[0]->setValue(1);
    Check4[1]->setValue(1);

    Command4 = new CommandButton(w, QStringLiteral("Morvith 2.5"), 8040, 240, 2055, 375);
    Picture3 = new PictureBox(w, 8040, 840, 2055, 5415);
    Text1 = new TextBox(w, QStringLiteral("Text1"), 3000, 6360, 495, 330);
    Combo1 = new ComboBox(w, 3600, 6480, 1335, 345);
    Text2 = new TextBox(w, QStringLiteral("Text2"), 5040, 6360, 495, 330);
    // The caption is long for one line: the box reaches to the client's right edge, and its print
    // is made smaller until the caption fits there.
    Check5 = new CheckBox(w, QStringLiteral("Show conventional error bars"), 5640, 6360,
                          int(DesignClientWidth) - 5640, 375);
    ShrinkToFit(*Check5);
    Slider7 = new Slider(w, 7920, 6480, 2295, 255, 0, 10, 10);
    ProgressBar1 = new ProgressBar(w, 0, 6900, 8085, 210);
    ProgressBar1->setMin(0);
    ProgressBar1->setMax(100);
    Picture99 = new PictureBox(w, 3240, 6720, 4815, 135);
    Picture0 = new PictureBox(w, 8160, 120, 3855, 135);
    Picture99->setVisible(false);
    Picture0->setVisible(false);

    for (Slider* s : {Slider1, Slider2, Slider3, Slider6, Slider7})
        s->setPageStep(1);
    // Command6 lies over Command3, Picture4 over Picture2; the axis button stays reachable over
    // the display-only axis list.
    Command6->raise();
    Command7->raise();
    Picture4->raise();
    Frame5->raise();
}

void frmMAT::buildMenus() {
    mnuFile = AddMenu(QStringLiteral("File(&F)"));
    mnuSaveMother = AddSubmenu(mnuFile, QStringLiteral("&Save"));
    mnuSaveCurve = AddSubmenu(mnuSaveMother, QStringLiteral("This Parameter Only"));
    mnuSaveCurveVOnly = AddItem(mnuSaveCurve, QStringLiteral("Value Only"));
    mnuSaveCurveVandE = AddItem(mnuSaveCurve, QStringLiteral("Value and Conventional Error"));
    mnuSaveCurveAll = AddSubmenu(mnuSaveMother, QStringLiteral("All Parameters"));
    mnuSaveCurveAllVOnly = AddItem(mnuSaveCurveAll, QStringLiteral("Value Only"));
    mnuSaveCurveAllVandE = AddItem(mnuSaveCurveAll, QStringLiteral("Value and Conventional Error"));
    AddSeparator(mnuSaveMother);
    mnuSaveDistAna2 = AddItem(mnuSaveMother, QStringLiteral("Analogue Details"));
    AddSeparator(mnuSaveMother);
    mnuSaveScatter = AddItem(mnuSaveMother, QStringLiteral("Scatter Diagram"));
    AddSeparator(mnuSaveMother);
    mnuSaveQuendrix = AddItem(mnuSaveMother, QStringLiteral("Quendrix Matrix"));
    mnuSaveMorvith = AddItem(mnuSaveMother, QStringLiteral("Morvith Matrix"));

    mnuEdit = AddMenu(QStringLiteral("Edit(&E)"));
    mnuColor = AddItem(mnuEdit, QStringLiteral("Colour Settings"));

    // The four pop-up menus of the pictures live hidden in the bar.
    mnuRB1 = AddMenu(QStringLiteral("RB1"));
    mnuCopy1 = AddItem(mnuRB1, QStringLiteral("&Copy"));
    AddSeparator(mnuRB1);
    mnuSaveCurve2 = AddSubmenu(mnuRB1, QStringLiteral("&Save This Parameter Only"));
    mnuSaveCurve2VOnly = AddItem(mnuSaveCurve2, QStringLiteral("Value Only"));
    mnuSaveCurve2VandE = AddItem(mnuSaveCurve2, QStringLiteral("Value and Conventional Error"));
    mnuSaveCurveAll2 = AddSubmenu(mnuRB1, QStringLiteral("Save &All Parameters"));
    mnuSaveCurveAll2VOnly = AddItem(mnuSaveCurveAll2, QStringLiteral("Value Only"));
    mnuSaveCurveAll2VandE = AddItem(mnuSaveCurveAll2, QStringLiteral("Value and Conventional Error"));
    AddSeparator(mnuRB1);
    mnuSaveDistAna = AddItem(mnuRB1, QStringLiteral("Save Analogue &Details"));

    mnuRB2 = AddMenu(QStringLiteral("RB2"));
    mnuCopy2 = AddItem(mnuRB2, QStringLiteral("&Copy"));
    AddSeparator(mnuRB2);
    mnuSaveScatter2 = AddItem(mnuRB2, QStringLiteral("&Save"));

    mnuRB3 = AddMenu(QStringLiteral("RB3"));
    mnuCopy3 = AddItem(mnuRB3, QStringLiteral("&Copy"));
    AddSeparator(mnuRB3);
    mnuSaveMorvith2 = AddItem(mnuRB3, QStringLiteral("&Save Matrix"));

    mnuRB4 = AddMenu(QStringLiteral("RB4"));
    mnuCopy4 = AddItem(mnuRB4, QStringLiteral("&Copy"));
    AddSeparator(mnuRB4);
    mnuSaveQuendrix2 = AddItem(mnuRB4, QStringLiteral("&Save Matrix"));

    for (MenuItem* m : {mnuRB1, mnuRB2, mnuRB3, mnuRB4})
        m->setVisible(false);
}

void frmMAT::connectHandlers() {
    // Every handler of a user action is one batch: the searches its resets ask for run once,
    // when the outermost handler ends.
    auto batched = [this](auto handler) {
        return [this, handler](auto... args) {
            SearchBatch batch(*this);
            (this->*handler)(args...);
        };
    };
    Check1->Click = batched(&frmMAT::Check1_Click);
    Check2->Click = batched(&frmMAT::Check2_Click);
    Option1.Click = batched(&frmMAT::Option1_Click);
    Option2.Click = batched(&frmMAT::Option2_Click);
    Option3.Click = batched(&frmMAT::Option3_Click);
    Slider1->Change = batched(&frmMAT::Slider1_Change);
    Slider2->Change = batched(&frmMAT::Slider2_Change);
    Slider3->Change = batched(&frmMAT::Slider3_Change);
    Combo1->Click = batched(&frmMAT::Combo1_Click);
    Combo1->Change = [this] { Combo1_Change(); };
    Combo1->LostFocus = [this] { Combo1_LostFocus(); };
    Text1->Change = [this] { Text1_Change(); };
    Text2->Change = [this] { Text2_Change(); };
    Text1->LostFocus = [this] { Text1_LostFocus(); };
    Text2->LostFocus = [this] { Text2_LostFocus(); };

    Command1->Click = batched(&frmMAT::Command1_Click);
    Command3->Click = [this] { Command3_Click(); };
    Command6->Click = [this] { Command6_Click(); };
    Command7->Click = [this] { Command7_Click(); };
    Command8->Click = [this] { Command8_Click(); };
    mnuColor->Click = [this] { mnuColor_Click(); };
    Slider7->Change = [this] { Slider7_Change(); };
    Command1->installEventFilter(this);
    Command1->setMouseTracking(true);

    Combo3->Click = [this] { Combo3_Click(); };
    UpDown1->DownClick = [this] { UpDown1_DownClick(); };
    UpDown1->UpClick = [this] { UpDown1_UpClick(); };
    Picture1->MouseDown = [this](int b, int s, double x, double y) { Picture1_MouseDown(b, s, x, y); };
    Picture3->MouseDown = [this](int b, int s, double x, double y) { Picture3_MouseDown(b, s, x, y); };
    Picture1->MouseMove = [this](int b, int s, double x, double y) { Picture1_MouseMove(b, s, x, y); };
    Picture3->MouseMove = [this](int b, int s, double x, double y) { Picture3_MouseMove(b, s, x, y); };
    Picture1->MouseUp = [this](int b, int s, double x, double y) { Picture1_MouseUp(b, s, x, y); };
    Picture3->MouseUp = [this](int b, int s, double x, double y) { Picture3_MouseUp(b, s, x, y); };
    Picture2->MouseDown = [this](int b, int s, double x, double y) { Picture2_MouseDown(b, s, x, y); };
    Picture4->MouseDown = [this](int b, int s, double x, double y) { Picture4_MouseDown(b, s, x, y); };
    Check3->Click = [this] { Check3_Click(); };
    Check4[0]->Click = [this] { Check4_Click(0); };
    Check4[1]->Click = [this] { Check4_Click(1); };
    Check5->Click = [this] { Check5_Click(); };
    Option4.Click = [this](int index) { Option4_Click(index); };
    Slider5->Change = [this] { Slider5_Change(); };
    Slider6->Change = [this] { Slider6_Change(); };
    mnuCopy1->Click = [this] { mnuCopy1_Click(); };
    mnuCopy2->Click = [this] { mnuCopy2_Click(); };
    mnuCopy3->Click = [this] { mnuCopy3_Click(); };
    mnuCopy4->Click = [this] { mnuCopy4_Click(); };
    mnuSaveCurveVOnly->Click = [] { SaveCurve(); };
    mnuSaveCurve2VOnly->Click = [] { SaveCurve(); };
    mnuSaveCurveVandE->Click = [] { SaveCurveWithE(); };
    mnuSaveCurve2VandE->Click = [] { SaveCurveWithE(); };
    mnuSaveCurveAllVOnly->Click = [] { SaveCurveAll(); };
    mnuSaveCurveAll2VOnly->Click = [] { SaveCurveAll(); };
    mnuSaveCurveAllVandE->Click = [] { SaveCurveAllwithE(); };
    mnuSaveCurveAll2VandE->Click = [] { SaveCurveAllwithE(); };
    mnuSaveDistAna->Click = [] { SaveDistAna(); };
    mnuSaveDistAna2->Click = [] { SaveDistAna(); };
    mnuSaveScatter->Click = [] { SaveScatter(); };
    mnuSaveScatter2->Click = [] { SaveScatter(); };
    mnuSaveQuendrix->Click = [] { SaveQuendrix(); };
    mnuSaveQuendrix2->Click = [] { SaveQuendrix(); };
    mnuSaveMorvith->Click = [] { SaveMorvith(); };
    mnuSaveMorvith2->Click = [] { SaveMorvith(); };
    Command4->Click = [this] { Command4_Click(); };
    Label7->Change = [this] { fitCorrelationCaption(); };
}

// ---- geometry -------------------------------------------------------------------------------------

double frmMAT::WindowHeight() const {
    return windowHeight_;
}
double frmMAT::WindowWidth() const {
    return windowWidth_;
}

void frmMAT::applyWindowSize(double widthTwips, double heightTwips) {
    windowWidth_ = widthTwips;
    windowHeight_ = heightTwips;
    const int w = std::max(1, int(std::lround((widthTwips - NonClientWidth) / TwipsPerPixel)));
    const int h = std::max(1, int(std::lround((heightTwips - NonClientHeight) / TwipsPerPixel)));
    const bool was = resizing_;
    resizing_ = true;
    // What the menu bar and the layout add around the client area, taken before the client
    // changes: the window shrinks with its client as well as grows.
    const int extraWidth = width() - Client()->width(), extraHeight = height() - Client()->height();
    Client()->setFixedWidth(w);
    Client()->resize(w, h);
    // The window's own minimum follows its layout; bring it up to date before the resize, or a
    // narrower client would leave the window at its earlier width.
    if (layout()) layout()->activate();
    resize(extraWidth + w, extraHeight + h);
    resizing_ = was;
}

void frmMAT::SetWindowHeight(double twips) {
    applyWindowSize(windowWidth_, twips);
    Form_Resize();
}

void frmMAT::SetWindowWidth(double twips) {
    applyWindowSize(twips, windowHeight_);
    Form_Resize();
}

bool frmMAT::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Client() && e->type() == QEvent::Resize && !resizing_) {
        // A resize by the user: take the new height and let the resize rules answer.
        windowHeight_ = Client()->height() * TwipsPerPixel + NonClientHeight;
        windowWidth_ = Client()->width() * TwipsPerPixel + NonClientWidth;
        Form_Resize();
    } else if (e->type() == QEvent::MouseMove) {
        if (watched == Frame5)
            Frame5_MouseMove();
        else if (watched == UpDown1)
            UpDown1_MouseMove();
        else if (watched == Command1)
            Command1->setToolTip(QStringLiteral("Use pre-interpolated climate file (Strativ 1.5)"));
    }
    return Form::eventFilter(watched, e);
}

// The progress bar keeps to the bottom edge of the client area, whatever the window's height.
void frmMAT::placeProgressBar() {
    SetTopTwips(ProgressBar1, WindowHeight() - NonClientHeight - HeightTwips(ProgressBar1));
}

QColor frmMAT::windowColour() const {
    return palette().color(QPalette::Window);
}

// ---- life cycle -----------------------------------------------------------------------------------

void frmMAT::Form_Load() {
    SearchBatch batch(*this);
    Combo2->Clear();
    for (int t = 1; t <= Ref.RefTaxonCount; ++t)
        Combo2->AddItem(numtext::NumberText(t));
    if (View.SelectedAxes.size() > 1) Combo2->setText(numtext::NumberText(int(View.SelectedAxes[1])));

    Combo3->Clear();
    for (int i = 1; i <= Fossil.FossilSampleCount; ++i)
        if (!SampleEmpty(i)) Combo3->AddItem(FossilDepth(i));

    Option1[0].setValue(true);
    Option1[1].setEnabled(true);
    SavedWindowWidth = WindowWidth();

    EnableCurveMenus(false);
    EnableErrorBarMenus(false);
    EnableScatterMenus(false);
    EnableCalibrationMenus(false);
    EnableHistogramMenus(false);

    Check2->setValue(0);
    Option2[0].setEnabled(false);
    Option2[1].setEnabled(false);
    Frame6->setVisible(false);
    EnableAll({Check3, Command3, Command7, Text1, Text2, Combo1, Combo2, Combo3, UpDown1}, false);
    for (CommandButton* c : {Command4, Command6}) {
        c->setEnabled(false);
        c->setVisible(false);
    }
    for (QWidget* c :
         {static_cast<QWidget*>(ProgressBar1), static_cast<QWidget*>(Picture2),
          static_cast<QWidget*>(Picture3), static_cast<QWidget*>(Picture4), static_cast<QWidget*>(Slider7),
          static_cast<QWidget*>(Label7), static_cast<QWidget*>(Picture99), static_cast<QWidget*>(Picture0)})
        c->setVisible(false);

    Slider2->setMax(200);
    Slider2->setValue(20);
    Label1->setCaption(QStringLiteral("No. of analogs: %1-%2").arg(Slider3->Value()).arg(Slider1->Value()));
    DefineThreshold();
    Text1->setText(QString());
    Text2->setText(QString());

    // The depth axis: even spacing when the core's first and last samples are both empty.
    const int n = Fossil.FossilSampleCount;
    if (n >= 1 && SampleEmpty(1) && SampleEmpty(n)) {
        Picture1->setScaleTop(10);
        // A one-sample core still needs a scale that is not empty.
        Picture1->setScaleHeight(n > 1 ? (n - 1) * 10.0 : 10.0);
    } else {
        Picture1->setScaleTop(Fossil.DepthScaleTop);
        Picture1->setScaleHeight(Fossil.DepthScaleHeight);
    }
    PanelHeights[1] = Picture1->ScaleHeight();
    Picture2->FillStyle = PictureBox::FillSolid;

    LevelDragging = false;
    Flags.ReconstructionDone = false;
    EnableCurveMenus(false);
    Flags.ErrorModelDone = false;
    EnableScatterMenus(false);
    EnableErrorBarMenus(false);
    ErrorModelShown = false;
    DrawMATSampleCursor();
    Label6->setCaption(QStringLiteral("Smoothing level: %1").arg(Slider6->Value()));
    EnableInterpolationLaunch();
}

void frmMAT::Form_Activate() {
    // Refreshing the neighbours loads those that are not loaded yet, hidden.
    update();
    FormOf<frmDiagram>().update();
    FormOf<frmMain>().update();
    FormOf<frmAbout1>().update();
    if (Colours.ColourChanged) {
        if (CalibrationInForce()) DrawMATMatrices();
        Colours.ColourChanged = false;
    }
    if (Flags.ClimateLoaded) {
        Combo1->Clear();
        for (int p = 1; p <= Climate.ClimateParamCount && p < int(Climate.ClimateParamNames.size()); ++p)
            Combo1->AddItem(Climate.ClimateParamNames[std::size_t(p)]);
        const int current = View.CurrentParam;
        if (current >= 1 && current <= Climate.ClimateParamCount &&
            current < int(Climate.ClimateParamNames.size()))
            Combo1->setText(Climate.ClimateParamNames[std::size_t(current)]);
    }
    if (Flags.ClimateLoaded && !Flags.ReconstructionDone) {
        Command1->setEnabled(false);
        SearchAnalogues();
    }
    if (Pca.MinorTaxaEnhanced) EnableAll({Check2, &Option2[0], &Option2[1]}, false);
}

void frmMAT::Form_Resize() {
    if (resizing_) return;
    resizing_ = true;
    if (WindowHeight() < MinimumWindowHeight) applyWindowSize(windowWidth_, MinimumWindowHeight);
    applyWindowSize(SavedWindowWidth > 0 ? SavedWindowWidth : windowWidth_, windowHeight_);
    const double h = WindowHeight();
    SetHeightTwips(Picture1, h - 2415);
    SetHeightTwips(Picture3, HeightTwips(Picture1));
    SetTopTwips(Text1, h - 1470);
    SetTopTwips(Text2, TopTwips(Text1));
    SetTopTwips(Combo1, TopTwips(Text1) + 180);
    SetTopTwips(Slider7, TopTwips(Text1) + 180);
    SetTopTwips(Check5, TopTwips(Text1));
    // A picture's vertical scale stays what its drawing set, whatever its height.
    Picture1->setScaleHeight(PanelHeights[1]);
    if (Flags.HistDone) {
        Picture3->setScaleHeight(PanelHeights[3]);
        HistResize();
    }
    DrawMATSampleCursor();
    if (Flags.ReconstructionDone) DrawReconstruction();
    resizing_ = false;
}

void frmMAT::closeDown() {
    Flags.ReconstructionDone = false;
    EnableCurveMenus(false);
    Flags.ErrorModelDone = false;
    EnableScatterMenus(false);
    Flags.CalibDone = false;
    EnableCalibrationMenus(false);
    Flags.HistDone = false;
    EnableHistogramMenus(false);
    if (frmMain* main = IfLoaded<frmMain>()) main->Command8->setEnabled(true);
    ErrorModelShown = false;
    // The calibration window works on this window's pairs and range: it closes with it, and
    // takes its chart, colour, coefficient, print and About windows along.
    Unload<frmCalib>();
}

void frmMAT::Form_Unload(int&) {
    closeDown();
}
void frmMAT::Form_Terminate() {
    closeDown();
}

void frmMAT::Form_MouseMove(int, int, double, double) {
    LevelDragging = false;
    SetMousePointer(PointerDefault);
}

void frmMAT::Frame5_MouseMove() {
    LevelDragging = false;
    SetMousePointer(PointerDefault);
}

// ---- menu groups ----------------------------------------------------------------------------------

// The saves and copies of the reconstruction and the error model are offered only while they are
// in force.
void frmMAT::EnableCurveMenus(bool on) {
    on = on && ReconstructionInForce();
    EnableAll({mnuSaveCurve, mnuSaveCurve2, mnuSaveCurveAll, mnuSaveCurveAll2, mnuSaveDistAna,
               mnuSaveDistAna2, mnuCopy1},
              on);
}
void frmMAT::EnableErrorBarMenus(bool on) {
    on = on && ReconstructionInForce();
    EnableAll({mnuSaveCurveVandE, mnuSaveCurveAllVandE, mnuSaveCurve2VandE, mnuSaveCurveAll2VandE}, on);
}
void frmMAT::EnableScatterMenus(bool on) {
    on = on && ErrorModelInForce();
    EnableAll({mnuSaveScatter, mnuSaveScatter2, mnuCopy2}, on);
}
void frmMAT::EnableCalibrationMenus(bool on) {
    EnableAll({mnuSaveQuendrix, mnuSaveQuendrix2, mnuCopy4}, on);
}
void frmMAT::EnableHistogramMenus(bool on) {
    EnableAll({mnuSaveMorvith, mnuSaveMorvith2, mnuCopy3}, on);
}

// ---- panels -----------------------------------------------------------------------------------------

void frmMAT::blankPicture3() {
    Picture3->setBackColor(windowColour());
    Picture3->Blank(windowColour());
    Picture3->Cls();
}

void frmMAT::dropHistogram() {
    Flags.HistDone = false;
    EnableHistogramMenus(false);
}

void frmMAT::dropCalibration() {
    Picture4->setBackColor(windowColour());
    Picture4->Cls();
    Flags.CalibDone = false;
    EnableCalibrationMenus(false);
    // No histogram can be built without a calibration in force.
    Command4->setEnabled(false);
}

void frmMAT::ShowSlot() {
    const bool calibration = CalibrationInForce(), histogram = HistogramInForce();
    // A calibration or histogram that is not in force is not shown and nothing is built on it. Its
    // record stays: the inputs it was computed from shown again (the EOFs of an axis choice taken
    // back) bring it back, drawn afresh from its matrix. What withdraws one for good drops it.
    if (Flags.HistDone && !histogram) blankPicture3();
    const bool back = (calibrationHidden_ && calibration) || (histogramHidden_ && histogram);
    calibrationHidden_ = Flags.CalibDone && !calibration;
    histogramHidden_ = Flags.HistDone && !histogram;
    if (back) DrawMATMatrices();
    EnableCalibrationMenus(calibration);
    EnableHistogramMenus(histogram);
    Command4->setEnabled(calibration && !histogram);
    const SlotFigure figure = SlotShows();
    Picture4->setVisible(figure == SlotFigure::Calibration);
    // The probability/confidence view, the mode and average curves and the enhancement are those
    // of the calibrated picture (and the histogram on it).
    Frame6->setEnabled(figure == SlotFigure::Calibration);
    if (figure == SlotFigure::Calibration)
        Label7->setCaption(Returned.Caption);
    else if (figure == SlotFigure::Scatter)
        Label7->setCaption(ScatterCaption(ParameterShown()));
    else if (Flags.ErrorModelDone)
        Label7->setCaption(QString()); // an error model not in force: no figure, no R
}

void frmMAT::ShowResultsInForce() {
    // The curve, or an empty picture; the scatter follows from there (DrawReconstruction).
    if (Flags.ReconstructionDone)
        DrawReconstruction();
    else if (Flags.ErrorModelDone)
        DrawScatterDiagram();
    ShowSlot();
    DrawMATSampleCursor(); // the analogue count of the current level
    EnableCurveMenus(true);
    EnableErrorBarMenus(Check5->Value() == 1);
    EnableScatterMenus(true);
    // A new error model is made beside the search on show, on the EOFs of that search.
    Command3->setEnabled(ReconstructionInForce() && !ErrorModelInForce());
    enableCalibrationEntry();
    // The calibration window works on the error model's pairs: it closes when that error model
    // is not in force, and takes its chart and the chart's print options along.
    if (IsLoaded<frmCalib>() && !ErrorModelInForce()) Unload<frmCalib>();
}

void frmMAT::Slider7_Change() {
    if (Slider7->Value() == 0) {
        Slider7->setValue(1); // raises this handler again with 1
        return;
    }
    const double w = Slider7->Value() * PanelWidth / 10;
    for (PictureBox* p : {Picture1, Picture2, Picture3, Picture4})
        SetWidthTwips(p, w);
    SetHeightTwips(Picture2, w);
    SetHeightTwips(Picture4, w);
    HistResize();
}

void frmMAT::HistResize() {
    // Both matrices go first, so that the scatter taking the slot comes with its own caption.
    blankPicture3();
    dropHistogram();
    dropCalibration();
    if (Flags.ErrorModelDone) {
        DrawScatterDiagram();
        enableCalibrationEntry();
    }
    ShowSlot();
    DrawMATSampleCursor();
    if (Flags.ReconstructionDone) DrawReconstruction();
}

// ---- hand-overs -----------------------------------------------------------------------------------

void frmMAT::Command6_Click() {
    // The calibration is of the error model's pairs: never of one that is not in force.
    if (!ErrorModelInForce()) {
        enableCalibrationEntry();
        ErrorMessage(QStringLiteral("The settings, EOFs or climate table have changed and the error model "
                                    "was withdrawn: there is nothing to calibrate."));
        return;
    }
    if (!Flags.CalibWindowOpen) {
        const int nodes = std::max<int>(Grid.HorizSteps, 0) + 51;
        Grid.CalibMatrix.Allocate(9, nodes, nodes);
    }
    Flags.CalibWindowOpen = true;
    FormOf<frmCalib>().Text1->setText(Text1->Text());
    FormOf<frmCalib>().Text2->setText(Text2->Text());
    FormOf<frmCalib>().Show();
}

void frmMAT::Command7_Click() {
    FormOf<frmControl>().Show();
}
void frmMAT::Command8_Click() {
    FormOf<frmQuilmera>().Show();
}
void frmMAT::mnuColor_Click() {
    FormOf<frmColor>().Show();
}

// ---- the correlation read-out and the main window's button ----------------------------------

// Every caption of the correlation read-out starts from the window's print and fits its label.
void frmMAT::fitCorrelationCaption() {
    Label7->setFont(font());
    ShrinkToFit(*Label7);
}

void frmMAT::setVisible(bool visible) {
    const bool was = isVisible();
    Form::setVisible(visible);
    if (isVisible() == was) return;
    if (frmMain* main = IfLoaded<frmMain>()) main->Command8->setEnabled(!isVisible());
}
