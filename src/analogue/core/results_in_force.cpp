#include "analogue/core/results_in_force.h"

namespace {

// The settings as a search records them: the thread count changes no result.
AnalogueSettings Compared(AnalogueSettings s) {
    s.threads = 0;
    return s;
}

// A result with these recorded inputs was computed from what is shown.
bool SameInputs(const AnalogueSettings& settings, const std::optional<std::vector<int>>& axes,
                std::uint64_t climate, const AnalogueShown& shown) {
    // Distances on taxon proportions do not depend on the EOFs, and record none.
    const bool sameAxes = shown.settings.eofScores ? axes && *axes == shown.axes : !axes;
    return Compared(settings) == Compared(shown.settings) && sameAxes && climate == shown.climate;
}

} // namespace

bool ReconstructionInForceFor(const AnalogueShown& shown) {
    return Flags.ReconstructionDone && Recon.SearchStamp != 0 &&
           SameInputs(Recon.SearchSettings, Recon.SearchAxes, Recon.SearchClimate, shown);
}

bool ErrorModelInForceFor(const AnalogueShown& shown) {
    return Flags.ErrorModelDone && Recon.ErrorModelStamp != 0 &&
           SameInputs(Recon.ErrorModelSettings, Recon.ErrorModelAxes, Recon.ErrorModelClimate, shown);
}

bool CalibrationInForceFor(int param, const AnalogueShown& shown) {
    return Flags.CalibDone && ErrorModelInForceFor(shown) && Returned.Stamp != 0 && param >= 1 &&
           Returned.Param == param && Returned.ErrorModel == Recon.ErrorModelStamp;
}

bool HistogramInForceFor(const HistogramShown& shown) {
    return Flags.HistDone && ReconstructionInForceFor(shown.analogue) &&
           CalibrationInForceFor(shown.param, shown.analogue) && Hist.Calibration == Returned.Stamp &&
           Hist.Param == shown.param && Hist.Smoothing == shown.smoothing && Hist.Search == Recon.SearchStamp;
}
