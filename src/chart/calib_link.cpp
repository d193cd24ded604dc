/*
 * Lets the chart window read the calibration window's range texts, coefficient, smoothing and
 * scale captions, axis names and pair file paths, and set its coefficient captions, Fig.8's hover
 * state and the common output file. The setters and Progress act only while the window is loaded,
 * doing nothing or returning null otherwise.
 */
#include "chart/calib_link.h"

#include "calibration/core/calib_files.h"
#include "calibration/frmCalib.h"
#include "platform/controls.h"

namespace calib_link {

QString RangeText(int end) {
    frmCalib& c = FormOf<frmCalib>();
    // End 0 reads the lower range box; any other value reads the upper one.
    return end == 0 ? c.Text1->Text() : c.Text2->Text();
}
QString CoefficientCaption(int index) {
    // Index 0 reads the first coefficient; any other index reads the second, so no index overruns
    // the two labels.
    return FormOf<frmCalib>().Label4[index == 0 ? 0 : 1]->Caption();
}
void SetCoefficientCaption(int index, const QString& caption) {
    if (frmCalib* c = IfLoaded<frmCalib>()) c->Label4[index == 0 ? 0 : 1]->setCaption(caption);
}
QString SmoothingCaption() {
    return FormOf<frmCalib>().Label7->Caption();
}
QString DisplayFactorCaption() {
    // Label5 runs over Fig.3 .. Fig.6, so index 3 is the scale factor inside Fig.6.
    return FormOf<frmCalib>().Label5[3]->Caption();
}
QString AxisName(int file, bool yAxis) {
    frmCalib& c = FormOf<frmCalib>();
    return (yAxis ? c.Label15 : c.Label14)[file == 0 ? 0 : 1]->Caption();
}
QString PairFilePath(int file) {
    return FormOf<frmCalib>().Label21[file == 0 ? 0 : 1]->Caption();
}
ProgressBar* Progress() {
    frmCalib* c = IfLoaded<frmCalib>();
    return c ? c->ProgressBar1 : nullptr;
}
void SetFig8HoverNormal() {
    // Index 5 is Fig.8; state 1 is the not-hovering state.
    if (frmCalib* c = IfLoaded<frmCalib>()) c->SetHoverState(5, 1);
}
void SaveCommonOutput(const QString& fileName, float smoothing, float coefficient1, float coefficient2) {
    // This must be filled first, because WriteCommonOutput writes CommonOutMatrix. Its false
    // result is dropped here.
    CalibFields.CommonOutMatrix = CommonOutMatrixFrom(Grid.CalibMatrix);
    WriteCommonOutput(fileName, QStringLiteral("Confidence"), smoothing, coefficient1, coefficient2);
}

} // namespace calib_link
