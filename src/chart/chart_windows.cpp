/*
 * Builds the calibration chart window and handles its events: the constructor places each control
 * in twips, adds the menus and wires each event to its handler. Slider1 picks the map column shown
 * in the profile, and Slider2 sets the enhancement of the probability figures, kept in step with
 * frmMAT's Slider5. Form_Load takes the map's scale sizes, paints everything, then sets the
 * captions and read-outs. Handlers repaint through overlayRefresh, which clears and redraws
 * average, mode and cursor, and intervalRefresh, while the shared Colours.ColourChanged asks for a
 * full repaint on the next activation.
 */
#include "chart/chart_windows.h"

#include "analogue/frmMAT.h"
#include "calibration/core/calib_files.h"
#include "chart/calib_link.h"
#include "display/frmColor.h"
#include "platform/core/numtext.h"
#include "platform/dialogs.h"
#include "platform/pointer.h"
#include "platform/printer.h"

#include <QLayout>
#include <QPalette>

#include <exception>

// The window is 10185 by 6765 twips; its screen place is converted at 15 twips per pixel, so 1365
// and 2550 twips give 91 and 170.
frmOutPut2::frmOutPut2() : Form(QStringLiteral("Calibration chart"), 10185, 6765) {
    // A fixed window with a close box only, at a fixed place on the screen.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(1365 / 15, 2550 / 15);
    QWidget* c = Client();
    Surface = new PictureBox(c, 0, 0, 10185, 6765);
    // Sent behind the other controls, the surface serves as the window's background and carries
    // the read-out frame and the interval bars.
    Surface->lower();
    Picture1 = new PictureBox(c, 840, 960, 5055, 5055);
    Picture2 = new PictureBox(c, 6225, 960, 1375, 5055);
    Picture3 = new PictureBox(c, 6225, 6120, 1375, 210);
    // Slider1 runs 0..100 across the map; Slider2 runs 0..200 percent of enhancement.
    Slider1 = new Slider(c, 735, 360, 5250, 255, 0, 100, 0);
    Slider2 = new Slider(c, 6120, 360, 1575, 255, 0, 200, 0);
    Slider1->setPageStep(1);
    Slider2->setPageStep(5);
    Label3 = new ::Label(c, QStringLiteral("Label3"), 360, 600, 975, 255);
    Label4 = new ::Label(c, QStringLiteral("Label4"), 5880, 600, 735, 255);
    Label5 = new ::Label(c, QStringLiteral("Label5"), 2880, 6120, 975, 255);
    // The [0] labels stand right-aligned left of the map at its bottom and top, and the [1] labels
    // stand under the map at its left and right. Form_Load gives both Label1s the range's lower
    // end and both Label2s the upper end.
    Label1[0] = new ::Label(c, QStringLiteral("Label1"), -120, 5880, 855, 255);
    Label2[0] = new ::Label(c, QStringLiteral("Label2"), -120, 840, 855, 255);
    Label1[1] = new ::Label(c, QStringLiteral("Label1"), 360, 6120, 975, 255);
    Label2[1] = new ::Label(c, QStringLiteral("Label2"), 5400, 6120, 975, 255);
    for (::Label* l : {Label3, Label4, Label5, Label1[1], Label2[1]})
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    for (::Label* l : {Label1[0], Label2[0]})
        l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Index 0 selects probability colouring, which DrawChartMap reads; index 1 selects the
    // confidence classes.
    Option1.Add(c, 0, QStringLiteral("Pobability"), 8280, 240, 1455, 255);
    Option1.Add(c, 1, QStringLiteral("Confidence"), 8280, 600, 1455, 255);
    Check4 = new CheckBox(c, QStringLiteral("Show average"), 8280, 4920, 1575, 255);
    Check1 = new CheckBox(c, QStringLiteral("Show mode"), 8280, 5280, 1455, 255);
    Command1 = new CommandButton(c, QStringLiteral("OK"), 8280, 5640, 1455, 375);
    // Two boxes are hidden: Check2 is ticked in Form_Load, so the intervals stay on, and Check3 is
    // handed to the print options and makes the next activation skip its repaint.
    Check2 = new CheckBox(c, QStringLiteral("Show intervals"), 1080, 1560, 1575, 255);
    Check2->setVisible(false);
    Check3 = new CheckBox(c, QStringLiteral("PrintOptions"), 240, 240, 1695, 255);
    Check3->setVisible(false);
    // The bar spans the window's full width along its bottom edge and is shown only while the map
    // paints.
    ProgressBar1 = new ProgressBar(c, 0, 6510, 10185, 255);
    ProgressBar1->setVisible(false);

    File = AddMenu(QStringLiteral("File(&F)"));
    SaveMatrix = AddItem(File, QStringLiteral("&Save Matrix"), QStringLiteral("Ctrl+S"));
    AddSeparator(File);
    PrintOptions = AddItem(File, QStringLiteral("Print Options"));
    Print = AddItem(File, QStringLiteral("&Print"), QStringLiteral("Ctrl+P"));
    AddSeparator(File);
    Exit = AddItem(File, QStringLiteral("E&xit"));
    Edit = AddMenu(QStringLiteral("Edit(&E)"));
    ColourSetting = AddItem(Edit, QStringLiteral("Colour Setting"));
    AddSeparator(Edit);
    Copy = AddSubmenu(Edit, QStringLiteral("&Copy"));
    CopyFig1 = AddItem(Copy, QStringLiteral("&Main figure"));
    CopyFig2 = AddItem(Copy, QStringLiteral("Section"));
    // This hidden menu only holds the two submenus that a right click on either picture pops up.
    RB = AddMenu(QStringLiteral("RightButton"));
    Fig1 = AddSubmenu(RB, QStringLiteral("Fig1"));
    Copy1 = AddItem(Fig1, QStringLiteral("Copy"));
    Fig2 = AddSubmenu(RB, QStringLiteral("Fig2"));
    Copy2 = AddItem(Fig2, QStringLiteral("Copy"));
    RB->setVisible(false);

    drawSurfaceFrame();

    Option1.Click = [this](int index) { Option1_Click(index); };
    Check1->Click = [this] { Check1_Click(); };
    Check2->Click = [this] { Check2_Click(); };
    Check4->Click = [this] { Check4_Click(); };
    Slider1->Change = [this] { Slider1_Change(); };
    Slider1->MouseMove = [this](int b, int s, double x, double y) { Slider1_MouseMove(b, s, x, y); };
    Slider2->Change = [this] { Slider2_Change(); };
    Slider2->MouseMove = [this](int b, int s, double x, double y) { Slider2_MouseMove(b, s, x, y); };
    Slider2->MouseUp = [this](int b, int s, double x, double y) { Slider2_MouseUp(b, s, x, y); };
    // The pointer's move reaches the handler before the thumb has followed it: the read-outs also
    // follow each step of a drag.
    Slider1->Scroll = [this] { Slider1_MouseMove(1, 0, 0, 0); };
    Slider2->Scroll = [this] { Slider2_MouseMove(1, 0, 0, 0); };
    Picture1->MouseDown = [this](int b, int s, double x, double y) { Picture1_MouseDown(b, s, x, y); };
    Picture2->MouseDown = [this](int b, int s, double x, double y) { Picture2_MouseDown(b, s, x, y); };
    Command1->Click = [this] { Command1_Click(); };
    Exit->Click = [this] { Exit_Click(); };
    SaveMatrix->Click = [this] { SaveMatrix_Click(); };
    ColourSetting->Click = [this] { ColourSetting_Click(); };
    CopyFig1->Click = [this] { CopyFig1_Click(); };
    Copy1->Click = [this] { Copy1_Click(); };
    CopyFig2->Click = [this] { CopyFig2_Click(); };
    Copy2->Click = [this] { Copy2_Click(); };
    PrintOptions->Click = [this] { PrintOptions_Click(); };
    Print->Click = [this] { Print_Click(); };
}

