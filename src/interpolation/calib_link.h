#pragma once
// The accuracy window writes its pair count into the calibration window's pair-count label of
// the second pair file, from which the calibration's regression takes the number of rows. The
// write compiles to nothing while the calibration window has no such label.

#include "calibration/frmCalib.h"
#include "platform/forms.h"

#include <QString>

#include <utility>

template <class Calib = frmCalib> void WriteCalibPairCount(const QString& count) {
    if constexpr (requires(Calib & f) { f.Label12[1]->setCaption(std::declval<const QString&>()); })
        FormOf<Calib>().Label12[1]->setCaption(count);
}

// Whether the calibration window carries the label (tests skip what they cannot see).
template <class Calib = frmCalib> constexpr bool CalibPairCountLabelExists() {
    return requires(Calib & f) {
        f.Label12[1]->Caption();
    };
}
