/*
 * The colour-scale window edits the shared Colours record. A slider sets ColourThreshold, and
 * three picture boxes each show one channel as a trapezoid with four draggable breakpoints. A bar
 * previews the ramp that results. A press records one handle in HandleGrabbed; moves and releases
 * write the pointer's x into that breakpoint as a fraction of the editor's width, then redraw the
 * curves and labels. The bar is redrawn only on release. In grey mode the red and green editors
 * and their labels are hidden.
 */
#include "display/frmColor.h"

#include "data/core/records.h"
#include "display/colour_schemes.h"
#include "platform/core/numtext.h"
#include "platform/pointer.h"

#include <cmath>

namespace {
// A handle is within reach of the pointer inside this distance, in twips, in x and in y.
constexpr double HandleReach = 60;
} // namespace

frmColor::frmColor() : Form(QStringLiteral("Colour settings"), 8145, 5100) {
    QWidget* w = Client();
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(9);
    setFont(f);
    Label3 = new ::Label(w, QString(), 0, 240, 615, 255);
    Slider1 = new Slider(w, 380, 480, 5855, 255, 0, 100, 0);
    Picture1 = new PictureBox(w, 480, 840, 5655, 735);
    // Each channel's four labels start at the left edge under its editor; PlaceBreakpointLabels
    // moves them under their handles afterwards.
    const int editorTop[3] = {1800, 2880, 3960}, labelTop[3] = {2520, 3600, 4680};
    std::array<::Label*, 4>* labels[3] = {&Label0, &Label1, &Label2};
    for (int c = 0; c < 3; ++c) {
        Picture2[c] = new PictureBox(w, 480, editorTop[c], 5655, 735);
        for (int k = 0; k < 4; ++k) {
            (*labels[c])[k] = new ::Label(w, QString(), 0, labelTop[c], 615, 255);
            (*labels[c])[k]->setAlignment(Qt::AlignHCenter);
        }
    }
    Label3->setAlignment(Qt::AlignHCenter);
    Command3 = new CommandButton(w, QStringLiteral("Reset"), 6480, 3360, 1335, 375);
    Command1 = new CommandButton(w, QStringLiteral("Grey scale"), 6480, 3840, 1335, 375);
    Command2 = new CommandButton(w, QStringLiteral("OK"), 6480, 4320, 1335, 375);

    // Change only redraws the preview while the slider moves; MouseUp also raises ColourChanged.
    Slider1->Change = [this] { Slider1_Change(); };
    Slider1->MouseUp = [this](int, int, double, double) { Slider1_MouseUp(); };
    for (int c = 0; c < 3; ++c) {
        Picture2[c]->MouseDown = [this, c](int, int, double x, double y) { Picture2_MouseDown(c, x, y); };
        Picture2[c]->MouseMove = [this, c](int, int, double x, double y) { Picture2_MouseMove(c, x, y); };
        Picture2[c]->MouseUp = [this, c](int, int, double x, double y) { Picture2_MouseUp(c, x, y); };
    }
    Command1->Click = [this] { Command1_Click(); };
    Command2->Click = [this] { Command2_Click(); };
    Command3->Click = [this] { Command3_Click(); };
}

void frmColor::Form_Load() {
    for (PictureBox* p : Picture2)
        p->DrawWidth = 1;
    if (Colours.GreyMode) {
        Picture2[0]->setVisible(false);
        Picture2[1]->setVisible(false);
        for (int k = 0; k < 4; ++k) {
            Label0[k]->setVisible(false);
            Label1[k]->setVisible(false);
        }
    }
    // A threshold of 0.35 gives slider position 35; a failed conversion leaves the slider at 0.
    Slider1->setValue(numtext::ToInt16(Colours.ColourThreshold * 100.0).value_or(0));
    DrawColourBar();
    DrawChannelCurves();
    PlaceBreakpointLabels();
}

void frmColor::Form_Activate() {
    DrawColourBar();
    DrawChannelCurves();
    PlaceBreakpointLabels();
}

