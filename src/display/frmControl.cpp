#include "display/frmControl.h"

#include "app/frmMain.h"

frmControl::frmControl() : Form(QStringLiteral("Axis settings"), 6000, 4200) {
    Command1 = new CommandButton(Client(), QStringLiteral("OK"), 4560, 3660, 1200, 375);
    Command1->Click = [this] { Command1_Click(); };
}

void frmControl::Form_Load() { FormOf<frmMain>().setEnabled(false); }
void frmControl::Form_Activate() { FormOf<frmMain>().setEnabled(false); }

void frmControl::Command1_Click() {
    FormOf<frmMain>().setEnabled(true);
    Unload(*this);
}

void frmControl::Form_Unload(int&) {
    if (frmMain* main = IfLoaded<frmMain>()) main->setEnabled(true);
}
void frmControl::Form_Terminate() {
    if (frmMain* main = IfLoaded<frmMain>()) main->setEnabled(true);
}
