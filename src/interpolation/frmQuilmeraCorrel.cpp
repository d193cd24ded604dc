#include "interpolation/frmQuilmeraCorrel.h"

#include "calibration/frmCalib.h"

#include "analogue/frmMAT.h"
#include "data/core/records.h"
#include "data/data_files.h"
#include "interpolation/core/interpolation.h"
#include "interpolation/core/pair_file.h"
#include "interpolation/frmQuilmera.h"
#include "interpolation/frmQuilmeraMag.h"
#include "interpolation/interpolation_map.h"
#include "platform/core/numtext.h"
#include "platform/dialogs.h"
#include "platform/pointer.h"

#include <cmath>

frmQuilmeraCorrel::frmQuilmeraCorrel() : Form(QStringLiteral("Accuracy (Est-Obs)"), 3975, 4320) {
    QWidget* w = Client();
    Picture3 = new PictureBox(w, 600, 240, 2895, 2895);
    Label1[1] = new Label(w, QString(), 0, 240, 555, 255);
    Label1[0] = new Label(w, QString(), 0, 2880, 555, 255);
    Label1[0]->setAlignment(Qt::AlignRight);
    Label1[1]->setAlignment(Qt::AlignRight);
    Text1[0] = new TextBox(w, QString(), 240, 3240, 735, 315);
    Text1[1] = new TextBox(w, QString(), 3120, 3240, 735, 315);
    Combo1 = new ComboBox(w, 600, 3720, 1935, 315);
    Label2 = new Label(w, QStringLiteral("R="), 2640, 3765, 315, 255);
    Label3 = new Label(w, QString(), 2955, 3765, 855, 255);
    RightButton = AddMenu(QStringLiteral("RightButton"));
    mnuSave = AddItem(RightButton, QStringLiteral("Save matrix"));
    AddSeparator(RightButton); // Break1
    mnuCopyScatter = AddItem(RightButton, QStringLiteral("Copy"));
    RightButton->setVisible(false);

    Combo1->Change = [this] { Combo1_Change(); };
    Combo1->Click = [this] { Combo1_Click(); };
    Combo1->LostFocus = [this] { Combo1_LostFocus(); };
    for (int i = 0; i < 2; ++i)
        Text1[std::size_t(i)]->Change = [this, i] { Text1_Change(i); };
    Picture3->MouseMove = [this](int b, int s, double x, double y) { Picture3_MouseMove(b, s, x, y); };
    Picture3->MouseDown = [this](int b, int s, double x, double y) { Picture3_MouseDown(b, s, x, y); };
    mnuSave->Click = [this] { mnuSave_Click(); };
    mnuCopyScatter->Click = [this] { mnuCopyScatter_Click(); };
    Picture3->installEventFilter(this);
}

bool frmQuilmeraCorrel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Picture3 && event->type() == QEvent::Leave) ClearStationHighlight();
    return Form::eventFilter(watched, event);
}

// The map and the magnifier as they are without the highlight: their overlays cleared and the
// analogue marks drawn again, as a hover over no station leaves them.
void frmQuilmeraCorrel::ClearStationHighlight() {
    if (highlighted_) clearMapOverlays();
}

void frmQuilmeraCorrel::clearMapOverlays() {
    highlighted_ = false;
    frmQuilmera* q = IfLoaded<frmQuilmera>();
    if (!q) return;
    q->Picture1->Cls();
    if (frmQuilmeraMag* mag = IfLoaded<frmQuilmeraMag>()) mag->Picture2->Cls();
    if (Flags.ReconstructionDone) ShowAnaloguesOnMap();
}

void frmQuilmeraCorrel::Form_Load() {
    Flags.AccuracyWindowActive = true;
    Picture3->setBackColor(Qt::white);
    Picture3->Cls();
    Combo1->Clear();
    for (int c = 6; c <= Interp.ColumnCount && c < int(Interp.ColumnNames.size()); ++c)
        Combo1->AddItem(Interp.ColumnNames[std::size_t(c)]);
    if (Interp.ColumnNames.size() > 6) Combo1->setText(Interp.ColumnNames[6]);
    Accuracy.ScatterColumn = 6;
    Label3->setCaption(QString());
    AutoScale();
    DrawScatterQuilmera();
}

