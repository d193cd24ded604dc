/*
 * Runs the calibration as stages over Grid.CalibMatrix, each reading earlier layers and writing
 * the next. Binned pairs and an error model give the discrete model, a triangular kernel smooths
 * it, rows and then columns are normalised, and the probability layer is classified into
 * confidence regions. Callers run the stages in layer order, and NormalizeRows returns the weights
 * that NormalizeColumns needs. Every stage reads and writes the program-wide Grid record, and
 * every stage refuses while CalibMatrixReady fails. Progress callbacks receive the outer column or
 * row index as each pass starts.
 */
#include "calibration/core/calib_stages.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int Last = CalibNodes - 1; // node 250

float& cell(int layer, int x, int y) {
    return Grid.CalibMatrix(layer, x, y);
}

void report(const CalibProgress& progress, int column) {
    if (progress) progress(column);
}

void clearLayer(int layer) {
    for (int x = 0; x <= Last; ++x)
        for (int y = 0; y <= Last; ++y)
            cell(layer, x, y) = 0;
}

// Value of node n; the origin is kept in single precision, the step in double.
double nodeValue(int n) {
    return double(Grid.GridOrigin) + n * Grid.StepWidth;
}

} // namespace

bool CalibMatrixReady() {
    const Table3F& m = Grid.CalibMatrix;
    return !m.Empty() && m.Size(0) >= CalibLayers && m.Size(1) >= CalibNodes && m.Size(2) >= CalibNodes;
}

bool BuildErrorModel(const CalibProgress& progress) {
    if (!CalibMatrixReady()) return false;
    const double a = Grid.FitSlope[1];
    const double b = Grid.FitIntercept[1];
    const double sigma = Grid.FitResidualSD[1];
    // A zero spread (pairs exactly on their line) has no density; leave the model empty rather
    // than divide by it.
    if (!(sigma > 0) || !std::isfinite(sigma) || !std::isfinite(Grid.StepWidth)) {
        clearLayer(1);
        return false;
    }
    // This is sqrt(2 pi) x sigma, the normal density's factor, so the stored values are a density
    // per data unit, not probabilities per node.
    const double norm = std::pow(6.2831853071796, 0.5) * sigma;
    double work[CalibNodes];
    for (int x = 0; x <= Last; ++x) {
        report(progress, x);
        // The expected row value for column x lies on the fitted line: slope times the column's
        // value plus intercept.
        const double centre = nodeValue(x) * a + b;
        for (int y = 0; y <= Last; ++y) {
            const double dv = nodeValue(y) - centre;
            work[y] = std::exp(-(dv * dv) / (2 * sigma * sigma)) / norm;
        }
        for (int y = 0; y <= Last; ++y)
            cell(1, x, y) = float(work[y]);
    }
    return true;
}

bool GenerateErrorModel(int spreadPercent, const CalibProgress& progress) {
    Grid.FitSlope[1] = 1;
    Grid.FitIntercept[1] = 0;
    // Example: a range width of 40 and spreadPercent 5 give a spread of 2 data units.
    Grid.FitResidualSD[1] = float(double(Grid.CalibRangeWidth) * spreadPercent / 100);
    return BuildErrorModel(progress);
}

bool BinCalibrationData(int pairRows) {
    if (!CalibMatrixReady()) return false;
    // Layer 0 is cleared before the step-width check, so a refused binning still leaves it all
    // zero, which BuildDiscreteModel relies on.
    clearLayer(0);
    // Without a step width no pair has a node.
    if (!(Grid.StepWidth != 0) || !std::isfinite(Grid.StepWidth)) return false;
    const int rows = std::min(pairRows, CalibPairRows);
    for (int r = 1; r <= rows; ++r) {
        // nearbyint uses the current rounding mode, by default halves to even. Example: origin 0,
        // step 0.5 and X = 1.25 give 2.5, which rounds to node 2.
        const float bx =
            float(std::nearbyint((double(Grid.CalibPairs(0, r, 1)) - Grid.GridOrigin) / Grid.StepWidth));
        const float by =
            float(std::nearbyint((double(Grid.CalibPairs(0, r, 2)) - Grid.GridOrigin) / Grid.StepWidth));
        // The bounds are tested on the float before the cast, so a NaN or huge quotient never
        // reaches int() and is not counted.
        if (bx >= 0 && bx <= Last && by >= 0 && by <= Last) cell(0, int(bx), int(by)) += 1;
    }
    return true;
}

