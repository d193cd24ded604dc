// The calibration window: controls, menus, life cycle and the calibration range.
#include "calibration/frmCalib.h"

#include "analogue/frmMAT.h"
#include "app/about_window.h"
#include "chart/chart_windows.h"
#include "chart/core/print_options.h"
#include "data/core/records.h"
#include "display/frmColor.h"
#include "platform/core/numtext.h"
#include "platform/dialogs.h"

#include <QEvent>
#include <QFrame>
#include <QMouseEvent>

#include <cmath>

namespace {

// Picture areas of Fig.1 .. Fig.8 (left, top in twips), each 1935 square with a drawing area of
// 1875 inside a 30-twip border. The printed figures page reads these places from the controls.
constexpr int FigureArea = 1935;
// In twips; it is divided by TwipsPerPixel when set as the border, leaving 1935 - 2 x 30 = 1875
// twips to draw in.
constexpr int FigureBorder = 30;
// Indexed by fig - 1: places 0 and 1 go to Picture1, the remaining six to Picture2 in order.
constexpr int FigurePlaces[8][2] = {{960, 480},   {3600, 480},  {6240, 480}, {960, 3240},
                                    {3600, 3240}, {6240, 3240}, {960, 6120}, {3600, 6120}};

// Axis-end labels, 735 x 255 each: member 0 and the odd members centred under the ends of a
// figure's x axis, the even members right-aligned left of the ends of its y axis, member 13 left.
constexpr int AxisEndWidth = 735, AxisEndHeight = 255;
// The lower-end places hold the Label1 members, which acceptRangeText fills with the minimum text.
constexpr int LowerEnds[14][2] = {{600, 2520},  {3240, 2520}, {2760, 2280}, {5880, 2520}, {5400, 2280},
                                  {600, 5280},  {120, 5040},  {3240, 5280}, {2760, 5040}, {5880, 5280},
                                  {5400, 5040}, {3240, 8160}, {2760, 7920}, {0, 3960}};
// The upper-end places hold the Label2 members, which take the maximum text.
constexpr int UpperEnds[14][2] = {{2520, 2520}, {5160, 2520}, {2760, 360},  {7800, 2520}, {5400, 360},
                                  {2520, 5280}, {120, 3120},  {5160, 5280}, {2760, 3120}, {7800, 5280},
                                  {5400, 3120}, {5160, 8160}, {2760, 6000}, {0, 4440}};

// Example: member 4 is even and not 0, so it is right-aligned; member 5 is odd and centred.
Qt::Alignment axisEndAlignment(int member) {
    if (member == 13) return Qt::AlignLeft | Qt::AlignVCenter;
    if (member == 0 || member % 2 == 1) return Qt::AlignHCenter | Qt::AlignVCenter;
    return Qt::AlignRight | Qt::AlignVCenter;
}

// The settings panel right of the figures, and the free ninth place of the figure grid.
constexpr int PanelLeft = 8700;
constexpr int GridFreeLeft = 6240, GridFreeTop = 6120;

::Label* label(QWidget* parent, const QString& caption, int left, int top, int width, int height = 255) {
    return new ::Label(parent, caption, left, top, width, height);
}

} // namespace

// connectHandlers reaches every control and menu item that the first two steps create, so it must
// come last.
frmCalib::frmCalib() : Form(QStringLiteral("Quendrix 3.0"), 12600, 9050) {
    buildControls();
    buildMenus();
    connectHandlers();
}

