#include "interpolation/frmQuilmera.h"

#include "analogue/frmMAT.h"
#include "app/frmMain.h"
#include "data/core/records.h"
#include "interpolation/frmQuilmeraCorrel.h"
#include "interpolation/frmQuilmeraHelp.h"
#include "interpolation/frmQuilmeraMag.h"
#include "interpolation/interpolation_map.h"
#include "platform/core/numtext.h"

#include <QFont>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QScreen>

#include <cmath>

frmQuilmera::frmQuilmera() : Form(QStringLiteral("Quilmera 1.1"), 13590, 5505) {
    QFont f = font();
    f.setFamily(QStringLiteral("Arial"));
    setFont(f);
    QWidget* w = Client();
    Frame1 = new Frame(w, QString(), 240, 0, 2655, 2415);
    Option1.Add(Frame1, 0, QStringLiteral("Minimum distance"), 240, 240, 2175, 255);
    Option1.Add(Frame1, 1, QStringLiteral("Interpolation"), 240, 600, 2175, 255);
    Option1[1].setValue(true);
    Label1 = new Label(Frame1, QStringLiteral("Weighting factor: "), 600, 960, 1455, 255);
    Label2 = new Label(Frame1, QStringLiteral("w = d"), 600, 1440, 1095, 375);
    QFont bold = Label2->font();
    bold.setPointSize(12);
    bold.setBold(true);
    Label2->setFont(bold);
    // Wide enough for a typed exponent such as "-2.5" beside the drop-down arrow.
    Combo1 = new ComboBox(Frame1, 1320, 1320, 1095, 345);
    Combo1->AddItem(QStringLiteral("-1"));
    Combo1->AddItem(QStringLiteral("-2"));
    Combo1->setText(QStringLiteral("-2"));
    Label3 = new Label(Frame1, QStringLiteral("Radius:"), 240, 1920, 1695, 255);
    Text3 = new TextBox(Frame1, QStringLiteral("3"), 960, 1920, 495, 345);
    Combo2 = new ComboBox(Frame1, 1440, 1920, 975, 345);
    Combo2->AddItem(QStringLiteral("Degree"));
    Combo2->AddItem(QStringLiteral("km"));
    Combo2->setText(QStringLiteral("Degree"));
    Combo2->setEnabled(false);

    Command0 = new CommandButton(w, QStringLiteral("Import reference dataset"), 240, 2520, 2655, 375);
    Command2 = new CommandButton(w, QStringLiteral("Import target cordinates"), 240, 3000, 2655, 375);
    Command3 = new CommandButton(w, QStringLiteral("Check accuracy"), 240, 3480, 2655, 375);
    Command1 = new CommandButton(w, QStringLiteral("Return to Strativ"), 240, 4080, 2655, 375);
    Command4 = new CommandButton(w, QStringLiteral("Close"), 240, 4560, 2655, 345);

    Picture1 = new PictureBox(w, 3840, 120, 9375, 4695);
    Text1[1] = new TextBox(w, QStringLiteral("90"), 3240, 120, 495, 315);
    Text1[0] = new TextBox(w, QStringLiteral("-90"), 3240, 4530, 495, 315);
    Text2[0] = new TextBox(w, QStringLiteral("-180"), 3600, 4920, 495, 315);
    Text2[1] = new TextBox(w, QStringLiteral("180"), 12960, 4920, 495, 315);
    ProgressBar1 = new ProgressBar(w, 0, 5310, 13590, 195);
    ProgressBar1->setVisible(false);

    mnuHelpTag = AddMenu(QStringLiteral("Help"));
    mnuHelp = AddItem(mnuHelpTag, QStringLiteral("Help"));
    // The map's pop-up menu: built like a menu, never shown in the menu bar.
    mnuRBTag = AddMenu(QStringLiteral("RightButton"));
    mnuCopyMap = AddItem(mnuRBTag, QStringLiteral("Copy"));
    mnuRBTag->setVisible(false);

    Command0->Click = [this] { Command0_Click(); };
    Command1->Click = [this] { Command1_Click(); };
    Command2->Click = [this] { Command2_Click(); };
    Command3->Click = [this] { Command3_Click(); };
    Command4->Click = [this] { Command4_Click(); };
    Combo1->Click = [this] { Combo1_Click(); };
    Combo1->Change = [this] { Combo1_Change(); };
    Option1.Click = [this](int index) { Option1_Click(index); };
    Text3->Change = [this] { Text3_Change(); };
    mnuHelp->Click = [this] { mnuHelp_Click(); };
    mnuCopyMap->Click = [this] { mnuCopyMap_Click(); };
    Picture1->MouseDown = [this](int b, int s, double x, double y) { Picture1_MouseDown(b, s, x, y); };
    Picture1->MouseMove = [this](int b, int s, double x, double y) { Picture1_MouseMove(b, s, x, y); };
}