bool MultiplyLayers(int a, int b, int c, const CalibProgress& progress) {
    // c must differ from a and b because cells of c are written while a and b are still read for
    // later cells.
    if (!CalibMatrixReady() || c == a || c == b) return false;
    for (int x = 0; x <= Last; ++x) {
        report(progress, x);
        for (int y = 0; y <= Last; ++y) {
            float s = 0;
            for (int k = 0; k <= Last; ++k)
                s = s + cell(b, x, k) * cell(a, k, y);
            cell(c, x, y) = s;
        }
    }
    return true;
}

bool BuildDiscreteModel(int pairRows, const CalibProgress& progress) {
    if (!CalibMatrixReady()) return false;
    const bool binned = BinCalibrationData(pairRows);
    // The product runs even when binning failed; layer 0 is then all zero, so layer 2 comes out
    // all zero too.
    MultiplyLayers(1, 0, 2, progress);
    return binned;
}

bool SmoothDiscreteModel(int smoothingLevel, const CalibProgress& progress) {
    // The slider stops at 1; a narrower kernel would divide by a zero half-width.
    if (!CalibMatrixReady() || smoothingLevel < 1) return false;
    // Kernel width is smoothingLevel % of the 200 steps of the range, and h is half of it.
    // Example: level 10 gives w 20 and h 10, so a cell 5 nodes off the diagonal gets 0.5 x (1 -
    // 5/10) = 0.25.
    const float w = float(smoothingLevel * 200 / 100.0);
    const float h = w / 2;
    for (int x = 0; x <= Last; ++x)
        for (int y = 0; y <= Last; ++y) {
            const float d = float(std::abs(x - y));
            cell(3, x, y) = h >= d ? 0.5f * (1 - d / h) : 0.0f;
        }
    return MultiplyLayers(2, 3, 4, progress);
}

CalibSampleWeights NormalizeRows(int rowThreshold, bool skip, const CalibProgress& progress) {
    CalibSampleWeights weights;
    if (!CalibMatrixReady()) return weights;
    float peak = 0;
    for (int n = 0; n <= Last; ++n) {
        // Node 25 is the range minimum, because the origin lies 25 steps below it; row 25 of the
        // kernel and column 25 of the error model describe one pair there.
        weights.row += cell(3, n, 25);
        weights.column += cell(1, 25, n);
        if (peak < cell(1, 25, n)) peak = cell(1, 25, n);
    }
    // The kernel's row sum scaled by the error model's peak gives the row weight that one pair
    // produces.
    weights.row *= peak;

    if (skip) {
        for (int x = 0; x <= Last; ++x)
            for (int y = 0; y <= Last; ++y)
                cell(5, x, y) = cell(4, x, y);
        return weights;
    }
    // Example: a row weight of 0.4 and threshold 2 give 0.84; a row of layer 4 summing below that
    // is emptied.
    const float threshold = float(weights.row * rowThreshold * 1.05);
    for (int y = 0; y <= Last; ++y) {
        report(progress, y);
        float s = 0;
        for (int x = 0; x <= Last; ++x)
            s = s + cell(4, x, y);
        for (int x = 0; x <= Last; ++x) {
            if (s == 0 || threshold > s)
                cell(5, x, y) = 0;
            else
                cell(5, x, y) = cell(4, x, y) / s;
        }
    }
    return weights;
}

bool NormalizeColumns(int columnThreshold, const CalibSampleWeights& weights, const CalibProgress& progress) {
    if (!CalibMatrixReady()) return false;
    const float threshold = float(weights.column * columnThreshold * 1.05);
    for (int x = 0; x <= Last; ++x) {
        report(progress, x);
        float s5 = 0, s4 = 0;
        for (int y = 0; y <= Last; ++y) {
            s5 = s5 + cell(5, x, y);
            s4 = s4 + cell(4, x, y);
        }
        for (int y = 0; y <= Last; ++y) {
            // The threshold is tested against layer 4's raw column sum, while the scaling divides
            // by layer 5's sum.
            if (s5 == 0 || threshold > s4)
                cell(6, x, y) = 0;
            else
                cell(6, x, y) = cell(5, x, y) / s5;
        }
    }
    for (int x = 0; x <= Last; ++x) {
        float total = 0;
        for (int y = 0; y <= Last; ++y)
            total = total + cell(6, x, y);
        if (total == 0) {
            Grid.CalibAverageRow[std::size_t(x)] = 0;
            continue;
        }
        // The column's mass is summed down the rows, and the first row where the running sum
        // passes half the total is recorded as the median. Example: cells 0.2, 0.2 and 0.6 give a
        // total of 1 and a half of 0.5, first passed at row 2.
        const float half = total / 2;
        float c = 0;
        for (int y = 0; y <= Last; ++y) {
            c = c + cell(6, x, y);
            if (half < c) {
                Grid.CalibAverageRow[std::size_t(x)] = i16(y);
                c = 0;
            }
        }
    }
    for (int x = 0; x <= Last; ++x) {
        const int median = Grid.CalibAverageRow[std::size_t(x)];
        // Row 0 is excluded, so a median at row 0 stays unmarked. The negative sign is how
        // ComputeConfidenceRegions finds the median.
        if (median > 0 && median <= Last) cell(6, x, median) = -cell(6, x, median);
    }
    return true;
}