void frmCalib::buildControls() {
    QWidget* w = Client();
    // The figures: each picture area keeps its design place and size, its sunken edge leaves the
    // 1875-twip drawing area inside.
    for (int fig = 1; fig <= 8; ++fig) {
        auto* p =
            new PictureBox(w, FigurePlaces[fig - 1][0], FigurePlaces[fig - 1][1], FigureArea, FigureArea);
        // The twip border is converted to pixels.
        p->SetBorder(int(FigureBorder / TwipsPerPixel));
        p->setEnabled(false);
        p->setBackColor(palette().color(QPalette::Window)); // an empty figure shows the window
        if (fig <= 2)
            Picture1[std::size_t(fig - 1)] = p;
        else
            Picture2[std::size_t(fig - 3)] = p;
    }
    for (std::size_t k = 0; k < 14; ++k) {
        // Every index gets one lower-end and one upper-end label with the same alignment.
        Label1[k] = label(w, QString(), LowerEnds[k][0], LowerEnds[k][1], AxisEndWidth, AxisEndHeight);
        Label2[k] = label(w, QString(), UpperEnds[k][0], UpperEnds[k][1], AxisEndWidth, AxisEndHeight);
        Label1[k]->setAlignment(axisEndAlignment(int(k)));
        Label2[k]->setAlignment(axisEndAlignment(int(k)));
    }
    // Colour scale factors, small labels inside the top-left corner of Fig.3 .. Fig.6, which the
    // figures' diagonal bands leave free.
    for (int k = 0; k < 4; ++k)
        Label5[std::size_t(k)] = label(Picture2[std::size_t(k)], QString(), 60, 45, 480, 240);

    // Pair files and the fit.
    const int x = PanelLeft;
    // File 1's block sits 1080 twips below file 0's. The N and R captions end up in Label8 and
    // Label9 for file 0, and in Label10 and Label11 for file 1.
    for (std::size_t k = 0; k < 2; ++k) {
        const int top = k == 0 ? 120 : 1200;
        ::Label* n = label(w, k == 0 ? QStringLiteral("N1 =") : QStringLiteral("N2 ="), x, top, 450);
        Label12[k] = label(w, QString(), x + 450, top, 750);
        ::Label* r = label(w, k == 0 ? QStringLiteral("R1 =") : QStringLiteral("R2 ="), x + 1250, top, 450);
        Label13[k] = label(w, QString(), x + 1700, top, 1600);
        Label14[k] = label(w, QString(), x, top + 270, 3300);
        Label15[k] = label(w, QString(), x, top + 510, 3300);
        Label21[k] = label(w, QString(), x, top + 750, 3300);
        (k == 0 ? Label8 : Label10) = n;
        (k == 0 ? Label9 : Label11) = r;
    }
    Label16 = label(w, QStringLiteral("Fitting line:"), x, 2300, 1100);
    Label17 = label(w, QString(), x + 1100, 2300, 2200);
    Label18 = label(w, QStringLiteral("Std.Dev. ="), x, 2560, 1100);
    Label19 = label(w, QString(), x + 1100, 2560, 2200);
    Command1[0] = new CommandButton(w, QStringLiteral("Import Vest-Vobs file"), x, 2880, 2000, 375);
    Command1[0]->setVisible(false); // pair file 0 has no import of its own
    Command1[1] = new CommandButton(w, QStringLiteral("Import Vest-Vobs file"), x, 2880, 2000, 375);
    Check1 = new CheckBox(w, QStringLiteral("Show fitting line"), x, 3330, 2400, 285);
    Check4 = new CheckBox(w, QStringLiteral("Generate model"), x, 3630, 1700, 285);
    // The generated model's spread: its caption ends beside its vertical slider.
    Label22 = label(w, QStringLiteral("Std.Dev.: "), x + 300, 3900, 3050);
    Label22->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Form_Load sets this slider to 5 and hides it.
    Slider4 = new Slider(w, x + 3400, 3330, 375, 900, 1, 20, 1, Qt::Vertical);

    // Smoothing and thresholds.
    Label3 = label(w, QStringLiteral("Smoothing level:"), x, 4270, 1500);
    Label7 = label(w, QString(), x + 1550, 4270, 500);
    Label6 = label(w, QStringLiteral("(Basal width: % of range)"), x, 4520, 3300);
    Slider3 = new Slider(w, x, 4770, 3300, 375, 1, 20, 10);
    // The row threshold: its vertical slider with the caption and "Skip" beside it; then the
    // column threshold with its caption above its slider.
    Slider5 = new Slider(w, x, 5250, 375, 900, 0, 10, 2, Qt::Vertical);
    Label23 = label(w, QStringLiteral("Threshold: "), x + 450, 5280, 2850);
    Check5 = new CheckBox(w, QStringLiteral("Skip"), x + 450, 5580, 850, 285);
    Label24 = label(w, QStringLiteral("Threshold:"), x, 6230, 3300);
    Slider6 = new Slider(w, x, 6480, 3300, 375, 0, 10, 1);

    // Confidence coefficients.
    Label20 = label(w, QStringLiteral("Confidence coefficients (%)"), x, 6950, 3300, 240);
    // Both sliders run from 0 to 1000 in tenths of a percent; Form_Load sets them from Label4's
    // captions.
    Slider1 = new Slider(w, x, 7200, 2650, 375, 0, 1000, 0);
    Slider2 = new Slider(w, x, 7650, 2650, 375, 0, 1000, 0);
    for (Slider* s : {Slider1, Slider2}) {
        // A page step of 50 is five percent, and a single step is a tenth of a percent.
        s->setPageStep(50);
        s->setSingleStep(1);
    }
    Label4[0] = label(w, QString(), x + 2750, 7250, 550);
    Label4[1] = label(w, QString(), x + 2750, 7700, 550);
    for (::Label* l : Label4) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
    }

    // Range, curves and the buttons of the run, in the free place of the figure grid.
    const int c3 = GridFreeLeft, r3 = GridFreeTop;
    label(w, QStringLiteral("Range (min. / max.):"), c3, r3, 1935);
    Text1 = new TextBox(w, QString(), c3, r3 + 270, 900, 285);
    Text2 = new TextBox(w, QString(), c3 + 1035, r3 + 270, 900, 285);
    Check2 = new CheckBox(w, QStringLiteral("Show mode"), c3, r3 + 620, 1935, 285);
    Check6 = new CheckBox(w, QStringLiteral("Show ave."), c3, r3 + 880, 1935, 285);
    // Both small pictures start hidden, and Form_Load hides them again.
    Picture3[0] = new PictureBox(w, c3, r3 + 1200, 135, 135);
    Picture3[1] = new PictureBox(w, x, 8150, 135, 135);
    for (PictureBox* p : Picture3)
        p->setVisible(false);
    Command3 = new CommandButton(w, QStringLiteral("Start"), c3, r3 + 1200, 1935, 420);
    Command10 = new CommandButton(w, QStringLiteral("Return"), c3, r3 + 1680, 935, 420);
    Command2 = new CommandButton(w, QStringLiteral("Close"), c3 + 1000, r3 + 1680, 935, 420);
    // Check3 and Check7 are never shown. Check3 holding 1 when the window activates skips the
    // colour reset once.
    Check3 = new CheckBox(w, QStringLiteral("PrintOptions"), 0, 0, 100, 100);
    Check3->setVisible(false);
    Check7 = new CheckBox(w, QStringLiteral("Check7"), 0, 0, 100, 100);
    Check7->setVisible(false);
    ProgressBar1 = new ProgressBar(w, x, 8650, 3300, 300);

    // A typed range is taken when the typing ends (Enter or leaving the box), not per keystroke.
    for (TextBox* t : {Text1, Text2}) {
        t->setCommitOnLeave(true);
        // The filter sees left presses on the boxes, which record the accepted range, and focus
        // loss, which notes whether a result existed.
        t->installEventFilter(this);
    }
    // Filtered so that the press that follows a withdrawal can report it.
    Command10->installEventFilter(this);
}