// ---- geometry -------------------------------------------------------------------------------

double frmQuilmera::WindowLeftTwips() const {
    const double shown = x() * TwipsPerPixel;
    return std::fabs(shown - leftTwips_) < TwipsPerPixel ? leftTwips_ : shown;
}
void frmQuilmera::SetWindowLeftTwips(double left) {
    leftTwips_ = left;
    move(int(std::lround(left / TwipsPerPixel)), y());
}
double frmQuilmera::WindowWidthTwips() const {
    const double shown = ClientWidthTwips();
    return std::fabs(shown - widthTwips_) < TwipsPerPixel ? widthTwips_ : shown;
}
void frmQuilmera::SetWindowWidthTwips(double width) {
    widthTwips_ = width;
    SetClientSizeTwips(width, ClientHeightTwips());
}
double frmQuilmera::ScreenWidthTwips() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() * TwipsPerPixel : 1e9;
}

// ---- lifecycle ------------------------------------------------------------------------------

void frmQuilmera::Form_Load() {
    Interp.StationsLoaded = false;
    Interp.TargetsLoaded = false;
    restoredSites_ = false;
    Combo1->setText(QStringLiteral("-2"));
    Text3->setText(QStringLiteral("3"));
    Combo2->setText(QStringLiteral("Degree"));
    Text3->setEnabled(true);
    Combo2->setEnabled(false);
    Command0->setEnabled(true);
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    ProgressBar1->setVisible(false);
    Picture1->Scale(-180, 90, 360, -180);
    Text1[0]->setText(QStringLiteral("-90"));
    Text1[1]->setText(QStringLiteral("90"));
    Text2[0]->setText(QStringLiteral("-180"));
    Text2[1]->setText(QStringLiteral("180"));
    const double screen = ScreenWidthTwips();
    if (WindowLeftTwips() + WindowWidthTwips() > screen) SetWindowLeftTwips(screen - WindowWidthTwips());

    if (!Flags.ReconstructionDone) {
        DrawWorldOutline();
    } else if (Flags.ClimateInterpolated) {
        // Back to the map of the hand-over, with the settings its table was made with: the stored
        // station extent, equal degree lengths. Showing them again withdraws nothing of that run.
        const std::optional<InterpolationRunInputs> run = Interp.Run;
        Combo1->setText(RunExponentText);
        Text3->setText(RunRadiusText);
        Option1[RunNearestStation ? 0 : 1].setValue(true);
        Interp.Run = run;
        restoredSites_ = true;
        Text1[0]->setText(numtext::NumberText(StationExtentSouth));
        Text1[1]->setText(numtext::NumberText(StationExtentNorth));
        Text2[0]->setText(numtext::NumberText(StationExtentWest));
        Text2[1]->setText(numtext::NumberText(StationExtentEast));
        const double height = StationExtentNorth - StationExtentSouth;
        const double width = StationExtentEast - StationExtentWest;
        // An extent without height or width keeps the design map.
        if (height != 0 && width != 0) {
            SetWidthTwips(Picture1, width * HeightTwips(Picture1) / height);
            SetLeftTwips(Text2[1], LeftTwips(Picture1) + WidthTwips(Picture1) - WidthTwips(Text2[1]) / 2);
            SetWindowWidthTwips(WidthTwips(Picture1) + 4450);
        }
        for (QWidget* c : {static_cast<QWidget*>(Command0), static_cast<QWidget*>(Command1),
                           static_cast<QWidget*>(Command2), static_cast<QWidget*>(Command4)})
            c->setEnabled(false);
        Command3->setEnabled(true);
        for (QWidget* c :
             {static_cast<QWidget*>(&Option1[0]), static_cast<QWidget*>(&Option1[1]),
              static_cast<QWidget*>(Combo1), static_cast<QWidget*>(Combo2), static_cast<QWidget*>(Text3)})
            c->setEnabled(false);
        RedrawInterpolationMap();
        DrawTargetSites();
    }
    Flags.InterpolationMapActive = true;
}

bool frmQuilmera::MapShowsStations() const {
    return Interp.StationsLoaded || restoredSites_;
}

bool frmQuilmera::MapShowsTargets() const {
    return Interp.TargetsLoaded || restoredSites_;
}

void frmQuilmera::Form_Activate() {
    Flags.InterpolationMapActive = true;
}

void frmQuilmera::Form_Unload(int&) {
    toolUnloaded();
}

void frmQuilmera::Form_Terminate() {
    toolUnloaded();
}

// Unloaded, the tool shows no settings any more that its last run's table could disagree with: the
// table stays in use as the interpolated table, as if handed over.
void frmQuilmera::toolUnloaded() {
    UnloadAll();
    Flags.InterpolationMapActive = false;
    Flags.RunClimatePending = false;
    toolClosed();
}

