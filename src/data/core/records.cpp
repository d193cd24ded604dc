#include "data/core/records.h"

#include "chart/core/print_options.h"

void ResetAllRecords() {
    Ref = {};
    Fossil = {};
    Pca = {};
    Flags = {};
    Eof = {};
    View = {};
    Envelope = {};
    Colours = {};
    Climate = {};
    Grid = {};
    Recon = {};
    Hist = {};
    Smoothed = {};
    Interp = {};
    Diagram = {};
    Accuracy = {};
    Coniss = {};
    Ecc = {};
    CalibrationChart = {};
    CalibFields = {};
    Returned = {};
    PrintOptions = {};
}

std::uint64_t NewResultStamp() {
    // Never reset with the records, so that a stamp recorded before a reset cannot match a later one.
    static std::uint64_t last = 0;
    return ++last;
}
