#include "analogue/frmMAT.h"

#include "app/frmMain.h"
#include "data/core/records.h"
#include "display/frmColor.h"

frmMAT::frmMAT() : Form(QStringLiteral("Reconstruction"), 11400, 7800) {
    QWidget* w = Client();
    Combo1 = new ComboBox(w, 120, 120, 2400, 315, ComboBox::DropDownList);
    Text1 = new TextBox(w, QString(), 2640, 120, 900, 315);
    Text2 = new TextBox(w, QString(), 3660, 120, 900, 315);
    Option4.Add(w, 0, QStringLiteral("Probability"), 4800, 120, 1500, 285);
    Option4.Add(w, 1, QStringLiteral("Confidence"), 6360, 120, 1500, 285);
    Option4[0].setValue(true);
    Check4[0] = new CheckBox(w, QStringLiteral("Show Mode"), 120, 540, 1500, 285);
    Check4[1] = new CheckBox(w, QStringLiteral("Show Average"), 1680, 540, 1500, 285);
    Check5 = new CheckBox(w, QStringLiteral("Show conventional error bars"), 3240, 540, 3000, 285);
    Slider5 = new Slider(w, 6360, 540, 2400, 330, 0, 200, 100);
    Slider6 = new Slider(w, 8880, 540, 2400, 330, 0, 10, 0);
    Picture1 = new PictureBox(w, 120, 960, 3600, 6600);
    Frame5 = new Frame(w, QString(), 3780, 960, 1800, 1500);
    Combo3 = new ComboBox(Frame5, 60, 120, 1200, 315, ComboBox::DropDownList);
    UpDown1 = new UpDown(Frame5, 1320, 120, 300, 315, 1, 1, 1);
    Check3 = new CheckBox(Frame5, QString(), 60, 540, 1680, 285);
    Label4 = new ::Label(Frame5, QString(), 60, 900, 1680, 255);
    Picture2 = new PictureBox(w, 5700, 960, 5580, 6600);
    Picture3 = new PictureBox(w, 5700, 960, 5580, 6600);
    Picture4 = new PictureBox(w, 5700, 960, 5580, 6600);
    Label7 = new ::Label(w, QStringLiteral("R ="), 5700, 7620, 2400, 255);
    ProgressBar1 = new ProgressBar(w, 8160, 7620, 3120, 180);
    ProgressBar1->setVisible(false);

    mnuFile = AddMenu(QStringLiteral("&File"));
    mnuSave = AddSubmenu(mnuFile, QStringLiteral("&Save"));
    mnuSaveCurve = AddItem(mnuSave, QStringLiteral("This Parameter Only"));
    mnuSaveCurveAll = AddItem(mnuSave, QStringLiteral("All Parameters"));
    mnuSaveDistAna2 = AddItem(mnuSave, QStringLiteral("Analogue Details"));
    mnuSaveScatter = AddItem(mnuSave, QStringLiteral("Scatter Diagram"));
    mnuColor = AddItem(mnuFile, QStringLiteral("Colour Settings"));
    mnuRB = AddMenu(QStringLiteral("RightButton"));
    mnuRB->setVisible(false);
    mnuFig1 = AddSubmenu(mnuRB, QStringLiteral("Fig1"));
    mnuCopy1 = AddItem(mnuFig1, QStringLiteral("&Copy"));
    mnuSaveCurve2 = AddItem(mnuFig1, QStringLiteral("&Save This Parameter Only"));
    mnuSaveCurveAll2 = AddItem(mnuFig1, QStringLiteral("Save &All Parameters"));
    mnuSaveDistAna = AddItem(mnuFig1, QStringLiteral("Save Analogue &Details"));
    mnuFig2 = AddSubmenu(mnuRB, QStringLiteral("Fig2"));
    mnuCopy2 = AddItem(mnuFig2, QStringLiteral("&Copy"));
    mnuSaveScatter2 = AddItem(mnuFig2, QStringLiteral("&Save"));
    mnuColor->Click = [] { FormOf<frmColor>().Show(); };
}

void frmMAT::Form_Load() {
    Flags.ReconstructionDone = false;
    Flags.ErrorModelDone = false;
    Text1->setText(QString());
    Text2->setText(QString());
    Picture1->setScaleTop(Fossil.DepthScaleTop);
    Picture1->setScaleHeight(Fossil.DepthScaleHeight);
    Picture2->setVisible(false);
    Picture3->setVisible(false);
    Picture4->setVisible(false);
}

void frmMAT::closeDown() {
    Flags.ReconstructionDone = false;
    Flags.ErrorModelDone = false;
    Flags.CalibDone = false;
    Flags.HistDone = false;
    for (MenuItem* m : {mnuSaveCurve, mnuSaveCurve2, mnuSaveCurveAll, mnuSaveCurveAll2, mnuSaveDistAna,
                        mnuSaveDistAna2, mnuCopy1, mnuSaveScatter, mnuSaveScatter2, mnuCopy2})
        m->setEnabled(false);
    if (frmMain* main = IfLoaded<frmMain>()) main->Command8->setEnabled(true);
}

void frmMAT::Form_Unload(int&) { closeDown(); }
void frmMAT::Form_Terminate() { closeDown(); }
