#pragma once
// What the chart window, the coefficient dialogs and the printed chart read and write of the
// calibration window: its captions, range boxes, progress bar and the hover state of Fig.8.

#include <QString>

class ProgressBar;

namespace calib_link {

QString RangeText(int end);            // 0 the lower end (Text1), 1 the upper end (Text2)
QString CoefficientCaption(int index); // Label4(index): confidence coefficient in %
void SetCoefficientCaption(int index, const QString& caption);
QString SmoothingCaption();             // Label7
QString DisplayFactorCaption();         // Label5(3): the display factor of the probability figures
QString AxisName(int file, bool yAxis); // Label14(file) or Label15(file)
QString PairFilePath(int file);         // Label21(file)
ProgressBar* Progress();                // ProgressBar1, null while the window is not loaded
void SetFig8HoverNormal();              // the hover state of Picture2(5) back to 1
// Writes the common output file from CommonOutMatrix := the class and probability layers.
void SaveCommonOutput(const QString& fileName, float smoothing, float coefficient1, float coefficient2);

} // namespace calib_link