void frmCalib::buildMenus() {
    mnuFile = AddMenu(QStringLiteral("File(&F)"));
    mnuSaveMatrix = AddSubmenu(mnuFile, QStringLiteral("&Save Matrix"));
    mnuCommonOutput =
        AddItem(mnuSaveMatrix, QStringLiteral("Quendrix common output format"), QStringLiteral("Ctrl+S"));
    AddSeparator(mnuFile);
    PrintOptions = AddItem(mnuFile, QStringLiteral("Print Options"));
    PrintAll = AddItem(mnuFile, QStringLiteral("&Print"), QStringLiteral("Ctrl+P"));
    AddSeparator(mnuFile);
    Quit = AddItem(mnuFile, QStringLiteral("&Quit"), QStringLiteral("Ctrl+Q"));

    mnuEdit = AddMenu(QStringLiteral("Edit(&E)"));
    ColourSetting = AddItem(mnuEdit, QStringLiteral("Colour Settings"));
    AddSeparator(mnuEdit);
    Copy = AddSubmenu(mnuEdit, QStringLiteral("&Copy"));
    for (int n = 1; n <= 8; ++n)
        CopyFig[std::size_t(n)] =
            AddItem(Copy, QStringLiteral("Fig.&%1").arg(n), QStringLiteral("Ctrl+F%1").arg(n));

    mnuAboutMenu = AddMenu(QStringLiteral("About(&A)"));
    mnuAbout = AddItem(mnuAboutMenu, QStringLiteral("&About Quendrix 3.0"));

    RB = AddMenu(QStringLiteral("RightButton"));
    RB->setVisible(false);
    for (int n = 1; n <= 8; ++n) {
        MenuItem* fig = AddSubmenu(RB, QStringLiteral("Fig%1").arg(n));
        FigMenu[std::size_t(n)] = fig;
        CopyItem[std::size_t(n)] = AddItem(fig, n <= 6 ? QStringLiteral("Copy") : QStringLiteral("&Copy"));
        if (n == 7) {
            AddSeparator(fig);
            SaveMartixProb = AddItem(fig, QStringLiteral("&Save matrix"));
            AddSeparator(fig);
            DetailProb = AddItem(fig, QStringLiteral("More details"));
        } else if (n == 8) {
            AddSeparator(fig);
            SaveMatrixConfi = AddItem(fig, QStringLiteral("&Save matrix"));
            AddSeparator(fig);
            DetailConfi = AddItem(fig, QStringLiteral("More details"));
        }
    }
}

