#include "chart/chart_windows.h"

#include "analogue/frmMAT.h"
#include "platform/printer.h"

frmOutPut2::frmOutPut2() : Form(QStringLiteral("Calibration chart"), 10185, 6765) {
    QWidget* c = Client();
    Surface = new PictureBox(c, 0, 0, 10185, 6765);
    Surface->lower();
    Picture1 = new PictureBox(c, 840, 960, 5055, 5055);
    Picture2 = new PictureBox(c, 6225, 960, 1375, 5055);
    Picture3 = new PictureBox(c, 6225, 6120, 1375, 210);
    Slider1 = new Slider(c, 735, 360, 5250, 255, 0, 100, 0);
    Slider2 = new Slider(c, 6120, 360, 1575, 255, 0, 200, 0);
    Label3 = new ::Label(c, QStringLiteral("Label3"), 360, 600, 975, 255);
    Label4 = new ::Label(c, QStringLiteral("Label4"), 5880, 600, 735, 255);
    Label5 = new ::Label(c, QStringLiteral("Label5"), 2880, 6120, 975, 255);
    Label1[0] = new ::Label(c, QStringLiteral("Label1"), -120, 5880, 855, 255);
    Label2[0] = new ::Label(c, QStringLiteral("Label2"), -120, 840, 855, 255);
    Label1[1] = new ::Label(c, QStringLiteral("Label1"), 360, 6120, 975, 255);
    Label2[1] = new ::Label(c, QStringLiteral("Label2"), 5400, 6120, 975, 255);
    Option1.Add(c, 0, QStringLiteral("Pobability"), 8280, 240, 1455, 255);
    Option1.Add(c, 1, QStringLiteral("Confidence"), 8280, 600, 1455, 255);
    Check4 = new CheckBox(c, QStringLiteral("Show average"), 8280, 4920, 1575, 255);
    Check1 = new CheckBox(c, QStringLiteral("Show mode"), 8280, 5280, 1455, 255);
    Command1 = new CommandButton(c, QStringLiteral("OK"), 8280, 5640, 1455, 375);
    Check2 = new CheckBox(c, QStringLiteral("Show intervals"), 1080, 1560, 1575, 255);
    Check2->setVisible(false);
    Check3 = new CheckBox(c, QStringLiteral("PrintOptions"), 240, 240, 1695, 255);
    Check3->setVisible(false);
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
    RB = AddMenu(QStringLiteral("RightButton"));
    Fig1 = AddSubmenu(RB, QStringLiteral("Fig1"));
    Copy1 = AddItem(Fig1, QStringLiteral("Copy"));
    Fig2 = AddSubmenu(RB, QStringLiteral("Fig2"));
    Copy2 = AddItem(Fig2, QStringLiteral("Copy"));
    RB->setVisible(false);

    Slider2->Change = [this] { Slider2_Change(); };
}

void frmOutPut2::Form_Load() {}
void frmOutPut2::Form_Activate() {}
void frmOutPut2::Form_Unload(int&) {}
void frmOutPut2::DrawChartMap() {}
void frmOutPut2::DrawChartColourBar() {}
void frmOutPut2::DrawPicture2() {}
void frmOutPut2::DrawSectionCursor() {}
void frmOutPut2::ShowAve() {}
void frmOutPut2::ShowMode() {}
void frmOutPut2::ShowIntervals() {}
void frmOutPut2::WipeInterval() {}
void frmOutPut2::PrintChart(PrinterSurface&, i16, i16) {}
void frmOutPut2::Option1_Click(int) {}
void frmOutPut2::Check1_Click() {}
void frmOutPut2::Check2_Click() {}
void frmOutPut2::Check4_Click() {}
void frmOutPut2::Slider1_Change() {}
void frmOutPut2::Slider1_MouseMove(int, int, double, double) {}
void frmOutPut2::Slider2_Change() {
    FormOf<frmMAT>().Slider5->setValue(Slider2->Value());
}
void frmOutPut2::Slider2_MouseMove(int, int, double, double) {}
void frmOutPut2::Slider2_MouseUp(int, int, double, double) {}
void frmOutPut2::Picture1_MouseDown(int, int, double, double) {}
void frmOutPut2::Picture2_MouseDown(int, int, double, double) {}
void frmOutPut2::Command1_Click() {}
void frmOutPut2::Exit_Click() {}
void frmOutPut2::SaveMatrix_Click() {}
void frmOutPut2::ColourSetting_Click() {}
void frmOutPut2::CopyFig1_Click() {}
void frmOutPut2::Copy1_Click() {}
void frmOutPut2::CopyFig2_Click() {}
void frmOutPut2::Copy2_Click() {}
void frmOutPut2::PrintOptions_Click() {}
void frmOutPut2::Print_Click() {}
int frmOutPut2::SectionColumn() const {
    return 4 * Slider1->Value() + 50;
}

frmPrintSetup::frmPrintSetup() : Form(QStringLiteral("Print options"), 5685, 2925) {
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
    Command2 = new CommandButton(c, QStringLiteral("Cancel"), 4200, 1800, 1215, 375);
    Command1 = new CommandButton(c, QStringLiteral("OK"), 4200, 2280, 1215, 375);
}
void frmPrintSetup::Form_Load() {}
void frmPrintSetup::Text1_Change() {}
void frmPrintSetup::Text2_Change() {}
void frmPrintSetup::Text3_Change() {}
void frmPrintSetup::Text4_Change() {}
void frmPrintSetup::Text5_Change() {}
void frmPrintSetup::Command1_Click() {}
void frmPrintSetup::Command2_Click() {}

CoefficientDialog::CoefficientDialog(int index, const QString& hint, int hintWidth)
    : Form(QStringLiteral("New confidence coefficient (%)"), 3735, 1320), index_(index) {
    QWidget* c = Client();
    Text1 = new TextBox(c, QString(), 240, 240, 735, 285);
    Label1 = new ::Label(c, hint, 1080, 240, hintWidth, 255);
    Command1 = new CommandButton(c, QStringLiteral("OK"), 2400, 720, 1095, 375);
}
void CoefficientDialog::Form_Load() {}
void CoefficientDialog::Form_Unload(int&) {}
void CoefficientDialog::Command1_Click() {}
frmCC1::frmCC1() : CoefficientDialog(0, QStringLiteral("Coefficient 1 (default = 68.2)"), 2535) {}
frmCC2::frmCC2() : CoefficientDialog(1, QStringLiteral("Coefficient 2 (default = 95.4)"), 2415) {}

void ShowPrintOptions(CheckBox&) {}
void PrintPageCommand(const std::function<void(PrinterSurface&)>&) {}
void PrintAllFigures(PrinterSurface&, float, float) {}
