#include "analogue/mat_files.h"

#include "analogue/core/recon_files.h"
#include "app/frmMain.h"
#include "data/core/records.h"
#include "data/data_files.h"
#include "platform/pointer.h"

namespace {

// Asks for the file, builds the rows with the main window's progress bar advancing per sample,
// and writes the file as a whole.
template <class Build> void saveWith(Build build) {
    const std::optional<QString> path = AskSaveFileName();
    if (!path) return;
    BusyPointer busy;
    ProgressBar* bar = FormOf<frmMain>().ProgressBar1;
    bar->setMax(std::max<int>(1, Fossil.FossilSampleCount));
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