// Closed (hidden by "Close" or unloaded), the tool can be launched again from the reconstruction
// window.
void frmQuilmera::toolClosed() {
    if (frmMAT* mat = IfLoaded<frmMAT>()) mat->Command8->setEnabled(true);
}

void frmQuilmera::UnloadAll() {
    Unload<frmQuilmeraMag>();
    Unload<frmQuilmeraCorrel>();
    Unload<frmQuilmeraHelp>();
}

// ---- handlers -------------------------------------------------------------------------------

void frmQuilmera::Command0_Click() {
    ImportData(0);
}

void frmQuilmera::Command2_Click() {
    ImportData(2);
    DrawTargetSites();
}

void frmQuilmera::Command3_Click() {
    Unload<frmQuilmeraCorrel>();
    DoInterpolation();
    DrawTargetSites();
}

// "Close" only hides the tool, with its map and settings; the windows that show its last run's
// estimates close, as after a change of its settings.
void frmQuilmera::Command4_Click() {
    Hide();
    Unload<frmQuilmeraMag>();
    Unload<frmQuilmeraCorrel>();
    toolClosed();
}

void frmQuilmera::invalidateResults() {
    Picture1->Cls();
    withdrawResults();
}

// The last run's results no longer match the settings shown: "Return to Strativ" cannot hand them
// back, the windows showing its estimates close, and a table it put in use and has not handed over
// is withdrawn with everything computed from it. The user goes on typing or choosing where the
// change was made: nothing here moves the focus.
void frmQuilmera::withdrawResults() {
    const QScopedValueRollback hold(withdrawing_, true);
    Interp.Run.reset();
    Command1->setEnabled(false);
    Unload<frmQuilmeraMag>();
    Unload<frmQuilmeraCorrel>();
    WithdrawRunClimate();
}

void frmQuilmera::Combo1_Click() {
    invalidateResults();
}

// A typed exponent takes effect at the next run; the map stays, but the results of the run before
// were made with another exponent.
void frmQuilmera::Combo1_Change() {
    withdrawResults();
}

void frmQuilmera::Option1_Click(int) {
    invalidateResults();
}

void frmQuilmera::Text3_Change() {
    Picture1->Cls();
    if (Interp.TargetsLoaded) DrawTargetSites();
    withdrawResults();
    if (Text3->isVisible() && Text3->isEnabled()) Text3->setFocus();
    Text3->setCursorPosition(int(Text3->Text().size()));
}

void frmQuilmera::mnuHelp_Click() {
    FormOf<frmQuilmeraHelp>().Show();
}

// The hand-over: the reconstruction window takes up the climate table handed back by the last
// run, with its analogue settings usable and its own climate sources locked. It happens here, on
// the button: the reconstruction window may be minimised or covered and get no activation of its
// own until the user brings it back.
void frmQuilmera::Command1_Click() {
    // Only a run made with the settings shown is handed over.
    if (!RunInForce()) {
        Command1->setEnabled(false);
        return;
    }
    Flags.RunClimatePending = false;
    frmMAT& mat = FormOf<frmMAT>();
    mat.update();
    if (frmMain* main = IfLoaded<frmMain>()) main->update();
    mat.BringToFront();
    for (QWidget* c : {static_cast<QWidget*>(&mat.Option1[0]), static_cast<QWidget*>(&mat.Option1[1]),
                       static_cast<QWidget*>(&mat.Option3[0]), static_cast<QWidget*>(&mat.Option3[1]),
                       static_cast<QWidget*>(mat.Slider1), static_cast<QWidget*>(mat.Slider3),
                       static_cast<QWidget*>(mat.Slider2), static_cast<QWidget*>(mat.Check1)})
        c->setEnabled(true);
    if (!Pca.MinorTaxaEnhanced) {
        mat.Check2->setEnabled(true);
        if (mat.Check2->Value() == 1) {
            mat.Option2[0].setEnabled(true);
            mat.Option2[1].setEnabled(true);
        }
    }
    mat.Label1->setEnabled(true);
    mat.Label2->setEnabled(true);
    mat.Command1->setEnabled(false);
    mat.Command8->setEnabled(false);
    Unload<frmQuilmeraMag>();
    Flags.ClimateInterpolated = true;
    for (QWidget* c :
         {static_cast<QWidget*>(&Option1[0]), static_cast<QWidget*>(&Option1[1]),
          static_cast<QWidget*>(Combo1), static_cast<QWidget*>(Combo2), static_cast<QWidget*>(Text3)})
        c->setEnabled(false);
    // The reconstruction on the table handed over, as the window's activation would search it.
    if (Flags.ClimateLoaded && !Flags.ReconstructionDone) mat.SearchAnalogues();
}
