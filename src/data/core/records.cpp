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