void frmColor::Slider1_Change() {
    // Positions 0 to 100 map to a threshold of 0.0 to 1.0, so 42 gives 0.42.
    Colours.ColourThreshold = float(Slider1->Value() / 100.0);
    DrawColourBar();
    PlaceBreakpointLabels();
}

void frmColor::Slider1_MouseUp() {
    Colours.ColourThreshold = float(Slider1->Value() / 100.0);
    Colours.ColourChanged = true;
    Command2->setFocus();
}

double frmColor::handleX(int channel, int corner) const {
    // A breakpoint of 0.25 in an editor 5600 twips wide puts the handle at x = 1400.
    return Picture2[std::size_t(channel)]->ScaleWidth() * Colours.ColourBreaks[channel][corner];
}

double frmColor::handleY(int channel, int corner) const {
    const double H = Picture2[std::size_t(channel)]->ScaleHeight();
    // Corners 1 and 2 form the trapezoid's top, at 20% of the height; corners 0 and 3 form its
    // base, at 80%. DrawChannelCurves uses the same heights.
    return (corner == 1 || corner == 2) ? 0.2 * H : 0.8 * H;
}

bool frmColor::inReach(int channel, int corner, double x, double y) const {
    // The reach is a square 120 twips on a side, centred on the handle.
    return std::abs(x - handleX(channel, corner)) < HandleReach &&
           std::abs(y - handleY(channel, corner)) < HandleReach;
}

void frmColor::Picture2_MouseDown(int index, double x, double y) {
    // Grabs are cleared on every channel, so at most one handle is held at a time.
    for (auto& channel : HandleGrabbed)
        channel.fill(false);
    // Only the nearest handle within reach is taken (the first corner of equally near ones):
    // handles lying on top of each other could otherwise never be parted again.
    int nearest = -1;
    double best = 0;
    for (int k = 0; k < 4; ++k) {
        if (!inReach(index, k, x, y)) continue;
        const double dx = x - handleX(index, k), dy = y - handleY(index, k);
        const double distance = dx * dx + dy * dy;
        // The strict comparison keeps the earlier corner when two handles are equally near.
        if (nearest < 0 || distance < best) nearest = k, best = distance;
    }
    if (nearest >= 0) HandleGrabbed[std::size_t(index)][std::size_t(nearest)] = true;
}

void frmColor::moveGrabbed(int index, double x) {
    // Handles are placed by fraction of width, so the pointer's x is divided by this width. For
    // example, x = 2800 in a width of 5600 gives 0.5.
    const double W = Picture2[std::size_t(index)]->ScaleWidth();
    for (int k = 0; k < 4; ++k)
        if (HandleGrabbed[std::size_t(index)][std::size_t(k)]) Colours.ColourBreaks[index][k] = float(x / W);
    // In the grey scheme the blue editor stands for all three channels.
    if (Colours.GreyMode)
        for (int k = 0; k < 4; ++k)
            Colours.ColourBreaks[0][k] = Colours.ColourBreaks[1][k] = Colours.ColourBreaks[2][k];
}

void frmColor::Picture2_MouseMove(int index, double x, double y) {
    bool reach = false;
    for (int k = 0; k < 4; ++k)
        reach = reach || inReach(index, k, x, y);
    // The horizontal-resize pointer shows whenever a handle is in reach, even with no button held.
    // An ungrabbed move changes no breakpoint in colour mode, but it still redraws.
    SetMousePointer(reach ? PointerSizeWE : PointerDefault);
    moveGrabbed(index, x);
    DrawChannelCurves();
    PlaceBreakpointLabels();
}

void frmColor::Picture2_MouseUp(int index, double x, double) {
    moveGrabbed(index, x);
    // Only this editor's grabs are cleared here; MouseDown clears every channel's grabs.
    HandleGrabbed[std::size_t(index)].fill(false);
    DrawChannelCurves();
    // The bar is redrawn only on release, so dragging redraws just the curves and labels.
    DrawColourBar();
    PlaceBreakpointLabels();
    Colours.ColourChanged = true;
    Command2->setFocus();
    SetMousePointer(PointerDefault);
}

