#include "analogue/frmMAT.h"

#include "analogue/core/accuracy_pairs.h"
#include "analogue/core/hist_matrix.h"
#include "analogue/core/recon_plots.h"

#include "analogue/mat_files.h"
#include "analogue/mat_plots.h"
#include "app/about_window.h"
#include "app/frmMain.h"
#include "calibration/frmCalib.h"
#include "chart/chart_windows.h"
#include "data/data_files.h"
#include "diagram/diagram_plots.h"
#include "diagram/frmDiagram.h"
#include "diagram/frmECC.h"
#include "display/core/nice_bounds.h"
#include "display/frmColor.h"
#include "display/frmControl.h"
#include "eof/frmCorrelVar.h"
#include "interpolation/interpolation_windows.h"
#include "platform/core/numtext.h"
#include "platform/dialogs.h"
#include "platform/pointer.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

// Design client area, and what the caption, menu bar and borders add to it: at the design
// window height of 7830 twips the resize rules put every control at its design place.
constexpr double DesignClientWidth = 8085, DesignClientHeight = 7110;
constexpr double NonClientWidth = 120, NonClientHeight = 720;
constexpr double MinimumWindowHeight = 4500;
// Width of the four panels at the panel-width slider's value 10.
constexpr double PanelWidth = 2055;

// Nothing reconstructed and nothing to draw: the report printed in place of the curve.
const char* const NoAnalogueLines[] = {" No analogues through", " the whole sequence.", " Change threshold."};

void EnableAll(std::initializer_list<QWidget*> widgets, bool on) {
    for (QWidget* w : widgets)
        w->setEnabled(on);
}

void EnableAll(std::initializer_list<MenuItem*> items, bool on) {
    for (MenuItem* m : items)
        m->setEnabled(on);
}

// The last parameter whose name equals the text (exact), or `current` when none does.
i16 ParameterNamed(const QString& text, i16 current) {
    for (int p = 1; p <= Climate.ClimateParamCount && p < int(Climate.ClimateParamNames.size()); ++p)
        if (Climate.ClimateParamNames[std::size_t(p)] == text) current = i16(p);
    return current;
}

QString FossilDepth(int k) {
    return k >= 0 && k < int(Fossil.FossilDepths.size()) ? Fossil.FossilDepths[std::size_t(k)] : QString();
}

bool SampleEmpty(int k) {
    return k >= 0 && k < int(Fossil.FossilSampleEmpty.size()) && Fossil.FossilSampleEmpty[std::size_t(k)];
}

// Height position p(k) of level k on the depth axis, in levels: the sample number with even
// spacing, otherwise the depth scaled so that the first and last samples sit at 1 and N. Empty
// when a depth label is not a number.
std::optional<double> LevelPosition(int k) {
    if (Fossil.FossilEvenSpacing) return double(k);
    const int n = Fossil.FossilSampleCount;
    const auto d = numtext::StrictNumber(FossilDepth(k));
    const auto d1 = numtext::StrictNumber(FossilDepth(1));
    const auto dn = numtext::StrictNumber(FossilDepth(n));
    if (!d || !d1 || !dn) return std::nullopt;
    // One depth for the whole core: no range to scale by, so the levels stand by number.
    if (*dn == *d1) return double(k);
    return 1 + (n - 1) * (*d - *d1) / (*dn - *d1);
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

void PutOnClipboard(const PictureBox& picture) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    clipboard->clear();
    clipboard->setImage(picture.Background());
}