bool ComputeConfidenceRegions(int coefficient1, int coefficient2, const CalibProgress& progress) {
    if (!CalibMatrixReady()) return false;
    std::vector<i16>& modeRow = Grid.CalibModeRow;
    std::vector<i16>& averageRow = Grid.CalibAverageRow;
    // resize fills only new entries with -9999; entries already present keep the values of an
    // earlier run.
    modeRow.resize(CalibNodes, -9999);
    averageRow.resize(CalibNodes, -9999);
    if (Grid.CalibRegionLevels.rows() < CalibNodes || Grid.CalibRegionLevels.cols() < 2)
        Grid.CalibRegionLevels = TableF::Zero(CalibNodes, 2);

    float maxima[CalibNodes], totals[CalibNodes];
    for (int i = 0; i <= Last; ++i) {
        float m = 0, t = 0;
        for (int j = 0; j <= Last; ++j) {
            cell(7, i, j) = 0;
            // Magnitudes are used because NormalizeColumns negated the median cell.
            const float p = std::fabs(cell(6, i, j));
            if (p > m) {
                m = p;
                modeRow[std::size_t(i)] = i16(j);
            }
            t = t + p;
            // While the running total is still zero, both rows of the column are set to -9999. An
            // all-zero column therefore ends with both at -9999, and later mass leaves them alone.
            if (t == 0) {
                modeRow[std::size_t(i)] = -9999;
                averageRow[std::size_t(i)] = -9999;
            }
        }
        maxima[i] = m;
        totals[i] = t;
    }

    // Slider values are tenths of a percent: 682 becomes 0.682.
    const float coefficients[2] = {float(coefficient1 / 1000.0), float(coefficient2 / 1000.0)};
    const bool full = coefficient1 == 1000 || coefficient2 == 1000;
    for (int i = 0; i <= Last; ++i) {
        report(progress, i);
        const float m = maxima[i], t = totals[i];
        // An empty column keeps its previous region levels, and its layer 7 cells stay 0.
        if (t == 0) continue;
        const std::array<float, 2> level =
            SearchRegionLevels(m, t, coefficients, Last, [&](int j) { return std::fabs(cell(6, i, j)); });
        Grid.CalibRegionLevels(i, 0) = level[0];
        Grid.CalibRegionLevels(i, 1) = level[1];

        for (int j = 0; j <= Last; ++j) {
            const float p = std::fabs(cell(6, i, j));
            float cls = float((p > level[0] ? 1 : 0) + (p > level[1] ? 1 : 0));
            // The mode row overrides the region class, except when it is row 0.
            if (j > 0 && j == modeRow[std::size_t(i)]) cls = 3;
            const bool median = cell(6, i, j) < 0;
            // With a 100 % coefficient every cell of the column lies inside a region; the lift
            // comes before the median's sign so that the median keeps its mark.
            if (full && cls == 0) cls = 1;
            if (median) {
                cls = -cls;
                averageRow[std::size_t(i)] = i16(j);
            }
            cell(7, i, j) = cell(7, i, j) + cls;
        }
    }
    return true;
}

std::vector<CurvePiece> ModeCurvePieces() {
    if (!CalibMatrixReady() || Grid.CalibModeRow.size() < std::size_t(CalibNodes)) return {};
    const auto& rows = Grid.CalibModeRow;
    // Columns 25..225 are the nodes of the calibration range; a mode row outside 0..250, such as
    // -9999, reads as 0.
    return ModeCurveJoin<double>([&](int x) { return int(rows[std::size_t(x)]); }, 25, 225,
                                 [](int x, int r) { return r >= 0 && r <= Last ? cell(6, x, r) : 0.0f; });
}

std::vector<CurvePiece> AverageCurvePieces() {
    // Only Grid.CalibAverageRow is read, so the matrix is not checked here.
    if (Grid.CalibAverageRow.size() < std::size_t(CalibNodes)) return {};
    const auto& rows = Grid.CalibAverageRow;
    return AverageCurveJoin([&](int x) { return int(rows[std::size_t(x)]); }, 25, 225);
}