void frmQuilmeraCorrel::Form_Activate() {
    Flags.AccuracyWindowActive = true;
}

void frmQuilmeraCorrel::Form_Unload(int&) {
    ClearStationHighlight();
    // The flag always goes with the window: the reconstruction window must not write into a
    // closed list and so load it again hidden.
    Flags.AccuracyWindowActive = false;
    // Closed by a change of the tool's settings, the window leaves the focus in the box the user
    // types into: the next key goes there, not to "Check accuracy".
    if (frmQuilmera* q = IfLoaded<frmQuilmera>())
        if (q->isVisible() && q->Command3->isEnabled() && !q->WithdrawingResults()) q->Command3->setFocus();
}

void frmQuilmeraCorrel::Form_Terminate() {
    Flags.AccuracyWindowActive = false;
}

void frmQuilmeraCorrel::Combo1_Change() {
    AutoScale();
    DrawScatterQuilmera();
    ShowParameterInReconstruction();
}

void frmQuilmeraCorrel::Combo1_Click() {
    AutoScale();
    DrawScatterQuilmera();
    if (Flags.ReconstructionDone) ShowParameterInReconstruction();
}

// The box shows the column drawn: when the typing ends, text that names no column gives way to
// that column's name (a typed name has already chosen its column).
void frmQuilmeraCorrel::Combo1_LostFocus() {
    const int drawn = Accuracy.ScatterColumn;
    if (drawn < 1 || drawn >= int(Interp.ColumnNames.size())) return;
    if (AccuracyColumnByName(Interp, Combo1->Text(), 0) != drawn)
        Combo1->setText(Interp.ColumnNames[std::size_t(drawn)]);
}

void frmQuilmeraCorrel::ShowParameterInReconstruction() {
    frmMAT& mat = FormOf<frmMAT>();
    const QString name = Combo1->Text();
    // A reconstruction's curve, scatter, calibration and saved matrices are all of the parameter
    // its list names. Writing only the list's text would put this name over another parameter's
    // figures, so a listed parameter is chosen there as from the list itself: the window redraws
    // for it and withdraws what it had computed for the other. Choosing writes the same name back
    // here, which changes nothing. Text that names no parameter (typing under way) is never passed
    // on: the box there shows the parameter in use, greyed before a search too.
    for (int i = 0; i < mat.Combo1->ListCount(); ++i)
        if (mat.Combo1->List(i) == name) {
            if (!Flags.ReconstructionDone)
                mat.Combo1->setText(name);
            else if (i != mat.Combo1->ListIndex())
                mat.Combo1->setListIndex(i);
            return;
        }
}

void frmQuilmeraCorrel::Text1_Change(int) {
    DrawScatterQuilmera();
    Label1[0]->setCaption(Text1[0]->Text());
    Label1[1]->setCaption(Text1[1]->Text());
}

void frmQuilmeraCorrel::AutoScale() {
    Accuracy.ScatterColumn = AccuracyColumnByName(Interp, Combo1->Text(), Accuracy.ScatterColumn);
    const AccuracyBounds b = AccuracyAutoScale(Interp, Accuracy.ScatterColumn);
    Text1[0]->setText(numtext::NumberText(b.Low));
    Text1[1]->setText(numtext::NumberText(b.High));
    Label1[0]->setCaption(Text1[0]->Text());
    Label1[1]->setCaption(Text1[1]->Text());
}