// The etched frame of the read-out, frozen into the window's surface so that clearing the surface
// keeps it.
void frmOutPut2::drawSurfaceFrame() {
    // The frame's four sides are drawn in the shadow colour, then Line1..Line4 in the light
    // colour, giving the etched look; the Cls after Freeze clears whatever was not frozen.
    const QColor face = palette().color(QPalette::Window);
    Surface->setBackColor(face);
    Surface->DrawWidth = 1;
    const QColor shadow = palette().color(QPalette::Dark), light = palette().color(QPalette::Light);
    Surface->Line(Shape1.Left, Shape1.Top, Shape1.Left + Shape1.Width, Shape1.Top, shadow);
    Surface->Line(Shape1.Left + Shape1.Width, Shape1.Top, Shape1.Left + Shape1.Width,
                  Shape1.Top + Shape1.Height, shadow);
    Surface->Line(Shape1.Left, Shape1.Top + Shape1.Height, Shape1.Left + Shape1.Width,
                  Shape1.Top + Shape1.Height, shadow);
    Surface->Line(Shape1.Left, Shape1.Top, Shape1.Left, Shape1.Top + Shape1.Height, shadow);
    for (const QLineF& l : {Line1, Line2, Line3, Line4})
        Surface->Line(l.x1(), l.y1(), l.x2(), l.y2(), light);
    Surface->Freeze();
    Surface->Cls();
}