void frmCalib::connectHandlers() {
    Text1->Change = [this] { Text1_Change(); };
    Text2->Change = [this] { Text2_Change(); };
    Text1->LostFocus = [this] { Text1_LostFocus(); };
    Text2->LostFocus = [this] { Text2_LostFocus(); };
    // Enter validates directly; leaving a box goes through rangeBoxLeft, which also tracks a
    // withdrawn result.
    Text1->Enter = [this] { ValidateRange(); };
    Text2->Enter = [this] { ValidateRange(); };
    Command10->Click = [this] { Command10_Click(); };
    Command2->Click = [this] { Command2_Click(); };
    Command3->Click = [this] { Command3_Click(); };
    // Only pair file 1's import button is wired; button 0 stays hidden.
    Command1[1]->Click = [this] { Command1_Click(1); };
    Check1->Click = [this] { Check1_Click(); };
    Check2->Click = [this] { Check2_Click(); };
    Check4->Click = [this] { Check4_Click(); };
    Check5->Click = [this] { Check5_Click(); };
    Check6->Click = [this] { Check6_Click(); };
    Check7->Click = [this] { Check7_Click(); };
    Slider1->Change = [this] { Slider1_Change(); };
    Slider2->Change = [this] { Slider2_Change(); };
    Slider3->Change = [this] { Slider3_Change(); };
    Slider4->Change = [this] { Slider4_Change(); };
    Slider5->Change = [this] { Slider5_Change(); };
    Slider6->Change = [this] { Slider6_Change(); };
    Slider1->MouseMove = [this](int, int, double, double) { Slider1_MouseMove(); };
    Slider2->MouseMove = [this](int, int, double, double) { Slider2_MouseMove(); };
    Slider3->MouseMove = [this](int, int, double, double) { Slider3_MouseMove(); };
    for (int k = 0; k < 2; ++k) {
        Label4[std::size_t(k)]->Change = [this, k] { Label4_Change(k); };
        Label4[std::size_t(k)]->Click = [this, k] { Label4_Click(k); };
        Label4[std::size_t(k)]->DblClick = [this, k] { Label4_DblClick(k); };
    }
    for (int k = 0; k < 2; ++k) {
        PictureBox* p = Picture1[std::size_t(k)];
        p->MouseDown = [this, k](int b, int s, double x, double y) { Picture1_MouseDown(k, b, s, x, y); };
        p->MouseMove = [this, k](int b, int s, double x, double y) { Picture1_MouseMove(k, b, s, x, y); };
    }
    for (int k = 0; k < 6; ++k) {
        PictureBox* p = Picture2[std::size_t(k)];
        p->MouseDown = [this, k](int b, int s, double x, double y) { Picture2_MouseDown(k, b, s, x, y); };
        p->MouseMove = [this, k](int b, int s, double x, double y) { Picture2_MouseMove(k, b, s, x, y); };
        p->Click = [this, k] { Picture2_Click(k); };
    }

    mnuCommonOutput->Click = [this] { mnuCommonOutput_Click(); };
    PrintOptions->Click = [this] { PrintOptions_Click(); };
    PrintAll->Click = [this] { PrintAll_Click(); };
    Quit->Click = [this] { Quit_Click(); };
    ColourSetting->Click = [this] { ColourSetting_Click(); };
    mnuAbout->Click = [this] { mnuAbout_Click(); };
    // Copy_Click runs as the Copy submenu is about to open, not on a click of its own.
    QObject::connect(Copy->Menu(), &QMenu::aboutToShow, this, [this] { Copy_Click(); });
    for (int n = 1; n <= 8; ++n) {
        // The menu bar's Fig items and the right-button menu's Copy items both call CopyFigure
        // with the figure number 1..8.
        CopyFig[std::size_t(n)]->Click = [this, n] { CopyFigure(n); };
        CopyItem[std::size_t(n)]->Click = [this, n] { CopyFigure(n); };
    }
    SaveMartixProb->Click = [this] { SaveMartixProb_Click(); };
    SaveMatrixConfi->Click = [this] { SaveMatrixConfi_Click(); };
    DetailProb->Click = [this] { DetailProb_Click(); };
    DetailConfi->Click = [this] { DetailConfi_Click(); };
}

