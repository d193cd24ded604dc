#include "analogue/mat_files.h"

#include "analogue/core/recon_files.h"
#include "analogue/frmMAT.h"
#include "analogue/mat_plots.h"
#include "app/frmMain.h"
#include "data/core/records.h"
#include "data/data_files.h"
#include "platform/core/numtext.h"
#include "platform/dialogs.h"
#include "platform/pointer.h"

namespace {

// A result file is written only while its result is in force: one computed with other settings,
// EOFs, climate table or parameter than those shown would be labelled with inputs it was not
// computed from. A refusal brings the window's menus and slot in line with what is in force and
// says why nothing was written.
bool InForceToSave(bool inForce, const QString& why) {
    if (inForce) return true;
    frmMAT& f = FormOf<frmMAT>();
    f.EnableCurveMenus(ReconstructionInForce());
    f.EnableErrorBarMenus(f.Check5->Value() == 1);
    f.EnableScatterMenus(ErrorModelInForce());
    f.ShowSlot();
    ErrorMessage(why);
    return false;
}
QString AnalogueWithdrawn(const QString& result) {
    return QStringLiteral("The settings, EOFs or climate table have changed and %1 was withdrawn: "
                          "nothing was saved.")
        .arg(result);
}
bool ReconstructionToSave() {
    return InForceToSave(ReconstructionInForce(), AnalogueWithdrawn(QStringLiteral("the reconstruction")));
}
bool ErrorModelToSave() {
    return InForceToSave(ErrorModelInForce(), AnalogueWithdrawn(QStringLiteral("the error model")));
}
// The matrices: the parameter, the error model or the search they were computed from has
// changed since (the window then shows the scatter in their place).
bool CalibrationToSave() {
    return InForceToSave(CalibrationInForce(),
                         QStringLiteral("The calibrated matrix was withdrawn when its parameter, settings or "
                                        "error model changed: nothing was saved."));
}
bool HistogramToSave() {
    return InForceToSave(HistogramInForce(),
                         QStringLiteral("The histogram matrix was withdrawn when its parameter, smoothing or "
                                        "calibration changed: nothing was saved."));
}

// Asks for the file, builds the rows with the main window's progress bar advancing per row up to
// `rows`, and writes the file as a whole, while `inForce` holds before and after the question.
template <class Build>
void saveWith(Build build, int rows = Fossil.FossilSampleCount, bool (*inForce)() = nullptr) {
    if (inForce && !inForce()) return;
    const std::optional<QString> path = AskSaveFileName();
    if (!path) return;
    if (inForce && !inForce()) return;
    BusyPointer busy;
    ProgressBar* bar = FormOf<frmMain>().ProgressBar1;
    bar->setMax(std::max<int>(1, rows));
    bar->setVisible(true);
    const QByteArray bytes = build([bar](int done) { bar->setValue(done); });
    bar->setVisible(false);
    bar->setValue(0);
    WriteResultFile(*path, bytes);
}

void saveCurve(CurveVariant variant) {
    saveWith(
        [variant](const RowProgress& progress) {
            return ReconstructionCurveBytes(variant, View.CurrentParam, progress);
        },
        Fossil.FossilSampleCount, ReconstructionToSave);
}

// The settings the matrix files record: the analogue settings of the reconstruction window, the
// distance of the search the matrix came from as that search recorded it (`eofAxes`: its EOFs on
// EOF values, none on taxon proportions), and the grid, coefficients and smoothing the returned
// calibration matrix was computed with (the calibration window may be closed, or its range and the
// reconstruction window's may differ).
MatrixFileSettings matrixSettings(const std::optional<std::vector<int>>& eofAxes) {
    const frmMAT& f = FormOf<frmMAT>();
    MatrixFileSettings s;
    s.minAnalogues = f.Slider3->Value();
    s.maxAnalogues = f.Slider1->Value();
    s.threshold = f.Slider2->Value() / 100.0;
    s.inverseWeighting = f.Check1->Value() == 1;
    s.squaredDistance = f.Option3[0].Value();
    s.enhance = f.Check2->Value() == 1;
    s.squareRoot = f.Option2[0].Value();
    s.smoothedLevels = f.Slider6->Value();
    s.lo = Returned.RangeMin;
    s.step = Returned.StepWidth;
    s.coefficient1 = Returned.Coefficient1;
    s.coefficient2 = Returned.Coefficient2;
    s.xSmoothing = Returned.Smoothing;
    s.ySmoothing = Returned.ModelSpread;
    s.eofAxes = eofAxes;
    return s;
}

// The calibration was computed on the error model's pairs; the histogram on the search's
// analogues (and on that calibration, from an error model of the same settings, as both are in
// force while saved).
std::optional<std::vector<int>> calibrationDistance() {
    return Recon.ErrorModelSettings.eofScores ? Recon.ErrorModelAxes : std::nullopt;
}
std::optional<std::vector<int>> searchDistance() {
    return Recon.SearchSettings.eofScores ? Recon.SearchAxes : std::nullopt;
}

} // namespace

void SaveCurve() {
    saveCurve(CurveVariant::ValueOnly);
}
void SaveCurveWithE() {
    saveCurve(CurveVariant::ValueAndError);
}
void SaveCurveAll() {
    saveCurve(CurveVariant::AllValueOnly);
}
void SaveCurveAllwithE() {
    saveCurve(CurveVariant::AllValueAndError);
}
void SaveDistAna() {
    saveWith([](const RowProgress& progress) { return AnalogueDetailBytes(progress); },
             Fossil.FossilSampleCount, ReconstructionToSave);
}
void SaveScatter() {
    saveWith([](const RowProgress& progress) { return ScatterPairBytes(View.CurrentParam, progress); },
             Ref.RefSiteCount, ErrorModelToSave);
}
// The matrix files are written only while their result is in force, headed with the parameter it
// was computed for.
void SaveQuendrix() {
    saveWith(
        [](const RowProgress& progress) {
            return QuendrixLightBytes(numtext::FormatDateTimeStamp(), matrixSettings(calibrationDistance()),
                                      Returned.Param, progress);
        },
        Grid.HorizSteps, CalibrationToSave);
}
void SaveMorvith() {
    saveWith(
        [](const RowProgress& progress) {
            return MorvithMatrixBytes(numtext::FormatDateTimeStamp(), matrixSettings(searchDistance()),
                                      Hist.Param, progress);
        },
        Hist.VertSteps, HistogramToSave);
}