// "Quendrix 3.0" calibrates the error model's pairs: without any it has nothing to work on.
void EnableCalibrationEntry(frmMAT& f) {
    f.Command6->setEnabled(ErrorModelPairCount(View.CurrentParam) > 0);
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
        if (Flags.CalibDone) DrawMATMatrices();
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

void frmMAT::EnableCurveMenus(bool on) {
    EnableAll({mnuSaveCurve, mnuSaveCurve2, mnuSaveCurveAll, mnuSaveCurveAll2, mnuSaveDistAna,
               mnuSaveDistAna2, mnuCopy1},
              on);
}
void frmMAT::EnableErrorBarMenus(bool on) {
    EnableAll({mnuSaveCurveVandE, mnuSaveCurveAllVandE, mnuSaveCurve2VandE, mnuSaveCurveAll2VandE}, on);
}
void frmMAT::EnableScatterMenus(bool on) {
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
    Picture4->setVisible(false);
    if (Flags.ErrorModelDone) {
        DrawScatterDiagram();
        EnableCalibrationEntry(*this);
    }
    blankPicture3();
    dropHistogram();
    Picture4->setBackColor(windowColour());
    Picture4->Cls();
    Flags.CalibDone = false;
    EnableCalibrationMenus(false);
    DrawMATSampleCursor();
    if (Flags.ReconstructionDone) DrawReconstruction();
}

// ---- hand-overs -----------------------------------------------------------------------------------

void frmMAT::Command6_Click() {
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

// ---- climate import ---------------------------------------------------------------------------

void frmMAT::Command1_Click() {
    Inport_climate_data();
}

void frmMAT::Inport_climate_data() {
    if (!Flags.ClimateLoaded) {
        // Read into local buffers: a failed import leaves the installed table as it was.
        const std::optional<QString> file = AskOpenFileName(QStringLiteral("Use pre-interpolated..."));
        if (!file) return;
        LabelledTable t;
        TableReadError error;
        {
            BusyPointer busy;
            error = ImportLabelledTable(*file, Ref.RefSiteCount, t);
        }
        switch (error) {
        case TableReadError::None:
            break;
        case TableReadError::BlankCell: // the reader has said so
        case TableReadError::TextCell:
            return;
        case TableReadError::TooManyRows:
            ErrorMessage(QStringLiteral("Site number inconsistent."));
            return;
        default:
            // A header without a number where the first value stands (values written with
            // trailing zeros), more parameters than the header buffer holds, a row cut short:
            // the table cannot be read, and the user is told so.
            ErrorMessage(FormatErrorText);
            return;
        }
        update();
        if (frmMain* main = IfLoaded<frmMain>()) main->update();
        if (t.rows != Ref.RefSiteCount || t.columns < 1) {
            ErrorMessage(QStringLiteral("Site number inconsistent."));
            return;
        }
        Names accepted;
        if (!ConfirmNameMatch(t.labels, Ref.RefSiteNames, Ref.RefSiteCount, accepted)) return;
        InstallClimateTable(std::move(t), *file, std::move(accepted));
    }
    Command1->setEnabled(false);
    Command8->setEnabled(false);
    SearchAnalogues();
    Flags.ClimateInterpolated = false;
}

void frmMAT::InstallClimateTable(LabelledTable&& t, const QString& file, Names&& mismatches) {
    ClimateTable table;
    table.ClimateParamCount = i16(t.columns);
    table.ClimateParamNames = std::move(t.names);
    table.ClimSiteIds = std::move(t.labels);
    table.ClimIdIsText = t.textLabels;
    table.RefClimate = std::move(t.values);
    table.ClimFileName = file;
    table.SiteNameMismatches = std::move(mismatches);
    ReplaceClimateTable(std::move(table));
}

void frmMAT::ReplaceClimateTable(ClimateTable&& table) {
    SearchBatch batch(*this);
    // Nothing computed from the earlier table may stay on show or be saved under the names of
    // the new one.
    withdrawReconstruction();
    Climate = std::move(table);
    Flags.ClimateLoaded = true;
    View.CurrentParam = 1;

    Combo1->Clear();
    for (int p = 1; p <= Climate.ClimateParamCount && p < int(Climate.ClimateParamNames.size()); ++p)
        Combo1->AddItem(Climate.ClimateParamNames[std::size_t(p)]);
    if (Climate.ClimateParamCount >= 1 && Climate.ClimateParamNames.size() > 1)
        Combo1->setText(Climate.ClimateParamNames[1]);
    EnableAll({&Option1[0], &Option1[1], &Option3[0], &Option3[1], Slider1, Slider3, Slider2, Check1}, true);
    if (!Pca.MinorTaxaEnhanced) {
        Check2->setEnabled(true);
        if (Check2->Value() == 1) EnableAll({&Option2[0], &Option2[1]}, true);
    }
    EnableAll({Label1, Label2}, true);
    EnableInterpolationLaunch();
    if (frmECC* ecc = IfLoaded<frmECC>()) ecc->ClimateTableChanged();
}

// Back to the stage of a loaded window: no curve, no error model, no calibration, no histogram,
// and the results of the search gone from the record.
void frmMAT::withdrawReconstruction() {
    Flags.ReconstructionDone = false;
    EnableCurveMenus(false);
    const double threshold = Recon.AnalogueThreshold;
    Recon = ReconstructionResult{};
    Recon.AnalogueThreshold = threshold;
    Reset();
    Picture1->Blank(Picture1->BackColor());
    Picture1->Cls();
    EnableAll({Check3, Combo1, Combo3, Text1, Text2, UpDown1, Command3}, false);
    Text1->setText(QString());
    Text2->setText(QString());
    DrawMATSampleCursor();
}

// Every caption of the correlation read-out starts from the window's print and fits its label.
void frmMAT::fitCorrelationCaption() {
    Label7->setFont(font());
    ShrinkToFit(*Label7);
}

void frmMAT::EnableInterpolationLaunch() {
    Command8->setEnabled(!Flags.ClimateLoaded);
}

void frmMAT::setVisible(bool visible) {
    const bool was = isVisible();
    Form::setVisible(visible);
    if (isVisible() == was) return;
    if (frmMain* main = IfLoaded<frmMain>()) main->Command8->setEnabled(!isVisible());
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
    s.threshold = Recon.AnalogueThreshold;
    s.inverseWeighting = Check1->Value() == 1;
    s.squareRootWeights = !Option3[0].Value() && Option3[1].Value();
    return s;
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
        FormOf<frmQuilmera>().Command1->setEnabled(false);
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
    Picture4->setVisible(false);
    if (Flags.ErrorModelDone) EnableCalibrationEntry(*this);
    blankPicture3();
    dropHistogram();
    dropCalibration();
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
    if (Flags.ReconstructionDone) DrawReconstruction();
    if (lower) DrawMATSampleCursor();
    Picture4->setVisible(false);
    if (Flags.ErrorModelDone) {
        DrawScatterDiagram();
        EnableCalibrationEntry(*this);
    }
    blankPicture3();
    dropHistogram();
    dropCalibration();
    if (Flags.CalibWindowOpen) {
        frmCalib& calib = FormOf<frmCalib>();
        calib.Text1->setText(Text1->Text());
        calib.Text2->setText(Text2->Text());
    }
    Flags.RangeSyncInProgress = false;
}

void frmMAT::leaveRange(bool lower) {
    if (Flags.ReconstructionDone) DrawReconstruction();
    if (lower) DrawMATSampleCursor();
    Picture4->setVisible(false);
    if (Flags.ErrorModelDone) {
        DrawScatterDiagram();
        EnableCalibrationEntry(*this);
    }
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
        }
        Picture2->Cls();
        DrawScatterDiagram();
        DrawMATSampleCursor();
        EnableCalibrationEntry(*this);
        for (QWidget* c :
             {static_cast<QWidget*>(Frame6), static_cast<QWidget*>(Slider7), static_cast<QWidget*>(Command6),
              static_cast<QWidget*>(Picture3), static_cast<QWidget*>(Label7)})
            c->setVisible(true);
        Command6->raise();
        if (Command6->isVisible()) Command6->setFocus();
        ProgressBar1->setVisible(false);
    }
}