// Events are only observed: the call always ends by passing the event on to Form::eventFilter.
bool frmCalib::eventFilter(QObject* watched, QEvent* e) {
    const QEvent::Type t = e->type();
    if (t == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        if (watched == Text1) Text1_Click();
        if (watched == Text2) Text2_Click();
        // Seen also while the button is disabled: the press itself disabled it.
        if (watched == Command10 && withdrawnOnLeaving_) {
            withdrawnOnLeaving_ = false;
            ErrorMessage(ResultWithdrawnMessage(QStringLiteral("nothing was returned")));
        }
    }
    // Records whether figure 7 counted as drawn when a range box lost focus, so rangeBoxLeft can
    // compare it with the state after validation.
    if (t == QEvent::FocusOut && (watched == Text1 || watched == Text2))
        resultBeforeLeaving_ = PictDrawn(7) == 1;
    return Form::eventFilter(watched, e);
}

void frmCalib::rangeBoxLeft() {
    ValidateRange();
    // A withdrawal is noted only when a result existed before leaving and validation removed it;
    // the stored state is reset for the next leave.
    withdrawnOnLeaving_ = resultBeforeLeaving_ && PictDrawn(7) != 1;
    resultBeforeLeaving_ = false;
    // A press that took the focus arrives within the same delivery; any later one is a click of
    // its own.
    if (withdrawnOnLeaving_)
        QMetaObject::invokeMethod(
            this, [this] { withdrawnOnLeaving_ = false; }, Qt::QueuedConnection);
}

