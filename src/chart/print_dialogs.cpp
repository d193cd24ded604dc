// The print options dialog, the two confidence-coefficient dialogs and the print commands.

#include "chart/calib_link.h"
#include "chart/chart_windows.h"
#include "chart/core/chart_core.h"
#include "platform/core/numtext.h"
#include "platform/dialogs.h"
#include "platform/pointer.h"
#include "platform/printer.h"

#include <QKeySequence>
#include <QLayout>
#include <QPrinter>
#include <QShortcut>
#include <QWindow>

#include <cmath>
#include <exception>
#include <memory>

namespace {

// Enter presses the dialog's default button.
void DefaultButton(QWidget* window, const std::function<void()>& press) {
    // Each key gets a shortcut parented to the window, so the window owns it and it goes away with
    // the window; activating either key runs press.
    for (auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), window);
        QObject::connect(shortcut, &QShortcut::activated, window, press);
    }
}

} // namespace

// --- print options -----------------------------------------------------------------------------

frmPrintSetup::frmPrintSetup() : Form(QStringLiteral("Print options"), 5685, 2925) {
    // CustomizeWindowHint clears Qt's default window buttons, so the title bar offers only the
    // close button listed here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // SetFixedSize pins the window to its layout's size hint, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    QWidget* c = Client();
    Frame1 = new Frame(c, QString(), 240, 120, 3615, 2535);
    Label1 = new ::Label(Frame1, QStringLiteral("Dot Size:"), 240, 360, 1335, 255);
    Text1 = new TextBox(Frame1, QString(), 2760, 360, 615, 285);
    Label2 = new ::Label(Frame1, QStringLiteral("Picture Frame Thickness:"), 240, 720, 2415, 255);
    Text2 = new TextBox(Frame1, QString(), 2760, 720, 615, 285);
    Label3 = new ::Label(Frame1, QStringLiteral("Zoom (%):"), 240, 1200, 975, 255);
    Text3 = new TextBox(Frame1, QString(), 2760, 1200, 615, 285);
    Label4 = new ::Label(Frame1, QStringLiteral("Font Size:"), 240, 1560, 1455, 255);
    Text4 = new TextBox(Frame1, QString(), 2760, 1560, 615, 285);
    Label5 = new ::Label(Frame1, QStringLiteral("Title:"), 240, 2040, 855, 255);
    Text5 = new TextBox(Frame1, QString(), 840, 2040, 2535, 285);
    // Only the four numeric boxes are right-aligned; the title box keeps the default alignment.
    for (TextBox* t : {Text1, Text2, Text3, Text4})
        t->setAlignment(Qt::AlignRight);
    Command2 = new CommandButton(c, QStringLiteral("Cancel"), 4200, 1800, 1215, 375);
    Command1 = new CommandButton(c, QStringLiteral("OK"), 4200, 2280, 1215, 375);
    // Each handler writes straight into the global ::PrintOptions on every edit, so changes are
    // live; Cancel relies on the snapshot from Form_Load to undo them.
    Text1->Change = [this] { Text1_Change(); };
    Text2->Change = [this] { Text2_Change(); };
    Text3->Change = [this] { Text3_Change(); };
    Text4->Change = [this] { Text4_Change(); };
    Text5->Change = [this] { Text5_Change(); };
    Command1->Click = [this] { Command1_Click(); };
    Command2->Click = [this] { Command2_Click(); };
    // Enter acts as OK, which keeps the edits already written.
    DefaultButton(this, [this] { Command1_Click(); });
}

void frmPrintSetup::Form_Load() {
    // The snapshot must be taken before any edit, because Command2_Click restores it wholesale.
    SavedPrintOptions = ::PrintOptions;
    Text1->setText(numtext::NumberText(::PrintOptions.PrintDotSize));
    Text2->setText(numtext::NumberText(::PrintOptions.PrintFrameThickness));
    // Zoom is held as a fraction and shown as a percentage: 1.25 shows as 125.
    Text3->setText(numtext::NumberText(float(::PrintOptions.PrintZoom * 100)));
    Text4->setText(numtext::NumberText(::PrintOptions.PrintFontSize));
    Text5->setText(::PrintOptions.PrintTitle);
}

void frmPrintSetup::Text1_Change() {
    ::PrintOptions.PrintDotSize = float(numtext::LeadingNumber(Text1->Text()));
}
void frmPrintSetup::Text2_Change() {
    ::PrintOptions.PrintFrameThickness = float(numtext::LeadingNumber(Text2->Text()));
}
// Dividing by 100 reverses the percentage shown by Form_Load: typing 75 stores 0.75.
void frmPrintSetup::Text3_Change() {
    ::PrintOptions.PrintZoom = float(numtext::LeadingNumber(Text3->Text()) / 100);
}
void frmPrintSetup::Text4_Change() {
    ::PrintOptions.PrintFontSize = float(numtext::LeadingNumber(Text4->Text()));
}
void frmPrintSetup::Text5_Change() {
    ::PrintOptions.PrintTitle = Text5->Text();
}

// OK only closes the dialog, because the Change handlers have already applied every edit.
void frmPrintSetup::Command1_Click() {
    Unload(*this);
}

// Cancel copies the whole snapshot back, undoing the edits to all five fields, the title included.
void frmPrintSetup::Command2_Click() {
    ::PrintOptions = SavedPrintOptions;
    Unload(*this);
}

// --- confidence coefficients ------------------------------------------------------------------

