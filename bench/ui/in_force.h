#pragma once
// What the drawing benchmarks set up by hand must be in force as a user's run would leave it:
// the reconstruction window offers and draws only results whose inputs are those it shows.
#include "analogue/core/results_in_force.h"
#include "analogue/frmMAT.h"
#include "analogue/mat_plots.h"

#include <benchmark/benchmark.h>

// The records a search and an error model run on the inputs the reconstruction window shows
// leave behind.
inline void MarkSearchAndErrorModelInForce(const frmMAT& mat) {
    Flags.ReconstructionDone = Flags.ErrorModelDone = true;
    Recon.SearchStamp = NewResultStamp();
    Recon.ErrorModelStamp = NewResultStamp();
    const AnalogueShown shown = mat.AnalogueInputsShown();
    Recon.SearchSettings = Recon.ErrorModelSettings = shown.settings;
    Recon.SearchAxes = Recon.ErrorModelAxes =
        shown.settings.eofScores ? std::optional(shown.axes) : std::nullopt;
    Recon.SearchClimate = Recon.ErrorModelClimate = shown.climate;
}

// A benchmark of a drawing that shows the reconstruction measures nothing once its set-up no
// longer leaves the search in force: the drawing then clears instead. Stops it with an error.
inline bool SearchInForceOrStop(benchmark::State& state) {
    if (ReconstructionInForce()) return true;
    state.SkipWithError("the reconstruction set up is not in force, so it would not be drawn");
    return false;
}
