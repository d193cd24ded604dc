// The interpolation window's data steps: the station and target imports with the map fit, and
// the interpolation run with the hand-back of the climate table.
#include "analogue/frmMAT.h"
#include "data/core/records.h"
#include "data/data_files.h"
#include "interpolation/core/interpolation.h"
#include "interpolation/core/station_import.h"
#include "interpolation/frmQuilmera.h"
#include "interpolation/frmQuilmeraCorrel.h"
#include "interpolation/interpolation_map.h"
#include "platform/core/numtext.h"
#include "platform/dialogs.h"
#include "platform/pointer.h"

#include <algorithm>
#include <utility>

namespace {

const QString ExponentRangeText = QStringLiteral("Please set a weighting exponent from -32768 to 32767.");
const QString NoEstimateText = QStringLiteral(
    "No target site got an estimate.  (No station lies within the search radius of any target site.)");

} // namespace

void frmQuilmera::ImportData(int index) {
    const std::optional<QString> path = AskOpenFileName(QStringLiteral("Open"));
    if (!path) {
        // A cancel ends like any failed import: the button of the step stays usable.
        if (index == 0) Command0->setEnabled(true);
        if (index == 2) Command2->setEnabled(true);
        SetMousePointer(PointerDefault);
        return;
    }
    if (index == 0) importStations(*path);
    if (index == 2) importTargets(*path);
    SetMousePointer(PointerDefault);
}

void frmQuilmera::importStations(const QString& path) {
    StationExtent extent;
    const StationImportResult result = ImportStationFile(path, Interp, extent);
    if (!result.Message.isEmpty()) ErrorMessage(result.Message);
    if (!result.Ok) {
        Command0->setEnabled(true);
        return;
    }
    // The stations of the last run are gone: nothing of it stays in use or on show.
    WithdrawInterpolatedClimate();
    withdrawResults();
    StationExtentWest = extent.West;
    StationExtentEast = extent.East;
    StationExtentSouth = extent.South;
    StationExtentNorth = extent.North;
    Text1[0]->setText(numtext::NumberText(StationExtentSouth));
    Text1[1]->setText(numtext::NumberText(StationExtentNorth));
    Text2[0]->setText(numtext::NumberText(StationExtentWest));
    Text2[1]->setText(numtext::NumberText(StationExtentEast));
    fitMapToExtent();
    Picture1->setBackColor(Qt::white);
    RedrawInterpolationMap();
    Command0->setEnabled(false);
    Command2->setEnabled(true);
    if (Command2->isVisible()) Command2->setFocus();
}

// One degree of longitude as long as one of latitude; the window grows or shrinks with the map
// and keeps its right edge. A window that would be wider than the screen is held to the
// screen's width, the map shrinking to match.
void frmQuilmera::fitMapToExtent() {
    const double height = HeightTwips(Picture1);
    double width = double(StationExtentEast - StationExtentWest) * height /
                   double(StationExtentNorth - StationExtentSouth);
    SetWidthTwips(Picture1, width);
    SetLeftTwips(Text2[1], LeftTwips(Picture1) + width - WidthTwips(Text2[1]) / 2);
    const double right = numtext::RoundHalfEven(WindowLeftTwips() + WindowWidthTwips());
    SetWindowWidthTwips(width + 4450);
    SetWindowLeftTwips(right - WindowWidthTwips());
    const float aspect = float(width / height);
    const double screen = ScreenWidthTwips();
    if (WindowWidthTwips() <= screen) return;
    SetWindowWidthTwips(screen);
    SetWindowLeftTwips(std::max(0.0, right - WindowWidthTwips()));
    width = WindowWidthTwips() - 9145 + 4695;
    const double newHeight = width / aspect;
    SetWidthTwips(Picture1, width);
    SetHeightTwips(Picture1, newHeight);
    SetLeftTwips(Text2[1], LeftTwips(Picture1) + width - WidthTwips(Text2[1]) / 2);
    const double boxTop = TopTwips(Picture1) + newHeight + 105;
    SetTopTwips(Text2[0], boxTop);
    SetTopTwips(Text2[1], boxTop);
    SetTopTwips(Text1[0], TopTwips(Picture1) + newHeight - HeightTwips(Text1[0]));
}