// ---- the current level ------------------------------------------------------------------------

void frmMAT::Combo3_Click() {
    QPalette palette = Combo3->palette();
    palette.setColor(QPalette::Text, Qt::black);
    Combo3->setPalette(palette);
    for (int k = 1; k <= Fossil.FossilSampleCount; ++k)
        if (Combo3->Text() == FossilDepth(k)) View.CurrentSample = i16(k);
    FormOf<frmDiagram>().Slider1->setValue(View.CurrentSample);
    if (UpDown1->isEnabled() && UpDown1->isVisible()) UpDown1->setFocus();
}

void frmMAT::UpDown1_DownClick() {
    const int n = Fossil.FossilSampleCount;
    View.CurrentSample = i16(View.CurrentSample >= n ? 1 : View.CurrentSample + 1);
    FormOf<frmDiagram>().Slider1->setValue(View.CurrentSample);
    if (Flags.ClimateInterpolated) ShowAnaloguesOnMap();
}

void frmMAT::UpDown1_UpClick() {
    const int n = Fossil.FossilSampleCount;
    View.CurrentSample = i16(View.CurrentSample <= 1 ? n : View.CurrentSample - 1);
    FormOf<frmDiagram>().Slider1->setValue(View.CurrentSample);
    if (Flags.ClimateInterpolated) ShowAnaloguesOnMap();
}

