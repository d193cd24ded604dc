#include "eof/frmCorrelVar.h"

#include "app/frmMain.h"
#include "eof/eof_run.h"

frmCorrelVar::frmCorrelVar() : Form(QStringLiteral("Data pre-treatment for PCA"), 4800, 4560) {
    QWidget* w = Client();
    Frame1 = new Frame(w, QStringLiteral(" Select matrix type for PCA "), 120, 120, 4560, 1020);
    // "Variance / Covariance" stands above "Correlation".
    Option1.Add(Frame1, 1, QStringLiteral("Variance / Covariance"), 240, 300, 3600, 285);
    Option1.Add(Frame1, 0, QStringLiteral("Correlation"), 240, 630, 3600, 285);
    Option1[1].setValue(true);
    Frame2 = new Frame(w, QStringLiteral(" Percentage conversion "), 120, 1260, 4560, 1020);
    Option2.Add(Frame2, 0, QStringLiteral("Convert to % values"), 240, 300, 3600, 285);
    Option2.Add(Frame2, 1, QStringLiteral("Don't convert"), 240, 630, 3600, 285);
    Option2[0].setValue(true);
    Frame5 = new Frame(w, QStringLiteral(" Enhancement "), 120, 2400, 4560, 1440);
    Check1 = new CheckBox(Frame5, QStringLiteral("Enhance minor taxa"), 240, 300, 3600, 285);
    Frame3 = new Frame(Frame5, QString(), 480, 600, 3840, 720);
    Option3.Add(Frame3, 0, QStringLiteral("Square root"), 120, 120, 3000, 255);
    Option3.Add(Frame3, 1, QStringLiteral("Log"), 120, 390, 3000, 255);
    Option3[0].setValue(true);
    Option3[0].setEnabled(false);
    Option3[1].setEnabled(false);
    Command1 = new CommandButton(w, QStringLiteral("OK"), 3480, 3990, 1200, 375);

    Check1->Click = [this] { Check1_Click(); };
    Command1->Click = [this] { Command1_Click(); };
    auto focusOk = [this](int) { Command1->setFocus(); };
    Option1.Click = focusOk;
    Option2.Click = focusOk;
    Option3.Click = focusOk;
}

void frmCorrelVar::Check1_Click() {
    const bool on = Check1->Value() == 1;
    Option3[0].setEnabled(on);
    Option3[1].setEnabled(on);
    Option3[0].setValue(true);
    Option3[1].setValue(false);
    Command1->setFocus();
}

// The dialog has no way out but OK: while it is shown the main window waits for it disabled, so
// closing it by its window frame would leave the program without a usable window. It stays until
// OK; hidden after OK, it unloads normally at shutdown.
void frmCorrelVar::Form_Unload(int& cancel) {
    if (Visible()) cancel = 1;
}

void frmCorrelVar::Command1_Click() {
    FormOf<frmMain>().setEnabled(true);
    Pca.UseCorrelation = Option1[0].Value();
    Hide();
    PretreatReference(CurrentPretreatment());
    FormOf<frmMain>().update();
    RunEOFAnalysis();
}

PretreatmentSettings CurrentPretreatment() {
    frmCorrelVar& d = FormOf<frmCorrelVar>();
    PretreatmentSettings s;
    s.convertToProportions = d.Option2[0].Value();
    s.enhance = d.Check1->Value() == 1;
    s.logEnhance = d.Option3[1].Value();
    s.correlation = d.Option1[0].Value();
    return s;
}

double EnhanceValue(double x) {
    return EnhanceValue(x, CurrentPretreatment().enhancement());
}
