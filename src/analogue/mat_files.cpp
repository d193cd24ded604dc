#include "analogue/mat_files.h"

#include "analogue/core/recon_files.h"
#include "analogue/frmMAT.h"
#include "analogue/mat_plots.h"
#include "app/frmMain.h"
#include "data/core/records.h"
#include "data/data_files.h"
#include "platform/core/numtext.h"
#include "platform/pointer.h"

namespace {

// Asks for the file, builds the rows with the main window's progress bar advancing per row up to
// `rows`, and writes the file as a whole.
template <class Build> void saveWith(Build build, int rows = Fossil.FossilSampleCount) {
    const std::optional<QString> path = AskSaveFileName();
    if (!path) return;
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
    saveWith([variant](const RowProgress& progress) {
        return ReconstructionCurveBytes(variant, View.CurrentParam, progress);
    });
}

// The settings the matrix files record: the analogue settings of the reconstruction window, and
// the grid, coefficients and smoothing the returned calibration matrix was computed with (the
// calibration window may be closed, or its range and the reconstruction window's may differ).
MatrixFileSettings matrixSettings() {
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
    return s;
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
    saveWith([](const RowProgress& progress) { return AnalogueDetailBytes(progress); });
}
void SaveScatter() {
    saveWith([](const RowProgress& progress) { return ScatterPairBytes(View.CurrentParam, progress); },
             Ref.RefSiteCount);
}
// The matrix files are written only while their result is in force, headed with the parameter it
// was computed for.
void SaveQuendrix() {
    if (!CalibrationInForce()) return;
    saveWith(
        [](const RowProgress& progress) {
            return QuendrixLightBytes(numtext::FormatDateTimeStamp(), matrixSettings(), Returned.Param,
                                      progress);
        },
        Grid.HorizSteps);
}
void SaveMorvith() {
    if (!HistogramInForce()) return;
    saveWith(
        [](const RowProgress& progress) {
            return MorvithMatrixBytes(numtext::FormatDateTimeStamp(), matrixSettings(), Hist.Param, progress);
        },
        Hist.VertSteps);
}
