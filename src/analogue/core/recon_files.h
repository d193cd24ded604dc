#pragma once
// The reconstruction curve file (four variants) and the analogue detail file, built in memory
// from the program-wide records; the caller writes the bytes as a whole.

#include "data/core/records.h"

#include <QByteArray>

#include <functional>
#include <optional>
#include <vector>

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

// --- the error-model scatter and the two matrix files ----------------------------------------

// The estimate/observation pairs of parameter `param` for every reference site: a header of the
// two captions, then the estimate (the quoted text "-9999" when there is none) and the observed
// value of each site.
QByteArray ScatterPairBytes(int param, const RowProgress& progress = {});

// The settings the matrix files record in their head, as the windows' controls hold them, and
// the distance of the search the matrix came from, as that search recorded it.
struct MatrixFileSettings {
    int minAnalogues = 0; // reconstruction window: minimum and maximum number of analogues
    int maxAnalogues = 8;
    double threshold = 0.2; // threshold slider / 100
    bool inverseWeighting = true;
    bool squaredDistance = true; // weighting by squared distance (else by distance)
    bool enhance = false;
    bool squareRoot = true; // square-root enhancement (else log)
    int xSmoothing = 10;    // calibration window: smoothing in % of the range
    int ySmoothing = 5;     // spread of the generated model in % of the range
    int smoothedLevels = 1; // reconstruction window: smoothing level of the curve
    // The grid and the coefficients the calibration matrix was computed with.
    double lo = 0;   // climate value of grid node 25, the first column of the files
    double step = 0; // climate units per grid node
    QString coefficient1 = QStringLiteral("68.2"), coefficient2 = QStringLiteral("95.4");
    // The EOFs the distances were summed over (a distance on EOF values); none for a distance on
    // taxon proportions.
    std::optional<std::vector<int>> eofAxes;
};

// The probability layer (6) of the calibration matrix inside its margins, each row headed by its
// observed climate value, after the head rows. `stamp` is the "Date/Time: " text.
QByteArray QuendrixLightBytes(const QString& stamp, const MatrixFileSettings& s, int param,
                              const RowProgress& progress = {});

// Layer 1 of the histogram matrix, each level headed by its position on the depth axis, after
// the head rows.
QByteArray MorvithMatrixBytes(const QString& stamp, const MatrixFileSettings& s, int param,
                              const RowProgress& progress = {});