namespace {

// A coefficient the calibration window's slider can hold: 0 to 100 % in tenths.
bool CoefficientAccepted(double percent) {
    // NaN and infinities are refused before rounding.
    if (!std::isfinite(percent)) return false;
    // The check is made on tenths rounded half-to-even. For example, 100.04 becomes 1000.4, rounds
    // to 1000 and is accepted; 100.06 rounds to 1001 and is refused. -0.04 rounds to zero and
    // passes the >= 0 test.
    const double tenths = numtext::RoundHalfEven(percent * 10);
    return tenths >= 0 && tenths <= 1000;
}

} // namespace

// index_ selects which coefficient caption calib_link reads and writes; hint and hintWidth set the
// label beside the box.
CoefficientDialog::CoefficientDialog(int index, const QString& hint, int hintWidth)
    : Form(QStringLiteral("New confidence coefficient (%)"), 3735, 1320), index_(index) {
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    QWidget* c = Client();
    Text1 = new TextBox(c, QString(), 240, 240, 735, 285);
    Text1->setAlignment(Qt::AlignRight);
    Label1 = new ::Label(c, hint, 1080, 240, hintWidth, 255);
    Command1 = new CommandButton(c, QStringLiteral("OK"), 2400, 720, 1095, 375);
    Command1->Click = [this] { Command1_Click(); };
    DefaultButton(this, [this] { Command1_Click(); });
}

void CoefficientDialog::Form_Load() {
    // The box is filled from the caption currently in use, so reopening the dialog shows the value
    // in force.
    Text1->setText(calib_link::CoefficientCaption(index_));
}

void CoefficientDialog::Form_Activate() {
    // This flag is set on every activation and cleared by Command1_Click before its error message.
    visited_ = true;
}

void CoefficientDialog::ShowOver(QWidget& owner) {
    // Placement happens only when the dialog is hidden; showing an already visible dialog does not
    // move it.
    if (!isVisible()) {
        const QRect frame = owner.frameGeometry();
        // The dialog is sized before centring so that width() and height() are final. For example,
        // with an owner frame centred at (500,400), a 300x100 dialog moves to (350,350).
        adjustSize();
        move(frame.center() - QPoint(width() / 2, height() / 2));
        // A window manager keeps the dialog above the window it belongs to.
        winId();
        if (QWindow* mine = windowHandle()) mine->setTransientParent(owner.window()->windowHandle());
    }
    Show();
}

// A coefficient outside 0 to 100 % would show in the captions, the saved file and the printed
// pages while the regions were computed with the slider's clamped value: OK refuses it and the
// dialog stays open with the text selected for correction.
void CoefficientDialog::Command1_Click() {
    if (!CoefficientAccepted(numtext::LeadingNumber(Text1->Text()))) {
        // Closing the message box may activate the calibration window; that is no return to it.
        visited_ = false;
        ErrorMessage(QStringLiteral("Please set a confidence coefficient from 0 to 100 %."));
        // When the registry no longer holds this dialog, it is left untouched.
        if (!FormRegistry::Instance().Holds(this)) return;
        // The dialog is shown again and the rejected text selected, so typing replaces it.
        Show();
        Text1->setFocus();
        Text1->selectAll();
        return;
    }
    // Applying the coefficient is left to Form_Unload, which every way of closing reaches.
    Unload(*this);
}

// Every close applies the typed coefficient; one outside 0 to 100 % keeps the old one.
void CoefficientDialog::Form_Unload(int&) {
    // The text is checked again here because a close through the title bar never passes through
    // Command1_Click.
    const double value = numtext::LeadingNumber(Text1->Text());
    if (!CoefficientAccepted(value)) return;
    // The caption receives the number's own text from NumberText, not the text as typed.
    calib_link::SetCoefficientCaption(index_, numtext::NumberText(value));
}

// Index 0 and index 1 select the two coefficients the calibration window uses.
frmCC1::frmCC1() : CoefficientDialog(0, QStringLiteral("Coefficient 1 (default = 68.2)"), 2535) {}
frmCC2::frmCC2() : CoefficientDialog(1, QStringLiteral("Coefficient 2 (default = 95.4)"), 2415) {}

// --- print commands ---------------------------------------------------------------------------

void ShowPrintOptions(CheckBox& printOptionsTick) {
    // The tick is set before the dialog shows.
    printOptionsTick.setValue(1);
    FormOf<frmPrintSetup>().Show();
}

void PrintPageCommand(const std::function<void(PrinterSurface&)>& page) {
    // Options that cannot be laid out would fail in the middle of the page or print nonsense.
    if (const QString fault = PrintOptionsFault(::PrintOptions); !fault.isEmpty()) {
        ErrorMessage(QStringLiteral("Please set valid print options.\n") + fault);
        return;
    }
    QPrinter& printer = ProgramPrinter();
    // A cancelled print dialog ends the command silently.
    if (!Dialogs().PrintDialog(printer)) return;
    std::unique_ptr<PrinterSurface> surface;
    try {
        surface = MakePrinterSurface(printer);
        surface->Copies = printer.copyCount();
        // The choices made in the dialog are passed on, with orientation coded as 2 for landscape
        // and 1 otherwise.
        surface->Orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
        // Any std::exception, whether from making the surface or from drawing the page, lands in
        // the handler below.
        page(*surface);
    } catch (const std::exception&) {
        // surface is still null if MakePrinterSurface threw, so KillDoc runs only on a surface
        // that was made.
        if (surface) surface->KillDoc();
        SetMousePointer(PointerDefault);
        // The message names the printer target that was chosen, as given by PrinterTargetName.
        ErrorMessage(QStringLiteral("Cannot print to %1.").arg(PrinterTargetName(printer)));
    }
}