void frmMAT::UpDown1_MouseMove() {
    LevelDragging = false;
    SetMousePointer(PointerDefault);
    if (Check3->Value() == 1) DrawMATSampleCursor();
}

void frmMAT::Picture1_MouseDown(int button, int, double, double) {
    if (button == 2) Dialogs().PopupMenu(*mnuRB1->Menu());
    if (button == 1 && MousePointer() == PointerSizeNS) LevelDragging = true;
}

void frmMAT::Picture3_MouseDown(int button, int, double, double) {
    if (button == 2) Dialogs().PopupMenu(*mnuRB3->Menu());
    if (button == 1 && MousePointer() == PointerSizeNS) LevelDragging = true;
}

void frmMAT::Picture2_MouseDown(int button, int, double, double) {
    if (button == 2) Dialogs().PopupMenu(*mnuRB2->Menu());
}

void frmMAT::Picture4_MouseDown(int button, int, double, double) {
    if (button == 2) Dialogs().PopupMenu(*mnuRB4->Menu());
}

void frmMAT::Picture1_MouseMove(int, int, double, double y) {
    pictureMouseMove(*Picture1, false, y);
}
void frmMAT::Picture3_MouseMove(int, int, double, double y) {
    pictureMouseMove(*Picture3, true, y);
}

void frmMAT::pictureMouseMove(PictureBox& picture, bool histogram, double y) {
    const int n = Fossil.FossilSampleCount;
    if (n < 1) return;
    Slider& levels = *FormOf<frmDiagram>().Slider1;
    const int s = levels.Value();
    double Y = y;
    if (histogram) {
        // Into Picture1's vertical scale.
        if (Picture3->ScaleHeight() == 0) return;
        Y = Picture1->ScaleTop() +
            (Y - Picture3->ScaleTop()) * Picture1->ScaleHeight() / Picture3->ScaleHeight();
    }
    const bool even = Fossil.FossilEvenSpacing;
    const std::optional<double> ps = LevelPosition(s);
    if (!ps) return; // a depth label that is not a number: no marker to find
    const double marker = even ? 10.0 * s : 10.0 * numtext::RoundHalfEven(*ps);
    const double h = std::abs(picture.ScaleHeight());
    const double tolerance = even ? h * 10 / 50 : h * 10 / 500;
    if (tolerance > (Y - marker) * (Y - marker)) {
        SetMousePointer(PointerSizeNS);
        ShowAnaloguesOnMap();
    } else if (!LevelDragging) {
        SetMousePointer(PointerDefault);
    }
    if (!LevelDragging) return;

    int level;
    if (even) {
        level = int(numtext::RoundHalfEven(Y / 10));
    } else {
        double best = 99999;
        level = 0;
        for (int k = 1; k <= n; ++k) {
            const std::optional<double> pk = LevelPosition(k);
            if (!pk) return;
            const double d = (*pk - Y / 10) * (*pk - Y / 10);
            if (d < best) {
                best = d;
                level = k;
            }
        }
    }
    // A level the sample slider does not take is not applied.
    if (level >= levels.Min() && level <= levels.Max()) levels.setValue(level);
}

void frmMAT::pictureMouseUp() {
    LevelDragging = false;
    SetMousePointer(PointerDefault);
    if (Flags.PollenDiagramShown) {
        DrawDiagramCursor();
        DrawDepthCursor();
        DrawDiagramSampleCursor();
    }
    DrawReconstruction();
    DrawMATSampleCursor();
}

void frmMAT::Picture1_MouseUp(int, int, double, double) {
    pictureMouseUp();
}
void frmMAT::Picture3_MouseUp(int, int, double, double) {
    pictureMouseUp();
}

// ---- display switches and copies --------------------------------------------------------------

void frmMAT::Check3_Click() {
    FormOf<frmDiagram>().Check1->setValue(Check3->Value() == 1 ? 1 : 0);
    if (Flags.EccShown) DrawECCScatter();
    DrawReconstruction();
    DrawMATSampleCursor();
}

void frmMAT::Check4_Click(int) {
    DrawReconstruction();
}

