#include "analogue/core/results_in_force.h"

bool CalibrationInForceFor(int param) {
    return Flags.CalibDone && Flags.ErrorModelDone && Returned.Stamp != 0 && param >= 1 &&
           Returned.Param == param && Recon.ErrorModelStamp != 0 &&
           Returned.ErrorModel == Recon.ErrorModelStamp;
}

bool HistogramInForceFor(const HistogramShown& shown) {
    return Flags.HistDone && CalibrationInForceFor(shown.param) && Hist.Calibration == Returned.Stamp &&
           Hist.Param == shown.param && Hist.Smoothing == shown.smoothing && Recon.SearchStamp != 0 &&
           Hist.Search == Recon.SearchStamp;
}