QColor frmCalib::windowColour() const {
    return palette().color(QPalette::Window);
}

// ---- life cycle ---------------------------------------------------------------------------

void frmCalib::Form_Load() {
    const frmMAT& mat = FormOf<frmMAT>();
    // The range boxes start from the texts of frmMAT's range boxes.
    Text1->setText(mat.Text1->Text());
    Text2->setText(mat.Text2->Text());
    Label4[0]->setCaption(QStringLiteral("68.2"));
    Label4[1]->setCaption(QStringLiteral("95.4"));
    for (int k = 0; k < 2; ++k) {
        Label12[std::size_t(k)]->setCaption(QStringLiteral("0"));
        for (auto* l : {Label13[std::size_t(k)], Label14[std::size_t(k)], Label15[std::size_t(k)]})
            l->setCaption(QString());
    }
    Label17->setCaption(QString());
    Label19->setCaption(QString());
    Label23->setCaption(QStringLiteral("Threshold: %1 sample(s)").arg(Slider5->Value()));
    Label24->setCaption(QStringLiteral("Threshold: %1 sample(s)").arg(Slider6->Value()));
    const char* factors[4] = {"1", "1", "0.75", "1.25"};
    for (int k = 0; k < 4; ++k)
        Label5[std::size_t(k)]->setCaption(QString::fromLatin1(factors[k]));
    // The captions times ten, rounded half to even: 68.2 gives 682 and 95.4 gives 954.
    Slider1->setValue(int(numtext::RoundHalfEven(numtext::LeadingNumber(Label4[0]->Caption()) * 10)));
    Slider2->setValue(int(numtext::RoundHalfEven(numtext::LeadingNumber(Label4[1]->Caption()) * 10)));
    Slider4->setValue(5);
    Slider4->setVisible(false);
    for (CheckBox* c : {Check1, Check2, Check6})
        c->setEnabled(false);
    Label7->setCaption(numtext::NumberText(Slider3->Value()));
    ProgressBar1->setVisible(false);
    // 0..250 matches the column indices the stages report.
    ProgressBar1->setMax(250);
    ProgressBar1->setMin(0);
    ProgressBar1->setValue(0);
    Command3->setEnabled(false);
    Command10->setEnabled(false);
    for (PictureBox* p : Picture1)
        p->setEnabled(false);
    for (PictureBox* p : Picture2)
        p->setEnabled(false);
    for (PictureBox* p : Picture3)
        p->setVisible(false);
    Label22->setVisible(false);
    pictDrawn_.fill(0);
    Check4->setEnabled(false);
    for (int k = 0; k < 14; ++k) {
        Label1[std::size_t(k)]->setCaption(QString());
        Label2[std::size_t(k)]->setCaption(QString());
    }
    // frmMAT's Slider5 value is taken as a fraction: 150 gives 1.5.
    Colours.ZEnhance = float(mat.Slider5->Value() / 100.0);
    Colours.ColourChanged = false;
    ::PrintOptions.PrintDotSize = 6;
    ::PrintOptions.PrintFrameThickness = 3;
    ::PrintOptions.PrintZoom = 1;
    ::PrintOptions.PrintFontSize = 10;
    Check2->setValue(1);
    Check6->setValue(1);
    // Only member 0 of each set of axis-end labels stays visible.
    for (int k = 1; k < 14; ++k) {
        Label1[std::size_t(k)]->setVisible(false);
        Label2[std::size_t(k)]->setVisible(false);
    }
    mnuCommonOutput->setEnabled(false);
    // A loaded window holds no pairs until the transfer or an import puts them in: no pairs,
    // no names, whatever an earlier opening held.
    CalibFields.PairFiles = {};
    // The transfer runs after the pair files are emptied, so it starts from no pairs.
    TransferData();
}