// The switch brings this window into line (editors shown or hidden and redrawn, the bar), as it
// does for a switch from any other window's menu.
void frmColor::Command1_Click() {
    UseGreyScheme();
    Colours.ColourChanged = true;
}

void frmColor::Command3_Click() {
    UseColourScheme();
    Colours.ColourChanged = true;
}

void frmColor::Command2_Click() {
    Unload(*this);
}

void frmColor::DrawChannelCurves() {
    const QColor colours[3] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
    for (int c = 0; c < 3; ++c) {
        PictureBox& p = *Picture2[c];
        p.Cls();
        // In grey mode the remaining editor is drawn in black instead of blue.
        const QColor col = (c == 2 && Colours.GreyMode) ? QColor(0, 0, 0) : colours[c];
        const double W = p.ScaleWidth(), H = p.ScaleHeight();
        const double low = 0.8 * H, full = 0.2 * H;
        double b[4];
        for (int k = 0; k < 4; ++k)
            b[k] = W * Colours.ColourBreaks[c][k];
        p.Line(0, low, b[0], low, col);
        p.Line(b[0], low, b[1], full, col);
        p.Line(b[1], full, b[2], full, col);
        p.Line(b[2], full, b[3], low, col);
        p.Line(b[3], low, W, low, col);
        for (int k = 0; k < 4; ++k) {
            const double y = (k == 1 || k == 2) ? full : low;
            // Each handle is marked by a 60-twip square, which is smaller than the 120-twip reach
            // used by inReach.
            p.Box(b[k] - 30, y - 30, b[k] + 30, y + 30, col);
        }
    }
}

void frmColor::DrawColourBar() {
    PictureBox& p = *Picture1;
    p.DrawWidth = 1;
    p.FilledBox(0, 0, p.ScaleWidth(), p.ScaleHeight(), Qt::white);
    // The threshold is re-read from the slider, so every bar redraw brings Colours into line with
    // the slider.
    Colours.ColourThreshold = float(Slider1->Value() / 100.0);
    const double W = p.ScaleWidth(), H = p.ScaleHeight();
    // The bar is drawn as one vertical line per scale unit, with v running from 0 to 1. With a
    // threshold of 0.3 and W = 5655, every x up to 1696 is drawn white.
    for (int x = 0; x <= W; ++x) {
        const float v = float(x / W);
        if (v <= Colours.ColourThreshold) {
            Colours.CellRGB[0] = Colours.CellRGB[1] = Colours.CellRGB[2] = 255;
        } else {
            for (i16 c = 0; c < 3; ++c)
                Colours.CellRGB[c] = numtext::ToInt16(ColourRampLevel(c, v)).value_or(0);
        }
        p.Line(x, 0, x, H, QColor(Colours.CellRGB[0], Colours.CellRGB[1], Colours.CellRGB[2]));
    }
}

void frmColor::PlaceBreakpointLabels() {
    std::array<::Label*, 4>* labels[3] = {&Label0, &Label1, &Label2};
    for (int c = 0; c < 3; ++c) {
        const double W = Picture2[c]->ScaleWidth();
        for (int k = 0; k < 4; ++k) {
            ::Label* l = (*labels[c])[k];
            const double b = Colours.ColourBreaks[c][k];
            // Captions are whole percentages rounded half to even: a breakpoint of 0.125 gives
            // 12.5, which shows as 12.
            l->setCaption(numtext::NumberText(numtext::RoundHalfEven(b * 100.0)));
            // The label is centred under the handle. With the editor at left 480, W = 5600, b =
            // 0.5 and a label width of 615, its left becomes 480 + 2800 + 30 − 307.5 = 3002.5.
            SetLeftTwips(l, LeftTwips(Picture2[c]) + W * b + 30 - WidthTwips(l) / 2);
        }
    }
    const double W = Picture1->ScaleWidth();
    Label3->setCaption(numtext::NumberText(numtext::RoundHalfEven(Colours.ColourThreshold * 100.0)));
    // The threshold label is placed in the same way, relative to the colour bar.
    SetLeftTwips(Label3, LeftTwips(Picture1) + W * Colours.ColourThreshold + 30 - WidthTwips(Label3) / 2);
}