void frmQuilmeraCorrel::DrawScatterQuilmera() {
    // The dots move or change: the station that was under the pointer is no longer the one there.
    ClearStationHighlight();
    Picture3->Cls();
    Accuracy.ScatterColumn = AccuracyColumnByName(Interp, Combo1->Text(), Accuracy.ScatterColumn);
    const int col = Accuracy.ScatterColumn;
    const double a = numtext::LeadingNumber(Text1[0]->Text());
    const double b = numtext::LeadingNumber(Text1[1]->Text());
    if (a != b) {
        Picture3->Scale(a, b, b - a, a - b);
    } else {
        // Equal bounds: a square of the next power of ten above |a|, 1 when a is 0.
        const double n =
            a == 0 ? 1.0 : std::pow(10.0, numtext::RoundHalfEven(std::log10(std::fabs(a)) + 0.5));
        Text1[1]->setText(numtext::NumberText(a));
        Picture3->Scale(a, b, n, n);
    }
    const std::vector<AccuracyPair> pairs = AccuracyPairs(Interp, col);
    {
        PictureBatch batch(*Picture3);
        Picture3->FillStyle = PictureBox::FillSolid;
        Picture3->FillColor = map_colours::Blue;
        const double radius = std::fabs(Picture3->ScaleWidth() / 100);
        for (const AccuracyPair& p : pairs)
            Picture3->Circle(p.Estimate, p.Observed, radius, map_colours::Blue);
    }
    const std::optional<double> r = ComputeAccuracy(Interp, col, Accuracy);
    // An open calibration window shows the new count; one not loaded takes it from the record
    // when it opens, so it is never loaded for this.
    if (frmCalib* calib = IfLoaded<frmCalib>()) calib->StationPairsCounted();
    Label3->setCaption(r ? numtext::NumberText(*r) : QString());
}

void frmQuilmeraCorrel::Picture3_MouseMove(int, int, double x, double y) {
    const float X = float(x), Y = float(y);
    frmQuilmera& q = FormOf<frmQuilmera>();
    clearMapOverlays();
    frmQuilmeraMag* mag = IfLoaded<frmQuilmeraMag>();
    const double tol = std::fabs(Picture3->ScaleWidth() / 80);
    const int col = Accuracy.ScatterColumn;
    const Table& est = Interp.StationEstimates;
    const Table& obs = Interp.StationValues;
    if (col < 0 || col >= est.cols() || col >= obs.cols()) return;
    const int n = std::min({int(Interp.StationCount), int(est.rows()) - 1, int(obs.rows()) - 1,
                            int(Interp.StationLon.size()) - 1, int(Interp.StationLat.size()) - 1});
    const double r = SearchRadius();
    const QString colName =
        std::size_t(col) < Interp.ColumnNames.size() ? Interp.ColumnNames[std::size_t(col)] : QString();
    for (int s = 1; s <= n; ++s) {
        const float e = float(est(s, col)), o = float(obs(s, col));
        if (!UnderPointer(e, o, X, Y, tol)) continue;
        const QString name =
            s < int(Interp.StationNames.size()) ? Interp.StationNames[std::size_t(s)] : QString();
        Picture3->setToolTip(name + QStringLiteral(", ") + colName + QStringLiteral("=") +
                             numtext::NumberText(numtext::RoundHalfEven(obs(s, col) * 100) / 100));
        const double lon = Interp.StationLon[std::size_t(s)], lat = Interp.StationLat[std::size_t(s)];
        q.Picture1->FillStyle = PictureBox::FillSolid;
        q.Picture1->FillColor = map_colours::Blue;
        q.Picture1->Circle(lon, lat, 0.3, map_colours::Blue);
        highlighted_ = true;
        if (mag) {
            mag->Picture2->FillStyle = PictureBox::FillSolid;
            mag->Picture2->FillColor = map_colours::Blue;
            mag->Picture2->Circle(lon, lat, r / 16, map_colours::Blue);
        }
    }
}

void frmQuilmeraCorrel::Picture3_MouseDown(int button, int, double, double) {
    if (button != 2) return;
    // The pointer leaves the scatter for the menu.
    ClearStationHighlight();
    Dialogs().PopupMenu(*RightButton->Menu());
}

void frmQuilmeraCorrel::mnuSave_Click() {
    // Only the estimates of a run with the settings the tool shows are saved.
    if (!InterpolationRunInForce()) return;
    const std::optional<QString> path = AskSaveFileName();
    if (!path || !InterpolationRunInForce()) return;
    BusyPointer busy;
    // The file is built whole in memory, so the bar only shows that the save runs.
    ProgressBar& bar = *FormOf<frmQuilmera>().ProgressBar1;
    bar.setMax(std::max<int>(1, Interp.StationCount));
    bar.setVisible(true);
    bar.setValue(bar.Max());
    WriteResultFile(*path, ValuePairFileBytes(Interp, Accuracy.ScatterColumn));
    bar.setVisible(false);
    bar.setValue(0);
}

void frmQuilmeraCorrel::mnuCopyScatter_Click() {
    Picture3->CopyToClipboard();
}