void frmCalib::Form_Activate() {
    // The colour reset runs only when colours changed and Check3 is not set; Check3 is cleared
    // either way.
    if (Check3->Value() == 0 && Colours.ColourChanged) {
        ResetColour();
        Colours.ColourChanged = false;
    }
    Check3->setValue(0);
    // A return from a coefficient dialog closes it, applying its text.
    if (frmCC1* d = IfLoaded<frmCC1>(); d && d->Visited()) Unload<frmCC1>();
    if (frmCC2* d = IfLoaded<frmCC2>(); d && d->Visited()) Unload<frmCC2>();
    Flags.CalibWindowOpen = true;
    // Data are transferred again only while figure 1 counts as not drawn.
    if (PictDrawn(1) == 0) TransferData();
    // Focus goes to Start unless a range synchronisation is in progress.
    if (!Flags.RangeSyncInProgress) GuideFocus(Command3);
}

// The calibration window takes its dependent windows with it.
void frmCalib::closeDown() {
    // Called from Form_Unload, Form_Terminate, Command2_Click and Quit_Click.
    Unload<frmAbout2>();
    Unload<frmCC1>();
    Unload<frmCC2>();
    Unload<frmColor>();
    Unload<frmOutPut2>();
    Unload<frmPrintSetup>();
    Flags.CalibWindowOpen = false;
}

void frmCalib::Form_Unload(int&) {
    closeDown();
}
void frmCalib::Form_Terminate() {
    closeDown();
}
void frmCalib::Command2_Click() {
    closeDown();
    Unload(*this);
}
void frmCalib::Quit_Click() {
    closeDown();
    Unload(*this);
}

void frmCalib::mnuAbout_Click() {
    FormOf<frmAbout2>().Show();
}
void frmCalib::ColourSetting_Click() {
    FormOf<frmColor>().Show();
}

void frmCalib::Form_MouseMove(int, int, double, double) {
    // Picture2 members 4 and 5 in hover state 0 are set to 1, which puts the arrow cursor back
    // when the mouse is over the form.
    for (int index : {4, 5})
        if (HoverState(index) == 0) SetHoverState(index, 1);
}