int frmOutPut2::SectionColumn() const {
    // Maps slider 0..100 to map columns 50..450: 0 gives 50, 50 gives 250 and 100 gives 450.
    return 4 * Slider1->Value() + 50;
}

// --- recurring sequences -------------------------------------------------------------------

void frmOutPut2::overlayRefresh() {
    // Cls removes the previous average, mode and cursor while the frozen map stays; the cursor is
    // drawn last so it lies on top.
    PictureBatch batch(*Picture1);
    Picture1->Cls();
    if (Check4->Value() == 1) ShowAve();
    if (Check1->Value() == 1) ShowMode();
    DrawSectionCursor();
}

void frmOutPut2::intervalRefresh() {
    // Runs only while Check2 is ticked, and wipes the surface before redrawing so the old bars do
    // not remain.
    if (Check2->Value() != 1) return;
    WipeInterval();
    ShowIntervals();
}

void frmOutPut2::sectionReadOut() {
    // Label3 and Label5 move together to a place interpolated between the range labels' left edges
    // and show the matching axis value: with ends 0 and 200 and the slider at 25, the caption
    // reads 50.
    const int v = Slider1->Value();
    const double l = LeftTwips(Label1[1]), r = LeftTwips(Label2[1]);
    const double a = numtext::LeadingNumber(Label1[1]->Caption());
    const double b = numtext::LeadingNumber(Label2[1]->Caption());
    const double left = l + (r - l) * v / 100;
    const QString caption = numtext::NumberText(((b - a) * v) / 100 + a);
    SetLeftTwips(Label3, left);
    Label3->setCaption(caption);
    SetLeftTwips(Label5, left);
    Label5->setCaption(caption);
}

void frmOutPut2::enhancementReadOut() {
    // Label4 is centred over the point s/200 along the profile's width, so 100 % puts it at the
    // middle.
    const int s = Slider2->Value();
    SetLeftTwips(Label4, LeftTwips(Picture2) + WidthTwips(Picture2) * s / 200 - WidthTwips(Label4) / 2);
    Label4->setCaption(QString::number(s) + QStringLiteral(" %"));
}

// --- life cycle ----------------------------------------------------------------------------

void frmOutPut2::Form_Load() {
    // MapPainted is cleared first, so DrawChartMap also drives the calibration window's progress
    // bar on this first paint.
    MapPainted = false;
    ProgressBar1->setVisible(false);
    ProgressBar1->setMin(0);
    ProgressBar1->setMax(500);
    // The drawing methods read these sizes, so they are taken before any drawing.
    MapScaleHeight = float(Picture1->ScaleHeight());
    MapScaleWidth = float(Picture1->ScaleWidth());
    Picture1->DrawWidth = 1;
    Picture2->DrawWidth = 1;
    // The section slider reaches 100 twips past each side of the map and stands 600 twips above
    // it.
    SetLeftTwips(Slider1, LeftTwips(Picture1) - 100);
    SetWidthTwips(Slider1, WidthTwips(Picture1) + 200);
    SetTopTwips(Slider1, TopTwips(Picture1) - 600);
    Slider1->setValue(50);
    Slider2->setMax(200);
    // The enhancement starts from frmMAT's Slider5; Slider2_Change writes it back there.
    Slider2->setValue(FormOf<frmMAT>().Slider5->Value());
    // Cleared so that the first activation does not paint again what Form_Load has just painted.
    Colours.ColourChanged = false;
    DrawChartMap();
    DrawPicture2();
    DrawChartColourBar();
    DrawSectionCursor();
    // The captions are set after drawing but before sectionReadOut, which parses the Label1[1] and
    // Label2[1] captions.
    Label1[0]->setCaption(calib_link::RangeText(0));
    Label1[1]->setCaption(calib_link::RangeText(0));
    Label2[0]->setCaption(calib_link::RangeText(1));
    Label2[1]->setCaption(calib_link::RangeText(1));
    sectionReadOut();
    enhancementReadOut();
    Check2->setValue(1);
    calib_link::SetFig8HoverNormal();
}

void frmOutPut2::Form_Activate() {
    // The calibration window's bar is hidden on each activation.
    if (ProgressBar* bar = calib_link::Progress()) bar->setVisible(false);
    // The window repaints fully only when the colours have changed and the activation is not the
    // return from the print options, which Check3 marks; the flag is cleared either way.
    if (Check3->Value() == 0 && Colours.ColourChanged) {
        PictureBatch batch(*Picture1);
        DrawChartMap();
        DrawPicture2();
        if (Check4->Value() == 1) ShowAve();
        if (Check1->Value() == 1) ShowMode();
        DrawSectionCursor();
        DrawChartColourBar();
    }
    Check3->setValue(0);
}