void frmMAT::Check5_Click() {
    EnableErrorBarMenus(Check5->Value() == 1);
    DrawMATSampleCursor();
    if (Flags.ReconstructionDone) DrawReconstruction();
    if (Command3->isEnabled() && Command3->isVisible())
        Command3->setFocus();
    else if (Command1->isEnabled() && Command1->isVisible())
        Command1->setFocus();
}

void frmMAT::Option4_Click(int) {
    DrawMATMatrices();
    DrawReconstruction();
}

void frmMAT::Slider5_Change() {
    Colours.ZEnhance = float(Slider5->Value() / 100.0);
    if (Flags.CalibDone && Option4[0].Value()) DrawMATMatrices();
    Colours.ColourChanged = true;
    // Only an open calibration window is asked to recolour: loading it here would withdraw
    // the very result that is shown.
    if (frmCalib* calib = IfLoaded<frmCalib>(); calib && Flags.CalibDone)
        calib->Check7->setValue(1 - calib->Check7->Value());
    Colours.ColourChanged = false;
}

void frmMAT::Slider6_Change() {
    Label6->setCaption(QStringLiteral("Smoothing level: %1").arg(Slider6->Value()));
    DrawReconstruction();
    DrawMATSampleCursor();
    if (Flags.HistDone) {
        blankPicture3();
        dropHistogram();
        Command4->setEnabled(true);
    }
}

// ---- the histogram matrix ----------------------------------------------------------------------

void frmMAT::Command4_Click() {
    HistogramRequest request;
    request.param = View.CurrentParam;
    request.lo = numtext::LeadingNumber(Text1->Text());
    request.hi = numtext::LeadingNumber(Text2->Text());
    request.smoothing = Slider6->Value();
    // The picture's shape decides the vertical resolution: a square picture gives HorizSteps levels.
    request.vertSteps = VertStepsFor(WidthTwips(Picture3), HeightTwips(Picture3), Grid.HorizSteps);
    // A build that could not finish (no level or grid step, no calibration) is not started, so
    // the picture, the record and the menus stay as they were.
    if (CheckHistogram(request) != HistogramProblem::None) return;

    const QColor white(255, 255, 255);
    Picture3->setBackColor(white);
    Picture3->Blank(white);
    Picture3->Cls();
    BusyPointer busy;
    const int rv = request.vertSteps;
    ProgressBar1->setMax(rv);
    ProgressBar1->setVisible(true);

    const int n = Fossil.FossilSampleCount;
    const auto empty = [](int i) {
        return i >= 0 && i < int(Fossil.FossilSampleEmpty.size()) && Fossil.FossilSampleEmpty[std::size_t(i)];
    };
    if (empty(1) && empty(n))
        Picture3->Scale(0, 0, Grid.HorizSteps, float(rv));
    else
        Picture3->Scale(0, float(-0.025 * rv), Grid.HorizSteps, float(1.05 * rv));

    const bool probability = Option4[0].Value();
    const int steps = Grid.HorizSteps;
    BuildHistogramMatrix(request, [&](int y) {
        ProgressBar1->setValue(rv - y);
        PictureBatch batch(*Picture3);
        for (int x = 0; x <= steps; ++x) {
            float value = Hist.HistMatrix(1, x, y); // a copy: the coloured dot overwrites it
            i16 column = i16(x), level = i16(y);
            if (probability) {
                if (std::fabs(value) >= 1.0f) PlotColouredDot(value, column, level);
            } else {
                PlotWeightedDot(value, column, level);
            }
        }
    });

    Flags.HistDone = true;
    EnableHistogramMenus(true);
    if (!probability && Check4[0]->Value() == 1) DrawMATProbability();
    // The matrix becomes the background, so later overlays do not erase it.
    Picture3->Freeze();
    Picture3->Cls();
    Command4->setEnabled(false);
    DrawReconstruction();
    DrawMATSampleCursor();
    Flags.HistDone = true;
    PanelHeights[3] = Picture3->ScaleHeight();
    ProgressBar1->setVisible(false);
    ProgressBar1->setValue(0);
}

void frmMAT::mnuCopy1_Click() {
    PutOnClipboard(*Picture1);
}
void frmMAT::mnuCopy2_Click() {
    PutOnClipboard(*Picture2);
}
void frmMAT::mnuCopy3_Click() {
    PutOnClipboard(*Picture3);
}
void frmMAT::mnuCopy4_Click() {
    PutOnClipboard(*Picture4);
}
