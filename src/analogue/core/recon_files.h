#pragma once
// The reconstruction curve file (four variants) and the analogue detail file, built in memory
// from the program-wide records; the caller writes the bytes as a whole.

#include "data/core/records.h"

#include <QByteArray>

#include <functional>

enum class CurveVariant {
    ValueOnly,        // the current parameter
    ValueAndError,    // the current parameter with its conventional error and analogue count
    AllValueOnly,     // every parameter
    AllValueAndError, // every parameter with its error, then the analogue count
};

// Told the number of samples written so far.
using RowProgress = std::function<void(int done)>;

// Header row "Depth", ... then one row per fossil sample. A cell of an empty sample or without a
// value is an empty quoted item.
QByteArray ReconstructionCurveBytes(CurveVariant variant, int currentParam, const RowProgress& progress = {});

// Header "Depth", "Parameter", "Analogue-1".."Analogue-m" (m the largest analogue count of any
// sample), then a block of rows per sample: site names and squared chord distances, with
// longitude, latitude and altitude between them when the climate table is the interpolated one.
QByteArray AnalogueDetailBytes(const RowProgress& progress = {});