void frmQuilmera::importTargets(const QString& path) {
    const StationImportResult result =
        ImportTargetFile(path, Ref, Interp, [](const QString& question) { return ErrorQuestion(question); });
    if (!result.Message.isEmpty()) ErrorMessage(result.Message);
    if (!result.Ok) {
        Command2->setEnabled(true);
        return;
    }
    // The run before estimated at other targets.
    withdrawResults();
    Command2->setEnabled(false);
    Command3->setEnabled(true);
    if (Command3->isVisible()) Command3->setFocus();
}

std::optional<InterpolationSettings> frmQuilmera::ShownSettings() const {
    const std::optional<i16> exponent = InterpolationExponentFromText(Combo1->Text());
    if (!exponent) return std::nullopt;
    InterpolationSettings settings;
    settings.Exponent = *exponent;
    settings.Method =
        Option1[1].Value() ? InterpolationMethod::InverseDistance : InterpolationMethod::MinimumDistance;
    settings.Radius = SearchRadiusFromText(Text3->Text());
    return settings;
}

bool frmQuilmera::RunInForce() const {
    const std::optional<InterpolationSettings> shown = ShownSettings();
    return Interp.Run && shown && *Interp.Run == RunInputs(Interp, *shown);
}

bool InterpolationRunInForce() {
    if (const frmQuilmera* q = IfLoaded<frmQuilmera>()) return q->RunInForce();
    return Interp.Run.has_value();
}

void frmQuilmera::DoInterpolation() {
    const std::optional<InterpolationSettings> shown = ShownSettings();
    if (!shown) {
        // An exponent box without a number, or with one beyond 16 bits, starts no run (it is never
        // read as 0), and what an earlier run left is not what the box now shows.
        withdrawResults();
        ErrorMessage(ExponentRangeText);
        if (Combo1->isVisible() && Combo1->isEnabled()) Combo1->setFocus();
        return;
    }
    const InterpolationSettings settings = *shown;
    bool estimated = false;
    {
        BusyPointer busy;
        const int total = std::max(0, int(Interp.StationCount)) + std::max(0, int(Interp.TargetCount));
        ProgressBar1->setMax(total);
        ProgressBar1->setVisible(true);
        // A few hundred steps are enough for the eye; painting every site would cost more
        // than the run.
        const int stride = std::max(1, total / 200);
        InterpolateClimate(Interp, settings, [this, stride, total](int done) {
            if (done % stride == 0 || done == total) ProgressBar1->setValue(done);
        });
        Interp.Run = RunInputs(Interp, settings);

        // A run that reached no target has no climate to give: the table in use stays. Otherwise
        // the run's estimates replace the climate table through the reconstruction window, which
        // withdraws everything computed from the table before.
        estimated = HasEstimate(Interp.TargetEstimates);
        if (estimated) {
            ClimateTable handedBack = Climate;
            WindowFlags flags = Flags;
            HandBackClimate(Interp, Ref.RefSiteCount, handedBack, flags);
            FormOf<frmMAT>().ReplaceClimateTable(std::move(handedBack),
                                                 frmMAT::ClimateSource::InterpolationRun);
            RunExponentText = Combo1->Text();
            RunRadiusText = Text3->Text();
            RunNearestStation = Option1[0].Value();
        }

        // What was drawn over the map (highlights, analogue marks) belonged to the state before
        // the run; the missing-climate marks are frozen into the map without it.
        Picture1->Cls();
        MarkMissingTargets();
        // The accuracy window has something to show only when some station was estimated.
        if (HasEstimate(Interp.StationEstimates)) FormOf<frmQuilmeraCorrel>().Show();
        if (!estimated) {
            withdrawResults();
        } else if (!Flags.ReconstructionDone && RunInForce()) {
            Command1->setEnabled(true);
            if (Command1->isVisible()) Command1->setFocus();
        }
        ProgressBar1->setVisible(false);
        ProgressBar1->setValue(0);
    }
    if (!estimated) ErrorMessage(NoEstimateText);
}