void frmOutPut2::Form_Unload(int&) {
    calib_link::SetFig8HoverNormal();
}

// --- handlers ------------------------------------------------------------------------------

void frmOutPut2::Option1_Click(int) {
    // The map is repainted, the intervals are rebuilt, and then the overlays are drawn over the
    // new map.
    PictureBatch batch(*Picture1);
    DrawChartMap();
    intervalRefresh();
    overlayRefresh();
}

void frmOutPut2::Check1_Click() {
    overlayRefresh();
}
void frmOutPut2::Check4_Click() {
    overlayRefresh();
}
void frmOutPut2::Check2_Click() {
    if (Check2->Value() == 1) ShowIntervals();
}

void frmOutPut2::Slider1_Change() {
    // Keyboard focus moves to the OK button once the map has been painted.
    if (MapPainted) Command1->setFocus();
    // The labels follow a change by key or click too, not only the pointer over the slider.
    sectionReadOut();
    // Any std::exception from the redraws resets the pointer, reports the failure, returns the
    // slider to 0 and repaints the read-out and the map.
    try {
        DrawPicture2();
        intervalRefresh();
        overlayRefresh();
        DrawChartColourBar();
    } catch (const std::exception&) {
        SetMousePointer(PointerDefault);
        Dialogs().MessageBox(QStringLiteral("Interpolation failed"), MsgButtons::OK, MsgIcon::Exclamation,
                             QStringLiteral("Error"));
        Slider1->setValue(0);
        sectionReadOut();
        DrawChartMap();
    }
}

void frmOutPut2::Slider1_MouseMove(int, int, double, double) {
    // During a drag only the labels and overlays follow; the profile and intervals are redrawn on
    // Change.
    sectionReadOut();
    overlayRefresh();
}

void frmOutPut2::Slider2_Change() {
    enhancementReadOut();
    // The map and the profile both scale with the enhancement, so they repaint, but only after the
    // first paint; the overlays are then drawn over the repainted map.
    if (MapPainted) {
        DrawPicture2();
        DrawChartMap();
    }
    overlayRefresh();
    FormOf<frmMAT>().Slider5->setValue(Slider2->Value());
}

void frmOutPut2::Slider2_MouseMove(int, int, double, double) {
    enhancementReadOut();
}

void frmOutPut2::Slider2_MouseUp(int, int, double, double) {
    // Marks the colours as changed so the next activation repaints; the value is kept as a factor,
    // so 150 gives 1.5.
    Colours.ColourChanged = true;
    Colours.ZEnhance = float(Slider2->Value() / 100.0);
}

void frmOutPut2::Picture1_MouseDown(int button, int, double, double) {
    // Only the right button (2) pops up Fig1's menu.
    if (button == 2) Dialogs().PopupMenu(*Fig1->Menu());
}
void frmOutPut2::Picture2_MouseDown(int button, int, double, double) {
    if (button == 2) Dialogs().PopupMenu(*Fig2->Menu());
}

void frmOutPut2::Command1_Click() {
    Unload(*this);
}
void frmOutPut2::Exit_Click() {
    Unload(*this);
}

void frmOutPut2::SaveMatrix_Click() {
    // A cancelled dialog saves nothing; otherwise the calibration window's captions are parsed to
    // numbers for the file.
    FileDialogRequest request;
    request.filter = DataFileFilter;
    const auto file = Dialogs().SaveFileName(request);
    if (!file) return;
    const float smoothing = float(numtext::LeadingNumber(calib_link::SmoothingCaption()));
    const float c1 = float(numtext::LeadingNumber(calib_link::CoefficientCaption(0)));
    const float c2 = float(numtext::LeadingNumber(calib_link::CoefficientCaption(1)));
    calib_link::SaveCommonOutput(*file, smoothing, c1, c2);
}

void frmOutPut2::ColourSetting_Click() {
    FormOf<frmColor>().Show();
}

void frmOutPut2::CopyFig1_Click() {
    Picture1->CopyToClipboard();
}
void frmOutPut2::Copy1_Click() {
    Picture1->CopyToClipboard();
}
void frmOutPut2::CopyFig2_Click() {
    Picture2->CopyToClipboard();
}
void frmOutPut2::Copy2_Click() {
    Picture2->CopyToClipboard();
}

void frmOutPut2::PrintOptions_Click() {
    ShowPrintOptions(*Check3);
}

void frmOutPut2::Print_Click() {
    // The page offsets, 500 and 1000, shift each printed item right and down.
    PrintPageCommand([this](PrinterSurface& printer) { PrintChart(printer, 500, 1000); });
}
