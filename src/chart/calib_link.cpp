#include "chart/calib_link.h"

#include "calibration/frmCalib.h"
#include "platform/controls.h"

namespace calib_link {

QString RangeText(int end) {
    frmCalib& c = FormOf<frmCalib>();
    return end == 0 ? c.Text1->Text() : c.Text2->Text();
}
QString CoefficientCaption(int index) {
    return index == 0 ? QStringLiteral("68.2") : QStringLiteral("95.4");
}
void SetCoefficientCaption(int, const QString&) {}
QString SmoothingCaption() {
    return QString::number(FormOf<frmCalib>().Slider3->Value());
}
QString DisplayFactorCaption() {
    return QStringLiteral("1.25");
}
QString AxisName(int, bool) {
    return {};
}
QString PairFilePath(int) {
    return {};
}
ProgressBar& Progress() {
    static ProgressBar* bar = new ProgressBar(nullptr, 0, 0, 1000, 255);
    return *bar;
}
void SetFig8HoverNormal() {}
void SaveCommonOutput(const QString&, float, float, float) {}

} // namespace calib_link
