#include "diagram/frmECC.h"

#include "data/core/records.h"

frmECC::frmECC() : Form(QStringLiteral("EOF-climate correlation"), 7200, 6000) {
    Picture1 = new PictureBox(Client(), 120, 120, 6960, 5280);
    Slider1 = new Slider(Client(), 120, 5520, 3000, 330, 1, 10, 4);
}

void frmECC::Form_Load() {
    Flags.EccShown = false;
}