void frmCalib::SetHoverState(int index, int state) {
    hover_[std::size_t(index)] = state;
    // State 0 shows the pointing hand, and any other state shows the arrow.
    Picture2[std::size_t(index)]->setCursor(state == 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// ---- range ----------------------------------------------------------------------------------

void frmCalib::Text1_Click() {
    // Both texts become the accepted range, which ValidateRange restores after a refused edit and
    // Form_Click compares against.
    CalibFields.AcceptedRangeMin = Text1->Text();
    CalibFields.AcceptedRangeMax = Text2->Text();
}
void frmCalib::Text2_Click() {
    Text1_Click();
}
void frmCalib::Text1_Change() {
    chRangeRedraw();
}
void frmCalib::Text2_Change() {
    chRangeRedraw();
}
void frmCalib::Text1_LostFocus() {
    rangeBoxLeft();
}
void frmCalib::Text2_LostFocus() {
    rangeBoxLeft();
}

void frmCalib::Form_Click() {
    // A click beside the boxes ends the typing: a range typed and not yet taken is taken first.
    Text1->setText(Text1->Text());
    Text2->setText(Text2->Text());
    const double min = numtext::LeadingNumber(Text1->Text());
    const double max = numtext::LeadingNumber(Text2->Text());
    // The texts are compared as numbers, so "5" and "5.0" count as the same range and do not reset
    // it.
    if (min != numtext::LeadingNumber(CalibFields.AcceptedRangeMin) ||
        max != numtext::LeadingNumber(CalibFields.AcceptedRangeMax))
        ResetRange();
    ValidateRange();
}

void frmCalib::GuideFocus(QWidget* w) {
    // A nonzero holdFocus_ suppresses guidance, and a disabled or hidden widget is passed over.
    if (holdFocus_ == 0 && w->isEnabled() && w->isVisible()) w->setFocus();
}

void frmCalib::acceptRangeText(const QString& min, const QString& max) {
    for (int k = 0; k < 14; ++k) {
        Label1[std::size_t(k)]->setCaption(min);
        Label2[std::size_t(k)]->setCaption(max);
    }
    CalibFields.AcceptedRangeMin = min;
    CalibFields.AcceptedRangeMax = max;
}

bool frmCalib::takeRange() {
    const QString t1 = Text1->Text(), t2 = Text2->Text();
    // Refused when a box is empty or both give the same number, since a zero-width range has no
    // step. A min above max is accepted and gives a negative step.
    if (t1.isEmpty() || t2.isEmpty()) return false;
    const double min = numtext::LeadingNumber(t1), max = numtext::LeadingNumber(t2);
    if (min == max) return false;
    acceptRangeText(t1, t2);
    Grid.RangeMin = min;
    Grid.RangeMax = max;
    // The origin lies 25 steps below min. With min 0 and max 200, the step is 1 and the origin
    // -25, so node 25 is min and node 225 is max.
    Grid.GridOrigin = float((1 + 25.0 / 200) * min - (25.0 / 200) * max);
    Grid.StepWidth = (max - min) / 200;
    return true;
}

void frmCalib::ValidateRange() {
    // The refusal's message box takes the focus from the box, which would validate once more.
    if (validating_) return;
    const QString t1 = Text1->Text(), t2 = Text2->Text();
    // With a box empty, the texts are accepted as they stand, but the grid keeps its last range.
    if (t1.isEmpty() || t2.isEmpty()) {
        acceptRangeText(t1, t2);
    } else if (!takeRange()) {
        {
            validating_ = true;
            ErrorMessage(QStringLiteral("Please set valid range."));
            validating_ = false;
        }
        // The first write is taken as a range of its own: both texts are put back as they were.
        const QString min = CalibFields.AcceptedRangeMin, max = CalibFields.AcceptedRangeMax;
        Text1->setText(min);
        Text2->setText(max);
    }
    // Computed after either branch, from the texts the boxes hold at this point.
    Grid.CalibRangeWidth =
        float(std::fabs(numtext::LeadingNumber(Text1->Text()) - numtext::LeadingNumber(Text2->Text())));
}

// Returns false only when figure 7 was drawn before the pending typing was taken and is not drawn
// after it; notDone names the abandoned action in the message.
bool frmCalib::ResultKeptAfterTyping(const QString& notDone) {
    const bool had = PictDrawn(7) == 1;
    // Writing a box's own text takes what was typed into it, as leaving the box would.
    Text1->setText(Text1->Text());
    Text2->setText(Text2->Text());
    if (!had || PictDrawn(7) == 1) return true;
    ErrorMessage(ResultWithdrawnMessage(notDone));
    return false;
}

// The message names the step that leads to a new result from where the withdrawal left the
// window: taking the range unticks "Generate model", and without a fitted pair file "Start" is
// disabled then.
QString frmCalib::ResultWithdrawnMessage(const QString& notDone) const {
    QString next;
    // The first enabled route wins: Start, then Generate model together with import, then either
    // alone. When none is enabled, only the withdrawal is reported.
    if (::Enabled(Command3))
        next = QStringLiteral("Please press \"Start\" again.");
    else if (::Enabled(Check4) && ::Enabled(Command1[1]))
        next =
            QStringLiteral("Please tick \"Generate model\" or import a Vest-Vobs file, and press \"Start\".");
    else if (::Enabled(Check4))
        next = QStringLiteral("Please tick \"Generate model\" and press \"Start\".");
    else if (::Enabled(Command1[1]))
        next = QStringLiteral("Please import a Vest-Vobs file and press \"Start\".");
    const QString message =
        QStringLiteral("The calibration range has changed and its result was withdrawn: %1.").arg(notDone);
    return next.isEmpty() ? message : message + u' ' + next;
}
